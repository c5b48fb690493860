// Values between Qt and SQLite as the Jet types hold them, and the mapping
// of SQLite failures onto Jet error numbers.

#include "platform/dao/Interno.h"

#include <QRegularExpression>
#include <QStringEncoder>
#include <QVarLengthArray>

#include <cmath>
#include <cstring>
#include <string_view>

namespace dao::interno {

// Throws and never returns, and callers lean on that: the cases of lanzarSqlite have no break
// after it, and declaracion ends on it without returning a value.
void lanzar(int numero, const QString& descripcion)
{
    throw ErrorDao(numero, descripcion);
}

namespace {
// Cuts the prefix by its length without looking for it, so the caller must have matched it first:
// "no such table: Clientes" gives "Clientes".
QString entreComillas(const QString& mensaje, const QString& prefijo)
{
    return mensaje.mid(prefijo.size()).trimmed();
}
} // namespace

// Goes from the most precise evidence to the least: the extended code, then the primary code, then
// the wording of the message, and last a general error. The message is that of the connection's
// latest failure, so call this before using the connection for anything else. Without a
// connection, only the standard text for rc is available.
void lanzarSqlite(sqlite3* db, int rc)
{
    const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    const int ext = db ? sqlite3_extended_errcode(db) : rc;
    // The extended code is asked of the connection because rc may hold just the primary
    // SQLITE_CONSTRAINT, which doesn't say which kind of constraint failed.
    switch (ext) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        lanzar(errClaveDuplicada,
               QStringLiteral("Los cambios solicitados en la tabla no se realizaron correctamente porque "
                              "crearían valores duplicados en el índice o clave principal (%1)")
                   .arg(msg));
    case SQLITE_CONSTRAINT_NOTNULL:
        lanzar(errCampoRequerido, QStringLiteral("El campo no puede contener un valor Null porque su propiedad "
                                                 "Requerido está establecida en True (%1)")
                                      .arg(msg));
    case SQLITE_CONSTRAINT_CHECK:
        // The field's name travels inside the constraint's name: a message ending in
        // "brv_vacio:Nombre" yields "Nombre". The marks brv_vacio: and brv_tam: must therefore
        // match the names given to the CHECK constraints in the tables.
        if (msg.contains(QLatin1String("brv_vacio:")))
            lanzar(errCadenaVacia, QStringLiteral("El campo '%1' no puede ser una cadena de longitud cero")
                                       .arg(msg.section(QLatin1String("brv_vacio:"), 1)));
        lanzar(errCampoDemasiadoPequeno,
               QStringLiteral("El campo '%1' es demasiado pequeño para aceptar la cantidad de datos que intentó agregar")
                   .arg(msg.section(QLatin1String("brv_tam:"), 1)));
    default:
        break;
    }
    // The low byte is the primary code, so extended variants fall in with their family:
    // SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5, SQLITE_BUSY.
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        lanzar(errBloqueado, QStringLiteral("No se pudo actualizar; bloqueado por otro usuario (%1)").arg(msg));
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        lanzar(errFormatoNoReconocido, QStringLiteral("Formato de base de datos no reconocido: el archivo está dañado (%1)").arg(msg));
    case SQLITE_CANTOPEN:
        lanzar(errNoSePuedeAbrir, QStringLiteral("No se puede abrir la base de datos (%1)").arg(msg));
    case SQLITE_READONLY:
        lanzar(errSoloLectura, QStringLiteral("No se puede actualizar. Base de datos u objeto de solo lectura"));
    case SQLITE_FULL:
    case SQLITE_IOERR:
        lanzar(errDisco, QStringLiteral("Error de disco (%1)").arg(msg));
    default:
        break;
    }
    // SQLite reports a missing table, an unknown column and bad syntax alike as SQLITE_ERROR, so
    // from here on the English wording of the message is what tells them apart.
    if (msg.startsWith(QLatin1String("no such table:")))
        lanzar(errTablaNoEncontrada,
               QStringLiteral("El motor de base de datos no puede encontrar la tabla o consulta de entrada '%1'")
                   .arg(entreComillas(msg, QStringLiteral("no such table:"))));
    // Jet takes a name it can't resolve for a parameter without a value, hence "too few
    // parameters" for an unknown column.
    if (msg.startsWith(QLatin1String("no such column:")))
        lanzar(errPocosParametros, QStringLiteral("Pocos parámetros. Se esperaba 1 (%1)")
                                       .arg(entreComillas(msg, QStringLiteral("no such column:"))));
    // Searched for anywhere in the message, not at its start, because SQLite puts the object's
    // name first, as in "table X already exists".
    if (msg.contains(QLatin1String("already exists")))
        lanzar(errTablaYaExiste, QStringLiteral("La tabla o el índice ya existe (%1)").arg(msg));
    if (msg.startsWith(QLatin1String("duplicate column name")))
        lanzar(errCampoYaExiste, QStringLiteral("Ya existe un campo con ese nombre (%1)").arg(msg));
    if (msg.contains(QLatin1String("syntax error")) || msg.contains(QLatin1String("incomplete input"))
        || msg.startsWith(QLatin1String("no such function")) || msg.startsWith(QLatin1String("wrong number")))
        lanzar(errSintaxis, QStringLiteral("Error de sintaxis en la consulta (%1)").arg(msg));
    lanzar(errGeneral, msg);
}

