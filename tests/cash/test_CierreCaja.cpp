// The closing list of a till: its rows and figures, worked out by hand on a
// small company (euros with two decimals, pesetas beside them at 166,386;
// VAT rates 0, 21, 10, 4 and 5).
//
// Till 1 has, on 15-03-2024 unless said otherwise (amounts VAT included):
//  1  cash, 2 × 12,10 at 21 % = 24,20 (base 20,00), 50 given, 2 persons, dated 14-03
//  2  card, 11,00 at 10 % + 12,10 at 21 % = 23,10, nothing given, 1 person, in invoice 55
//  3  split three ways, 60,50 at 21 % + 44,00 at 10 % = 104,50: 50 cash, 40 card, 14,50 "Bizum"; 3 persons
//  4  on account, 121,00 at 21 %, 30 given: counts 30; 1 person
//  5  refund, −12,10 at 21 % (base −10,00), cash
//  6  parked, 5,50 at 10 % (base 5,00), "Efectivo" and 5,50 given by the screen, 2 persons: not paid,
//     so in no figure
//  7  in pesetas, 1.000 at 21 % (826,45 pts of base, 826 in whole pesetas): 6,01 € and base
//     826 / 166,386 = 4,96 €, card, in invoice 55
//  8  a third method without a second, 12,10 at 21 %: 5 cash and 7,10 card
//  9  of till 3: never in till 1's list
//  10 closed (and stamped) by closing 5, 3,30 at 10 % cash
// Money records of till 1 not closed: receipts 15,00 paid, 20,00 pending,
// 9,00 paid but described "Tickets 12-15", 6,00 paid without description;
// income 20,00 and 1.000 pts (6,01 €); a supplier payment of 30,00; an
// employee payment of 12,00; an expense of 8,40. Closing 5 took an expense
// of 30,00. The shift 2 started with 150,50.

#include "cash/CierreCaja.h"
#include "cash/ModeloCierreCaja.h"

#include "ApoyoCaja.h"
#include "apoyo/EmpresaPrueba.h"
#include "apoyo/ImprimirQt.h"
#include "apoyo/PlanConsulta.h"
#include "core/Reloj.h"
#include "platform/dao/Interno.h"
#include "schema/Pasos.h"
#include "platform/Errores.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace brv;

namespace {

// Each test starts from the same small company, built again in SetUp, so a test may change rows or
// settings without touching the next. The expected figures further down are sums over these rows:
// one more ticket or payment of till 1 here changes the lists, counts and totals of several tests
// at once.
class CierreCaja : public pruebas::ConEmpresa {
protected:
    // Read by calcular() at the moment of the call, so a test can change a setting between two
    // calculations.
    AjustesImportes aj;

