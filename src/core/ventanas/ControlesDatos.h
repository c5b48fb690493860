#pragma once
// Widgets filled from the company tables: a combo box of a table's column
// names or of its "code - name" entries, a grid from a query, and a list
// written to a spreadsheet with the window's progress bar.

#include <QString>
#include <QVariant>

class QAbstractItemView;
class QComboBox;
class QProgressBar;
class QTableWidget;

namespace brv {

// The table's column names; the second one shown (a table of one column
// shows none).
void CargarCamposTabla(QComboBox& lista, const QString& tabla);
// The table's "code - name" entries (see EntradasComboTabla, whose filter
// only the program writes); the first entry selected. A query that fails
// shows the error box, leaves the combo empty and answers false.
bool LlenarComboTabla(QComboBox& combo, const QString& tabla, const QString& campoCodigo,
                      const QString& campoNombre, bool conNinguno, const QString& filtro = QString(),
                      const QVariantList& parametros = {});
// Replaces the grid's rows by the query's; each column takes the query
// column that its header names. A query that fails shows the error box,
// leaves the grid with its header row alone and answers false.
bool MostrarConsultaRejilla(QTableWidget& rejilla, const QString& consulta, const QVariantList& parametros = {});
// The list view's rows into a new spreadsheet file; the progress bar, when
// given, shows the rows written and is hidden again at the end.
bool ExportarListaExcel(const QString& ruta, const QAbstractItemView& lista, QProgressBar* barra, int hoja = 1);

} // namespace brv
