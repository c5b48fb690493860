#include "schema/iban.h"

#include <cmath>
#include <limits>
#include <optional>

namespace brv {
namespace {

// Reads a number from the start of the text the lenient way: sign, digits,
// decimal point, exponent ("E" or "D"), stopping at the first character that
// cannot go on; no digits at all read as 0. Rounded half to even; nothing when
// it does not fit a signed 32-bit integer.
std::optional<qint64> valor(const QString& texto)
{
    QString n;
    int i = 0;
    const int largo = int(texto.size());
    if (i < largo && (texto[i] == QLatin1Char('+') || texto[i] == QLatin1Char('-')))
        n += texto[i++];
    while (i < largo && texto[i].isDigit() && texto[i].unicode() < 128)
        n += texto[i++];
    if (i < largo && texto[i] == QLatin1Char('.')) {
        n += texto[i++];
        while (i < largo && texto[i].isDigit() && texto[i].unicode() < 128)
            n += texto[i++];
    }
    if (i < largo && (texto[i].toUpper() == QLatin1Char('E') || texto[i].toUpper() == QLatin1Char('D'))) {
        QString e = QStringLiteral("e");
        int j = i + 1;
        if (j < largo && (texto[j] == QLatin1Char('+') || texto[j] == QLatin1Char('-')))
            e += texto[j++];
        const int inicio = j;
        while (j < largo && texto[j].isDigit() && texto[j].unicode() < 128)
            e += texto[j++];
        if (j > inicio)
            n += e;
    }
    bool hayCifras = false;
    for (QChar c : n)
        hayCifras = hayCifras || c.isDigit();
    bool ok = false;
    const double d = hayCifras ? n.toDouble(&ok) : 0.0;
    if (hayCifras && !ok)
        return std::nullopt; // too large to read
    const double r = std::nearbyint(d); // the default rounding mode rounds halves to even
    if (!std::isfinite(r) || r > std::numeric_limits<qint32>::max() || r < std::numeric_limits<qint32>::min())
        return std::nullopt;
    return qint64(r);
}

} // namespace

std::optional<QString> ControlMod97(const QString& junto)
{
    const QString trozos[] = {junto.mid(0, 9), junto.mid(9, 7), junto.mid(16, 7), junto.mid(23, 6)};
    std::optional<qint64> v = valor(trozos[0]);
    if (!v)
        return std::nullopt;
    qint64 resto = *v % 97;
    for (int i = 1; i < 4; ++i) {
        v = valor(QString::number(resto) + trozos[i]);
        if (!v)
            return std::nullopt;
        resto = *v % 97;
    }
    QString control = QString::number(98 - resto);
    if (control.size() == 1)
        control.prepend(QLatin1Char('0'));
    return control;
}

bool EsPrefijoIban(const QString& prefijo)
{
    if (prefijo.size() != 4)
        return false;
    auto letra = [](QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); };
    auto cifra = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    return letra(prefijo[0]) && letra(prefijo[1]) && cifra(prefijo[2]) && cifra(prefijo[3]);
}

QString CalcularControlIban(const QString& cuentaOriginal, const QString& paisOriginal)
{
    if (cuentaOriginal.isEmpty())
        return QString();
    QString cuenta = cuentaOriginal;
    cuenta.remove(QLatin1Char(' '));
    const QString pais = paisOriginal.toUpper();
    QString digitosPais;
    for (QChar c : pais) {
        const int codigo = c.unicode() < 256 ? int(c.unicode()) : int(uchar(QString(c).toLatin1().at(0)));
        digitosPais += QString::number(codigo - 55);
    }
    while (digitosPais.size() < 6)
        digitosPais += QLatin1Char('0');
    const std::optional<QString> control = ControlMod97(cuenta + digitosPais);
    if (!control)
        return QStringLiteral("ZZZZ");
    return pais + *control;
}

} // namespace brv
