#pragma once
// A DAO-like layer over SQLite: databases, table-type and dynaset
// recordsets, fields, table and index definitions, SQL execution in the Jet
// dialect, transactions and compaction. Names follow DAO so that code that
// uses it reads like the routines it implements.
//
// Every handle on one database file in the process shares one SQLite
// connection, so a transaction begun through one handle spans the others.
// Errors are thrown as ErrorDao with the Jet error number.
//
// Values, as Jet holds them:
// - text and memo: QString; a text longer than its column raises 3163 when
//   it is assigned (and from SQL), and nothing is written;
// - byte, integer, long and counter: int; single, double and currency:
//   double (single is kept in double precision);
// - date: QDateTime, a wall-clock date (FechaHora.h), stored as the
//   text "yyyy-MM-dd HH:mm:ss"; the zero date is 30-12-1899; a date typed as
//   text is read day first;
// - yes/no: bool when read; stored as -1 and 0, so SQL and criteria that
//   compare with -1, True or Yes keep working; a bool bound as a parameter
//   is -1 or 0 too.
// Text compares case- and accent-insensitively in Spanish order (ñ after n)
// in every text column and index, in LIKE and in Seek.
//
// A bare file name resolves against the data folder: $BRINVALOTO_DATA, else
// the user's application data folder "Brinvaloto" (the program's own rule).
//
// Jet SQL runs as written: [names], 'text' and "text", #m/d/y# dates, * ? #
// and [list] in LIKE, LIKE without wildcards as case-insensitive equality,
// [Table] IN '<file>' (the file is attached), TOP n, DISTINCTROW,
// DELETE * FROM, DELETE t.* FROM <join>, True/False/Yes/No, & and Mod (both
// sides rounded half to even first), / as a division of real numbers, \ as
// Jet's integer division, the
// functions IIf, Nz, Format, Year, Month, Day, Hour, Minute, Second,
// Weekday, Val, Left, Right, Mid, Len, UCase, LCase, Trim, CStr, CLng, CInt,
// CDbl, Int, Fix, InStr, IsNull, Abs, Date(), Now(); and the data-definition
// statements CREATE TABLE, CREATE [UNIQUE] INDEX, ALTER TABLE ADD / ALTER /
// DROP COLUMN, DROP TABLE and DROP INDEX with the type words yesno, bit,
// byte, short, smallint, long, integer and int (32-bit, as Jet's SQL reads
// them), single, real, double, float, currency, money, date, datetime,
// text(n), varchar(n), char(n), memo, longtext, counter, autoincrement.
// Text columns made by a statement accept an empty text (AllowZeroLength).
// Statements are translated by a tokenizer, so text inside quotes is never
// touched.

#include "platform/Errores.h"
#include "platform/dao/FechaHora.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

struct sqlite3_stmt;

