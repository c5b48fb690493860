#include "masters/HistorialRepresentantes.h"

#include "printing/modImportes.h"
#include "printing/modTotalesDocumento.h"


namespace brv {

namespace {

const QString kFacturasRepresentante = QStringLiteral("Facturas de Venta");
const QString kPagosRepresentante = QStringLiteral("Pagos a Representantes");
const QString kNotasRepresentante = QStringLiteral("Notas de Venta");

// The readers below hand each document to `cada`: payments highest number
// first, invoices and notes in ascending number (the list reverses them).
using CadaDocumentoRepresentante = CadaDocumentoHistorial;

void recorrerPagosRepresentante(dao::Database& bd, const AjustesImportes& aj, const FiltroHistorial& f,
                                const CadaDocumentoRepresentante& cada)
{
    QString donde = QStringLiteral("[Representante]=?");
    QVariantList p{f.codigo.toInt()};
    AnadirPeriodoHistorial(donde, p, QStringLiteral("[Vencimiento]"), f);
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT [Numero Pago], [Vencimiento], [Estado], [Importe], [Moneda] "
                                                        "FROM [%1] WHERE %2 ORDER BY [Numero Pago] DESC")
                                             .arg(kPagosRepresentante, donde),
                                         p, dao::dbOpenForwardOnly);
    DocumentoHistorial d;
    d.valores.assign(5, 0.0);
    d.valores[vrPorcentaje] = SinValorHistorial();
    for (; !rs.Eof(); rs.MoveNext()) {
        d.numero = rs.value(0).toInt();
        d.fecha = rs.value(1).toDate();
        const bool pagado = rs.value(2).toString().compare(QStringLiteral("Pagado"), Qt::CaseInsensitive) == 0;
        // In the main currency before it is added anywhere.
        const double importe = ImporteEfectoEnMonedaPrincipal(aj, rs.value(3), rs.value(4).toInt()).valor;
        d.valores[vrImporte] = importe;
        d.valores[vrTotal] = importe;
        d.valores[vrPagado] = pagado ? 1.0 : 0.0;
        d.valores[vrImportePagado] = pagado ? importe : 0.0;
        cada(d);
    }
}

void recorrerVentasRepresentante(dao::Database& bd, const AjustesImportes& aj, const QString& clase,
                                 const FiltroHistorial& f, const CadaDocumentoRepresentante& cada)
{
    SeleccionDocumentos s{QStringLiteral("M.[Representante]=?"), {f.codigo.toInt()},
                          {QStringLiteral("Fecha"), QStringLiteral("Comision")}};
    s.columnasAlPedirlas = true; // read straight from the row, not copied for every document
    AnadirPeriodoHistorial(s.donde, s.parametros, QStringLiteral("M.[Fecha]"), f);
    const QString nombreTotal = QStringLiteral("Total");
    DocumentoHistorial d;
    d.valores.assign(3, 0.0);
    CalcularTotalesDocumentos(bd, clase, aj, s, [&](const TotalesSeleccionado& t) {
        d.numero = t.numero;
        d.fecha = t.columna(0).toDate();
        d.valores[vrImporte] = ComisionEnMonedaPrincipal(aj, t.totales).valor;
        d.valores[vrTotal] = TotalNombrado(t.totales, nombreTotal, aj).valor;
        const QVariant porcentaje = t.columna(1);
        d.valores[vrPorcentaje] = porcentaje.isNull() ? 0.0 : porcentaje.toDouble();
        cada(d);
    });
}

// The walk of one kind: a payment's or a document's.
RecorridoDocumentosHistorial recorridoRepresentante(dao::Database& bd, const AjustesImportes& aj,
                                                    const QString& clase, const FiltroHistorial& f)
{
    return [&bd, &aj, &clase, &f](const CadaDocumentoRepresentante& cada) {
        if (clase == kPagosRepresentante)
            recorrerPagosRepresentante(bd, aj, f, cada);
        else
            recorrerVentasRepresentante(bd, aj, clase, f, cada);
    };
}

// The payments come highest number first, the documents ascending.
bool ascendenteRepresentante(const QString& clase)
{
    return clase != kPagosRepresentante;
}

double valorDocRepresentante(const DocumentoHistorial& d, size_t i)
{
    return i < d.valores.size() ? d.valores[i] : 0.0;
}

} // namespace

const QStringList& ClasesDocumentosRepresentante()
{
    static const QStringList c{kFacturasRepresentante, kPagosRepresentante, kNotasRepresentante};
    return c;
}

