// The figures of a till: what each kind of cash document adds (paid and
// pending, signs, currencies), periods, other companies, the monthly rows and
// the cash count.

#include "apoyo/EmpresaPrueba.h"
#include "cash/Arqueo.h"
#include "cash/CifrasCaja.h"
#include "core/ModGlobales.h"
#include "schema/Esquema.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace brv;

namespace {

// Takes day, month and year in that order, the reverse of QDate's own. The null QTime becomes
// midnight, so the records made with it carry no time of day.
QDateTime Dia(int d, int m, int a)
{
    return QDateTime(QDate(a, m, d), QTime());
}

// Fixture for the tests that need a company database. The helpers write rows straight into the
// tables, and each test then asks the calculation functions for figures, passing them the settings
// in `aj`.
class CifrasDeCaja : public pruebas::ConEmpresa {
protected:
    void SetUp() override
    {
        // Overriding SetUp replaces the base version, so without this call the base fixture's own
        // preparation would not run.
        ConEmpresa::SetUp();
        // Currency 2 is the euro here and currency 1 the peseta, so a record with Moneda 1 has to
        // be converted before it is added.
        aj.MonedaPrincipal = 2;
        aj.CambioMonedaSecundaria = 166.386;
        aj.NumDecimalesPesetas = 0;
        // Two decimals matter to the converted receipt in Relleno: 1664 / 166.386 is 10.00084, and
        // only the rounded 10.00 meets the expected value within 1e-9.
        aj.NumDecimalesEuros = 2;
    }
    // A ticket of one line at `precio` with no tax, and what was handed over.
    static void Ticket(dao::Database& bd, int numero, int caja, const QDateTime& fecha, double precio,
                       double entrega)
    {
        // The header holds no total. The amount has to come from the lines, and Entrega then
        // limits what counts as collected.
        pruebas::Insertar(bd, "Cabecera Tickets de Venta",
                          {{"Numero", numero}, {"Caja", caja}, {"Fecha", fecha}, {"Moneda", 2}, {"Entrega", entrega}});
        pruebas::Insertar(bd, "Lineas Tickets de Venta",
                          {{"Numero", numero}, {"Linea", 1}, {"Articulo", "CORTE"}, {"Cantidad", 1.0},
                           {"Precio", precio}, {"IVA", 0}});
    }
    // Writes a record that falls due and is either paid or pending. `clave` is a parameter because
    // the number column changes with the table: Numero Recibo, Numero Pago or Numero Cobro.
    static void Efecto(dao::Database& bd, const QString& tabla, const QString& clave, int numero, int caja,
                       const QDateTime& vence, double importe, int moneda, const char* estado)
    {
        pruebas::Insertar(bd, tabla,
                          {{clave, numero}, {"Caja", caja}, {"Vencimiento", vence}, {"Importe", importe},
                           {"Moneda", moneda}, {"Estado", QString::fromLatin1(estado)}});
    }
    // Writes an income or expense, which has a plain date and no Estado, so there is no pending
    // case. The amount is always in currency 2.
    static void Movimiento(dao::Database& bd, const QString& tabla, int numero, int caja, const QDateTime& fecha,
                           double importe, int historico = -1)
    {
        // The key column follows from the table name: any table other than Ingresos is given
        // Numero Gasto, so this helper serves only those two tables.
        pruebas::Insertar(bd, tabla,
                          {{tabla == QLatin1String("Ingresos") ? "Numero Ingreso" : "Numero Gasto", numero},
                           {"Caja", caja}, {"Fecha", fecha}, {"Importe", importe}, {"Moneda", 2},
                           {"Historico", historico}});
    }
    // Till 1 holds one document of every kind that counts and one that does
    // not; till 2 holds a ticket that must never reach till 1.
    void Relleno(dao::Database& bd)
    {
        Ticket(bd, 10, 1, Dia(1, 3, 2024), 30, 50);   // collected 30 (the change went back)
        Ticket(bd, 11, 1, Dia(2, 3, 2024), 40, 25);   // collected 25 of 40
        Ticket(bd, 12, 2, Dia(2, 3, 2024), 99, 99);   // another till
        Efecto(bd, "Recibos de Clientes", "Numero Recibo", 1, 1, Dia(5, 3, 2024), 1664, 1, "Pagado"); // 10,00 €
        // Pending, so its 20 must stay out of every paid figure. The pending supplier payment of
        // 70 below plays the same part on the outgoing side.
        Efecto(bd, "Recibos de Clientes", "Numero Recibo", 2, 1, Dia(6, 3, 2024), 20, 2, "Pendiente");
        Movimiento(bd, "Ingresos", 1, 1, Dia(7, 3, 2024), 12.5);
        Efecto(bd, "Pagos a Proveedores", "Numero Pago", 1, 1, Dia(8, 3, 2024), 7, 2, "Pagado");
        Efecto(bd, "Pagos a Proveedores", "Numero Pago", 2, 1, Dia(8, 3, 2024), 70, 2, "Pendiente");
        Efecto(bd, "Pagos a Representantes", "Numero Pago", 1, 1, Dia(9, 3, 2024), 3, 2, "Pagado");
        Efecto(bd, "Pagos a Empleados", "Numero Pago", 1, 1, Dia(9, 3, 2024), 4, 2, "Pagado");
        Movimiento(bd, "Gastos", 1, 1, Dia(10, 3, 2024), 5, 7); // already in a closing: still counts
        // This collection and the payment below belong to the two notes kinds, which count only
        // when the caller asks for the second series.
        Efecto(bd, "Cobros de Notas de Venta", "Numero Cobro", 1, 1, Dia(11, 3, 2024), 6, 2, "Pagado");
        Efecto(bd, "Pagos de Notas de Compra", "Numero Pago", 1, 1, Dia(11, 3, 2024), 2, 2, "Pagado");
    }
    // Sets the till alone and leaves the period at its defaults, with which all of till 1's
    // records from 1 to 11 March are counted.
    FiltroCaja Caja1() const
    {
        FiltroCaja f;
        f.caja = 1;
        return f;
    }
    AjustesImportes aj;
};

TEST_F(CifrasDeCaja, EveryKindCountsItsPaidRecordsWithItsAmountInEuros)
{
    Relleno(empresa->bd());
    struct Caso {
        const char* clase;
        int cuenta;
        double importe;
    };
    // Worked by hand from the records above.
    const Caso casos[] = {{"Tickets de Venta", 2, 55},       {"Recibos de Clientes", 1, 10},
                          {"Ingresos", 1, 12.5},             {"Pagos a Proveedores", 1, 7},
                          {"Pagos a Representantes", 1, 3},  {"Pagos a Empleados", 1, 4},
                          {"Gastos", 1, 5},                  {"Cobros de Notas de Venta", 1, 6},
                          {"Pagos de Notas de Compra", 1, 2}};
    // The `true` brings in the second series, so all nine kinds have a figure to compare.
    const EstadisticasCaja e = CalcularEstadisticas(EmpresasARecorrer(false), Caja1(), true, aj);
    for (size_t i = 0; i < std::size(casos); ++i) {
        SCOPED_TRACE(casos[i].clase);
        // Fixes the order of the kinds as well as their names. The other tests rely on it when
        // they use bare indexes: 0 tickets, 1 receipts, 2 income, 6 expenses, 7 and 8 the notes.
        EXPECT_EQ(ClasesDocumentoCaja()[i].nombre, QString::fromUtf8(casos[i].clase));
        EXPECT_EQ(e.porClase[i].cuenta, casos[i].cuenta);
        EXPECT_NEAR(e.porClase[i].importe, casos[i].importe, 1e-9);
    }
    // 55 + 10 + 12,5 + 6 − 7 − 3 − 4 − 5 − 2
    EXPECT_NEAR(e.saldo(), 62.5, 1e-9);
}

// Checks the counts by a second route, plain SQL over the same tables, so that they do not rest on
// the hand-worked list alone.
TEST_F(CifrasDeCaja, CountsAgreeWithDirectQueriesOnTheTables)
{
    Relleno(empresa->bd());
    const EstadisticasCaja e = CalcularEstadisticas(EmpresasARecorrer(false), Caja1(), true, aj);
    const auto& clases = ClasesDocumentoCaja();
    for (size_t i = 0; i < clases.size(); ++i) {
        SCOPED_TRACE(clases[i].nombre.toStdString());
        // The table names contain spaces, hence the square brackets.
        QString sql = QStringLiteral("SELECT Count(*) FROM [%1] WHERE [Caja]=1").arg(clases[i].tabla);
        // Only the kinds with a paid condition are narrowed by Estado. Pagos a Proveedores, for
        // instance, has two rows for till 1 but must count 1.
        if (clases[i].condicionPagado)
            sql += QStringLiteral(" AND [Estado]='Pagado'");
        dao::Recordset rs = empresa->bd().OpenRecordset(sql, dao::dbOpenSnapshot);
        EXPECT_EQ(e.porClase[i].cuenta, rs.value(0).toInt());
    }
}

TEST_F(CifrasDeCaja, WithoutTheSecondSeriesTheNotesKindsAreLeftOut)
{
    Relleno(empresa->bd());
    const EstadisticasCaja e = CalcularEstadisticas(EmpresasARecorrer(false), Caja1(), false, aj);
    // The figures keep their places when the notes are left out: positions 7 and 8 still exist and
    // stay at zero, although the list of active kinds shrinks to seven.
    EXPECT_EQ(e.porClase[7].cuenta, 0);
    EXPECT_EQ(e.porClase[8].cuenta, 0);
    EXPECT_NEAR(e.saldo(), 58.5, 1e-9); // 62,5 − 6 + 2
    EXPECT_EQ(ClasesCajaActivas(false).size(), 7u);
}

TEST_F(CifrasDeCaja, APeriodIncludesBothDaysAndPlacesReceiptsByTheirDueDate)
{
    Relleno(empresa->bd());
    FiltroCaja f = Caja1();
    // The period opens on the 2nd, so ticket 10 of the 1st drops out and only the 25 collected on
    // ticket 11 remains.
    f.desde = QDate(2024, 3, 2);
    f.hasta = QDate(2024, 3, 5); // the paid receipt is due on the last day
    const EstadisticasCaja e = CalcularEstadisticas(EmpresasARecorrer(false), f, false, aj);
    EXPECT_EQ(e.porClase[0].cuenta, 1); // the ticket of the 2nd only
    EXPECT_NEAR(e.porClase[0].importe, 25, 1e-9);
    EXPECT_EQ(e.porClase[1].cuenta, 1);
    EXPECT_EQ(e.porClase[2].cuenta, 0); // income of the 7th
    // Ending one day earlier is enough to lose the receipt due on the 5th, which shows that the
    // due date is what places it.
    f.hasta = QDate(2024, 3, 4);
    EXPECT_EQ(CalcularEstadisticas(EmpresasARecorrer(false), f, false, aj).porClase[1].cuenta, 0);
}

TEST_F(CifrasDeCaja, EveryCompanyFileAddsItsPassAndTheOpenOneOnlyOnce)
{
    Relleno(empresa->bd());
    pruebas::CrearBaseDatos(QStringLiteral("02.MDB"), esquema::TablasEmpresa());
    {
        // The inner block fills the second company and closes it before any figures are calculated
        // from its file.
        dao::Database otra = dao::Database::OpenDatabase(QStringLiteral("02.MDB"));
        Ticket(otra, 10, 1, Dia(1, 3, 2024), 8, 8); // the same number as a ticket of the open company
        Movimiento(otra, "Gastos", 1, 1, Dia(1, 3, 2024), 1.5);
        otra.Close();
    }
    const EstadisticasCaja e = CalcularEstadisticas(EmpresasARecorrer(true), Caja1(), false, aj);
    // Two tickets from the open company plus one from 02.MDB, 55 + 8 = 63. If the open company
    // were passed over twice, this would give 5 tickets and 118.
    EXPECT_EQ(e.porClase[0].cuenta, 3);
    EXPECT_NEAR(e.porClase[0].importe, 63, 1e-9);
    EXPECT_EQ(e.porClase[6].cuenta, 2);
    EXPECT_NEAR(e.saldo(), 58.5 + 8 - 1.5, 1e-9);

    const ListaDocumentosCaja l = CalcularDocumentos(EmpresasARecorrer(true), Caja1(),
                                                     BuscarClaseCaja("Tickets de Venta"), false, aj);
    ASSERT_EQ(l.filas.size(), 3u);
    // Rows of the open company come first. Ticket number 10 appears in both companies, so the
    // number alone does not identify a row; its `empresa` is needed too.
    EXPECT_TRUE(l.filas[0].empresa.abierta);
    EXPECT_FALSE(l.filas[2].empresa.abierta); // the other company's ticket 10 knows where it came from
    EXPECT_EQ(l.filas[2].documento.numero, 10);
    EXPECT_NEAR(l.cifra, 63, 1e-9);
}

TEST_F(CifrasDeCaja, AnUnreadableCompanyFileIsNamedAndNoFigureComesBack)
{
    Relleno(empresa->bd());
    QFile basura(empresa->ruta(QStringLiteral("03.MDB")));
    ASSERT_TRUE(basura.open(QIODevice::WriteOnly));
    basura.write("esto no es una base de datos");
    basura.close();
    // The catch is written out because the message itself is checked: it must name the file that
    // failed. FAIL records the failure and returns without throwing, so it cannot end up in the
    // catch below.
    try {
        CalcularEstadisticas(EmpresasARecorrer(true), Caja1(), false, aj);
        FAIL() << "a company that cannot be read gave figures";
    } catch (const ErrorNumerado& e) {
        EXPECT_TRUE(e.descripcion().contains(QStringLiteral("03.MDB"))) << e.descripcion().toStdString();
    }
}

TEST_F(CifrasDeCaja, MonthlyRowsRunAcrossTheYearChange)
{
    auto& bd = empresa->bd();
    Ticket(bd, 1, 1, Dia(20, 11, 2023), 10, 10);
    Ticket(bd, 2, 1, Dia(3, 1, 2024), 30, 30);
    Movimiento(bd, "Gastos", 1, 1, Dia(10, 1, 2024), 4);
    Movimiento(bd, "Gastos", 2, 1, Dia(10, 10, 2023), 99); // before the first ticket: in no row
    Ticket(bd, 3, 1, Dia(28, 2, 2024), 6, 6);               // later this month than today: counts
    Ticket(bd, 4, 1, Dia(1, 3, 2024), 50, 50);              // next month: in no row
    // The date stands for today. The rows run from the month of the first ticket, November 2023,
    // to the month of this date, February 2024, which makes four.
    const AcumuladosCaja a = CalcularAcumulados(EmpresasARecorrer(false), 1, QDate(2024, 2, 15), false, aj);
    ASSERT_EQ(a.meses.size(), 4u);
    const std::pair<int, int> meses[] = {{2023, 11}, {2023, 12}, {2024, 1}, {2024, 2}};
    // December has no documents but still gets its row, with zero.
    const double tickets[] = {10, 0, 30, 6};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(a.meses[i].anio, meses[i].first);
        EXPECT_EQ(a.meses[i].mes, meses[i].second);
        EXPECT_NEAR(a.meses[i].porClase[0].importe, tickets[i], 1e-9);
    }
    EXPECT_NEAR(a.meses[2].porClase[6].importe, 4, 1e-9);
    // The sums cover only what is in the rows: 10 + 30 + 6 = 46. The March ticket of 50 and the
    // October expense of 99 are in neither the rows nor the sums.
    EXPECT_EQ(a.suma[0].cuenta, 3);
    EXPECT_NEAR(a.suma[0].importe, 46, 1e-9);
    EXPECT_NEAR(a.suma[6].importe, 4, 1e-9);
    // Averages divide by all four rows, the empty December included: 46 / 4 = 11.5 and 3 / 4 =
    // 0.75.
    EXPECT_NEAR(a.mediaImporte(0), 11.5, 1e-9);
    EXPECT_NEAR(a.mediaCuenta(0), 0.75, 1e-9);
}

