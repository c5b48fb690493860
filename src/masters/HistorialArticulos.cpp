/*
 * Gathers the history of an article from the line and header tables of each kind of document. One
 * path lists the single lines with their figures, another lets the database sum them, and both
 * take the rule on which lines count from the same condition. The statistics walk the companies
 * adding those sums, then add the sales inside composites from the open company. The description
 * at the end ties kinds, columns and readers together by position, so the order of the lists and
 * of the enums in the header must stay in step.
 */
#include "masters/HistorialArticulos.h"

#include "core/ModClaves.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/modFormatos.h"
#include "printing/modImportes.h"
#include "schema/ClasesDocumento.h"

#include <QDateTime>

#include <cmath>
#include <limits>
#include <optional>

namespace brv {

namespace {

// These names are also the keys used to look up the tables, the form and the side of each kind, so
// a changed text must be changed there too.
const QString kTicketsVentaArt = QStringLiteral("Tickets de Venta");
const QString kFacturasVentaArt = QStringLiteral("Facturas de Venta");
const QString kAlbaranesVentaArt = QStringLiteral("Albaranes de Venta");
const QString kFacturasCompraArt = QStringLiteral("Facturas de Compra");
const QString kAlbaranesCompraArt = QStringLiteral("Albaranes de Compra");
const QString kNotasVentaArt = QStringLiteral("Notas de Venta");
const QString kNotasCompraArt = QStringLiteral("Notas de Compra");

// Notes are left out of both lists because they have statistics rows of their own. The order
// matters when two last lines share a date, as the first one read is kept.
const QStringList kVentasArt{kFacturasVentaArt, kAlbaranesVentaArt, kTicketsVentaArt};
const QStringList kComprasArt{kFacturasCompraArt, kAlbaranesCompraArt};


// A delivery note that was invoiced is counted through its invoice.
bool CuentaPorFactura(const QString& clase)
{
    return clase == kAlbaranesVentaArt || clase == kAlbaranesCompraArt;
}

// Whether a line of the document (alias C) counts in the figures, as an SQL
// condition ("" when every line counts): a delivery note not invoiced; a
// ticket as the figures count tickets (a closed one counts, one taken by an
// invoice and its cancelling ticket do not).
QString CondicionCuentaArt(const QString& clase)
{
    if (clase == kTicketsVentaArt)
        return CondicionTicketEnCifras(QStringLiteral("C"));
    if (CuentaPorFactura(clase))
        return QStringLiteral("(C.[Facturado] IS NULL OR C.[Facturado]=0)");
    return {};
}

// The amount of a line (alias M) before any currency conversion: a ticket's
// price carries its VAT.
QString ExpresionImporteArt(const QString& clase)
{
    // Ten units at 5 less 20 % give 40. For a ticket with 21 % VAT, a net 121 is divided by 1.21
    // and gives 100.
    const QString neto = QStringLiteral("M.[Cantidad]*M.[Precio]*(1-M.[Descuento]/100.0)");
    return clase == kTicketsVentaArt ? QStringLiteral("(%1)/(1+M.[IVA]/100.0)").arg(neto) : neto;
}

// The period on the document's date (alias C), as a half-open range so a
// date with a time of day on the last day still counts. Appends its values.
QString CondicionPeriodoArt(const FiltroHistorial& f, QVariantList& valores)
{
    // Each "?" is added together with its value, because values are bound by position. An end date
    // of 31 March becomes "before 1 April at 0:00".
    QString donde;
    if (f.desde) {
        donde += QStringLiteral(" AND C.[Fecha]>=?");
        valores << QDateTime(*f.desde, QTime(0, 0));
    }
    if (f.hasta) {
        donde += QStringLiteral(" AND C.[Fecha]<?");
        valores << QDateTime(f.hasta->addDays(1), QTime(0, 0));
    }
    return donde;
}

// The conditions after the article's own: the article held by this file's
// article table, the invoiced rule for the figures, the period. Appends
// their values.
QString CondicionesArt(const QString& clase, const FiltroHistorial& f, bool reglaFacturado, QVariantList& valores)
{
    // In a company file whose article table lacks the reference this condition is false for each
    // line, so nothing is found there. Its value must follow the one for M.[Articulo], which
    // callers put in the list first.
    QString donde = QStringLiteral(" AND EXISTS (SELECT A.[Referencia] FROM [Articulos] AS A WHERE A.[Referencia]=?)");
    valores << f.codigo;
    const QString cuenta = reglaFacturado ? CondicionCuentaArt(clase) : QString();
    if (!cuenta.isEmpty())
        donde += QStringLiteral(" AND ") + cuenta;
    return donde + CondicionPeriodoArt(f, valores);
}

// Both aliases are fixed here: M for the lines and C for the header, as the conditions above
// expect. With "LEFT" a line without its header stays in, while "INNER" drops it.
QString DesdeLineasArt(const QString& clase, const QString& union_)
{
    return QStringLiteral(" FROM [%1] AS M %2 JOIN [%3] AS C ON M.[Numero]=C.[Numero]")
        .arg(LineaDocumento(clase), union_, CabeceraDocumento(clase));
}

// A document without a currency is taken to be in the main one.
int MonedaDeArt(const AjustesImportes& aj, const QVariant& v)
{
    return v.isNull() ? aj.MonedaPrincipal : v.toInt();
}

// A null field counts as 0, so a missing discount or VAT leaves the price as it is.
double NumeroArt(const QVariant& v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

// The latest line of one kind by its document's date.
struct UltimaLineaArt {
    QDate fecha;
    double precio = 0;
};

// Passes false for the invoiced rule, so an invoiced delivery note can still be the latest sale or
// purchase. Headers without a date are left out, and on equal dates the highest document number
// wins.
std::optional<UltimaLineaArt> UltimaLineaArticulo(dao::Database& bd, const AjustesImportes& aj, const QString& clase,
                                                  const FiltroHistorial& f)
{
    QVariantList valores{f.codigo};
    const QString donde = CondicionesArt(clase, f, false, valores);
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT TOP 1 C.[Fecha], M.[Precio], M.[IVA], C.[Moneda]") +
                                             DesdeLineasArt(clase, QStringLiteral("INNER")) +
                                             QStringLiteral(" WHERE M.[Articulo]=?") + donde +
                                             QStringLiteral(" AND C.[Fecha] IS NOT NULL ORDER BY C.[Fecha] DESC, "
                                                            "M.[Numero] DESC"),
                                         valores, dao::dbOpenSnapshot);
    if (rs.Eof())
        return std::nullopt;
    // This is the unit price before the line's discount; only a ticket's VAT is taken out, before
    // the conversion to the main currency.
    double precio = NumeroArt(rs.value(1));
    if (clase == kTicketsVentaArt)
        precio /= 1 + NumeroArt(rs.value(2)) / 100.0;
    return UltimaLineaArt{rs.value(0).toDateTime().date(),
                          ImporteAMonedaPrincipal(aj, precio, MonedaDeArt(aj, rs.value(3)))};
}

// A later line replaces the one kept only with a strictly later date.
void QuedarseConUltima(std::optional<UltimaLineaArt>& kept, const std::optional<UltimaLineaArt>& nueva)
{
    // Because equal dates keep the earlier find, an invoice wins over a ticket of the same day in
    // the same company, as invoices are read first.
    if (nueva && (!kept || nueva->fecha > kept->fecha))
        kept = nueva;
}

// Holds just the part that depends on the kinds, so that the sum of selected rows can use it
// without the columns and statistics.
DescripcionHistorial DescripcionConClases(const AjustesImportes& aj)
{
    DescripcionHistorial d;
    d.nombreRegistro = QStringLiteral("articulo ");
    d.nombreDocumentos = QStringLiteral("Artículo");
    d.codigoTexto = true;
    for (const QString& nombre : ClasesDocumentosArticulo()) {
        ClaseHistorial c;
        c.nombre = nombre;
        // Purchases carry a minus sign: 10 sold and 4 bought give 6 when the kinds are put
        // together.
        c.signo = EsClaseCompraArticulo(nombre) ? -1 : 1;
        c.valorCifra = kLineaCantidad;
        c.ventana = FormularioDeDocumento(nombre);
        // The months start at the first sale by invoice, ticket or sales note.
        c.abreMes = nombre == kFacturasVentaArt || nombre == kTicketsVentaArt || nombre == kNotasVentaArt;
        // The settings and the name are captured by value because the reader outlives this
        // function inside the returned description.
        c.leer = [aj, nombre](dao::Database& bd, const FiltroHistorial& f) {
            return LeerLineasArticulo(bd, aj, nombre, f);
        };
        d.clases.push_back(std::move(c));
    }
    return d;
}

// Gives -1 for a name missing from the list, so each name asked for must be in it.
int PosicionClaseArt(const QString& clase)
{
    return int(ClasesDocumentosArticulo().indexOf(clase));
}

} // namespace

const QStringList& ClasesDocumentosArticulo()
{
    static const QStringList clases{kTicketsVentaArt,
                                    QStringLiteral("Presupuestos de Venta"),
                                    QStringLiteral("Facturas ProForma"),
                                    QStringLiteral("Pedidos de Clientes"),
                                    kAlbaranesVentaArt,
                                    kFacturasVentaArt,
                                    QStringLiteral("Pedidos a Proveedores"),
                                    kAlbaranesCompraArt,
                                    kFacturasCompraArt,
                                    kNotasVentaArt,
                                    kNotasCompraArt};
    return clases;
}

// A kind that is not found counts as a sale, and its party is then looked up among the customers.
bool EsClaseCompraArticulo(const QString& clase)
{
    const ClaseDocumento* c = BuscarClaseDocumento(clase);
    return c && c->lado == LadoDocumento::Compras;
}

std::vector<DocumentoHistorial> LeerLineasArticulo(dao::Database& bd, const AjustesImportes& aj, const QString& clase,
                                                   const FiltroHistorial& f)
{
    const bool compra = EsClaseCompraArticulo(clase);
    const QString parte = compra ? QStringLiteral("Proveedor") : QStringLiteral("Cliente");
    const QString tablaParte = compra ? QStringLiteral("Proveedores") : QStringLiteral("Clientes");
    // Asked apart from the lines so that a file lacking the article still lists them, though they
    // add nothing to the figures.
    dao::Recordset existe = bd.OpenRecordset(
        QStringLiteral("SELECT A.[Referencia] FROM [Articulos] AS A WHERE A.[Referencia]=?"), {f.codigo},
        dao::dbOpenSnapshot);
    const bool cuenta = !existe.Eof();
    existe.Close();
    QVariantList valores{f.codigo};
    const QString donde = CondicionPeriodoArt(f, valores);
    const QString cuentaLinea = CondicionCuentaArt(clase);
    // The counting rule is read here as a column, not as a filter, so an invoiced delivery note is
    // still listed. The left joins likewise keep a line whose header or party is missing. The
    // values read below go by the position of these columns.
    dao::Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT M.[Numero], M.[Cantidad], M.[Precio], M.[Descuento], M.[IVA], C.[Fecha], C.[Moneda], "
                       "%6, C.[%1], P.[Razon Social], C.[Numero] FROM ([%2] AS M LEFT JOIN [%3] AS C ON "
                       "M.[Numero]=C.[Numero]) LEFT JOIN [%4] AS P ON C.[%1]=P.[Codigo] WHERE M.[Articulo]=?%5 "
                       "ORDER BY M.[Numero] DESC, M.[Linea]")
            .arg(parte, LineaDocumento(clase), CabeceraDocumento(clase), tablaParte, donde,
                 cuentaLinea.isEmpty() ? QStringLiteral("1") : QStringLiteral("(") + cuentaLinea + QLatin1Char(')')),
        valores, dao::dbOpenSnapshot);
    const bool ticket = clase == kTicketsVentaArt;
    std::vector<DocumentoHistorial> r;
    for (; !rs.Eof(); rs.MoveNext()) {
        DocumentoHistorial d;
        d.numero = rs.value(0).toInt();
        d.fecha = rs.value(5).isNull() ? QDate() : rs.value(5).toDateTime().date();
        const int moneda = MonedaDeArt(aj, rs.value(6));
        const double cantidad = NumeroArt(rs.value(1));
        const double precio = NumeroArt(rs.value(2));
        const double descuento = NumeroArt(rs.value(3));
        const double divisor = ticket ? 1 + NumeroArt(rs.value(4)) / 100.0 : 1.0;
        // Any value other than 0 counts, which covers a true condition given as 1 or as -1.
        const bool entra = cuenta && rs.value(7).toInt() != 0;
        // A ticket line of 2 units at 12.10 with 10 % discount and 21 % VAT gives 2 × 12.10 × 0.9
        // / 1.21 = 18, and its listed price is 10.
        const double importe = cantidad * precio * (1 - descuento / 100.0) / divisor;
        // The order is that of ValorLineaArticulo. An invoiced delivery note of 5 units keeps its
        // 5 in the first place and puts 0 in the last two.
        d.valores = {cantidad, ImporteAMonedaPrincipal(aj, precio / divisor, moneda), entra ? cantidad : 0.0,
                     entra ? ImporteAMonedaPrincipal(aj, importe, moneda) : 0.0};
        QString textoParte;
        // The header's own number is null only when the join found no header, and the party is
        // then left blank. With a header but no party record, the code is followed by the text for
        // a missing one.
        if (!rs.value(10).isNull())
            textoParte = FormatearValor(rs.value(8)) + QStringLiteral(" - ") +
                         (rs.value(9).isNull() ? kNoExiste : FormatearValor(rs.value(9)));
        d.textos = {textoParte};
        r.push_back(std::move(d));
    }
    return r;
}

