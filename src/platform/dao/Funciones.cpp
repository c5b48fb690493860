// Text comparison in Spanish order (the collation every text column uses),
// Jet's LIKE and the Jet functions that queries call, registered on each
// connection.

#include "platform/dao/Interno.h"

#include <QLocale>
#include <QVarLengthArray>

#include <array>
#include <charconv>
#include <cmath>

namespace dao::interno {

namespace {

// Null means the system clock. It is one setting for the whole process, written by FijarFuenteHora
// and read by ahora.
FuenteHora fuenteHora = nullptr;

// Primary weight of a code point: case and accents folded; ñ sorts between n and o.
struct TablaPesos {
    // A weight is the lower-case base letter times two, which leaves an odd number free between
    // neighbours: n is 220, ñ is 221 and o is 222. Beyond 0x24F, peso folds just the case. Indexes
    // in the database file are ordered by these weights, so changing one means rebuilding the
    // indexes on text columns.
    std::array<quint32, 0x250> peso{};
    TablaPesos()
    {
        for (quint32 c = 0; c < peso.size(); ++c) {
            const QChar q{char16_t(c)};
            // Decomposition puts the bare letter first and its accents after it, so taking the
            // first unit drops them: á becomes a.
            QString d = QString(q).normalized(QString::NormalizationForm_D);
            char32_t base = d.isEmpty() ? c : d.at(0).unicode();
            base = QChar::toLower(base);
            peso[c] = base * 2;
        }
        // Set after the loop, which had folded ñ into n. The letters below have no decomposition,
        // so each is given a base letter by hand, æ counting as a.
        peso[0xF1] = peso[0xD1] = 'n' * 2 + 1;
        peso[0xDF] = 's' * 2; // ß
        peso[0xE6] = peso[0xC6] = 'a' * 2;
        peso[0xF8] = peso[0xD8] = 'o' * 2;
    }
};
const TablaPesos& pesos()
{
    static const TablaPesos t;
    return t;
}

// Decodes one UTF-8 character and moves p past it; p must be below fin. For é, bytes C3 A9, C3 &
// 1F is 3, which shifted six places and joined with 29 gives E9. The p < fin test stops a sequence
// that is cut short at the end of the text.
inline char32_t siguiente(const unsigned char*& p, const unsigned char* fin)
{
    unsigned char c = *p++;
    if (c < 0x80)
        return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
    char32_t cp = c & (0x3F >> extra);
    while (extra-- > 0 && p < fin)
        cp = (cp << 6) | (*p++ & 0x3F);
    return cp;
}

inline quint32 peso(char32_t c)
{
    if (c < 0x250)
        return pesos().peso[c];
    return quint32(QChar::toLower(c)) * 2;
}

// Has to agree with the table for ASCII, since compararTexto may take either path for the same
// letter; B and b are 196 on both.
inline quint32 pesoAscii(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? quint32(c + 32) * 2 : quint32(c) * 2;
}

int colacion(void*, int na, const void* a, int nb, const void* b)
{
    return compararTexto(static_cast<const char*>(a), na, static_cast<const char*>(b), nb);
}

// ---- helpers for functions
QString texto(sqlite3_value* v)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}
void resultado(sqlite3_context* ctx, const QString& s)
{
    const QByteArray u = s.toUtf8();
    sqlite3_result_text(ctx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}
bool nulo(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }

QDateTime fechaValor(sqlite3_value* v, bool* ok)
{
    const int t = sqlite3_value_type(v);
    if (t == SQLITE_INTEGER || t == SQLITE_FLOAT) {
        *ok = true;
        return fechaDeOle(sqlite3_value_double(v));
    }
    const QString s = texto(v);
    return fechaDeTexto(s, ok);
}

double numeroValor(sqlite3_value* v, bool* ok)
{
    *ok = true;
    const int t = sqlite3_value_type(v);
    if (t == SQLITE_INTEGER || t == SQLITE_FLOAT)
        return sqlite3_value_double(v);
    double r = 0;
    *ok = textoANumero(texto(v), &r);
    return r;
}

// Whole results go back as integers, so 3.0 is shown as 3. The limit stays under 2^53, about
// 9.007e15, up to which a double holds whole numbers exactly; larger values and infinities stay
// floating.
void resultadoNumero(sqlite3_context* ctx, double d)
{
    if (d == std::floor(d) && std::fabs(d) < 9.0e15)
        sqlite3_result_int64(ctx, sqlite3_int64(d));
    else
        sqlite3_result_double(ctx, d);
}

#define FN(nombre) void nombre(sqlite3_context* ctx, int argc, sqlite3_value** argv)

FN(fLike)
{
    (void)argc;
    // SQLite turns X LIKE Y into like(Y, X): the pattern comes first, so the arguments are swapped
    // for comoJet. Registered as like with two arguments, this takes over the operator itself.
    if (nulo(argv[0]) || nulo(argv[1]))
        return sqlite3_result_null(ctx);
    sqlite3_result_int(ctx, comoJet(texto(argv[1]), texto(argv[0])) ? 1 : 0);
}

FN(fNz)
{
    if (!nulo(argv[0]))
        return sqlite3_result_value(ctx, argv[0]);
    if (argc > 1)
        return sqlite3_result_value(ctx, argv[1]);
    sqlite3_result_int(ctx, 0);
}

FN(fIsNull)
{
    (void)argc;
    sqlite3_result_int(ctx, nulo(argv[0]) ? -1 : 0);
}

FN(fLeft)
{
    (void)argc;
    if (nulo(argv[0]))
        return sqlite3_result_null(ctx);
    // A negative length counts as 0. Lengths here and in fRight, fMid and fLen are in UTF-16
    // units, not bytes.
    resultado(ctx, texto(argv[0]).left(qMax(0, sqlite3_value_int(argv[1]))));
}

FN(fRight)
{
    (void)argc;
    if (nulo(argv[0]))
        return sqlite3_result_null(ctx);
    resultado(ctx, texto(argv[0]).right(qMax(0, sqlite3_value_int(argv[1]))));
}

FN(fMid)
{
    if (nulo(argv[0]))
        return sqlite3_result_null(ctx);
    const QString s = texto(argv[0]);
    // Positions start at 1 in Jet and at 0 in Qt, and a start below 1 counts as 1. Mid("casa", 2,
    // 2) has desde 1 and gives "as".
    const int desde = qMax(1, sqlite3_value_int(argv[1])) - 1;
    resultado(ctx, argc > 2 ? s.mid(desde, qMax(0, sqlite3_value_int(argv[2]))) : s.mid(desde));
}

FN(fLen)
{
    (void)argc;
    if (nulo(argv[0]))
        return sqlite3_result_null(ctx);
    sqlite3_result_int(ctx, int(texto(argv[0]).size()));
}

FN(fUCase)
{
    (void)argc;
    if (nulo(argv[0]))
        return sqlite3_result_null(ctx);
    resultado(ctx, texto(argv[0]).toUpper());
}

FN(fLCase)
{
    (void)argc;
    if (nulo(argv[0]))
        return sqlite3_result_null(ctx);
    resultado(ctx, texto(argv[0]).toLower());
}

FN(fCStr)
{
    (void)argc;
    if (nulo(argv[0]))
        return sqlite3_result_null(ctx);
    if (sqlite3_value_type(argv[0]) == SQLITE_FLOAT) {
        // Fifteen digits hide binary rounding, so 0.1 + 0.2 gives 0.3, and 2.0 gives 2 where
        // SQLite's own text would be 2.0.
        resultado(ctx, QString::number(sqlite3_value_double(argv[0]), 'g', 15));
        return;
    }
    resultado(ctx, texto(argv[0]));
}

double redondeoJet(double d) { return std::nearbyint(d); } // half to even, as CLng
double identidad(double d) { return d; }
// Int and Fix differ below zero: -2.5 gives -3 here and -2 with truncado.
double suelo(double d) { return std::floor(d); }
double truncado(double d) { return std::trunc(d); }

// CLng, CDbl (a text that is no number is an error), Int and Fix (it counts as 0).
template <double (*Fn)(double), bool Entero, bool Estricto>
FN(fNumero)
{
    (void)argc;
    if (nulo(argv[0]))
        return sqlite3_result_null(ctx);
    bool ok = false;
    const double d = numeroValor(argv[0], &ok);
    if (!ok && Estricto)
        return sqlite3_result_error(ctx, "type mismatch", -1);
    const double r = ok ? Fn(d) : 0.0;
    // CDbl keeps a floating result even for whole numbers, so 3 becomes 3.0 and a later / 2 gives
    // 1.5, not the 1 of SQLite's integer division. Int and Fix may return an integer.
    if (Entero)
        sqlite3_result_int64(ctx, sqlite3_int64(r));
    else if (Estricto)
        sqlite3_result_double(ctx, r);
    else
        resultadoNumero(ctx, r);
}

// Jet's a \ b \ c ... and a Mod b Mod c ..., worked left to right: every
// operand rounded to a whole number half to even, as Jet rounds them
// (7.6 Mod 2 is 0, 6.5 Mod 4 is 2, 7.5 \ 2 is 4); the quotient truncated, the
// remainder with the sign of the left side. Null when any operand is Null.
double cociente(double a, double b) { return std::trunc(a / b); }
double resto(double a, double b) { return std::fmod(a, b); }

template <double (*Paso)(double, double)>
FN(fEnteros)
{
    for (int i = 0; i < argc; ++i)
        if (nulo(argv[i]))
            return sqlite3_result_null(ctx);
    bool ok = false;
    double r = redondeoJet(numeroValor(argv[0], &ok));
    for (int i = 1; ok && i < argc; ++i) {
        const double b = redondeoJet(numeroValor(argv[i], &ok));
        if (ok && b == 0)
            return sqlite3_result_error(ctx, "division by zero", -1);
        r = Paso(r, b);
    }
    if (!ok)
        return sqlite3_result_error(ctx, "type mismatch", -1);
    // The limit lies below the int64 maximum, about 9.22e18, beyond which the cast would be
    // undefined.
    if (std::fabs(r) < 9.0e18)
        return sqlite3_result_int64(ctx, sqlite3_int64(r));
    sqlite3_result_double(ctx, r);
}

// Jet's a & b & c ...: each as text, a Null taken as an empty text; Null
// only when every one is Null.
FN(fConcatenar)
{
    // Built on the stack while it fits (a reference and a number do).
    QVarLengthArray<char, 128> r;
    bool todosNulos = true;
    for (int i = 0; i < argc; ++i)
        if (!nulo(argv[i])) {
            todosNulos = false;
            if (sqlite3_value_type(argv[i]) == SQLITE_INTEGER) {
                char cifras[24];
                const auto fin = std::to_chars(cifras, cifras + sizeof cifras, sqlite3_value_int64(argv[i])).ptr;
                r.append(cifras, fin - cifras);
                continue;
            }
            // Reading the text may convert the value, and the byte count then measures the
            // converted text.
            const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(argv[i])); // before its length
            r.append(t, sqlite3_value_bytes(argv[i]));
        }
    if (todosNulos)
        return sqlite3_result_null(ctx);
    sqlite3_result_text(ctx, r.constData(), int(r.size()), SQLITE_TRANSIENT);
}

// Val: the leading number of a text, "." as the decimal point; 0 when none.
FN(fVal)
{
    (void)argc;
    if (nulo(argv[0]))
        return sqlite3_result_null(ctx);
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER || sqlite3_value_type(argv[0]) == SQLITE_FLOAT)
        return sqlite3_result_value(ctx, argv[0]);
    QString s = texto(argv[0]);
    s.remove(QLatin1Char(' '));
    int i = 0;
    if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')))
        ++i;
    bool punto = false;
    while (i < s.size() && (s[i].isDigit() || (!punto && s[i] == QLatin1Char('.')))) {
        punto = punto || s[i] == QLatin1Char('.');
        ++i;
    }
    bool ok = false;
    const double d = s.left(i).toDouble(&ok);
    resultadoNumero(ctx, ok ? d : 0.0);
}

