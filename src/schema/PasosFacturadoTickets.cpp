// Upgrade step of the till's records: a ticket header stored with its
// invoiced mark empty (the customer credit entry used to leave it so) is a
// ticket that neither an invoice nor a closing has taken. Every list and
// closing selects the tickets whose mark is No, so such a ticket reached no
// closing: its mark is set to No, and the next closing of its till counts it.

#include "schema/HerramientasPasos.h"
#include "schema/Pasos.h"
#include "schema/modActualizaciones.h"

namespace brv {

void MarcarTicketsSinFacturado(dao::Database& bd)
{
    const QString tickets = QStringLiteral("Cabecera Tickets de Venta");
    if (!pasos::HayColumna(bd, tickets, QStringLiteral("Facturado")))
        return;
    bd.Execute(QStringLiteral("UPDATE [Cabecera Tickets de Venta] SET [Facturado]=False WHERE [Facturado] IS NULL"));
}

bool ticketsFacturadoVacio()
{
    return EjecutarPaso({QStringLiteral("ticketsFacturadoVacio"), ModoPaso::Seguir, true,
                         [](dao::Database& bd) { MarcarTicketsSinFacturado(bd); }});
}

} // namespace brv
