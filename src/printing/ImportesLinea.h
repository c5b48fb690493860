#pragma once
// The amounts of one document line, as the totals engine adds them.

#include "printing/modTotales.h"

namespace brv {

// Amounts of one line, each rounded to `decimales` (the document currency's):
// the gross, quantity × price (the price rounded to those decimals first);
// the net, the gross less its discount (the percent rounded to the discount
// decimals), rounded on its own; and the line discount, the difference of
// the two, so that gross − discount = net to the cent. The printed line
// amount is the net.
struct ImportesLinea {
    double bruto = 0;
    double descuento = 0;
    double neto = 0;
};
ImportesLinea CalcularImportesLinea(const LineaTotales& linea, int decimales, const AjustesImportes& ajustes);

} // namespace brv
