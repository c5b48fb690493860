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

const QString kTicketsCliente = QStringLiteral("Tickets de Venta");
const QString kFacturasCliente = QStringLiteral("Facturas de Venta");
const QString kNotasCliente = QStringLiteral("Notas de Venta");
const QString kRectificativasCliente = QStringLiteral("Facturas Rectificativas de Venta");
const QString kRecibosCliente = QStringLiteral("Recibos de Clientes");
const QString kCobrosNotasCliente = QStringLiteral("Cobros de Notas de Venta");

bool esEfectoCliente(const QString& clase)
{
    return clase == kRecibosCliente || clase == kCobrosNotasCliente;
}

// Hands each document the readers below give to `cada`, highest number
// first for receipts and collections and in ascending number for the other
// kinds (the list reverses them). The document handed is reused for the
// next one: copy what is kept.
using CadaDocumentoCliente = std::function<void(const DocumentoHistorial&)>;

void recorrerEfectosCliente(dao::Database& bd, const AjustesImportes& aj, const QString& tabla,
                            const FiltroHistorial& f, const CadaDocumentoCliente& cada)
{
    const QString numero = tabla == kRecibosCliente ? QStringLiteral("Numero Recibo") : QStringLiteral("Numero Cobro");
    QString donde = QStringLiteral("[Cliente]=?");
    QVariantList p{f.codigo.toInt()};
    AnadirPeriodoHistorial(donde, p, QStringLiteral("[Vencimiento]"), f);
    // Read once, front to back: no copy of the keys nor a look-up per row.
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT [%1], [Vencimiento], [Estado], [Importe], [Moneda] "
                                                        "FROM [%2] WHERE %3 ORDER BY [%1] DESC")
                                             .arg(numero, tabla, donde),
                                         p, dao::dbOpenForwardOnly);
    DocumentoHistorial d;
    d.valores.assign(3, 0.0);
    for (; !rs.Eof(); rs.MoveNext()) {
        d.numero = rs.value(0).toInt();
        d.fecha = rs.value(1).toDate();
        const bool pagado = rs.value(2).toString().compare(QStringLiteral("Pagado"), Qt::CaseInsensitive) == 0;
        const double importe = ImporteClienteEnMonedaPrincipal(aj, rs.value(3), rs.value(4).toInt());
        d.valores[veImporte] = importe;
        d.valores[vePagado] = pagado ? 1.0 : 0.0;
        d.valores[veCobrado] = pagado ? importe : 0.0;
        cada(d);
    }
}

void recorrerDocumentosVentaCliente(dao::Database& bd, const AjustesImportes& aj, const QString& clase,
                                    const FiltroHistorial& f, const CadaDocumentoCliente& cada)
{
    const bool tickets = clase == kTicketsCliente;
    SeleccionDocumentos s{QStringLiteral("M.[Cliente]=?"), {f.codigo.toInt()}, {QStringLiteral("Fecha")}};
    if (tickets)
        s.columnas << QStringLiteral("Entrega") << QStringLiteral("Moneda");
    s.columnasAlPedirlas = true; // read straight from the row, not copied for every document
    AnadirPeriodoHistorial(s.donde, s.parametros, QStringLiteral("M.[Fecha]"), f);
    const QString nombreTotal = QStringLiteral("Total");
    // The customer's tickets that count through an invoice, read once.
    const QSet<qint32> porFactura = tickets ? TicketsFueraDeCifras(bd, s.donde, s.parametros) : QSet<qint32>();
    DocumentoHistorial d;
    d.valores.assign(tickets ? 6 : 1, 0.0);
    CalcularTotalesDocumentos(bd, clase, aj, s, [&](const TotalesSeleccionado& t) {
        d.numero = t.numero;
        d.fecha = t.columna(0).toDate();
        const double total = TotalNombrado(t.totales, nombreTotal, aj).valor;
        if (tickets) {
            const double entrega = ImporteClienteEnMonedaPrincipal(aj, t.columna(1), t.columna(2).toInt());
            const EntregaTicket e = ReglaEntrega(total, entrega, aj.NumDecimalesTotalDocumento);
            const bool cuenta = !porFactura.contains(t.numero);
            d.valores[vtTotal] = total;
            d.valores[vtCobrado] = cuenta ? e.cobrado : 0.0;
            d.valores[vtPendiente] = cuenta ? e.pendiente : 0.0;
            d.valores[vtEntrega] = e.celda;
            d.valores[vtCuenta] = cuenta ? 1.0 : 0.0;
            d.valores[vtTotalCifra] = cuenta ? total : 0.0;
        } else {
            d.valores[0] = total;
        }
        cada(d);
    });
}

void recorrerDocumentosCliente(dao::Database& bd, const AjustesImportes& aj, const QString& clase,
                               const FiltroHistorial& f, const CadaDocumentoCliente& cada)
{
    if (esEfectoCliente(clase))
        recorrerEfectosCliente(bd, aj, clase, f, cada);
    else
        recorrerDocumentosVentaCliente(bd, aj, clase, f, cada);
}