TEST_F(CifrasDeCaja, APendingReceiptMovesTheFirstMonthButCountsInNone)
{
    Efecto(empresa->bd(), "Recibos de Clientes", "Numero Recibo", 1, 1, Dia(5, 12, 2023), 20, 2, "Pendiente");
    const AcumuladosCaja a = CalcularAcumulados(EmpresasARecorrer(false), 1, QDate(2024, 1, 10), false, aj);
    // The receipt due in December opens the table there, so there are two rows, December and
    // January, even though nothing was paid.
    ASSERT_EQ(a.meses.size(), 2u);
    EXPECT_EQ(a.suma[1].cuenta, 0);
    // Till 5 has no documents at all. The result is still one row, that of the current month, and
    // not an empty list.
    const AcumuladosCaja vacia = CalcularAcumulados(EmpresasARecorrer(false), 5, QDate(2024, 1, 10), false, aj);
    ASSERT_EQ(vacia.meses.size(), 1u);
    EXPECT_EQ(vacia.meses[0].mes, 1);
}

TEST_F(CifrasDeCaja, TheDocumentsListBalancesPaidAndPendingAlike)
{
    auto& bd = empresa->bd();
    Ticket(bd, 1, 1, Dia(1, 3, 2024), 30, 30);
    Efecto(bd, "Recibos de Clientes", "Numero Recibo", 1, 1, Dia(2, 3, 2024), 20, 2, "Pendiente");
    Movimiento(bd, "Gastos", 1, 1, Dia(3, 3, 2024), 5);
    Movimiento(bd, "Gastos", 2, 1, Dia(3, 3, 2024), 1);
    // A null kind asks for every active kind. The rows come grouped in the order of the kinds, and
    // this list includes pending records, unlike the statistics.
    const ListaDocumentosCaja todas = CalcularDocumentos(EmpresasARecorrer(false), Caja1(), nullptr, false, aj);
    ASSERT_EQ(todas.filas.size(), 4u);
    EXPECT_EQ(todas.filas[0].documento.clase->nombre, QStringLiteral("Tickets de Venta"));
    EXPECT_EQ(todas.filas[1].documento.clase->nombre, QStringLiteral("Recibos de Clientes"));
    EXPECT_EQ(todas.filas[2].documento.numero, 2); // highest number first
    EXPECT_NEAR(todas.cifra, 44, 1e-9);            // 30 + 20 − 5 − 1
    // The selection is passed as pointers into `todas.filas`, so the list must outlive the call.
    // With `true` each row takes its kind's sign: ticket 30 less expense 5 is 25.
    EXPECT_NEAR(CifraDeFilas({&todas.filas[0], &todas.filas[3]}, true), 25, 1e-9);
    EXPECT_NEAR(CifraDeFilas({&todas.filas[3]}, true), -5, 1e-9);

    const ListaDocumentosCaja gastos =
        CalcularDocumentos(EmpresasARecorrer(false), Caja1(), BuscarClaseCaja("Gastos"), false, aj);
    EXPECT_EQ(gastos.filas.size(), 2u);
    EXPECT_NEAR(gastos.cifra, 6, 1e-9); // a plain sum, positive
    // With `false` the sign is ignored. The first row is expense number 2, worth 1, because the
    // higher number is listed first.
    EXPECT_NEAR(CifraDeFilas({&gastos.filas[0]}, false), 1, 1e-9);
}

