#pragma once
// Workbooks (.xlsx) for the tests that read spreadsheets, written by
// libxlsxwriter as a spreadsheet program would save them: a text as a
// shared string (inline in constant-memory mode), a number as a number, a
// date or date and time under a date format, a Boolean as a logical value.

#include <QList>
#include <QString>
#include <QVariant>

#include <vector>

namespace pruebas {

struct HojaPrueba {
    QString nombre;
    QList<QVariantList> filas; // row 0 is the sheet's first row; a null value leaves the cell empty
    int primeraFila = 0, primeraColumna = 0; // where the first row and column go (0: A1)
};

// Writes the workbook; false when libxlsxwriter could not.
bool EscribirLibroPrueba(const QString& ruta, const std::vector<HojaPrueba>& hojas, bool memoriaConstante = false);

} // namespace pruebas
