/*
 * Draws a text as a Code 39 barcode across the full height of an image. The text is put in
 * capitals and checked against the pattern table before any bar is painted, so a refusal leaves
 * the plain background and returns a message. An empty return means that the code was drawn or
 * that there was no text.
 */
#include "masters/Codigo39.h"

#include <QPainter>

#include <array>
#include <utility>

namespace brv {

namespace {

// Every character the symbology carries with its pattern; "*" is the start
// and stop character and never part of the data.
constexpr std::array<std::pair<char, const char*>, 44> kTablaCodigo39{{
    {'0', "11 221"}, {'1', "21 112"}, {'2', "12 112"}, {'3', "22 111"}, {'4', "11 212"},
    {'5', "21 211"}, {'6', "12 211"}, {'7', "11 122"}, {'8', "21 121"}, {'9', "12 121"},
    {'A', "211 12"}, {'B', "121 12"}, {'C', "221 11"}, {'D', "112 12"}, {'E', "212 11"},
    {'F', "122 11"}, {'G', "111 22"}, {'H', "211 21"}, {'I', "121 21"}, {'J', "112 21"},
    {'K', "2111 2"}, {'L', "1211 2"}, {'M', "2211 1"}, {'N', "1121 2"}, {'O', "2121 1"},
    {'P', "1221 1"}, {'Q', "1112 2"}, {'R', "2112 1"}, {'S', "1212 1"}, {'T', "1122 1"},
    {'U', "2 1112"}, {'V', "1 2112"}, {'W', "2 2111"}, {'X', "1 1212"}, {'Y', "2 1211"},
    {'Z', "1 2211"}, {' ', "1 2121"}, {'-', "1 1122"}, {'.', "2 1121"}, {'$', "1 1 1 11"},
    {'/', "1 1 11 1"}, {'+', "1 11 1 1"}, {'%', "11 1 1 1"}, {'*', "1 1221"},
}};

constexpr QChar kInicioParada = u'*';

} // namespace

QString PatronCodigo39(QChar caracter)
{
    for (const auto& [letra, patron] : kTablaCodigo39)
        if (caracter == QChar::fromLatin1(letra))
            return QString::fromLatin1(patron);
    // The empty pattern is how DibujarCodigo39 recognises a character it must refuse.
    return {};
}

int ModuloCodigo39(int alto)
{
    // Rounds height / 40 to the nearest whole number, halves going to the even one, with 1 as the
    // minimum: 60 gives 2, 100 also gives 2, and 20 gives 0, raised to 1.
    const int cociente = alto / 40;
    const int resto = alto % 40;
    int modulo = cociente;
    if (resto * 2 > 40 || (resto * 2 == 40 && cociente % 2 == 1))
        ++modulo;
    return modulo < 1 ? 1 : modulo;
}

QString DibujarCodigo39(const QString& texto, QImage& destino, const QColor& fondo)
{
    destino.fill(fondo);
    const QString mayusculas = texto.toUpper();
    if (mayusculas.isEmpty())
        return {};

    QString rechazados;
    // The asterisk has a pattern but is refused as data, since it would read as the stop
    // character. Each refused character is listed once.
    for (const QChar c : mayusculas)
        if ((c == kInicioParada || PatronCodigo39(c).isEmpty()) && !rechazados.contains(c))
            rechazados += c;
    if (!rechazados.isEmpty())
        return QStringLiteral("La referencia tiene caracteres que el código de barras 39 no admite (%1): "
                              "no se dibuja el código.")
            .arg(rechazados);

    const int w = ModuloCodigo39(destino.height());
    const int alto = destino.height();
    QPainter pintor(&destino);
    const QColor hueco(192, 192, 192);
    const QColor barra(0, 0, 0);
    int pluma = 0;
    auto rellenar = [&](int ancho, const QColor& color) {
        pintor.fillRect(pluma, 0, ancho, alto, color);
        pluma += ancho;
    };
    const QString simbolo = kInicioParada + mayusculas + kInicioParada;
    for (const QChar c : simbolo) {
        // Every pattern symbol starts with a gap of one module, so a space, which adds no bar,
        // widens the gap to two. For '0', "11 221" makes 6 gap modules and 7 bar modules, 13 in
        // all.
        for (const QChar s : PatronCodigo39(c)) {
            rellenar(w, hueco);
            if (s == u'1')
                rellenar(w, barra);
            else if (s == u'2')
                rellenar(2 * w, barra);
        }
    }
    return {};
}

} // namespace brv
