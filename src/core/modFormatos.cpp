#include "core/modFormatos.h"

#include "core/AjustesFormato.h"
#include "core/LimitesValores.h"
#include "core/Reloj.h"
#include "platform/Errores.h"
#include "platform/dao/FechaHora.h"

#include <QCollator>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>

namespace brv {
namespace {

// The decimal digits of a magnitude: d[0..n) without trailing zeros, the
// first of them worth 10^exp. No digits means zero.
struct Digitos {
    char d[48];
    int n = 0;
    int exp = 0;
};

// |valor| as decimal digits: `cifras` significant digits, or the shortest
// form that reads back as the same number when `cifras` is 0.
Digitos digitosDe(double valor, bool simple, int cifras)
{
    Digitos r;
    char buf[64];
    const double a = std::fabs(valor);
    if (a == 0)
        return r;
    std::to_chars_result fin;
    if (cifras > 0)
        fin = simple ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(a), std::chars_format::scientific,
                                     cifras - 1)
                     : std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, cifras - 1);
    else
        fin = simple ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(a), std::chars_format::scientific)
                     : std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific);
    const char* p = buf;
    for (; p < fin.ptr && *p != 'e'; ++p)
        if (*p != '.')
            r.d[r.n++] = *p;
    int e = 0;
    std::from_chars(p + 1 + (p[1] == '+'), fin.ptr, e);
    r.exp = e;
    while (r.n > 0 && r.d[r.n - 1] == '0')
        --r.n;
    return r;
}

// The significant digits the program reads a value with: 7 for a float, 15
// for a double, as the shortest decimal form shows them.
int cifrasLeidas(bool simple) { return simple ? 7 : 15; }

// |valor| with the significant digits the program reads it with.
Digitos descomponer(double valor, bool simple)
{
    return digitosDe(valor, simple, cifrasLeidas(simple));
}

// Rounds the digits to that many decimals, halves away from zero (the
// digits are a magnitude, so rounding up is away from zero).
void redondear(Digitos& g, int decimales)
{
    const int conservar = g.exp + decimales + 1;
    if (conservar >= g.n)
        return;
    if (conservar < 0) {
        g.n = 0;
        return;
    }
    const bool subir = g.d[conservar] >= '5';
    g.n = conservar;
    if (subir) {
        int i = g.n - 1;
        while (i >= 0 && g.d[i] == '9')
            --i;
        if (i < 0) {
            g.d[0] = '1';
            g.n = 1;
            ++g.exp;
        } else {
            ++g.d[i];
            g.n = i + 1;
        }
    }
    while (g.n > 0 && g.d[g.n - 1] == '0')
        --g.n;
}

// The one rule for halves, shared by the formatter, Redondear and the
// amount in words: the value is read with the significant digits the
// program reads it with (so 2.675, held a hair below in binary, is a half),
// unless those digits stop short of the digit after the wanted decimals;
// then, at magnitudes where that happens (a trillion to the thousandth, ten
// trillion to the cent), it is read with every digit the double holds, in
// its shortest exact form. The digits are then rounded half away from zero.
constexpr double kPotenciasDeDiez[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};

// The whole part of a magnitude below 1e9 (exact: such a double converts to
// a 64-bit integer and back without loss), without a call into the maths
// library.
inline double EnteroBajo(double a) { return double(static_cast<qint64>(a)); }

Digitos digitosRedondeados(double valor, bool simple, int decimales)
{
    // A double whose scaled magnitude lies clearly off a half rounds the same
    // way under the rule below (its 15 digits differ from it by far less than
    // the margin, as in Redondear): its digits are those of the nearest
    // whole number of the scaled magnitude, and no text is needed.
    if (!simple && decimales >= 0 && decimales <= 8) {
        const double a = std::fabs(valor) * kPotenciasDeDiez[decimales];
        if (a < 1e8 && std::fabs(a - EnteroBajo(a) - 0.5) > 1e-6) {
            Digitos r;
            char inverso[12];
            int k = 0;
            for (auto n = static_cast<quint64>(EnteroBajo(a + 0.5)); n > 0; n /= 10)
                inverso[k++] = static_cast<char>('0' + n % 10);
            r.exp = k - 1 - decimales;
            while (k > 0)
                r.d[r.n++] = inverso[--k];
            while (r.n > 0 && r.d[r.n - 1] == '0')
                --r.n;
            return r;
        }
    }
    Digitos g = descomponer(valor, simple);
    if (g.exp + decimales + 1 >= cifrasLeidas(simple))
        g = digitosDe(valor, simple, 0);
    redondear(g, decimales);
    return g;
}

