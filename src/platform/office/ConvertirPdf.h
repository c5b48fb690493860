#pragma once
// A Word document (.docx, .doc, .odt…) turned into a PDF file, and an older
// spreadsheet (.xls, .ods…) into an .xlsx workbook and back, by LibreOffice run
// headless, each conversion in an instance of its own (its own profile in a
// temporary folder, so that an office already open on the desktop is
// neither used nor disturbed). The calling thread waits for it, at most the
// time given; a conversion that takes longer is stopped.

#include <QString>

#include <chrono>

namespace brv {

// Converts `origen` into the PDF file `destino` (replaced when it exists).
// True only when the PDF file is there at the end; otherwise `motivo`
// (when given) says why in Spanish: no LibreOffice on this computer, no
// such document, the time ran out, the converter made no PDF, or the file
// could not be written. The paths are taken as they are.
bool convertirWordPdf(const QString& origen, const QString& destino, QString* motivo = nullptr,
                      std::chrono::milliseconds espera = std::chrono::minutes(2));

// Converts the spreadsheet `origen` into the .xlsx workbook `destino`
// (replaced when it exists), with the same answers and reasons as above.
bool convertirHojaXlsx(const QString& origen, const QString& destino, QString* motivo = nullptr,
                       std::chrono::milliseconds espera = std::chrono::minutes(2));

// Converts the .xlsx workbook `origen` into the older .xls workbook
// `destino` (Excel 97 to 2003, what older packages import), with the same
// answers and reasons as above.
bool convertirLibroXls(const QString& origen, const QString& destino, QString* motivo = nullptr,
                       std::chrono::milliseconds espera = std::chrono::minutes(2));

// The converter this computer has ("" when it has none): LibreOffice's
// soffice or libreoffice, or the program a test put in its place.
QString ProgramaConversionPdf();
// Tests put a program of their own in the place of LibreOffice; an empty
// path looks for LibreOffice again.
void FijarProgramaConversionPdf(const QString& programa);

} // namespace brv
