#pragma once
// The ticket screen's numeric keypad: how each key changes the number the
// display composes. The keys never touch the lines; the quantity, price
// and station buttons read and empty the display.

#include <QChar>
#include <QString>

namespace brv {

// Keys 0 to 9 append their digit; key 10 appends the decimal separator
// once (a display that already holds one keeps its text).
QString TeclaNumeroTicket(const QString& pantalla, int indice, QChar separador);
// The minus key puts one more "-" in front.
QString TeclaMenosTicket(const QString& pantalla);
// The separator the decimal key types: the application's own, never read
// from or written to the system's regional settings.
QChar SeparadorTecladoTicket();

} // namespace brv
