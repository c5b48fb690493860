#pragma once
// The ticket-operation log: the operations by which money or goods can leave
// a ticket (deleting the ticket or a line, lowering a quantity or a price,
// opening the drawer by hand) each append one row to Logusuarios. The table
// only grows; it is created by the upgrade step crearBaseHistoricoLog
// (schema/Pasos.h).
//
// The ticket screen builds the row of each operation with the routines
// below and writes it with registrarLogTicket. A write that fails is thrown:
// the caller decides what to tell the user, and nothing is hidden.

#include <QString>

#include <optional>

namespace brv {

// The operation codes stored in Operacion.
enum class OperacionTicket {
    EliminarTicket = 1,   // a whole ticket deleted
    EliminarLinea = 2,    // a line deleted
    CambiarUnidades = 3,  // a line's quantity lowered
    CambiarPrecio = 4,    // a line's unit price lowered
    Varios = 5,           // the cash drawer opened by hand
};

// One row of the log, as the ticket screen hands it over.
struct FilaLogTicket {
    OperacionTicket Operacion = OperacionTicket::Varios;
    qint32 Camarero = 0;    // employee serving at the ticket screen
    qint32 Ticket = 0;      // number of the ticket concerned
    QString Referencia;     // article of the line (up to 25 characters)
    QString Descripcion;    // description of the line or a fixed text (up to 250)
    double Cantidad = 0;
    double pvp = 0;
    double Modificado = 0;
    double Total = 0;
};

// The rows of each operation.
// A whole ticket deleted: written once the deletion has been confirmed and
// done (inside the deletion's transaction, so both stand or neither does).
FilaLogTicket LogTicketEliminado(qint32 camarero, qint32 ticket, double totalTicket);
// A line deleted: its unit price and its amount.
FilaLogTicket LogLineaEliminada(qint32 camarero, qint32 ticket, const QString& referencia,
                                const QString& descripcion, double pvp, double importe);
// A quantity changed from `actual` to `nueva`: a row only when it was lowered.
std::optional<FilaLogTicket> LogUnidadesCambiadas(qint32 camarero, qint32 ticket, const QString& referencia,
                                                  const QString& descripcion, double actual, double nueva,
                                                  double pvp);
// A unit price changed from `anterior` to `nuevo` on a line of `cantidad`
// units: a row only when it was lowered.
std::optional<FilaLogTicket> LogPrecioCambiado(qint32 camarero, qint32 ticket, const QString& referencia,
                                               const QString& descripcion, double cantidad, double anterior,
                                               double nuevo);
// The drawer opened by hand.
FilaLogTicket LogCajonAbierto(qint32 camarero, qint32 ticket);

// Appends the row to Logusuarios of the open company (FicheroEmpresa), with
// today's date in fecha and the time of day in Hora, all values as typed
// parameters. Every handle on the file shares one connection, so a caller's
// open transaction spans the row. A failed open or insert is thrown and
// leaves no row.
void registrarLogTicket(const FilaLogTicket& fila);

} // namespace brv