std::vector<DocumentoHistorial> LeerDocumentosRepresentante(dao::Database& bd, const AjustesImportes& aj,
                                                            const QString& clase, const FiltroHistorial& filtro)
{
    return LeerDocumentosRecorridos(recorridoRepresentante(bd, aj, clase, filtro), ascendenteRepresentante(clase));
}

std::vector<double> CalcularEstadisticasRepresentante(const AjustesImportes& aj,
                                                      const std::vector<EmpresaRecorrida>& empresas,
                                                      const FiltroHistorial& filtro, DocumentosLeidosHistorial* leidos)
{
    std::vector<double> r(erFilas, 0.0);
    QDate ultima;
    double totalUltima = SinValorHistorial(), comisionUltima = SinValorHistorial();
    RecorrerEmpresasHistorial(empresas, [&](dao::Database& bd, const EmpresaRecorrida& empresa) {
        // Each kind in the order it is read (documents by ascending number,
        // payments as they come), from the documents the window keeps when
        // it has them.
        auto sumar = [&](const QString& clase, const CadaDocumentoRepresentante& cada) {
            SumarDocumentosHistorial(leidos, bd, empresa, clase, filtro, ascendenteRepresentante(clase),
                                     recorridoRepresentante(bd, aj, clase, filtro), cada);
        };
        // The newest invoice of this company: the invoices come in ascending
        // number, so of one day the highest number stays.
        QDate ultimaAqui;
        double totalAqui = 0, comisionAqui = 0;
        sumar(kFacturasRepresentante, [&](const DocumentoHistorial& d) {
            r[erNumFacturas] += 1;
            r[erImporteFacturas] += valorDocRepresentante(d, vrTotal);
            r[erComisionFacturas] += valorDocRepresentante(d, vrImporte);
            if (d.fecha.isValid() && (!ultimaAqui.isValid() || d.fecha >= ultimaAqui)) {
                ultimaAqui = d.fecha;
                totalAqui = valorDocRepresentante(d, vrTotal);
                comisionAqui = valorDocRepresentante(d, vrImporte);
            }
        });
        // A company walked later replaces it only with a strictly later day.
        if (ultimaAqui.isValid() && (!ultima.isValid() || ultimaAqui > ultima)) {
            ultima = ultimaAqui;
            totalUltima = totalAqui;
            comisionUltima = comisionAqui;
        }
        sumar(kPagosRepresentante, [&](const DocumentoHistorial& d) {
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
    r[erFechaUltimaFactura] = ultima.isValid() ? double(ultima.toJulianDay()) : SinValorHistorial();
    r[erImporteUltimaFactura] = totalUltima;
    r[erComisionUltimaFactura] = comisionUltima;
    return r;
}

AcumuladosHistorial CalcularAcumuladosRepresentante(const AjustesImportes& aj,
                                                    const std::vector<EmpresaRecorrida>& empresas,
                                                    qint32 representante, const QDate& hoy)
{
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
        c.leer = [aj, nombre](dao::Database& bd, const FiltroHistorial& f) {
            return LeerDocumentosRepresentante(bd, aj, nombre, f);
        };
        c.valorCifra = vrImporte; // the commission earned, the amount paid
        if (nombre == kPagosRepresentante) {
            c.ventana = QStringLiteral("frmRecibosPagos");
            c.signo = -1;
            c.abreMes = false; // the months start at the first invoice or note
        } else {
            c.ventana = QStringLiteral("frmFacVentas");
        }
        d.clases.push_back(std::move(c));
    }
    constexpr int fac = 0, pag = 1, not_ = 2;
    using F = FormatoCifra;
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
    d.calcularEstadisticas = [aj, leidos = d.leidos](const std::vector<EmpresaRecorrida>& e,
                                                      const FiltroHistorial& f) {
        return CalcularEstadisticasRepresentante(aj, e, f, leidos.get());
    };
    d.acumulados = {{QStringLiteral("Nº Facturas"), 1100, fac, -1, F::Cuenta, {}},
                    {QStringLiteral("Importe Facturas"), 2300, fac, vrTotal, F::Importe, {}},
                    {QStringLiteral("Comision Facturas"), 2300, fac, vrImporte, F::Importe, {}},
                    {QStringLiteral("Nº Pagos"), 1100, pag, vrPagado, F::Cuenta, {}},
                    {QStringLiteral("Importe Pagos"), 2300, pag, vrImportePagado, F::Importe, {}},
                    {QStringLiteral("Nº Notas Venta"), 1100, not_, -1, F::Cuenta, {}},
                    {QStringLiteral("Importe Notas de Venta"), 2300, not_, vrTotal, F::Importe, {}},
                    {QStringLiteral("Comision Notas de Venta"), 2300, not_, vrImporte, F::Importe, {}}};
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