TEST_F(CifrasDeCaja, TicketsWithSeveralRatesAndDiscountsCountWhatEachCollected)
{
    auto& bd = empresa->bd();
    struct Linea {
        double cantidad, precio, descuento, iva, re;
    };
    // Replaces the fixture's Ticket helper, which writes a single line without tax or discount.
    // Every ticket here is dated 4 March 2024, so one single-day period selects them all.
    const auto ticket = [&bd](int numero, int caja, double dtoPP, double entrega, bool aCuenta,
                              std::initializer_list<Linea> lineas) {
        pruebas::Insertar(bd, "Cabecera Tickets de Venta",
                          {{"Numero", numero}, {"Caja", caja}, {"Fecha", Dia(4, 3, 2024)}, {"Moneda", 2},
                           {"Descuento PP", dtoPP}, {"Entrega", entrega}, {"Cuenta", aCuenta ? -1 : 0}});
        int n = 0;
        // Lines are numbered from 1 in the order given. An empty list writes the header alone.
        for (const Linea& l : lineas)
            pruebas::Insertar(bd, "Lineas Tickets de Venta",
                              {{"Numero", numero}, {"Linea", ++n}, {"Articulo", "CORTE"}, {"Cantidad", l.cantidad},
                               {"Precio", l.precio}, {"Descuento", l.descuento}, {"IVA", l.iva}, {"RE", l.re}});
    };
    // 2 × 10,50 less 10 % at 21 % and 5,25 at 10 %: 24,15, less 4 % (0,97)
    // on the whole ticket: 23,18 of the 50 handed over.
    ticket(20, 1, 4, 50, false, {{2, 10.5, 10, 21, 0}, {1, 5.25, 0, 10, 0}});
    // A payment on account collects what was handed over, not the total.
    ticket(21, 1, 0, 5, true, {{3, 4, 0, 21, 5.2}});
    // The same day at another till: never in till 1's figures.
    ticket(22, 2, 0, 100, false, {{1, 100, 0, 21, 0}});
    // A ticket without lines collects nothing.
    ticket(23, 1, 0, 10, false, {});

    FiltroCaja f = Caja1();
    f.desde = f.hasta = QDate(2024, 3, 4);
    const EstadisticasCaja e = CalcularEstadisticas(EmpresasARecorrer(false), f, false, aj);
    // The ticket without lines still counts as a document, so there are three, while the amount is
    // 23.18 + 5 + 0 = 28.18.
    EXPECT_EQ(e.porClase[0].cuenta, 3);
    EXPECT_NEAR(e.porClase[0].importe, 28.18, 1e-9);

    const ListaDocumentosCaja l =
        CalcularDocumentos(EmpresasARecorrer(false), f, BuscarClaseCaja("Tickets de Venta"), false, aj);
    ASSERT_EQ(l.filas.size(), 3u);
    const std::pair<int, double> filas[] = {{23, 0}, {21, 5}, {20, 23.18}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(l.filas[i].documento.numero, filas[i].first);
        EXPECT_NEAR(l.filas[i].documento.importe, filas[i].second, 1e-9);
        EXPECT_EQ(l.filas[i].documento.fecha, QDate(2024, 3, 4));
    }

    // The same tickets through the monthly calculation: all fall in the month of the given date,
    // so a single row must repeat the count and amount above.
    const AcumuladosCaja a = CalcularAcumulados(EmpresasARecorrer(false), 1, QDate(2024, 3, 20), false, aj);
    ASSERT_EQ(a.meses.size(), 1u);
    EXPECT_EQ(a.meses[0].porClase[0].cuenta, 3);
    EXPECT_NEAR(a.meses[0].porClase[0].importe, 28.18, 1e-9);
}