// ---------------------------------------------------------------- types

int tipoDeclarado(const char* decl, int* tamano)
{
    // Reads a column's declaration back into a Jet type and size, the reverse of declaracion. The
    // result is 0 for a word it doesn't know, which conversion then turns into Conv::Auto.
    int t = dbText;
    int n = 0;
    // A result column that is an expression has no declared type, so SQLite hands over a null
    // pointer here.
    if (!decl || !*decl) {
        if (tamano)
            *tamano = 0;
        return 0;
    }
    // The type word in capitals; the words are ASCII, so the letters are
    // raised without the C library's locale (whose rules differ by language).
    char base[24] = {};
    // Stopping at 23 characters leaves the last byte of base at zero, which the strlen below
    // needs. The word also ends at a parenthesis or a space.
    int i = 0;
    for (; decl[i] && decl[i] != '(' && decl[i] != ' ' && i < 23; ++i) {
        const char c = decl[i];
        base[i] = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
    }
    // "TEXT(50)" gives 50, since atoi stops at the closing parenthesis. Without a parenthesis n
    // stays 0.
    if (const char* p = std::strchr(decl, '('))
        n = std::atoi(p + 1);
    const std::string_view palabra(base, std::strlen(base));
    auto es = [&](std::string_view s) { return palabra == s; };
    if (es("TEXT") || es("VARCHAR") || es("CHAR")) {
        t = dbText;
        if (n <= 0)
            n = 255;
    } else if (es("LONGTEXT") || es("MEMO")) {
        t = dbMemo;
        n = 0;
    } else if (es("YESNO")) {
        t = dbBoolean;
    } else if (es("BYTE")) {
        // INTEGER here is Jet's two-byte integer, not SQLite's 64-bit one; the four-byte type is
        // LONG.
        t = dbByte;
    } else if (es("INTEGER") || es("SHORT")) {
        t = dbInteger;
    } else if (es("LONG") || es("COUNTER")) {
        t = dbLong;
    } else if (es("SINGLE")) {
        t = dbSingle;
    } else if (es("DOUBLE") || es("REAL") || es("FLOAT")) {
        t = dbDouble;
    } else if (es("CURRENCY")) {
        t = dbCurrency;
    } else if (es("DATETIME") || es("DATE")) {
        t = dbDate;
    } else if (es("LONGBINARY") || es("BLOB")) {
        t = dbLongBinary;
    } else {
        t = 0;
    }
    // For the other known types the size follows from the type and replaces any number written in
    // the declaration. Just text keeps its own length.
    if (t != dbText && t != 0)
        n = tamanoDeTipo(t);
    if (tamano)
        *tamano = n;
    return t;
}

// Bytes taken by the types of fixed size. Text, memo and binary give 0, as the type alone doesn't
// settle their length.
int tamanoDeTipo(int tipo)
{
    switch (tipo) {
    case dbBoolean:
    case dbByte:
        return 1;
    case dbInteger:
        return 2;
    case dbLong:
    case dbSingle:
        return 4;
    case dbDouble:
    case dbCurrency:
    case dbDate:
        return 8;
    default:
        return 0;
    }
}

