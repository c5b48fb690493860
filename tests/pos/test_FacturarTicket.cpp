// Invoicing one stored ticket: the cancelling ticket, the invoice at net
// prices, the paid receipt, the legal issue of the invoice, the marks on the
// source ticket, the refusals that write nothing and the rollback of a
// conversion that fails half-way.

#include "ApoyoFacturarTicket.h"
#include "compliance/ServicioTicketBai.h"
#include "pos/modFacturarTicket.h"
#include "printing/modTotalesDocumento.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace brv;

namespace {

// Runs FacturarTicket on stored tickets and reads back from the database what it wrote. The
// fixture builds a company with a ticket, a last invoice and a last receipt, so the next numbers
// are known in advance, and hands the conversion a spy in place of the TicketBAI service.
// Conversions that succeed are checked through columna, valor and the result returned. Refusals
// and failures are checked by comparing two dumps from volcado, one taken before the call and one
// after.
const QString kCabTickets = QStringLiteral("Cabecera Tickets de Venta");
const QString kLinTickets = QStringLiteral("Lineas Tickets de Venta");
const QString kCabFacturas = QStringLiteral("Cabecera Facturas de Venta");
const QString kLinFacturas = QStringLiteral("Lineas Facturas de Venta");
const QString kRecibos = QStringLiteral("Recibos de Clientes");
const QString kEnlace = QStringLiteral("Tickets en Facturas de Venta");

// Takes the place of the service told about an issued invoice. It notes the calls and can be made
// to fail, which raises an exception in the middle of a conversion.
class TicketBaiEspia : public ServicioTicketBai {
public:
    void FacturaEmitida(dao::Database&, qint32 numero, const QString& clase) override
    {
        // Noted before the throw, so a test can still see that the call was reached when the
        // conversion failed.
        emitidas << clase + QLatin1Char(' ') + QString::number(numero);
        if (fallar)
            throw std::runtime_error("el registro TicketBAI falló");
    }
    QStringList emitidas;
    bool fallar = false;
};

// A company with: the default series "F24" of sales invoices, whose last
// issued invoice (number 5) is F24/4; ticket 20000100 in till 2 for customer 1,
// lines 2 × 12,10 and 1 × 6,05 at 21 % VAT (total 30,25); receipt 9;
// customer 7 asking for 3 copies; the company's town "Donostia"; the clock
// on 15-03-2024 10:30.
class FacturarUnTicket : public pruebas::ConEmpresa {
protected:
    void SetUp() override
    {
        ConEmpresa::SetUp();
        pruebas::PrepararFacturacion(*empresa);
        // The two lists run side by side: 21 goes with 5.2, 10 with 1.4 and 4 with 0.5.
        ajustes.TiposIVA = {0, 21, 10, 4, 0};
        ajustes.TiposRecargo = {0, 5.2, 1.4, 0.5, 0};
        empresa->datosEmpresa({{QStringLiteral("Poblacion"), QStringLiteral("Donostia")}});
        // The internal number 5 and the series number 4 differ, so a test can tell which one was
        // used: the next invoice is 6 within the company and F24/5 in its series.
        empresa->insertar(kCabFacturas, {{QStringLiteral("Numero"), 5},
                                         {QStringLiteral("SerieE"), QStringLiteral("F24")},
                                         {QStringLiteral("NumeroE"), 4},
                                         {QStringLiteral("Emitida"), true}});
        empresa->insertar(kRecibos, {{QStringLiteral("Numero Recibo"), 9}, {QStringLiteral("Factura"), 5}});
        // The invoice is made out to this customer while the ticket belongs to customer 1, so a
        // value copied from the wrong one shows up.
        empresa->insertar(QStringLiteral("Clientes"), {{QStringLiteral("Codigo"), 7},
                                                       {QStringLiteral("Razon Social"), QStringLiteral("Ane Goñi")},
                                                       {QStringLiteral("Domicilio"), QStringLiteral("Kale Nagusia 3")},
                                                       {QStringLiteral("Codigo Postal"), 20001},
                                                       {QStringLiteral("Poblacion"), QStringLiteral("Donostia")},
                                                       {QStringLiteral("Provincia"), QStringLiteral("Gipuzkoa")},
                                                       {QStringLiteral("Pais"), QStringLiteral("España")},
                                                       {QStringLiteral("Telefono 1"), QStringLiteral("943000000")},
                                                       {QStringLiteral("Forma de Pago"), 3},
                                                       {QStringLiteral("Copias"), 3}});
        ticket(20000100, {{2, 12.10, 21, 0}, {1, 6.05, 21, 0}});
    }
    void TearDown() override
    {
        // Undoes PrepararFacturacion, and does so before the base class takes the company down.
        pruebas::OlvidarFacturacion();
        ConEmpresa::TearDown();
    }

