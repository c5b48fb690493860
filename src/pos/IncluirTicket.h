#pragma once
// Taking another stored ticket into the ticket on screen: its lines are
// copied onto the screen, and the goods of both are charged on the ticket
// on screen.
//
// Only a ticket that never left the counter may be taken in: one not issued
// (no legal series, no TicketBAI record) and not invoiced. The copy on
// screen changes nothing stored. The picked ticket changes only when the
// ticket on screen is stored, inside that save's transaction: the stock of
// its lines comes back (the ticket on screen takes it again, so the goods
// leave stock once), it keeps its number, its header and its first line at
// quantity and price 0, loses its other lines, stops being parked, is
// marked paid in cash, and a log row names both tickets. When the ticket on
// screen is stored as a sales invoice instead (no stock moves on that
// path), the picked ticket keeps its lines and is linked to the invoice. A
// payment that is declined stores nothing, and the picked ticket stays as
// it was.

#include <QString>

#include <vector>

namespace dao {
class Database;
}

namespace brv {

class ModeloRejillaTicket;

// One stored line of the picked ticket, as it was read when it was copied.
struct LineaIncluida {
    qint32 Linea = 0;
    QString Articulo, Descripcion, Talla, Color;
    double Coste = 0, Cantidad = 0, Precio = 0, Descuento = 0, IVA = 0;
    bool operator==(const LineaIncluida&) const = default;
};

// A ticket taken into the ticket on screen, waiting for that ticket's save.
struct TicketAIncluir {
    qint64 Numero = 0;
    qint32 Camarero = 0; // employee serving at the screen, for the log row
    std::vector<LineaIncluida> Lineas;
};

enum class RechazoIncluir {
    Ninguno,
    NoExiste,     // no stored ticket has the number
    Emitido,      // it carries a legal series or a TicketBAI record
    Facturado,    // marked invoiced, or held by a sales invoice
    MismoTicket,  // it is the ticket on screen
    YaIncluido,   // already taken into the ticket on screen
};

struct LecturaIncluir {
    RechazoIncluir rechazo = RechazoIncluir::Ninguno;
    TicketAIncluir ticket;
    bool permitido() const { return rechazo == RechazoIncluir::Ninguno; }
};

// Checks the picked ticket `numero` against the ticket on screen
// (`enPantalla`, 0 for none) and reads its lines in line order. Reads only;
// errors reach the caller.
LecturaIncluir LeerTicketAIncluir(dao::Database& bd, qint64 numero, qint64 enPantalla);

// The message a refusal shows.
QString TextoRechazoIncluir(RechazoIncluir rechazo);

// Fills grid row `fila` with the stored line: reference, description, cost
// and price in the currency kind `moneda`, quantity at the ticket-quantity
// decimals, discount and VAT rate. The employee columns stay empty.
void CopiarLineaIncluida(ModeloRejillaTicket& lineas, int fila, const LineaIncluida& linea, int moneda);

// Inside the caller's transaction, once the ticket on screen is stored as
// `destino` (a ticket, or a sales invoice when `enFactura`): checks the
// picked ticket again and reduces it as described above. A picked ticket
// that was issued, invoiced or changed since it was copied is an error:
// thrown, so the caller's whole save rolls back.
void ReducirTicketIncluido(dao::Database& bd, const TicketAIncluir& incluido, qint64 destino, bool enFactura,
                           int decimalesCantidad);

} // namespace brv