namespace dao {

namespace interno {
struct Conexion;
enum class Conv : unsigned char;
}

// Recordset types (DAO values).
enum TipoRecordset { dbOpenTable = 1, dbOpenDynaset = 2, dbOpenSnapshot = 4, dbOpenForwardOnly = 8 };

// Field types (DAO values).
enum TipoCampo {
    dbBoolean = 1, dbByte = 2, dbInteger = 3, dbLong = 4, dbCurrency = 5, dbSingle = 6,
    dbDouble = 7, dbDate = 8, dbText = 10, dbLongBinary = 11, dbMemo = 12
};

// Field attributes (DAO values).
enum AtributoCampo { dbFixedField = 1, dbVariableField = 2, dbAutoIncrField = 16 };

// Jet error numbers that callers react to.
enum NumeroError {
    errNoHayRegistroActual = 3021,   // no current record
    errClaveDuplicada = 3022,        // duplicate value in a unique index or primary key
    errElementoNoEncontrado = 3265,  // item not found in this collection (missing column)
    errCampoDemasiadoPequeno = 3163, // the field is too small for the data
    errTablaNoEncontrada = 3078,     // the engine cannot find the table or query
    errSintaxis = 3075,              // syntax error in the query
    errCampoYaExiste = 3191,         // a field of that name already exists
    errTablaYaExiste = 3010,         // the table already exists
    errNoSePuedeAbrir = 3051,        // the file cannot be opened (locked, missing, not a database)
    errClaveNoValida = 3031,         // not a valid password
    errCampoRequerido = 3314,        // a required field holds no value (Null)
    errActualizacionSinEdit = 3020,  // Update or CancelUpdate without AddNew or Edit
    errBloqueado = 3260,             // the file is locked by another user
    errNoEsDynaset = 3251,           // operation not supported by this type of recordset
    errCadenaVacia = 3315,           // a zero-length text where AllowZeroLength is off
    errRegistroBorrado = 3167,       // the record is deleted
    errSoloLectura = 3027,           // cannot update: read-only database or recordset
    errCampoNoActualizable = 3164,   // the field cannot be updated (an expression, a counter)
    errSinTransaccion = 3034,        // commit or rollback without BeginTrans
    errEnUso = 3045,                 // the file is already in use (exclusive open)
    errFicheroNoEncontrado = 3024,   // the file does not exist
    errBaseYaExiste = 3204,          // the database already exists
    errFormatoNoReconocido = 3343,   // not a database file
    errClaveSinExclusivo = 3621,     // NewPassword on a database opened shared
    errPocosParametros = 3061,       // a name in the query is no column (Jet reads it as a parameter)
    errConversion = 3421,            // data type conversion error
    errDesbordamiento = 3349,        // numeric field overflow
    errMarcadorNoValido = 3159,      // not a valid bookmark
    errSinIndice = 3019,             // Seek without a current index
    errNoEsIndice = 3800,            // the name is not an index of the table
    errIndiceYaExiste = 3375,        // the table already has an index of that name
    errClavePrincipalYaExiste = 3283,// the table already has a primary key
    errCampoEnIndice = 3280,         // a field in an index cannot be deleted
    errSinCampos = 3264,             // no field defined
    errTipoNoValido = 3259,          // invalid field data type
    errArgumentoNoValido = 3001,     // invalid argument
    errOperacionNoValida = 3219,     // invalid operation
    errNoEjecutable = 3065,          // Execute of a query that returns rows
    errObjetoNoValido = 3420,        // the object is closed or was never opened
    errDisco = 3043,                 // disk or network error
    errGeneral = 3000,               // any other failure of the engine
};

// A data folder on a network file system. SQLite's write-ahead log keeps
// its index in memory that only the processes of one machine share, so two
// workstations that open one company from a shared folder would each
// believe they alone write it. A file whose folder lies on the network is
// opened with a rollback journal, which the file system's own locks keep
// apart, and read without the memory map; every other file keeps the
// write-ahead log and the map.
//
// The type of a folder's file system as the system names it: on Linux
// from statfs ("nfs", "cifs", "smb2", "smbfs", ...; a FUSE file system by
// its mount's name, "fuse.sshfs"), elsewhere from the mount table ("ext4",
// "apfs", "smbfs"); on Windows "remote" for a network drive or a UNC path.
QString TipoSistemaFicheros(const QString& carpeta);
// Whether a file system of that type lies on the network.
bool SistemaFicherosEnRed(const QString& tipo);
// For tests: the type the layer takes for every folder it opens a file in
// (empty: the system's again).
void FijarTipoSistemaFicheros(std::function<QString(const QString& carpeta)> tipo);

// How long a statement waits for a lock that another process holds on the
// file before it gives up with errBloqueado: 30 s, or the limit of the
// newest EsperaBloqueoCorta alive on this thread. A caller that waits in a
// way of its own (telling the user, letting the screen paint between
// attempts) runs each attempt under a short one.
class EsperaBloqueoCorta {
public:
    explicit EsperaBloqueoCorta(std::chrono::milliseconds limite);
    ~EsperaBloqueoCorta();
    EsperaBloqueoCorta(const EsperaBloqueoCorta&) = delete;
    EsperaBloqueoCorta& operator=(const EsperaBloqueoCorta&) = delete;

private:
    std::chrono::milliseconds anterior_;
};

// The longest database password the layer accepts (Jet's limit).
inline constexpr int LongitudMaximaClave = 20;

// Where a database password comes from, which sets the work of its stored
// hash (Argon2id either way; the parameters are kept in the hash, so a file
// opens whichever it was made with).
enum class OrigenClave {
    // Chosen by a person: the interactive work factor, so that guessing it
    // from the hash in the file is slow.
    Elegida,
    // Made at random by the program, at least 16 characters of about 6 bits
    // each (the installation's own database keys): the least work factor.
    // No number of guesses reaches such a key, so a slow hash would add only
    // waiting at every start; a shorter password is refused (3001).
    Generada,
};

// Starts checking, on a thread of its own, a password against the hash that
// a protected file stores, so that the slow derivation runs while the caller
// goes on with other work. The check only remembers a match: nothing is
// opened for use and nothing is raised, and the next open of the file with
// that password finds it checked (an open that must check a password first
// waits for the checks started here). A wrong password, a file without one,
// missing or unreadable leaves the open to check and report as ever; so does
// a hash made with the least work, which the open checks at once. The file's
// hash is read before this returns.
void AdelantarComprobacionClave(const QString& fichero, const QString& clave);

// The clock that Date() and Now() read in SQL and in field defaults
// (the program's own clock, so that tests can fix it); the system clock when unset.
void FijarFuenteHora(QDateTime (*fuente)());

class ErrorDao : public brv::ErrorNumerado {
public:
    using brv::ErrorNumerado::ErrorNumerado;
};

class Database;
class Recordset;
class InstruccionPreparada;

// A text parameter handed over as its UTF-8 bytes: bound as text straight
// from them, with no round trip through QString, for a long text the caller
// already holds in UTF-8 (an XML document of 100 KB, say). It is stored,
// compared and read back as any text parameter; the bytes must be valid
// UTF-8. Where the layer needs the value as a QString (Quote, a field of a
// recordset) it is decoded.
struct TextoUtf8 {
    QByteArray bytes;
};

// The parameter that carries `bytes` as a text (see TextoUtf8).
QVariant ParametroUtf8(const QByteArray& bytes);

// What the data of an open file was at one moment, as far as its connection
// can tell: while two readings are equal nothing was written to the file in
// between (by this process or by any other) and no table was changed through
// the connection, so what was computed from it still holds. Readings of
// different connections are never equal: a file closed and opened again
// starts afresh.
struct VersionDatos {
    quint64 conexion = 0;      // the connection, a number never given twice in a process
    qint64 cambiosPropios = 0; // rows written through the connection (whichever file)
    quint64 definiciones = 0;  // table definitions changed through the connection
    qint64 ajenos = 0;         // commits to the file by other connections (-1 in VersionLeida)
    quint32 leida = 0;         // VersionLeida only: the file's data as the connection last read it
    bool operator==(const VersionDatos&) const = default;
};

// A column of a table definition or of a recordset.
class Field {
public:
    QString Name;
    int Type = dbText;
    int Size = 50;           // text: characters; others: bytes as DAO reports them
    int Attributes = dbVariableField;
    // The column's place in its table, from 0. A field appended to a table
    // lands at this place when it is one the table has, and after the last
    // column when it is -1 (not stated) or past the end.
    int OrdinalPosition = -1;
    bool AllowZeroLength = false;
    bool Required = false;
    QString DefaultValue;    // as text, the way DAO holds it ("0", "\"Abierto\"", "No")
};

// An index of a table definition.
class Index {
public:
    QString Name;
    QStringList Fields;      // column names in order; a leading "-" means descending
    bool Primary = false;
    bool Unique = false;
};

// A table definition: read from the database or built to be appended.
class TableDef {
public:
    QString Name;
    std::vector<Field> Fields;
    std::vector<Index> Indexes;