SumaArticulo SumarLineasArticulo(dao::Database& bd, const AjustesImportes& aj, const QString& clase,
                                 const FiltroHistorial& f)
{
    // The reference goes in twice, first here for M.[Articulo] and then for the article table,
    // followed by the dates.
    QVariantList valores{f.codigo};
    const QString donde = CondicionesArt(clase, f, true, valores);
    // One sum per currency of the documents, each converted to the main one.
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT C.[Moneda], Sum(M.[Cantidad]), Sum(") +
                                             ExpresionImporteArt(clase) + QStringLiteral(")") +
                                             DesdeLineasArt(clase, QStringLiteral("LEFT")) +
                                             QStringLiteral(" WHERE M.[Articulo]=?") + donde +
                                             QStringLiteral(" GROUP BY C.[Moneda]"),
                                         valores, dao::dbOpenSnapshot);
    SumaArticulo s;
    for (; !rs.Eof(); rs.MoveNext()) {
        // Quantities need no conversion and add up across the currencies; the group without a
        // currency joins the main one.
        s.cantidad += NumeroArt(rs.value(1));
        s.importe += ImporteAMonedaPrincipal(aj, NumeroArt(rs.value(2)), MonedaDeArt(aj, rs.value(0)));
    }
    return s;
}

// The dates are left unset, so no period condition is added. Sales notes are not included, as they
// are not in the list of sales.
double UnidadesVendidasArticulo(dao::Database& bd, const AjustesImportes& aj, const QString& referencia)
{
    FiltroHistorial f;
    f.codigo = referencia;
    double unidades = 0;
    for (const QString& clase : kVentasArt)
        unidades += SumarLineasArticulo(bd, aj, clase, f).cantidad;
    return unidades;
}

