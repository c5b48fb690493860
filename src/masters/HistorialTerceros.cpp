/*
 * Reads a party's instalments and documents company by company and reduces them to lists, sums and
 * first and last invoices. The readers by party build a condition on the code and pass it to the
 * general ones, which add the period and hand each row to a callback in one reused document. A
 * kind can be walked directly or through the kept lists, and both ways give the callback the same
 * order. That order matters to the statistics, since ties between invoices of one day are settled
 * by which comes last.
 */
#include "masters/HistorialTerceros.h"

#include "printing/modImportes.h"
#include "printing/modTotalesDocumento.h"

#include <algorithm>

namespace brv {

void RecorrerEfectosTercero(dao::Database& bd, const AjustesImportes& aj, const QString& tabla, const QString& numero,
                            const QString& tercero, const FiltroHistorial& f, const CadaDocumentoHistorial& cada)
{
    // The column name goes into the SQL text while the code travels as a parameter. A code that
    // does not convert to a number is searched as 0.
    RecorrerEfectosCondicion(bd, aj, tabla, numero, {QStringLiteral("M.[%1]=?").arg(tercero), {f.codigo.toInt()}}, f,
                             cada);
}

void RecorrerEfectosCondicion(dao::Database& bd, const AjustesImportes& aj, const QString& tabla, const QString& numero,
                              const CondicionTercero& condicion, const FiltroHistorial& f,
                              const CadaDocumentoHistorial& cada)
{
    // Copies, because the period extends both. Text and values must grow together: the condition's
    // values come first, then the period's, in the order of their placeholders.
    QString donde = condicion.donde;
    QVariantList p = condicion.parametros;
    AnadirPeriodoHistorial(donde, p, QStringLiteral("M.[Vencimiento]"), f);
    // Read once, front to back: no copy of the keys nor a look-up per row.
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT M.[%1], M.[Vencimiento], M.[Estado], M.[Importe], "
                                                        "M.[Moneda] FROM [%2] AS M WHERE %3 ORDER BY M.[%1] DESC")
                                             .arg(numero, tabla, donde),
                                         p, dao::dbOpenForwardOnly);
    DocumentoHistorial d;
    d.valores.assign(3, 0.0);
    const QString pagadoTexto = QStringLiteral("Pagado");
    for (; !rs.Eof(); rs.MoveNext()) {
        // Fields are read by position, so these indexes must follow the SELECT's column order.
        d.numero = rs.entero(0);
        d.fecha = rs.dia(1);
        // Case is ignored, and any text other than "Pagado" counts as pending.
        const bool pagado = rs.texto(2).compare(pagadoTexto, Qt::CaseInsensitive) == 0;
        // An empty amount reads as 0: nothing.
        const double importe = ImporteEfectoEnMonedaPrincipal(aj, rs.doble(3), rs.entero(4)).valor;
        // All three figures are rewritten for each row: a paid 120 gives 120, 1, 120, a pending
        // one 120, 0, 0.
        d.valores[veImporte] = importe;
        d.valores[vePagado] = pagado ? 1.0 : 0.0;
        d.valores[veImportePagado] = pagado ? importe : 0.0;
        cada(d);
    }
}

void RecorrerTotalesTercero(dao::Database& bd, const AjustesImportes& aj, const QString& clase, const QString& tercero,
                            const FiltroHistorial& f, const CadaDocumentoHistorial& cada,
                            const CifrasTotalesTercero& cifras)
{
    RecorrerTotalesCondicion(bd, aj, clase, {QStringLiteral("M.[%1]=?").arg(tercero), {f.codigo.toInt()}}, f, cada,
                             cifras);
}

