#pragma once
// The article reference drawn as a Code 39 bar code for the screen. Nothing
// is printed or stored from this drawing.

#include <QColor>
#include <QImage>
#include <QString>

namespace brv {

// The pattern of one character in this notation: "1" is a gap module then a
// narrow bar, "2" a gap module then a wide bar (two modules), a blank one more
// gap module. Five digits per character, thirteen modules with its leading
// gap. Empty for a character Code 39 has no symbol for.
QString PatronCodigo39(QChar caracter);

// Module width in pixels for a picture alto pixels high: a fortieth of the
// height, rounded to the nearest whole number (halves to the even one), at
// least 1.
int ModuloCodigo39(int alto);

// Draws texto (upper-cased) between the start and stop characters into
// destino, which keeps its size: the picture is first filled with fondo,
// gaps are light grey and bars black, every bar and gap takes the whole
// height, starting at the left edge with no quiet zone. An empty text leaves
// the picture cleared. A text holding any character Code 39 cannot carry
// (an accented letter, "#", a "*" inside it...) leaves the picture cleared
// too, since a symbol without those characters would stand for another
// reference; the result is then the message that says so. Empty on success.
QString DibujarCodigo39(const QString& texto, QImage& destino, const QColor& fondo);

} // namespace brv
