#pragma once
// A list as a text file with fixed-width columns or as an HTML page. Each
// column is as many characters wide as its on-screen width allows at the
// list's font size; cells are filled to that width (right-aligned columns
// on the left). The heading carries the title, two subtitles and the date.
// Both writers create or replace the file; on a failure the file keeps the
// lines written so far and the error box says why.

#include "core/ListaImprimible.h"

#include <QString>

namespace brv {

// The width of a column in characters: twips / font points / 12, rounded down.
int AnchoColumnaCaracteres(const ColumnaLista& columna, double tamanoFuente);

// Text file in the ANSI code page, lines ended by CR LF. When segunda is
// given, its rows follow the first list's, filled by its own widths, without
// a header line.
void ExportarListaTexto(const ListaImprimible& lista, const QString& ruta, const QString& titulo,
                        bool soloSeleccionados, const QString& subtitulo1, const QString& subtitulo2,
                        const QString& cierre1, const QString& cierre2, const ListaImprimible* segunda = nullptr);

// HTML page in a fixed-pitch font; every text is escaped, so a value holding
// "<", "&" or quotes shows as it is and never changes the page.
void ExportarListaHtml(const ListaImprimible& lista, const QString& ruta, const QString& titulo,
                       bool soloSeleccionados, const QString& subtitulo1, const QString& subtitulo2,
                       const QString& cierre1, const QString& cierre2);

// A text as HTML shows it: the characters with a meaning in HTML escaped
// and everything outside ASCII as a character reference.
QString TextoHtml(const QString& texto);

// The text repeated that many times; "" when the count is 0 or less.
QString RepetirTexto(int veces, const QString& texto);

} // namespace brv
