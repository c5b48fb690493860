#pragma once
// The small side lists of the document windows (the instalments of an
// invoice or a note, the tickets an invoice took): their columns, the rows
// of a document's instalments and the selected row's key.

#include "ui/EfectosDocumento.h"

#include <vector>

class QTreeWidget;

namespace brv {

// A column of a side list: its title, its width in twips and a usual value.
struct ColumnaListaLateral {
    const char* titulo;
    int twips;
    const char* muestra;
};
// Empties the list and gives it its columns, one selectable row at a time.
void PrepararListaLateral(QTreeWidget* lista, const std::vector<ColumnaListaLateral>& columnas);
// The columns of a list of instalments: number, due date, amount, state and
// the bank's five, with the IBAN last when `conIban`.
void PrepararListaEfectos(QTreeWidget* lista, bool conIban);
// The instalments as rows, each amount in its own currency.
void MostrarEfectosEnLista(QTreeWidget* lista, const std::vector<ReciboDocumento>& efectos, bool conIban);
// The first column of the selected row (of the first row when none is selected).
QString TextoSeleccionadoLista(const QTreeWidget* lista);

} // namespace brv
