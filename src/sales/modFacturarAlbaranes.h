#pragma once
// Invoicing sales delivery notes: the unbilled notes of a customer, the
// totals of the invoice that the chosen notes make, and the writers of such
// invoices (one invoice with one reference line per note, one invoice per
// article copying the notes' lines of that article, and the run over every
// unbilled note customer by customer).
//
// Each invoice is written in one transaction: its number, header, lines,
// the marks on its notes, its receipts and its snapshot, or nothing at all.
// Inside that transaction each note is checked again (it exists, it is the
// customer's, its stored mark is clear and no invoice line names it), so two
// workstations never invoice one note twice. The invoices are ordinary,
// unissued sales invoices: the sales invoice window issues them later. No
// message is shown and nothing is printed here; callers do that after the
// commit. Kept apart from the windows, so everything is tested without one.

#include "printing/modRecibosFormaPago.h"
#include "printing/modTotales.h"
#include "ui/FacturaDeAlbaranes.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

namespace dao {
class Database;
}

namespace brv {

inline const QString kAlbaranesVenta = QStringLiteral("Albaranes de Venta");
inline const QString kFacturasDeVenta = QStringLiteral("Facturas de Venta");

// A delivery note as the grids list it.
struct AlbaranPendiente {
    qint32 numero = 0;
    QVariant fecha;
    int moneda = 0;
    double total = 0; // in its own currency
};

// The customer's delivery notes that no invoice holds yet (stored mark
// clear and no invoice line naming them), in ascending number, with their
// totals read in one pass. A failed read is thrown.
std::vector<AlbaranPendiente> AlbaranesPendientes(dao::Database& bd, const AjustesImportes& ajustes, qint32 cliente);
// Only their numbers, in ascending order.
std::vector<qint32> NumerosAlbaranesPendientes(dao::Database& bd, qint32 cliente);

// The lowest customer code above `despuesDe` (any code when not given)
// among the delivery notes that no invoice holds yet; nothing when none.
std::optional<qint32> SiguienteClienteConAlbaranes(dao::Database& bd, std::optional<qint32> despuesDe = std::nullopt);

// What the customer record gives an invoice: the shipping data (each with
// the main one when the shipping one is empty), carriage, agent with its
// commission, payment method, the notice and credit limit, and the copies
// to print.
struct DatosClienteFactura {
    bool existe = false;
    QString razonSocial, aviso;
    QString domicilio, codigoPostal, poblacion, provincia, pais, telefono;
    bool portesPagados = false;
    qint32 representante = 0;
    bool representanteExiste = false;
    QString nombreRepresentante;
    double comision = 0;
    QString aplicarComision;
    qint32 formaPago = 0;
    bool formaPagoExiste = false;
    QString nombreFormaPago;
    double riesgo = 0;
    int copias = 1;
};
DatosClienteFactura LeerClienteFacturacion(dao::Database& bd, qint32 cliente);

// The header of an invoice made of delivery notes, as the window's fields give it.
struct CabeceraFacturaAlbaranes {
    QDate fecha;
    qint32 cliente = 0;
    QString observaciones;
    qint32 representante = 0;
    double comision = 0;
    QString aplicarComision = QStringLiteral("Total");
    qint32 formaPago = 0;
    QDate fechaCaducidad;
    QString realizadoPor, razonSocial, domicilio;
    qint32 codigoPostal = 0;
    QString poblacion, provincia, pais, telefono, notas, transportista;
    QString tipoPortes = QStringLiteral("D"); // "D" owed, "P" paid
};
// The header the bulk run prepares for a customer on `fecha`.
CabeceraFacturaAlbaranes CabeceraDesdeCliente(const DatosClienteFactura& cliente, qint32 codigo, const QDate& fecha);

// The totals of the invoice that the chosen notes make (TotalesFacturaAlbaranes,
// ui/FacturaDeAlbaranes.h).
TotalesFacturaAlbaranes CalcularTotalesSeleccion(dao::Database& bd, const AjustesImportes& ajustes,
                                                 const std::vector<qint32>& albaranes, double comision = 0,
                                                 const QString& aplicarComision = QStringLiteral("Total"));

// The receipts of the invoice with this header and totals, on the company's
// one payment schedule: the payment method's instalments of its total in
// the main currency, the last squaring it; more than twelve instalments are
// refused (`rechazado()`). The window lists them, the writers store them.
RecibosFormaPago RecibosFactura(dao::Database& bd, const AjustesImportes& ajustes,
                                const CabeceraFacturaAlbaranes& cabecera, const TotalesDocumento& totales);

// An invoice written.
struct FacturaEscrita {
    qint32 numero = 0;
    double total = 0;   // in `moneda`
    int moneda = 0;
    int recibos = 0;
    QString articulo;   // the article of a per-article invoice
};

// Writes one invoice of the chosen notes (in that order, one reference line
// "ALBARAN" + number each), marks them "En Factura nº " + number and writes
// the receipts of its payment method, all in one transaction. `numero` 0
// takes the next free number; a number given that is taken is refused with
// "Este número ya existe." (NumeroDocumentoOcupado). A note already
// invoiced, gone or of another customer, and notes that cannot make one
// invoice, are refused (EscrituraRechazada) naming it; nothing is written
// then. Any other failure is thrown with everything rolled back.
FacturaEscrita CrearFacturaDesdeAlbaranes(dao::Database& bd, const AjustesImportes& ajustes, qint32 numero,
                                          const CabeceraFacturaAlbaranes& cabecera,
                                          const std::vector<qint32>& albaranes);

// One invoice per article found in the lines of the chosen notes (a line
// without article under the empty one), in ascending article, each under
// the next free number with a heading line "Referencia: " + article and one
// copy of each note line of the article labelled "Alb. " + note; then the
// notes are marked "FACTURADO". All in one transaction, with the same
// checks as above. The notes' charges and carriage go on the first invoice.
std::vector<FacturaEscrita> CrearFacturasPorArticulo(dao::Database& bd, const AjustesImportes& ajustes,
                                                     const CabeceraFacturaAlbaranes& cabecera,
                                                     const std::vector<qint32>& albaranes);

// The run over every unbilled note: customer by customer, lowest code
// first, one invoice of all the customer's notes under the next free
// number, dated `fecha`, with the header the customer gives; each invoice
// is its own transaction, which also finds the customer and its notes.
// `trasCadaFactura` runs after each commit (the report and printing) and
// may stop the run by answering false. A customer whose invoice fails
// stops the run: what was written stands, whole. A read that fails before
// any customer is found is thrown.
struct ResultadoFacturarTodo {
    std::vector<FacturaEscrita> escritas;
    qint32 clienteFallido = 0; // the customer whose invoice failed (0: none)
    QString fallo;             // why
};
ResultadoFacturarTodo FacturarTodosLosAlbaranes(dao::Database& bd, const AjustesImportes& ajustes, const QDate& fecha,
                                                const std::function<bool(const FacturaEscrita&)>& trasCadaFactura = {});

// The commission of an invoice whose totals are `totales`: `porcentaje` of
// its total ("Total") or of its taxable base, in its currency's decimals.
double ComisionFactura(const TotalesDocumento& totales, double porcentaje, const QString& aplicarComision,
                       const AjustesImportes& ajustes);

// "Factura nº N creada correctamente."
QString TextoFacturaAlbaranesCreada(qint32 numero);
// What the creation report adds for invoice `numero` of kind `clase` while
// it is not issued: it has no number of its series yet and prints as
// «Borrador», which is no invoice for the customer, and where it is
// issued. "" once it is issued. A failed read is thrown.
QString TextoFacturaSinEmitir(dao::Database& bd, const QString& clase, qint32 numero);

} // namespace brv