std::vector<double> CalcularEstadisticasArticulo(const AjustesImportes& aj, const std::vector<EmpresaRecorrida>& empresas,
                                                 const FiltroHistorial& filtro)
{
    // One place per row of the enum, starting at 0 because the sums below are added onto it.
    std::vector<double> r(kFilasEstadisticaArticulo, 0.0);
    std::optional<UltimaLineaArt> venta, compra;
    // Adds instead of assigning, so that several kinds and several companies gather in the same
    // two rows.
    auto sumar = [&](dao::Database& bd, const QStringList& clases, int filaStock, int filaImporte) {
        for (const QString& clase : clases) {
            const SumaArticulo s = SumarLineasArticulo(bd, aj, clase, filtro);
            r[size_t(filaStock)] += s.cantidad;
            r[size_t(filaImporte)] += s.importe;
        }
    };
    RecorrerEmpresasHistorial(empresas, [&](dao::Database& bd, const EmpresaRecorrida&) {
        sumar(bd, kVentasArt, kEstStockVendido, kEstImporteVentas);
        sumar(bd, kComprasArt, kEstStockComprado, kEstImporteCompras);
        sumar(bd, {kNotasVentaArt}, kEstStockNotasVenta, kEstImporteNotasVenta);
        sumar(bd, {kNotasCompraArt}, kEstStockNotasCompra, kEstImporteNotasCompra);
        // The latest sale and purchase are carried from one company to the next, so the result is
        // the latest over all those read. Notes do not take part.
        for (const QString& clase : kVentasArt)
            QuedarseConUltima(venta, UltimaLineaArticulo(bd, aj, clase, filtro));
        for (const QString& clase : kComprasArt)
            QuedarseConUltima(compra, UltimaLineaArticulo(bd, aj, clase, filtro));
    });

    // Sales inside composite articles: the open company, every date.
    dao::Database& abierta = BaseDatosEmpresaAbierta;
    dao::Recordset rs = abierta.OpenRecordset(
        QStringLiteral("SELECT M.[Articulo], M.[Cantidad], M.[Precio] FROM [Articulos Compuestos] AS M "
                       "WHERE M.[Referencia]=? ORDER BY M.[Articulo], M.[Linea]"),
        {filtro.codigo}, dao::dbOpenSnapshot);
    struct LineaComponente {
        QString compuesto;
        double cantidad, precio;
    };
    // The lines are copied and the recordset closed before the loop below, which opens further
    // recordsets on the same database.
    std::vector<LineaComponente> lineas;
    for (; !rs.Eof(); rs.MoveNext())
        lineas.push_back({rs.value(0).toString(), NumeroArt(rs.value(1)), NumeroArt(rs.value(2))});
    rs.Close();
    for (const LineaComponente& l : lineas) {
        const double vendidas = UnidadesVendidasArticulo(abierta, aj, l.compuesto);
        // A composite that holds 3 units at 2.00 and was sold 10 times adds 30 units and an amount
        // of 60.
        r[kEstStockCompuestos] += l.cantidad * vendidas;
        r[kEstImporteCompuestos] += l.cantidad * l.precio * vendidas;
    }

    // Comes after the other amounts because it is made from them. Sales of 1000, sales notes of
    // 200, purchases of 600, purchase notes of 50 and composites of 60 give 610. All purchases of
    // the period are subtracted, whether or not the goods were sold.
    r[kEstBeneficio] = r[kEstImporteVentas] + r[kEstImporteNotasVenta] - r[kEstImporteCompras] -
                       r[kEstImporteNotasCompra] + r[kEstImporteCompuestos];
    // The results are all doubles, so a date travels as its Julian day; without a sale or purchase
    // both its date and its price take the no-value mark.
    r[kEstFechaUltimaVenta] = venta ? double(venta->fecha.toJulianDay()) : SinValorHistorial();
    r[kEstPrecioUltimaVenta] = venta ? venta->precio : SinValorHistorial();
    r[kEstFechaUltimaCompra] = compra ? double(compra->fecha.toJulianDay()) : SinValorHistorial();
    r[kEstPrecioUltimaCompra] = compra ? compra->precio : SinValorHistorial();
    return r;
}

