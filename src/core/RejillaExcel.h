#pragma once
// A grid's cells copied one by one into a new spreadsheet file (.xlsx):
// grid cell (r, c), counting from 0, goes to worksheet row r + 1, column
// c + 1, header row included.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace brv {

// The spreadsheet value of a cell's text, so that the sheet can reckon
// with it:
//  - a date shown with two "-" ("25-12-2023") becomes that date;
//  - a figure as the program shows it becomes a number, under a number
//    format that shows it as the grid did: the current separators
//    ("1.234,56", "-0,75", "1234"), a "%" after it ("12,5 %" is 0.125
//    shown as a percentage), the euro or peseta sign before or after it,
//    and an amount followed by its other-currency figure in brackets
//    ("1.234,50 (205.402)") as the amount;
//  - a code stays text: a whole part with leading zeros ("00123"),
//    thousands separators out of place ("12.34"), more than 10 digits
//    without separators (a bar code, an account) or more than 15 digits
//    in all;
//  - any other text stays as it is shown.
// A number comes as a CeldaConFormato (platform/office/HojaXlsx.h).
QVariant ValorCeldaExcel(const QString& texto);

// True when the file was saved. An empty path says " Falta la ruta del
// archivo de Excel." and answers false; a failure says why and answers false.
bool ExportarRejillaExcel(const QString& ruta, const QList<QStringList>& celdas);

// What the user is told once a list is written to a file: where it is.
QString TextoListadoExportado(const QString& ruta);

} // namespace brv