// Writes the digits with at least minDec and at most maxDec decimals
// (already rounded to maxDec), grouped in thousands when asked.
QString componer(const Digitos& g, bool negativo, int minDec, int maxDec, bool agrupar)
{
    const AjustesFormatoEmpresa& a = AjustesFormato();
    int fracciones = maxDec;
    while (fracciones > minDec) {
        const int i = g.exp + fracciones;
        if (i >= 0 && i < g.n && g.d[i] != '0')
            break;
        --fracciones;
    }
    const int enteras = g.exp >= 0 ? g.exp + 1 : 1;
    const bool miles = agrupar && !a.separadorMiles.isNull();
    QString s;
    s.resize((negativo && g.n > 0 ? 1 : 0) + enteras + (miles ? (enteras - 1) / 3 : 0)
             + (fracciones > 0 ? fracciones + 1 : 0));
    QChar* o = s.data();
    if (negativo && g.n > 0)
        *o++ = QLatin1Char('-');
    for (int i = 0; i < enteras; ++i) {
        if (miles && i > 0 && (enteras - i) % 3 == 0)
            *o++ = a.separadorMiles;
        const int k = g.exp >= 0 ? i : -1;
        *o++ = QLatin1Char(k >= 0 && k < g.n ? g.d[k] : '0');
    }
    if (fracciones > 0) {
        *o++ = a.separadorDecimal;
        for (int f = 1; f <= fracciones; ++f) {
            const int k = g.exp + f;
            *o++ = QLatin1Char(k >= 0 && k < g.n ? g.d[k] : '0');
        }
    }
    return s;
}

// The texts composed last, by everything they depend on: the screens show
// the same few figures over and over (a quantity of 1, a rate of 21, an
// amount of 0,00), and a text found here is shared instead of composed.
class TextosRecientes {
public:
    QString texto(double valor, bool simple, int minDec, int maxDec, bool agrupar)
    {
        if (minDec < 0 || minDec > 255 || maxDec < 0 || maxDec > 255)
            return componer(digitosRedondeados(valor, simple, maxDec), valor < 0, minDec, maxDec, agrupar);
        const AjustesFormatoEmpresa& a = AjustesFormato();
        // The value's bits, and in one word the decimals, the flags and both
        // separators.
        const quint64 bits = std::bit_cast<quint64>(valor);
        const quint64 forma = quint64(minDec) | quint64(maxDec) << 8 | quint64(simple) << 16 |
                              quint64(agrupar) << 17 | quint64(a.separadorDecimal.unicode()) << 24 |
                              quint64(a.separadorMiles.unicode()) << 40;
        const quint64 h = ((bits ^ (bits >> 29)) * 0x9E3779B97F4A7C15ull ^ forma) * 0x9E3779B97F4A7C15ull;
        Entrada& e = entradas_[size_t(h >> 56)];
        if (e.usada && e.bits == bits && e.forma == forma)
            return e.texto;
        e.bits = bits;
        e.forma = forma;
        e.texto = componer(digitosRedondeados(valor, simple, maxDec), valor < 0, minDec, maxDec, agrupar);
        e.usada = true;
        return e.texto;
    }

private:
    struct Entrada {
        quint64 bits = 0, forma = 0;
        bool usada = false;
        QString texto;
    };
    std::array<Entrada, 256> entradas_{};
};

QString formatearNumero(double valor, bool simple, int minDec, int maxDec, bool agrupar)
{
    if (!std::isfinite(valor))
        return QString();
    thread_local TextosRecientes recientes;
    return recientes.texto(valor, simple, minDec, maxDec, agrupar);
}

QString formatearFraccionario(double valor, bool simple, std::optional<int> tipo)
{
    if (!tipo) {
        if (valor == std::trunc(valor))
            return formatearNumero(valor, simple, 0, 0, true);
        // The shortest form: every significant digit, no grouping.
        const Digitos g = descomponer(valor, simple);
        const int decimales = std::max(0, g.n - 1 - g.exp);
        return componer(g, valor < 0, 0, decimales, false);
    }
    if (*tipo == 9)
        return formatearNumero(valor, simple, 2, 6, true);
    const int decimales = std::max(0, DecimalesDeTipo(*tipo));
    return formatearNumero(valor, simple, decimales, decimales, true);
}