    struct Linea {
        double cantidad, precio, iva, re;
    };
    // Stores a ticket dated the day before the test clock, so a date copied from the ticket (14
    // March) can be told from the date of invoicing (15 March). Entrega is 50 whatever the lines
    // add up to; on a ticket of 30,25 that means 19,75 of change. A test that needs another
    // payment updates the header afterwards.
    void ticket(qint32 numero, const std::vector<Linea>& lineas, qint32 caja = 2)
    {
        empresa->insertar(kCabTickets, {{QStringLiteral("Numero"), numero},
                                        {QStringLiteral("Fecha"), QDateTime(QDate(2024, 3, 14), QTime(0, 0))},
                                        {QStringLiteral("Moneda"), 2},
                                        {QStringLiteral("Cliente"), 1},
                                        {QStringLiteral("Caja"), caja},
                                        {QStringLiteral("Forma de Pago"), QStringLiteral("Efectivo")},
                                        {QStringLiteral("Observaciones"), QStringLiteral("mechas")},
                                        {QStringLiteral("Entrega"), 50.0}});
        int n = 0;
        for (const Linea& l : lineas)
            empresa->insertar(kLinTickets, {{QStringLiteral("Numero"), numero},
                                            {QStringLiteral("Linea"), ++n},
                                            {QStringLiteral("Articulo"), QStringLiteral("ART%1").arg(n)},
                                            {QStringLiteral("Descripcion"), QStringLiteral("Servicio %1").arg(n)},
                                            {QStringLiteral("Cantidad"), l.cantidad},
                                            {QStringLiteral("Precio"), l.precio},
                                            {QStringLiteral("IVA"), l.iva},
                                            {QStringLiteral("RE"), l.re}});
    }

    dao::Database& bd() { return empresa->bd(); }

    // Invoices to customer 7 unless a test asks for another. The moment comes from Ahora(), fixed
    // by the test clock, so dates and hours in the results can be compared exactly.
    ResultadoFacturarTicket facturar(qint32 numero, qint32 cliente = 7)
    {
        return FacturarTicket(bd(), ajustes, {numero, cliente, QStringLiteral("ana"), Ahora()}, tbai);
    }

