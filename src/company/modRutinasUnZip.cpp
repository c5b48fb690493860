#include "company/modRutinasUnZip.h"

#include "company/modCrearEmpresa.h"
#include "core/ModGlobales.h"
#include "core/Rutas.h"
#include "platform/Durabilidad.h"
#include "platform/Errores.h"
#include "platform/dao/Dao.h"
#include "platform/zip/Zip.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <filesystem>
#include <optional>

namespace brv {
namespace {

std::function<void(const QString&)>& pasoTrasEscribir()
{
    static std::function<void(const QString&)> paso;
    return paso;
}

QByteArray leerFichero(const QString& ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        throw ErrorNumerado(75, QStringLiteral("No se puede leer ") + ruta);
    return f.readAll();
}

// Replaces `destino` by `origen` in one rename.
void renombrarEncima(const QString& origen, const QString& destino)
{
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(origen).toStdString()),
                            std::filesystem::path(QFile::encodeName(destino).toStdString()), ec);
    if (ec)
        throw ErrorNumerado(75, QStringLiteral("No se puede escribir ") + destino + QStringLiteral(" (")
                                    + QString::fromLocal8Bit(ec.message().c_str()) + QLatin1Char(')'));
}

void borrarBase(const QString& ruta)
{
    for (const char* resto : {"", "-wal", "-shm", "-journal"})
        QFile::remove(ruta + QString::fromLatin1(resto));
}

// The code of a company database's record; nothing when it has no record.
std::optional<qint32> codigoDeEmpresa(const QString& ruta)
{
    dao::Database bd = dao::Database::OpenDatabase(ruta, false, true);
    std::optional<qint32> codigo;
    bd.PrimeraFila(QStringLiteral("SELECT [Codigo] FROM [Datos Empresa]"), {},
                   [&](const dao::FilaLeida& f) { codigo = qint32(f.doble(0)); });
    bd.Close();
    return codigo;
}

// What the archive must be for a restore of `fichero`: exactly one entry,
// a file named as the company's file.
QString entradaDeLaEmpresa(const QString& archivo, const QString& fichero)
{
    const QString nombre = QFileInfo(fichero).fileName();
    const QStringList entradas = zip::EntradasZip(archivo);
    if (entradas.size() != 1 || entradas.front().compare(nombre, Qt::CaseInsensitive) != 0)
        throw ErrorNumerado(3343, QStringLiteral("El archivo ") + archivo + QStringLiteral(" no es una copia de la empresa ")
                                      + nombre + QStringLiteral(": debe contener solo el fichero ") + nombre);
    return entradas.front();
}

// The most bytes a company file may hold in a copy: 4 GiB. A salon's
// company file grows by some 70 MB a year (about 700 MB in ten years, the
// figure the database layer sizes its memory map by), so this holds more
// than fifty years of one, or ten years of a salon five times as busy. An
// entry past it is no company's copy, and a restore stops there instead of
// filling the memory or the disk with it.
constexpr qint64 kMaximoFicheroEmpresa = qint64(4) << 30;

QString noEsCopia(const QString& archivo, const QString& motivo)
{
    return QStringLiteral("El archivo ") + archivo + QStringLiteral(" no es una copia de una empresa: ") + motivo;
}

// The company's entry into `destino`: a block at a time, its start checked
// as a database file's before the rest is taken, and never past the bound.
void extraerEmpresa(const QString& archivo, const QString& entrada, const QString& destino)
{
    zip::LimitesExtraccion l;
    l.maximo = kMaximoFicheroEmpresa;
    l.motivoExceso = noEsCopia(archivo, QStringLiteral("el fichero %1 que contiene ocupa más de %2 MB, más que "
                                                        "cualquier empresa")
                                            .arg(entrada, QLocale(QLocale::Spanish).toString(kMaximoFicheroEmpresa >> 20)));
    l.bytesInicio = dao::Database::kBytesCabecera;
    l.comprobarInicio = [&](const QByteArray& inicio) {
        if (!dao::Database::EsCabeceraBaseDatos(inicio))
            throw ErrorNumerado(dao::errFormatoNoReconocido,
                                noEsCopia(archivo, QStringLiteral("el fichero %1 que contiene no es una base de datos "
                                                                  "del programa")
                                                       .arg(entrada)));
    };
    zip::ExtraerEntradaZip(archivo, entrada, destino, l);
}