QString formatearEntero(qint64 valor, std::optional<int> tipo, int digitos)
{
    int ancho = 0;
    if (digitos > 0)
        ancho = digitos;
    else if (tipo && *tipo == 99)
        ancho = 5;
    const quint64 magnitud = valor < 0 ? -static_cast<quint64>(valor) : static_cast<quint64>(valor);
    if (ancho > 32) {
        QString s = QString::number(magnitud).rightJustified(ancho, QLatin1Char('0'));
        return valor < 0 ? QLatin1Char('-') + s : s;
    }
    // The digits written from the last one back, then the zeros and the sign,
    // and the text made once.
    char16_t cifras[40];
    char16_t* p = cifras + 40;
    quint64 resto = magnitud;
    do {
        *--p = char16_t(u'0' + resto % 10);
        resto /= 10;
    } while (resto != 0);
    while (cifras + 40 - p < ancho)
        *--p = u'0';
    if (valor < 0)
        *--p = u'-';
    return QString(reinterpret_cast<const QChar*>(p), cifras + 40 - p);
}

bool esFechaCero(const QDateTime& f)
{
    return f.date() == FechaCero() && f.time() == QTime(0, 0);
}

// A number rounded to a whole one, halves to even, within [minimo, maximo].
std::optional<qint64> enteroEnRango(const QString& texto, qint64 minimo, qint64 maximo)
{
    const std::optional<double> v = LeerNumeroRegional(texto);
    if (!v)
        return std::nullopt;
    const double r = std::nearbyint(*v);
    if (r < static_cast<double>(minimo) || r > static_cast<double>(maximo))
        return std::nullopt;
    return static_cast<qint64>(r);
}

} // namespace

QDate FechaCero()
{
    return QDate(1899, 12, 30);
}

namespace {

// "dd-mm-yyyy", written digit by digit: the general date writer goes through
// the locale and the calendar for every date of a list of many rows.
QString TextoFecha(const QDate& f)
{
    int anio = 0, mes = 0, dia = 0;
    f.getDate(&anio, &mes, &dia);
    if (anio < 0 || anio > 9999)
        return f.toString(QStringLiteral("dd-MM-yyyy"));
    const char16_t t[10] = {char16_t(u'0' + dia / 10),          char16_t(u'0' + dia % 10),         u'-',
                            char16_t(u'0' + mes / 10),          char16_t(u'0' + mes % 10),         u'-',
                            char16_t(u'0' + anio / 1000),       char16_t(u'0' + anio / 100 % 10),
                            char16_t(u'0' + anio / 10 % 10),    char16_t(u'0' + anio % 10)};
    return QString(reinterpret_cast<const QChar*>(t), 10);
}

} // namespace

QString FormatearValor(const QVariant& valor, std::optional<int> tipo, int digitos)
{
    // Figures and whole numbers are most of what is formatted.
    if (valor.typeId() == QMetaType::Double && !valor.isNull())
        return formatearFraccionario(*static_cast<const double*>(valor.constData()), false, tipo);
    if (valor.typeId() == QMetaType::Int && !valor.isNull())
        return formatearEntero(*static_cast<const int*>(valor.constData()), tipo, digitos);
    if (!valor.isValid() || valor.isNull())
        return QString();
    switch (valor.typeId()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
        return formatearEntero(valor.toLongLong(), tipo, digitos);
    case QMetaType::ULongLong:
        if (valor.toULongLong() > static_cast<quint64>(std::numeric_limits<qint64>::max()))
            return valor.toString();
        return formatearEntero(valor.toLongLong(), tipo, digitos);
    case QMetaType::Float:
        return formatearFraccionario(valor.toFloat(), true, tipo);
    case QMetaType::Double:
        return formatearFraccionario(valor.toDouble(), false, tipo);
    case QMetaType::QDate: {
        const QDate f = valor.toDate();
        return !f.isValid() || f == FechaCero() ? QString() : TextoFecha(f);
    }
    case QMetaType::QDateTime: {
        const QDateTime f = valor.toDateTime();
        return !f.isValid() || esFechaCero(f) ? QString() : TextoFecha(f.date());
    }
    case QMetaType::QString:
        return valor.toString();
    case QMetaType::Bool:
        return valor.toBool() ? QStringLiteral("Si") : QStringLiteral("No");
    case QMetaType::UChar:
    case QMetaType::SChar:
    case QMetaType::Char:
        return QString::number(valor.toInt());
    default:
        return valor.toString();
    }
}

