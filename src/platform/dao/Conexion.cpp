// The one SQLite connection per database file in the process: opening it
// with the durability settings, the prepared statements it keeps, and the
// files attached for IN '<file>' queries.

#include "platform/dao/Interno.h"

#include "platform/CarpetaDatos.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QRandomGenerator>
#include <QVarLengthArray>

#include <algorithm>
#include <chrono>
#include <thread>

#include <QStorageInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/vfs.h>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace dao::interno {

namespace {
// A nested transaction is a savepoint, which keeps the pages it changes in a
// journal of its own; held in memory whatever its size, a document save does
// not make the system create, write and delete a temporary file each time
// that journal outgrows SQLite's 64 KiB. Durability is the WAL's, which this
// does not touch. SQLite takes the setting only before it starts, so it is
// made as the program loads, before any thread opens a file.
[[maybe_unused]] const bool journalesEnMemoria = sqlite3_config(SQLITE_CONFIG_STMTJRNL_SPILL, -1) == SQLITE_OK;

QHash<QString, std::weak_ptr<Conexion>>& registro()
{
    // Never destroyed: a connection held by an object of static duration
    // (the open company's) closes after every function-local static is gone,
    // and its destructor still looks itself up here.
    static auto* r = new QHash<QString, std::weak_ptr<Conexion>>;
    return *r;
}

QString claveRegistro(const QString& ruta)
{
    QFileInfo fi(ruta);
    const QString canonica = fi.canonicalFilePath();
    const QString r = canonica.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : canonica;
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return r.toLower(); // file names there are case-insensitive
#else
    return r;
#endif
}

constexpr int kSentenciasPorTexto = 4;
} // namespace

QString identidadFichero(const QString& ruta)
{
    QString r = claveRegistro(ruta);
#ifdef Q_OS_UNIX
    struct stat st;
    if (::stat(QFile::encodeName(ruta).constData(), &st) == 0)
        r += QStringLiteral("|%1:%2").arg(quint64(st.st_dev)).arg(quint64(st.st_ino));
#else
    const QFileInfo fi(ruta);
    r += QLatin1Char('|') + fi.birthTime().toString(Qt::ISODateWithMs);
#endif
    return r;
}

QString resolverRuta(const QString& fichero)
{
    QString f = fichero;
#ifndef Q_OS_WIN
    f.replace(QLatin1Char('\\'), QLatin1Char('/')); // paths written the Windows way
#endif
    if (QDir::isAbsolutePath(f))
        return QDir::cleanPath(f);
    // A bare name lives in the data folder.
    return QDir::cleanPath(brv::UbicacionCarpetaDatos() + QLatin1Char('/') + f);
}

namespace {
// The wait for a lock on this thread: 30 s unless an EsperaBloqueoCorta lowers it.
thread_local std::chrono::milliseconds limiteEspera{30000};

// SQLite calls this while another connection holds the lock it needs;
// `intentos` counts the calls of this one wait. Each call sleeps a short,
// random time that grows from 1 ms to at most 8 ms: several processes
// queueing on one file (tills taking numbers of one series) each look again
// often, at different moments, so none waits behind the others for long; the
// built-in wait sleeps up to 100 ms at a time, and the process that has just
// committed takes the lock again first. Gives up (3260) after the thread's
// limit, 30 s in all unless lowered.
int esperarBloqueo(void*, int intentos)
{
    using Reloj = std::chrono::steady_clock;
    thread_local Reloj::time_point inicio;
    if (intentos == 0)
        inicio = Reloj::now();
    if (Reloj::now() - inicio > limiteEspera)
        return 0;
    const int techo = 1000 << std::min(intentos, 3); // microseconds
    std::this_thread::sleep_for(std::chrono::microseconds(250 + QRandomGenerator::global()->bounded(techo)));
    return 1;
}
} // namespace

} // namespace dao::interno

namespace dao {

EsperaBloqueoCorta::EsperaBloqueoCorta(std::chrono::milliseconds limite) : anterior_(interno::limiteEspera)
{
    interno::limiteEspera = std::min(limite, anterior_);
}

EsperaBloqueoCorta::~EsperaBloqueoCorta() { interno::limiteEspera = anterior_; }

} // namespace dao