double valorDocCliente(const DocumentoHistorial& d, size_t i)
{
    return i < d.valores.size() ? d.valores[i] : 0.0;
}

} // namespace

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

EntregaTicket ReglaEntrega(double total, double entrega, int decimalesTotal)
{
    EntregaTicket e;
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
    e.cobrado = Redondear(entrega, decimalesTotal);
    e.pendiente = total - e.cobrado;
    return e;
}

double ImporteClienteEnMonedaPrincipal(const AjustesImportes& aj, const QVariant& importe, int moneda)
{
    // An empty amount is nothing handed over.
    return ImporteEfectoEnMonedaPrincipal(aj, importe, moneda).valor;
}

std::vector<DocumentoHistorial> LeerDocumentosCliente(dao::Database& bd, const AjustesImportes& aj,
                                                      const QString& clase, const FiltroHistorial& filtro)
{
    // Highest number first: the receipts come so, the documents ascending.
    return LeerDocumentosRecorridos(
        [&](const CadaDocumentoCliente& cada) { recorrerDocumentosCliente(bd, aj, clase, filtro, cada); },
        !esEfectoCliente(clase));
}

std::vector<double> CalcularEstadisticasCliente(const AjustesImportes& aj, const std::vector<EmpresaRecorrida>& empresas,
                                                const FiltroHistorial& filtro, DocumentosLeidosHistorial* leidos)
{
    std::vector<double> r(ecFilas, 0.0);
    double rectificativas = 0;
    QDate ultima, primera;
    double importeUltima = SinValorHistorial(), importePrimera = SinValorHistorial();
    RecorrerEmpresasHistorial(empresas, [&](dao::Database& bd, const EmpresaRecorrida& empresa) {
        // Each kind in the order it is read (documents by ascending number,
        // receipts as they come): from the documents the window keeps when
        // it has them, else added as read, without keeping them.
        auto sumar = [&](const QString& clase, const CadaDocumentoCliente& cada) {
            SumarDocumentosHistorial(
                leidos, bd, empresa, clase, filtro, !esEfectoCliente(clase),
                [&](const CadaDocumentoCliente& c) { recorrerDocumentosCliente(bd, aj, clase, filtro, c); }, cada);
        };
        // The latest and the earliest invoice of each company, replacing
        // what an earlier company gave only when strictly later or earlier;
        // within a company the highest number wins a tie (the invoices come
        // in ascending number).
        QDate ultimaAqui, primeraAqui;
        double importeUltimaAqui = 0, importePrimeraAqui = 0;
        sumar(kFacturasCliente, [&](const DocumentoHistorial& d) {
            r[ecNumFacturas] += 1;
            r[ecImporteFacturas] += valorDocCliente(d, 0);
            if (!d.fecha.isValid())
                return;
            if (!ultimaAqui.isValid() || d.fecha >= ultimaAqui) {
                ultimaAqui = d.fecha;
                importeUltimaAqui = valorDocCliente(d, 0);
            }
            if (!primeraAqui.isValid() || d.fecha <= primeraAqui) {
                primeraAqui = d.fecha;
                importePrimeraAqui = valorDocCliente(d, 0);
            }
        });
        if (ultimaAqui.isValid() && (!ultima.isValid() || ultimaAqui > ultima)) {
            ultima = ultimaAqui;
            importeUltima = importeUltimaAqui;
        }
        if (primeraAqui.isValid() && (!primera.isValid() || primeraAqui < primera)) {
            primera = primeraAqui;
            importePrimera = importePrimeraAqui;
        }
        sumar(kRecibosCliente, [&](const DocumentoHistorial& d) {
            r[ecNumRecibos] += valorDocCliente(d, vePagado);
            r[ecImporteRecibos] += valorDocCliente(d, veCobrado);
        });
        sumar(kNotasCliente, [&](const DocumentoHistorial& d) {
            r[ecNumNotas] += 1;
            r[ecImporteNotas] += valorDocCliente(d, 0);
        });
        sumar(kCobrosNotasCliente, [&](const DocumentoHistorial& d) {
            r[ecNumCobrosNotas] += valorDocCliente(d, vePagado);
            r[ecImporteCobrosNotas] += valorDocCliente(d, veCobrado);
        });
        sumar(kTicketsCliente, [&](const DocumentoHistorial& d) {
            r[ecNumTickets] += valorDocCliente(d, vtCuenta);
            r[ecImporteTickets] += valorDocCliente(d, vtTotalCifra);
            r[ecCobradoTickets] += valorDocCliente(d, vtCobrado);
        });
        sumar(kRectificativasCliente, [&](const DocumentoHistorial& d) { rectificativas += valorDocCliente(d, 0); });
    });
    // What the customer was charged less what the customer paid.
    r[ecSaldo] = r[ecImporteNotas] + r[ecImporteFacturas] + rectificativas + r[ecImporteTickets] - r[ecImporteRecibos] -
                 r[ecImporteCobrosNotas] - r[ecCobradoTickets];
    r[ecFechaUltimaFactura] = ultima.isValid() ? double(ultima.toJulianDay()) : SinValorHistorial();
    r[ecImporteUltimaFactura] = importeUltima;
    r[ecFechaPrimeraFactura] = primera.isValid() ? double(primera.toJulianDay()) : SinValorHistorial();
    r[ecImportePrimeraFactura] = importePrimera;
    return r;
}

