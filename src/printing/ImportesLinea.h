#pragma once
// The amounts of one document line, as the totals engine adds them.

#include "printing/modTotales.h"

namespace brv {

// Amounts of one line: quantity × price (the price rounded to `decimales`,
// the document currency's), the line discount (its percent rounded to the
// discount decimals) and the net. Unrounded: the totals add them as they come.
struct ImportesLinea {
    double bruto = 0;
    double descuento = 0;
    double neto = 0;
};
ImportesLinea CalcularImportesLinea(const LineaTotales& linea, int decimales, const AjustesImportes& ajustes);

} // namespace brv
