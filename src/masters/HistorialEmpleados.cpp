/*
 * Reads the ticket lines an employee sold, with their commission, and the payments made to the
 * employee, and turns both into rows, month sums and statistics. The lines are read in three
 * forms, one row each, summed by month, and summed over the whole filter, all with the same two
 * SQL expressions for amount and commission. Payments have a single reader, LeerPagosEmpleado,
 * which serves the list and the statistics. Each query appends its values in the order of its
 * question marks, so a condition and its value must be added together.
 * DescripcionHistorialEmpleado hands the readers to the tabs.
 */
#include "masters/HistorialEmpleados.h"

#include "core/ModClaves.h"
#include "core/modFormatos.h"
#include "printing/modTotalesDocumento.h"

#include <limits>

namespace brv {

namespace {

const QString kTicketsEmpleado = QStringLiteral("Tickets de Venta");
const QString kPagosEmpleado = QStringLiteral("Pagos a Empleados");

// A line's amount and its commission (alias M), the one form every figure
// uses: the sums of the statistics and each line of the documents.
const QString kImporteLineaEmpleado = QStringLiteral("(M.[Cantidad]*M.[Precio]*(1-M.[Descuento]/100.0))");
// Built from the constant above, which must stay declared first because constants in a file are
// initialised in order. Two units at 10 with a 25 % discount give 2*10*0.75 = 15, and a commission
// of 10 % on that gives 1.5.
const QString kComisionLineaEmpleado = kImporteLineaEmpleado + QStringLiteral("*M.[Comision]/100.0");

// The employee's lines (alias M) and, with a period, only those whose
// ticket is dated in it: the ticket numbers come from the date index, the
// lines from the employee index. Half-open, so a time of day on the last
// day still counts. Appends its values.
QString CondicionLineasEmpleado(const FiltroHistorial& f, QVariantList& valores)
{
    QString donde = QStringLiteral("M.[Empleado]=?");
    valores << f.codigo.toInt();
    // Without a period no ticket is looked up, so lines whose ticket header is missing are read
    // too. With a period, a line needs a dated header to be found.
    if (!f.desde && !f.hasta)
        return donde;
    // Each limit adds its text and its value in the same branch, so question marks and values stay
    // in step with one limit or both. For a last day of 31 January the value is 1 February, and
    // the test is strictly below it.
    QString fechas;
    if (f.desde) {
        fechas += QStringLiteral("T.[Fecha]>=?");
        valores << dao::FechaHora(*f.desde);
    }
    if (f.hasta) {
        fechas += (fechas.isEmpty() ? QString() : QStringLiteral(" AND ")) + QStringLiteral("T.[Fecha]<?");
        valores << dao::FechaHora(f.hasta->addDays(1));
    }
    return donde + QStringLiteral(" AND M.[Numero] IN (SELECT T.[Numero] FROM [Cabecera Tickets de Venta] AS T WHERE ") +
           fechas + QStringLiteral(")");
}

// An empty quantity, price or discount makes the whole SQL product NULL, which this turns into 0,
// so the line still appears but adds nothing.
double NumeroEmpleado(const QVariant& v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

} // namespace

// Lines come first and payments second, the same order in which the description fills d.clases;
// the two are written separately and must be changed together.
const QStringList& ClasesDocumentosEmpleado()
{
    static const QStringList c{kTicketsEmpleado, kPagosEmpleado};
    return c;
}

// Gives one row for each ticket line, so a ticket with three lines gives three rows with the same
// number, kept in line order while the tickets run from the highest number down. The LEFT JOINs
// keep lines whose ticket or customer is not found.
std::vector<DocumentoHistorial> LeerLineasEmpleado(dao::Database& bd, const FiltroHistorial& f)
{
    QVariantList valores;
    const QString donde = CondicionLineasEmpleado(f, valores);
    dao::Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT M.[Numero], C.[Numero], C.[Fecha], C.[Cliente], P.[Codigo], P.[Razon Social], "
                       "M.[Descripcion], M.[Cantidad], M.[Comision], %1, %2 "
                       "FROM ([Lineas Tickets de Venta] AS M LEFT JOIN [Cabecera Tickets de Venta] AS C "
                       "ON M.[Numero]=C.[Numero]) LEFT JOIN [Clientes] AS P ON C.[Cliente]=P.[Codigo] "
                       "WHERE %3 ORDER BY M.[Numero] DESC, M.[Linea]")
            .arg(kImporteLineaEmpleado, kComisionLineaEmpleado, donde),
        valores, dao::dbOpenForwardOnly);
    std::vector<DocumentoHistorial> r;
    for (; !rs.Eof(); rs.MoveNext()) {
        DocumentoHistorial d;
        d.numero = rs.value(0).toInt();
        // The header's own number is NULL when the join found no ticket. The date then stays
        // invalid and the customer's text empty, but the line keeps its figures.
        const bool conCabecera = !rs.value(1).isNull();
        d.fecha = conCabecera && !rs.value(2).isNull() ? rs.value(2).toDateTime().date() : QDate();
        QString cliente;
        // The customer's joined code decides whether the customer exists, not the name, so one
        // with an empty name is not taken for missing. A code 12 that is not found shows as "12 -
        // " followed by the kNoExiste text.
        if (conCabecera)
            cliente = FormatearValor(rs.value(3)) + QStringLiteral(" - ") +
                      (rs.value(4).isNull() ? kNoExiste : FormatearValor(rs.value(5)));
        d.textos = {cliente, FormatearValor(rs.value(6))};
        // The vl indexes and the SELECT columns run in different orders: quantity is column 7,
        // percentage 8, amount 9 and commission 10. A change to the SELECT must be followed here.
        d.valores.resize(4);
        d.valores[vlImporte] = NumeroEmpleado(rs.value(9));
        d.valores[vlPorcentaje] = NumeroEmpleado(rs.value(8));
        d.valores[vlComision] = NumeroEmpleado(rs.value(10));
        d.valores[vlCantidad] = NumeroEmpleado(rs.value(7));
        r.push_back(std::move(d));
    }
    return r;
}

