#pragma once
// Internals of the database layer shared by its source files: the shared
// connection of one file, prepared statements, values between Qt and SQLite,
// the Jet SQL translator and the text comparison of the Spanish collation.
// Nothing outside src/platform/dao includes this header.

#include "platform/dao/Dao.h"

#include <sqlite3.h>

#include <QHash>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace dao::interno {

// ---------------------------------------------------------------- errors
[[noreturn]] void lanzar(int numero, const QString& descripcion);
// Maps an SQLite failure onto the Jet error number and raises it.
[[noreturn]] void lanzarSqlite(sqlite3* db, int rc);

// ---------------------------------------------------------------- values
// How a column's stored value becomes a QVariant.
enum class Conv : unsigned char { Auto, Texto, Entero, Doble, Fecha, SiNo, Binario };

// Jet type and size from an SQLite declared type ("TEXT(50)", "LONG", ...).
int tipoDeclarado(const char* declarado, int* tamano);
// The declared type written into the SQLite schema for a field.
QString declaracion(const Field& campo);
Conv conversion(int tipoJet);
int tamanoDeTipo(int tipoJet);

QVariant leerColumna(sqlite3_stmt* st, int col, Conv conv);
// The stored value as it is (integer, double, text, blob, null): used for keys.
QVariant leerCrudo(sqlite3_stmt* st, int col);
// What kind of value a QVariant holds, as the layer writes it.
enum class Clase { Nulo, SiNo, Entero, Real, Fecha, Binario, Texto };
Clase clase(const QVariant& v);
QDateTime comoFecha(const QVariant& v); // a QDate, QTime or QDateTime as a date and time
// A number typed as text: "1.5", or Spanish "1.234,56".
bool textoANumero(const QString& s, double* r);
// Binds a parameter the way the Jet dialect reads it (True = -1, dates as ISO text).
// With `copiar` false a text handed over as UTF-8 bytes (TextoUtf8) is bound
// without a copy: the caller keeps `valor` alive until the statement has
// run, and clears the bindings before it lets `valor` go.
void vincular(sqlite3_stmt* st, int indice, const QVariant& valor, bool copiar = true);
// A text as UTF-8 into `destino`, which has room for 3 bytes per UTF-16
// unit; the end of what was written.
char* escribirUtf8(char* destino, QStringView texto);
// Lets go of a statement's bindings when the scope ends, also when its run
// fails: a statement back in the pool then points at no caller's bytes.
struct SoltarVinculos {
    sqlite3_stmt* st;
    ~SoltarVinculos()
    {
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
};
// Converts a value to what a field of this type stores; raises 3163, 3421, 3349 or 3315.
QVariant valorParaCampo(const Field& campo, const QVariant& valor);
// The value a new row gets from the field's DefaultValue text (null when none).
QVariant valorPorDefecto(const Field& campo);
// A DefaultValue text as an SQL literal for the schema, or "" when it is not a constant.
QString defectoSql(const Field& campo);

QString fechaIso(const QDateTime& fecha);
QDateTime fechaDeIso(const char* texto, int n, bool* ok);
QDate diaDeIso(const char* texto, int n, bool* ok); // fechaDeIso(...).date(), without the time of day
QDateTime fechaDeTexto(const QString& texto, bool* ok); // ISO, dd/mm/yyyy [hh:mm[:ss]], mm/dd/yyyy with mesPrimero
QDateTime fechaDeOle(double dias);
QString nombreSql(const QString& nombre); // "name" quoted for SQLite

// ---------------------------------------------------------------- text
// The Spanish case- and accent-insensitive comparison of the collation "ESPANOL".
int compararTexto(const char* a, int na, const char* b, int nb);
// Jet LIKE: * ? # [list] [!list], compared as the collation compares.
bool comoJet(const QString& texto, const QString& patron);
// Registers the collation and the Jet functions on a connection.
void registrarFunciones(sqlite3* db);

using FuenteHora = QDateTime (*)();
QDateTime ahora();

// ---------------------------------------------------------------- connection
class Cursor {
public:
    virtual ~Cursor() = default;
    // Called before anything is written through the connection: give up
    // pending statements and values read from them.
    virtual void soltar() = 0;
};

struct Conexion {
    sqlite3* db = nullptr;
    QString ruta;
    quint64 serie = 0;         // this connection's number in the process (VersionDatos)
    int manejadores = 0;       // open Database handles
    bool exclusiva = false;
    bool soloLectura = false;
    int profundidad = 0;       // transaction depth (savepoints inside the first level)
    QHash<QString, std::vector<sqlite3_stmt*>> libres; // prepared statements not in use
    // Bumped whenever a table definition may have changed: statements prepared
    // before are finalized when given back instead of being kept for reuse.
    quint64 generacion = 0;
    std::vector<Cursor*> cursores;
    struct Definicion {
        int version = 0; // the schema's schema_version when it was read
        std::shared_ptr<const TableDef> tabla;
    };
    QHash<QString, Definicion> definiciones; // "schema|name" in lower case
    // The same definitions of the main file by the exact spelling they were
    // asked by: most asks spell a name as the last one did.
    QHash<QString, Definicion> definicionesPorNombre;
    struct Version {
        quint32 datos = 0; // the file's data version when schema_version was read
        int esquema = 0;
    };
    QHash<QString, Version> versiones; // by schema alias ("" for main)
    QHash<QString, QString> adjuntas; // attached file → schema alias
    // Keyset buffers of the last recordsets closed (at most two: a walk holds
    // its keyset while it reads the completed one), kept for the next ones:
    // reading a large result again neither grows a buffer step by step nor
    // touches fresh memory.
    std::vector<std::vector<qint64>> clavesSobrantes;
    // The statements of one-row reads (Database::PrimeraFila), prepared once
    // and kept by the caller's statement text, the one used last first; each
    // with how its columns convert, read again whenever SQLite prepared the
    // statement anew (another connection changed a table it reads).
    struct ConsultaFila {
        QString jet;
        sqlite3_stmt* st = nullptr;
        int repreparada = -1; // SQLITE_STMTSTATUS_REPREPARE when the conversions were read
        std::vector<Conv> conversiones;
        bool enUso = false;   // a read stands on its row (a reader may read again meanwhile)
    };
    std::vector<ConsultaFila> consultasFila;
    // The kept statement of that text, prepared now when it is not kept yet;
    // nullptr when its translation names an attached file (the alias may
    // change) or the kept one is in use by a read further up: such a
    // statement is borrowed from the pool for the read.
    ConsultaFila* consultaFila(const QString& jet);
    void olvidarConsultasFila();