    Field CreateField(const QString& nombre, int tipo, int tamano = 0) const;
    Index CreateIndex(const QString& nombre) const;
    const Field* campo(const QString& nombre) const; // case-insensitive, nullptr if absent
};

// A value as a column of this definition takes it: the conversion a
// recordset applies to what is set into the column (a text to a number or a
// date, a number to yes/no, a text checked against the column's size).
// Throws as that write would, for a statement that writes the column itself.
QVariant ValorParaCampo(const Field& campo, const QVariant& valor);

// A recordset: a table opened as a table-type recordset (index and seek), or
// the result of a query as a dynaset (updatable when it reads one table).
// A query over several tables (or with DISTINCT or totals) opened
// dbOpenForwardOnly reads its rows as the walk reaches them instead of
// copying the result first: it moves only forward (MoveNext, and MoveFirst
// while on the first row); other moves, Find, bookmarks and positions raise
// 3251. Its rows stay those of the moment it was opened.
class Recordset {
public:
    Recordset();
    ~Recordset();
    Recordset(const Recordset&);
    Recordset& operator=(const Recordset&);

    bool isOpen() const;
    void Close();

    // Position.
    bool Eof() const;
    bool Bof() const;
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    void Move(long filas);
    long RecordCount() const;       // rows visited so far, exact after MoveLast (as DAO)
    long AbsolutePosition() const;  // 0-based, -1 with no current row
    void setAbsolutePosition(long posicion);
    double PercentPosition() const;
    QByteArray Bookmark() const;
    void setBookmark(const QByteArray& marca);
    QByteArray LastModified() const;