// Builds the statement without running it and leaves its values in valores, the employee first and
// then the period's limits. The INNER JOIN and the test for an empty date drop lines that belong
// to no month.
QString SentenciaMesesEmpleado(const FiltroHistorial& f, QVariantList& valores)
{
    // The employee's lines through their index, each joined to its ticket
    // for the date; the date is compared as a value (+), so the lines lead
    // and the tickets of other employees are never walked.
    QString donde = QStringLiteral("M.[Empleado]=? AND +C.[Fecha] IS NOT NULL");
    valores << f.codigo.toInt();
    // The date is passed with its plus sign here too, so that the period's limits do not bring the
    // date index back into the plan.
    AnadirPeriodoHistorial(donde, valores, QStringLiteral("+C.[Fecha]"), f);
    return QStringLiteral("SELECT Year(C.[Fecha]), Month(C.[Fecha]), Min(C.[Fecha]), Sum(%1), Sum(%2), "
                          "Sum(M.[Cantidad]) FROM [Lineas Tickets de Venta] AS M INNER JOIN "
                          "[Cabecera Tickets de Venta] AS C ON M.[Numero]=C.[Numero] WHERE %3 "
                          "GROUP BY Year(C.[Fecha]), Month(C.[Fecha])")
        .arg(kImporteLineaEmpleado, kComisionLineaEmpleado, donde);
}

// Each row stands for a whole month and carries no number or texts. Lines sold on 3 and 20 March
// give one row dated 3 March with their amounts added. The statement asks for no order, so callers
// must not count on one.
std::vector<DocumentoHistorial> LeerMesesEmpleado(dao::Database& bd, const FiltroHistorial& f)
{
    QVariantList valores;
    const QString sql = SentenciaMesesEmpleado(f, valores);
    dao::Recordset rs = bd.OpenRecordset(sql, valores, dao::dbOpenForwardOnly);
    std::vector<DocumentoHistorial> r;
    for (; !rs.Eof(); rs.MoveNext()) {
        DocumentoHistorial d;
        // Columns 0 and 1, the year and the month, serve only the grouping; the earliest date in
        // column 2 already tells the month.
        d.fecha = rs.value(2).toDateTime().date();
        d.valores.resize(4);
        d.valores[vlImporte] = NumeroEmpleado(rs.value(3));
        d.valores[vlPorcentaje] = SinValorHistorial(); // a line's own, no month's
        d.valores[vlComision] = NumeroEmpleado(rs.value(4));
        d.valores[vlCantidad] = NumeroEmpleado(rs.value(5));
        r.push_back(std::move(d));
    }
    return r;
}

