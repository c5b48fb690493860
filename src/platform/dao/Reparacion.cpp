// Repair of a database file: a compacted copy, checked, put in the file's
// place with one rename, while the file is held exclusively.

#include "platform/dao/Interno.h"
#include "platform/Durabilidad.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>


namespace dao {

using namespace interno;

namespace {

void borrarCopiaReparacion(const QString& copia)
{
    for (const QString& resto : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
        QFile::remove(copia + resto);
}

// A single-valued answer of a statement on a raw connection.
QVariant valorUnico(sqlite3* db, const QString& sql)
{
    sqlite3_stmt* st = nullptr;
    const QByteArray u = sql.toUtf8();
    int rc = sqlite3_prepare_v2(db, u.constData(), int(u.size()), &st, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(st);
        lanzarSqlite(db, rc);
    }
    rc = sqlite3_step(st);
    QVariant v;
    if (rc == SQLITE_ROW)
        v = leerCrudo(st, 0);
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        lanzarSqlite(db, rc);
    return v;
}

// The user tables of a connection with their row counts.
std::vector<std::pair<QString, qint64>> filasPorTabla(sqlite3* db)
{
    std::vector<QString> tablas;
    sqlite3_stmt* st = nullptr;
    const char* sql = "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                      "ORDER BY name";
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(st);
        lanzarSqlite(db, rc);
    }
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        tablas.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        lanzarSqlite(db, rc);
    std::vector<std::pair<QString, qint64>> r;
    for (const QString& t : tablas)
        r.emplace_back(t, valorUnico(db, QStringLiteral("SELECT count(*) FROM ") + nombreSql(t)).toLongLong());
    return r;
}

// A read-only connection of its own on a file, closed with the object.
struct ConexionLectura {
    sqlite3* db = nullptr;
    explicit ConexionLectura(const QString& ruta)
    {
        const QByteArray u = ruta.toUtf8();
        if (sqlite3_open_v2(u.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
            sqlite3_close_v2(db);
            db = nullptr;
            lanzar(errNoSePuedeAbrir, QStringLiteral("No se puede abrir '%1'").arg(ruta));
        }
        // The indexes use the program's collation: the check needs it.
        registrarFunciones(db);
    }
    ~ConexionLectura() { sqlite3_close_v2(db); }
    ConexionLectura(const ConexionLectura&) = delete;
    ConexionLectura& operator=(const ConexionLectura&) = delete;
};

// SQLite's integrity check: "ok" for a sound file, else what it found.
QString integridad(sqlite3* db)
{
    try {
        return valorUnico(db, QStringLiteral("PRAGMA integrity_check")).toString();
    } catch (const ErrorDao& e) {
        return e.descripcion();
    }
}

// The copy's own check: its structure is sound and it holds what the file held.
void comprobarCopia(sqlite3* origen, const QString& copia, const QString& ruta)
{
    const ConexionLectura c(copia);
    const QString resultado = integridad(c.db);
    if (resultado != QLatin1String("ok"))
        lanzar(errFormatoNoReconocido,
               QStringLiteral("La copia reparada de '%1' no supera la comprobación de integridad (%2)").arg(ruta, resultado));
    if (filasPorTabla(origen) != filasPorTabla(c.db))
        lanzar(errDisco, QStringLiteral("La copia reparada de '%1' no conserva todos los registros").arg(ruta));
}

} // namespace

void Database::RepairDatabase(const QString& fichero, const QString& temporal,
                              const std::function<void(const QString&)>& trasCopia)
{
    const QString copia = resolverRuta(temporal);
    // Exclusive: refused (3045) while anything in this process uses the file,
    // and other processes are kept out until the end.
    auto con = abrirConexion(fichero, false, true, false);
    const QString ruta = con->ruta;
    borrarCopiaReparacion(copia);
    try {
        {
            Sentencia s(con.get(), QStringLiteral("VACUUM INTO ?1"));
            const QByteArray u = copia.toUtf8();
            sqlite3_bind_text(s.get(), 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
            s.paso();
        }
        brv::AsegurarEnDisco(copia);
        if (trasCopia)
            trasCopia(copia);
        comprobarCopia(con->db, copia, ruta);
        QFile::remove(copia + QStringLiteral("-wal"));
        QFile::remove(copia + QStringLiteral("-shm"));
        // The file leaves write-ahead mode before it is replaced, so that no
        // log of the former file is left beside the new one.
        con->ejecutar(QStringLiteral("PRAGMA journal_mode=DELETE"));
        std::error_code ec;
        std::filesystem::rename(std::filesystem::path(QFile::encodeName(copia).toStdString()),
                                std::filesystem::path(QFile::encodeName(ruta).toStdString()), ec);
        if (ec)
            lanzar(errDisco, QStringLiteral("No se pudo poner la copia reparada en lugar de '%1' (%2)")
                                 .arg(ruta, QString::fromLocal8Bit(ec.message().c_str())));
        brv::AsegurarEnDisco(QFileInfo(ruta).absolutePath());
    } catch (...) {
        borrarCopiaReparacion(copia);
        throw;
    }
}

void Database::ComprobarIntegridad(const QString& fichero)
{
    const QString ruta = resolverRuta(fichero);
    if (!QFileInfo(ruta).isFile())
        lanzar(errFicheroNoEncontrado, QStringLiteral("No se encuentra el archivo '%1'").arg(ruta));
    const ConexionLectura c(ruta);
    const QString resultado = integridad(c.db);
    if (resultado != QLatin1String("ok"))
        lanzar(errFormatoNoReconocido,
               QStringLiteral("La base de datos '%1' no supera la comprobación de integridad (%2)").arg(ruta, resultado));
}

void Database::SustituirFichero(const QString& fichero, const QString& nuevo)
{
    const QString reemplazo = resolverRuta(nuevo);
    if (!QFileInfo(reemplazo).isFile())
        lanzar(errFicheroNoEncontrado, QStringLiteral("No se encuentra el archivo '%1'").arg(reemplazo));
    if (conexionAbierta(reemplazo))
        lanzar(errEnUso, QStringLiteral("No se puede usar '%1'; el archivo ya está en uso").arg(reemplazo));
    // Exclusive: refused (3045) while anything in this process uses the
    // file, and other processes are kept out until the rename.
    auto con = abrirConexion(fichero, false, true, false);
    const QString ruta = con->ruta;
    // The file leaves write-ahead mode first, so that no log of the former
    // file is left beside the new one.
    con->ejecutar(QStringLiteral("PRAGMA journal_mode=DELETE"));
    for (const char* resto : {"-wal", "-shm", "-journal"})
        QFile::remove(reemplazo + QString::fromLatin1(resto));
    if (QString motivo; !brv::PonerEnSuSitio(reemplazo, ruta, &motivo))
        lanzar(errDisco, QStringLiteral("No se pudo poner '%1' en lugar de '%2' (%3)").arg(reemplazo, ruta, motivo));
}

} // namespace dao

