// Upgrade step of the ticket screen's save: the ticket header keeps the tip
// percentage and the tip amount the ticket was sold with, so the stored
// ticket shows and totals the same tip it was paid with.

#include "schema/Esquema.h"
#include "schema/HerramientasPasos.h"
#include "schema/Pasos.h"
#include "schema/modActualizaciones.h"

namespace brv {

void AnadirPropinaTickets(dao::Database& bd)
{
    const QString tickets = QStringLiteral("Cabecera Tickets de Venta");
    if (!bd.existeTabla(tickets))
        return;
    for (const char* nombre : {"Porcentaje Propina", "Importe Propina"})
        pasos::AnadirColumna(bd, tickets, esquema::ConDefecto(esquema::Simple(QString::fromLatin1(nombre)), QStringLiteral("0")));
}

bool camposPropinaTickets()
{
    return EjecutarPaso({QStringLiteral("camposPropinaTickets"), ModoPaso::Seguir, true,
                         [](dao::Database& bd) { AnadirPropinaTickets(bd); }});
}

} // namespace brv
