#pragma once
// The rules of the ticket screen's line buttons, apart from the window: the
// quantity and the price set from the number typed on the screen's keypad
// (with the operation-log row a lowering leaves), the row of a deleted
// line, and where the highlight goes when it moves up or down.
//
// Grid rows are numbered as the screen numbers them: row 0 the headings,
// the lines from 1 to Rows − 1.

#include "compliance/ModControlLog.h"

#include <QString>

#include <optional>

namespace brv {

// The current line as the grid shows it (cell texts).
struct LineaEnPantalla {
    QString Referencia;  // column 0
    QString Descripcion; // column 1
    QString Cantidad;    // column 5
    QString Precio;      // column 6
    QString Importe;     // column 8
};

// Who and which ticket the log rows name.
struct ContextoLogLinea {
    qint32 Camarero = 0; // the employee code of the screen's employee list
    qint32 Ticket = 0;   // the ticket number field
};

// The new text of a cell and the log row the change leaves, if any.
struct CambioLinea {
    QString Celda;
    std::optional<FilaLogTicket> Log;
};

// The quantity cell set to the typed number: a lower quantity than the
// cell's leaves a row of operation 3 whose Cantidad is the units removed,
// rounded to the nearest whole number with halves to the even one. The cell
// shows the number with the company's quantity decimals. Nothing when the
// typed text is empty or no number within the bound of a quantity, or the
// cell holds no number: the line is left as it is.
std::optional<CambioLinea> CambiarCantidadLinea(const LineaEnPantalla& linea, const QString& tecleado,
                                                const ContextoLogLinea& contexto);
// The price cell the same way (operation 4, Cantidad the line's quantity
// rounded as above, an empty quantity counting 0), shown with the main
// currency's decimals; the typed price within the bound of an amount.
std::optional<CambioLinea> CambiarPrecioLinea(const LineaEnPantalla& linea, const QString& tecleado,
                                              const ContextoLogLinea& contexto, int monedaPrincipal);
// The row of a deleted line: its price and its amount.
FilaLogTicket LogLineaBorrada(const LineaEnPantalla& linea, const ContextoLogLinea& contexto);

// The row highlighted after a move up or down from `actual` on a grid of
// `filas` rows (headings included); nothing when no move is possible.
std::optional<int> FilaAlSubir(int filas, int actual);
std::optional<int> FilaAlBajar(int filas, int actual);

// The header fields the keypad button may fill: the discount and tip pair.
bool CampoConTeclado(int campoActual);

} // namespace brv
