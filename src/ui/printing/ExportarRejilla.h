#pragma once
// A grid written to a file: as delimited text (one line per row, every
// column, fixed rows and hidden columns included, texts as shown, in the
// ANSI code page) or as an HTML page holding one table whose heading row is
// grid row 0. Both replace the file only once the whole of it is written;
// on a failure they show the error, leave any former file as it was and
// answer false.

#include <QString>

namespace brv {

class RejillaFlex;

bool ExportarRejillaTexto(const RejillaFlex& rejilla, const QString& ruta, const QString& separador);
// Every cell text is escaped, so a text holding "<" or "&" shows as it is
// and never changes the page.
bool ExportarRejillaHtml(const QString& ruta, const RejillaFlex& rejilla);

} // namespace brv