// Lists paid and unpaid payments alike, highest number first, with the period applied to the due
// date. The state only decides the last two figures of each row.
std::vector<DocumentoHistorial> LeerPagosEmpleado(dao::Database& bd, const AjustesImportes& aj,
                                                  const FiltroHistorial& f)
{
    QString donde = QStringLiteral("M.[Empleado]=?");
    QVariantList valores{f.codigo.toInt()};
    AnadirPeriodoHistorial(donde, valores, QStringLiteral("M.[Vencimiento]"), f);
    dao::Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT M.[Numero Pago], M.[Vencimiento], M.[Estado], M.[Importe], M.[Moneda] "
                       "FROM [Pagos a Empleados] AS M WHERE %1 ORDER BY M.[Numero Pago] DESC")
            .arg(donde),
        valores, dao::dbOpenForwardOnly);
    std::vector<DocumentoHistorial> r;
    for (; !rs.Eof(); rs.MoveNext()) {
        DocumentoHistorial d;
        d.numero = rs.value(0).toInt();
        d.fecha = rs.value(1).isNull() ? QDate() : rs.value(1).toDateTime().date();
        // Letter case is ignored, and an empty state reads as an empty string, so the payment
        // counts as not paid.
        const bool pagado = rs.value(2).toString().compare(QStringLiteral("Pagado"), Qt::CaseInsensitive) == 0;
        const double importe = ImporteEfectoEnMonedaPrincipal(aj, rs.value(3), rs.value(4).toInt()).valor;
        // The columns of the documents tab use one index for both kinds, so the places of figures
        // a payment lacks are filled with SinValorHistorial and not with 0. An amount of 100 ends
        // in 1 and 100 when paid, and in 0 and 0 when not.
        d.valores = {importe, SinValorHistorial(), SinValorHistorial(), pagado ? 1.0 : 0.0, pagado ? importe : 0.0};
        // Two empty texts hold the places of the customer and description columns, which read
        // positions 0 and 1.
        d.textos = {QString(), QString()};
        r.push_back(std::move(d));
    }
    return r;
}

// Lets the database add the lines up in one query instead of reading them one by one. It shares
// its condition and expressions with LeerLineasEmpleado, so the totals match the listed lines.
// With no period, both include lines without a dated ticket, which the month sums leave out.
SumaLineasEmpleado SumarLineasEmpleado(dao::Database& bd, const FiltroHistorial& f)
{
    QVariantList valores;
    const QString donde = CondicionLineasEmpleado(f, valores);
    dao::Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT Sum(M.[Cantidad]), Sum(%1), Sum(%2) FROM [Lineas Tickets de Venta] AS M WHERE %3")
            .arg(kImporteLineaEmpleado, kComisionLineaEmpleado, donde),
        valores, dao::dbOpenForwardOnly);
    SumaLineasEmpleado s;
    if (!rs.Eof()) {
        // The sums of no line are empty: nothing sold.
        s.cantidad = NumeroEmpleado(rs.value(0));
        s.importe = NumeroEmpleado(rs.value(1));
        s.comision = NumeroEmpleado(rs.value(2));
    }
    return s;
}

// Adds the companies together under the same filter. The vector has one slot for each ee value and
// starts at 0, so with no companies every figure is 0.
std::vector<double> CalcularEstadisticasEmpleado(const AjustesImportes& aj,
                                                 const std::vector<EmpresaRecorrida>& empresas,
                                                 const FiltroHistorial& filtro)
{
    std::vector<double> r(eeFilas, 0.0);
    RecorrerEmpresasHistorial(empresas, [&](dao::Database& bd, const EmpresaRecorrida&) {
        const SumaLineasEmpleado s = SumarLineasEmpleado(bd, filtro);
        r[eeArticulos] += s.cantidad;
        r[eeImporte] += s.importe;
        r[eeComision] += s.comision;
        // The payments as the documents read them: only the paid ones count.
        for (const DocumentoHistorial& p : LeerPagosEmpleado(bd, aj, filtro)) {
            // The figures are indexed without a check because LeerPagosEmpleado gives every
            // payment all five. An unpaid one adds 0 to both sums.
            r[eeNumPagos] += p.valores[vpPagado];
            r[eeImportePagos] += p.valores[vpImportePagado];
        }
    });
    return r;
}

