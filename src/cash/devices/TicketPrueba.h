#pragma once
// The sample ticket that shows whether ticket printer 1 is set up right:
// large print, underline, colour, the paper cut and the line width, on the
// connection the settings name. Only today's date and time vary.

#include "printing/CanalTicket.h"

namespace brv {

// The sample ticket for the printer as resolved from its settings: the
// rows, code groups and feeds in the order that printer's route sends them.
TrabajoTicket TrabajoTicketPrueba(const ImpresoraTicket& impresora);

// Prints the sample ticket on ticket printer 1. Shows its own messages and
// never raises an error.
void ImprimirTicketPrueba();

} // namespace brv