    ~Conexion();
    sqlite3_stmt* preparar(const QString& sql);
    void devolver(sqlite3_stmt* st, const QString& sql, quint64 generacionSentencia);
    void ejecutar(const QString& sql); // one statement without parameters
    void antesDeEscribir();
    // Forgets every definition and prepared statement kept for a table: called
    // after a change of definitions here, and when another connection changed them.
    void esquemaCambiado();
    // PRAGMA schema_version. With leerFichero false, the one read before is
    // taken while the connection has seen no change to the file since: a
    // change made by another connection shows only once this one has begun
    // to read again, so the caller checks again after its first step.
    int versionEsquema(const QString& esquema, bool leerFichero = true);
    // True while the connection has seen no change to the file since schema_version was read.
    bool sinCambios(const QString& esquema);
    // Table definition with its fields and indexes; raises 3078 when missing.
    // leerFichero as in versionEsquema.
    std::shared_ptr<const TableDef> definicion(const QString& tabla, const QString& esquema = QString(),
                                               bool leerFichero = true);
    std::shared_ptr<const TableDef> buscarDefinicion(const QString& tabla, const QString& esquema = QString(),
                                                     bool leerFichero = true);
    QString adjuntar(const QString& fichero); // schema alias of an attached file
};

// A prepared statement borrowed from the connection and given back when the object goes away.
class Sentencia {
public:
    Sentencia() = default;
    Sentencia(Conexion* c, const QString& sql) : con_(c), sql_(sql), gen_(c->generacion), st_(c->preparar(sql)) {}
    ~Sentencia() { liberar(); }
    Sentencia(const Sentencia&) = delete;
    Sentencia& operator=(const Sentencia&) = delete;
    Sentencia(Sentencia&& o) noexcept : con_(o.con_), sql_(o.sql_), gen_(o.gen_), st_(o.st_) { o.st_ = nullptr; }
    Sentencia& operator=(Sentencia&& o) noexcept
    {
        if (this != &o) {
            liberar();
            con_ = o.con_;
            sql_ = o.sql_;
            gen_ = o.gen_;
            st_ = o.st_;
            o.st_ = nullptr;
        }
        return *this;
    }
    sqlite3_stmt* get() const { return st_; }
    explicit operator bool() const { return st_ != nullptr; }
    // Steps once: true with a row, false when done; raises on failure.
    bool paso();
    void reiniciar();
    void liberar()
    {
        if (st_)
            con_->devolver(st_, sql_, gen_);
        st_ = nullptr;
    }

private:
    Conexion* con_ = nullptr;
    QString sql_;
    quint64 gen_ = 0;
    sqlite3_stmt* st_ = nullptr;
};

std::shared_ptr<Conexion> abrirConexion(const QString& ruta, bool crear, bool exclusiva, bool soloLectura);
QString resolverRuta(const QString& fichero);
// Sets how a connection waits for a lock that another connection holds.
void esperarBloqueos(sqlite3* db);
// Whether this process still holds a connection on the file.
bool conexionAbierta(const QString& ruta);
// The file itself: its full path and, where the system tells, its device and
// inode, so a file replaced by another under the same name is another file.
QString identidadFichero(const QString& ruta);

// ---------------------------------------------------------------- definitions
void crearTabla(Conexion& c, const TableDef& tabla);
void anadirCampo(Conexion& c, const QString& tabla, const Field& campo);
void alterarCampo(Conexion& c, const QString& tabla, const Field& campo);
void borrarCampo(Conexion& c, const QString& tabla, const QString& campo);
void anadirIndice(Conexion& c, const QString& tabla, const Index& indice);
void borrarIndice(Conexion& c, const QString& tabla, const QString& indice);
void borrarTabla(Conexion& c, const QString& tabla);
std::vector<QString> nombresTablas(Conexion& c);
void asegurarMetadatos(Conexion& c);

// ---------------------------------------------------------------- password
bool tieneClave(Conexion& c);
void comprobarClave(Conexion& c, const QString& clave); // raises 3031
// How many times a password was derived and checked against a stored hash (the slow step).
extern std::atomic<int> verificacionesDeClave;
void fijarClave(Conexion& c, const QString& clave, OrigenClave origen = OrigenClave::Elegida); // "" removes it

// ---------------------------------------------------------------- Jet SQL
struct Traduccion {
    QString sql; // SQLite text
    // A SELECT that reads one table: the recordset over it can be updated.
    bool esSelect = false;
    bool actualizable = false;
    QString tabla;      // the table's own name
    QString esquema;    // "" or the alias of an attached file
    QString conRowid;   // the query with the row id as its first column
    QString soloRowid;  // the row ids only, in the query's order
    QString porRowid;   // one row by its row id (parameter 1)

