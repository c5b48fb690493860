#pragma once
// Invoicing one stored ticket: a cancelling ticket that offsets it (giving
// back what the ticket had brought in), a sales invoice for the chosen
// customer with the ticket's lines at net prices, and the invoice's
// receipts: paid for what the ticket had brought in, pending for the rest
// (a parked ticket has brought in nothing; one on account what was given),
// written together in one transaction or not at all.
//
// The invoice is issued as the law asks of any sales invoice: the legal
// series of its kind with the next number of that series, its document
// snapshot and its TicketBAI record, which declares that it replaces the
// ticket (a simplified invoice already declared); the cancelling ticket
// gets no record of its own. The source ticket stays as it was,
// except that it is marked invoiced and linked to its invoice, so that the
// same sale is never invoiced twice. Nothing is printed or asked here: the
// caller does that once the transaction has committed.

#include "printing/modTotales.h"

#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <array>
#include <optional>

namespace dao {
class Database;
}

namespace brv {

class ServicioTicketBai;

// What the conversion wrote.
struct FacturaDeTicket {
    qint32 TicketAnulacion = 0; // the cancelling ticket
    qint32 Factura = 0;         // the invoice's number (its key)
    QString SerieE;             // its legal series
    qint32 NumeroE = 0;         // its number in that series
    qint32 Recibo = 0;          // the first receipt: the first paid one, or the pending one when nothing was paid
    qint32 ReciboPendiente = 0; // the receipt of what the ticket left unpaid (0: none)
    double Importe = 0;         // the invoice's total: its receipts add up to it
    double Pagado = 0;          // what the ticket had brought in, up to that total
    qint32 TicketPropina = 0;   // the ticket that carries its tip to the closing (0: no tip)
    int Copias = 1;             // printed copies the customer asks for
};

struct ResultadoFacturarTicket {
    enum class Estado { Facturado, NoEncontrado, YaFacturado, EnCierre, SinSerie };
    Estado estado = Estado::NoEncontrado;
    FacturaDeTicket factura;    // with Facturado
    QString mensaje;            // why nothing was written, otherwise

    bool facturado() const { return estado == Estado::Facturado; }
};

// The inputs of one conversion.
struct PeticionFacturarTicket {
    qint32 Ticket = 0;          // the source ticket
    qint32 Cliente = 0;         // the invoice's customer
    QString Usuario;            // who invoices (the user-event log)
    QDateTime Momento;          // now: the dates and the time of what is written
};

// Why ticket `numero` cannot be invoiced (it does not exist, it is already
// invoiced, a cash closing took it, or the company has no default series of
// sales invoices);
// nothing when it can. Reads only; a read that fails is thrown. The window
// asks it before asking anything of the user, and the conversion again
// inside its transaction.
std::optional<ResultadoFacturarTicket> RechazoFacturarTicket(dao::Database& bd, qint32 numero);

// Runs the conversion in one immediate transaction of `bd` (the open
// company's connection). A ticket that does not exist, one already
// invoiced (marked, or named by an invoice) and a company with no default
// series of sales invoices are answered without writing anything. Any other
// failure rolls everything back and is thrown.
ResultadoFacturarTicket FacturarTicket(dao::Database& bd, const AjustesImportes& ajustes,
                                       const PeticionFacturarTicket& peticion, ServicioTicketBai& ticketBai);

// The customer's columns of a sales invoice header (Forma de Pago, the name,
// address and telephone), read once, and the copies the customer asks for.
// A code that is not in Clientes gives empty texts and zeros, and one copy.
struct ClienteFactura {
    QVariantMap cabecera;
    int Copias = 1;
};
ClienteFactura LeerClienteFactura(dao::Database& bd, qint32 cliente);

// The unit price without VAT of a line sold at `precioConIva`, to the
// decimals of its currency: the price an invoice line made from a ticket line carries.
double PrecioSinIvaFactura(double precioConIva, double iva, int decimales);

// Adds receipt `orden` of invoice `factura` in till `caja`, paid ("Pagado":
// the till's closing counts it, in the drawer or with the card as
// `formaCobro`, the method it was taken with, says) or pending
// ("Pendiente"); answers its number. Inside the caller's transaction;
// errors reach the caller.
qint32 AnadirReciboFactura(dao::Database& bd, qint32 factura, int orden, qint32 cliente, const QVariant& caja,
                           const QDateTime& hoy, double importe, int moneda, bool pagado,
                           const QString& formaCobro = {});

// How a ticket that becomes an invoice was paid: its payment columns, in
// its own currency.
struct PagoTicketFacturado {
    bool Aplazado = false;      // parked: nothing was brought in
    bool Cuenta = false;        // the amount given is a payment on account
    QString FormaPago;
    double Entrega = 0;
    std::array<QString, 3> FormasPago;
    std::array<double, 3> Entregas{};
    double Propina = 0;         // the tip asked with the ticket
};

// What the collection of an invoice made of a ticket wrote.
struct CobroFacturaTicket {
    qint32 Recibo = 0;          // the first receipt: the first paid one, or the pending one when nothing was paid
    qint32 ReciboPendiente = 0; // the receipt of what the ticket left unpaid (0: none)
    double Pagado = 0;          // what the ticket brought in towards the invoice, up to its total
    qint32 TicketPropina = 0;   // the ticket that carries the tip to the closing (0: none)
};

// The collection of invoice `factura` (total `importeFactura`, in currency
// `moneda`) made of a ticket that asked for `importeTicket` plus its tip
// and was paid as `pago` says, in till `caja`, inside the caller's
// transaction. What the ticket brought in is worked out by the cash
// closing's own rule over its total with its tip (a parked ticket brought
// in nothing); it pays the sale first. The invoice's receipts are paid for
// that part, up to the invoice's total, one receipt per payment method with
// that method's part (so the closing counts cash in the drawer and card
// with the card), and pending for the rest, so they always add up to the
// invoice. What the ticket brought in beyond the sale (its tip, and on
// account anything paid beyond it) is no part of the invoice: a ticket
// without lines of the same till, customer and payment methods carries it,
// with the tip it asked for, so the till's next closing counts it in the
// drawer or on the card as it counts any ticket's tip.
// `origen` names where it came from in that ticket's remarks.
CobroFacturaTicket CobrarFacturaDeTicket(dao::Database& bd, const AjustesImportes& ajustes, qint32 factura,
                                         double importeFactura, double importeTicket, const PagoTicketFacturado& pago,
                                         qint32 cliente, qint32 caja, int moneda, const QDateTime& momento,
                                         const QString& origen);

// The message after a conversion ("Factura nº ... creada correctamente.").
QString TextoFacturaCreada(const FacturaDeTicket& factura);

} // namespace brv