// Each word written here must be one that tipoDeclarado recognises, or a column created with it
// would read back as type 0. The word also decides the affinity SQLite applies to stored values.
QString declaracion(const Field& f)
{
    switch (f.Type) {
    case dbText:
        return QStringLiteral("TEXT(%1)").arg(f.Size > 0 ? f.Size : 255);
    case dbMemo:
        return QStringLiteral("LONGTEXT"); // TEXT affinity: a memo "0123" stays text
    case dbBoolean:
        return QStringLiteral("YESNO");
    case dbByte:
        return QStringLiteral("BYTE");
    case dbInteger:
        return QStringLiteral("INTEGER");
    case dbLong:
        return QStringLiteral("LONG");
    case dbSingle:
        return QStringLiteral("SINGLE");
    case dbDouble:
        return QStringLiteral("DOUBLE");
    case dbCurrency:
        return QStringLiteral("CURRENCY");
    case dbDate:
        // SQLite gives this word numeric affinity, but the ISO text of a date doesn't look like a
        // number and so is stored unchanged as text.
        return QStringLiteral("DATETIME");
    case dbLongBinary:
        return QStringLiteral("LONGBINARY");
    default:
        lanzar(errTipoNoValido, QStringLiteral("Tipo de campo no válido (%1)").arg(f.Type));
    }
}

// Chooses how leerColumna reads a column from its Jet type. An unknown type, 0 included, gets
// Auto, where the stored value itself decides.
Conv conversion(int tipo)
{
    switch (tipo) {
    case dbText:
    case dbMemo:
        return Conv::Texto;
    case dbByte:
    case dbInteger:
    case dbLong:
        return Conv::Entero;
    case dbSingle:
    case dbDouble:
    case dbCurrency:
        return Conv::Doble;
    case dbDate:
        return Conv::Fecha;
    case dbBoolean:
        return Conv::SiNo;
    case dbLongBinary:
        return Conv::Binario;
    default:
        return Conv::Auto;
    }
}

// Quotes an identifier for SQL, so that names with spaces or reserved words work. Inner quotes are
// doubled: a"b becomes "a""b".
QString nombreSql(const QString& nombre)
{
    QString r = nombre;
    r.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + r + QLatin1Char('"');
}

// ---------------------------------------------------------------- dates

namespace {
// "yyyy-MM-dd HH:mm:ss" into `buf` (at least 32 bytes); its length. An
// invalid moment or a year outside 0–9999 is written as printf writes it.
int escribirFechaIso(const QDateTime& f, char* buf)
{
    const QDate d = f.date();
    const QTime t = f.time();
    const int anyo = d.year();
    // The quick path below writes exactly two digits per part and four for the year, so whatever
    // doesn't fit that goes through snprintf, bounded by the 32 bytes.
    if (!d.isValid() || !t.isValid() || anyo < 0 || anyo > 9999)
        return std::snprintf(buf, 32, "%04d-%02d-%02d %02d:%02d:%02d", anyo, d.month(), d.day(), t.hour(), t.minute(),
                             t.second());
    // Needs v between 0 and 99: 7 is written as "07".
    const auto dos = [](char* p, int v) {
        p[0] = char('0' + v / 10);
        p[1] = char('0' + v % 10);
    };
    // The year is written as two pairs: 2024 gives 20 and then 24.
    dos(buf, anyo / 100);
    dos(buf + 2, anyo % 100);
    buf[4] = '-';
    dos(buf + 5, d.month());
    buf[7] = '-';
    dos(buf + 8, d.day());
    buf[10] = ' ';
    dos(buf + 11, t.hour());
    buf[13] = ':';
    dos(buf + 14, t.minute());
    buf[16] = ':';
    dos(buf + 17, t.second());
    buf[19] = '\0';
    return 19;
}
} // namespace

QString fechaIso(const QDateTime& f)
{
    // Milliseconds are dropped, because the text stops at the seconds.
    char buf[32];
    const int n = escribirFechaIso(f, buf);
    return QString::fromLatin1(buf, n);
}

namespace {
// The number written by the two characters at s[i], or -1 when either is no digit.
[[gnu::always_inline]] inline int dosCifrasIso(const char* s, int i)
{
    // Unsigned arithmetic makes one comparison enough: a character below '0' wraps round to a huge
    // number and fails the test just as one above '9' does.
    const unsigned a = unsigned(s[i] - '0'), b = unsigned(s[i + 1] - '0');
    return a <= 9 && b <= 9 ? int(a * 10 + b) : -1;
}
} // namespace

