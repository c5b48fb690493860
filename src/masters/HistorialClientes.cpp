/*
 * Reads a customer's sales documents, receipts and note collections as rows of figures and adds
 * those figures into the statistics. recorridoCliente picks the walk for a kind: receipts and
 * collections take the shared instalment walk, tickets a walk of their own, and the rest the
 * shared totals walk. LeerDocumentosCliente and CalcularEstadisticasCliente both go through it, so
 * the list and the statistics work from the same figures. DescripcionHistorialCliente ties these
 * readers to the tabs, naming kinds by their position in ClasesDocumentosCliente and figures by
 * the vt and ve indexes, so those orders must stay in step.
 */
#include "masters/HistorialClientes.h"

#include "core/modFormatos.h"
#include "printing/modImportes.h"
#include "printing/modTotalesDocumento.h"
#include "schema/ClasesDocumento.h"

#include <QDateTime>

#include <algorithm>
#include <functional>

namespace brv {

namespace {

// These texts are the keys by which kinds are compared, read and looked up, so no two may be
// equal, and changing one changes which documents are asked for.
const QString kTicketsCliente = QStringLiteral("Tickets de Venta");
const QString kFacturasCliente = QStringLiteral("Facturas de Venta");
const QString kNotasCliente = QStringLiteral("Notas de Venta");
const QString kRectificativasCliente = QStringLiteral("Facturas Rectificativas de Venta");
const QString kRecibosCliente = QStringLiteral("Recibos de Clientes");
const QString kCobrosNotasCliente = QStringLiteral("Cobros de Notas de Venta");

// Separates instalments from sales documents. The answer picks the walk, goes to the shared
// history functions along with the kind, and gives the kind its minus sign in the balance.
bool esEfectoCliente(const QString& clase)
{
    return clase == kRecibosCliente || clase == kCobrosNotasCliente;
}

// Hands each document the readers below give to `cada`, highest number
// first for receipts and collections and in ascending number for the other
// kinds (the list reverses them). The document handed is reused for the
// next one: copy what is kept.
using CadaDocumentoCliente = CadaDocumentoHistorial;

// Only tickets need the amount handed over and the test of whether they count, so only they build
// a selection here; the other kinds go whole to the shared walk.
void recorrerDocumentosVentaCliente(dao::Database& bd, const AjustesImportes& aj, const QString& clase,
                                    const FiltroHistorial& f, const CadaDocumentoCliente& cada)
{
    if (clase != kTicketsCliente) {
        RecorrerTotalesTercero(bd, aj, clase, QStringLiteral("Cliente"), f, cada);
        return;
    }
    // The order of this selection fixes the positions read below: Fecha is 0, Entrega 1 and the
    // CASE expression 2. A column put before them shifts the arguments of t.fecha, t.doble and
    // t.entero.
    SeleccionDocumentos s{QStringLiteral("M.[Cliente]=?"), {f.codigo.toInt()}, {QStringLiteral("Fecha")}};
    s.columnas << QStringLiteral("Entrega");
    s.columnasAlPedirlas = true; // read straight from the row, not copied for every document
    s.soloTotal = true;          // each ticket's total is all its figures take of the engine
    // The customer's value is already in the parameters, so the period's limits must be added
    // after it, in the order of the question marks.
    AnadirPeriodoHistorial(s.donde, s.parametros, QStringLiteral("M.[Fecha]"), f);
    // Whether the ticket counts in the figures (not through an invoice),
    // worked out on the same walk: the condition as TicketsFueraDeCifras
    // reads it, a ticket it leaves out giving 0.
    s.expresiones << QStringLiteral("CASE WHEN NOT (%1) THEN 0 ELSE 1 END").arg(CondicionTicketEnCifras(QStringLiteral("M")));
    const QString nombreTotal = QStringLiteral("Total");
    DocumentoHistorial d;
    // Six slots, one for each index from vtTotal to vtTotalCifra. All six are written on every
    // pass, so no figure of the ticket before can remain.
    d.valores.assign(6, 0.0);
    CalcularTotalesDocumentos(bd, clase, aj, s, [&](const TotalesSeleccionado& t) {
        d.numero = t.numero;
        d.fecha = t.fecha(0);
        const double total = TotalNombrado(t.totales, nombreTotal, aj).valor;
        // An empty amount handed over reads as 0, nothing handed over; an
        // amount is in the ticket's currency (the header's, as the totals read it).
        const double entregado = t.doble(1);
        // The conversion has to come before ReglaEntrega, which compares this amount with the
        // total. Zero needs none and goes on as exactly 0, the value the rule tests for.
        const double entrega =
            entregado == 0 ? 0.0 : ImporteClienteEnMonedaPrincipal(aj, entregado, t.totales.moneda_documento);
        const EntregaTicket e = ReglaEntrega(total, entrega, aj.NumDecimalesTotalDocumento);
        // The CASE tests NOT first, so a condition that comes out NULL falls to ELSE 1 and the
        // ticket counts.
        const bool cuenta = t.entero(2) != 0;
        // The total and the Entrega cell are filled whether or not the ticket counts, the other
        // four only when it does. A ticket of 50 with 20 handed over gives 50, 20, 30, 20, 1, 50
        // in index order, and 50, 0, 0, 20, 0, 0 when it does not count.
        d.valores[vtTotal] = total;
        d.valores[vtCobrado] = cuenta ? e.cobrado : 0.0;
        d.valores[vtPendiente] = cuenta ? e.pendiente : 0.0;
        d.valores[vtEntrega] = e.celda;
        d.valores[vtCuenta] = cuenta ? 1.0 : 0.0;
        d.valores[vtTotalCifra] = cuenta ? total : 0.0;
        cada(d);
    });
}

// The lambda captures the settings by copy, so it may be kept longer than the object aj refers to.
RecorridoClaseHistorial recorridoCliente(const AjustesImportes& aj)
{
    return [aj](dao::Database& bd, const QString& clase, const FiltroHistorial& f, const CadaDocumentoCliente& cada) {
        // Receipts and collections hold their number in differently named fields, so the name is
        // chosen here and handed to the shared walk.
        if (esEfectoCliente(clase))
            RecorrerEfectosTercero(bd, aj, clase,
                                   clase == kRecibosCliente ? QStringLiteral("Numero Recibo")
                                                            : QStringLiteral("Numero Cobro"),
                                   QStringLiteral("Cliente"), f, cada);
        else
            recorrerDocumentosVentaCliente(bd, aj, clase, f, cada);
    };
}

// Kinds carry different numbers of figures. An index past the end gives 0, which adds nothing to a
// sum, instead of reading outside the vector.
double valorDocCliente(const DocumentoHistorial& d, size_t i)
{
    return i < d.valores.size() ? d.valores[i] : 0.0;
}

} // namespace

// The list is built on the first call and shared from then on. The description adds its kinds in
// this order and finds their positions with indexOf, so entries may be moved, but removing a kind
// looked up there would leave a position of -1.
const QStringList& ClasesDocumentosCliente()
{
    static const QStringList c{kTicketsCliente,
                               QStringLiteral("Presupuestos de Venta"),
                               QStringLiteral("Facturas ProForma"),
                               QStringLiteral("Pedidos de Clientes"),
                               QStringLiteral("Albaranes de Venta"),
                               kFacturasCliente,
                               kRecibosCliente,
                               kNotasCliente,
                               kCobrosNotasCliente,
                               kRectificativasCliente};
    return c;
}

// Splits a ticket into what is shown, what was paid and what is still owed. With a total of 50 and
// 2 decimals, nothing handed over gives 0, 0 and 50; 20 gives 20, 20 and 30; 60 gives 50, 50 and
// 0.
EntregaTicket ReglaEntrega(double total, double entrega, int decimalesTotal)
{
    EntregaTicket e;
    // This case must come first. For a ticket with a negative total, say -10, an amount of 0 is
    // above the total and the next test would take the ticket as paid.
    if (entrega == 0) {
        e.pendiente = total;
        return e;
    }
    if (total != 0 && entrega >= total) {
        e.celda = total;
        e.cobrado = total;
        return e;
    }
    e.celda = entrega;
    // Only the paid part is rounded; celda keeps the amount as it came. Of 50 with 20.004 handed
    // over, cobrado is 20.00 and pendiente 30.00, and taking the rest from the rounded figure
    // makes the two add up to the total.
    e.cobrado = Redondear(entrega, decimalesTotal);
    e.pendiente = total - e.cobrado;
    return e;
}

double ImporteClienteEnMonedaPrincipal(const AjustesImportes& aj, const QVariant& importe, int moneda)
{
    // An empty amount is nothing handed over.
    return ImporteEfectoEnMonedaPrincipal(aj, importe, moneda).valor;
}

// The walk gives receipts and collections highest number first and the other kinds ascending,
// while this list runs highest first for all, so esEfectoCliente goes along to tell the two apart.
std::vector<DocumentoHistorial> LeerDocumentosCliente(dao::Database& bd, const AjustesImportes& aj,
                                                      const QString& clase, const FiltroHistorial& filtro)
{
    return LeerClaseHistorial(bd, recorridoCliente(aj), clase, esEfectoCliente(clase), filtro);
}

// Goes through the companies in turn and adds every kind into one vector indexed by the ec values.
// The lambdas hold r, rectificativas and extremos by reference, so these run on across companies
// and the balance is worked out only after the last one.
std::vector<double> CalcularEstadisticasCliente(const AjustesImportes& aj, const std::vector<EmpresaRecorrida>& empresas,
                                                const FiltroHistorial& filtro, DocumentosLeidosHistorial* leidos)
{
    std::vector<double> r(ecFilas, 0.0);
    // Corrective invoices have no row of their own; their sum enters the balance alone. With
    // invoices 100, corrective invoices -10, tickets 50, receipts 60, 20 collected on tickets and
    // no notes, the balance is 100 - 10 + 50 - 60 - 20 = 60.
    double rectificativas = 0;
    ExtremosFacturasHistorial extremos;
    const RecorridoClaseHistorial recorrer = recorridoCliente(aj);
    RecorrerEmpresasHistorial(empresas, [&](dao::Database& bd, const EmpresaRecorrida& empresa) {
        // Each kind in the order it is read (documents by ascending number,
        // receipts as they come).
        auto sumar = [&](const QString& clase, const CadaDocumentoCliente& cada) {
            SumarClaseHistorial(bd, empresa, recorrer, clase, esEfectoCliente(clase), filtro, leidos, cada);
        };
        // The calls go in a fixed order for each company: empezarEmpresa, one anadir for each
        // invoice, terminarEmpresa. The first and last invoice are asked for only when all
        // companies are done.
        extremos.empezarEmpresa();
        sumar(kFacturasCliente, [&](const DocumentoHistorial& d) {
            r[ecNumFacturas] += 1;
            r[ecImporteFacturas] += valorDocCliente(d, 0);
            extremos.anadir(d.fecha, valorDocCliente(d, 0));
        });
        extremos.terminarEmpresa();
        sumar(kRecibosCliente, [&](const DocumentoHistorial& d) {
            // Receipts are counted by adding their vePagado figure, not 1 as for invoices, so the
            // count and the amount both rest on what the walk gave as paid.
            r[ecNumRecibos] += valorDocCliente(d, vePagado);
            r[ecImporteRecibos] += valorDocCliente(d, veImportePagado);
        });
        sumar(kNotasCliente, [&](const DocumentoHistorial& d) {
            r[ecNumNotas] += 1;
            r[ecImporteNotas] += valorDocCliente(d, 0);
        });
        sumar(kCobrosNotasCliente, [&](const DocumentoHistorial& d) {
            r[ecNumCobrosNotas] += valorDocCliente(d, vePagado);
            r[ecImporteCobrosNotas] += valorDocCliente(d, veImportePagado);
        });
        sumar(kTicketsCliente, [&](const DocumentoHistorial& d) {
            // A ticket that counts through an invoice brings 0 in all three figures, so its amount
            // is not added a second time to the invoice's.
            r[ecNumTickets] += valorDocCliente(d, vtCuenta);
            r[ecImporteTickets] += valorDocCliente(d, vtTotalCifra);
            r[ecCobradoTickets] += valorDocCliente(d, vtCobrado);
        });
        sumar(kRectificativasCliente, [&](const DocumentoHistorial& d) { rectificativas += valorDocCliente(d, 0); });
    });
    // What the customer was charged less what the customer paid.
    r[ecSaldo] = r[ecImporteNotas] + r[ecImporteFacturas] + rectificativas + r[ecImporteTickets] - r[ecImporteRecibos] -
                 r[ecImporteCobrosNotas] - r[ecCobradoTickets];
    r[ecFechaUltimaFactura] = extremos.fechaUltima();
    r[ecImporteUltimaFactura] = extremos.importeUltima();
    r[ecFechaPrimeraFactura] = extremos.fechaPrimera();
    r[ecImportePrimeraFactura] = extremos.importePrimera();
    return r;
}

// Builds the description the tabs work from: the kinds with their readers, then the tables that
// point at a kind's position and a figure's index, with -1 where the documents themselves are
// counted.
DescripcionHistorial DescripcionHistorialCliente(const AjustesImportes& aj)
{
    DescripcionHistorial d;
    d.nombreRegistro = QStringLiteral("cliente ");
    d.nombreDocumentos = QStringLiteral("Cliente");
    for (const QString& nombre : ClasesDocumentosCliente()) {
        ClaseHistorial c;
        c.nombre = nombre;
        // The lambda is stored and runs after this loop has ended, so it holds its own copies of
        // the settings and the kind's name.
        c.leer = [aj, nombre](dao::Database& bd, const FiltroHistorial& f) {
            return LeerDocumentosCliente(bd, aj, nombre, f);
        };
        c.abreMes = nombre == kTicketsCliente || nombre == kFacturasCliente || nombre == kNotasCliente;
        // A ticket brings its charge and its payment in one row. For a ticket of 50 with 20 paid,
        // 30 enters the balance, the same as ecImporteTickets less ecCobradoTickets.
        if (nombre == kTicketsCliente) {
            c.ventana = QStringLiteral("frmTicket1024");
            c.valorCifra = vtPendiente; // the unpaid part enters the balance and the sum
            c.valorSeleccion = vtTotal; // the selected rows add their whole amounts
        } else if (esEfectoCliente(nombre)) {
            c.ventana = QStringLiteral("frmRecibosPagos");
            // Takes these amounts off the running balance, as the statistics subtract them in
            // ecSaldo.
            c.signo = -1;
        } else if (nombre == kFacturasCliente || nombre == kNotasCliente || nombre == kRectificativasCliente) {
            c.ventana = QStringLiteral("frmFacVentas");
        } else {
            // Quotes, pro forma invoices, orders and delivery notes are listed, not owed.
            c.ventana = QStringLiteral("frmDocVentas");
            c.signo = 0;
        }
        d.clases.push_back(std::move(c));
    }
    auto clase = [](const QString& n) { return int(ClasesDocumentosCliente().indexOf(n)); };
    // not_ has its underscore because not is a reserved word in C++.
    const int tic = clase(kTicketsCliente), fac = clase(kFacturasCliente), rec = clase(kRecibosCliente),
              not_ = clase(kNotasCliente), cob = clase(kCobrosNotasCliente);
    using F = FormatoCifra;
    // The rows stand in the order of FilaEstadisticaCliente, because CalcularEstadisticasCliente
    // returns bare numbers in that order. A row added here needs its enum value at the same place,
    // before ecFilas.
    d.estadisticas = {{QStringLiteral("Saldo Actual"), 0, 0, F::Importe},
                      {QStringLiteral("Nº Total Facturas"), fac, -1, F::Entero},
                      {QStringLiteral("Importe Total Facturas"), fac, 0, F::Importe},
                      {QStringLiteral("Nº Total Recibos"), rec, vePagado, F::Entero},
                      {QStringLiteral("Importe Total Recibos"), rec, veImportePagado, F::Importe},
                      {QStringLiteral("Nº Total Notas"), not_, -1, F::Entero},
                      {QStringLiteral("Importe Total Notas"), not_, 0, F::Importe},
                      {QStringLiteral("Nº Total Cobros de Notas"), cob, vePagado, F::Entero},
                      {QStringLiteral("Importe Total Cobros de Notas"), cob, veImportePagado, F::Importe},
                      {QStringLiteral("Nº Total Tickets"), tic, vtCuenta, F::Entero},
                      {QStringLiteral("Importe Total Tickets"), tic, vtTotalCifra, F::Importe},
                      {QStringLiteral("Importe Cobrado de Tickets"), tic, vtCobrado, F::Importe},
                      {QStringLiteral("Fecha Ultima Factura"), fac, 0, F::Fecha},
                      {QStringLiteral("Importe Ultima Factura"), fac, 0, F::Importe},
                      {QStringLiteral("Fecha Primera Factura"), fac, 0, F::Fecha},
                      {QStringLiteral("Importe Primera Factura"), fac, 0, F::Importe}};
    d.anchoEstadisticas = 3300; // "Importe Total Cobros de Notas" whole on screen
    // d is a local, so the lambda holds its own copy of the leidos pointer, which keeps the store
    // usable for as long as the function is.
    d.calcularEstadisticas = [aj, leidos = d.leidos](const std::vector<EmpresaRecorrida>& e,
                                                      const FiltroHistorial& f) {
        return CalcularEstadisticasCliente(aj, e, f, leidos.get());
    };
    // Every column uses the same kind and figure as one of the statistics rows, so the months and
    // the totals agree on what counts.
    d.acumulados = {{QStringLiteral("Nº Facturas"), 1700, fac, -1, F::Cuenta},
                    {QStringLiteral("Importe Facturas"), 2300, fac, 0, F::Importe},
                    {QStringLiteral("Nº Recibos"), 1700, rec, vePagado, F::Cuenta},
                    {QStringLiteral("Importe Recibos "), 2300, rec, veImportePagado, F::Importe},
                    {QStringLiteral("Nº Notas Venta"), 1700, not_, -1, F::Cuenta},
                    {QStringLiteral("Importe Notas de Venta"), 2900, not_, 0, F::Importe},
                    {QStringLiteral("Nº Cobros de Notas"), 1700, cob, vePagado, F::Cuenta},
                    {QStringLiteral("Importe Cobros de Notas"), 2900, cob, veImportePagado, F::Importe},
                    {QStringLiteral("Nº Tickets"), 1700, tic, vtCuenta, F::Cuenta},
                    {QStringLiteral("Importe Tickets"), 2300, tic, vtTotalCifra, F::Importe},
                    {QStringLiteral("Cobrado de Tickets"), 2300, tic, vtCobrado, F::Importe}};
    // The numbers are positions in acumulados counted from 0, here the amount columns: 1 is the
    // invoices' amount and 9 the tickets'. Putting a column in above shifts them.
    d.series = {{kFacturasCliente, 1}, {QStringLiteral("Recibos de Cliente"), 3}, {kNotasCliente, 5},
                {QStringLiteral("Cobros de Notas"), 7}, {kTicketsCliente, 9}};
    // Both amount columns share this width. Importe shows figure 0, which for a ticket is vtTotal,
    // so one that does not count still shows its whole amount while adding 0 to the balance
    // through vtPendiente.
    const int anchoImporte = aj.MonedaDual ? 2100 : 1100;
    // Wide enough for the longest kind and a whole date in the screen's font.
    d.documentos = {{QStringLiteral("Documento"), 3100, false, OrigenColumna::Clase},
                    {QStringLiteral("Numero"), 850, true, OrigenColumna::Numero},
                    {QStringLiteral("Fecha"), 1500, false, OrigenColumna::Fecha},
                    {QStringLiteral("Importe"), anchoImporte, true, OrigenColumna::Valor, 0, F::Importe},
                    // Tickets alone have the amount handed over; other rows leave it empty.
                    {QStringLiteral("Entrega"), anchoImporte, true, OrigenColumna::Valor, vtEntrega, F::Importe}};
    return d;
}

} // namespace brv
