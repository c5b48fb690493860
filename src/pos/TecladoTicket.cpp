/*
 * Composes the keypad's display text; each function takes the current text and returns the new
 * one, without keeping state.
 */
#include "pos/TecladoTicket.h"

#include "core/modCantidadPrecio.h"

namespace brv {

QString TeclaNumeroTicket(const QString& pantalla, int indice, QChar separador)
{
    if (indice >= 0 && indice <= 9)
        return pantalla + QChar(u'0' + indice);
    if (indice == 10)
        return TecladoPulsarDecimal(pantalla, separador);
    // An index outside 0 to 10 changes nothing.
    return pantalla;
}

QString TeclaMenosTicket(const QString& pantalla) { return QStringLiteral("-") + pantalla; }

QChar SeparadorTecladoTicket() { return TecladoSeparadorDecimal(); }

} // namespace brv