namespace {
// The day and the time of day an ISO text spells, false when it spells none.
bool partesDeIso(const char* s, int n, QDate& fecha, QTime& hora)
{
    // "yyyy-MM-dd", then " HH:mm" when the text reaches that far, then ":ss".
    if (n < 10 || s[4] != '-' || s[7] != '-')
        return false;
    // The length check above guarantees the ten characters read here, and it comes before any
    // access to s, so an empty text isn't touched.
    const int siglo = dosCifrasIso(s, 0), anyo = dosCifrasIso(s, 2), mo = dosCifrasIso(s, 5), d = dosCifrasIso(s, 8);
    int h = 0, mi = 0, se = 0;
    // The time is read from 16 characters on and the seconds from 19; a shorter text keeps zeros,
    // so a bare date means midnight. The separators at 10, 13 and 16 aren't looked at, so
    // "2024-03-05T10:20" is read too, and whatever follows the seconds is ignored.
    if (n >= 16) {
        h = dosCifrasIso(s, 11);
        mi = dosCifrasIso(s, 14);
        if (n >= 19)
            se = dosCifrasIso(s, 17);
    }
    // A part that failed is -1, and its sign bit survives the OR, so one test covers all seven.
    if ((siglo | anyo | mo | d | h | mi | se) < 0)
        return false;
    fecha = QDate(siglo * 100 + anyo, mo, d);
    hora = QTime(h, mi, se);
    // Digits alone don't make a date: 2024-02-30 passes the tests above and is refused here.
    return fecha.isValid() && hora.isValid();
}
} // namespace

QDateTime fechaDeIso(const char* s, int n, bool* ok)
{
    QDate fecha;
    QTime hora;
    *ok = partesDeIso(s, n, fecha, hora);
    return *ok ? FechaHora(fecha, hora) : QDateTime();
}

QDate diaDeIso(const char* s, int n, bool* ok)
{
    // Gives just the day and builds no QDateTime, but the time in the text must still be valid for
    // the day to be accepted.
    QDate fecha;
    QTime hora;
    *ok = partesDeIso(s, n, fecha, hora);
    return *ok ? fecha : QDate();
}

QDateTime fechaDeOle(double dias)
{
    const QDateTime base = FechaHora(QDate(1899, 12, 30));
    const double entero = std::floor(dias);
    // The fraction is a share of 86400 seconds, rounded because a double seldom holds it exactly.
    // For 1.25 this gives 21600 seconds, so the result is 1899-12-31 06:00. A fraction that rounds
    // up to 86400 moves on to the next day through addSecs.
    const qint64 segundos = qRound64((dias - entero) * 86400.0);
    return base.addDays(qint64(entero)).addSecs(segundos);
}

QDateTime fechaDeTexto(const QString& texto, bool* ok)
{
    const QString t = texto.trimmed();
    // Latin-1 gives one byte per UTF-16 unit, and a character outside it becomes one that is no
    // digit, so foreign text fails the ISO reading instead of shifting its positions.
    const QByteArray u = t.toLatin1();
    QDateTime r = fechaDeIso(u.constData(), int(u.size()), ok);
    if (*ok)
        return r;
    // Day first, as a Spanish system reads a typed date.
    static const QRegularExpression re(QStringLiteral(
        R"(^(\d{1,2})[-/.](\d{1,2})[-/.](\d{2}|\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?$)"));
    const auto m = re.match(t);
    if (!m.hasMatch()) {
        *ok = false;
        return {};
    }
    int y = m.captured(3).toInt();
    // Two-digit years turn at 30: 29 means 2029 and 30 means 1930.
    if (m.captured(3).size() == 2)
        y += y < 30 ? 2000 : 1900;
    const QDate d(y, m.captured(2).toInt(), m.captured(1).toInt());
    // Groups that took no part in the match are empty and convert to 0, so "5/3/24" is midnight on
    // 5 March 2024 and "5/3/24 9:05" has zero seconds.
    const QTime h(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    *ok = d.isValid() && h.isValid();
    // Something is returned even for an impossible date such as 31/2/2024, so the caller has to
    // look at ok before using the result.
    return FechaHora(d, h);
}

// ---------------------------------------------------------------- reading

QVariant leerCrudo(sqlite3_stmt* st, int col)
{
    switch (sqlite3_column_type(st, col)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(st, col)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(st, col));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, col)),
                                          sqlite3_column_bytes(st, col)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, col)),
                                   sqlite3_column_bytes(st, col)));
    default:
        return QVariant();
    }
}