DescripcionHistorial DescripcionHistorialEmpleado(const AjustesImportes& aj)
{
    DescripcionHistorial d;
    d.nombreRegistro = QStringLiteral("empleado ");
    d.nombreDocumentos = QStringLiteral("Empleado");

    ClaseHistorial tickets;
    tickets.nombre = kTicketsEmpleado;
    tickets.ventana = QStringLiteral("frmTicket1024");
    tickets.valorCifra = vlComision; // the commission earned enters the balance
    // The line readers need no settings, as they take amounts straight from the SQL product,
    // whereas the payments' reader converts currencies and so captures a copy of aj.
    tickets.leer = [](dao::Database& bd, const FiltroHistorial& f) { return LeerLineasEmpleado(bd, f); };
    // These rows come already summed by month. The payments set only leer, so this kind alone has
    // a month reader.
    tickets.leerMeses = [](dao::Database& bd, const FiltroHistorial& f) { return LeerMesesEmpleado(bd, f); };
    ClaseHistorial pagos;
    pagos.nombre = kPagosEmpleado;
    pagos.ventana = QStringLiteral("frmRecibosPagos");
    pagos.signo = -1; // what was paid comes off the balance
    pagos.valorCifra = vpImporte;
    pagos.abreMes = false; // the months start at the first line sold
    pagos.leer = [aj](dao::Database& bd, const FiltroHistorial& f) { return LeerPagosEmpleado(bd, aj, f); };
    // Both kinds are copied into d here, so a change made to tickets or pagos after this line
    // would not reach the description.
    d.clases = {tickets, pagos};

    // Positions in d.clases as just filled; the tables below use them to say which kind a figure
    // comes from.
    constexpr int tic = 0, pag = 1;
    using F = FormatoCifra;
    // The titles follow the order in which CalcularEstadisticasEmpleado fills its rows: the three
    // figures of the lines, then the two of the payments.
    d.estadisticas = {{QStringLiteral("Nº Articulos Vendidos"), tic, vlCantidad, F::Cantidad},
                      {QStringLiteral("Importe Articulos Vendidos"), tic, vlImporte, F::Importe},
                      {QStringLiteral("Importe Comisiones"), tic, vlComision, F::Importe},
                      {QStringLiteral("Nº Total Pagos"), pag, vpPagado, F::Entero},
                      {QStringLiteral("Importe Total Pagos"), pag, vpImportePagado, F::Importe}};
    d.anchoEstadisticas = 3300; // "Importe Articulos Vendidos" whole on screen
    d.calcularEstadisticas = [aj](const std::vector<EmpresaRecorrida>& e, const FiltroHistorial& f) {
        return CalcularEstadisticasEmpleado(aj, e, f);
    };

    // Wide enough for a mean's digits (general number format) and each
    // title in the screen's font.
    d.acumulados = {{QStringLiteral("Nº Artículos"), 2100, tic, vlCantidad, F::Cuenta},
                    {QStringLiteral("Importe Artículos"), 1900, tic, vlImporte, F::Importe},
                    {QStringLiteral("Importe Comisiones"), 1900, tic, vlComision, F::Importe},
                    {QStringLiteral("Nº Pagos"), 2100, pag, vpPagado, F::Cuenta},
                    {QStringLiteral("Importe Pagos"), 1900, pag, vpImportePagado, F::Importe}};
    // The one series, under the payments' name, draws the articles' amount.
    d.series = {{kPagosEmpleado, 1}};

    // Wide enough for the longer kind, a whole date and the captions in the
    // screen's font.
    d.documentos = {{QStringLiteral("Documento"), 2000, false, OrigenColumna::Clase},
                    {QStringLiteral("Num."), 650, true, OrigenColumna::Numero},
                    {QStringLiteral("Fecha"), 1300, false, OrigenColumna::Fecha},
                    {QStringLiteral("Cliente"), 1900, false, OrigenColumna::Texto, 0},
                    {QStringLiteral("Descripcion"), 1600, false, OrigenColumna::Texto, 1},
                    {QStringLiteral("Importe"), 1000, true, OrigenColumna::Valor, vlImporte, F::Moneda},
                    {QStringLiteral("Comisión"), 1050, true, OrigenColumna::Valor, vlPorcentaje, F::Porcentaje},
                    {QStringLiteral("Imp. Com."), 1050, true, OrigenColumna::Valor, vlComision, F::Moneda}};
    // The sum takes vlImporte of the ticket lines alone, with the main currency's decimals;
    // payments stay out of it.
    d.sumaDocumentos = SumaDocumentosHistorial{QStringLiteral("Suma Tickets:"), tic, vlImporte,
                                               aj.decimalesMoneda(aj.MonedaPrincipal)};
    return d;
}

} // namespace brv
