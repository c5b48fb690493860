/*
 * Picks one ticket format, then hands the tickets of a closing one by one to the given print
 * callback, or to ImprimirDocumento without one, and gathers files and failures in a single
 * result.
 */
#include "cash/ReimprimirTicketsCierre.h"

#include "cash/VentasCierre.h"
#include "platform/settings/Configuracion.h"
#include "printing/ControlImpresora.h"

#include <QCoreApplication>

namespace brv {

ResultadoVolcadoTickets ReimprimirTicketsCierre(dao::Database& bd, const ModeloCierreCaja& modelo,
                                                const ImpresorVolcadoTickets& imprimir)
{
    ResultadoVolcadoTickets r;
    r.formato = ElegirFormatoTicket(bd, QStringLiteral("Tickets de Venta"),
                                    LeerConfiguracion(SeccionTpv, QStringLiteral("FormatoImpresora1")));
    // A format of 0 means none was found; the run ends with motivo set and tickets at 0.
    if (r.formato == 0) {
        r.motivo = TextoFaltaFormato(QStringLiteral("Tickets de Venta"), 0);
        return r;
    }
    // The closing's tickets, each once, by internal number.
    const std::vector<qint32> tickets = SeleccionDeCierre(modelo).tickets;
    for (size_t i = 0; i < tickets.size(); ++i) {
        // With three tickets the paper is cut only after the third and only the first has the full
        // heading; a lone ticket is both first and last, so it gets both.
        const bool ultimo = i + 1 == tickets.size();
        const bool primero = i == 0;
        const EstadoImpresionDocumento e =
            imprimir ? imprimir(r.formato, tickets[i], !ultimo, !primero)
                     : ImprimirDocumento(r.formato, tickets[i], false, false, !ultimo, !primero);
        ++r.tickets;
        if (!e.fichero.isEmpty()) {
            r.ficheros << e.fichero;
            // Overwritten by each ticket that went to a file, so the last one's text remains.
            r.sinImpresora = e.sinImpresora;
        }
        if (!e.correcto()) {
            // The general reason goes before the detailed ones; a ticket that failed without
            // giving either still gets a text.
            QStringList porque = e.fallos;
            if (!e.motivo.isEmpty())
                porque.prepend(e.motivo);
            if (porque.isEmpty())
                porque << QStringLiteral("no se imprimió");
            r.fallos << QStringLiteral("Ticket %1: %2").arg(tickets[i]).arg(porque.join(QStringLiteral("; ")));
        }
        // The closing window keeps repainting during a long strip.
        QCoreApplication::processEvents();
    }
    return r;
}

} // namespace brv