QString FormatearDecimales(double valor, int decimales)
{
    const int d = std::max(0, decimales);
    return formatearNumero(valor, false, d, d, true);
}

double Redondear(double valor, int decimales)
{
    const auto& potencias = kPotenciasDeDiez;
    if (!std::isfinite(valor))
        return valor;
    const int d = std::max(0, decimales);
    // A value whose scaled fraction lies clearly off a half rounds the same
    // way under the rule below (its 15 digits differ from it by far less than
    // the margin), and the quotient is the same nearest double: no text needed.
    if (d <= 8) {
        const double v = valor * potencias[d];
        const double a = std::fabs(v);
        if (a < 1e8 && std::fabs(a - EnteroBajo(a) - 0.5) > 1e-6) {
            const double r = std::copysign(EnteroBajo(a + 0.5), v) / potencias[d];
            return r == 0 ? 0.0 : r;
        }
    }
    const Digitos g = digitosRedondeados(valor, false, d);
    if (g.n == 0)
        return 0.0;
    // The rounded digits read back as the nearest double.
    char buf[64];
    int k = 0;
    if (valor < 0)
        buf[k++] = '-';
    buf[k++] = g.d[0];
    buf[k++] = '.';
    for (int i = 1; i < g.n; ++i)
        buf[k++] = g.d[i];
    buf[k++] = 'e';
    const std::to_chars_result fin = std::to_chars(buf + k, buf + sizeof buf, g.exp);
    double r = 0;
    std::from_chars(buf, fin.ptr, r);
    return r;
}