    // One column of the rows a query gives, in order.
    QVariantList columna(const QString& sql, const QVariantList& parametros = {})
    {
        QVariantList r;
        dao::Recordset rs = bd().OpenRecordset(sql, parametros, dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            r << rs.value(0);
        // Closed before the values are used, so that no read stays open on a table the next
        // conversion writes to.
        rs.Close();
        return r;
    }
    // First column of the first row. With no row at all it gives an invalid QVariant instead of
    // failing, so the comparison in the test reports the missing row.
    QVariant valor(const QString& sql, const QVariantList& parametros = {})
    {
        return columna(sql, parametros).value(0);
    }

    // Every row of every table the conversion may touch, as text.
    QStringList volcado()
    {
        // Two equal dumps, before and after a call, mean that no row was added, removed or changed
        // in these tables.
        QStringList r;
        for (const QString& t : {kCabTickets, kLinTickets, kCabFacturas, kLinFacturas, kRecibos, kEnlace,
                                 QStringLiteral("Historico_Cabecera"), QStringLiteral("Historico_Lineas"),
                                 QStringLiteral("LogControlModificaciones")}) {
            dao::Recordset rs = bd().OpenRecordset(QStringLiteral("SELECT * FROM [") + t + QLatin1Char(']'), {},
                                                   dao::dbOpenSnapshot);
            for (; !rs.Eof(); rs.MoveNext()) {
                // The table name opens the row, so equal rows of two tables cannot be mistaken for
                // one another.
                QStringList fila{t};
                for (int i = 0; i < rs.FieldCount(); ++i)
                    fila << rs.value(i).toString();
                r << fila.join(QLatin1Char('|'));
            }
            rs.Close();
        }
        return r;
    }

    AjustesImportes ajustes;
    TicketBaiEspia tbai;
};

TEST_F(FacturarUnTicket, TheCancellingTicketTakesBackEveryLineOfTheSource)
{
    const ResultadoFacturarTicket r = facturar(20000100);
    ASSERT_TRUE(r.facturado()) << r.mensaje.toStdString();
    EXPECT_EQ(r.factura.TicketAnulacion, 20000101);

    // Per line, the source and the cancelling ticket add up to nothing.
    const QVariantList sumas = columna(
        QStringLiteral("SELECT Sum([Cantidad]) FROM [Lineas Tickets de Venta] WHERE [Numero] IN (20000100, 20000101) "
                       "GROUP BY [Linea] ORDER BY [Linea]"));
    // Two lines, 2 − 2 and 1 − 1. The quantity carries the minus sign and the price keeps its own,
    // as the next check shows; turning both would make the amount positive again.
    EXPECT_EQ(sumas, QVariantList({0.0, 0.0}));
    EXPECT_EQ(columna(QStringLiteral("SELECT [Precio] FROM [Lineas Tickets de Venta] WHERE [Numero]=20000101 ORDER BY [Linea]")),
              QVariantList({12.10, 6.05}));

    dao::Recordset c = bd().OpenRecordset(QStringLiteral("SELECT * FROM [Cabecera Tickets de Venta] WHERE [Numero]=20000101"));
    ASSERT_FALSE(c.Eof());
    // The customer gave 50 and got 19,75 back, so 30,25 stayed in the till. That is what the
    // cancelling ticket returns, not the 50.
    EXPECT_DOUBLE_EQ(c(QStringLiteral("Entrega")).toDouble(), -30.25);
    EXPECT_EQ(c(QStringLiteral("Caja")).toInt(), 2);
    // The customer is the source ticket's, not customer 7 of the invoice.
    EXPECT_EQ(c(QStringLiteral("Cliente")).toInt(), 1);
    // Date and hour are those of the conversion, not the 14 March of the source, so the money goes
    // out on the day it is given back.
    EXPECT_EQ(c(QStringLiteral("Fecha")).toDateTime().date(), QDate(2024, 3, 15));
    EXPECT_EQ(c(QStringLiteral("Hora")).toDateTime().time(), QTime(10, 30));
    EXPECT_FALSE(c(QStringLiteral("Aplazado")).toBool());
    EXPECT_TRUE(c(QStringLiteral("Facturado")).toBool()) << "a cancelling ticket is never invoiced on its own";
    c.Close();
}

// The cancelling ticket takes the next number of its source's own till,
// never one after another till's tickets.
TEST_F(FacturarUnTicket, TheCancellingTicketStaysInItsTillsRange)
{
    // Till 2 already holds 20000100, so a number taken after the highest ticket of the whole table
    // would be 20000101 and not 10000006.
    ticket(10000005, {{1, 6.05, 21, 0}}, 1);
    const ResultadoFacturarTicket r = facturar(10000005);
    ASSERT_TRUE(r.facturado()) << r.mensaje.toStdString();
    EXPECT_EQ(r.factura.TicketAnulacion, 10000006);
    EXPECT_EQ(valor(QStringLiteral("SELECT [Caja] FROM [Cabecera Tickets de Venta] WHERE [Numero]=10000006")), 1);
    // The next of till 2 follows its own highest ticket.
    EXPECT_EQ(facturar(20000100).factura.TicketAnulacion, 20000101);
}

TEST_F(FacturarUnTicket, TheSourceTicketIsOnlyMarkedAndLinked)
{
    // Quantity and price are joined into one text, so a single column is enough to compare the
    // lines before and after.
    const QVariantList lineasAntes = columna(
        QStringLiteral("SELECT [Cantidad] & '/' & [Precio] FROM [Lineas Tickets de Venta] WHERE [Numero]=20000100 ORDER BY [Linea]"));
    const ResultadoFacturarTicket r = facturar(20000100);
    ASSERT_TRUE(r.facturado());
    EXPECT_EQ(valor(QStringLiteral("SELECT [Facturado] FROM [Cabecera Tickets de Venta] WHERE [Numero]=20000100")), true);
    // The mark names the internal number 6, not the series number F24/5.
    EXPECT_EQ(valor(QStringLiteral("SELECT [Documento] FROM [Cabecera Tickets de Venta] WHERE [Numero]=20000100")),
              QStringLiteral("En Factura nº 6"));
    // What the customer gave stays on the source as it was; the return is booked on the cancelling
    // ticket.
    EXPECT_EQ(valor(QStringLiteral("SELECT [Entrega] FROM [Cabecera Tickets de Venta] WHERE [Numero]=20000100")), 50.0);
    // This row ties the ticket to its invoice. A later attempt is refused on it alone, even
    // without the Facturado mark, as the refusal cases show.
    EXPECT_EQ(columna(QStringLiteral("SELECT [Numero Factura] FROM [Tickets en Facturas de Venta] WHERE [Numero Ticket]=20000100")),
              QVariantList({6}));
    EXPECT_EQ(columna(QStringLiteral("SELECT [Cantidad] & '/' & [Precio] FROM [Lineas Tickets de Venta] WHERE [Numero]=20000100 "
                                     "ORDER BY [Linea]")),
              lineasAntes);
}

TEST_F(FacturarUnTicket, TheInvoiceIsIssuedWithTheNextNumberOfItsSeries)
{
    const ResultadoFacturarTicket r = facturar(20000100);
    ASSERT_TRUE(r.facturado());
    EXPECT_EQ(r.factura.Factura, 6);
    EXPECT_EQ(r.factura.SerieE, QStringLiteral("F24"));
    EXPECT_EQ(r.factura.NumeroE, 5);
    EXPECT_EQ(valor(QStringLiteral("SELECT [SerieE] & '/' & [NumeroE] FROM [Cabecera Facturas de Venta] WHERE [Numero]=6")),
              QStringLiteral("F24/5"));
    EXPECT_EQ(valor(QStringLiteral("SELECT Count(*) FROM [Historico_Cabecera] WHERE [Numero]=6 AND [TipoDocumento]=?"),
                    {kFacturasVenta}),
              1);
    // Exactly one call, with the document class and the internal number; a second entry would mean
    // that the invoice had been reported twice.
    EXPECT_EQ(tbai.emitidas, QStringList{QStringLiteral("Facturas de Venta 6")});
    EXPECT_EQ(valor(QStringLiteral("SELECT Count(*) FROM [LogControlModificaciones] WHERE [Evento]='Facturar Ticket'")), 1);

    dao::Recordset f = bd().OpenRecordset(QStringLiteral("SELECT * FROM [Cabecera Facturas de Venta] WHERE [Numero]=6"));
    ASSERT_FALSE(f.Eof());
    // Name, postal code, telephone and payment method come from the customer's record, where
    // Telefono 1 fills Telefono. The remarks come from the ticket.
    EXPECT_EQ(f(QStringLiteral("Cliente")).toInt(), 7);
    EXPECT_EQ(f(QStringLiteral("Razon Social")).toString(), QStringLiteral("Ane Goñi"));
    EXPECT_EQ(f(QStringLiteral("Codigo Postal")).toInt(), 20001);
    EXPECT_EQ(f(QStringLiteral("Telefono")).toString(), QStringLiteral("943000000"));
    EXPECT_EQ(f(QStringLiteral("Forma de Pago")).toInt(), 3);
    EXPECT_EQ(f(QStringLiteral("Observaciones")).toString(), QStringLiteral("mechas"));
    // Neither the ticket nor the customer entered in SetUp holds this value, so it is not copied
    // from them.
    EXPECT_EQ(f(QStringLiteral("Tipo Portes")).toString(), QStringLiteral("D"));
    f.Close();
    EXPECT_EQ(r.factura.Copias, 3);
}

TEST_F(FacturarUnTicket, TheReceiptIsPaidForTheInvoiceTotalOfTheNetPrices)
{
    const ResultadoFacturarTicket r = facturar(20000100);
    ASSERT_TRUE(r.facturado());
    // Net prices 10,00 and 5,00: base 2 × 10,00 + 5,00 = 25,00, VAT 21 % 5,25, total 30,25.
    EXPECT_EQ(columna(QStringLiteral("SELECT [Precio] FROM [Lineas Facturas de Venta] WHERE [Numero]=6 ORDER BY [Linea]")),
              QVariantList({10.0, 5.0}));
    EXPECT_DOUBLE_EQ(r.factura.Importe, 30.25);
    // The number after receipt 9 from SetUp.
    EXPECT_EQ(r.factura.Recibo, 10);

    dao::Recordset rc = bd().OpenRecordset(QStringLiteral("SELECT * FROM [Recibos de Clientes] WHERE [Numero Recibo]=10"));
    ASSERT_FALSE(rc.Eof());
    EXPECT_DOUBLE_EQ(rc(QStringLiteral("Importe")).toDouble(), 30.25);
    EXPECT_EQ(rc(QStringLiteral("Estado")).toString(), QStringLiteral("Pagado"));
    EXPECT_EQ(rc(QStringLiteral("Factura")).toInt(), 6);
    EXPECT_EQ(rc(QStringLiteral("Cliente")).toInt(), 7);
    // The till is the source ticket's, where the money came in.
    EXPECT_EQ(rc(QStringLiteral("Caja")).toInt(), 2);
    EXPECT_EQ(rc(QStringLiteral("Orden")).toInt(), 1);
    EXPECT_EQ(rc(QStringLiteral("Lugar Libramiento")).toString(), QStringLiteral("Donostia"));
    // The text carries the internal number and the day of invoicing, not the ticket's day.
    EXPECT_EQ(rc(QStringLiteral("Descripcion")).toString(), QStringLiteral("Cobro Factura nº 6 del 15-03-2024"));
    rc.Close();
}

// The invoice's receipts say what the ticket brought in: paid for that, one
// receipt per method it came in with, pending for the rest; the cancelling
// ticket gives back only what came in, so the till nets what it holds.
// Tickets of 30,25 (invoices of 30,25).
TEST_F(FacturarUnTicket, TheReceiptsArePaidForWhatTheTicketBroughtInAndPendingForTheRest)
{
    // The map cabecera holds the header columns to change on the ticket that ticket() stores,
    // which is otherwise paid with 50 in Efectivo. An empty partesAnulacion means that the split
    // columns of the cancelling ticket must be blank.
    struct Caso {
        const char* nombre;
        QVariantMap cabecera;
        QStringList recibos; // "state amount method", by their order
        double entregaAnulacion;
        QStringList partesAnulacion = {}; // the cancelling ticket's splits, "method amount"
    };
    // With 10,00 given on account, 30,25 − 10,00 leaves 20,25 pending and 10 is what goes back.
    // The parked ticket carries an Entrega of 30,25 that must not count: with Aplazado set nothing
    // came in, so its receipt is pending in full and its cancelling ticket returns 0.
    const Caso casos[] = {
        {"paid in cash with change", {{"Entrega", 50.0}}, {"Pagado 30.25 Efectivo"}, -30.25},
        {"paid by card", {{"Forma de Pago", "Tarjeta"}, {"Entrega", 30.25}}, {"Pagado 30.25 Tarjeta"}, -30.25},
        // 20,00 cash and 15,00 card on 30,25: 4,75 change out of the cash,
        // which keeps 15,25; the card keeps its 15,00.
        {"split in cash and card with change",
         {{"Forma de Pago", "Mixta"}, {"Entrega", 35.0}, {"FormaPago1", "Efectivo"}, {"Entrega1", 20.0},
          {"FormaPago2", "Tarjeta"}, {"Entrega2", 15.0}},
         {"Pagado 15.25 Efectivo", "Pagado 15.00 Tarjeta"}, -30.25, {"Efectivo -15.25", "Tarjeta -15.00"}},
        {"on account with nothing given", {{"Cuenta", true}, {"Entrega", 0.0}}, {"Pendiente 30.25"}, 0},
        {"on account with 10,00 given", {{"Cuenta", true}, {"Entrega", 10.0}},
         {"Pagado 10.00 Efectivo", "Pendiente 20.25"}, -10},
        {"short without the account mark", {{"Entrega", 20.0}}, {"Pagado 20.00 Efectivo", "Pendiente 10.25"}, -20},
        {"parked, never paid", {{"Aplazado", true}, {"Entrega", 30.25}}, {"Pendiente 30.25"}, 0},
    };
    qint32 numero = 200;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        numero += 10; // the cancelling ticket takes the next number
        ticket(numero, {{2, 12.10, 21, 0}, {1, 6.05, 21, 0}});
        // A column name cannot be bound as a parameter, so it goes into the text of the statement,
        // taken from the cases above. The value and the ticket number are bound.
        for (auto it = c.cabecera.cbegin(); it != c.cabecera.cend(); ++it)
            bd().Execute(QStringLiteral("UPDATE [Cabecera Tickets de Venta] SET [%1]=? WHERE [Numero]=?").arg(it.key()),
                         {it.value(), numero});
        const ResultadoFacturarTicket r = facturar(numero);
        ASSERT_TRUE(r.facturado()) << r.mensaje.toStdString();
        QStringList recibos;
        dao::Recordset rs = bd().OpenRecordset(QStringLiteral("SELECT [Estado], [Importe], [Caja], [Forma de Cobro] "
                                                              "FROM [Recibos de Clientes] WHERE [Factura]=? ORDER BY [Orden]"),
                                               {r.factura.Factura}, dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            // A pending receipt is expected without a method, which would leave a space at the
            // end, hence the trimming.
            recibos << (rs.value(0).toString() + QLatin1Char(' ') + QString::number(rs.value(1).toDouble(), 'f', 2) +
                        QLatin1Char(' ') + rs.value(3).toString())
                           .trimmed();
            EXPECT_EQ(rs.value(2).toInt(), 2) << "in the ticket's till";
        }
        rs.Close();
        EXPECT_EQ(recibos, c.recibos);
        EXPECT_NEAR(valor(QStringLiteral("SELECT [Entrega] FROM [Cabecera Tickets de Venta] WHERE [Numero]=?"),
                          {r.factura.TicketAnulacion})
                        .toDouble(),
                    c.entregaAnulacion, 1e-9);
        QStringList partes;
        dao::Recordset a = bd().OpenRecordset(QStringLiteral("SELECT [FormaPago1], [Entrega1], [FormaPago2], [Entrega2], "
                                                             "[FormaPago3], [Entrega3] FROM [Cabecera Tickets de Venta] "
                                                             "WHERE [Numero]=?"),
                                              {r.factura.TicketAnulacion}, dao::dbOpenSnapshot);
        ASSERT_FALSE(a.Eof());
        // The columns come in pairs, method then amount, so split s is at 2s and 2s + 1. A split
        // with an empty method is unused and is skipped.
        for (int s = 0; s < 3; ++s)
            if (!a.value(2 * s).toString().isEmpty())
                partes << a.value(2 * s).toString() + QLatin1Char(' ') + QString::number(a.value(2 * s + 1).toDouble(), 'f', 2);
        a.Close();
        EXPECT_EQ(partes, c.partesAnulacion);
        // The invoice is for the whole ticket however little was paid; the payment decides the
        // receipts and not the total.
        EXPECT_DOUBLE_EQ(r.factura.Importe, 30.25);
        // A receipt number comes back even when the sole receipt is pending.
        EXPECT_NE(r.factura.Recibo, 0);
    }
}

TEST_F(FacturarUnTicket, ATicketOfTenEurosAtTwentyOnePercentIsAnInvoiceOfItsNetPrice)
{
    // 10,00 with VAT is 8,264… net: the invoice line is 8,26, its VAT
    // 8,26 × 21 % = 1,7346 → 1,73, its total 9,99, a cent under the ticket.
    ticket(20000400, {{1, 10.00, 21, 0}});
    // Paid to the cent, in place of the 50 that ticket() stores, so no change enters the figures.
    bd().Execute(QStringLiteral("UPDATE [Cabecera Tickets de Venta] SET [Entrega]=10 WHERE [Numero]=20000400"));
    const ResultadoFacturarTicket r = facturar(20000400);
    ASSERT_TRUE(r.facturado()) << r.mensaje.toStdString();
    EXPECT_DOUBLE_EQ(r.factura.Importe, 9.99);
    // Totals worked out again from the stored invoice, to show that the amount the conversion
    // returned is the one the document adds up to: 8,26 + 1,73 = 9,99.
    const TotalesDocumento t = CalcularTotalesDocumento(bd(), r.factura.Factura, QStringLiteral("Facturas de Venta"), ajustes);
    // One VAT rate on the invoice gives one entry. ASSERT ends the test if there is none, before
    // iva[0] is read.
    ASSERT_EQ(t.desglose.iva.size(), 1u);
    EXPECT_NEAR(t.desglose.iva[0].base, 8.26, 1e-9);
    EXPECT_NEAR(t.desglose.iva[0].cuota, 1.73, 1e-9);
    EXPECT_DOUBLE_EQ(t.imp_total, 9.99);
    QStringList recibos;
    for (const QVariant& v : columna(QStringLiteral("SELECT [Estado] & ' ' & Format([Importe], '0.00') FROM "
                                                    "[Recibos de Clientes] WHERE [Factura]=? ORDER BY [Orden]"),
                                     {r.factura.Factura}))
        recibos << v.toString();
    // The cancelling ticket gives back the 10,00 the ticket brought in; the
    // paid receipt is the invoice's 9,99, the cent between the two in the
    // till's figures; nothing else is written for it.
    EXPECT_EQ(recibos, QStringList({"Pagado 9.99"}));
    EXPECT_NEAR(valor(QStringLiteral("SELECT [Entrega] FROM [Cabecera Tickets de Venta] WHERE [Numero]=?"),
                      {r.factura.TicketAnulacion}).toDouble(), -10, 1e-9);
    EXPECT_EQ(r.factura.TicketPropina, 0);
}

TEST_F(FacturarUnTicket, EachLineGoesOnTheInvoiceAtItsPriceNetOfVat)
{
    struct Caso {
        const char* nombre;
        Linea linea;
        double precioNeto;
        double cantidadAnulada;
    };
    // 12,10 / 1,21 is 10,00; with the surcharge in the divisor, 12,10 / 1,262 would give 9,59. The
    // quantity 1.005 is held in binary as slightly less than that, yet it must round up to 1,01,
    // so the cancelling line says −1,01. A refund of −1 is taken back with +1.
    const Caso casos[] = {
        {"vat 21", {2, 12.10, 21, 0}, 10.00, -2},
        {"the surcharge stays out of the division", {2, 12.10, 21, 5.2}, 10.00, -2},
        {"rounded to the cent", {1, 10.00, 21, 0}, 8.26, -1},
        {"no vat", {1, 7.35, 0, 0}, 7.35, -1},
        {"a refund line comes back positive", {-1, 12.10, 21, 0}, 10.00, 1},
        {"quantity rounded to its decimals", {1.005, 4.00, 0, 0}, 4.00, -1.01},
    };
    // Starts above the fixture's 20000100, in the same till, so these tickets do not collide with
    // it or with its range.
    qint32 numero = 20000200;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ticket(numero, {c.linea});
        const ResultadoFacturarTicket r = facturar(numero);
        ASSERT_TRUE(r.facturado());
        EXPECT_NEAR(valor(QStringLiteral("SELECT [Precio] FROM [Lineas Facturas de Venta] WHERE [Numero]=?"),
                          {r.factura.Factura}).toDouble(),
                    c.precioNeto, 1e-9);
        EXPECT_NEAR(valor(QStringLiteral("SELECT [Cantidad] FROM [Lineas Tickets de Venta] WHERE [Numero]=?"),
                          {r.factura.TicketAnulacion}).toDouble(),
                    c.cantidadAnulada, 1e-9);
        numero += 10; // its cancelling ticket took the next number
    }
}