    // Columns of the current row.
    int FieldCount() const;
    QString FieldName(int i) const;
    QStringList FieldNames() const;
    Field FieldInfo(const QString& nombre) const;
    bool hasField(const QString& nombre) const;
    QVariant operator()(const QString& nombre) const;    // rs("Nombre"): the value
    QVariant value(int i) const;
    // The same values as rs("Nombre").toString(), .toInt(), .toDouble(),
    // .toDateTime() and .toBool(), read without going through a QVariant
    // when the column holds that kind of value: for walks over many rows.
    QString texto(const QString& nombre) const;
    int entero(const QString& nombre) const;
    double doble(const QString& nombre) const;
    QDateTime fecha(const QString& nombre) const;
    bool siNo(const QString& nombre) const;
    // The same by the column's position, as value(i) finds it.
    QString texto(int i) const;
    int entero(int i) const;
    double doble(int i) const;
    QDateTime fecha(int i) const;
    QDate dia(int i) const; // fecha(i).date(), without making the time of day
    bool siNo(int i) const;
    // Whether column i holds no value: value(i).isNull(), without making the value.
    bool esNulo(int i) const;
    void setValue(const QString& nombre, const QVariant& valor); // inside AddNew/Edit

    // Changes.
    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate();
    void Delete();
    int EditMode() const; // 0 none, 1 edit, 2 add (DAO's dbEditNone/InProgress/Add)

    // Table-type recordsets.
    QString Index() const;
    void setIndex(const QString& nombre);   // by name
    void setIndex(int posicion);            // by position in the table's list of indexes, 0 first
    void Seek(const QString& comparacion, const QVariantList& claves); // "=", "<", "<=", ">", ">="
    void Seek(const QString& comparacion, const QVariant& clave) { Seek(comparacion, QVariantList{clave}); }
    bool NoMatch() const;

    // Dynasets.
    void FindFirst(const QString& criterio);
    void FindNext(const QString& criterio);
    void FindLast(const QString& criterio);
    void FindPrevious(const QString& criterio);
    void Requery();

    struct Impl;
    explicit Recordset(std::shared_ptr<Impl> impl);

private:
    std::shared_ptr<Impl> d;
};

// The row a one-row read stands on (Database::PrimeraFila with a reader):
// its columns read in place, each converted as a recordset over the same
// query converts it. It is valid only inside the reader.
class FilaLeida {
public:
    int FieldCount() const { return n_; }
    QVariant value(int i) const;
    // The same as value(i).isNull(), .toString(), .toDouble() and .toBool(),
    // read without a QVariant when the column holds that kind of value.
    bool esNulo(int i) const;
    QString texto(int i) const;
    double doble(int i) const;
    bool siNo(int i) const;
    // A text column's bytes as stored (UTF-8), without copying them or
    // making a text of them: valid only inside the reader, like the row.
    QByteArrayView textoUtf8(int i) const;

private:
    friend class Database;
    FilaLeida(sqlite3_stmt* st, const interno::Conv* conversiones, int n) : st_(st), conv_(conversiones), n_(n) {}
    void comprobar(int i) const;
    sqlite3_stmt* st_;
    const interno::Conv* conv_;
    int n_;
};

// A database handle. Copies share the handle; every handle on one file
// shares one connection.
class Database {
public:
    Database();
    ~Database();
    Database(const Database&);
    Database& operator=(const Database&);

