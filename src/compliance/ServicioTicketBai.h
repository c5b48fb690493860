#pragma once
// The TicketBAI record of every issued ticket, sales invoice and rectifying
// sales invoice.
//
// Whoever issues a ticket or an invoice (the ticket save, the invoicing of
// a ticket, the sales invoice and rectifying invoice windows) hands it to
// this service in two steps:
//
//  1. FacturaEmitida, inside the issuing transaction, once the document
//     has its legal series and number: while TicketBAI is on, the record is
//     built, signed, identified (QrLabel, QrContenido and SignatureValue of
//     the header), chained to the record issued before it and kept in the
//     record store, waiting to be sent. A failure (no usable certificate, a
//     customer without a tax number, ...) is thrown with its reason, so the
//     issue rolls back with it: no document carries the identifier of a
//     record that was not kept, and no record is kept for a document that
//     was not issued.
//  2. EnviarPendientes, after the transaction committed (and after the
//     document was printed): the record files are written and every record
//     still waiting is sent; in Bizkaia records wait for the LROE batch
//     instead. It never throws: a send that fails leaves the record waiting
//     with its reason, to go with the next call; what the tax office
//     rejected is kept and told in the result.
//
// Until the TicketBAI subsystem registers its service, the one in place
// records nothing and sends nothing.

#include <QString>
#include <QStringList>

namespace dao {
class Database;
}

namespace brv {

// What one EnviarPendientes did.
struct ResultadoEnvioTbai {
    int aceptados = 0;
    int rechazados = 0;
    int pendientes = 0;         // still waiting after the call
    QStringList rechazos;       // each rejection told: document, reason
    QString motivoPendientes;   // why the waiting records were not sent ("" when none waits)
};

class ServicioTicketBai {
public:
    virtual ~ServicioTicketBai() = default;
    // The document `numero` of kind `clase` ("Tickets de Venta", "Facturas
    // de Venta" or "Facturas Rectificativas de Venta") has just been issued
    // through `bd`, inside the issuing transaction. A failure is thrown, and
    // the transaction rolls back with it.
    virtual void FacturaEmitida(dao::Database& bd, qint32 numero, const QString& clase) = 0;
    // After the commit: writes the files of the records issued and sends
    // those still waiting. Never throws.
    virtual ResultadoEnvioTbai EnviarPendientes(dao::Database& bd)
    {
        (void)bd;
        return {};
    }
};

// What a sale's screen tells once the records were sent: the rejections,
// one a line; "" when there is none (a record waiting is no news: it goes
// with the next send).
QString AvisoEnvioTbai(const ResultadoEnvioTbai& resultado);

// The service in place: the registered one, or one that records nothing.
ServicioTicketBai& ServicioTicketBaiActual();
// Registers the service (nullptr puts back the one that records nothing).
void RegistrarServicioTicketBai(ServicioTicketBai* servicio);

} // namespace brv
