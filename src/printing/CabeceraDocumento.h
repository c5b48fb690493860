#pragma once
// The header section of a document, printed from the user's print format:
// the format's picture, then each header element in its order, drawn on a
// page printer at its place in centimetres, or, on a format made for the
// ticket printer, placed on a ticket page that goes out to the ticket
// printer at the end.

#include "printing/CanalTicket.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace brv {

class SuperficieImpresion;

// The memo text cut into the pieces the header prints, one per line: at the
// last blank within the first `ancho` characters (the blank stays with its
// piece), or at `ancho` characters when there is none. A width below 1
// counts as 1.
QStringList PartirTextoMemo(const QString& texto, int ancho);

// A line's description cut into the rows of its column: as PartirTextoMemo
// at `caracteres` characters, and besides wherever a row would be wider
// than the column, `ancho` (measured by `medir`, in the column's units): at
// the last blank of the longest start that fits, or at that start when it
// has none; a row holds one character at least. With an infinite width it
// is PartirTextoMemo. `anchoCaracter`, when given, is a width no character
// of the font passes: a text that fits by it is not measured.
QStringList PartirDescripcion(const QString& texto, int caracteres, double ancho,
                              const std::function<double(const QString&)>& medir, double anchoCaracter = 0);

// A width no character of a font passes, by the measure of its widest
// glyphs with room to spare: what PartirDescripcion takes as `anchoCaracter`.
double AnchoCaracterMayor(const std::function<double(const QString&)>& medir);

// A value drawn on a detail row beside a line's description: its element's
// offset below the row ("Vertical") and where its text starts, in cm.
struct ValorEnFila {
    double vertical = 0;
    double inicio = 0;
};
// The width, in cm, of a line's description column: from its element's
// place `horizontal` to the start of the nearest value of its row to the
// right of it (one whose offset lies within a row's height `alto` of the
// description's `vertical`), or to the page's right edge `anchoPagina`
// (0: none), less a gap of 1.5 mm; an infinite width when nothing bounds it.
// A saved format whose quantity or price stands close to the description
// so wraps it instead of printing it over them.
double AnchoColumnaDescripcion(double horizontal, double vertical, double alto, const std::vector<ValorEnFila>& otros,
                               double anchoPagina);

// Prints the header of the document numeroDocumento from the format
// codigoFormato, on the given page printer (by default the program's
// printer) or on ticket printer 1 or 2. With cabeceraReducida a ticket
// header prints only the document's number and date. Answers what reached
// the printer; a format that does not exist prints nothing and says so.
ResultadoImpresion ImprimirCabeceraDocumento(qint32 codigoFormato, qint32 numeroDocumento, bool segundaImpresora,
                                             bool cabeceraReducida, SuperficieImpresion* pagina = nullptr);

} // namespace brv