std::optional<double> LeerNumeroRegional(const QString& texto)
{
    const AjustesFormatoEmpresa& a = AjustesFormato();
    const QStringView t = QStringView(texto).trimmed();
    char buf[400];
    int k = 0;
    int cifras = 0;
    bool decimal = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (k >= static_cast<int>(sizeof buf) - 1)
            return std::nullopt;
        if (i == 0 && (c == QLatin1Char('-') || c == QLatin1Char('+'))) {
            if (c == QLatin1Char('-'))
                buf[k++] = '-';
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            buf[k++] = static_cast<char>(c.unicode());
            ++cifras;
        } else if (c == a.separadorDecimal && !decimal) {
            decimal = true;
            buf[k++] = '.';
        } else if (c == a.separadorMiles && !decimal) {
            // thousands separators are read past, as the regional rules do
        } else {
            return std::nullopt;
        }
    }
    if (cifras == 0)
        return std::nullopt;
    // Up to 15 digits, as screens and cells hold them: the digits make an
    // exact whole number (below 2^53) and one division by an exact power of
    // ten rounds it as the full conversion below would.
    if (cifras <= 15) {
        static constexpr double kPotencias[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        quint64 entero = 0;
        int decimales = 0;
        bool enDecimales = false;
        for (int i = 0; i < k; ++i) {
            if (buf[i] == '.')
                enDecimales = true;
            else if (buf[i] != '-') {
                entero = entero * 10 + quint64(buf[i] - '0');
                decimales += enDecimales ? 1 : 0;
            }
        }
        const double magnitud = double(entero) / kPotencias[decimales];
        return buf[0] == '-' ? -magnitud : magnitud;
    }
    double v = 0;
    const std::from_chars_result r = std::from_chars(buf, buf + k, v);
    if (r.ec != std::errc() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<QTime> LeerHoraRegional(const QString& texto)
{
    static const QRegularExpression patron(QStringLiteral(R"(^(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?$)"));
    const QRegularExpressionMatch m = patron.match(texto.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QTime h(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).isEmpty() ? 0 : m.captured(3).toInt());
    if (!h.isValid())
        return std::nullopt;
    return h;
}

std::optional<QDateTime> LeerFechaRegional(const QString& texto)
{
    static const QRegularExpression patron(
        QStringLiteral(R"(^(\d{1,2})([-/.])(\d{1,2})(?:\2(\d{1,4}))?(?:\s+(\S+))?$)"));
    const QRegularExpressionMatch m = patron.match(texto.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    int anio = Hoy().year();
    const QString a = m.captured(4);
    if (!a.isEmpty()) {
        anio = a.toInt();
        if (a.size() <= 2)
            anio += anio < 30 ? 2000 : 1900;
    }
    const QDate d(anio, m.captured(3).toInt(), m.captured(1).toInt());
    if (!FechaValida(d))
        return std::nullopt;
    QTime h(0, 0);
    if (!m.captured(5).isEmpty()) {
        const std::optional<QTime> hora = LeerHoraRegional(m.captured(5));
        if (!hora)
            return std::nullopt;
        h = *hora;
    }
    return dao::FechaHora(d, h);
}

std::optional<QDate> LeerFechaTecleada(const QString& texto)
{
    std::optional<QDateTime> fecha = LeerFechaRegional(texto);
    if (!fecha && texto.size() >= 6)
        fecha = LeerFechaRegional(texto.left(2) + QLatin1Char('-') + texto.mid(2, 2) + QLatin1Char('-') + texto.mid(4));
    if (!fecha)
        return std::nullopt;
    return fecha->date();
}

double ConvertirTextoADouble(const QString& texto)
{
    return LeerNumeroRegional(texto).value_or(0.0);
}

qint32 ConvertirTextoALong(const QString& texto)
{
    return static_cast<qint32>(enteroEnRango(texto, std::numeric_limits<qint32>::min(),
                                             std::numeric_limits<qint32>::max()).value_or(0));
}

int ConvertirTextoAInteger(const QString& texto)
{
    return static_cast<int>(enteroEnRango(texto, -32768, 32767).value_or(0));
}

double ConvertirTextoASingle(const QString& texto)
{
    if (texto == QLatin1String("-"))
        return 0.0;
    if (texto.startsWith(QLatin1String("--")))
        return ConvertirTextoADouble(texto.mid(2));
    return ConvertirTextoADouble(texto);
}

int ConvertirTextoAByte(const QString& texto)
{
    if (texto.isEmpty())
        return 0;
    if (!LeerNumeroRegional(texto))
        throw ErrorNumerado(13, QStringLiteral("No coinciden los tipos"));
    const std::optional<qint64> v = enteroEnRango(texto, 0, 255);
    if (!v)
        throw ErrorNumerado(6, QStringLiteral("Desbordamiento"));
    return static_cast<int>(*v);
}

QDateTime ConvertirTextoAFecha(const QString& texto)
{
    if (texto.isEmpty())
        return dao::FechaHora(FechaCero());
    const std::optional<QDateTime> f = LeerFechaRegional(texto);
    if (!f)
        throw ErrorNumerado(13, QStringLiteral("No coinciden los tipos"));
    return *f;
}

qint32 ExtraerCodigo(const QString& texto, const QString& separador)
{
    const qsizetype p = texto.indexOf(separador.isEmpty() ? QStringLiteral("-") : separador);
    if (p < 2)
        return 0;
    return ConvertirTextoALong(texto.left(p - 1));
}

qint32 ExtraerNumeroTrasDosPuntos(const QString& texto)
{
    const qsizetype p = texto.indexOf(QLatin1Char(':'));
    return ConvertirTextoALong(p < 0 ? texto : texto.mid(p + 1));
}

QString QuitarParentesisFinal(const QString& texto)
{
    if (!texto.endsWith(QLatin1Char(')')))
        return texto;
    const qsizetype p = texto.indexOf(QLatin1Char('('));
    if (p < 0)
        return QString();
    QString r = texto.left(p);
    while (!r.isEmpty() && r.back().isSpace())
        r.chop(1);
    return r;
}

namespace {

bool EsNumero(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

} // namespace

int CompararValores(const QVariant& a, const QVariant& b, const QCollator& colacion)
{
    const bool na = a.isNull() || !a.isValid(), nb = b.isNull() || !b.isValid();
    if (na || nb)
        return int(nb) - int(na);
    if (EsNumero(a) && EsNumero(b)) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    if (a.typeId() == QMetaType::QDateTime && b.typeId() == QMetaType::QDateTime) {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    if (a.typeId() == QMetaType::QDate && b.typeId() == QMetaType::QDate) {
        const QDate x = a.toDate(), y = b.toDate();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    if (a.typeId() == QMetaType::Bool && b.typeId() == QMetaType::Bool)
        return int(a.toBool()) - int(b.toBool());
    return colacion.compare(a.toString(), b.toString());
}

} // namespace brv