namespace {
QVariant entero(qint64 v)
{
    // Integers come out as int while they fit and as qlonglong beyond that: 3000000000 keeps its
    // value but changes its QVariant type.
    if (v >= INT_MIN && v <= INT_MAX)
        return QVariant(int(v));
    return QVariant(qlonglong(v));
}
} // namespace

QVariant leerColumna(sqlite3_stmt* st, int col, Conv conv)
{
    // One call to the engine for the column; its kind, text and length are
    // then asked of the value itself.
    sqlite3_value* v = sqlite3_column_value(st, col);
    if (conv == Conv::Texto) {
        // Any stored value reads as its text; only a null gives no text, so
        // the type is asked only then.
        const char* s = reinterpret_cast<const char*>(sqlite3_value_text(v));
        if (!s)
            return sqlite3_value_type(v) == SQLITE_NULL ? QVariant() : QVariant(QString());
        return QVariant(QString::fromUtf8(s, sqlite3_value_bytes(v)));
    }
    // The type is read before any accessor that could convert the value, since SQLite leaves the
    // type undefined after such a conversion.
    const int tipo = sqlite3_value_type(v);
    if (tipo == SQLITE_NULL)
        return QVariant();
    switch (conv) {
    case Conv::Texto:
        break; // read above
    case Conv::Entero:
        // Stored integers skip the double, which can't hold every 64-bit integer exactly. Other
        // values are rounded, halves to even in the default rounding mode, so 2.5 reads as 2.
        if (tipo == SQLITE_INTEGER)
            return entero(sqlite3_value_int64(v));
        return entero(qint64(std::nearbyint(sqlite3_value_double(v))));
    case Conv::Doble:
        return QVariant(sqlite3_value_double(v));
    case Conv::SiNo:
        // True is stored as -1, but any other nonzero integer reads as true as well.
        return QVariant(sqlite3_value_int64(v) != 0);
    case Conv::Fecha: {
        // A number in a date column is taken as a count of days from 1899-12-30, which is how Jet
        // keeps dates.
        if (tipo == SQLITE_INTEGER || tipo == SQLITE_FLOAT)
            return QVariant(fechaDeOle(sqlite3_value_double(v)));
        bool ok = false;
        QDateTime f = fechaDeIso(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v), &ok);
        // Text that spells no valid date reads as null, not as an error.
        return ok ? QVariant(f) : QVariant();
    }
    case Conv::Binario:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v)));
    case Conv::Auto:
        break;
    }
    switch (tipo) {
    case SQLITE_INTEGER:
        return entero(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_value_double(v));
    case SQLITE_TEXT: {
        const char* s = reinterpret_cast<const char*>(sqlite3_value_text(v));
        const int n = sqlite3_value_bytes(v);
        // An expression over a date column (Max([Fecha])) comes back as a date.
        if (n == 19 && s[4] == '-' && s[7] == '-' && s[10] == ' ' && s[13] == ':') {
            // The separators only suggest a date; the text is returned as it is if its digits
            // don't form a valid one. Text of any other length, a bare "2024-03-05" included,
            // stays text in this mode.
            bool ok = false;
            QDateTime f = fechaDeIso(s, n, &ok);
            if (ok)
                return QVariant(f);
        }
        return QVariant(QString::fromUtf8(s, n));
    }
    default:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v)));
    }
}

// ---------------------------------------------------------------- writing

Clase clase(const QVariant& v)
{
    // Sorts a value by how it must be bound. Types not named below count as text, and that
    // includes TextoUtf8, which vincular singles out within its text case.
    if (v.isNull() || !v.isValid())
        return Clase::Nulo;
    switch (v.typeId()) {
    case QMetaType::Bool:
        return Clase::SiNo;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
        return Clase::Entero;
    case QMetaType::Double:
    case QMetaType::Float:
        return Clase::Real;
    case QMetaType::QDateTime:
    case QMetaType::QDate:
    case QMetaType::QTime:
        return Clase::Fecha;
    case QMetaType::QByteArray:
        return Clase::Binario;
    default:
        return Clase::Texto;
    }
}

