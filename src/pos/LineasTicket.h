#pragma once
// The line model of the touch ticket screen: the columns of the line grid
// and of the tax-bases grid, their headings and widths, and the ticket's
// totals worked out from the line texts by the documents' totals engine.
// Nothing here needs a window or the database.

#include "pos/modTicketPantalla.h"
#include "printing/modTotales.h"

#include <array>
#include <functional>
#include <vector>

namespace brv {

// Columns of the line grid. Cost, discount and VAT rate travel with the
// line but are not shown.
enum ColumnaLineaTicket {
    ColArticulo = 0,
    ColDescripcion,
    ColCoste,
    ColEmpleado,
    ColNombre,
    ColCantidad,
    ColPrecio,
    ColDescuento,
    ColImporte,
    ColIva,
    kColumnasLineaTicket
};
// Columns of the tax-bases grid; the surcharge columns carry headings only.
enum ColumnaBaseTicket { ColBaseImponible = 0, ColTipoIva, ColCuotaIva, ColTipoRe, ColCuotaRe, kColumnasBaseTicket };

bool ColumnaLineaOculta(int columna);
// The cells of the line grid: texts (reference, description, name) to the
// left, codes and figures to the right, all vertically centred; every cell
// of the tax-bases grid holds a figure and goes to the right.
Qt::Alignment AlineacionColumnaTicket(int columna);
inline constexpr Qt::Alignment kAlineacionBasesTicket = Qt::AlignRight | Qt::AlignVCenter;

QStringList TitulosLineasTicket();
// "%" before each tax name; an empty name takes "IVA" or "RE".
QStringList TitulosBasesTicket(const QString& impuesto1, const QString& impuesto2);

// The reference column's width when no usable width is stored.
inline constexpr int kAnchoReferenciaTicket = 1100;
// Widths in twips of the line-grid columns from the settings of section
// "Opciones" that `ajuste` reads by key ("" when absent). Column 0 never
// comes back narrower than 10; a negative width is taken as 0.
std::array<int, kColumnasLineaTicket> AnchosColumnasTicket(const std::function<QString(const QString&)>& ajuste);
inline constexpr std::array<int, kColumnasBaseTicket> kAnchosColumnasBases{1000, 450, 725, 400, 725};

// A grid row is a ticket line when its reference or its description is not empty.
bool EsLineaTicket(const ModeloRejillaTicket& lineas, int fila);

// Opens an empty line right under `fila` and answers its row; when the
// description of `fila` is empty that row is already free and is answered
// as it is.
int AbrirLineaDebajo(ModeloRejillaTicket& lineas, int fila);
// Removes the line of row `fila`, keeping at least one line row (the only
// line is emptied instead), and answers the row to stand on: the last one.
int QuitarLineaTicket(ModeloRejillaTicket& lineas, int fila);
// Whether the ticket can be finished: it holds a line with a reference, or
// more than one line row.
bool SePuedeTerminarTicket(const ModeloRejillaTicket& lineas);

// The line of grid row `fila` as the totals engine takes it.
LineaTotales LineaTotalesDeFila(const ModeloRejillaTicket& lineas, int fila);

// One row of the tax-bases grid, as text.
struct BaseTicketTexto {
    QString base, tipo, cuota;
};

// Every figure the ticket screen derives from its lines, discount and tip,
// as the texts it shows (the line amounts stand in the grid itself).
struct TotalesTicketPantalla {
    QString bruto, dtosLineales, importeDto, neto;
    std::vector<BaseTicketTexto> bases; // one per VAT rate, in the order the lines meet them
    QString sumaBases, sumaCuotas;
    QString importePropina;
    QString total; // bases + VAT amounts, then the tip
};

// The ticket's figures from the rows of the line grid (rows 1 to Rows − 1),
// the ticket discount percent and the tip percent, in the main currency of
// `ajustes`; each line's amount is written into its ColImporte cell. Each
// base, VAT amount and line amount is rounded as shown and the total is the
// sum of the shown bases and VAT amounts, so the bases plus the taxes equal
// the total to the cent. The tip enters no base.
TotalesTicketPantalla CalcularTotalesPantallaTicket(ModeloRejillaTicket& lineas, double porcentajeDto,
                                                    double porcentajePropina, const AjustesImportes& ajustes);

} // namespace brv
