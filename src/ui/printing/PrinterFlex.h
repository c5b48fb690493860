#pragma once
// Prints a grid as a paginated table: an empty first line, up to two heading
// lines, the table (its fixed rows repeated at the top of every page), and a
// closing line under the table. Positions are in twips on the program's
// printer, or on the printer the user chose for this print.
//
// A failed print is abandoned (the job cancelled, not left open) and its
// error shown in a box titled "Error". When the printer cannot print, the
// grid goes to a PDF file named after the first heading line, and the user
// is told which printer it wanted and where the file is.

#include "ui/dialogs/EleccionImpresora.h"
#include "ui/printing/clsTablePrint.h"

#include <QString>

#include <optional>

namespace brv {

class RejillaFlex;
class SuperficieImpresion;

class PrinterFlex {
public:
    // True: the columns are scaled to fill the printable width less 2 cm.
    bool AjustarColumnas = false;
    // 0 or 1 portrait, any other value landscape.
    int Orientacion = 0;
    // Line 1: centred, bold and underlined. Line 2: centred or at the left
    // edge; may hold line breaks. Empty lines are not printed.
    QString TextEncabezado1;
    QString TextEncabezado2;
    // Colours as red-green-blue values with red in the low byte.
    quint32 ColorEncabezado1 = 0;
    quint32 ColorEncabezado2 = 0;
    // Font sizes in points; 0 means 8.
    int SizeEncabezado1 = 0;
    int SizeEncabezado2 = 0;
    bool CentrarEncabezado2 = false;
    quint32 ColorPiePagina = 0;
    // Printed once under the table.
    QString TextPiePagina;
    int SizePiePagina = 0;
    // True: the job is ended (sent to the printer) after the closing line.
    // A print on a chosen printer always ends its own job.
    bool FinDocumento = false;
    // The printer chosen for this print; none: the program's printer.
    std::optional<EleccionImpresora> Impresora;

    void ImprimirFlexGrid(const RejillaFlex& FlexGrid);

private:
    void imprimir(SuperficieImpresion& p, const RejillaFlex& rejilla);
    void ImprimirEncabezados(SuperficieImpresion& p);
};

// Fills the table from the grid: fixed rows become header rows (in bold),
// the other rows body rows. ancho > 0 scales the columns to measure ancho
// together, keeping their proportions; otherwise the grid's widths stay.
// A grid without fixed rows gets one empty header row.
void LlenarTablaDesdeGrid(clsTablePrint& tabla, const RejillaFlex& rejilla, double ancho);

// A new font object with the font of the grid's cell.
FuenteCelda ObtenerFuenteCelda(const RejillaFlex& rejilla, int fila, int columna);

// The table's alignment for a grid column alignment; nothing for a value
// outside 0 to 9.
std::optional<int> AlineacionTabla(int alineacionRejilla);

} // namespace brv