template <int Parte>
FN(fParteFecha)
{
    (void)argc;
    if (nulo(argv[0]))
        return sqlite3_result_null(ctx);
    bool ok = false;
    const QDateTime f = fechaValor(argv[0], &ok);
    if (!ok)
        return sqlite3_result_error(ctx, "type mismatch", -1);
    int v = 0;
    switch (Parte) {
    case 0: v = f.date().year(); break;
    case 1: v = f.date().month(); break;
    case 2: v = f.date().day(); break;
    case 3: v = f.time().hour(); break;
    case 4: v = f.time().minute(); break;
    case 5: v = f.time().second(); break;
    // Qt counts Monday as 1 and Sunday as 7: 7 % 7 + 1 is 1, Monday gives 2 and Saturday 7.
    case 6: v = f.date().dayOfWeek() % 7 + 1; break; // Weekday: Sunday = 1
    }
    sqlite3_result_int(ctx, v);
}

FN(fDate)
{
    (void)argc;
    (void)argv;
    resultado(ctx, fechaIso(FechaHora(ahora().date())));
}

FN(fNow)
{
    (void)argc;
    (void)argv;
    resultado(ctx, fechaIso(ahora()));
}

FN(fInStr)
{
    // InStr([start,] text, sought): 1-based, 0 when absent.
    int desde = 0;
    int a = 0;
    if (argc == 3) {
        desde = qMax(1, sqlite3_value_int(argv[0])) - 1;
        a = 1;
    }
    if (nulo(argv[a]) || nulo(argv[a + 1]))
        return sqlite3_result_null(ctx);
    // indexOf gives -1 when nothing is found, which the + 1 turns into 0. InStr(3, "casa", "a")
    // searches from index 2, finds index 3 and answers 4. Case is ignored but accents count,
    // unlike in the collation.
    sqlite3_result_int(ctx, int(texto(argv[a]).indexOf(texto(argv[a + 1]), desde, Qt::CaseInsensitive)) + 1);
}