DescripcionHistorial DescripcionHistorialCliente(const AjustesImportes& aj)
{
    DescripcionHistorial d;
    d.nombreRegistro = QStringLiteral("cliente ");
    d.nombreDocumentos = QStringLiteral("Cliente");
    for (const QString& nombre : ClasesDocumentosCliente()) {
        ClaseHistorial c;
        c.nombre = nombre;
        c.leer = [aj, nombre](dao::Database& bd, const FiltroHistorial& f) {
            return LeerDocumentosCliente(bd, aj, nombre, f);
        };
        c.abreMes = nombre == kTicketsCliente || nombre == kFacturasCliente || nombre == kNotasCliente;
        if (nombre == kTicketsCliente) {
            c.ventana = QStringLiteral("frmTicket1024");
            c.valorCifra = vtPendiente; // the unpaid part enters the balance and the sum
            c.valorSeleccion = vtTotal; // the selected rows add their whole amounts
        } else if (esEfectoCliente(nombre)) {
            c.ventana = QStringLiteral("frmRecibosPagos");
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
    const int tic = clase(kTicketsCliente), fac = clase(kFacturasCliente), rec = clase(kRecibosCliente),
              not_ = clase(kNotasCliente), cob = clase(kCobrosNotasCliente);
    using F = FormatoCifra;
    d.estadisticas = {{QStringLiteral("Saldo Actual"), 0, 0, F::Importe},
                      {QStringLiteral("Nº Total Facturas"), fac, -1, F::Entero},
                      {QStringLiteral("Importe Total Facturas"), fac, 0, F::Importe},
                      {QStringLiteral("Nº Total Recibos"), rec, vePagado, F::Entero},
                      {QStringLiteral("Importe Total Recibos"), rec, veCobrado, F::Importe},
                      {QStringLiteral("Nº Total Notas"), not_, -1, F::Entero},
                      {QStringLiteral("Importe Total Notas"), not_, 0, F::Importe},
                      {QStringLiteral("Nº Total Cobros de Notas"), cob, vePagado, F::Entero},
                      {QStringLiteral("Importe Total Cobros de Notas"), cob, veCobrado, F::Importe},
                      {QStringLiteral("Nº Total Tickets"), tic, vtCuenta, F::Entero},
                      {QStringLiteral("Importe Total Tickets"), tic, vtTotalCifra, F::Importe},
                      {QStringLiteral("Importe Cobrado de Tickets"), tic, vtCobrado, F::Importe},
                      {QStringLiteral("Fecha Ultima Factura"), fac, 0, F::Fecha},
                      {QStringLiteral("Importe Ultima Factura"), fac, 0, F::Importe},
                      {QStringLiteral("Fecha Primera Factura"), fac, 0, F::Fecha},
                      {QStringLiteral("Importe Primera Factura"), fac, 0, F::Importe}};
    d.anchoEstadisticas = 3300; // "Importe Total Cobros de Notas" whole on screen
    d.calcularEstadisticas = [aj, leidos = d.leidos](const std::vector<EmpresaRecorrida>& e,
                                                      const FiltroHistorial& f) {
        return CalcularEstadisticasCliente(aj, e, f, leidos.get());
    };
    d.acumulados = {{QStringLiteral("Nº Facturas"), 1700, fac, -1, F::Cuenta},
                    {QStringLiteral("Importe Facturas"), 2300, fac, 0, F::Importe},
                    {QStringLiteral("Nº Recibos"), 1700, rec, vePagado, F::Cuenta},
                    {QStringLiteral("Importe Recibos "), 2300, rec, veCobrado, F::Importe},
                    {QStringLiteral("Nº Notas Venta"), 1700, not_, -1, F::Cuenta},
                    {QStringLiteral("Importe Notas de Venta"), 2900, not_, 0, F::Importe},
                    {QStringLiteral("Nº Cobros de Notas"), 1700, cob, vePagado, F::Cuenta},
                    {QStringLiteral("Importe Cobros de Notas"), 2900, cob, veCobrado, F::Importe},
                    {QStringLiteral("Nº Tickets"), 1700, tic, vtCuenta, F::Cuenta},
                    {QStringLiteral("Importe Tickets"), 2300, tic, vtTotalCifra, F::Importe},
                    {QStringLiteral("Cobrado de Tickets"), 2300, tic, vtCobrado, F::Importe}};
    d.series = {{kFacturasCliente, 1}, {QStringLiteral("Recibos de Cliente"), 3}, {kNotasCliente, 5},
                {QStringLiteral("Cobros de Notas"), 7}, {kTicketsCliente, 9}};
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