    // Opens a file; a bare name resolves against the data folder.
    // conectar: "" or ";PWD=<password>" (checked against the file's stored hash).
    // An exclusive open raises 3045 while anything in this process still uses
    // the file: an open handle, or an open recordset whose handles were closed.
    static Database OpenDatabase(const QString& fichero, bool exclusivo = false, bool soloLectura = false,
                                 const QString& conectar = QString());
    // Creates a new empty database file; fails if it exists.
    static Database CreateDatabase(const QString& fichero, const QString& clave = QString(),
                                   OrigenClave origen = OrigenClave::Elegida);
    // Creates a database file complete or not at all: it is built by llenar
    // under a temporary name and renamed into place once filled, closed and
    // durable, so a process killed part-way never leaves a half-built file
    // under the final name. Raises 3204 when the file exists (also when
    // another process made it meanwhile); any failure of llenar removes the
    // temporary file and is raised.
    static void CrearCompleta(const QString& fichero, const QString& clave,
                              const std::function<void(Database&)>& llenar,
                              OrigenClave origen = OrigenClave::Elegida);
    // Copies a closed database into a new compacted file (optionally with a new password).
    static void CompactDatabase(const QString& origen, const QString& destino,
                                const QString& claveNueva = QString());
    // Repairs a database file that nothing in this process has open: compacts
    // it into `temporal` (a file of that name left by an earlier run is
    // removed first), checks the copy's integrity and that every table kept
    // its rows, and only then puts the copy in the file's place with one
    // rename. The file is held exclusively from the first step to the rename,
    // so nothing writes to it meanwhile. Any failure is raised and leaves the
    // file as it was, with the copy removed. `trasCopia`, when given, is
    // called with the copy's path once it is written and before it is
    // checked; a throw there stops the repair like any other failure.
    static void RepairDatabase(const QString& fichero, const QString& temporal,
                               const std::function<void(const QString&)>& trasCopia = {});
    // Checks a database file that nothing in this process writes: it opens
    // and SQLite's integrity check answers "ok". Raises 3343 with what the
    // check found otherwise. Reads through a connection of its own.
    static void ComprobarIntegridad(const QString& fichero);
    // The bytes at the start of a database file that tell one
    // (EsCabeceraBaseDatos), and whether `inicio` (that many bytes, or the
    // whole of a shorter file) is the start of a database file of this
    // layer: a reader of a file that may be anything (a copy to restore)
    // checks its start before it takes the rest.
    static constexpr int kBytesCabecera = 100;
    static bool EsCabeceraBaseDatos(const QByteArray& inicio);
    // Puts the closed database file `nuevo` in the place of `fichero` with
    // one rename, so the old file stays whole until the new one has taken
    // its name. `fichero` is held exclusively for the swap: 3045 while
    // anything in this process still uses it, and nothing is changed. The
    // old file leaves no journal behind for the new one to read.
    static void SustituirFichero(const QString& fichero, const QString& nuevo);

    bool isOpen() const;
    void Close();
    QString Name() const; // full path of the file

    // Writes a consistent copy of the open file (a backup) into destino, which
    // must not exist: the committed data as of this moment, while this process
    // and others go on using the file. Not inside a transaction of a file opened
    // exclusively (the copy would have to include what is not yet committed).
    void CopiaConsistente(const QString& destino) const;

    // A table name opens it (dbOpenTable or a dynaset on it); anything else is SQL.
    // The type is a TipoRecordset, never a bare number, and a braced list is always
    // the parameters: OpenRecordset(sql, {n}) binds n, and {} opens an updatable dynaset.
    Recordset OpenRecordset(const QString& fuente, TipoRecordset tipo = dbOpenDynaset);
    Recordset OpenRecordset(const QString& sql, const QVariantList& parametros, TipoRecordset tipo = dbOpenDynaset);
    Recordset OpenRecordset(const QString& sql, std::initializer_list<QVariant> parametros,
                            TipoRecordset tipo = dbOpenDynaset)
    {
        return OpenRecordset(sql, QVariantList(parametros), tipo);
    }

    // Hands the first row of a query to `leer`, which reads the columns it
    // needs as a recordset over the query would read them; false (and `leer`
    // not called) when there is no row. For the keyed one-row reads that a
    // screen makes on every entry: the statement is prepared once and kept on
    // the connection, and no recordset is opened.
    bool PrimeraFila(const QString& sql, const QVariantList& parametros,
                     const std::function<void(const FilaLeida&)>& leer);
    // The same with the parameters written in place ({referencia}), which
    // builds no list.
    bool PrimeraFila(const QString& sql, std::initializer_list<QVariant> parametros,
                     const std::function<void(const FilaLeida&)>& leer);

