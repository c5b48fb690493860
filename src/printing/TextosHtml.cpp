/*
 * Builds file names and cleans or escapes text for the pages written as HTML. Numbers take one of
 * two routes: ordinary fractions are written straight into a stack buffer, and everything else
 * goes through the general formatter, whose first comma becomes a point. Both routes must give the
 * same text, so a change in one has to be matched in the other.
 */
#include "printing/TextosHtml.h"

#include "core/AjustesFormato.h"
#include "core/modFormatos.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace brv {

QString RaizNombreFichero(const QString& clase)
{
    const qsizetype blanco = clase.indexOf(QLatin1Char(' '));
    QString palabra = (blanco < 0 ? clase : clase.left(blanco)).toLower();
    palabra.chop(palabra == QLatin1String("albaranes") ? 2 : 1);
    return palabra;
}

QString NombreFicheroHtml(const QString& clase, qint32 numero)
{
    return RaizNombreFichero(clase) + FormatearValor(QVariant(numero)) + QStringLiteral(".htm");
}

namespace {

// A fraction of ordinary size shows its shortest form (15 significant
// digits, no grouping, no exponent): written straight with its point into
// `buf`, as the formatter and the change of the comma would write it, for
// the many positions of a page; its length, or 0 for any other value.
qsizetype fraccionConPunto(double v, char (&buf)[40])
{
    const double a = std::fabs(v);
    const QChar separador = AjustesFormato().separadorDecimal;
    // The bounds are those between which general notation with 15 digits avoids an exponent. Whole
    // numbers are left to the formatter, which groups them, and NaN fails the comparison with
    // 1e-4.
    if (v != std::trunc(v) && a >= 1e-4 && a < 1e15 && (separador == QLatin1Char(',') || separador == QLatin1Char('.'))) {
        const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
        // No terminating zero is written, so callers must use this length: 12.5 gives 4.
        return qsizetype(r.ptr - buf);
    }
    return 0;
}

} // namespace

void NumeroConPuntoDecimalUtf8(double valor, QByteArray& texto)
{
    char buf[40];
    if (const qsizetype n = fraccionConPunto(valor, buf)) {
        texto.resize(n);
        std::memcpy(texto.data(), buf, size_t(n));
        return;
    }
    texto = NumeroConPuntoDecimal(QVariant(valor)).toUtf8();
}

QString NumeroConPuntoDecimal(const QVariant& valor)
{
    // Reading the raw pointer as a double is valid only after this type check.
    if (valor.typeId() == QMetaType::Double) {
        char buf[40];
        if (const qsizetype n = fraccionConPunto(*static_cast<const double*>(valor.constData()), buf))
            return QString::fromLatin1(buf, n);
    }
    QString texto = FormatearValor(valor);
    const qsizetype coma = texto.indexOf(QLatin1Char(','));
    if (coma >= 0)
        texto[coma] = QLatin1Char('.');
    return texto;
}

QString QuitarSaltosLinea(const QString& texto)
{
    // A text without line breaks is returned as it came, sharing its data instead of being
    // rebuilt.
    const auto salto = [](QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); };
    if (std::none_of(texto.cbegin(), texto.cend(), salto))
        return texto;
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto)
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            r += c;
    return r;
}

QString EscaparHtml(const QString& texto)
{
    const auto especial = [](QChar c) {
        return c == QLatin1Char('&') || c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('"')
               || c == QLatin1Char('\'');
    };
    if (std::none_of(texto.cbegin(), texto.cend(), especial))
        return texto;
    QString r;
    r.reserve(texto.size() + 8);
    // One pass over the source, so the ampersands of inserted entities are not escaped again. A
    // text that already holds entities does change: "&lt;" becomes "&amp;lt;", so escape once.
    for (const QChar c : texto) {
        switch (c.unicode()) {
        case '&': r += QLatin1String("&amp;"); break;
        case '<': r += QLatin1String("&lt;"); break;
        case '>': r += QLatin1String("&gt;"); break;
        case '"': r += QLatin1String("&quot;"); break;
        case '\'': r += QLatin1String("&#39;"); break;
        default: r += c;
        }
    }
    return r;
}

} // namespace brv
