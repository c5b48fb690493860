#pragma once
// The rules of the numeric touch keypad frmCantidadPrecio: how its display
// changes with each key, its caption by mode, and the formatted result.
// Modes ("modelo"): "1" quantity, "2" price, "3" amount handed out, "4"
// initial balance; any other mode keeps the caption "Cantidad" and gives no
// result.

#include <QChar>
#include <QString>

#include <optional>

namespace brv {

// A digit: replaces a display of exactly "0", else is appended.
QString TecladoPulsarDigito(const QString& pantalla, int digito);
// The decimal separator: appended once; a second press does nothing.
QString TecladoPulsarDecimal(const QString& pantalla, QChar separador);
// Removes the last character; one character or none leaves "0".
QString TecladoBorrarUltimo(const QString& pantalla);

// The keypad's caption by mode, with the reference text appended in modes
// "1" to "3"; nothing for a mode that keeps the designer caption.
std::optional<QString> TecladoTitulo(const QString& modelo, const QString& refArticulo);
// Whether the mode moves the keypad further down (mode "4", 1000 twips).
int TecladoDesplazamientoTwips(const QString& modelo);
// The accepted display as text formatted by the mode: quantities with the
// company's quantity decimals, amounts with those of the main currency.
// Nothing for a mode outside the list.
std::optional<QString> TecladoResultado(const QString& modelo, const QString& pantalla);
// Why the display may not be handed back by the mode: a quantity (mode "1")
// or an amount (modes "2" to "4") that is no number within its bound
// ("La cantidad no es válida.", "El importe no es válido."). Nothing when it
// may, and for a mode outside the list.
std::optional<QString> TecladoMotivoNoValido(const QString& modelo, const QString& pantalla);
// The decimal separator the keypad types.
QChar TecladoSeparadorDecimal();

} // namespace brv
