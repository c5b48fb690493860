#pragma once
// The refund of the ticket on screen: every line's quantity changes sign,
// so an open or parked ticket becomes the refund of the same goods and is
// then finished like any other ticket. Prices, discounts and rates keep
// their sign.
//
// Money leaves the till through a refund, so each line whose quantity goes
// down (a positive quantity turned negative) gets its row in the
// ticket-operation log, as a lowered quantity does. The rows are written
// before any quantity turns: a refund that cannot be logged changes nothing.
// A stored ticket that was issued is never turned: it is refunded by a new
// ticket.

#include "compliance/ModControlLog.h"

#include <QString>

#include <utility>
#include <vector>

namespace dao {
class Database;
}

namespace brv {

class ModeloRejillaTicket;

// A quantity as the refund leaves it: a quantity of 0 or more becomes its
// negative, a negative one its positive, both at the ticket-quantity
// decimals. The quantity is taken as shown: with no decimals 1,5 reads as 2
// and becomes -2.
QString CantidadAbonada(const QString& cantidad);

// What the refund of the grid does: the new quantity text of each line row,
// and the log rows of the lines whose quantity goes down.
struct AbonoLineasTicket {
    std::vector<std::pair<int, QString>> cantidades; // grid row, new quantity text
    std::vector<FilaLogTicket> registros;
};

// Works out the refund of every line of the grid (rows that hold neither a
// reference nor a description are left alone), for the employee `camarero`
// serving the ticket numbered `ticket`.
AbonoLineasTicket AbonarLineasTicket(const ModeloRejillaTicket& lineas, qint32 camarero, qint32 ticket);

// Writes the log rows in one transaction of `bd` (all or none; a failure is
// thrown), then turns the quantities on the grid.
void AplicarAbonoLineas(dao::Database& bd, ModeloRejillaTicket& lineas, const AbonoLineasTicket& abono);

} // namespace brv