void RecorrerTotalesCondicion(dao::Database& bd, const AjustesImportes& aj, const QString& clase,
                              const CondicionTercero& condicion, const FiltroHistorial& f,
                              const CadaDocumentoHistorial& cada, const CifrasTotalesTercero& cifras)
{
    // "Fecha" must stay first: the date is read at position 0 below, and the callers' own columns
    // are counted from 1.
    SeleccionDocumentos s{condicion.donde, condicion.parametros, QStringList{QStringLiteral("Fecha")} + cifras.columnas};
    s.columnasAlPedirlas = true; // read straight from the row, not copied for every document
    AnadirPeriodoHistorial(s.donde, s.parametros, QStringLiteral("M.[Fecha]"), f);
    const QString nombreTotal = QStringLiteral("Total");
    DocumentoHistorial d;
    // Without a filling function there is a single figure, the total, whatever `cifras.cifras`
    // says. With one, it must write all its figures, as the vector keeps the previous document's
    // values.
    d.valores.assign(cifras.llenar ? cifras.cifras : 1, 0.0);
    CalcularTotalesDocumentos(bd, clase, aj, s, [&](const TotalesSeleccionado& t) {
        d.numero = t.numero;
        d.fecha = t.fecha(0);
        if (cifras.llenar)
            cifras.llenar(t, d.valores);
        else
            d.valores[0] = TotalNombrado(t.totales, nombreTotal, aj).valor;
        cada(d);
    });
}

std::vector<DocumentoHistorial> LeerClaseHistorial(dao::Database& bd, const RecorridoClaseHistorial& recorrer,
                                                   const QString& clase, bool efecto, const FiltroHistorial& filtro)
{
    std::vector<DocumentoHistorial> r;
    // Copies each document, since the walk overwrites the one it hands over.
    recorrer(bd, clase, filtro, [&r](const DocumentoHistorial& d) { r.push_back(d); });
    // Highest number first: the instalments come so, the documents ascending.
    if (!efecto)
        std::reverse(r.begin(), r.end());
    return r;
}

void SumarClaseHistorial(dao::Database& bd, const EmpresaRecorrida& empresa, const RecorridoClaseHistorial& recorrer,
                         const QString& clase, bool efecto, const FiltroHistorial& filtro,
                         DocumentosLeidosHistorial* leidos, const CadaDocumentoHistorial& cada)
{
    if (!leidos) {
        recorrer(bd, clase, filtro, cada);
        return;
    }
    // The kept list is highest number first for all kinds, so documents are walked backwards below
    // to restore the ascending order: 9, 8, 7 kept is handed over as 7, 8, 9. Instalments already
    // have the walk's order.
    const auto docs = leidos->documentos(bd, empresa, clase, filtro,
                                         [&] { return LeerClaseHistorial(bd, recorrer, clase, efecto, filtro); });
    if (efecto)
        std::for_each(docs->begin(), docs->end(), cada);
    else
        std::for_each(docs->rbegin(), docs->rend(), cada);
}

