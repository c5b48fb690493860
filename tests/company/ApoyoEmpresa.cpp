/*
 * Prepares company files for the tests and reads them back from disk. The readers open the file by
 * name and close it again, so they see what is stored and not what a window or the shared
 * connection holds in memory. The fixture first brings the company's structure up to date and then
 * fills in its record and tax types, so the data goes into the final tables.
 */
#include "company/ApoyoEmpresa.h"

#include "core/ModGlobales.h"
#include "core/Rutas.h"
#include "schema/Esquema.h"
#include "schema/modActualizaciones.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace pruebas {

QStringList Filas(const QString& fichero, const QString& sql)
{
    dao::Database bd = dao::Database::OpenDatabase(fichero, false, true);
    QStringList r;
    bd.CadaFila(sql, {}, [&](const dao::FilaLeida& f) {
        QStringList c;
        for (int i = 0; i < f.FieldCount(); ++i)
            c << (f.esNulo(i) ? QStringLiteral("-") : f.value(i).toString());
        r << c.join(QLatin1Char('|'));
    });
    bd.Close();
    return r;
}

int Cuenta(const QString& fichero, const QString& tabla)
{
    return Filas(fichero, QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(tabla)).value(0).toInt();
}

QByteArray Bytes(const QString& ruta)
{
    QFile f(ruta);
    // A file that is missing or cannot be opened gives the same result as an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool HayFichero(const QString& nombre)
{
    // The trailing * also matches names that merely start with this one, which is how companions
    // with an added suffix are found.
    return !QDir(brv::CarpetaDatos()).entryList({nombre + QLatin1Char('*')}, QDir::Files).isEmpty();
}

QString CrearEmpresaOrigen()
{
    CrearBaseDatos(QStringLiteral("02.MDB"), brv::esquema::TablasEmpresa());
    const QString ruta = brv::RutaEnDatos(QStringLiteral("02.MDB"));
    dao::Database bd = dao::Database::OpenDatabase(ruta);
    Insertar(bd, QStringLiteral("Datos Empresa"),
             {{QStringLiteral("Codigo"), 2}, {QStringLiteral("Nombre"), QStringLiteral("Segunda")},
              {QStringLiteral("Razon Social"), QStringLiteral("Segunda S.L.")}, {QStringLiteral("Año"), 2023}});
    // Closed before returning, so the caller gets a file that nothing here still holds open.
    bd.Close();
    return ruta;
}

void ConEmpresaActual::SetUp()
{
    ConEmpresa::SetUp();
    // Every step of this version has run on the company, as on any company
    // once it has been opened.
    brv::ActualizarEstructuraBaseDatos();
    empresa->datosEmpresa({{QStringLiteral("NombreF"), QStringLiteral("Lucía")},
                           {QStringLiteral("1apellido"), QStringLiteral("Pérez")},
                           {QStringLiteral("2apellido"), QStringLiteral("Gil")},
                           {QStringLiteral("Codigo Postal"), 8001}});
    empresa->tiposImpuestos({{21, 5.2}, {10, 1.4}, {4, 0.5}, {0, 0}});
}

} // namespace pruebas
