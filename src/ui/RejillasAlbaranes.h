#pragma once
// The two delivery-note grids of the invoicing windows, available and
// chosen: a note moves from one to the other as a whole row.

class QTableWidget;

namespace brv {

// Moves the current row of `origen` to the end of `destino`, which stands
// on it; `origen` stands on the row that took its place (or the last one)
// and takes the focus. Nothing happens without a current row.
void MoverFilaRejilla(QTableWidget* origen, QTableWidget* destino);

} // namespace brv