    void SetUp() override
    {
        ConEmpresa::SetUp();
        // The schema steps come before the inserts, as the rows below go into what they prepare. A
        // failed ASSERT in SetUp keeps the test body from running, so a broken schema shows up
        // here and not as wrong figures.
        ASSERT_TRUE(comprueba_campos4()); // shifts and the closing history
        ASSERT_TRUE(CamposNumeroTBAI());
        // The window's set-up is given no date, yet it is expected to answer 15-03-2024: the day
        // comes from this fixed clock. Without it the expected texts would hold on one day only.
        FijarReloj(QDateTime(QDate(2024, 3, 15), QTime(20, 0)));
        aj.MonedaPrincipal = 2;
        aj.MonedaDual = true;
        aj.CambioMonedaSecundaria = 166.386;
        aj.NumDecimalesPesetas = 0;
        aj.NumDecimalesEuros = 2;
        // The position in this list is the slot of the arrays of bases and sales: 21 is slot 1 and
        // 10 is slot 2. Reordering the rates moves the figures that the tests look up by index.
        aj.TiposIVA = {0, 21, 10, 4, 5};

        // Only till 1 gets a row. Tills 0, 3 and 8, which some tests use, have no name in this
        // table.
        empresa->insertar(QStringLiteral("Cajas"), {{"Codigo", 1}, {"Nombre", "Mostrador"}});
        empresa->insertar(QStringLiteral("Clientes"), {{"Codigo", 7}, {"Razon Social", "Lucía Pérez"}});
        empresa->insertar(QStringLiteral("Empleados"), {{"Codigo", 4}, {"Nombre", "Marta"}});
        empresa->insertar(QStringLiteral("Proveedores"), {{"Codigo", 3}, {"Razon Social", "Cosméticos Sur"}});
        // The starting cash reaches the total through the shift code "2" that pendientes() sets:
        // 150,50 of the 244,21 come from here.
        empresa->insertar(QStringLiteral("Turnos"), {{"Codigo", 2}, {"Nombre", "Mañana"}, {"Saldo inicial", 150.5}});

        // Its date sets it apart: the pending list takes it although it is a day old, the list of
        // one day leaves it out, and the range of the 14th finds it alone. The 50 given against
        // 24,20 checks that the 25,80 of change are not counted.
        ticket(1, {{"Forma de Pago", "Efectivo"}, {"Entrega", 50}, {"Personas", 2}, {"Fecha", dia(14)}},
               {{2, 12.10, 21}});
        // No amount given means paid whole, so 23,10 count. The text in Documento is what the
        // selection by invoice 55 finds, here and on ticket 7.
        ticket(2, {{"Forma de Pago", "Tarjeta"}, {"Personas", 1}, {"Documento", "En Factura nº 55"}},
               {{1, 11.00, 10}, {1, 12.10, 21}});
        // The three parts add up to the total exactly, 50 + 40 + 14,50 = 104,50, so no change is
        // involved and each row shows its part as entered.
        ticket(3, {{"Forma de Pago", "Mixta"}, {"FormaPago1", "Efectivo"}, {"Entrega1", 50}, {"FormaPago2", "Tarjeta"},
                   {"Entrega2", 40}, {"FormaPago3", "Bizum"}, {"Entrega3", 14.5}, {"Personas", 3}, {"Empleado", 4}},
               {{1, 60.50, 21}, {1, 44.00, 10}});
        // Two measures part ways here: the drawer counts the 30 given, while the base of 100,00
        // and the sale of 121,00 go in whole.
        ticket(4, {{"Forma de Pago", "Efectivo"}, {"Cuenta", -1}, {"Entrega", 30}, {"Personas", 1}}, {{1, 121, 21}});
        ticket(5, {{"Forma de Pago", "Efectivo"}}, {{-1, 12.10, 21}});
        // The amounts given are filled in on purpose: a calculation that looked at them and not at
        // Aplazado would add 5,50 to the cash.
        ticket(6, {{"Forma de Pago", "Efectivo"}, {"Aplazado", -1}, {"Entrega", 5.5}, {"FormaPago1", "Efectivo"},
                   {"Entrega1", 5.5}, {"Personas", 2}},
               {{1, 5.50, 10}});
        // The base is rounded in pesetas first and converted afterwards: 826,45 becomes 826, and
        // 826 / 166,386 is 4,96. Converting the unrounded base would give 4,97.
        ticket(7, {{"Forma de Pago", "Tarjeta"}, {"Moneda", 1}, {"Documento", "En Factura nº 55"}}, {{1, 1000, 21}});
        // A gap between the methods must not end the reading of the splits: the third one still
        // gives its row of 7,10.
        ticket(8, {{"Forma de Pago", "Mixta"}, {"FormaPago1", "Efectivo"}, {"Entrega1", 5}, {"FormaPago3", "Tarjeta"},
                   {"Entrega3", 7.1}},
               {{1, 12.10, 21}});
        ticket(9, {{"Forma de Pago", "Efectivo"}, {"Caja", 3}}, {{1, 50, 21}});
        // Closed by flag, by text and by the stamp in Historico. It is absent from the pending
        // list, but appears when closed tickets are asked for and when closing 5 is selected.
        ticket(10, {{"Forma de Pago", "Efectivo"}, {"Facturado", -1}, {"Documento", "Cierre caja 14-03-2024"},
                    {"Historico", 5}},
               {{1, 3.30, 10}});

        recibo("Recibos de Clientes", "Numero Recibo", 1, 15, "Pagado", "Cuota");
        recibo("Recibos de Clientes", "Numero Recibo", 2, 20, "Pendiente", "Cuota");
        // Paid like the first receipt, yet expected out of the sum because of its description. If
        // it were counted, receipts would be 30,00 instead of 21,00.
        recibo("Recibos de Clientes", "Numero Recibo", 3, 9, "Pagado", "Tickets 12-15");
        // A null description needs care in SQL, where a comparison with null is not true: a filter
        // that only asked for descriptions unlike "Tickets" would lose this receipt too.
        recibo("Recibos de Clientes", "Numero Recibo", 4, 6, "Pagado", QVariant());
        recibo("Pagos a Proveedores", "Numero Pago", 1, 30, "Pagado", "Tintes");
        recibo("Pagos a Empleados", "Numero Pago", 1, 12, "Pagado", "Anticipo");
        movimiento("Ingresos", "Numero Ingreso", 1, 20, 2);
        // Currency 1 is the peseta: 1000 / 166,386 = 6,01, which with the other 20,00 makes the
        // income of 26,01.
        movimiento("Ingresos", "Numero Ingreso", 2, 1000, 1);
        movimiento("Gastos", "Numero Gasto", 1, 8.4, 2);
        // The last argument stamps it with closing 5, so it belongs to that closing's expenses and
        // not to the open ones.
        movimiento("Gastos", "Numero Gasto", 2, 30, 2, 5);

        // The stored figures agree with the rows stamped 5: 3,30 of ticket 10, less the expense of
        // 30, plus 100 of starting cash, is 73,30. The ticket range is kept as text, which is why
        // one test can store a word in it.
        empresa->insertar(QStringLiteral("Histórico Cierres Caja"),
                          {{"Numero", 5}, {"Caja", 1}, {"Fecha", dia(14)}, {"Suma Tickets Efectivo", 3.3},
                           {"Suma Gastos", 30}, {"Saldo Inicial Caja", 100}, {"Total", 73.3}, {"Importe caja", 73.3},
                           {"Empleado", "Marta"}, {"Ticket Inicial Efectivo", "10"}, {"Ticket Final Efectivo", "10"},
                           {"Ticket Inicial Tarjeta", ""}, {"Ticket Final Tarjeta", ""}});
    }

    // The fixed time is not part of the company and would outlive it, so a null time takes its
    // place before the base class tears down.
    void TearDown() override
    {
        FijarReloj(QDateTime());
        ConEmpresa::TearDown();
    }

    // A day of March 2024. Qt turns a null time beside a valid date into midnight.
    static QDateTime dia(int d) { return QDateTime(QDate(2024, 3, d), QTime()); }

    using Linea = pruebas::LineaTicketPrueba;
    void ticket(int numero, const QVariantMap& cabecera, const std::vector<Linea>& lineas)
    {
        pruebas::InsertarTicketPrueba(*empresa, numero, cabecera, lineas);
    }
    // Writes a record of till 1 in euros, due on the 15th and still open (Historico −1). The
    // column of the other party follows from the table: Cliente, Proveedor, and Empleado for
    // whatever other name is passed, so a new kind of table needs its own branch here.
    void recibo(const char* tabla, const char* clave, int numero, double importe, const char* estado,
                const QVariant& descripcion)
    {
        const QString t = QString::fromUtf8(tabla);
        const QString parte = t == QLatin1String("Recibos de Clientes") ? QStringLiteral("Cliente")
                              : t == QLatin1String("Pagos a Proveedores") ? QStringLiteral("Proveedor")
                                                                          : QStringLiteral("Empleado");
        // The code matches the party inserted in SetUp: client 7, supplier 3 or employee 4.
        empresa->insertar(t, {{QString::fromUtf8(clave), numero},
                              {"Vencimiento", dia(15)},
                              {"Importe", importe},
                              {"Moneda", 2},
                              {parte, parte == QLatin1String("Cliente") ? 7 : parte == QLatin1String("Proveedor") ? 3 : 4},
                              {"Caja", 1},
                              {"Estado", QString::fromUtf8(estado)},
                              {"Descripcion", descripcion},
                              {"Historico", -1}});
    }
    // Unlike recibo(), it takes the currency and the closing, as the fixture needs one income in
    // pesetas and one expense already closed. The default of −1 leaves the record open.
    void movimiento(const char* tabla, const char* clave, int numero, double importe, int moneda, int historico = -1)
    {
        empresa->insertar(QString::fromUtf8(tabla), {{QString::fromUtf8(clave), numero},
                                                     {"Fecha", dia(15)},
                                                     {"Importe", importe},
                                                     {"Moneda", moneda},
                                                     {"Caja", 1},
                                                     {"Causante", "Banco"},
                                                     {"Historico", historico}});
    }