    // Hands every row of a query to `leer`, in the query's order, as the
    // walk reaches them (nothing is copied first), and gives how many there
    // were: for long reads that only pass their rows on. `leer` may read
    // again meanwhile but must not write the rows being walked.
    long CadaFila(const QString& sql, const QVariantList& parametros, const std::function<void(const FilaLeida&)>& leer);

    // Runs an action statement; returns the rows affected (also kept in RecordsAffected).
    long Execute(const QString& sql, const QVariantList& parametros = {});
    // An action statement (not a query, not a definition) translated and
    // prepared once, to be run many times with other parameters.
    InstruccionPreparada Preparar(const QString& sql);
    long RecordsAffected() const;

    void BeginTrans();
    void CommitTrans();
    void Rollback();
    // Runs fn inside one immediate transaction: committed when it returns, rolled back when it throws.
    template <typename Fn> auto Transaccion(Fn&& fn) -> decltype(fn());

    void NewPassword(const QString& anterior, const QString& nueva, OrigenClave origen = OrigenClave::Elegida);

    // Table definitions.
    std::vector<TableDef> TableDefs() const;   // user tables in creation order
    TableDef TableDefinition(const QString& nombre) const; // throws 3265 if missing
    // The same definition as the connection holds it, without a copy: for
    // writers that look at it for every document they store.
    std::shared_ptr<const TableDef> Definicion(const QString& nombre) const; // throws 3265 if missing
    bool existeTabla(const QString& nombre, Qt::CaseSensitivity cs = Qt::CaseInsensitive) const;
    TableDef CreateTableDef(const QString& nombre) const;
    void AppendTableDef(const TableDef& tabla);        // creates the table with its fields and indexes
    void AppendField(const QString& tabla, const Field& campo);
    void AppendIndex(const QString& tabla, const Index& indice);
    void DeleteTableDef(const QString& nombre);

    // The one routine that writes a value as SQL text in the Jet dialect.
    static QString Quote(const QVariant& valor);

    // The file's data version now (see VersionDatos). Costs one small statement.
    VersionDatos Version() const;
    // The data version as of this connection's last read of the file: it
    // moves with what the connection writes and with the commits of other
    // connections that its reads have met, and costs no statement. Taken
    // right after a read, it tells whether a value read earlier is still
    // the file's; a commit of another connection made since the last read
    // is not seen until the next one. Compared only with other readings of
    // VersionLeida.
    VersionDatos VersionLeida() const;

    // Attaches another database file for queries that name it with IN '<file>'.
    void Attach(const QString& fichero);

    // Housekeeping counters (open databases and recordsets in the process).
    static int OpenDatabases();
    static int OpenRecordsets();

    struct Impl;

private:
    long leerFilas(const QString& sql, const QVariant* parametros, qsizetype cuantos,
                   const std::function<void(const FilaLeida&)>& leer, bool todas);
    std::shared_ptr<Impl> d;
    void beginImmediate();
    static Database manejador(std::shared_ptr<interno::Conexion> con);
};

// An action statement prepared once by Database::Preparar and run many
// times: each Execute does what Database::Execute does with the same text
// and parameters (the same binding rules, the rows affected returned and
// kept in the handle's RecordsAffected), without translating and looking the
// statement up again; a change written to thousands of rows pays for that
// once. It keeps its connection; once its handle is closed, Execute raises 3420.
class InstruccionPreparada {
public:
    InstruccionPreparada();
    ~InstruccionPreparada();
    InstruccionPreparada(InstruccionPreparada&&) noexcept;
    InstruccionPreparada& operator=(InstruccionPreparada&&) noexcept;

    long Execute(const QVariantList& parametros);

    struct Impl;
    explicit InstruccionPreparada(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> d;
};

template <typename Fn>
auto Database::Transaccion(Fn&& fn) -> decltype(fn())
{
    beginImmediate();
    try {
        if constexpr (std::is_void_v<decltype(fn())>) {
            fn();
            CommitTrans();
        } else {
            auto r = fn();
            CommitTrans();
            return r;
        }
    } catch (...) {
        Rollback();
        throw;
    }
}

} // namespace dao

Q_DECLARE_METATYPE(dao::TextoUtf8)