TEST_F(FacturarUnTicket, RefusalsWriteNothing)
{
    // An entry's preparar brings the company into the state that must be refused; the first case
    // needs none, since ticket 999 is not there.
    struct Caso {
        const char* nombre;
        std::function<void()> preparar;
        qint32 ticket;
        ResultadoFacturarTicket::Estado estado;
        const char* mensaje;
    };
    using E = ResultadoFacturarTicket::Estado;
    // Facturado alone gives the plain refusal. With a Documento that names a cash closing the
    // answer is EnCierre, and the message carries the closing's date. A row in the link table is
    // enough to refuse a ticket that is not marked, and the message then names the invoice.
    // Without a default series the conversion stops too, as the invoice would have no series to
    // take its number from.
    const Caso casos[] = {
        {"a ticket that does not exist", [] {}, 999, E::NoEncontrado,
         "No se han encontrado el ticket num. 999"},
        {"a ticket marked invoiced",
         [this] {
             bd().Execute(QStringLiteral("UPDATE [Cabecera Tickets de Venta] SET [Facturado]=True WHERE [Numero]=20000100"));
         },
         20000100, E::YaFacturado, "El ticket num. 20000100 ya está facturado.\nNo se puede facturar de nuevo."},
        {"a ticket a cash closing took",
         [this] {
             bd().Execute(QStringLiteral("UPDATE [Cabecera Tickets de Venta] SET [Facturado]=True, "
                                         "[Documento]='Cierre caja 14-03-2024' WHERE [Numero]=20000100"));
         },
         20000100, E::EnCierre,
         "El ticket num. 20000100 está incluido en el cierre de caja del 14-03-2024.\nNo se puede facturar."},
        {"a ticket that an invoice already names",
         [this] {
             empresa->insertar(kEnlace, {{QStringLiteral("Numero Factura"), 5}, {QStringLiteral("Numero Ticket"), 20000100}});
         },
         20000100, E::YaFacturado, "El ticket num. 20000100 ya está facturado en la factura nº 5.\nNo se puede facturar de nuevo."},
        {"no default series of sales invoices",
         [this] { bd().Execute(QStringLiteral("UPDATE [SeriesFacturacion] SET [Predeterminada]=False")); },
         20000100, E::SinSerie,
         "No hay una serie predeterminada de Facturas de Venta.\n"
         "Indíquela en las series de facturación antes de facturar el ticket."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case starts from a fresh company; otherwise the mark left by one could be the
        // reason the next is refused. Calling them in this order keeps the pairs whole: the first
        // TearDown closes GoogleTest's own SetUp, and its final TearDown closes the last one made
        // here.
        TearDown();
        SetUp();
        c.preparar();
        // Taken after preparar, so the changes made there are not put down to the conversion.
        const QStringList antes = volcado();
        const ResultadoFacturarTicket r = facturar(c.ticket);
        EXPECT_EQ(r.estado, c.estado);
        EXPECT_EQ(r.mensaje, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(volcado(), antes);
        // SetUp does not clear the spy, so a call made in an earlier case would show here as well.
        EXPECT_TRUE(tbai.emitidas.isEmpty());
    }
}

TEST_F(FacturarUnTicket, ASecondAttemptIsRefusedAndChangesNothing)
{
    ASSERT_TRUE(facturar(20000100).facturado());
    // The state after the good conversion is the measure for both refusals below: neither may add
    // a row or alter one.
    const QStringList antes = volcado();
    const ResultadoFacturarTicket r = facturar(20000100, 7);
    EXPECT_EQ(r.estado, ResultadoFacturarTicket::Estado::YaFacturado);
    EXPECT_EQ(r.mensaje, QStringLiteral("El ticket num. 20000100 ya está facturado en la factura nº 6.\nNo se puede facturar de nuevo."));
    EXPECT_EQ(volcado(), antes);
    // Nor can its cancelling ticket be invoiced on its own.
    EXPECT_EQ(facturar(20000101).estado, ResultadoFacturarTicket::Estado::YaFacturado);
    EXPECT_EQ(volcado(), antes);
}

TEST_F(FacturarUnTicket, AFailureHalfWayLeavesNothing)
{
    tbai.fallar = true;
    const QStringList antes = volcado();
    // The exception has to reach the caller, not turn into a result with a refusal. The spy throws
    // once the invoice is written, so equal dumps show that the conversion is undone as a whole:
    // cancelling ticket, invoice, receipt, link and marks.
    EXPECT_THROW(facturar(20000100), std::runtime_error);
    EXPECT_EQ(volcado(), antes);
    EXPECT_EQ(tbai.emitidas.size(), 1) << "the failure came after the invoice had been written";
    // And the next attempt, once the service works, issues the same numbers.
    tbai.fallar = false;
    const ResultadoFacturarTicket r = facturar(20000100);
    ASSERT_TRUE(r.facturado());
    // A failed attempt must leave no gap in the numbering, so 6 and F24/5 are still free for this
    // one.
    EXPECT_EQ(r.factura.Factura, 6);
    EXPECT_EQ(r.factura.NumeroE, 5);
}

TEST_F(FacturarUnTicket, ACustomerNotOnFileGivesEmptyDataAndOneCopy)
{
    const ResultadoFacturarTicket r = facturar(20000100, 4321);
    ASSERT_TRUE(r.facturado());
    EXPECT_EQ(r.factura.Copias, 1);
    // The code asked for, 4321, is kept on the invoice although no customer record answers for it.
    // The name is empty, and the payment method and postal code read 0.
    EXPECT_EQ(valor(QStringLiteral("SELECT [Razon Social] & '|' & [Forma de Pago] & '|' & [Codigo Postal] & '|' & [Cliente] "
                                   "FROM [Cabecera Facturas de Venta] WHERE [Numero]=6")),
              QStringLiteral("|0|0|4321"));
}

// A ticket without lines is not refused. It goes through the same steps, so a cancelling ticket,
// an invoice and a receipt with its own number come out, with no lines and an amount of 0.
TEST_F(FacturarUnTicket, ATicketWithoutLinesGivesHeadersAndAReceiptOfZero)
{
    ticket(20000300, {});
    const ResultadoFacturarTicket r = facturar(20000300);
    ASSERT_TRUE(r.facturado());
    EXPECT_EQ(valor(QStringLiteral("SELECT Count(*) FROM [Lineas Facturas de Venta] WHERE [Numero]=?"), {r.factura.Factura}), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT Count(*) FROM [Lineas Tickets de Venta] WHERE [Numero]=?"),
                    {r.factura.TicketAnulacion}),
              0);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT [Importe] FROM [Recibos de Clientes] WHERE [Numero Recibo]=?"),
                           {r.factura.Recibo}).toDouble(),
                     0.0);
}

} // namespace