QDateTime comoFecha(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QDate:
        return FechaHora(v.toDate());
    case QMetaType::QTime:
        // A bare time is set on 1899-12-30, day zero of Jet's dates, so its serial number would be
        // just the fraction of a day.
        return FechaHora(QDate(1899, 12, 30), v.toTime());
    default:
        return FechaHora(v.toDateTime());
    }
}

char* escribirUtf8(char* destino, QStringView texto)
{
    // One encoder per thread avoids building one for each text and needs no lock. Stateless means
    // a text ending in half a surrogate pair leaves nothing behind for the next call. No
    // terminator is written; the returned pointer marks the end, and the destination must have
    // room for three bytes per UTF-16 unit.
    thread_local QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    return utf8.appendToBuffer(destino, texto);
}

// Binds one value to parameter i, counted from 1. The flag copiar matters just for TextoUtf8: when
// it is false SQLite keeps a pointer into v, so v must stay alive and unchanged until the
// parameter is bound again or the statement is finalized.
void vincular(sqlite3_stmt* st, int i, const QVariant& v, bool copiar)
{
    // The kinds a write binds most, straight from the value they hold.
    if (!v.isNull()) {
        switch (v.typeId()) {
        case QMetaType::Int:
            sqlite3_bind_int64(st, i, *static_cast<const int*>(v.constData()));
            return;
        case QMetaType::LongLong:
            sqlite3_bind_int64(st, i, *static_cast<const qlonglong*>(v.constData()));
            return;
        case QMetaType::Double:
            sqlite3_bind_double(st, i, *static_cast<const double*>(v.constData()));
            return;
        default:
            break;
        }
    }
    switch (clase(v)) {
    case Clase::Nulo:
        sqlite3_bind_null(st, i);
        return;
    case Clase::SiNo:
        // Jet's true is -1, so SQL that compares a yes/no column with -1 finds these rows.
        sqlite3_bind_int(st, i, v.toBool() ? -1 : 0);
        return;
    case Clase::Entero:
        sqlite3_bind_int64(st, i, v.toLongLong());
        return;
    case Clase::Real:
        sqlite3_bind_double(st, i, v.toDouble());
        return;
    case Clase::Fecha: {
        char t[32];
        const int n = escribirFechaIso(comoFecha(v), t);
        // SQLITE_TRANSIENT makes the engine copy the text at once, which is needed because the
        // buffer disappears with this block.
        sqlite3_bind_text(st, i, t, n, SQLITE_TRANSIENT);
        return;
    }
    case Clase::Binario: {
        const QByteArray b = v.toByteArray();
        sqlite3_bind_blob(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        return;
    }
    case Clase::Texto: {
        if (v.metaType() == QMetaType::fromType<TextoUtf8>()) {
            // A reference into the variant and not a copy: with SQLITE_STATIC the bytes must
            // outlast this call.
            const QByteArray& u = static_cast<const TextoUtf8*>(v.constData())->bytes;
            sqlite3_bind_text(st, i, u.constData(), int(u.size()), copiar ? SQLITE_TRANSIENT : SQLITE_STATIC);
            return;
        }
        // Encoded on the stack while it fits; the engine keeps its own copy.
        const QString s = v.toString();
        // Three bytes per UTF-16 unit is the worst case, since a surrogate pair takes four bytes
        // for two units. Up to 170 units need 510 bytes and stay in the 512 on the stack; longer
        // texts go to the heap.
        QVarLengthArray<char, 512> t(3 * s.size());
        const char* fin = escribirUtf8(t.data(), s);
        sqlite3_bind_text(st, i, t.constData(), int(fin - t.constData()), SQLITE_TRANSIENT);
        return;
    }
    }
}

namespace {
[[noreturn]] void noConvertible(const Field& f, const QVariant& v)
{
    lanzar(errConversion, QStringLiteral("Error en la conversión de tipos de datos: '%1' no vale para el campo '%2'")
                              .arg(v.toString(), f.Name));
}

} // namespace

bool textoANumero(const QString& s, double* r)
{
    // The plain writing with a decimal point is tried first, so "1.234" is 1.234 and not 1234.
    // Only when that fails are points dropped and commas turned into points: "1.234,56" becomes
    // 1234.56 and "1,5" becomes 1.5.
    QString t = s.trimmed();
    bool ok = false;
    *r = t.toDouble(&ok);
    if (ok)
        return true;
    // Spanish writing: "1.234,56".
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    *r = t.toDouble(&ok);
    return ok;
}

namespace {
bool esNumero(const QVariant& v)
{
    const Clase c = clase(v);
    return c == Clase::Entero || c == Clase::Real;
}
} // namespace

// Brings any value to the form its field stores, or throws a Jet error. Null passes for every
// type; whether the field accepts it is not decided here.
QVariant valorParaCampo(const Field& f, const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return QVariant();
    switch (f.Type) {
    case dbText:
    case dbMemo: {
        // Booleans and dates get a fixed spelling, -1 or 0 and day first, in place of Qt's own
        // conversion to text.
        QString s = v.typeId() == QMetaType::Bool ? QString::number(v.toBool() ? -1 : 0)
                    : v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))
                    : v.typeId() == QMetaType::QDate ? v.toDate().toString(QStringLiteral("dd/MM/yyyy"))
                                                     : v.toString();
        // The length is counted in UTF-16 units, and a Size of 0 sets no limit. Too long a text is
        // refused, not cut.
        if (f.Type == dbText && f.Size > 0 && s.size() > f.Size)
            lanzar(errCampoDemasiadoPequeno,
                   QStringLiteral("El campo '%1' es demasiado pequeño para aceptar la cantidad de datos que intentó agregar")
                       .arg(f.Name));
        return QVariant(s);
    }
    case dbBoolean: {
        if (v.typeId() == QMetaType::QString) {
            const QString s = v.toString().trimmed().toLower();
            if (s == QLatin1String("true") || s == QLatin1String("verdadero") || s == QLatin1String("si")
                || s == QString::fromUtf8("sí") || s == QLatin1String("yes"))
                return QVariant(true);
            if (s.isEmpty() || s == QLatin1String("false") || s == QLatin1String("falso") || s == QLatin1String("no"))
                return QVariant(false);
            // Text that is none of the known words must be a number, and nonzero is true: "-1"
            // gives true and "0" false.
            double d = 0;
            if (!textoANumero(s, &d))
                noConvertible(f, v);
            return QVariant(d != 0);
        }
        return QVariant(v.toDouble() != 0 || v.toBool());
    }
    case dbByte:
    case dbInteger:
    case dbLong: {
        double d = 0;
        if (v.typeId() == QMetaType::Bool)
            d = v.toBool() ? -1 : 0;
        else if (esNumero(v))
            d = v.toDouble();
        else if (!textoANumero(v.toString(), &d))
            noConvertible(f, v);
        const double r = std::nearbyint(d); // Jet rounds half to even
        const double min = f.Type == dbByte ? 0 : f.Type == dbInteger ? -32768.0 : -2147483648.0;
        const double max = f.Type == dbByte ? 255 : f.Type == dbInteger ? 32767.0 : 2147483647.0;
        // The limits are tested after rounding and before the cast, since casting a double outside
        // int's range is undefined. For a byte, 255.4 becomes 255 and fits, while 255.5 rounds to
        // 256 and overflows.
        if (r < min || r > max)
            lanzar(errDesbordamiento, QStringLiteral("Desbordamiento del campo numérico '%1'").arg(f.Name));
        return QVariant(int(r));
    }
    case dbSingle:
    case dbDouble:
    case dbCurrency: {
        double d = 0;
        if (v.typeId() == QMetaType::Bool)
            d = v.toBool() ? -1 : 0;
        else if (esNumero(v))
            d = v.toDouble();
        else if (!textoANumero(v.toString(), &d))
            noConvertible(f, v);
        // With 12.34567 the product is 123456.7, which rounds to 123457 and gives 12.3457. Halves
        // go away from zero here, not to even as in the integer fields.
        if (f.Type == dbCurrency)
            d = std::round(d * 10000.0) / 10000.0; // currency keeps four decimals
        return QVariant(d);
    }
    case dbDate: {
        if (clase(v) == Clase::Fecha)
            return QVariant(comoFecha(v));
        // A number is a day count from 1899-12-30, the same reading leerColumna gives to numbers
        // in a date column.
        if (esNumero(v))
            return QVariant(fechaDeOle(v.toDouble()));
        bool ok = false;
        QDateTime fd = fechaDeTexto(v.toString(), &ok);
        if (!ok)
            noConvertible(f, v);
        return QVariant(fd);
    }
    case dbLongBinary:
        return QVariant(v.toByteArray());
    default:
        return v;
    }
}

