#pragma once
// The rules of the ticket screen's line editor by column of the line grid:
// what a key typed on the grid does there, how many characters the editor
// takes when a key or a double click opens it, which keys it lets through
// and how its text is written into the cell. Nothing here needs a window.

#include <QString>

#include <optional>

namespace brv {

// What a key typed on the grid does on a column.
enum class TeclaRejillaTicket {
    Abre,        // opens the editor
    Derecha,     // Enter moves one column to the right, other keys nothing
    BotonNuevo,  // Enter gives the focus to the new-line button
    Nada,
};
enum class FiltroEditorTicket { Todas, Digitos, Decimal };

struct ReglaColumnaTicket {
    TeclaRejillaTicket enter = TeclaRejillaTicket::Nada; // Enter typed on the grid
    TeclaRejillaTicket otras = TeclaRejillaTicket::Nada; // any other key typed on the grid
    int largoTecla = 0; // characters the editor takes when a key opens it
    int largoDoble = 0; // when a double click opens it; 0: a double click does nothing
    FiltroEditorTicket filtro = FiltroEditorTicket::Todas;
};

// The rule of a column; the price column opens only for an article that
// asks for its price.
ReglaColumnaTicket ReglaColumnaEditorTicket(int columna, bool preguntarPrecio);
// The editor's text as it goes into a cell of that column: quantities,
// prices and discounts formatted by their kind, the VAT rate as a plain
// number, every other column as typed. Nothing for a figure that is no
// number within the bound of its kind (a quantity, an amount, a rate): the
// cell keeps its value.
std::optional<QString> TextoCeldaEditorTicket(int columna, const QString& texto);
// The refusal of such a figure: "La cantidad de la línea 1 no es válida."
QString TextoCeldaNoValidaTicket(int columna, int fila);
// A typed character code through the column's filter; 0 drops it.
int FiltrarTeclaEditorTicket(int columna, int tecla, const QString& textoSinSeleccion);
// Whether a quantity typed at the prompt is a number in the application's
// own format (an optional sign, digits, at most one decimal separator).
bool EsCantidadTicket(const QString& texto);
// Whether such a quantity is within the bound of a quantity.
bool CantidadTicketEnLimites(const QString& texto);

} // namespace brv
