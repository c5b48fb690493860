#pragma once
// A grid's cells copied one by one into a new spreadsheet file (.xlsx):
// grid cell (r, c), counting from 0, goes to worksheet row r + 1, column
// c + 1, header row included.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace brv {

// The spreadsheet value of a cell's text: a date shown with two "-"
// ("25-12-2023") becomes that date; any other text stays as it is shown.
QVariant ValorCeldaExcel(const QString& texto);

// True when the file was saved. An empty path says " Falta la ruta del
// archivo de Excel." and answers false; a failure says why and answers false.
bool ExportarRejillaExcel(const QString& ruta, const QList<QStringList>& celdas);

// What the user is told once a list is written to a file: where it is.
QString TextoListadoExportado(const QString& ruta);

} // namespace brv
