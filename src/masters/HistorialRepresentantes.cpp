/*
 * Turns a sales agent's invoices, payments and notes into lists, statistics rows and the
 * description that the history tabs are built from. One walk function chooses the reader by kind:
 * payments go through the shared instalment reader, invoices and notes through the totals engine,
 * and both deliver their figures at the vr positions. The list reader gathers what the walk hands
 * over, while the statistics add it up company by company, through the kept documents when there
 * are some. The description ties these together by position: its kind indexes, statistics rows and
 * series numbers must agree with the orders fixed here and in the header's enums.
 */
#include "masters/HistorialRepresentantes.h"

#include "masters/HistorialTerceros.h"
#include "printing/modTotalesDocumento.h"

namespace brv {

namespace {

// These texts are more than captions: each is the kind handed to the walk, and the payments' one
// is also the table name put into the instalment query. A changed text changes what is read.
const QString kFacturasRepresentante = QStringLiteral("Facturas de Venta");
const QString kPagosRepresentante = QStringLiteral("Pagos a Representantes");
const QString kNotasRepresentante = QStringLiteral("Notas de Venta");

// The readers below hand each document to `cada`: payments highest number
// first, invoices and notes in ascending number (the list reverses them).
using CadaDocumentoRepresentante = CadaDocumentoHistorial;

// The agent's payments as every party's instalments are read, their
// figures placed where the agent's documents columns take them.
void recorrerPagosRepresentante(dao::Database& bd, const AjustesImportes& aj, const FiltroHistorial& f,
                                const CadaDocumentoRepresentante& cada)
{
    // One document serves the whole walk. The percentage is set here once, because the callback
    // below writes the other four figures and leaves that one alone.
    DocumentoHistorial d;
    d.valores.assign(5, 0.0);
    d.valores[vrPorcentaje] = SinValorHistorial();
    RecorrerEfectosTercero(bd, aj, kPagosRepresentante, QStringLiteral("Numero Pago"), QStringLiteral("Representante"),
                           f, [&](const DocumentoHistorial& e) {
                               d.numero = e.numero;
                               d.fecha = e.fecha;
                               d.valores[vrImporte] = e.valores[veImporte];
                               d.valores[vrTotal] = e.valores[veImporte];
                               d.valores[vrPagado] = e.valores[vePagado];
                               d.valores[vrImportePagado] = e.valores[veImportePagado];
                               cada(d);
                           });
}

// The invoices' and notes' commission, total and percentage.
CifrasTotalesTercero cifrasVentasRepresentante(const AjustesImportes& aj)
{
    // The extra column lands at position 1, since the shared reader puts "Fecha" at 0. Three
    // figures cover amount, total and percentage; the two paid figures belong to payments, so
    // these documents' vectors end before them.
    CifrasTotalesTercero c;
    c.columnas = {QStringLiteral("Comision")};
    c.cifras = 3;
    // `aj` is held by reference, so the result must be used while the caller's settings live. The
    // walk below does so: it builds this for a single call from its own copy. All three figures
    // are written each time, because the vector is reused and a skipped one would keep the
    // previous document's value.
    c.llenar = [&aj, total = QStringLiteral("Total")](const TotalesSeleccionado& t, std::vector<double>& v) {
        v[vrImporte] = ComisionEnMonedaPrincipal(aj, t.totales).valor;
        v[vrTotal] = TotalNombrado(t.totales, total, aj).valor;
        // An empty percentage becomes 0, which stays distinct from the no-value mark a payment
        // carries.
        const QVariant porcentaje = t.columna(1);
        v[vrPorcentaje] = porcentaje.isNull() ? 0.0 : porcentaje.toDouble();
    };
    return c;
}

bool esPagoRepresentante(const QString& clase)
{
    return clase == kPagosRepresentante;
}

// The walk of one kind: a payment's or a document's.
RecorridoClaseHistorial recorridoRepresentante(const AjustesImportes& aj)
{
    // The settings are captured by value, so the returned walk can outlive the argument it was
    // made from.
    return [aj](dao::Database& bd, const QString& clase, const FiltroHistorial& f,
                const CadaDocumentoRepresentante& cada) {
        if (esPagoRepresentante(clase))
            recorrerPagosRepresentante(bd, aj, f, cada);
        else
            RecorrerTotalesTercero(bd, aj, clase, QStringLiteral("Representante"), f, cada,
                                   cifrasVentasRepresentante(aj));
    };
}

double valorDocRepresentante(const DocumentoHistorial& d, size_t i)
{
    // Figure vectors differ in length, 3 for an invoice or note and 5 for a payment; a position
    // past the end counts as 0 instead of being read out of bounds.
    return i < d.valores.size() ? d.valores[i] : 0.0;
}

} // namespace

const QStringList& ClasesDocumentosRepresentante()
{
    // Positions matter here: the description numbers the kinds 0, 1 and 2 in this same order, so a
    // kind inserted or moved must be changed there too.
    static const QStringList c{kFacturasRepresentante, kPagosRepresentante, kNotasRepresentante};
    return c;
}

std::vector<DocumentoHistorial> LeerDocumentosRepresentante(dao::Database& bd, const AjustesImportes& aj,
                                                            const QString& clase, const FiltroHistorial& filtro)
{
    // The payment flag tells the list reader that the rows already come highest number first;
    // invoices and notes come ascending and get reversed.
    return LeerClaseHistorial(bd, recorridoRepresentante(aj), clase, esPagoRepresentante(clase), filtro);
}

std::vector<double> CalcularEstadisticasRepresentante(const AjustesImportes& aj,
                                                      const std::vector<EmpresaRecorrida>& empresas,
                                                      const FiltroHistorial& filtro, DocumentosLeidosHistorial* leidos)
{
    // Indexed by the statistics enum, whose last entry gives the size. The sums run on over all
    // companies, so nothing is reset between passes.
    std::vector<double> r(erFilas, 0.0);
    ExtremosFacturasHistorial extremos;
    const RecorridoClaseHistorial recorrer = recorridoRepresentante(aj);
    RecorrerEmpresasHistorial(empresas, [&](dao::Database& bd, const EmpresaRecorrida& empresa) {
        // Each kind in the order it is read (documents by ascending number,
        // payments as they come), from the documents the window keeps when
        // it has them.
        auto sumar = [&](const QString& clase, const CadaDocumentoRepresentante& cada) {
            SumarClaseHistorial(bd, empresa, recorrer, clase, esPagoRepresentante(clase), filtro, leidos, cada);
        };
        // The newest invoice is tracked per company: open the company, add its invoices in
        // ascending number, then close it. Without the closing call this company's candidate would
        // not reach the overall result. Notes and payments stay outside the pair, so they cannot
        // become the newest invoice.
        extremos.empezarEmpresa();
        sumar(kFacturasRepresentante, [&](const DocumentoHistorial& d) {
            r[erNumFacturas] += 1;
            r[erImporteFacturas] += valorDocRepresentante(d, vrTotal);
            r[erComisionFacturas] += valorDocRepresentante(d, vrImporte);
            extremos.anadir(d.fecha, valorDocRepresentante(d, vrTotal), valorDocRepresentante(d, vrImporte));
        });
        extremos.terminarEmpresa();
        sumar(kPagosRepresentante, [&](const DocumentoHistorial& d) {
            // The paid figure is 1 or 0, so adding it counts paid payments. With 100 paid and 50
            // pending, the count grows by 1 and the amount by 100.
            r[erNumPagos] += valorDocRepresentante(d, vrPagado);
            r[erImportePagos] += valorDocRepresentante(d, vrImportePagado);
        });
        sumar(kNotasRepresentante, [&](const DocumentoHistorial& d) {
            r[erNumNotas] += 1;
            r[erImporteNotas] += valorDocRepresentante(d, vrTotal);
            r[erComisionNotas] += valorDocRepresentante(d, vrImporte);
        });
    });
    // What the agent earned on invoices and notes less what was paid.
    r[erSaldo] = r[erComisionNotas] + r[erComisionFacturas] - r[erImportePagos];
    // With no dated invoice these three hold the no-value mark, not 0. The second figure is the
    // commission, handed over as the last argument when the invoices were added.
    r[erFechaUltimaFactura] = extremos.fechaUltima();
    r[erImporteUltimaFactura] = extremos.importeUltima();
    r[erComisionUltimaFactura] = extremos.segundoUltima();
    return r;
}

AcumuladosHistorial CalcularAcumuladosRepresentante(const AjustesImportes& aj,
                                                    const std::vector<EmpresaRecorrida>& empresas,
                                                    qint32 representante, const QDate& hoy)
{
    // Going through the description makes the months use the same readers, signs and columns as
    // the window's tabs.
    return CalcularAcumuladosHistorial(DescripcionHistorialRepresentante(aj), empresas, representante, hoy);
}

ListaDocumentosHistorial CargarDocumentosRepresentante(const AjustesImportes& aj,
                                                       const std::vector<EmpresaRecorrida>& empresas,
                                                       const FiltroHistorial& filtro, int clase)
{
    return CalcularDocumentosHistorial(DescripcionHistorialRepresentante(aj), empresas, filtro, clase);
}

DescripcionHistorial DescripcionHistorialRepresentante(const AjustesImportes& aj)
{
    DescripcionHistorial d;
    d.nombreRegistro = QStringLiteral("representante ");
    d.nombreDocumentos = QStringLiteral("Representante");
    for (const QString& nombre : ClasesDocumentosRepresentante()) {
        ClaseHistorial c;
        c.nombre = nombre;
        // Both captures are copies: the reader is stored in the description and runs after this
        // loop and this call have ended.
        c.leer = [aj, nombre](dao::Database& bd, const FiltroHistorial& f) {
            return LeerDocumentosRepresentante(bd, aj, nombre, f);
        };
        c.valorCifra = vrImporte; // the commission earned, the amount paid
        if (nombre == kPagosRepresentante) {
            c.ventana = QStringLiteral("frmRecibosPagos");
            // The negative sign takes payments off in the running balance of all kinds: a
            // commission of 80 followed by a payment of 30 leaves 50.
            c.signo = -1;
            c.abreMes = false; // the months start at the first invoice or note
        } else {
            c.ventana = QStringLiteral("frmFacVentas");
        }
        d.clases.push_back(std::move(c));
    }
    // Positions in `d.clases`, which the loop above fills in the order of the kinds list.
    constexpr int fac = 0, pag = 1, not_ = 2;
    using F = FormatoCifra;
    // Rows must keep the order of the statistics enum, because the calculated vector is matched to
    // them by position. A figure of -1 marks a count of documents; the payments' count names the
    // paid figure instead, so that pending ones add nothing.
    d.estadisticas = {{QStringLiteral("Saldo Actual"), fac, vrImporte, F::Importe, {}},
                      {QStringLiteral("Nº Total Facturas"), fac, -1, F::Entero, {}},
                      {QStringLiteral("Importe Total Facturas"), fac, vrTotal, F::Importe, {}},
                      {QStringLiteral("Importe Comisiones Facturas"), fac, vrImporte, F::Importe, {}},
                      {QStringLiteral("Nº Total Pagos"), pag, vrPagado, F::Entero, {}},
                      {QStringLiteral("Importe Total Pagos"), pag, vrImportePagado, F::Importe, {}},
                      {QStringLiteral("Nº Total Notas"), not_, -1, F::Entero, {}},
                      {QStringLiteral("Importe Total Notas"), not_, vrTotal, F::Importe, {}},
                      {QStringLiteral("Importe Comisiones Notas"), not_, vrImporte, F::Importe, {}},
                      {QStringLiteral("Fecha Ultima Factura"), fac, vrTotal, F::Fecha, {}},
                      {QStringLiteral("Importe Ultima Factura"), fac, vrTotal, F::Importe, {}},
                      {QStringLiteral("Comision Ultima Factura"), fac, vrImporte, F::Importe, {}}};
    // "Importe Comisiones Facturas" whole on screen (the notes' rows are always there).
    d.anchoEstadisticas = 3300;
    // The pointer to the kept documents is copied into the function, so they stay available after
    // the local description is gone. The statistics thereby share them with whoever else holds
    // that pointer.
    d.calcularEstadisticas = [aj, leidos = d.leidos](const std::vector<EmpresaRecorrida>& e,
                                                      const FiltroHistorial& f) {
        return CalcularEstadisticasRepresentante(aj, e, f, leidos.get());
    };
    // Counts follow the same rule as in the statistics: -1 for invoices and notes, the sum of the
    // paid figure for payments.
    d.acumulados = {{QStringLiteral("Nº Facturas"), 1100, fac, -1, F::Cuenta, {}},
                    {QStringLiteral("Importe Facturas"), 2300, fac, vrTotal, F::Importe, {}},
                    {QStringLiteral("Comision Facturas"), 2300, fac, vrImporte, F::Importe, {}},
                    {QStringLiteral("Nº Pagos"), 1100, pag, vrPagado, F::Cuenta, {}},
                    {QStringLiteral("Importe Pagos"), 2300, pag, vrImportePagado, F::Importe, {}},
                    {QStringLiteral("Nº Notas Venta"), 1100, not_, -1, F::Cuenta, {}},
                    {QStringLiteral("Importe Notas de Venta"), 2300, not_, vrTotal, F::Importe, {}},
                    {QStringLiteral("Comision Notas de Venta"), 2300, not_, vrImporte, F::Importe, {}}};
    // The numbers are zero-based positions in the accumulations above: 1 is "Importe Facturas", 4
    // "Importe Pagos" and 6 "Importe Notas de Venta". Adding or moving a column there shifts them.
    d.series = {{kFacturasRepresentante, 1}, {kPagosRepresentante, 4}, {kNotasRepresentante, 6}};
    // Two currencies shown: the amount cells carry the other one too.
    const int anchoImporte = aj.MonedaDual ? 2100 : 1300;
    // Wide enough for the longest kind, a whole date and each title in the
    // screen's font.
    d.documentos = {{QStringLiteral("Documento"), 2700, false, OrigenColumna::Clase},
                    {QStringLiteral("Numero"), 850, true, OrigenColumna::Numero},
                    {QStringLiteral("Fecha"), 1500, false, OrigenColumna::Fecha},
                    // A payment has no percentage: its cell stays empty.
                    {QStringLiteral("% Comisión"), 1300, true, OrigenColumna::Valor, vrPorcentaje, F::Cuenta},
                    {QStringLiteral("Importe"), anchoImporte, true, OrigenColumna::Valor, vrImporte, F::Importe},
                    {QStringLiteral("Imp. Total"), anchoImporte, true, OrigenColumna::Valor, vrTotal, F::Importe}};
    return d;
}

} // namespace brv
