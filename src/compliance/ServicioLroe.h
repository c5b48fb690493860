#pragma once
// The LROE batch: gathering the signed TicketBAI records of tickets or of
// invoices into one batch and sending it to the tax office. The cash
// closing asks for the tickets' batch once a closing is stored, where the
// settings say the company reports to a provincial tax office.
//
// Until the TicketBAI subsystem registers a service of its own, the one in
// place sends nothing and says so to whoever asks.

#include <QString>

namespace brv {

class ServicioLroe {
public:
    virtual ~ServicioLroe() = default;
    // Gathers and sends the batch: of the tickets (true) or of the invoices
    // (false). Reports its own failures to the user.
    virtual void prepararLore(bool tickets) = 0;
    // False for the service that sends nothing.
    virtual bool activo() const { return true; }
};

// The service in place: the registered one, or one that sends nothing.
ServicioLroe& ServicioLroeActual();
// Registers the service (nullptr puts back the one that sends nothing).
void RegistrarServicioLroe(ServicioLroe* servicio);

// Whether the company reports its tickets in LROE batches: the setting
// tBai\foral holds 1 (empty or anything else: no).
bool LroeDeTicketsActivo();

} // namespace brv
