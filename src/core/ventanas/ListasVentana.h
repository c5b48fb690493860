#pragma once
// A list window's contents described for printing and export: the view's
// font, its visible columns with their titles, widths (in twips at the
// screen's resolution) and alignment, and its rows as the model shows them.

#include "core/ListaImprimible.h"

class QAbstractItemView;
class QTableWidget;

namespace brv {

// Any table or tree view over a model (QTableView, QTreeView, QTreeWidget,
// QTableWidget): header titles from the model, a column is right-aligned
// when its header or its first cell says so, rows carry their selection.
ListaImprimible ListaDeVista(const QAbstractItemView* vista);

// A small editable grid whose first row holds the column titles (the way
// the note and component grids keep them): row 0 becomes the headers and
// the other rows the data rows.
ListaImprimible ListaDeRejilla(const QTableWidget* rejilla);

} // namespace brv
