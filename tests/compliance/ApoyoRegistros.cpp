/*
 * Puts a test company into a known state, writes documents straight into its tables and counts
 * rows. SetUp changes globals of brv that outlive the fixture, so TearDown has to undo them before
 * another test runs.
 */
#include "ApoyoRegistros.h"

#include "core/ModGlobales.h"
#include "core/Reloj.h"
#include "schema/ClasesDocumento.h"
#include "schema/Pasos.h"

namespace pruebas {

void ConRegistros::SetUp()
{
    ConEmpresa::SetUp();
    brv::crearHistoricoLey();
    brv::crearBaseHistoricoLog();
    brv::compruLogUser();
    brv::FijarReloj(QDateTime(QDate(2024, 3, 15), QTime(10, 30)));
    brv::UsuarioActual = QStringLiteral("ANA");
    // Kept before the overwrite below, because TearDown restores the currency from it; user and
    // clock are simply reset to empty values.
    monedaAnterior_ = brv::MonedaPrincipal;
    brv::MonedaPrincipal = 2;
}

void ConRegistros::TearDown()
{
    brv::MonedaPrincipal = monedaAnterior_;
    brv::UsuarioActual.clear();
    brv::FijarReloj(QDateTime());
    ConEmpresa::TearDown();
}

void ConRegistros::documento(const QString& clase, qint32 numero, const QVariantMap& cabecera,
                             const std::vector<QVariantMap>& lineas)
{
    QVariantMap c = cabecera;
    c[QStringLiteral("Numero")] = numero;
    empresa->insertar(brv::CabeceraDocumento(clase), c);
    int n = 0;
    for (QVariantMap l : lineas) {
        // Counts every line, also one that brings its own Linea: if the first names 10, a second
        // without one still gets 2.
        ++n;
        l[QStringLiteral("Numero")] = numero;
        if (!l.contains(QStringLiteral("Linea")))
            l[QStringLiteral("Linea")] = n;
        empresa->insertar(brv::LineaDocumento(clase), l);
    }
}

int ConRegistros::filas(const QString& tabla)
{
    // The table name is pasted in brackets because SQL cannot bind identifiers; COUNT without
    // grouping yields one row even for an empty table.
    dao::Recordset rs = empresa->bd().OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM [") + tabla + "]");
    return rs.value(0).toInt();
}

QVariantMap linea(double cantidad, double precio, double descuento, double iva, double re, const QString& articulo)
{
    return {{QStringLiteral("Articulo"), articulo},
            {QStringLiteral("Descripcion"), QStringLiteral("Servicio ") + articulo},
            {QStringLiteral("Cantidad"), cantidad},
            {QStringLiteral("Precio"), precio},
            {QStringLiteral("Descuento"), descuento},
            {QStringLiteral("IVA"), iva},
            {QStringLiteral("RE"), re}};
}

} // namespace pruebas