namespace dao::interno {

void esperarBloqueos(sqlite3* db)
{
    sqlite3_busy_handler(db, esperarBloqueo, nullptr);
}

bool conexionAbierta(const QString& ruta)
{
    const auto c = registro().value(claveRegistro(resolverRuta(ruta))).lock();
    return c && c->db;
}

Conexion::~Conexion()
{
    olvidarConsultasFila();
    for (auto& lista : libres)
        for (sqlite3_stmt* st : lista)
            sqlite3_finalize(st);
    libres.clear();
    if (db)
        sqlite3_close_v2(db); // an open transaction is rolled back
    const QString clave = claveRegistro(ruta);
    auto it = registro().find(clave);
    if (it != registro().end() && it->expired())
        registro().erase(it);
}

namespace {
// A new statement kept for reuse (SQLite's persistent preparation); a failure is raised.
sqlite3_stmt* prepararPersistente(sqlite3* db, const QString& sql)
{
    const QByteArray u = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    const int rc = sqlite3_prepare_v3(db, u.constData(), int(u.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(st);
        lanzarSqlite(db, rc);
    }
    if (!st)
        lanzar(errSintaxis, QStringLiteral("Instrucción SQL vacía"));
    return st;
}
} // namespace

sqlite3_stmt* Conexion::preparar(const QString& sql)
{
    auto it = libres.find(sql);
    if (it != libres.end() && !it->empty()) {
        sqlite3_stmt* st = it->back();
        it->pop_back();
        return st;
    }
    return prepararPersistente(db, sql);
}

void Conexion::devolver(sqlite3_stmt* st, const QString& sql, quint64 generacionSentencia)
{
    sqlite3_reset(st);
    auto& lista = libres[sql];
    if (generacionSentencia != generacion || int(lista.size()) >= kSentenciasPorTexto) {
        sqlite3_finalize(st);
        return;
    }
    lista.push_back(st);
}

void Conexion::ejecutar(const QString& sql)
{
    Sentencia s(this, sql);
    while (s.paso()) {
    }
}

void Conexion::antesDeEscribir()
{
    // A cursor may unregister itself while it lets go: walk a copy (on the
    // stack while there are few).
    const QVarLengthArray<Cursor*, 16> copia(cursores.begin(), cursores.end());
    for (Cursor* c : copia)
        if (std::find(cursores.begin(), cursores.end(), c) != cursores.end())
            c->soltar();
}

void Conexion::esquemaCambiado()
{
    definiciones.clear();
    definicionesPorNombre.clear();
    versiones.clear();
    // A statement keeps the columns it was prepared with until it is stepped
    // again, so one taken from the pool could show a table as it was.
    for (auto& lista : libres)
        for (sqlite3_stmt* st : lista)
            sqlite3_finalize(st);
    libres.clear();
    olvidarConsultasFila();
    ++generacion;
}

Conexion::ConsultaFila* Conexion::consultaFila(const QString& jet)
{
    // A screen asks the same few reads over and over, mostly with a literal
    // text (whose address names it): the kept ones are few and looked at in
    // the order last used, without hashing the text.
    constexpr size_t kConsultasFila = 24;
    for (size_t k = 0; k < consultasFila.size(); ++k) {
        const ConsultaFila& e = consultasFila[k];
        if ((e.jet.constData() == jet.constData() && e.jet.size() == jet.size()) || e.jet == jet) {
            if (e.enUso)
                return nullptr;
            if (k > 0)
                std::rotate(consultasFila.begin(), consultasFila.begin() + qsizetype(k),
                            consultasFila.begin() + qsizetype(k) + 1);
            return &consultasFila.front();
        }
    }
    const auto t = traduccion(*this, jet);
    if (!t->esSelect)
        lanzar(errOperacionNoValida, QStringLiteral("Operación no válida: la instrucción no devuelve registros"));
    for (const QString& alias : std::as_const(adjuntas))
        if (t->sql.contains(alias, Qt::CaseInsensitive))
            return nullptr;
    sqlite3_stmt* st = prepararPersistente(db, t->sql);
    if (consultasFila.size() >= kConsultasFila) {
        // The one used longest ago and not in use gives way.
        const auto libre = std::find_if(consultasFila.rbegin(), consultasFila.rend(),
                                        [](const ConsultaFila& e) { return !e.enUso; });
        if (libre != consultasFila.rend()) {
            sqlite3_finalize(libre->st);
            consultasFila.erase(std::next(libre).base());
        }
    }
    ConsultaFila e;
    e.jet = jet;
    e.st = st;
    consultasFila.insert(consultasFila.begin(), std::move(e));
    return &consultasFila.front();
}

void Conexion::olvidarConsultasFila()
{
    for (ConsultaFila& e : consultasFila)
        sqlite3_finalize(e.st);
    consultasFila.clear();
}

namespace {
// The data version moves with every change to the file that this connection
// has made or seen, schema or rows; asking it reads nothing.
bool versionDatos(sqlite3* db, const QString& esquema, quint32* version)
{
    unsigned int v = 0;
    const QByteArray alias = esquema.isEmpty() ? QByteArrayLiteral("main") : esquema.toUtf8();
    const bool ok = sqlite3_file_control(db, alias.constData(), SQLITE_FCNTL_DATA_VERSION, &v) == SQLITE_OK;
    *version = v;
    return ok;
}
} // namespace

bool Conexion::sinCambios(const QString& esquema)
{
    const auto it = versiones.constFind(esquema);
    quint32 datos = 0;
    return it != versiones.cend() && versionDatos(db, esquema, &datos) && it->datos == datos;
}

int Conexion::versionEsquema(const QString& esquema, bool leerFichero)
{
    if (!leerFichero && sinCambios(esquema))
        return versiones.value(esquema).esquema;
    int version = 0;
    {
        Sentencia s(this, QStringLiteral("PRAGMA %1.schema_version")
                              .arg(esquema.isEmpty() ? QStringLiteral("main") : nombreSql(esquema)));
        version = s.paso() ? sqlite3_column_int(s.get(), 0) : 0;
    }
    quint32 datos = 0;
    if (versionDatos(db, esquema, &datos))
        versiones.insert(esquema, Version{datos, version});
    return version;
}

QString Conexion::adjuntar(const QString& fichero)
{
    const QString ruta = resolverRuta(fichero);
    const QString clave = claveRegistro(ruta);
    if (clave == claveRegistro(this->ruta))
        return QStringLiteral("main");
    auto it = adjuntas.constFind(clave);
    if (it != adjuntas.cend())
        return *it;
    if (!QFileInfo::exists(ruta))
        lanzar(errFicheroNoEncontrado, QStringLiteral("No se encuentra el archivo '%1'").arg(ruta));
    if (profundidad > 0)
        lanzar(errOperacionNoValida,
               QStringLiteral("No se puede consultar otra base de datos ('%1') dentro de una transacción").arg(ruta));
    const QString alias = QStringLiteral("brv_adjunta%1").arg(adjuntas.size() + 1);
    antesDeEscribir();
    Sentencia s(this, QStringLiteral("ATTACH DATABASE ?1 AS ") + nombreSql(alias));
    const QByteArray u = ruta.toUtf8();
    sqlite3_bind_text(s.get(), 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    s.paso();
    adjuntas.insert(clave, alias);
    return alias;
}

bool Sentencia::paso()
{
    const int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    sqlite3* db = sqlite3_db_handle(st_);
    sqlite3_reset(st_);
    lanzarSqlite(db, rc);
}

void Sentencia::reiniciar()
{
    if (st_)
        sqlite3_reset(st_);
}

} // namespace dao::interno

namespace dao {

namespace {

std::function<QString(const QString&)>& tipoFijado()
{
    static std::function<QString(const QString&)> tipo;
    return tipo;
}

} // namespace

void FijarTipoSistemaFicheros(std::function<QString(const QString& carpeta)> tipo) { tipoFijado() = std::move(tipo); }

QString TipoSistemaFicheros(const QString& carpeta)
{
    if (tipoFijado())
        return tipoFijado()(carpeta);
#if defined(Q_OS_WIN)
    // A UNC path, or a drive letter the system maps to a share.
    const QString nativa = QDir::toNativeSeparators(QFileInfo(carpeta).absoluteFilePath());
    if (nativa.startsWith(QLatin1String("\\\\")))
        return QStringLiteral("remote");
    const std::wstring raiz = (nativa.left(2) + QLatin1Char('\\')).toStdWString();
    if (GetDriveTypeW(raiz.c_str()) == DRIVE_REMOTE)
        return QStringLiteral("remote");
#elif defined(Q_OS_LINUX)
    struct statfs sf;
    if (::statfs(QFile::encodeName(carpeta).constData(), &sf) == 0) {
        // The network file systems' magic numbers (linux/magic.h).
        switch (static_cast<quint32>(sf.f_type)) {
        case 0x6969: return QStringLiteral("nfs");
        case 0x517B: return QStringLiteral("smbfs");
        case 0xFF534D42: return QStringLiteral("cifs");
        case 0xFE534D42: return QStringLiteral("smb2");
        case 0x564C: return QStringLiteral("ncpfs");
        case 0x73757245: return QStringLiteral("coda");
        case 0x5346414F:
        case 0x6B414653: return QStringLiteral("afs");
        case 0x01021997: return QStringLiteral("9p");
        case 0x00C36400: return QStringLiteral("ceph");
        case 0x0BD00BD0: return QStringLiteral("lustre");
        default: break; // a FUSE file system (0x65735546) is told by its mount's name
        }
    }
#endif
    return QStorageInfo(carpeta).fileSystemType();
}

bool SistemaFicherosEnRed(const QString& tipo)
{
    QString t = tipo.trimmed().toLower();
    // A FUSE file system's own name follows "fuse.": the ones that reach
    // other machines are named here, the rest (encrypted folders, NTFS
    // disks) lie on this machine.
    if (t.startsWith(QLatin1String("fuse.")))
        t = t.mid(5);
    static const QStringList enRed = {
        QStringLiteral("remote"),    QStringLiteral("nfs"),        QStringLiteral("nfs4"),
        QStringLiteral("cifs"),      QStringLiteral("smb"),        QStringLiteral("smb2"),
        QStringLiteral("smb3"),      QStringLiteral("smbfs"),      QStringLiteral("ncpfs"),
        QStringLiteral("coda"),      QStringLiteral("afs"),        QStringLiteral("9p"),
        QStringLiteral("ceph"),      QStringLiteral("lustre"),     QStringLiteral("afpfs"),
        QStringLiteral("webdav"),    QStringLiteral("davfs"),      QStringLiteral("sshfs"),
        QStringLiteral("s3fs"),      QStringLiteral("rclone"),     QStringLiteral("gvfsd-fuse"),
        QStringLiteral("kio-fuse"),  QStringLiteral("glusterfs"),  QStringLiteral("ceph-fuse"),
        QStringLiteral("curlftpfs"), QStringLiteral("smbnetfs"),
    };
    return enRed.contains(t);
}

bool Database::EsCabeceraBaseDatos(const QByteArray& inicio)
{
    // SQLite's file header: its text, a page size that is a power of two
    // from 512 to 65536 (1 stands for 65536), format versions 1 or 2 and the
    // three payload fractions every file carries.
    if (inicio.size() < kBytesCabecera || !inicio.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return false;
    const auto byte = [&inicio](int i) { return int(quint8(inicio.at(i))); };
    const int pagina = byte(16) << 8 | byte(17);
    const bool paginaValida = pagina == 1 || (pagina >= 512 && pagina <= 32768 && (pagina & (pagina - 1)) == 0);
    return paginaValida && (byte(18) == 1 || byte(18) == 2) && (byte(19) == 1 || byte(19) == 2) && byte(21) == 64
           && byte(22) == 32 && byte(23) == 32;
}

} // namespace dao

namespace dao::interno {

std::shared_ptr<Conexion> abrirConexion(const QString& fichero, bool crear, bool exclusiva, bool soloLectura)
{
    const QString ruta = resolverRuta(fichero);
    const bool existe = QFileInfo::exists(ruta);
    if (crear && existe)
        lanzar(errBaseYaExiste, QStringLiteral("La base de datos '%1' ya existe").arg(ruta));
    if (!crear && !existe)
        lanzar(errFicheroNoEncontrado, QStringLiteral("No se encuentra el archivo '%1'").arg(ruta));
    const QString clave = claveRegistro(ruta);
    if (auto previa = registro().value(clave).lock()) {
        // In use: an open handle, or an open recordset whose handles were closed
        // (it goes on reading through the connection, as a DAO recordset does).
        const bool enUso = previa->manejadores > 0 || !previa->cursores.empty();
        if (enUso && (previa->exclusiva || exclusiva))
            lanzar(errEnUso, QStringLiteral("No se puede usar '%1'; el archivo ya está en uso").arg(ruta));
        if (!previa->exclusiva && !exclusiva)
            return previa;
        // Only closed recordset objects keep the connection: it is let go, so that
        // this open gets the connection it asks for (really exclusive, or shared
        // after an exclusive one), and those objects answer "object invalid".
        previa->esquemaCambiado();
        sqlite3_close_v2(previa->db);
        previa->db = nullptr;
        registro().remove(clave);
    }

    // SQLite would take an empty file for a new empty database and go on
    // writing into it: a database file is never empty, so it is damaged.
    if (!crear && QFileInfo(ruta).isFile() && QFileInfo(ruta).size() == 0)
        lanzar(errFormatoNoReconocido,
               QStringLiteral("La base de datos '%1' está dañada: el archivo está vacío").arg(ruta));

    static std::atomic<quint64> series{0};
    auto c = std::make_shared<Conexion>();
    c->serie = ++series;
    c->ruta = ruta;
    c->exclusiva = exclusiva;
    c->soloLectura = soloLectura;
    const int flags = (soloLectura ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | (crear ? SQLITE_OPEN_CREATE : 0)
                      | SQLITE_OPEN_NOMUTEX;
    const QByteArray u = ruta.toUtf8();
    const int rc = sqlite3_open_v2(u.constData(), &c->db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString msg = c->db ? QString::fromUtf8(sqlite3_errmsg(c->db)) : QString();
        sqlite3_close_v2(c->db);
        c->db = nullptr;
        lanzar(errNoSePuedeAbrir, QStringLiteral("No se puede abrir '%1' (%2)").arg(ruta, msg));
    }
    sqlite3_extended_result_codes(c->db, 1);
    esperarBloqueos(c->db);
    // A "name" that is no column must be an error, never a text literal.
    sqlite3_db_config(c->db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(c->db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    registrarFunciones(c->db);
    if (exclusiva)
        c->ejecutar(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
    // Reading the schema here tells a file that is not a database at once.
    c->ejecutar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    // On a network share the file keeps a rollback journal and no memory
    // map (TipoSistemaFicheros, Dao.h): the file system's locks keep two
    // workstations apart, and every read comes from the file itself.
    const bool enRed = SistemaFicherosEnRed(TipoSistemaFicheros(QFileInfo(ruta).absolutePath()));
    if (!soloLectura) {
        c->ejecutar(enRed ? QStringLiteral("PRAGMA journal_mode=DELETE") : QStringLiteral("PRAGMA journal_mode=WAL"));
        asegurarMetadatos(*c);
    }
    c->ejecutar(QStringLiteral("PRAGMA synchronous=FULL"));
    // The file is read through a memory map of up to 2 GiB (SQLite's own
    // upper bound), which holds a company of ten years (about 700 MB) twice
    // over: a report that reads much of the file takes each page in place
    // from the system's file cache, instead of having it copied into the
    // connection's cache first, which a report over years of tickets spent
    // up to half its time on. The map reserves address space only; pages
    // take memory as they are read, shared with the system's file cache.
    // Nothing in the program shortens a company file that another
    // connection has mapped (a compaction writes a new file).
    c->ejecutar(enRed ? QStringLiteral("PRAGMA mmap_size=0") : QStringLiteral("PRAGMA mmap_size=2147418112"));
    // The page cache then holds what the map does not serve: the pages a
    // write changes and the pages read back from the write-ahead log until
    // they are checkpointed. 16 MiB holds a document save's pages and a
    // full log's (1,000 pages) whole.
    c->ejecutar(QStringLiteral("PRAGMA cache_size=-16384"));
    // Temporary storage stays SQLite's own (a file, used only past the page
    // cache): held all in memory, a sort (GROUP BY, ORDER BY) would allocate
    // each of its rows apart instead of filling one block, which costs a
    // grouped read of 100,000 lines a third more. The savepoints' journals
    // stay in memory all the same (journalesEnMemoria above).
    if (exclusiva && !soloLectura) {
        // Take the lock now, so that no other process opens the file meanwhile.
        c->ejecutar(QStringLiteral("BEGIN EXCLUSIVE"));
        c->ejecutar(QStringLiteral("COMMIT"));
    }
    registro().insert(clave, c);
    return c;
}

} // namespace dao::interno