    enum class Ddl { Ninguna, CrearTabla, AnadirCampo, AlterarCampo, BorrarCampo, BorrarTabla, CrearIndice, BorrarIndice };
    Ddl ddl = Ddl::Ninguna;
    TableDef tablaDdl;
    Field campoDdl;
    Index indiceDdl;
    QString nombreDdl;
};

// The deepest nesting of brackets (and of function calls) a statement may
// hold. Each level costs the translator a few recursive calls; at this
// depth any statement it accepts is translated, and run by SQLite, within
// 1 MB of stack. A deeper statement is refused as a syntax error.
inline constexpr int kAnidamientoMaximoJet = 100;

// Translates one Jet statement; adjuntar gives the schema alias of a file named by IN '<file>'.
Traduccion traducir(const QString& jet, const std::function<QString(const QString&)>& adjuntar);
// A Jet expression (FindFirst criterion) as an SQLite expression.
QString traducirExpresion(const QString& jet);

// The same translations kept for the process by the exact statement text (the
// most recently used ones): a statement that names a file with IN '<file>' is
// reused only while that file is attached under the same alias on c, so it is
// translated again on another connection or after the file changed.
std::shared_ptr<const Traduccion> traduccion(Conexion& c, const QString& jet);
QString expresion(const QString& jet);
// How many statements and expressions were translated (not taken from the cache).
extern int traduccionesHechas;

} // namespace dao::interno