QVariant valorPorDefecto(const Field& f)
{
    QString d = f.DefaultValue.trimmed();
    // A null result means the field has no default.
    if (d.isEmpty())
        return QVariant();
    const QString baja = d.toLower();
    // Evaluated at each call, so the value is the day or moment of the call and not that of the
    // table's creation.
    if (baja == QLatin1String("date()") || baja == QLatin1String("=date()"))
        return valorParaCampo(f, FechaHora(ahora().date()));
    if (baja == QLatin1String("now()") || baja == QLatin1String("=now()"))
        return valorParaCampo(f, ahora());
    // The words become numbers as text, and valorParaCampo then fits them to the field: "-1" is
    // true in a yes/no field and -1 in a long.
    if (baja == QLatin1String("yes") || baja == QLatin1String("true") || baja == QLatin1String("si"))
        d = QStringLiteral("-1");
    else if (baja == QLatin1String("no") || baja == QLatin1String("false"))
        d = QStringLiteral("0");
    // Quotes come off after the words are compared, so a quoted "No" stays the text No and doesn't
    // turn into 0. The size test keeps a lone quote character from counting as a pair.
    if (d.size() >= 2 && (d.front() == QLatin1Char('"') || d.front() == QLatin1Char('\''))
        && d.back() == d.front())
        d = d.mid(1, d.size() - 2);
    try {
        return valorParaCampo(f, d);
    } catch (const ErrorDao&) {
        // A default that doesn't suit its field counts as no default, so it doesn't stop the
        // caller with an error.
        return QVariant();
    }
}

