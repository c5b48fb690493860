#include "masters/HistorialTerceros.h"

#include "printing/modImportes.h"
#include "printing/modTotalesDocumento.h"

#include <algorithm>

namespace brv {

void RecorrerEfectosTercero(dao::Database& bd, const AjustesImportes& aj, const QString& tabla, const QString& numero,
                            const QString& tercero, const FiltroHistorial& f, const CadaDocumentoHistorial& cada)
{
    QString donde = QStringLiteral("[%1]=?").arg(tercero);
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
        // An empty amount is nothing.
        const double importe = ImporteEfectoEnMonedaPrincipal(aj, rs.value(3), rs.value(4).toInt()).valor;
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
    SeleccionDocumentos s{QStringLiteral("M.[%1]=?").arg(tercero), {f.codigo.toInt()},
                          QStringList{QStringLiteral("Fecha")} + cifras.columnas};
    s.columnasAlPedirlas = true; // read straight from the row, not copied for every document
    AnadirPeriodoHistorial(s.donde, s.parametros, QStringLiteral("M.[Fecha]"), f);
    const QString nombreTotal = QStringLiteral("Total");
    DocumentoHistorial d;
    d.valores.assign(cifras.llenar ? cifras.cifras : 1, 0.0);
    CalcularTotalesDocumentos(bd, clase, aj, s, [&](const TotalesSeleccionado& t) {
        d.numero = t.numero;
        d.fecha = t.columna(0).toDate();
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
    const auto docs = leidos->documentos(bd, empresa, clase, filtro,
                                         [&] { return LeerClaseHistorial(bd, recorrer, clase, efecto, filtro); });
    if (efecto)
        std::for_each(docs->begin(), docs->end(), cada);
    else
        std::for_each(docs->rbegin(), docs->rend(), cada);
}

void ExtremosFacturasHistorial::empezarEmpresa()
{
    ultimaAqui_ = primeraAqui_ = Factura();
}

void ExtremosFacturasHistorial::anadir(const QDate& fecha, double importe, double segundo)
{
    if (!fecha.isValid())
        return;
    if (!ultimaAqui_.fecha.isValid() || fecha >= ultimaAqui_.fecha)
        ultimaAqui_ = {fecha, importe, segundo};
    if (!primeraAqui_.fecha.isValid() || fecha <= primeraAqui_.fecha)
        primeraAqui_ = {fecha, importe, segundo};
}

void ExtremosFacturasHistorial::terminarEmpresa()
{
    if (ultimaAqui_.fecha.isValid() && (!ultima_.fecha.isValid() || ultimaAqui_.fecha > ultima_.fecha))
        ultima_ = ultimaAqui_;
    if (primeraAqui_.fecha.isValid() && (!primera_.fecha.isValid() || primeraAqui_.fecha < primera_.fecha))
        primera_ = primeraAqui_;
}

double ExtremosFacturasHistorial::fechaUltima() const
{
    return ultima_.fecha.isValid() ? double(ultima_.fecha.toJulianDay()) : SinValorHistorial();
}

double ExtremosFacturasHistorial::importeUltima() const
{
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
