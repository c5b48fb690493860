/*
 * Cleans, pads and filters texts for the bank file and derives the creditor identifier.
 * CalcularIdentificadorAcreedor relies on NormalizarTexto to clean the tax number and on
 * ControlMod97 for the check digits. The functions share no state and work on copies, so they may
 * be called in any order. The letter and digit tests cover plain ASCII ranges, so an accented
 * letter fails them.
 */
#include "treasury/normaBanco.h"

#include "platform/Errores.h"
#include "schema/iban.h"

#include <limits>
#include <optional>

namespace brv {
namespace {

bool letraMayuscula(QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); }
bool cifra(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

bool caracterSepa(QChar c)
{
    return letraMayuscula(c) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || cifra(c)
           || QStringLiteral(" /-?:().,'+").contains(c);
}

} // namespace

QString NormalizarTexto(const QString& texto, qint16 modo, const QString& quitar, const QString& sustituir)
{
    QString r = texto;
    // Removal runs before substitution, so a character named in both lists is gone before its pair
    // is tried.
    for (QChar c : quitar)
        r.remove(c);
    for (qsizetype i = 0; i < sustituir.size(); i += 2) {
        if (i + 1 < sustituir.size())
            r.replace(sustituir[i], sustituir[i + 1]);
        else
            r.remove(sustituir[i]);
    }
    if (modo == kMayusculas)
        r = r.toUpper();
    else if (modo == kMinusculas)
        r = r.toLower();
    qsizetype inicio = 0;
    qsizetype fin = r.size();
    while (inicio < fin && r[inicio] == QLatin1Char(' '))
        ++inicio;
    while (fin > inicio && r[fin - 1] == QLatin1Char(' '))
        --fin;
    return r.mid(inicio, fin - inicio);
}

QString CalcularIdentificadorAcreedor(const QString& nif, const QString& codigoComercial, const QString& paisOriginal,
                                      bool conSeparadores)
{
    if (nif.isEmpty())
        return QString();
    QString limpio = NormalizarTexto(nif, kMayusculas, kQuitarDeNif, QString());
    // At most one zero is added: the eight characters "1234567L" become "01234567L".
    if (limpio.size() < 9)
        limpio.prepend(QLatin1Char('0'));
    for (QChar c : limpio)
        if (!letraMayuscula(c) && !cifra(c))
            return QStringLiteral("ZZZZ");
    const QString pais = paisOriginal.toUpper();
    const QString origen = limpio + pais + QStringLiteral("00");
    QString digitos;
    // A to Z become 10 to 35: "B12345678" with "ES" gives 11 12345678 14 28 00, whose control is
    // 97.
    for (QChar c : origen)
        digitos += letraMayuscula(c) ? QString::number(c.unicode() - 55) : QString(c);
    const std::optional<QString> control = ControlMod97(digitos);
    if (!control)
        return QStringLiteral("ZZZZ");
    if (conSeparadores)
        return pais + *control + QLatin1Char('-') + codigoComercial + QLatin1Char('-') + limpio;
    return pais + *control + codigoComercial + limpio;
}

QString RellenarDerecha(const QString& texto, qint16 longitud, const QString& relleno)
{
    // Computed in 64 bits so that the range test itself cannot overflow; a negative n within range
    // adds nothing.
    const qint64 n = qint64(longitud) - qint64(texto.size());
    if (n < std::numeric_limits<qint16>::min() || n > std::numeric_limits<qint16>::max())
        throw ErrorNumerado(6, QStringLiteral("Desbordamiento"));
    QString r = texto;
    for (qint64 i = 0; i < n; ++i)
        r += relleno;
    return r;
}

QString TextoSepa(const QString& texto, int ancho)
{
    QString r;
    // KD splits "Ñ" into "N" and a combining tilde, and caracterSepa drops the tilde. The cut
    // comes afterwards, so dropped characters take up no width.
    for (QChar c : texto.normalized(QString::NormalizationForm_KD))
        if (caracterSepa(c))
            r += c;
    return r.left(ancho);
}

} // namespace brv
