// Database handles: open and create files, run Jet SQL, transactions over
// the shared connection, table definitions, password and compaction.

#include "platform/dao/Interno.h"
#include "platform/Durabilidad.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <optional>


namespace dao {

using namespace interno;

namespace interno {
Recordset abrirRecordsetTabla(const std::shared_ptr<Conexion>& con, const QString& tabla);
Recordset abrirRecordsetConsulta(const std::shared_ptr<Conexion>& con, const Traduccion& t,
                                 const QVariantList& parametros, int tipo);
} // namespace interno

namespace {
int basesAbiertas = 0;

QString claveDeConexion(const QString& conectar)
{
    // ";PWD=secret" (other parts of a connect text are ignored).
    for (const QString& parte : conectar.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int igual = int(parte.indexOf(QLatin1Char('=')));
        if (igual > 0 && parte.left(igual).trimmed().compare(QLatin1String("PWD"), Qt::CaseInsensitive) == 0)
            return parte.mid(igual + 1);
    }
    return QString();
}

// Writes a new database file through escribir(temporal) under a temporary
// name and renames it into place once complete and durable: a failure part-way
// never leaves a half file under the destination's name.
template <typename Fn>
void escribirFicheroNuevo(const QString& destino, const QString& sufijo, Fn&& escribir)
{
    const QString rutaDestino = resolverRuta(destino);
    if (QFileInfo::exists(rutaDestino))
        lanzar(errBaseYaExiste, QStringLiteral("La base de datos '%1' ya existe").arg(rutaDestino));
    const QString temporal = rutaDestino + sufijo;
    // What a process killed part-way left behind under the temporary name.
    for (const QString& resto : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
        QFile::remove(temporal + resto);
    try {
        escribir(temporal);
        brv::AsegurarEnDisco(temporal);
        // The rename never replaces a file: one made meanwhile by another process stays.
        if (!QFile::rename(temporal, rutaDestino)) {
            if (QFileInfo::exists(rutaDestino))
                lanzar(errBaseYaExiste, QStringLiteral("La base de datos '%1' ya existe").arg(rutaDestino));
            lanzar(errDisco, QStringLiteral("No se pudo crear '%1'").arg(rutaDestino));
        }
        brv::AsegurarEnDisco(QFileInfo(rutaDestino).absolutePath());
    } catch (...) {
        QFile::remove(temporal);
        QFile::remove(temporal + QStringLiteral("-wal"));
        QFile::remove(temporal + QStringLiteral("-shm"));
        throw;
    }
}

// A plain SQLite connection of this routine's own, closed when it goes away.
struct ConexionPropia {
    sqlite3* db = nullptr;
    ConexionPropia(const QString& ruta, int flags)
    {
        const QByteArray u = ruta.toUtf8();
        const int rc = sqlite3_open_v2(u.constData(), &db, flags, nullptr);
        if (rc != SQLITE_OK) {
            const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
            sqlite3_close_v2(db);
            lanzar(errNoSePuedeAbrir, QStringLiteral("No se puede abrir '%1' (%2)").arg(ruta, msg));
        }
        sqlite3_extended_result_codes(db, 1);
        esperarBloqueos(db);
    }
    ~ConexionPropia() { sqlite3_close_v2(db); }
    ConexionPropia(const ConexionPropia&) = delete;
    ConexionPropia& operator=(const ConexionPropia&) = delete;
};

bool esNombreDeTabla(const QString& fuente)
{
    const QString t = fuente.trimmed();
    if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')) && t.count(QLatin1Char('[')) == 1)
        return true;
    const QString primera = t.left(t.indexOf(QLatin1Char(' '))).toLower(); // the first word (all of it without a space)
    static const QStringList sql = {QStringLiteral("select"), QStringLiteral("transform"), QStringLiteral("parameters"),
                                    QStringLiteral("(")};
    return !t.isEmpty() && !sql.contains(primera) && !t.startsWith(QLatin1Char('('));
}

QString sinCorchetes(const QString& t)
{
    const QString s = t.trimmed();
    if (s.startsWith(QLatin1Char('[')) && s.endsWith(QLatin1Char(']')))
        return s.mid(1, s.size() - 2);
    return s;
}

// Runs a prepared action statement with its parameters, as Execute does:
// what reads the connection lets go first; the rows affected returned. The
// statement is left reset, ready to run again.
long ejecutarAccion(Conexion& c, Sentencia& s, const QVariantList& parametros)
{
    c.antesDeEscribir();
    // A long text handed over as UTF-8 is bound without a copy, since the
    // parameters outlive the run; the bindings are let go of before this
    // returns, also when the run fails, so the kept statement points at nothing.
    const SoltarVinculos soltar{s.get()};
    for (int i = 0; i < int(parametros.size()); ++i)
        vincular(s.get(), i + 1, parametros[i], false);
    while (s.paso()) {
    }
    s.reiniciar();
    return sqlite3_changes(c.db);
}
} // namespace

struct Database::Impl {
    std::shared_ptr<Conexion> con;
    bool abierto = false;
    long afectadas = 0;

    ~Impl() { cerrar(); }

    void cerrar()
    {
        if (!abierto)
            return;
        abierto = false;
        --basesAbiertas;
        if (--con->manejadores == 0 && con->profundidad > 0) {
            // The last handle closes inside a transaction: it is undone, as DAO does.
            con->antesDeEscribir();
            try {
                con->ejecutar(QStringLiteral("ROLLBACK"));
            } catch (const ErrorDao&) {
            }
            con->profundidad = 0;
        }
        con.reset();
    }

    Conexion& c() const
    {
        if (!abierto)
            lanzar(errObjetoNoValido, QStringLiteral("El objeto no es válido o ya no está establecido"));
        return *con;
    }
};

Database::Database() = default;
Database::~Database() = default;
Database::Database(const Database&) = default;
Database& Database::operator=(const Database&) = default;

Database Database::manejador(std::shared_ptr<interno::Conexion> con)
{
    Database bd;
    bd.d = std::make_shared<Impl>();
    bd.d->con = std::move(con);
    bd.d->abierto = true;
    ++bd.d->con->manejadores;
    ++basesAbiertas;
    return bd;
}

Database Database::OpenDatabase(const QString& fichero, bool exclusivo, bool soloLectura, const QString& conectar)
{
    auto con = abrirConexion(fichero, false, exclusivo, soloLectura);
    comprobarClave(*con, claveDeConexion(conectar));
    return manejador(con);
}

Database Database::CreateDatabase(const QString& fichero, const QString& clave, OrigenClave origen)
{
    auto con = abrirConexion(fichero, true, false, false);
    if (!clave.isEmpty())
        fijarClave(*con, clave, origen);
    return manejador(con);
}

void Database::CrearCompleta(const QString& fichero, const QString& clave,
                             const std::function<void(Database&)>& llenar, OrigenClave origen)
{
    escribirFicheroNuevo(fichero, QStringLiteral(".creando"), [&](const QString& temporal) {
        Database bd = CreateDatabase(temporal, clave, origen);
        try {
            if (llenar)
                llenar(bd);
        } catch (...) {
            bd.Close();
            throw;
        }
        bd.Close();
        // Rows still in the write-ahead log of a connection left open would
        // stay behind under the temporary name.
        if (conexionAbierta(temporal))
            lanzar(errEnUso, QStringLiteral("No se puede usar '%1'; el archivo ya está en uso").arg(temporal));
    });
}

void Database::CompactDatabase(const QString& origen, const QString& destino, const QString& claveNueva)
{
    // The source must be closed in this process: the exclusive open refuses otherwise.
    auto con = abrirConexion(origen, false, true, false);
    escribirFicheroNuevo(destino, QStringLiteral(".compactando"), [&](const QString& temporal) {
        Sentencia s(con.get(), QStringLiteral("VACUUM INTO ?1"));
        const QByteArray u = temporal.toUtf8();
        sqlite3_bind_text(s.get(), 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        s.paso();
        s.liberar();
        con.reset();
        if (!claveNueva.isEmpty()) {
            auto nueva = abrirConexion(temporal, false, true, false);
            fijarClave(*nueva, claveNueva);
            nueva->ejecutar(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
            nueva->ejecutar(QStringLiteral("PRAGMA journal_mode=DELETE"));
        }
    });
}

void Database::CopiaConsistente(const QString& destino) const
{
    if (!d)
        lanzar(errObjetoNoValido, QStringLiteral("El objeto no es válido o ya no está establecido"));
    Conexion& c = d->c();
    if (c.exclusiva && c.profundidad > 0)
        lanzar(errOperacionNoValida,
               QStringLiteral("No se puede copiar '%1' dentro de una transacción").arg(c.ruta));
    escribirFicheroNuevo(destino, QStringLiteral(".copiando"), [&](const QString& temporal) {
        // A connection of its own reads the last committed state (the journal
        // is WAL), whatever this process has pending; a file opened exclusively
        // admits no other connection, and is read through its own.
        std::optional<ConexionPropia> propia;
        if (!c.exclusiva)
            propia.emplace(c.ruta, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
        sqlite3* origen = propia ? propia->db : c.db;
        ConexionPropia copia(temporal, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
        sqlite3_backup* b = sqlite3_backup_init(copia.db, "main", origen, "main");
        if (!b)
            lanzarSqlite(copia.db, sqlite3_errcode(copia.db));
        // All pages in one step: one read transaction, so one consistent state.
        const int rc = sqlite3_backup_step(b, -1);
        sqlite3_backup_finish(b);
        if (rc != SQLITE_DONE)
            lanzarSqlite(copia.db, rc);
    });
}

bool Database::isOpen() const { return d && d->abierto; }

void Database::Close()
{
    if (d)
        d->cerrar();
}

QString Database::Name() const
{
    return d && d->con ? d->con->ruta : QString();
}

Recordset Database::OpenRecordset(const QString& fuente, TipoRecordset tipo)
{
    return OpenRecordset(fuente, {}, tipo);
}

Recordset Database::OpenRecordset(const QString& sql, const QVariantList& parametros, TipoRecordset tipo)
{
    if (!d)
        lanzar(errObjetoNoValido, QStringLiteral("El objeto no es válido o ya no está establecido"));
    Conexion& c = d->c();
    if (esNombreDeTabla(sql)) {
        const QString tabla = sinCorchetes(sql);
        if (tipo == dbOpenTable)
            return abrirRecordsetTabla(d->con, tabla);
        const QString consulta = QStringLiteral("SELECT * FROM [") + tabla + QLatin1Char(']');
        return abrirRecordsetConsulta(d->con, *traduccion(c, consulta), parametros, tipo);
    }
    if (tipo == dbOpenTable)
        lanzar(errOperacionNoValida, QStringLiteral("Operación no válida: una consulta no se abre como tabla"));
    const auto traducida = traduccion(c, sql);
    const Traduccion& t = *traducida;
    if (!t.esSelect)
        lanzar(errOperacionNoValida, QStringLiteral("Operación no válida: la instrucción no devuelve registros"));
    return abrirRecordsetConsulta(d->con, t, parametros, tipo);
}

void FilaLeida::comprobar(int i) const
{
    if (i < 0 || i >= n_)
        lanzar(errElementoNoEncontrado, QStringLiteral("Elemento no encontrado en esta colección: %1").arg(i));
}

QVariant FilaLeida::value(int i) const
{
    comprobar(i);
    return leerColumna(st_, i, conv_[i]);
}

bool FilaLeida::esNulo(int i) const
{
    comprobar(i);
    // A date that does not read as one is null as well.
    if (conv_[i] == Conv::Fecha)
        return value(i).isNull();
    return sqlite3_column_type(st_, i) == SQLITE_NULL;
}

QString FilaLeida::texto(int i) const
{
    comprobar(i);
    if (conv_[i] != Conv::Texto)
        return value(i).toString();
    const char* s = reinterpret_cast<const char*>(sqlite3_column_text(st_, i));
    return s ? QString::fromUtf8(s, sqlite3_column_bytes(st_, i)) : QString();
}

double FilaLeida::doble(int i) const
{
    comprobar(i);
    // As Recordset::doble: a number column reads as SQLite's own conversion
    // to a double, a null as 0; a whole-number column holding a whole number
    // is that number.
    if (conv_[i] == Conv::Doble)
        return sqlite3_column_double(st_, i);
    if (conv_[i] == Conv::Entero && sqlite3_column_type(st_, i) == SQLITE_INTEGER)
        return double(sqlite3_column_int64(st_, i));
    return value(i).toDouble();
}

bool FilaLeida::siNo(int i) const
{
    comprobar(i);
    if (conv_[i] == Conv::SiNo)
        return sqlite3_column_int64(st_, i) != 0;
    return value(i).toBool();
}

QByteArrayView FilaLeida::textoUtf8(int i) const
{
    comprobar(i);
    if (conv_[i] != Conv::Texto)
        lanzar(13, QStringLiteral("No coinciden los tipos: la columna %1 no es de texto").arg(i));
    const char* s = reinterpret_cast<const char*>(sqlite3_column_text(st_, i));
    return s ? QByteArrayView(s, sqlite3_column_bytes(st_, i)) : QByteArrayView();
}

bool Database::PrimeraFila(const QString& sql, const QVariantList& parametros,
                           const std::function<void(const FilaLeida&)>& leer)
{
    return leerFilas(sql, parametros.constData(), parametros.size(), leer, false) > 0;
}

bool Database::PrimeraFila(const QString& sql, std::initializer_list<QVariant> parametros,
                           const std::function<void(const FilaLeida&)>& leer)
{
    return leerFilas(sql, parametros.begin(), qsizetype(parametros.size()), leer, false) > 0;
}

long Database::CadaFila(const QString& sql, const QVariantList& parametros,
                        const std::function<void(const FilaLeida&)>& leer)
{
    return leerFilas(sql, parametros.constData(), parametros.size(), leer, true);
}

long Database::leerFilas(const QString& sql, const QVariant* parametros, qsizetype cuantos,
                         const std::function<void(const FilaLeida&)>& leer, bool todas)
{
    if (!d)
        lanzar(errObjetoNoValido, QStringLiteral("El objeto no es válido o ya no está establecido"));
    Conexion& c = d->c();
    Conexion::ConsultaFila* q = c.consultaFila(sql);
    // A statement that is not kept (it names an attached file, or the kept
    // one stands on a row of a read further up) is borrowed from the
    // connection's pool for this read, its conversions read anew.
    Conexion::ConsultaFila suelta;
    Sentencia prestada;
    if (!q) {
        prestada = Sentencia(&c, traduccion(c, sql)->sql);
        suelta.st = prestada.get();
        q = &suelta;
    }
    sqlite3_stmt* st = q->st;
    // The statement is left reset, with or without a row, so it holds no
    // read of the file between calls.
    struct Reinicio {
        sqlite3_stmt* st;
        ~Reinicio() { sqlite3_reset(st); }
    } reinicio{st};
    if (sqlite3_bind_parameter_count(st) != int(cuantos))
        sqlite3_clear_bindings(st);
    for (int i = 0; i < int(cuantos); ++i)
        vincular(st, i + 1, parametros[i]);
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_DONE)
        return 0;
    if (rc != SQLITE_ROW) {
        sqlite3_reset(st);
        lanzarSqlite(c.db, rc);
    }
    const int n = sqlite3_column_count(st);
    const int repreparada = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_REPREPARE, 0);
    if (repreparada != q->repreparada || int(q->conversiones.size()) != n) {
        q->conversiones.clear();
        for (int i = 0; i < n; ++i) {
            int tamano = 0;
            q->conversiones.push_back(conversion(tipoDeclarado(sqlite3_column_decltype(st, i), &tamano)));
        }
        q->repreparada = repreparada;
    }
    // A reader that reads again may add kept statements (moving them in
    // memory) but never takes or drops this one while it is in use.
    const QString jet = q == &suelta ? QString() : q->jet;
    q->enUso = true;
    struct Liberar {
        Conexion& c;
        const QString& jet;
        ~Liberar()
        {
            for (Conexion::ConsultaFila& e : c.consultasFila)
                if (e.enUso && e.jet.constData() == jet.constData() && e.jet.size() == jet.size())
                    e.enUso = false;
        }
    } liberar{c, jet};
    const FilaLeida fila(st, q->conversiones.data(), n);
    leer(fila);
    long filas = 1;
    if (!todas)
        return filas;
    int paso;
    while ((paso = sqlite3_step(st)) == SQLITE_ROW) {
        leer(fila);
        ++filas;
    }
    if (paso != SQLITE_DONE) {
        sqlite3_reset(st);
        lanzarSqlite(c.db, paso);
    }
    return filas;
}

long Database::Execute(const QString& sql, const QVariantList& parametros)
{
    if (!d)
        lanzar(errObjetoNoValido, QStringLiteral("El objeto no es válido o ya no está establecido"));
    Conexion& c = d->c();
    const auto traducida = traduccion(c, sql);
    const Traduccion& t = *traducida;
    using D = Traduccion::Ddl;
    d->afectadas = 0;
    switch (t.ddl) {
    case D::CrearTabla:
        crearTabla(c, t.tablaDdl);
        return 0;
    case D::AnadirCampo:
        anadirCampo(c, t.nombreDdl, t.campoDdl);
        for (const Index& x : t.tablaDdl.Indexes)
            anadirIndice(c, t.nombreDdl, x);
        return 0;
    case D::AlterarCampo:
        alterarCampo(c, t.nombreDdl, t.campoDdl);
        return 0;
    case D::BorrarCampo:
        borrarCampo(c, t.nombreDdl, t.campoDdl.Name);
        return 0;
    case D::BorrarTabla:
        borrarTabla(c, t.nombreDdl);
        return 0;
    case D::CrearIndice:
        anadirIndice(c, t.nombreDdl, t.indiceDdl);
        return 0;
    case D::BorrarIndice:
        if (t.nombreDdl.isEmpty())
            lanzar(errSintaxis, QStringLiteral("DROP INDEX sin tabla"));
        borrarIndice(c, t.nombreDdl, t.indiceDdl.Name);
        return 0;
    case D::Ninguna:
        break;
    }
    if (t.esSelect)
        lanzar(errNoEjecutable, QStringLiteral("No se puede ejecutar una consulta de selección"));
    Sentencia s(&c, t.sql);
    d->afectadas = ejecutarAccion(c, s, parametros);
    return d->afectadas;
}

struct InstruccionPreparada::Impl {
    std::shared_ptr<Database::Impl> base;
    // The connection outlives the statement it prepared (declared first, so
    // it goes last), also when the handle is closed meanwhile.
    std::shared_ptr<Conexion> con;
    Sentencia sentencia;
};

InstruccionPreparada Database::Preparar(const QString& sql)
{
    if (!d)
        lanzar(errObjetoNoValido, QStringLiteral("El objeto no es válido o ya no está establecido"));
    Conexion& c = d->c();
    const auto traducida = traduccion(c, sql);
    if (traducida->esSelect)
        lanzar(errNoEjecutable, QStringLiteral("No se puede ejecutar una consulta de selección"));
    if (traducida->ddl != Traduccion::Ddl::Ninguna)
        lanzar(errOperacionNoValida, QStringLiteral("Operación no válida: una definición no se prepara"));
    auto impl = std::make_unique<InstruccionPreparada::Impl>();
    impl->base = d;
    impl->con = d->con;
    impl->sentencia = Sentencia(&c, traducida->sql);
    return InstruccionPreparada(std::move(impl));
}

InstruccionPreparada::InstruccionPreparada() = default;
InstruccionPreparada::~InstruccionPreparada() = default;
InstruccionPreparada::InstruccionPreparada(InstruccionPreparada&&) noexcept = default;
InstruccionPreparada& InstruccionPreparada::operator=(InstruccionPreparada&&) noexcept = default;
InstruccionPreparada::InstruccionPreparada(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}

long InstruccionPreparada::Execute(const QVariantList& parametros)
{
    if (!d || !d->base->abierto || !d->con->db)
        lanzar(errObjetoNoValido, QStringLiteral("El objeto no es válido o ya no está establecido"));
    d->base->afectadas = 0;
    d->base->afectadas = ejecutarAccion(*d->con, d->sentencia, parametros);
    return d->base->afectadas;
}

long Database::RecordsAffected() const
{
    return d ? d->afectadas : 0;
}

namespace {
// The savepoint statements of each nesting level, written once.
enum class OrdenSavepoint { Crear, Soltar, Volver };
QString TextoSavepoint(OrdenSavepoint orden, int nivel)
{
    static const char* const ordenes[] = {"SAVEPOINT brv_t%1", "RELEASE brv_t%1", "ROLLBACK TO brv_t%1"};
    constexpr int kNiveles = 16;
    static const std::array<std::array<QString, kNiveles>, 3> textos = [] {
        std::array<std::array<QString, kNiveles>, 3> r;
        for (size_t o = 0; o < r.size(); ++o)
            for (int n = 0; n < kNiveles; ++n)
                r[o][size_t(n)] = QString::fromLatin1(ordenes[o]).arg(n);
        return r;
    }();
    const size_t o = size_t(orden);
    return nivel >= 0 && nivel < kNiveles ? textos[o][size_t(nivel)] : QString::fromLatin1(ordenes[o]).arg(nivel);
}
} // namespace

void Database::BeginTrans()
{
    if (!d)
        lanzar(errObjetoNoValido, QStringLiteral("El objeto no es válido o ya no está establecido"));
    Conexion& c = d->c();
    if (c.profundidad == 0) {
        // An open cursor keeps the snapshot it was read in; were another
        // workstation to commit after it, taking the write lock from that
        // stale snapshot would fail at once instead of waiting its turn.
        c.antesDeEscribir();
        c.ejecutar(QStringLiteral("BEGIN IMMEDIATE"));
    }
    else
        c.ejecutar(TextoSavepoint(OrdenSavepoint::Crear, c.profundidad));
    ++c.profundidad;
}

void Database::beginImmediate()
{
    BeginTrans();
}

void Database::CommitTrans()
{
    if (!d)
        lanzar(errObjetoNoValido, QStringLiteral("El objeto no es válido o ya no está establecido"));
    Conexion& c = d->c();
    if (c.profundidad == 0)
        lanzar(errSinTransaccion, QStringLiteral("Se intentó confirmar o deshacer sin haber iniciado una transacción"));
    if (c.profundidad == 1)
        c.ejecutar(QStringLiteral("COMMIT")); // on failure the transaction stays open
    else
        c.ejecutar(TextoSavepoint(OrdenSavepoint::Soltar, c.profundidad - 1));
    --c.profundidad;
}

void Database::Rollback()
{
    if (!d)
        lanzar(errObjetoNoValido, QStringLiteral("El objeto no es válido o ya no está establecido"));
    Conexion& c = d->c();
    if (c.profundidad == 0)
        lanzar(errSinTransaccion, QStringLiteral("Se intentó confirmar o deshacer sin haber iniciado una transacción"));
    c.antesDeEscribir();
    --c.profundidad;
    if (c.profundidad == 0) {
        c.ejecutar(QStringLiteral("ROLLBACK"));
    } else {
        c.ejecutar(TextoSavepoint(OrdenSavepoint::Volver, c.profundidad));
        c.ejecutar(TextoSavepoint(OrdenSavepoint::Soltar, c.profundidad));
    }
    c.esquemaCambiado(); // definitions made inside are undone too
}

void Database::NewPassword(const QString& anterior, const QString& nueva, OrigenClave origen)
{
    if (!d)
        lanzar(errObjetoNoValido, QStringLiteral("El objeto no es válido o ya no está establecido"));
    Conexion& c = d->c();
    if (!c.exclusiva)
        lanzar(errClaveSinExclusivo,
               QStringLiteral("No se puede cambiar la contraseña de una base de datos abierta en modo compartido"));
    if (tieneClave(c))
        comprobarClave(c, anterior);
    else if (!anterior.isEmpty())
        lanzar(errClaveNoValida, QStringLiteral("La contraseña no es válida"));
    fijarClave(c, nueva, origen);
}

std::vector<TableDef> Database::TableDefs() const
{
    if (!d)
        lanzar(errObjetoNoValido, QStringLiteral("El objeto no es válido o ya no está establecido"));
    Conexion& c = d->c();
    std::vector<TableDef> r;
    for (const QString& n : nombresTablas(c))
        r.push_back(*c.definicion(n));
    return r;
}

TableDef Database::TableDefinition(const QString& nombre) const { return *Definicion(nombre); }

std::shared_ptr<const TableDef> Database::Definicion(const QString& nombre) const
{
    if (!d)
        lanzar(errObjetoNoValido, QStringLiteral("El objeto no es válido o ya no está establecido"));
    auto t = d->c().buscarDefinicion(nombre);
    if (!t)
        lanzar(errElementoNoEncontrado, QStringLiteral("Elemento no encontrado en esta colección: '%1'").arg(nombre));
    return t;
}

namespace {
// What both readings of the data version take from the connection itself:
// which connection it is, the rows it wrote and the definitions it changed.
VersionDatos versionDeConexion(Conexion& c)
{
    VersionDatos v;
    v.conexion = c.serie;
    v.cambiosPropios = sqlite3_total_changes64(c.db);
    v.definiciones = c.generacion;
    return v;
}
} // namespace

VersionDatos Database::Version() const
{
    if (!d)
        lanzar(errObjetoNoValido, QStringLiteral("El objeto no es válido o ya no está establecido"));
    Conexion& c = d->c();
    // PRAGMA data_version begins a read of its own when none is running, so
    // it sees every commit made by other connections until this moment.
    Sentencia s(&c, QStringLiteral("PRAGMA data_version"));
    const qint64 ajenos = s.paso() ? sqlite3_column_int64(s.get(), 0) : 0;
    s.liberar();
    VersionDatos v = versionDeConexion(c);
    v.ajenos = ajenos;
    return v;
}

VersionDatos Database::VersionLeida() const
{
    if (!d)
        lanzar(errObjetoNoValido, QStringLiteral("El objeto no es válido o ya no está establecido"));
    Conexion& c = d->c();
    // The pager's data version moves when the connection commits and when
    // a read begins on a file that another connection has changed.
    unsigned int leida = 0;
    if (sqlite3_file_control(c.db, "main", SQLITE_FCNTL_DATA_VERSION, &leida) != SQLITE_OK)
        lanzar(errOperacionNoValida, QStringLiteral("No se puede leer la versión de los datos"));
    VersionDatos v = versionDeConexion(c);
    v.ajenos = -1;
    v.leida = leida;
    return v;
}

bool Database::existeTabla(const QString& nombre, Qt::CaseSensitivity cs) const
{
    if (!d)
        lanzar(errObjetoNoValido, QStringLiteral("El objeto no es válido o ya no está establecido"));
    for (const QString& n : nombresTablas(d->c()))
        if (n.compare(nombre, cs) == 0)
            return true;
    return false;
}

TableDef Database::CreateTableDef(const QString& nombre) const
{
    TableDef t;
    t.Name = nombre;
    return t;
}

void Database::AppendTableDef(const TableDef& tabla)
{
    if (!d)
        lanzar(errObjetoNoValido, QStringLiteral("El objeto no es válido o ya no está establecido"));
    crearTabla(d->c(), tabla);
}

void Database::AppendField(const QString& tabla, const Field& campo)
{
    if (!d)
        lanzar(errObjetoNoValido, QStringLiteral("El objeto no es válido o ya no está establecido"));
    anadirCampo(d->c(), tabla, campo);
}

void Database::AppendIndex(const QString& tabla, const Index& indice)
{
    if (!d)
        lanzar(errObjetoNoValido, QStringLiteral("El objeto no es válido o ya no está establecido"));
    anadirIndice(d->c(), tabla, indice);
}

void Database::DeleteTableDef(const QString& nombre)
{
    if (!d)
        lanzar(errObjetoNoValido, QStringLiteral("El objeto no es válido o ya no está establecido"));
    borrarTabla(d->c(), nombre);
}

QString Database::Quote(const QVariant& valor)
{
    switch (clase(valor)) {
    case Clase::Nulo:
        return QStringLiteral("Null");
    case Clase::SiNo:
        return valor.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case Clase::Entero:
        return QString::number(valor.toLongLong());
    case Clase::Real:
        return QString::number(valor.toDouble(), 'g', 15);
    case Clase::Fecha: {
        const QDateTime f = comoFecha(valor);
        if (f.time() == QTime(0, 0))
            return f.date().toString(QStringLiteral("'#'MM/dd/yyyy'#'"));
        return f.toString(QStringLiteral("'#'MM/dd/yyyy HH:mm:ss'#'"));
    }
    default: {
        QString s = valor.toString();
        s.replace(QLatin1Char('\''), QLatin1String("''"));
        return QLatin1Char('\'') + s + QLatin1Char('\'');
    }
    }
}

void Database::Attach(const QString& fichero)
{
    if (!d)
        lanzar(errObjetoNoValido, QStringLiteral("El objeto no es válido o ya no está establecido"));
    d->c().adjuntar(fichero);
}

int Database::OpenDatabases()
{
    return basesAbiertas;
}

// ---------------------------------------------------------------- TableDef

Field TableDef::CreateField(const QString& nombre, int tipo, int tamano) const
{
    Field f;
    f.Name = nombre;
    f.Type = tipo;
    f.Size = tipo == dbText ? (tamano > 0 ? tamano : 50) : tamanoDeTipo(tipo);
    f.Attributes = (tipo == dbText || tipo == dbMemo) ? dbVariableField : dbFixedField;
    f.OrdinalPosition = int(Fields.size());
    return f;
}

Index TableDef::CreateIndex(const QString& nombre) const
{
    Index x;
    x.Name = nombre;
    return x;
}

const Field* TableDef::campo(const QString& nombre) const
{
    // Names that differ in length never match (case folding keeps a
    // character's length), so most fields are passed over without a compare.
    for (const Field& f : Fields)
        if (f.Name.size() == nombre.size() && f.Name.compare(nombre, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

} // namespace dao
