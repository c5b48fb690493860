/*
 * Sums a family's article lines with grouped queries, one document kind and one company database
 * at a time, and packs the readers into the description the history tabs run. DesdeLineasFamilia
 * builds the FROM and WHERE text, with its bound values, for both the totals and the monthly
 * query, so the two share the same conditions; the monthly one adds only the need for a date. The
 * database groups by document currency, and the conversion to the main currency happens here while
 * the groups are added up. Nothing is kept between calls: the callbacks hold their own copies of
 * the settings.
 */
#include "masters/HistorialFamilias.h"

#include "core/modFormatos.h"
#include "printing/modImportes.h"
#include "schema/ClasesDocumento.h"

#include <QDateTime>

#include <cmath>
#include <limits>
#include <map>

namespace brv {

namespace {

// These texts are more than labels: the code compares them to pick the ticket rules and passes
// them to LineaDocumento and CabeceraDocumento to get the table names, so changing one changes
// what is read.
const QString kFacturasVentaFam = QStringLiteral("Facturas de Venta");
const QString kAlbaranesVentaFam = QStringLiteral("Albaranes de Venta");
const QString kTicketsVentaFam = QStringLiteral("Tickets de Venta");
const QString kFacturasCompraFam = QStringLiteral("Facturas de Compra");
const QString kAlbaranesCompraFam = QStringLiteral("Albaranes de Compra");
const QString kNotasVentaFam = QStringLiteral("Notas de Venta");
const QString kNotasCompraFam = QStringLiteral("Notas de Compra");


// The lines of a kind (alias M) with their article (A) and their document
// (C), the conditions that make a line the family's, and the period; the
// values are appended in order.
QString DesdeLineasFamilia(const QString& clase, const FiltroHistorial& f, QVariantList& valores)
{
    // The inner join drops a line whose article is not in this file. The left join keeps a line
    // whose header is missing; its currency and date then come out null, and the readers below
    // have to cope with that.
    QString sql = QStringLiteral(" FROM ([%1] AS M INNER JOIN [Articulos] AS A ON M.[Articulo]=A.[Referencia]) "
                                 "LEFT JOIN [%2] AS C ON M.[Numero]=C.[Numero] WHERE A.[Familia]=? AND EXISTS "
                                 "(SELECT F.[Codigo] FROM [Familias] AS F WHERE F.[Codigo]=?)")
                      .arg(LineaDocumento(clase), CabeceraDocumento(clase));
    // The code is bound twice because the text has two placeholders for it, the article's family
    // and the EXISTS test. Values match placeholders by position, so the period's values must come
    // after these two, as its condition comes after them in the text.
    valores << f.codigo << f.codigo;
    // A ticket an invoice took counts through the invoice.
    if (clase == kTicketsVentaFam)
        sql += QStringLiteral(" AND ") + CondicionTicketEnCifras(QStringLiteral("C"));
    // The text ends inside an open WHERE, so a caller can add a further AND condition or a GROUP
    // BY directly after it.
    AnadirPeriodoHistorial(sql, valores, QStringLiteral("C.[Fecha]"), f);
    return sql;
}

// A line's amount: a ticket's price carries its VAT.
QString ImporteLineaFamilia(const QString& clase)
{
    // Two units at 60.50 with a 10 % discount give 108.90; on a ticket with 21 % VAT that is
    // divided by 1.21 and leaves 90. A null factor makes the product null, and Sum then leaves the
    // line out of the amount.
    const QString neto = QStringLiteral("M.[Cantidad]*M.[Precio]*(1-M.[Descuento]/100.0)");
    return clase == kTicketsVentaFam ? QStringLiteral("(%1)/(1+M.[IVA]/100.0)").arg(neto) : neto;
}

// Sum gives null when it had no value to add, which counts here as 0.
double NumeroFam(const QVariant& v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

// A null currency, as a line without a header has, means the amount is taken as already being in
// the main currency.
double ImporteFam(const AjustesImportes& aj, const QVariant& importe, const QVariant& moneda)
{
    return ImporteAMonedaPrincipal(aj, NumeroFam(importe), moneda.isNull() ? aj.MonedaPrincipal : moneda.toInt());
}

// Drops the time of day, so dates compare by whole days; a null becomes an invalid date, which
// callers must test before comparing.
QDate FechaFam(const QVariant& v)
{
    return v.isNull() ? QDate() : v.toDateTime().date();
}

} // namespace

const QStringList& ClasesFamilia()
{
    // DescripcionHistorialFamilia refers to the kinds by their position in this list through fixed
    // constants, so reordering or inserting a kind means changing those constants too.
    static const QStringList clases{kFacturasVentaFam, kAlbaranesVentaFam, kTicketsVentaFam, kFacturasCompraFam,
                                    kAlbaranesCompraFam, kNotasVentaFam,   kNotasCompraFam};
    return clases;
}

// Adds up one row per document currency. When no line matches, the grouped query returns no rows
// and the result stays at zero with an invalid date.
SumaFamilia SumarLineasFamilia(dao::Database& bd, const AjustesImportes& aj, const QString& clase,
                               const FiltroHistorial& f)
{
    QVariantList valores;
    // Built before the query call because it also fills valores, and C++ does not fix the order in
    // which a call's arguments are evaluated.
    const QString desde = DesdeLineasFamilia(clase, f, valores);
    // One group per currency of the documents, each converted to the main one.
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT C.[Moneda], Sum(M.[Cantidad]), Sum(") +
                                             ImporteLineaFamilia(clase) + QStringLiteral("), Max(C.[Fecha])") + desde +
                                             QStringLiteral(" GROUP BY C.[Moneda]"),
                                         valores, dao::dbOpenSnapshot);
    SumaFamilia s;
    for (; !rs.Eof(); rs.MoveNext()) {
        s.cantidad += NumeroFam(rs.value(1));
        s.importe += ImporteFam(aj, rs.value(2), rs.value(0));
        const QDate d = FechaFam(rs.value(3));
        if (d.isValid() && (!s.ultima.isValid() || d > s.ultima))
            s.ultima = d;
    }
    // Rounded once, after the currencies are joined: with no decimals, 1.4 and 1.4 give 2.8 and so
    // 3, while rounding each group first would give 2.
    s.cantidad = Redondear(s.cantidad, aj.NumDecimalesCantidades);
    return s;
}

// Groups by year, month and currency, then merges the currencies of a month in a map. A month
// without lines gets no entry, so callers cannot take the position in the result for a month
// number.
std::vector<DocumentoHistorial> LeerMesesFamilia(dao::Database& bd, const AjustesImportes& aj, const QString& clase,
                                                 const FiltroHistorial& f)
{
    QVariantList valores;
    const QString desde = DesdeLineasFamilia(clase, f, valores);
    dao::Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT Year(C.[Fecha]), Month(C.[Fecha]), C.[Moneda], Sum(M.[Cantidad]), Sum(") +
            ImporteLineaFamilia(clase) + QStringLiteral("), Min(C.[Fecha])") + desde +
            QStringLiteral(" AND C.[Fecha] IS NOT NULL GROUP BY Year(C.[Fecha]), Month(C.[Fecha]), C.[Moneda]"),
        valores, dao::dbOpenSnapshot);
    struct MesFam {
        double cantidad = 0, importe = 0;
        QDate primera;
    };
    std::map<int, MesFam> meses; // year × 12 + month − 1
    for (; !rs.Eof(); rs.MoveNext()) {
        // A month comes back once per currency, so its entry is created at zero by the first row
        // and added to by the rest. December 2023 gives 24287 and January 2024 gives 24288, which
        // keeps the keys consecutive across years.
        MesFam& m = meses[rs.value(0).toInt() * 12 + rs.value(1).toInt() - 1];
        m.cantidad += NumeroFam(rs.value(3));
        m.importe += ImporteFam(aj, rs.value(4), rs.value(2));
        const QDate d = FechaFam(rs.value(5));
        if (!m.primera.isValid() || d < m.primera)
            m.primera = d;
    }
    std::vector<DocumentoHistorial> r;
    r.reserve(meses.size());
    // The map runs in key order, so the months come out oldest first.
    for (const auto& [clave, m] : meses) {
        DocumentoHistorial d;
        d.fecha = m.primera;
        // The order must match ValorMesFamilia, whose values are used as positions in this list.
        d.valores = {Redondear(m.cantidad, aj.NumDecimalesCantidades), m.importe};
        r.push_back(std::move(d));
    }
    return r;
}

// Adds every company's figures into one vector indexed by FilaEstadisticaFamilia, then derives the
// balance and the dates once all the companies have been read.
std::vector<double> CalcularEstadisticasFamilia(const AjustesImportes& aj, const std::vector<EmpresaRecorrida>& empresas,
                                                const FiltroHistorial& filtro)
{
    std::vector<double> r(kFilasEstadisticaFamilia, 0.0);
    QDate venta, compra;
    // Adds several kinds into the same pair of rows and moves the latest date forward only when a
    // later one appears. The notes pass a null pointer, so they never change the last sale or
    // purchase date.
    auto sumar = [&](dao::Database& bd, const QStringList& clases, int filaStock, int filaImporte, QDate* ultima) {
        for (const QString& clase : clases) {
            const SumaFamilia s = SumarLineasFamilia(bd, aj, clase, filtro);
            r[size_t(filaStock)] += s.cantidad;
            r[size_t(filaImporte)] += s.importe;
            if (ultima && s.ultima.isValid() && (!ultima->isValid() || s.ultima > *ultima))
                *ultima = s.ultima;
        }
    };
    RecorrerEmpresasHistorial(empresas, [&](dao::Database& bd, const EmpresaRecorrida&) {
        sumar(bd, {kFacturasVentaFam, kAlbaranesVentaFam, kTicketsVentaFam}, kFamStockVendido, kFamImporteVendido,
              &venta);
        sumar(bd, {kFacturasCompraFam, kAlbaranesCompraFam}, kFamStockComprado, kFamImporteComprado, &compra);
        sumar(bd, {kNotasVentaFam}, kFamStockNotasVenta, kFamImporteNotasVenta, nullptr);
        sumar(bd, {kNotasCompraFam}, kFamStockNotasCompra, kFamImporteNotasCompra, nullptr);
    });
    // Sales notes of 50, sales of 300, purchases of 200 and purchase notes of 30 give a balance of
    // 120.
    r[kFamSaldo] =
        r[kFamImporteNotasVenta] + r[kFamImporteVendido] - r[kFamImporteComprado] - r[kFamImporteNotasCompra];
    // The result holds only doubles, so a date travels as its Julian day number: 1 January 2000 is
    // 2451545.
    r[kFamFechaUltimaVenta] = venta.isValid() ? double(venta.toJulianDay()) : SinValorHistorial();
    r[kFamFechaUltimaCompra] = compra.isValid() ? double(compra.toJulianDay()) : SinValorHistorial();
    return r;
}

DescripcionHistorial DescripcionHistorialFamilia(const AjustesImportes& aj)
{
    DescripcionHistorial d;
    d.nombreRegistro = QStringLiteral("familia ");
    d.articuloRegistro = QStringLiteral("de la ");
    for (const QString& nombre : ClasesFamilia()) {
        ClaseHistorial c;
        c.nombre = nombre;
        c.abreMes = nombre == kFacturasVentaFam || nombre == kNotasVentaFam;
        // The settings and the kind's name are captured by value because the callback runs after
        // this function has returned.
        c.leer = [aj, nombre](dao::Database& bd, const FiltroHistorial& f) { return LeerMesesFamilia(bd, aj, nombre, f); };
        d.clases.push_back(std::move(c));
    }
    using F = FormatoCifra;
    // The rows follow FilaEstadisticaFamilia, the order in which CalcularEstadisticasFamilia fills
    // its vector; a row moved here alone would show another row's figure.
    d.estadisticas = {{QStringLiteral("Saldo Actual"), 0, -1, F::Importe},
                      {QStringLiteral("Stock Vendido"), 0, -1, F::Cantidad},
                      {QStringLiteral("Importe Vendido"), 0, -1, F::Importe},
                      {QStringLiteral("Stock Comprado"), 0, -1, F::Cantidad},
                      {QStringLiteral("Importe Comprado"), 0, -1, F::Importe},
                      {QStringLiteral("Stock Notas Venta"), 0, -1, F::Cantidad},
                      {QStringLiteral("Importe Notas Venta"), 0, -1, F::Importe},
                      {QStringLiteral("Stock Notas Compra"), 0, -1, F::Cantidad},
                      {QStringLiteral("Importe Notas Compra"), 0, -1, F::Importe},
                      {QStringLiteral("Fecha Ultima Venta"), 0, -1, F::Fecha},
                      {QStringLiteral("Fecha Ultima Compra"), 0, -1, F::Fecha}};
    d.anchoEstadisticas = 2300;
    d.calcularEstadisticas = [aj](const std::vector<EmpresaRecorrida>& empresas, const FiltroHistorial& f) {
        return CalcularEstadisticasFamilia(aj, empresas, f);
    };
    // Kinds by position in ClasesFamilia.
    constexpr int fv = 0, av = 1, tv = 2, fc = 3, ac = 4, nv = 5, nc = 6;
    // The quantity columns are wide enough for their whole titles.
    d.acumulados = {{QStringLiteral("Stock Ventas"), 1650, fv, kMesCantidad, F::Cantidad, {av, tv}},
                    {QStringLiteral("Importe Ventas"), 2300, fv, kMesImporte, F::Importe, {av, tv}},
                    {QStringLiteral("Stock Compras"), 1650, fc, kMesCantidad, F::Cantidad, {ac}},
                    {QStringLiteral("Importe Compras"), 2300, fc, kMesImporte, F::Importe, {ac}},
                    {QStringLiteral("Stock N. Venta"), 1650, nv, kMesCantidad, F::Cantidad},
                    {QStringLiteral("Importe Notas Venta"), 2300, nv, kMesImporte, F::Importe},
                    {QStringLiteral("Stock N. Compra"), 1650, nc, kMesCantidad, F::Cantidad},
                    {QStringLiteral("Importe Notas Compra"), 2300, nc, kMesImporte, F::Importe}};
    // Each series names its column by position in the table above, so ColumnaAcumuladoFamilia and
    // that table must change together.
    d.series = {{QStringLiteral("Importe Ventas"), kAcuImporteVentas},
                {QStringLiteral("Importe Compras"), kAcuImporteCompras},
                {QStringLiteral("Importe Notas Venta"), kAcuImporteNotasVenta},
                {QStringLiteral("Importe Notas Compra"), kAcuImporteNotasCompra}};
    return d;
}

// Runs the general monthly calculation on a freshly built description, so its columns and readers
// are the same ones the tabs get.
AcumuladosHistorial CalcularAcumuladosFamilia(const AjustesImportes& aj, const std::vector<EmpresaRecorrida>& empresas,
                                              qint32 familia, const QDate& hoy)
{
    return CalcularAcumuladosHistorial(DescripcionHistorialFamilia(aj), empresas, familia, hoy);
}

} // namespace brv
