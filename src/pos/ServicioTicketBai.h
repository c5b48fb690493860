#pragma once
// The TicketBAI record of a newly issued sales invoice.
//
// Whoever issues an invoice hands it to this service inside the issuing
// transaction, so the record is chained with the invoice or not at all.
// Until the TicketBAI subsystem registers a service of its own, the one in
// place records nothing.

#include <QString>

namespace dao {
class Database;
}

namespace brv {

class ServicioTicketBai {
public:
    virtual ~ServicioTicketBai() = default;
    // The invoice `numero` of kind `clase` has just been issued through `bd`.
    // A failure is thrown, and the issuing transaction rolls back with it.
    virtual void FacturaEmitida(dao::Database& bd, qint32 numero, const QString& clase) = 0;
};

// The service in place: the registered one, or one that records nothing.
ServicioTicketBai& ServicioTicketBaiActual();
// Registers the service (nullptr puts back the one that records nothing).
void RegistrarServicioTicketBai(ServicioTicketBai* servicio);

} // namespace brv