    // The common starting point: till 1, the 15th, shift 2, with no option set. Tests change their
    // own copy, so each one shows just what differs.
    EntradaCierreCaja pendientes() const
    {
        EntradaCierreCaja e;
        e.CajaActual = 1;
        e.dia = QDate(2024, 3, 15);
        e.turno = QStringLiteral("2");
        return e;
    }
    // Errors pass straight through to the test, which lets the EXPECT_THROW checks see them.
    ResultadoCierreCaja calcular(const EntradaCierreCaja& e) { return calcula_cierre_caja(empresa->bd(), e, aj); }

    // The rows of tickets as "number method amount".
    static QStringList filasTickets(const ResultadoCierreCaja& r)
    {
        // Money records are skipped. The amounts are written with a point whatever the locale,
        // since QString::arg formats that way for a plain %1.
        QStringList l;
        for (const FilaCierreCaja& f : r.filas)
            if (f.clase == ClaseFilaCierre::Ticket)
                l << QStringLiteral("%1 %2 %3").arg(f.numero).arg(f.formaPago).arg(f.importe, 0, 'f', 2);
        return l;
    }
};

// Compares whole cents, as the amounts are doubles: 1000 / 166,386 is 6,0101…, which must equal
// 6,01. The message names the figure, because a failure points at this line and not at the caller.
void ExpectCentimos(double real, double esperado, const char* que)
{
    EXPECT_EQ(std::llround(real * 100), std::llround(esperado * 100)) << que << ": " << real;
}

// The fixed point of the suite: rows first, then the figures drawn from them, so that a wrong
// total can be traced to its row.
TEST_F(CierreCaja, PendientesRowsAndFiguresWorkedOutByHand)
{
    const ResultadoCierreCaja r = calcular(pendientes());
    // Rows go by ticket number and then by split. A split ticket gives one row per method in use,
    // and the parked one keeps its row at 0,00.
    EXPECT_EQ(filasTickets(r), QStringList({"1 Efectivo 24.20", "2 Tarjeta 23.10", "3 Efectivo 50.00",
                                            "3 Tarjeta 40.00", "3 Bizum 14.50", "4 Efectivo 30.00",
                                            "5 Efectivo -12.10", "6 Efectivo 0.00", "7 Tarjeta 6.01",
                                            "8 Efectivo 5.00", "8 Tarjeta 7.10"}));
    const CifrasCierreCaja& c = r.cifras;
    // 24,20 + 50,00 + 30,00 − 12,10 + 0,00 + 5,00 = 97,10.
    ExpectCentimos(c.SumaTicketsEfectivo, 97.10, "efectivo");
    // What is not cash goes here, "Bizum" included: 23,10 + 40,00 + 14,50 + 6,01 + 7,10 = 90,71.
    ExpectCentimos(c.SumaTicketsTarjeta, 90.71, "tarjeta");
    EXPECT_EQ(c.NumTicketsEfectivo, 5); // the parked ticket is in no count
    // Rows are counted, not tickets: ticket 3 counts twice, for its card and its "Bizum", beside
    // tickets 2, 7 and 8.
    EXPECT_EQ(c.NumTicketsTarjeta, 5);
    // Slot 1 is 21 %, slot 2 is 10 %; the split tickets share their bases
    // by the amount of each split (ticket 3: 50/104,5, 40/104,5, the rest).
    ExpectCentimos(c.BasesEfectivo[1], 20 + 23.92 + 100 - 10 + 4.13, "base 21 efectivo");
    // Ticket 3 alone: 40,00 × 50 / 104,50 = 19,14.
    ExpectCentimos(c.BasesEfectivo[2], 19.14, "base 10 efectivo");
    // The last split takes what is left, so the parts add up to the ticket's base with no cent
    // lost: 50,00 − 23,92 − 19,14 = 6,94.
    ExpectCentimos(c.BasesTarjeta[1], 10 + 19.14 + 6.94 + 4.96 + 5.87, "base 21 tarjeta");
    // Ticket 2 gives 10,00 and ticket 3 gives 15,31 and the remaining 5,55, since 40,00 − 19,14 −
    // 15,31 = 5,55.
    ExpectCentimos(c.BasesTarjeta[2], 10 + 15.31 + 5.55, "base 10 tarjeta");
    for (size_t k : {0u, 3u, 4u}) {
        EXPECT_EQ(c.BasesEfectivo[k], 0) << k;
        EXPECT_EQ(c.BasesTarjeta[k], 0) << k;
    }
    // Once per ticket, split or not; the parked ticket's 2 are not counted.
    EXPECT_EQ(c.TotalPersonas, 7);
    // Sales VAT included per rate, ticket by ticket: at 21 % tickets 1, 2, 3,
    // 4 (on account: sold whole), 5, 7 and 8: 24,20 + 12,10 + 60,50 + 121,00
    // − 12,10 + 6,01 + 12,10; at 10 % tickets 2 and 3: 11,00 + 44,00.
    ExpectCentimos(c.VentasTipo[1], 223.81, "ventas 21");
    ExpectCentimos(c.VentasTipo[2], 55.00, "ventas 10");
    for (size_t k : {0u, 3u, 4u})
        EXPECT_EQ(c.VentasTipo[k], 0) << k;
    EXPECT_TRUE(c.HayTicketsAplazados);
    EXPECT_EQ(c.PrimerTicketEfectivo, 1);
    // Ticket 8 is split, so it is the last of both the cash and the card range.
    EXPECT_EQ(c.UltimoTicketEfectivo, 8);
    EXPECT_EQ(c.PrimerTicketTarjeta, 2);
    EXPECT_EQ(c.UltimoTicketTarjeta, 8);

    // Receipts 15 + 6 (the one without description counts, the "Tickets"
    // one and the pending one do not); income 20 + 1.000 pts; supplier 30;
    // agents none; employees 12; expenses 8,40 (the closed one is out).
    const double sumas[] = {21.00, 26.01, 30.00, 0, 12.00, 8.40};
    const qint32 cuentas[] = {2, 2, 1, 0, 1, 1};
    // The six slots follow the order of the two arrays above: receipts, income, suppliers, agents,
    // employees, expenses.
    for (size_t i = 0; i < 6; ++i) {
        ExpectCentimos(c.registros[i].suma, sumas[i], "registros");
        EXPECT_EQ(c.registros[i].cuenta, cuentas[i]) << i;
    }
    ExpectCentimos(c.SaldoInicial, 150.50, "saldo inicial");
    // 21 + 97,10 + 26,01 − 30 − 0 − 12 − 8,40 + 150,50
    ExpectCentimos(c.Total, 244.21, "total del cajón");
    // Card money is added only here. The drawer total leaves it out, as it is not in the till.
    ExpectCentimos(c.DineroContabilizado, 244.21 + 90.71, "dinero contabilizado");

    // The parked ticket's one row: marked, no money, no base, and what it asks for.
    for (const FilaCierreCaja& f : r.filas)
        if (f.numero == 6 && f.clase == ClaseFilaCierre::Ticket) {
            // These checks would pass unseen if ticket 6 had no row; the list compared at the
            // start of the test makes sure that it has one.
            EXPECT_TRUE(f.aplazado);
            EXPECT_EQ(f.importe, 0);
            ExpectCentimos(f.sinCobrar, 5.50, "sin cobrar");
            for (double b : f.bases)
                EXPECT_EQ(b, 0);
        }
    EXPECT_TRUE(r.MensajeCierre.isEmpty());
    // True for an open list; the test of a past closing expects the opposite.
    EXPECT_TRUE(r.totalesFinales);
}

// Holds whatever the fixture contains: the printed rows must add up to the printed figures. A
// figure worked out apart from its rows could differ by a cent where a ticket's bases are split.
TEST_F(CierreCaja, FiguresAreTheSumsOfTheRowsToTheCent)
{
    const ResultadoCierreCaja r = calcular(pendientes());
    double efectivo = 0, tarjeta = 0;
    std::array<double, 5> basesEf{}, basesTj{};
    std::array<double, 6> registros{};
    for (const FilaCierreCaja& f : r.filas) {
        if (f.clase == ClaseFilaCierre::Ticket) {
            (f.efectivo ? efectivo : tarjeta) += f.importe;
            // A row has one base per VAT rate, and its whole set goes to the side of its method.
            for (size_t k = 0; k < 5; ++k)
                (f.efectivo ? basesEf : basesTj)[k] += f.bases[k];
        } else {
            // Needs Ticket to be the first value of the enumeration, with the six kinds of record
            // after it in the order of registros: a client receipt lands in slot 0, an expense in
            // slot 5.
            registros[size_t(f.clase) - 1] += f.importe;
        }
    }
    ExpectCentimos(r.cifras.SumaTicketsEfectivo, efectivo, "efectivo");
    ExpectCentimos(r.cifras.SumaTicketsTarjeta, tarjeta, "tarjeta");
    for (size_t k = 0; k < 5; ++k) {
        ExpectCentimos(r.cifras.BasesEfectivo[k], basesEf[k], "bases efectivo");
        ExpectCentimos(r.cifras.BasesTarjeta[k], basesTj[k], "bases tarjeta");
    }
    for (size_t i = 0; i < 6; ++i)
        ExpectCentimos(r.cifras.registros[i].suma, registros[i], "registros");
}

TEST_F(CierreCaja, SplitRowsCarryTheirDescriptionsAndTheInternalNumber)
{
    // 900 is far from 3, so a list that showed the internal number in place of the ticket's own
    // would be noticed.
    empresa->bd().Execute(QStringLiteral("UPDATE [Cabecera Tickets de Venta] SET [NumFacturaTBAI]=900 WHERE [Numero]=3"));
    const ResultadoCierreCaja r = calcular(pendientes());
    std::vector<FilaCierreCaja> t3;
    for (const FilaCierreCaja& f : r.filas)
        if (f.clase == ClaseFilaCierre::Ticket && f.numero == 3)
            t3.push_back(f);
    // Stops the test if a row is lacking, as the next lines index all three.
    ASSERT_EQ(t3.size(), 3u);
    EXPECT_EQ(t3[0].descripcion, QStringLiteral("Hora: 09:03:00. Cliente: 7 - Lucía Pérez"));
    // The details are spread over the rows: client on the first, persons on the second, persons
    // and employee on the third. The 3 persons appear twice in the text but count once in
    // TotalPersonas.
    EXPECT_EQ(t3[1].descripcion, QStringLiteral("Hora: 09:03:00. Personas: 3"));
    EXPECT_EQ(t3[2].descripcion, QStringLiteral("Hora: 09:03:00. Personas: 3. Empleado: Marta"));
    ModeloCierreCaja modelo;
    modelo.mostrar(r, aj, false);
    // The row of the model serves as index into r.filas, so the model must show the rows one for
    // one and in the same order.
    for (int fila = 0; fila < modelo.rowCount(); ++fila)
        if (r.filas[size_t(fila)].numero == 3 && r.filas[size_t(fila)].clase == ClaseFilaCierre::Ticket)
            EXPECT_EQ(modelo.texto(fila, ccNumero), QStringLiteral("3")) << "never the TicketBAI number";

    for (const FilaCierreCaja& f : r.filas)
        if (f.numero == 6 && f.clase == ClaseFilaCierre::Ticket)
            EXPECT_TRUE(f.descripcion.startsWith(QStringLiteral("APLAZADO. Hora: "))) << f.descripcion.toStdString();
}

// One way of selecting tickets, with the ticket numbers and the date text it must give.
struct CasoModo {
    const char* nombre;
    // Applied to a copy of pendientes(), so a case states only the options it changes.
    std::function<void(EntradaCierreCaja&)> elegir;
    QStringList tickets;
    const char* txtFecha;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. A failure then shows the case's name instead of its bytes.
void PrintTo(const CasoModo& c, std::ostream* os) { *os << c.nombre; }

class ModosCierre : public CierreCaja, public ::testing::WithParamInterface<CasoModo> {};

TEST_P(ModosCierre, EachSelectionTakesItsTickets)
{
    EntradaCierreCaja e = pendientes();
    GetParam().elegir(e);
    const ResultadoCierreCaja r = calcular(e);
    // Split tickets have several rows but are noted once, in the order of the list.
    QStringList numeros;
    for (const FilaCierreCaja& f : r.filas)
        if (f.clase == ClaseFilaCierre::Ticket && !numeros.contains(QString::number(f.numero)))
            numeros << QString::number(f.numero);
    EXPECT_EQ(numeros, GetParam().tickets);
    EXPECT_EQ(r.TxtFecha, QString::fromUtf8(GetParam().txtFecha));
    // Only the pending list may be closed. Whether it can be depends on further checks, which
    // Comprobaciones covers, so nothing is asked of that mode here.
    if (e.modo() != ModoCierreCaja::Pendientes)
        EXPECT_FALSE(r.cerrable);
}

INSTANTIATE_TEST_SUITE_P(
    Modos, ModosCierre,
    ::testing::Values(
        CasoModo{"Pendientes", [](EntradaCierreCaja&) {}, {"1", "2", "3", "4", "5", "6", "7", "8"}, "15-03-2024"},
        CasoModo{"SinAplazados", [](EntradaCierreCaja& e) { e.chkAplazados = true; },
                 {"1", "2", "3", "4", "5", "7", "8"}, "15-03-2024"},
        CasoModo{"FacOSinFacturadosSeIgnora", [](EntradaCierreCaja& e) { e.chkFac = true; e.txtNumFac = "55"; },
                 {"1", "2", "3", "4", "5", "6", "7", "8"}, "15-03-2024"},
        CasoModo{"Factura",
                 [](EntradaCierreCaja& e) { e.chkFacturado = true; e.chkFac = true; e.txtNumFac = "55"; },
                 {"2", "7"}, "15-03-2024"},
        CasoModo{"FranjaFechas",
                 [](EntradaCierreCaja& e) {
                     // The range is given together with the option that includes closed tickets,
                     // as in the other cases that leave the pending list.
                     e.chkFacturado = true;
                     e.chkFranjaFecha = true;
                     // Both ends are the same day, written in two forms. The range takes its last
                     // day in, and the heading repeats each date as it was typed.
                     e.txtFecha1 = "14-03-2024";
                     e.txtFecha2 = "14/3/24";
                 },
                 {"1"}, "14-03-2024 / 14/3/24"},
        CasoModo{"DiaConCerrados", [](EntradaCierreCaja& e) { e.chkFacturado = true; },
                 {"2", "3", "4", "5", "6", "7", "8", "10"}, "15-03-2024"},
        CasoModo{"CierrePasadoDeOtraCajaEnPantalla",
                 [](EntradaCierreCaja& e) { e.ResultadoSeleccion = 5; e.CajaActual = 3; }, {"10"}, "14-03-2024"}),
    [](const ::testing::TestParamInfo<CasoModo>& i) { return std::string(i.param.nombre); });

// Recalculates closing 5 from the ticket and the expense stamped with it, and compares that with
// the figures stored when it was closed.
TEST_F(CierreCaja, PastClosingRecomputedFiguresEqualThoseStored)
{
    EntradaCierreCaja e = pendientes();
    e.CajaActual = 3; // another till on screen: the closing shows its own records
    e.ResultadoSeleccion = 5;
    const ResultadoCierreCaja r = calcular(e);
    // The labels checked below belong to a stored closing, so there is no point in going on
    // without one.
    ASSERT_TRUE(r.cierre);
    dao::Recordset rs = empresa->bd().OpenRecordset(
        QStringLiteral("SELECT * FROM [Histórico Cierres Caja] WHERE [Numero]=5"), dao::dbOpenSnapshot);
    ExpectCentimos(r.cifras.SumaTicketsEfectivo, rs(QStringLiteral("Suma Tickets Efectivo")).toDouble(), "efectivo");
    ExpectCentimos(r.cifras.registros[5].suma, rs(QStringLiteral("Suma Gastos")).toDouble(), "gastos");
    ExpectCentimos(r.cifras.registros[0].suma, rs(QStringLiteral("Suma Recibos Clientes")).toDouble(), "recibos");
    // 3,30 − 30,00 + 100,00 = 73,30. The 100 is the closing's own starting cash, although the
    // input still names shift 2 with its 150,50.
    ExpectCentimos(r.cifras.Total, 73.30, "total guardado");
    EXPECT_FALSE(r.cerrable);
    EXPECT_FALSE(r.totalesFinales);
    const TextosCierreCaja t = TextosEtiquetasCierre(r, aj, false);
    // The till of the closing, 1, and not the 3 on screen.
    EXPECT_EQ(t.etiNombre.value(0), QStringLiteral("1 - Mostrador"));
    EXPECT_EQ(t.etiNombre.value(10), QStringLiteral("100,00"));
    EXPECT_EQ(t.txtEmpleado, QStringLiteral("Marta"));
}

TEST_F(CierreCaja, ErrorsAreThrownNotTurnedIntoFigures)
{
    EntradaCierreCaja e = pendientes();
    // No closing has this number; an empty result would look like a closing without sales.
    e.ResultadoSeleccion = 77;
    EXPECT_THROW(calcular(e), ErrorNumerado) << "a closing that does not exist";
    // A fresh input, as the selected closing would otherwise stay set and the dates would not be
    // what is tested.
    e = pendientes();
    e.chkFacturado = e.chkFranjaFecha = true;
    // It has the shape of a date but February has no 31st, so checking the format alone is not
    // enough.
    e.txtFecha1 = QStringLiteral("31-02-2024");
    e.txtFecha2 = QStringLiteral("15-03-2024");
    EXPECT_THROW(calcular(e), ErrorNumerado) << "a date that is no date";
    // Comes last, because from here on closing 5 cannot be calculated in this test.
    empresa->bd().Execute(
        QStringLiteral("UPDATE [Histórico Cierres Caja] SET [Ticket Final Efectivo]='diez' WHERE [Numero]=5"));
    e = pendientes();
    e.ResultadoSeleccion = 5;
    EXPECT_THROW(calcular(e), ErrorNumerado) << "a range that holds no number";
}

TEST_F(CierreCaja, NoPendingTicketGivesTheMessageAndNoFigures)
{
    EntradaCierreCaja e = pendientes();
    // No ticket of the fixture belongs to this till.
    e.CajaActual = 8;
    const ResultadoCierreCaja r = calcular(e);
    // An empty till is reported as a message in the result, not thrown like the errors of the test
    // above.
    EXPECT_EQ(r.MensajeCierre, QStringLiteral("No existe ningún ticket pendiente.\nImposible hacer cierre de caja."));
    EXPECT_TRUE(r.filas.empty());
    EXPECT_FALSE(r.cerrable);
    EXPECT_FALSE(r.hayRegistros);
    const TextosCierreCaja t = TextosEtiquetasCierre(r, aj, false);
    EXPECT_EQ(t.etiCampo.value(2), QStringLiteral("0 Tickets Efectivo:"));
    // A key that is absent tells the window to leave that label alone. Asking with value(10) would
    // not do, as it also gives an empty text for a missing key.
    EXPECT_FALSE(t.etiNombre.contains(10)) << "the starting cash label is left as it was";
}

// Four switches and the amount counted in the drawer, against what they allow: closing or not,
// showing the total or not, and the notices given.
struct CasoComprobacion {
    const char* nombre;
    bool ocultas, obliga, impedir, sinAplazados;
    const char* contado;
    bool cerrable, mostrarTotal;
    QStringList avisos;
};

// Same purpose as the PrintTo of CasoModo: without it a failing case is printed as raw bytes.
void PrintTo(const CasoComprobacion& c, std::ostream* os) { *os << c.nombre; }

class Comprobaciones : public CierreCaja, public ::testing::WithParamInterface<CasoComprobacion> {};

// Hidden figures and the duty to match work as a pair: the counted amount decides only when both
// are set. With hidden figures alone, a count of 1 still closes.
TEST_P(Comprobaciones, TheChecksGateTheClosing)
{
    const CasoComprobacion& c = GetParam();
    EntradaCierreCaja e = pendientes();
    e.figurasOcultas = c.ocultas;
    e.obligaCuadre = c.obliga;
    // Blocks the closing while a parked ticket is in the list. Ticket 6 is the one that sets it
    // off.
    e.impedirAplazados = c.impedir;
    // Takes the parked tickets out of the list, and then impedirAplazados has nothing to stop.
    e.chkAplazados = c.sinAplazados;
    e.txtImporteCaja = QString::fromUtf8(c.contado);
    const ResultadoCierreCaja r = calcular(e);
    EXPECT_EQ(r.cerrable, c.cerrable);
    // True only where hidden figures had to be matched, were matched, and no parked ticket blocks:
    // the total is revealed after the right amount has been counted, not before.
    EXPECT_EQ(r.mostrarTotal, c.mostrarTotal);
    EXPECT_EQ(r.avisos, c.avisos);
}

const QString kAplazados = QStringLiteral("Imposible Cerrar Caja con Tickets Aplazados");
// Also the answer to 334,92, which is the drawer's 244,21 plus 90,71 of card money, and to a count
// left blank or still showing its prompt.
const QString kDescuadre = QStringLiteral("Dinero en caja distinto al contabilizado revisar cierre o caja!!!");
// Kept apart from a mismatch: "244,21abc" starts with the right amount but must not be read as
// 244,21, and a number beyond the limit is refused as well.
const QString kContadoNoValido = QStringLiteral("El importe contado en caja no es válido.");

// The drawer holds 244,21, the parked ticket listed or not: it carries no money.
INSTANTIATE_TEST_SUITE_P(
    Casos, Comprobaciones,
    ::testing::Values(
        CasoComprobacion{"Mostradas", false, true, false, false, "", true, false, {}},
        CasoComprobacion{"MostradasConAplazados", false, true, true, false, "", false, false, {kAplazados}},
        CasoComprobacion{"AplazadosFueraDeLaLista", false, false, true, true, "", true, false, {}},
        CasoComprobacion{"OcultasSinObligar", true, false, false, false, "1", true, false, {}},
        CasoComprobacion{"OcultasSinObligarConAplazados", true, false, true, false, "", false, false, {kAplazados}},
        CasoComprobacion{"CuadraComoNumero", true, true, false, false, "244,21", true, true, {}},
        CasoComprobacion{"CuadraSinCerosFinales", true, true, false, false, "244,210", true, true, {}},
        CasoComprobacion{"CuadraSinAplazados", true, true, false, true, "244,21", true, true, {}},
        CasoComprobacion{"TarjetaNoEstaEnElCajon", true, true, false, false, "334,92", false, false, {kDescuadre}},
        CasoComprobacion{"SinContar", true, true, false, false, "Introduzca importe caja", false, false, {kDescuadre}},
        CasoComprobacion{"NadaTecleado", true, true, false, false, "", false, false, {kDescuadre}},
        CasoComprobacion{"ContadoPasadoDelLimite", true, true, false, false, "99999999999", false, false, {kContadoNoValido}},
        CasoComprobacion{"ContadoConLetras", true, true, false, false, "244,21abc", false, false, {kContadoNoValido}},
        CasoComprobacion{"CuadraPeroAplazados", true, true, true, false, "244,21", false, false, {kAplazados}}),
    [](const ::testing::TestParamInfo<CasoComprobacion>& i) { return std::string(i.param.nombre); });

TEST_F(CierreCaja, LabelTextsOfTheFigures)
{
    const ResultadoCierreCaja r = calcular(pendientes());
    const TextosCierreCaja t = TextosEtiquetasCierre(r, aj, false);
    EXPECT_EQ(t.etiNombre.value(2), QStringLiteral("97,10"));
    EXPECT_EQ(t.etiNombre.value(3), QStringLiteral("90,71"));
    // Cash and card together: 97,10 + 90,71.
    EXPECT_EQ(t.etiNombre.value(13), QStringLiteral("187,81"));
    EXPECT_EQ(t.etiNombre.value(11), QStringLiteral("244,21"));
    EXPECT_EQ(t.etiNombre.value(10), QStringLiteral("150,50"));
    // The cash base at 21 %, the sum of five tickets: 20,00 + 23,92 + 100,00 − 10,00 + 4,13.
    EXPECT_EQ(t.etiNombre.value(40), QStringLiteral("138,05"));
    // The count in the label is that of the receipts added up, so the pending one and the
    // "Tickets" one are missing from it too.
    EXPECT_EQ(t.etiCampo.value(4), QStringLiteral("2 Recibos Clientes:"));
    EXPECT_EQ(t.etiCampo.value(9), QStringLiteral("1 Gastos: "));
    EXPECT_EQ(t.etiNombre.value(85), QStringLiteral("8"));
    // 97,10 € are 97,10 × 166,386 = 16.156,08 pts.
    EXPECT_EQ(TextosEtiquetasCierre(r, aj, true).etiNombre.value(2), QStringLiteral("97,10 (16.156 pts.)"));
}

// ---- Document totals of the closing ----

TEST_F(CierreCaja, DocumentTotalsOfTheClosing)
{
    // Two lines of 12,10 at 21 %, prices with VAT: bases 10,00 each.
    ticket(20, {}, {{1, 12.10, 21}, {1, 12.10, 21}});
    // Asks for one figure of a sales ticket by its label and gets it back as formatted text, hence
    // the comparisons with strings.
    const auto total = [&](qint32 n, const char* dato) {
        return dime_total_documento_cierre_caja(empresa->bd(), aj, n, QStringLiteral("Tickets de Venta"), {},
                                                QString::fromUtf8(dato));
    };
    // 12,10 / 1,21 = 10,00 for each of the two lines.
    EXPECT_EQ(total(20, "Base 21%"), QStringLiteral("20,00"));
    EXPECT_EQ(total(20, "IVA 21%"), QStringLiteral("4,20"));
    EXPECT_EQ(total(20, "Total"), QStringLiteral("24,20"));
    EXPECT_EQ(total(20, "Total Destacado"), QStringLiteral("12,10"));
    // A ticket that does not exist gives zero, whereas a closing that does not exist throws.
    EXPECT_EQ(total(999, "Total"), QStringLiteral("0,00"));
    // Quantities are rounded to the quantity decimals (2): 1,005 × 10 is 10,10.
    ticket(21, {}, {{1.005, 10, 0}});
    // The double nearest to 1,005 lies slightly below it, so plain rounding of the binary value
    // would give 1,00 and 10,00. The expected result needs 1,005 to go up to 1,01.
    EXPECT_EQ(total(21, "Suma Bruto"), QStringLiteral("10,10"));
    // A ticket in pesetas is shown in euros: 1.000 pts are 6,01 €.
    EXPECT_EQ(total(7, "Total"), QStringLiteral("6,01"));
}

TEST_F(CierreCaja, SetUpOfTheWindow)
{
    // Marked as a cash closing and dated on the day of the fixed clock, which is what brings up
    // the notice checked below.
    empresa->insertar(QStringLiteral("Cabecera Facturas de Venta"),
                      {{"Numero", 31}, {"Fecha", dia(15)}, {"Cierre Caja", -1}});
    const PreparacionCierreCaja p = prepara_cierre_caja(empresa->bd(), 1, aj);
    EXPECT_EQ(p.caja, QStringLiteral("1 - Mostrador"));
    EXPECT_EQ(p.fecha, QStringLiteral("15-03-2024"));
    EXPECT_EQ(p.textoDual, QStringLiteral("Importes en Euros y Pts."));
    EXPECT_EQ(p.avisoFacturaCierre,
              QStringLiteral("Ya existe un cierre de caja con fecha 15-03-2024\nen la factura de venta nº 31"));
    // Swaps the main currency, and with it the order of the two in the text. The change ends with
    // this test, as each has its own settings.
    aj.MonedaPrincipal = 1;
    // A till without a row in Cajas is answered with a text, not an error. The spaces around it
    // are part of what is compared.
    EXPECT_EQ(prepara_cierre_caja(empresa->bd(), 0, aj).caja, QStringLiteral("0 - ") + QStringLiteral(" ¡¡ NO EXISTE !! "));
    EXPECT_EQ(prepara_cierre_caja(empresa->bd(), 0, aj).textoDual, QStringLiteral("Importes en Pts. y Euros"));
}

} // namespace

namespace {

// What a ticket brings in and each split's part of it, worked out by hand.
TEST(RepartoTicketCierre, ChangeComesOutOfTheCashAndOnAccountCountsWhatWasGiven)
{
    // The amount due, the amount given, whether it is on account and the splits as recorded,
    // followed by what counts as taken in and the share of each split.
    struct Caso {
        const char* nombre;
        double debido, entrega;
        bool cuenta;
        std::vector<PagoTicketCierre> partes;
        double cobrado;
        std::vector<double> importes;
    };
    // Change is what was given beyond the amount due, and comes out of the last cash split first:
    // with 10, 10 and 10 against 25, the last becomes 5. In these cases the shares add up to the
    // amount taken in. On account there is no change, so 50 against 30 counts 50, and nothing
    // given counts 0, whereas elsewhere nothing given means paid whole.
    const Caso casos[] = {
        // 25,00 paid 15,00 cash and 15,00 card: 5,00 change from the cash.
        {"cash then card with change", 25, 30, false, {{"Efectivo", 15}, {"Tarjeta", 15}}, 25, {10, 15}},
        {"card then cash with change", 25, 30, false, {{"Tarjeta", 15}, {"Efectivo", 15}}, 25, {15, 10}},
        {"the last cash split gives the change", 25, 30, false, {{"Efectivo", 10}, {"Tarjeta", 10}, {"Efectivo", 10}},
         25, {10, 10, 5}},
        // 7,00 change from 2,00 of cash: the rest comes out of the card.
        {"change beyond the cash", 25, 32, false, {{"Efectivo", 2}, {"Tarjeta", 30}}, 25, {0, 25}},
        {"exact splits", 100, 100, false, {{"Efectivo", 60}, {"Tarjeta", 40}}, 100, {60, 40}},
        {"short splits count what was given", 25, 15, false, {{"Efectivo", 5}, {"Tarjeta", 10}}, 15, {5, 10}},
        {"splits without amounts take the ticket's given", 12.10, 12.10, false, {{"Efectivo", 0}, {"Tarjeta", 0}},
         12.10, {12.10, 0}},
        {"on account with nothing given", 30, 0, true, {{"Efectivo", 0}}, 0, {0}},
        {"on account with more than the total", 30, 50, true, {{"Efectivo", 50}}, 50, {50}},
        {"on account in splits", 30, 35, true, {{"Efectivo", 20}, {"Tarjeta", 15}}, 35, {20, 15}},
        {"nothing recorded as given was paid whole", 23.10, 0, false, {{"Tarjeta", 0}}, 23.10, {23.10}},
        {"cash with change", 39.60, 50, false, {{"Efectivo", 50}}, 39.60, {39.60}},
        {"a refund", -12.10, 0, false, {{"Efectivo", 0}}, -12.10, {-12.10}},
    };
    for (const Caso& c : casos) {
        // The cases share the same checks, so a failure needs the name to tell which one it was.
        SCOPED_TRACE(c.nombre);
        const RepartoTicketCierre r = RepartirTicketCierre(c.debido, c.entrega, c.cuenta, c.partes, 2);
        EXPECT_EQ(std::llround(r.cobrado * 100), std::llround(c.cobrado * 100));
        // The loop below indexes both lists, so unequal sizes must stop the test first.
        ASSERT_EQ(r.importes.size(), c.importes.size());
        for (size_t s = 0; s < c.importes.size(); ++s)
            EXPECT_EQ(std::llround(r.importes[s] * 100), std::llround(c.importes[s] * 100)) << s;
    }
}

} // namespace

namespace {

// The closing finds its rows without walking the till's history: a till's
// pending tickets through the index of pending tickets, a past closing's
// through the index of their stamp, in number order with no sort, and each
// kind of money record by the closing that took it (or -1, still open) and
// its till, one closing or the closings of a history at once. No ANALYZE is
// run: the plans hold without statistics.
TEST_F(CierreCaja, TheListFindsItsRowsThroughTheIndexesOfThePendingAndOfTheStamp)
{
    // Translates the Jet statement as the program's data layer does and asks SQLite for its plan.
    // The placeholders stay as they are: the plan shows the index and the columns searched, not
    // the rows found.
    const auto plan = [this](const QString& jet) {
        const dao::interno::Traduccion t = dao::interno::traducir(jet, [](const QString&) { return QString(); });
        return pruebas::PlanDeConsulta(empresa->ruta(QStringLiteral("01.MDB")), t.sql);
    };
    EntradaCierreCaja abierta;
    abierta.CajaActual = 1;
    EntradaCierreCaja pasada = abierta;
    pasada.ResultadoSeleccion = 5;
    // Number and till are filled in and no ticket range, so the selection has the stamp to go by.
    CierreGuardado cinco;
    cinco.numero = 5;
    cinco.caja = 1;
    struct Caso {
        const char* nombre;
        QString donde;
        const char* indice;
    };
    // The WHERE texts come from the program's own SeleccionTicketsCierre, so a change there is
    // tested here. Each must lead to the index named beside it, with the listed columns as
    // equality searches.
    const Caso tickets[] = {
        {"pending", SeleccionTicketsCierre(abierta, std::nullopt).donde, "CTV_PEN (Caja=? AND Facturado=?)"},
        {"past closing", SeleccionTicketsCierre(pasada, cinco).donde, "CTV_HIS (Historico=?)"},
    };
    for (const Caso& c : tickets) {
        SCOPED_TRACE(c.nombre);
        // The headers, then their lines, as the totals engine reads a selection.
        const QString cabeceras =
            plan(QStringLiteral("SELECT M.[Numero], M.[Fecha] FROM [Cabecera Tickets de Venta] AS M WHERE %1 "
                                "ORDER BY M.[Numero]")
                     .arg(c.donde));
        EXPECT_TRUE(cabeceras.contains(QString::fromUtf8(c.indice))) << cabeceras.toStdString();
        // SQLite names a TEMP B-TREE when it has to sort. Its absence shows that the index already
        // delivers the tickets in number order.
        EXPECT_FALSE(cabeceras.contains(QStringLiteral("TEMP B-TREE"))) << cabeceras.toStdString();
        // The search by till alone would read the till's closed tickets as well, and grow with its
        // history.
        EXPECT_FALSE(cabeceras.contains(QStringLiteral("CTV_CAJ"))) << cabeceras.toStdString();
        // The lines' columns the totals take, from the lines' index alone.
        const QString lineas = plan(QStringLiteral("SELECT L.[Numero], L.[Articulo], L.[Cantidad], L.[Precio], "
                                                   "L.[Descuento], L.[IVA], L.[RE] FROM [Lineas Tickets de Venta] AS L "
                                                   "WHERE L.[Numero] IN (SELECT M.[Numero] FROM "
                                                   "[Cabecera Tickets de Venta] AS M WHERE %1) "
                                                   "ORDER BY L.[Numero], L.[Linea]")
                                        .arg(c.donde));
        // The subquery that picks the tickets must keep the same index when it is nested in the
        // query of the lines.
        EXPECT_TRUE(lineas.contains(QString::fromUtf8(c.indice))) << lineas.toStdString();
        // COVERING means that the columns come from the index without a visit to the table. Asking
        // for one more column that the index lacks would break this.
        EXPECT_TRUE(lineas.contains(QStringLiteral("COVERING INDEX ix:Lineas Tickets de Venta:LTV_TOT (Numero=?)")))
            << lineas.toStdString();
        EXPECT_FALSE(lineas.contains(QStringLiteral("TEMP B-TREE"))) << lineas.toStdString();
    }
    // The closings of one till between two dates, the last excluded, as a history takes them:
    // several numbers at once instead of one.
    const QString deHistoria = QStringLiteral("[Historico] IN (SELECT H.[Numero] FROM [Histórico Cierres Caja] AS H "
                                              "WHERE H.[Fecha]>=? AND H.[Fecha]<? AND H.[Caja]=?)");
    // Goes beyond the six kinds that have a figure in registros: collections of sales notes and
    // payments of purchase notes must be found in the same way.
    for (ClaseFilaCierre clase :
         {ClaseFilaCierre::ReciboCliente, ClaseFilaCierre::Ingreso, ClaseFilaCierre::PagoProveedor,
          ClaseFilaCierre::PagoRepresentante, ClaseFilaCierre::PagoEmpleado, ClaseFilaCierre::Gasto,
          ClaseFilaCierre::CobroNotaVenta, ClaseFilaCierre::PagoNotaCompra}) {
        // Built only to borrow the name of the kind for the trace.
        FilaCierreCaja f;
        f.clase = clase;
        SCOPED_TRACE(f.documento().toStdString());
        // The pending form of the statement may ask for more than the plain one, but must search
        // the same index.
        for (const bool pendientes : {true, false}) {
            const QString uno = plan(
                SentenciaRegistrosCierre(empresa->bd(), clase, QStringLiteral("[Historico]=? AND [Caja]=?"), pendientes));
            // Only the ending of the index name is compared, so one check serves the tables of the
            // eight kinds.
            EXPECT_TRUE(uno.contains(QStringLiteral("_HIS (Historico=? AND Caja=?)"))) << uno.toStdString();
        }
        const QString varios = plan(SentenciaRegistrosCierre(empresa->bd(), clase, deHistoria, false));
        // The till is a condition on the closings here, not on the records, so the search uses the
        // closing's number alone.
        EXPECT_TRUE(varios.contains(QStringLiteral("_HIS (Historico=?)"))) << varios.toStdString();
        EXPECT_FALSE(varios.contains(QStringLiteral("_CAJ"))) << varios.toStdString();
    }
}

} // namespace