QString defectoSql(const Field& f)
{
    const QString baja = f.DefaultValue.trimmed().toLower();
    // Anything with a parenthesis is left out: turning Now() into a literal would freeze the
    // moment at which this ran. An empty result means there is no literal to write.
    if (baja.isEmpty() || baja.contains(QLatin1Char('(')))
        return QString();
    const QVariant v = valorPorDefecto(f);
    if (v.isNull())
        return QString();
    // The literals must match what vincular binds, -1 for true and ISO text for dates, so that
    // rows filled by the default look like rows written by the program.
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    if (v.typeId() == QMetaType::QDateTime)
        return QLatin1Char('\'') + fechaIso(v.toDateTime()) + QLatin1Char('\'');
    if (v.typeId() == QMetaType::QString) {
        QString s = v.toString();
        // A quote inside the text is doubled to keep the literal whole: O'Brien becomes
        // 'O''Brien'.
        s.replace(QLatin1Char('\''), QLatin1String("''"));
        return QLatin1Char('\'') + s + QLatin1Char('\'');
    }
    // Seventeen significant digits are enough to read back exactly the same double.
    return QString::number(v.toDouble(), 'g', 17);
}

} // namespace dao::interno

namespace dao {

QVariant ValorParaCampo(const Field& campo, const QVariant& valor) { return interno::valorParaCampo(campo, valor); }

// Wraps text that is already UTF-8, so that vincular can bind its bytes directly without a round
// trip through QString.
QVariant ParametroUtf8(const QByteArray& bytes)
{
    // Where the layer reads the value as a QString (Quote, a text field) or
    // as bytes (a binary field), it converts as it would the text itself.
    static const bool convertible = [] {
        // The static initialiser runs once, even when several threads arrive together, so each
        // converter is registered a single time before the first such value is handed out.
        QMetaType::registerConverter<TextoUtf8, QString>([](const TextoUtf8& t) { return QString::fromUtf8(t.bytes); });
        QMetaType::registerConverter<TextoUtf8, QByteArray>([](const TextoUtf8& t) { return t.bytes; });
        return true;
    }();
    Q_UNUSED(convertible);
    return QVariant::fromValue(TextoUtf8{bytes});
}

} // namespace dao