DescripcionHistorial DescripcionHistorialArticulo(const AjustesImportes& aj)
{
    DescripcionHistorial d = DescripcionConClases(aj);
    using F = FormatoCifra;
    // The rows must follow FilaEstadisticaArticulo one by one, since the figures come back as a
    // plain list in that order.
    d.estadisticas = {{QStringLiteral("Beneficio Actual"), 0, -1, F::Importe},
                      {QStringLiteral("Stock Vendido"), 0, -1, F::Cantidad},
                      {QStringLiteral("Importe Total Ventas"), 0, -1, F::Importe},
                      {QStringLiteral("Stock Vendido en Compuestos"), 0, -1, F::Cantidad},
                      {QStringLiteral("Importe Ventas en Compuestos"), 0, -1, F::Importe},
                      {QStringLiteral("Stock Comprado"), 0, -1, F::Cantidad},
                      {QStringLiteral("Importe Total Compras"), 0, -1, F::Importe},
                      {QStringLiteral("Stock Notas Venta"), 0, -1, F::Cantidad},
                      {QStringLiteral("Importe Notas Venta"), 0, -1, F::Importe},
                      {QStringLiteral("Stock Notas Compra"), 0, -1, F::Cantidad},
                      {QStringLiteral("Importe Notas Compra"), 0, -1, F::Importe},
                      {QStringLiteral("Fecha Ultima Venta"), 0, -1, F::Fecha},
                      {QStringLiteral("Ultimo Precio Venta"), 0, -1, F::Importe},
                      {QStringLiteral("Fecha Ultima Compra"), 0, -1, F::Fecha},
                      {QStringLiteral("Ultimo Precio Compra"), 0, -1, F::Importe}};
    d.anchoEstadisticas = 3500;
    d.calcularEstadisticas = [aj](const std::vector<EmpresaRecorrida>& empresas, const FiltroHistorial& f) {
        return CalcularEstadisticasArticulo(aj, empresas, f);
    };

    const int fv = PosicionClaseArt(kFacturasVentaArt), av = PosicionClaseArt(kAlbaranesVentaArt),
              tv = PosicionClaseArt(kTicketsVentaArt), fc = PosicionClaseArt(kFacturasCompraArt),
              ac = PosicionClaseArt(kAlbaranesCompraArt), nv = PosicionClaseArt(kNotasVentaArt),
              nc = PosicionClaseArt(kNotasCompraArt);
    // Each entry names a main kind and, at the end, the further kinds added to it. They use the
    // figures that are 0 for an invoiced note, so goods delivered and then invoiced are not added
    // twice.
    d.acumulados = {{QStringLiteral("Stock Ventas"), 1700, fv, kLineaCantidadCifra, F::Cantidad, {av, tv}},
                    {QStringLiteral("Importe Ventas"), 2800, fv, kLineaImporteCifra, F::Importe, {av, tv}},
                    {QStringLiteral("Stock Compras"), 1800, fc, kLineaCantidadCifra, F::Cantidad, {ac}},
                    {QStringLiteral("Importe Compras"), 2500, fc, kLineaImporteCifra, F::Importe, {ac}},
                    {QStringLiteral("Stock N. Venta"), 1800, nv, kLineaCantidadCifra, F::Cantidad},
                    {QStringLiteral("Importe Notas Venta"), 2400, nv, kLineaImporteCifra, F::Importe},
                    {QStringLiteral("Stock N. Compra"), 1900, nc, kLineaCantidadCifra, F::Cantidad},
                    {QStringLiteral("Importe Notas Compra"), 2400, nc, kLineaImporteCifra, F::Importe}};
    // The numbers are positions in the accumulations above, counted from 0, and pick the four
    // amounts. A row inserted there shifts them.
    d.series = {{QStringLiteral("Importe Ventas"), 1},
                {QStringLiteral("Importe Compras"), 3},
                {QStringLiteral("Importe Notas Venta"), 5},
                {QStringLiteral("Importe Notas Compra"), 7}};

    // The party column reads the only text each line carries, and the value columns read by
    // ValorLineaArticulo. The price gets more width when amounts are shown in two currencies.
    d.documentos = {{QStringLiteral("Documento"), 2500, false, OrigenColumna::Clase},
                    {QStringLiteral("Numero"), 1100, true, OrigenColumna::Numero},
                    {QStringLiteral("Fecha"), 1400, false, OrigenColumna::Fecha},
                    {QStringLiteral("Cliente/Proveedor"), 2500, false, OrigenColumna::Texto, 0},
                    {QStringLiteral("Cantidad"), 1000, true, OrigenColumna::Valor, kLineaCantidad, F::Cantidad},
                    {QStringLiteral("Precio"), aj.MonedaDual ? 1750 : 1000, true, OrigenColumna::Valor, kLineaPrecio,
                     F::Importe}};
    d.formatoCifra = F::Cantidad;
    d.rotulosCifra = {QStringLiteral("Cantidad:"), QStringLiteral("Cantidad Seleccionada:"), QStringLiteral("Suma:"),
                      QStringLiteral("Suma Seleccionados:")};
    return d;
}

// Takes no period, only the reference and today's date.
AcumuladosHistorial CalcularAcumuladosArticulo(const AjustesImportes& aj, const std::vector<EmpresaRecorrida>& empresas,
                                               const QString& referencia, const QDate& hoy)
{
    return CalcularAcumuladosHistorial(DescripcionHistorialArticulo(aj), empresas, referencia, hoy);
}

ListaDocumentosHistorial CargarDocumentosArticulo(const AjustesImportes& aj, const std::vector<EmpresaRecorrida>& empresas,
                                                  const FiltroHistorial& filtro, int clase)
{
    return CalcularDocumentosHistorial(DescripcionHistorialArticulo(aj), empresas, filtro, clase);
}

// Default settings are enough, as the figure summed is the quantity, which no currency changes.
double SumarSeleccionDocumentosArticulo(const std::vector<const FilaDocumentoHistorial*>& filas, bool todas)
{
    return CifraDeFilasHistorial(DescripcionConClases(AjustesImportes{}), filas, todas);
}

} // namespace brv