// Format with the date and number patterns that queries use ("yyyy", "mm/dd/yyyy", "0.00", "00000").
QString formatoFecha(const QDateTime& f, const QString& patron)
{
    QString r;
    const QString p = patron;
    // The pattern is read in runs of the same letter, and the run length n sets the width: for 5
    // March, d gives 5, dd gives 05, and mmm and mmmm the short and long Spanish month names.
    // Minutes are n because m is the month.
    for (int i = 0; i < p.size();) {
        const QChar c = p[i].toLower();
        int n = 1;
        while (i + n < p.size() && p[i + n].toLower() == c)
            ++n;
        switch (c.unicode()) {
        case 'y':
            r += n <= 2 ? QStringLiteral("%1").arg(f.date().year() % 100, 2, 10, QLatin1Char('0'))
                        : QString::number(f.date().year());
            break;
        case 'm':
            if (n >= 3)
                r += QLocale(QLocale::Spanish).monthName(f.date().month(), n == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            else
                r += QStringLiteral("%1").arg(f.date().month(), n, 10, QLatin1Char('0'));
            break;
        case 'd':
            if (n >= 3)
                r += QLocale(QLocale::Spanish).dayName(f.date().dayOfWeek(), n == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            else
                r += QStringLiteral("%1").arg(f.date().day(), n, 10, QLatin1Char('0'));
            break;
        case 'h':
            r += QStringLiteral("%1").arg(f.time().hour(), n, 10, QLatin1Char('0'));
            break;
        case 'n':
            r += QStringLiteral("%1").arg(f.time().minute(), n, 10, QLatin1Char('0'));
            break;
        case 's':
            r += QStringLiteral("%1").arg(f.time().second(), n, 10, QLatin1Char('0'));
            break;
        default:
            r += p.mid(i, n);
            break;
        }
        i += n;
    }
    return r;
}

// Builds the whole part and the decimals apart. 1234.5 with "#,##0.00" has 2 decimals and 1
// obligatory zero; it becomes 1234.50, the whole part gets its comma, and the result is 1,234.50.
// With "00000", 42 is filled up to 00042.
QString formatoNumero(double d, const QString& p)
{
    const int punto = p.indexOf(QLatin1Char('.'));
    const int decimales = punto < 0 ? 0 : int(p.size() - punto - 1);
    const QString entera = punto < 0 ? p : p.left(punto);
    const int ceros = int(entera.count(QLatin1Char('0')));
    // Halves round away from zero, unlike in CLng: 2.5 with "0" gives 3.
    const double redondeado = std::round(std::fabs(d) * std::pow(10.0, decimales)) / std::pow(10.0, decimales);
    QString r = QString::number(redondeado, 'f', decimales);
    QString ent = r.section(QLatin1Char('.'), 0, 0);
    // Without a 0 before the point the lone zero is left out: 0.5 with "#.00" gives .50.
    if (ent == QLatin1String("0") && ceros == 0)
        ent.clear();
    while (ent.size() < ceros)
        ent.prepend(QLatin1Char('0'));
    if (entera.contains(QLatin1Char(','))) {
        for (int i = int(ent.size()) - 3; i > 0; i -= 3)
            ent.insert(i, QLatin1Char(','));
    }
    r = decimales > 0 ? ent + QLatin1Char('.') + r.section(QLatin1Char('.'), 1) : ent;
    // The sign is taken off before rounding and put back here unless the rounded value is zero:
    // -0.001 with "0.00" gives 0.00, not -0.00.
    return (d < 0 && redondeado != 0 ? QStringLiteral("-") : QString()) + r;
}

FN(fFormat)
{
    if (nulo(argv[0]))
        return sqlite3_result_null(ctx);
    const QString patron = argc > 1 ? texto(argv[1]) : QString();
    const int t = sqlite3_value_type(argv[0]);
    if (patron.isEmpty()) {
        if (t == SQLITE_FLOAT)
            return resultado(ctx, QString::number(sqlite3_value_double(argv[0]), 'g', 15));
        return resultado(ctx, texto(argv[0]));
    }
    if (t == SQLITE_INTEGER || t == SQLITE_FLOAT)
        return resultado(ctx, formatoNumero(sqlite3_value_double(argv[0]), patron));
    // A text is tried as a date first, then as a number, and otherwise comes back unchanged.
    // Numeric values have already returned above, so they go by the number pattern.
    bool ok = false;
    const QDateTime f = fechaValor(argv[0], &ok);
    if (ok)
        return resultado(ctx, formatoFecha(f, patron));
    double d = numeroValor(argv[0], &ok);
    if (ok)
        return resultado(ctx, formatoNumero(d, patron));
    resultado(ctx, texto(argv[0]));
}

#undef FN

// argumentos is SQLite's argument count, with -1 for any number. determinista may be true only if
// equal arguments give equal results, since SQLite may then reuse a result within a query.
struct Registro {
    const char* nombre;
    int argumentos;
    void (*fn)(sqlite3_context*, int, sqlite3_value**);
    bool determinista;
};

} // namespace

QDateTime ahora()
{
    QDateTime f = fuenteHora ? fuenteHora() : QDateTime::currentDateTime();
    // Fractions of a second are dropped, and FechaHora keeps the day and time as read while
    // dropping the zone.
    return FechaHora(f.date(), QTime(f.time().hour(), f.time().minute(), f.time().second()));
}

// The first difference in weight decides, and a text that is the start of another comes before it.
// So cana < caña < caoba, while Ángel and ANGEL compare as 0. No tie-break separates such texts,
// so = and UNIQUE treat them as equal too.
int compararTexto(const char* a, int na, const char* b, int nb)
{
    const auto* pa = reinterpret_cast<const unsigned char*>(a);
    const auto* pb = reinterpret_cast<const unsigned char*>(b);
    const auto* fa = pa + na;
    const auto* fb = pb + nb;
    while (pa < fa && pb < fb) {
        quint32 wa, wb;
        if (*pa < 0x80 && *pb < 0x80) {
            wa = pesoAscii(*pa++);
            wb = pesoAscii(*pb++);
        } else {
            wa = peso(siguiente(pa, fa));
            wb = peso(siguiente(pb, fb));
        }
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    if (pa < fa)
        return 1;
    if (pb < fb)
        return -1;
    return 0;
}

namespace {
// Uses the collation's weights, so LIKE ignores case and accents just as = does, and n doesn't
// match ñ.
bool igualCar(QChar a, QChar b)
{
    return peso(a.unicode()) == peso(b.unicode());
}

// Matches a [list] at patron[i] (after '['); returns the index after ']' or -1 when malformed.
int lista(const QString& p, int i, QChar c, bool* coincide)
{
    bool negada = false;
    if (i < p.size() && p[i] == QLatin1Char('!')) {
        negada = true;
        ++i;
    }
    bool hay = false;
    bool primero = true;
    // A ] standing first, also after !, is a member of the list and not its end, so []] matches a
    // ].
    while (i < p.size() && (p[i] != QLatin1Char(']') || primero)) {
        primero = false;
        const QChar desde = p[i];
        // A - makes a range only with a character on both sides; in [a-] it is literal. Ranges go
        // by weight: [a-c] spans 194 to 198, so Á, 194, is inside.
        if (i + 2 < p.size() && p[i + 1] == QLatin1Char('-') && p[i + 2] != QLatin1Char(']')) {
            const quint32 w = peso(c.unicode());
            if (w >= peso(desde.unicode()) && w <= peso(p[i + 2].unicode()))
                hay = true;
            i += 3;
        } else {
            if (igualCar(desde, c))
                hay = true;
            ++i;
        }
    }
    if (i >= p.size())
        return -1;
    *coincide = hay != negada;
    return i + 1;
}
} // namespace

bool comoJet(const QString& s, const QString& p)
{
    int i = 0, j = 0;
    // The last * seen and the text position it was tried from. On a mismatch the pattern goes back
    // to just after that * and the * takes in one more character; earlier stars needn't be tried
    // again. With "*sa" on casa, c and a fail, then s and a match from index 2.
    int estrellaP = -1, estrellaS = 0;
    while (i < s.size()) {
        bool avanza = false;
        int siguienteP = j + 1;
        if (j < p.size()) {
            const QChar c = p[j];
            if (c == QLatin1Char('*')) {
                estrellaP = j++;
                estrellaS = i;
                continue;
            }
            if (c == QLatin1Char('?')) {
                avanza = true;
            } else if (c == QLatin1Char('#')) {
                avanza = s[i].isDigit();
            } else if (c == QLatin1Char('[')) {
                bool coincide = false;
                const int fin = lista(p, j + 1, s[i], &coincide);
                if (fin < 0)
                    avanza = igualCar(c, s[i]);
                else {
                    avanza = coincide;
                    siguienteP = fin;
                }
            } else {
                avanza = igualCar(c, s[i]);
            }
        }
        if (avanza) {
            ++i;
            j = siguienteP;
        } else if (estrellaP >= 0) {
            j = estrellaP + 1;
            i = ++estrellaS;
        } else {
            return false;
        }
    }
    // The text is used up. Remaining stars match nothing, so casa fits casa*, but any other rest
    // of the pattern is a mismatch.
    while (j < p.size() && p[j] == QLatin1Char('*'))
        ++j;
    return j == p.size();
}

void registrarFunciones(sqlite3* db)
{
    // The name has to be the one definicionColumna writes; a connection without it can't sort or
    // compare those columns.
    sqlite3_create_collation(db, "ESPANOL", SQLITE_UTF8, nullptr, colacion);
    // SQLite tells functions apart by name and argument count, so an optional argument needs a row
    // of its own. jet_date and jet_now aren't marked deterministic because the clock moves.
    static const Registro tabla[] = {
        {"like", 2, fLike, true},
        {"jet_nz", 1, fNz, true},
        {"jet_nz", 2, fNz, true},
        {"jet_isnull", 1, fIsNull, true},
        {"jet_left", 2, fLeft, true},
        {"jet_right", 2, fRight, true},
        {"jet_mid", 2, fMid, true},
        {"jet_mid", 3, fMid, true},
        {"jet_len", 1, fLen, true},
        {"jet_ucase", 1, fUCase, true},
        {"jet_lcase", 1, fLCase, true},
        {"jet_cstr", 1, fCStr, true},
        {"jet_clng", 1, fNumero<redondeoJet, true, true>, true},
        {"jet_cdbl", 1, fNumero<identidad, false, true>, true},
        {"jet_int", 1, fNumero<suelo, false, false>, true},
        {"jet_fix", 1, fNumero<truncado, false, false>, true},
        {"jet_val", 1, fVal, true},
        {"jet_idiv", -1, fEnteros<cociente>, true},
        {"jet_mod", -1, fEnteros<resto>, true},
        {"jet_concat", -1, fConcatenar, true},
        {"jet_year", 1, fParteFecha<0>, true},
        {"jet_month", 1, fParteFecha<1>, true},
        {"jet_day", 1, fParteFecha<2>, true},
        {"jet_hour", 1, fParteFecha<3>, true},
        {"jet_minute", 1, fParteFecha<4>, true},
        {"jet_second", 1, fParteFecha<5>, true},
        {"jet_weekday", 1, fParteFecha<6>, true},
        {"jet_format", 1, fFormat, true},
        {"jet_format", 2, fFormat, true},
        {"jet_instr", 2, fInStr, true},
        {"jet_instr", 3, fInStr, true},
        {"jet_date", 0, fDate, false},
        {"jet_now", 0, fNow, false},
    };
    for (const Registro& r : tabla)
        sqlite3_create_function(db, r.nombre, r.argumentos,
                                SQLITE_UTF8 | (r.determinista ? SQLITE_DETERMINISTIC : 0), nullptr, r.fn, nullptr,
                                nullptr);
}

} // namespace dao::interno

namespace dao {
// The source takes effect at the next call of ahora, and a null pointer brings the system clock
// back. The function must stay callable for as long as it is set.
void FijarFuenteHora(QDateTime (*fuente)())
{
    interno::fuenteHora = fuente;
}
} // namespace dao