TEST(CuentaDeArqueo, WorkedCounts)
{
    struct Caso {
        const char* nombre;
        // Pairs of row index and typed text. An empty list stands for one unit in every row, and
        // `fila` can then be null because the loop that reads it does not run.
        std::vector<std::pair<int, QString>> cuentas;
        const char* fila;
        const char* total;
    };
    // The expected texts use a decimal comma and drop trailing zeros: 70 cents reads "0,7" and 100
    // cents reads "1".
    const Caso casos[] = {
        {"tres de 5 céntimos", {{2, "3"}}, "0,15", "0,15"},
        {"siete de 10 céntimos", {{3, "7"}}, "0,7", "0,7"},
        {"diez de 10 céntimos", {{3, "10"}}, "1", "1"},
        {"007 en la fila de 1 euro", {{6, "007"}}, "7", "7"},
        {"una de cada", {}, nullptr, "888,88"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new count for each case, so that no quantities carry over from the one before.
        Arqueo a;
        if (c.cuentas.empty())
            for (int i = 0; i < Arqueo::kFilas; ++i)
                a.sumarUno(i);
        for (const auto& [fila, texto] : c.cuentas) {
            a.fijarTexto(fila, texto);
            EXPECT_EQ(Arqueo::TextoImporte(a.centimosFila(fila)), QString::fromUtf8(c.fila));
        }
        EXPECT_EQ(Arqueo::TextoImporte(a.totalCentimos()), QString::fromUtf8(c.total));
    }
}

TEST(CuentaDeArqueo, CountsAreBoundedAndOnlyLeadingDigitsCount)
{
    // Reading stops at the first character that is not a digit, and text without leading digits
    // gives 0. Twenty nines are held at the limit of 999999 instead of overflowing.
    const std::pair<const char*, qint64> casos[] = {{"", 0}, {"abc", 0}, {"12x", 12}, {"99999999999999999999", 999999}};
    for (const auto& [texto, cuenta] : casos)
        EXPECT_EQ(Arqueo::LeerCantidad(QString::fromLatin1(texto)), cuenta) << texto;
    Arqueo a;
    a.fijarTexto(14, QStringLiteral("999999"));
    // Adding one to a row already at the limit must leave it there.
    a.sumarUno(14);
    EXPECT_EQ(a.cantidad(14), 999999);
    // Row 14 is worth 500 euros: 999999 × 500 = 499,999,500. In cents that is 49,999,950,000, more
    // than a 32-bit integer can hold, so the total needs a wider type.
    EXPECT_EQ(Arqueo::TextoImporte(a.totalCentimos()), QStringLiteral("499999500"));
}

} // namespace
