#pragma once
// The cash diary and the summaries of a till, on the destination of the
// closing prints (InformesCierre.h):
//  - the cash diary (SoloResumen false): every listed ticket with its number
//    and amount, then the ticket totals;
//  - the daily summary (SoloResumen true, Completo false): the ticket totals;
//  - the full summary (both true): the ticket totals and every other total
//    of the closing, with the persons served.
// The ticket totals are the cash tickets, the card tickets and their sum
// ("Total Tickets:"). Rows of other kinds (receipts, income, payments,
// expenses) print no row. The closing rule ends the report in the same job.
//
// On the ticket printer's port the report keeps the normal widths whatever
// cierre58 holds, and its title carries the underline codes. A drawn report
// keeps the normal title, header and rows in the narrow layout (only its
// rules and totals narrow); a raw job narrows them all.

#include "cash/InformesCierre.h"

namespace brv {

// The rows of the report for a destination.
TrabajoTicket TrabajoResumenCaja(const DestinoCierre& destino, const OpcionesImpresionCierre& opciones,
                                 const DatosInformeCierre& datos, bool SoloResumen, bool Completo);

// Prints the report on the destination the settings give; the answer says
// whether everything went out.
ResultadoImpresion ImprimirResumenCaja(const DatosInformeCierre& datos, const OpcionesImpresionCierre& opciones,
                                       bool SoloResumen, bool Completo);
// The same for the closing the model shows (DatosDeCierre), as the closing
// window calls it.
ResultadoImpresion ImprimirResumenCaja(dao::Database& bd, const ModeloCierreCaja& modelo, const QString& caja,
                                       const OpcionesImpresionCierre& opciones, bool SoloResumen, bool Completo);

} // namespace brv