// The extracted file must be a sound company database of the same company
// as the file it replaces. A database of the program that is no company's
// (the users' file, which has a password of its own, or one without the
// company's record) is told as such.
void comprobarRestaurada(const QString& ruta, const QString& archivo, const QString& fichero)
{
    dao::Database::ComprobarIntegridad(ruta);
    const QString entrada = QFileInfo(fichero).fileName();
    std::optional<qint32> codigo;
    try {
        codigo = codigoDeEmpresa(ruta);
    } catch (const dao::ErrorDao& e) {
        if (e.numero() != dao::errClaveNoValida && e.numero() != dao::errTablaNoEncontrada)
            throw;
        throw ErrorNumerado(dao::errFormatoNoReconocido,
                            noEsCopia(archivo, QStringLiteral("el fichero %1 que contiene es una base de datos del "
                                                              "programa, pero no la de una empresa")
                                                   .arg(entrada)));
    }
    if (!codigo)
        throw ErrorNumerado(3021, noEsCopia(archivo, QStringLiteral("la copia no tiene datos de empresa")));
    const std::optional<qint32> actual = codigoDeEmpresa(RutaEnDatos(fichero));
    if (actual && *actual != *codigo)
        throw ErrorNumerado(3343, QStringLiteral("La copia es de la empresa %1, no de la empresa %2 del fichero %3")
                                      .arg(*codigo)
                                      .arg(*actual)
                                      .arg(entrada));
}

} // namespace

void FijarPasoTrasEscribirArchivo(std::function<void(const QString&)> paso) { pasoTrasEscribir() = std::move(paso); }

QString NombreArchivoCopia(const QString& carpeta, const QString& fichero)
{
    QString ruta = carpeta;
    if (!ruta.endsWith(QLatin1Char('/')) && !ruta.endsWith(QLatin1Char('\\')))
        ruta += QLatin1Char('/');
    const QString nombre = QFileInfo(fichero).fileName();
    return ruta + nombre.left(std::max<qsizetype>(0, nombre.size() - 4)) + QStringLiteral(".ZIP");
}

void ArchivarEmpresa(const QString& fichero, const QString& archivo)
{
    const QString entrada = QFileInfo(fichero).fileName();
    QTemporaryDir temporal;
    if (!temporal.isValid())
        throw ErrorNumerado(75, QStringLiteral("No se puede crear una carpeta temporal"));
    const QString copia = temporal.filePath(entrada);
    // The company is open: the copy reads its committed data through the
    // database layer while it stays in use.
    dao::Database::OpenDatabase(RutaEnDatos(fichero)).CopiaConsistente(copia);

    const QString provisional = archivo + QStringLiteral(".tmp");
    try {
        zip::CrearZip(provisional, {{entrada, copia}});
        if (pasoTrasEscribir())
            pasoTrasEscribir()(provisional);
        // Every entry must give back exactly what went in.
        const QStringList entradas = zip::EntradasZip(provisional);
        if (entradas != QStringList{entrada} || zip::LeerEntradaZip(provisional, entrada) != leerFichero(copia))
            throw ErrorNumerado(75, QStringLiteral("La copia de seguridad no coincide con los datos"));
        AsegurarEnDisco(provisional);
        renombrarEncima(provisional, archivo);
        AsegurarEnDisco(QFileInfo(archivo).absolutePath());
    } catch (...) {
        QFile::remove(provisional);
        throw;
    }
}

void DescomprimirZip(const QString& archivo, const QString& fichero)
{
    const QString entrada = entradaDeLaEmpresa(archivo, fichero);
    const QString nombreTemporal = QFileInfo(fichero).fileName() + QStringLiteral(".restaurando");
    const QString temporal = RutaEnDatos(nombreTemporal);
    borrarBase(temporal);
    try {
        extraerEmpresa(archivo, entrada, temporal);
        comprobarRestaurada(temporal, archivo, fichero);
        ActualizarFicheroEmpresa(nombreTemporal);
        if (BaseDatosEmpresaAbierta.isOpen())
            BaseDatosEmpresaAbierta.Close();
        dao::Database::SustituirFichero(fichero, temporal);
    } catch (...) {
        borrarBase(temporal);
        throw;
    }
}

} // namespace brv
