/*
 * Hands a row's items from one grid to the other without copying them.
 */
#include "ui/RejillasAlbaranes.h"

#include <QTableWidget>

namespace brv {

void MoverFilaRejilla(QTableWidget* origen, QTableWidget* destino)
{
    const int r = origen->currentRow();
    if (r < 0)
        return;
    const int nueva = destino->rowCount();
    destino->insertRow(nueva);
    // takeItem gives up ownership first, as setItem refuses an item that a table still owns.
    for (int c = 0; c < origen->columnCount(); ++c)
        destino->setItem(nueva, c, origen->takeItem(r, c));
    destino->setCurrentCell(nueva, 0);
    origen->removeRow(r);
    origen->setCurrentCell(r < origen->rowCount() ? r : origen->rowCount() - 1, 0);
    origen->setFocus();
}

} // namespace brv
