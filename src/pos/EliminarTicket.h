#pragma once
// Deleting a stored ticket from the touch screen. Only a ticket that never
// left the counter may go: one still parked (not finished and paid), never
// issued (no legal series), never invoiced and not taken into a sales
// invoice by a closing. Any other is refused, and is corrected by a refund
// ticket instead; a sale on the record is never removed.
//
// The deletion gives the lines' stock back, deletes the lines and the header
// and writes the ticket-operation log row in one transaction: all of it or
// nothing.

#include <QString>

namespace dao {
class Database;
}

namespace brv {

enum class RechazoEliminarTicket {
    Ninguno,
    NoExiste,   // no stored ticket has the number
    Emitido,    // it carries a legal series
    EnFactura,  // a sales invoice holds it (`factura`, of `fechaFactura`)
    Facturado,  // marked invoiced
    Terminado,  // finished and paid (not parked)
};

struct ComprobacionEliminarTicket {
    RechazoEliminarTicket rechazo = RechazoEliminarTicket::Ninguno;
    qint32 factura = 0;
    QString fechaFactura; // "dd-mm-yyyy"
    bool permitido() const { return rechazo == RechazoEliminarTicket::Ninguno; }
};

// Whether the stored ticket may be deleted. Errors reach the caller.
ComprobacionEliminarTicket ComprobarEliminarTicket(dao::Database& bd, qint64 numero);

// The message a refusal shows.
QString TextoRechazoEliminarTicket(const ComprobacionEliminarTicket& c);

// Checks again and deletes inside one immediate transaction: the stock of
// each line (its quantity as the ticket shows it, `decimalesCantidad`)
// given back, the lines and the header deleted, and the log row of the
// employee `camarero` with the ticket's total written. A refusal found here
// writes nothing and is answered; any failure rolls back and is thrown.
ComprobacionEliminarTicket EliminarTicketGuardado(dao::Database& bd, qint64 numero, qint32 camarero,
                                                  int decimalesCantidad, double totalTicket);

} // namespace brv
