#pragma once
// Writes a table of values as a spreadsheet file (.xlsx) with one worksheet.
// Row 0, column 0 of the table is cell A1. A text is written as text, a
// number as a number and a date (QDate) as a date shown "dd-mm-yyyy"; an
// empty value leaves its cell empty. A CeldaConFormato writes its number or
// date under the number format it names ("mm/dd/yyyy", "#,##0.00").

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace brv {

using TablaHoja = QList<QList<QVariant>>;

// Small enough to live inside its QVariant (a sheet holds many of them).
struct CeldaConFormato {
    double numero = 0;  // the number, when no date is given
    QDate fecha;        // a date, when valid
    const char* formato = "General"; // a text that outlives the sheet (a literal)
    CeldaConFormato() = default;
    CeldaConFormato(double n, const char* f) : numero(n), formato(f) {}
    CeldaConFormato(QDate d, const char* f) : fecha(d), formato(f) {}
};

// True when the file was written; otherwise false and, when asked, the reason.
bool EscribirHojaXlsx(const QString& ruta, const TablaHoja& celdas, QString* error = nullptr);

} // namespace brv

Q_DECLARE_METATYPE(brv::CeldaConFormato)
