#pragma once
// Registering a supplier's delivery notes in one purchase invoice: the
// totals of the chosen notes, the invoice's payment schedule on the
// company's one schedule (printing/modRecibosFormaPago.h: the supplier's
// payment days and bank, the last instalment squaring the total, more than
// twelve refused), and the writer of the invoice, which the purchase
// invoice window also uses.
//
// The invoice is written in one transaction: its header, one reference line
// "ALBARAN" + number per note, the marks on the notes and its payments, or
// nothing at all. Inside that transaction each note is checked again (it
// exists, it is the supplier's, its stored mark is clear and no purchase
// invoice line names it), so two workstations never register one note
// twice. Stock and prices are not touched: the notes settled them. No
// message is shown here; callers do that after the commit.

#include "printing/modRecibosFormaPago.h"
#include "printing/modTotales.h"
#include "ui/FacturaDeAlbaranes.h"

#include <QDate>
#include <QString>

#include <vector>

namespace dao {
class Database;
}

namespace brv {

inline const QString kFacturasDeCompra = QStringLiteral("Facturas de Compra");

// The header of a purchase invoice as the invoicing window's fields give it.
struct CabeceraFacturaProveedor {
    QDate fecha;
    qint32 proveedor = 0;
    QString suFactura;     // the supplier's own invoice number
    QString observaciones;
    qint32 formaPago = 0;
    QString transportista;
    QString tipoPortes = QStringLiteral("D"); // "D" owed, "P" paid
};

// The totals of the invoice that the chosen notes make, in one pass, as
// the stored invoice will be totalled.
TotalesFacturaAlbaranes CalcularTotalesSeleccionCompra(dao::Database& bd, const AjustesImportes& ajustes,
                                                       const std::vector<qint32>& albaranes);

// The payments of the invoice: the payment method's instalments of its
// total in the main currency, due from the invoice date and moved onto the
// supplier's payment days, with the supplier's bank.
RecibosFormaPago PagosFacturaCompra(dao::Database& bd, const AjustesImportes& ajustes,
                                    const CabeceraFacturaProveedor& cabecera, const TotalesDocumento& totales);

// What the stored payments carry beside the schedule: the company's till
// for supplier payments and the initial state.
struct EmisionPagosCompra {
    qint32 caja = 0;  // CodigoCajaPagos
    QString estado;   // EstadoInicialRecibos
};

struct FacturaCompraEscrita {
    qint32 numero = 0;
    double total = 0; // in `moneda`
    int moneda = 0;
    int pagos = 0;
};

// Writes the invoice of the chosen notes (in that order) under `numero`
// (0: the next free number; a number taken is refused with "Este número ya
// existe.", NumeroDocumentoOcupado), marks each note "En Factura Compra nº "
// + number and writes its payments. No note, a note invoiced, gone or of
// another supplier, notes that cannot make one invoice and a schedule of
// more than twelve payments are refused (EscrituraRechazada) with nothing
// written. Any other failure is thrown with everything rolled back.
FacturaCompraEscrita EscribirFacturaCompra(dao::Database& bd, const AjustesImportes& ajustes, qint32 numero,
                                           const CabeceraFacturaProveedor& cabecera,
                                           const std::vector<qint32>& albaranes, const EmisionPagosCompra& emision);

// "Factura de Compra nº 125 creada correctamente."
QString TextoFacturaCompraCreada(qint32 numero);

} // namespace brv