std::vector<double> CalcularEstadisticasTercero(const std::vector<EmpresaRecorrida>& empresas,
                                                const FiltroHistorial& filtro, DocumentosLeidosHistorial* leidos,
                                                const RecorridoClaseHistorial& recorrer,
                                                const ClasesEstadisticaTercero& clases, const SaldoExtraTercero& extra)
{
    std::vector<double> r(etFilas, 0.0);
    // Gathers what the extra kinds add over all companies. Invoices 1000, notes 200, an extra of
    // -50 and paid instalments of 600 and 100 leave a balance of 450.
    double otros = 0;
    ExtremosFacturasHistorial extremos;
    const auto valor = [](const DocumentoHistorial& d, size_t i) { return i < d.valores.size() ? d.valores[i] : 0.0; };
    RecorrerEmpresasHistorial(empresas, [&](dao::Database& bd, const EmpresaRecorrida& empresa) {
        const SumarClaseTercero sumar = [&](const QString& clase, const CadaDocumentoHistorial& cada) {
            // Decides the reading direction. A kind requested by `extra` is taken as ascending
            // documents unless it is one of these two.
            const bool efecto = clase == clases.efectos || clase == clases.efectosNotas;
            SumarClaseHistorial(bd, empresa, recorrer, clase, efecto, filtro, leidos, cada);
        };
        // Opening and closing must surround the invoices of each company, or its candidates would
        // mix with another's or be lost.
        extremos.empezarEmpresa();
        sumar(clases.facturas, [&](const DocumentoHistorial& d) {
            r[etNumFacturas] += 1;
            r[etImporteFacturas] += valor(d, 0);
            extremos.anadir(d.fecha, valor(d, 0));
        });
        extremos.terminarEmpresa();
        sumar(clases.efectos, [&](const DocumentoHistorial& d) {
            r[etNumEfectos] += valor(d, vePagado);
            r[etImporteEfectos] += valor(d, veImportePagado);
        });
        sumar(clases.notas, [&](const DocumentoHistorial& d) {
            r[etNumNotas] += 1;
            r[etImporteNotas] += valor(d, 0);
        });
        sumar(clases.efectosNotas, [&](const DocumentoHistorial& d) {
            r[etNumEfectosNotas] += valor(d, vePagado);
            r[etImporteEfectosNotas] += valor(d, veImportePagado);
        });
        // Runs once per company, inside its pass, because `sumar` is bound to the database open at
        // that moment.
        if (extra)
            otros += extra(sumar);
    });
    // What was invoiced less what was paid.
    r[etSaldo] = r[etImporteFacturas] + r[etImporteNotas] + otros - r[etImporteEfectos] - r[etImporteEfectosNotas];
    r[etFechaUltimaFactura] = extremos.fechaUltima();
    r[etImporteUltimaFactura] = extremos.importeUltima();
    r[etFechaPrimeraFactura] = extremos.fechaPrimera();
    r[etImportePrimeraFactura] = extremos.importePrimera();
    return r;
}

void ExtremosFacturasHistorial::empezarEmpresa()
{
    // Clears this company's candidates and leaves the overall ones standing.
    ultimaAqui_ = primeraAqui_ = Factura();
}

void ExtremosFacturasHistorial::anadir(const QDate& fecha, double importe, double segundo)
{
    // An invoice without a valid date still counts in the callers' sums but cannot be first or
    // last.
    if (!fecha.isValid())
        return;
    // Equality lets a later arrival win. If numbers 5 and 6 share the only day, 6 becomes both the
    // latest and the earliest.
    if (!ultimaAqui_.fecha.isValid() || fecha >= ultimaAqui_.fecha)
        ultimaAqui_ = {fecha, importe, segundo};
    if (!primeraAqui_.fecha.isValid() || fecha <= primeraAqui_.fecha)
        primeraAqui_ = {fecha, importe, segundo};
}

void ExtremosFacturasHistorial::terminarEmpresa()
{
    // Strict comparison here, unlike within a company: on an equal day the company read earlier
    // keeps its invoice.
    if (ultimaAqui_.fecha.isValid() && (!ultima_.fecha.isValid() || ultimaAqui_.fecha > ultima_.fecha))
        ultima_ = ultimaAqui_;
    if (primeraAqui_.fecha.isValid() && (!primera_.fecha.isValid() || primeraAqui_.fecha < primera_.fecha))
        primera_ = primeraAqui_;
}

double ExtremosFacturasHistorial::fechaUltima() const
{
    // An invalid date marks that nothing was found. A valid one becomes a day number, such as
    // 2451545 for 1 January 2000.
    return ultima_.fecha.isValid() ? double(ultima_.fecha.toJulianDay()) : SinValorHistorial();
}

double ExtremosFacturasHistorial::importeUltima() const
{
    // The date is tested, not the amount, so a latest invoice of 0 shows as 0 and not as missing.
    return ultima_.fecha.isValid() ? ultima_.importe : SinValorHistorial();
}

double ExtremosFacturasHistorial::segundoUltima() const
{
    return ultima_.fecha.isValid() ? ultima_.segundo : SinValorHistorial();
}

double ExtremosFacturasHistorial::fechaPrimera() const
{
    return primera_.fecha.isValid() ? double(primera_.fecha.toJulianDay()) : SinValorHistorial();
}

double ExtremosFacturasHistorial::importePrimera() const
{
    return primera_.fecha.isValid() ? primera_.importe : SinValorHistorial();
}

} // namespace brv
