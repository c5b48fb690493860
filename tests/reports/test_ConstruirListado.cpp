// The built list: columns in order with their alignments, marks and sums;
// cells of fields, document totals and calculated fields worked out by hand
// from small companies; row 3's range and the rules of the risk, ranking and
// closing lists; the sums strip and the record count.

#include "ApoyoListados.h"

#include "core/ModClaves.h"
#include "core/ModGlobales.h"
#include "printing/modImportes.h"
#include "printing/modTotalesDocumento.h"
#include "reports/lists/ConstruirListado.h"

using namespace brv;

namespace {

// The document class, which goes in as the second table and picks the header and line tables; the
// name below is the header table, which goes in as the first.
const QString kFacturas = QStringLiteral("Facturas de Venta");
const QString kCabeceraFacturas = QStringLiteral("Cabecera Facturas de Venta");

// Builds invoice lists from documents whose totals are known beforehand. The tests change the
// returned definition before building, since construir() takes it as it stands.
class ListadoConstruido : public pruebas::ConListados {
protected:
    // Three invoices of two customers and one that is gone:
    //  1: 2 × 10,00 at 21 % (cost 6,00) and 1 × 5,00 at 10 % (cost 2,00):
    //     base 25,00, VAT 4,20 + 0,50, total 29,70, cost 14,00;
    //  2: 3 × 20,00 at 21 % (cost 8,00): base 60,00, VAT 12,60, total 72,60, cost 24,00;
    //  3: 1 × 100,20 at 0 %, customer 9 (no record): base and total 100,20, cost 0,00.
    void tresFacturas()
    {
        // Customer 9 gets no record here, so that the third invoice points at a customer that
        // cannot be found.
        empresa->insertar("Clientes", {{"Codigo", 1}, {"Razon Social", "Ana López"}, {"NIF", "11111111H"}});
        empresa->insertar("Clientes", {{"Codigo", 2}, {"Razon Social", "Bernat Puig"}, {"NIF", "22222222J"}});
        documento(kFacturas, 1, {{"Fecha", QDate(2024, 1, 10)}, {"Cliente", 1}},
                  {{"CORTE", 2, 10, 21, 6}, {"CHAMPU", 1, 5, 10, 2}});
        documento(kFacturas, 2, {{"Fecha", QDate(2024, 2, 1)}, {"Cliente", 2}}, {{"TINTE", 3, 20, 21, 8}});
        documento(kFacturas, 3, {{"Fecha", QDate(2024, 2, 2)}, {"Cliente", 9}}, {{"BONO", 1, 100.2, 0}});
    }
    DefinicionListado facturas(const QStringList& elegidos)
    {
        DefinicionListado d = preparar(kCabeceraFacturas, kFacturas);
        elegir(d, elegidos);
        // The order is fixed so that row numbers can be checked: after tresFacturas(), row 0 is
        // invoice 1.
        d.orden = QStringLiteral("Numero");
        return d;
    }
};

// The same list is expected from two choices, with and without "Numero": the order field gets its
// column even when it was not chosen.
TEST_F(ListadoConstruido, TheSixColumnInvoiceList)
{
    tresFacturas();
    for (const QStringList& elegidos :
         {QStringList{"Numero", "Fecha", "Cliente", "Base Imponible", "Total", "Coste"},
          QStringList{"Fecha", "Cliente", "Base Imponible", "Total", "Coste"}}) {
        DefinicionListado d = facturas(elegidos);
        d.sumas = true;
        const ResultadoListado r = construir(d);
        EXPECT_EQ(titulos(r), QStringList({"Numero", "Fecha", "Cliente", "Base Imponible", "Total", "Coste"}));
        ASSERT_EQ(r.filas.filas(), 3u);
        EXPECT_EQ(r.filas.textosFila(0), QStringList({"1", "10-01-2024", "1", "25,00", "29,70", "14,00"}));
        EXPECT_EQ(r.filas.textosFila(1), QStringList({"2", "01-02-2024", "2", "60,00", "72,60", "24,00"}));
        EXPECT_EQ(r.filas.textosFila(2), QStringList({"3", "02-02-2024", "9", "100,20", "100,20", "0,00"}));
        // Base 25,00 + 60,00 + 100,20 = 185,20; total 29,70 + 72,60 + 100,20 = 202,50; cost 14,00
        // + 24,00 + 0,00 = 38,00. Columns that are not summed keep an empty text, so the strip
        // lines up with the columns.
        EXPECT_EQ(r.filaSumas, QStringList({"", "", "", "185,20", "202,50", "38,00"}));
        EXPECT_EQ(r.separador, QStringList({"", "", "", "---------------", "---------------", "---------------"}));
        EXPECT_EQ(r.cuenta, QStringLiteral("Facturas de Venta listados: 3"));
        // Numbers, dates and texts on the left, totals and amounts on the right.
        const Alineacion esperadas[] = {Alineacion::Izquierda, Alineacion::Izquierda, Alineacion::Derecha,
                                        Alineacion::Derecha,   Alineacion::Derecha,   Alineacion::Derecha};
        for (size_t c = 0; c < 6; ++c)
            EXPECT_EQ(r.columnas[c].alineacion, esperadas[c]) << c;
        EXPECT_EQ(r.columnas[0].icono, 1); // the order field
        // Behind the text "29,70" the cell keeps the number itself.
        EXPECT_EQ(r.filas.valor(0, 4), QVariant(29.7));
    }
}

// Compares the list with CalcularTotalesDocumento for the same invoices, so a change of rounding
// in one of the two shows up here even if both look plausible.
TEST_F(ListadoConstruido, AListsTotalIsTheDocumentWindowsTotal)
{
    tresFacturas();
    const ResultadoListado r = construir(facturas({"Numero", "Total", "Importe IVA", "IVA 21%", "Base 10%"}));
    // Chosen with "Total" second, yet it comes last: columns follow the catalogue, not the order
    // of choosing. The fixed column numbers below rest on this.
    EXPECT_EQ(titulos(r), QStringList({"Numero", "Importe IVA", "Base 10%", "IVA 21%", "Total"}));
    const AjustesImportes aj = AjustesImportesEmpresa();
    for (int n = 1; n <= 3; ++n) {
        // Invoice n is on row n - 1 because facturas() orders by number.
        const TotalesDocumento t = CalcularTotalesDocumento(empresa->bd(), n, kFacturas, aj);
        EXPECT_EQ(r.filas.texto(size_t(n - 1), 1), FormatearImporte(TotalNombrado(t, "Importe IVA", aj)));
        EXPECT_EQ(r.filas.texto(size_t(n - 1), 4), FormatearImporte(TotalNombrado(t, "Total", aj)));
    }
    // At 21 %, invoice 1 has 20,00 and invoice 2 has 60,00, making 4,20 and 12,60. An invoice
    // without lines at a rate shows 0,00 rather than a blank.
    EXPECT_EQ(columna(r, "IVA 21%"), QStringList({"4,20", "12,60", "0,00"}));
    EXPECT_EQ(columna(r, "Base 10%"), QStringList({"5,00", "0,00", "0,00"}));
}

// Totals are worked out per document and must land on that document's row. Each invoice has one
// line without tax whose price is its own number, so a total on the wrong row is seen at once: 30
// must show 30,00.
TEST_F(ListadoConstruido, EachRowHasItsOwnDocumentsTotalsWhateverTheOrder)
{
    // Stored out of number order, dated against it.
    documento(kFacturas, 30, {{"Fecha", QDate(2024, 3, 1)}}, {{"A", 1, 30, 0}});
    // Number 10 has the latest day, 3 March, and 30 the earliest, so ordering by number and by
    // date give opposite results.
    documento(kFacturas, 10, {{"Fecha", QDate(2024, 3, 3)}}, {{"A", 1, 10, 0}});
    documento(kFacturas, 20, {{"Fecha", QDate(2024, 3, 2)}}, {{"A", 1, 20, 0}});
    // Orders with and without a range, since the range leaves out invoice 30 of 1 March and so
    // shifts the rows against the stored documents.
    const struct {
        const char* orden;
        bool desdeElDos; // row 0: dated from 2 March on
        QStringList numeros;
        QStringList totales;
    } casos[] = {
        {"Numero", false, {"10", "20", "30"}, {"10,00", "20,00", "30,00"}},
        {"Fecha", false, {"30", "20", "10"}, {"30,00", "20,00", "10,00"}},
        {"Numero", true, {"10", "20"}, {"10,00", "20,00"}},
        {"Fecha", true, {"20", "10"}, {"20,00", "10,00"}},
    };
    for (const auto& c : casos) {
        DefinicionListado d = facturas({"Numero", "Fecha", "Total"});
        d.orden = QString::fromUtf8(c.orden);
        // The first value switches the range on; when it is false, the field and bounds stay
        // written but must have no effect.
        d.filas[0] = {c.desdeElDos, QStringLiteral("Fecha"), QStringLiteral("02-03-2024"), QStringLiteral("31-12-2024"), 10};
        const ResultadoListado r = construir(d);
        EXPECT_EQ(columna(r, "Numero"), c.numeros) << c.orden << c.desdeElDos;
        EXPECT_EQ(columna(r, "Total"), c.totales) << c.orden << c.desdeElDos;
        // This range selects in the query, so the record count falls with the rows, from 3 to 2.
        EXPECT_EQ(r.registros, c.numeros.size());
    }
}

// A total is not a stored field, so row 3 is applied to rows already read and worked out. That is
// why the count below still says 3 while one row is shown.
TEST_F(ListadoConstruido, RowThreeRangesOverATotalWithItsDecimals)
{
    tresFacturas();
    DefinicionListado d = facturas({"Numero", "Total"});
    d.sumas = true;
    // 100,20 lies above 100,19: no whole-number cut lets it in.
    d.filas[3] = {true, QStringLiteral("Total"), QStringLiteral("72,60"), QStringLiteral("100,19"), 9};
    const ResultadoListado r = construir(d);
    EXPECT_EQ(columna(r, "Numero"), QStringList{"2"});
    EXPECT_EQ(r.filaSumas, QStringList({"", "72,60"}));
    EXPECT_EQ(r.cuenta, QStringLiteral("Facturas de Venta listados: 3")); // dropped rows count
}

TEST_F(ListadoConstruido, RangesOfRowsZeroToTwoSelectInTheQuery)
{
    tresFacturas();
    DefinicionListado d = facturas({"Numero", "Fecha", "Total"});
    // The days let in invoices 2 and 3, and the customers 1 to 5 let in 1 and 2. Both ranges must
    // hold together, which leaves invoice 2.
    d.filas[0] = {true, QStringLiteral("Fecha"), QStringLiteral("01-02-2024"), QStringLiteral("29-02-2024"), 10};
    d.filas[1] = {true, QStringLiteral("Cliente"), QStringLiteral("1"), QStringLiteral("5"), 9};
    const ResultadoListado r = construir(d);
    EXPECT_EQ(columna(r, "Numero"), QStringList{"2"});
    EXPECT_EQ(columna(r, "Total"), QStringList{"72,60"});
    // Unlike a row 3 range, records left out here are not counted.
    EXPECT_EQ(r.registros, 1);
}

// Checks the two ways a customer's code turns into a name, and what each shows for customer 9, who
// has no record.
TEST_F(ListadoConstruido, AssociatedNamesAndTheBooksTaxNumbers)
{
    tresFacturas();
    DefinicionListado d = facturas({"Numero", "Cliente"});
    d.asociados = true;
    EXPECT_EQ(columna(construir(d), "Cliente"),
              QStringList({"1 - Ana López", "2 - Bernat Puig", "9 - " + kNoExiste}));
    // A bare customer code is aligned to the right; joined to its name it becomes a text and goes
    // to the left.
    EXPECT_EQ(construir(d).columnas[1].alineacion, Alineacion::Izquierda);
    // Set on the definition already prepared, so the columns stay the same and the model's effect
    // on the customer cell is seen alone.
    d.modelo = 8501;
    EXPECT_EQ(columna(construir(d), "Cliente"),
              QStringList({"Ana López.NIF:11111111H", "Bernat Puig.NIF:22222222J", kNoExiste + ".NIF:"}));
}

TEST_F(ListadoConstruido, FieldCellsByName)
{
    empresa->insertar("Clientes", {{"Codigo", 1}, {"Razon Social", "O'Brien"}, {"Codigo Postal", 8001}});
    empresa->insertar("Clientes", {{"Codigo", 2}, {"Razon Social", "Zubiri"}, {"Codigo Postal", 48001}});
    DefinicionListado d = preparar("Clientes");
    elegir(d, {"Codigo", "Razon Social", "Codigo Postal"});
    // A text bound holding a quote selects its record.
    d.filas[0] = {true, QStringLiteral("Razon Social"), QStringLiteral("O'Brien"), QStringLiteral("O'Brien"), 40};
    const ResultadoListado r = construir(d);
    ASSERT_EQ(r.filas.filas(), 1u);
    // The postal code is stored as the number 8001 and shown with five digits, 08001.
    EXPECT_EQ(r.filas.textosFila(0), QStringList({"1", "O'Brien", "08001"}));

    empresa->insertar("Recibos de Clientes", {{"Numero Recibo", 1}, {"Importe", 10}, {"Moneda", 1}});
    empresa->insertar("Recibos de Clientes", {{"Numero Recibo", 2}, {"Importe", 5.5}, {"Moneda", 2}});
    DefinicionListado recibos = preparar("Recibos de Clientes");
    elegir(recibos, {"Numero Recibo", "Moneda", "Importe"});
    recibos.sumas = true;
    const ResultadoListado rr = construir(recibos);
    EXPECT_EQ(columna(rr, "Moneda"), QStringList({"Pesetas", "Euros"}));
    // "Importe" is summed as shown, whatever its currency.
    EXPECT_EQ(columna(rr, "Importe"), QStringList({"10,00", "5,50"}));
    // 10 pesetas and 5,50 euros make 15,50, with no conversion. The sum stands second because the
    // catalogue has the amount before the currency, though the currency was chosen first.
    EXPECT_EQ(rr.filaSumas, QStringList({"", "15,50", ""}));
}

// Guards against a cell text carried over from another row. Days, customers and totals repeat in
// different combinations, so a text kept from the row before, or kept under the wrong value,
// differs from the expected one somewhere.
TEST_F(ListadoConstruido, ValuesThatComeBackShowTheirOwnTextsRowAfterRow)
{
    // Days, customers and totals that come back in later rows, beside the
    // empty day (30-12-1899 at midnight, shown blank) and the same day with a
    // time (shown), a customer 0 and a missing day: each row shows its own
    // value. One line at 21 %: 10,00 makes 12,10 and 11,00 makes 13,31.
    struct Caso {
        QVariant fecha;
        int cliente;
        double precio;
        QString fechaMostrada, clienteMostrado, totalMostrado;
    };
    // Rows 1 and 3 share the day 30-12-1899 and differ in the time, so the day alone does not
    // decide whether the cell is blank. Rows 5 and 6 tell that day from a missing one; both show
    // nothing.
    const Caso casos[] = {
        {QDateTime(QDate(2024, 3, 5), QTime(0, 0)), 1, 10, "05-03-2024", "1", "12,10"},
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 2, 11, "", "2", "13,31"},
        {QDateTime(QDate(2024, 3, 5), QTime(0, 0)), 2, 10, "05-03-2024", "2", "12,10"},
        {QDateTime(QDate(1899, 12, 30), QTime(10, 30)), 1, 11, "30-12-1899", "1", "13,31"},
        {QDateTime(QDate(2024, 3, 6), QTime(9, 0)), 0, 11, "06-03-2024", "0", "13,31"},
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 1, 10, "", "1", "12,10"},
        {QVariant(), 2, 10, "", "2", "12,10"},
        {QDateTime(QDate(2024, 3, 6), QTime(9, 0)), 1, 11, "06-03-2024", "1", "13,31"},
    };
    int numero = 0;
    // Numbered from 1 in the order of the table, so case f is on row f once the list is ordered by
    // number.
    for (const Caso& c : casos)
        documento(kFacturas, ++numero, {{"Fecha", c.fecha}, {"Cliente", c.cliente}}, {{"CORTE", 1, c.precio, 21, 6}});
    // Built with and without the total, since the other cells must be right whether or not totals
    // are worked out.
    for (const QStringList& elegidos : {QStringList{"Numero", "Fecha", "Cliente", "Total"},
                                        QStringList{"Numero", "Fecha", "Cliente"}}) {
        DefinicionListado d = facturas(elegidos);
        d.sumas = true;
        const ResultadoListado r = construir(d);
        ASSERT_EQ(r.filas.filas(), std::size(casos));
        // Four of each total: 4 × 12,10 + 4 × 13,31 = 48,40 + 53,24 = 101,64.
        if (elegidos.contains("Total"))
            EXPECT_EQ(r.filaSumas.value(3), QStringLiteral("101,64"));
        for (size_t f = 0; f < std::size(casos); ++f) {
            EXPECT_EQ(r.filas.texto(f, 1), casos[f].fechaMostrada) << f;
            EXPECT_EQ(r.filas.texto(f, 2), casos[f].clienteMostrado) << f;
            // The figure is a double although the code was stored as an integer, and customer 0
            // keeps a real 0.
            EXPECT_EQ(r.filas.valor(f, 2), QVariant(double(casos[f].cliente))) << f;
            if (elegidos.contains("Total"))
                EXPECT_EQ(r.filas.texto(f, 3), casos[f].totalMostrado) << f;
        }
        // The day's figure follows its own row too: 5 and 6 March 2024.
        EXPECT_EQ(r.filas.valor(2, 1), QVariant(QDate(2024, 3, 5)));
        // Stored with the time 9:00; the figure holds the day alone.
        EXPECT_EQ(r.filas.valor(7, 1), QVariant(QDate(2024, 3, 6)));
    }
}

// Two sums with different decimals: stock is an amount, 1,50 + 2,25 = 3,75, while the number of
// persons follows the quantity setting.
TEST_F(ListadoConstruido, StockSumsAsAnAmountAndPersonsWithTheQuantityDecimals)
{
    empresa->insertar("Articulos", {{"Referencia", "A"}, {"Stock", 1.5}});
    empresa->insertar("Articulos", {{"Referencia", "B"}, {"Stock", 2.25}});
    DefinicionListado d = preparar("Articulos");
    elegir(d, {"Referencia", "Stock"});
    d.sumas = true;
    const ResultadoListado r = construir(d);
    EXPECT_EQ(columna(r, "Stock"), QStringList({"1,50", "2,25"}));
    EXPECT_EQ(r.filaSumas, QStringList({"", "3,75"}));
    EXPECT_EQ(r.columnas[1].alineacion, Alineacion::Derecha);

    // Changed after the stock list was built and before the tickets are. Three decimals show in
    // the sum, 5,000, while the cells keep two, 2,00 and 3,00. SetUp puts the setting back to 2
    // for the next test.
    NumDecimalesCantidades = 3;
    documento(kTicketsVenta, 1, {{"Fecha", QDate(2024, 2, 29)}, {"Personas", 2}}, {{"CORTE", 1, 12.1, 21}});
    documento(kTicketsVenta, 2, {{"Fecha", QDate(2024, 2, 29)}, {"Personas", 3}}, {{"CORTE", 1, 12.1, 21}});
    DefinicionListado t = preparar("Cabecera Tickets de Venta", kTicketsVenta);
    elegir(t, {"Numero", "Personas", "Total"});
    t.sumas = true;
    const ResultadoListado rt = construir(t);
    EXPECT_EQ(columna(rt, "Personas"), QStringList({"2,00", "3,00"}));
    // A ticket's price already includes the tax: 12,10 at 21 % stays 12,10, where an invoice line
    // of 10,00 becomes 12,10.
    EXPECT_EQ(columna(rt, "Total"), QStringList({"12,10", "12,10"}));
    EXPECT_EQ(rt.filaSumas, QStringList({"", "5,000", "24,20"}));
}

// The company's setting and the list's own choice are separate. The second build below leaves the
// first on and turns the second off, and the separator goes back to its normal width.
TEST_F(ListadoConstruido, BothCurrenciesWidenTheAmountSeparators)
{
    MonedaDual = true;
    documento(kTicketsVenta, 1, {{"Personas", 2}}, {{"CORTE", 1, 12.1, 21}});
    DefinicionListado t = preparar("Cabecera Tickets de Venta", kTicketsVenta);
    elegir(t, {"Numero", "Personas", "Total"});
    t.sumas = true;
    t.dual = true;
    const ResultadoListado r = construir(t);
    // An amount with both currencies gets twice the dashes, 30 instead of 15; the persons column
    // is no amount and keeps 15.
    EXPECT_EQ(r.separador, QStringList({"", QString(15, '-'), QString(30, '-')}));
    // 12,10 euros are 2.013 pesetas (12,10 × 166,386 = 2.013,27).
    EXPECT_EQ(columna(r, "Total"), QStringList{"12,10 (2.013 pts.)"});
    t.dual = false;
    EXPECT_EQ(construir(t).separador, QStringList({"", QString(15, '-'), QString(15, '-')}));
}

// No invoice is stored. The columns and the sums strip must come out all the same, with 0,00 under
// the total and not a blank.
TEST_F(ListadoConstruido, AQueryWithNoRecordShowsZeroSums)
{
    DefinicionListado d = facturas({"Numero", "Total"});
    d.sumas = true;
    const ResultadoListado r = construir(d);
    EXPECT_TRUE(r.filas.empty());
    EXPECT_EQ(r.cuenta, QStringLiteral("Facturas de Venta listados: 0"));
    EXPECT_EQ(r.filaSumas, QStringList({"", "0,00"}));
    EXPECT_EQ(titulos(r), QStringList({"Numero", "Total"}));
}

TEST_F(ListadoConstruido, CustomersOverTheirRiskOutOfForty)
{
    // Forty customers with one invoice each of 1 × 100,00 at 21 %: a balance
    // of 121,00. Customers 5, 17 and 33 have a risk of 100,00; the others a
    // risk of 121,00, which the balance does not exceed.
    for (int c = 1; c <= 40; ++c) {
        const bool supera = c == 5 || c == 17 || c == 33;
        empresa->insertar("Clientes", {{"Codigo", c}, {"Razon Social", QStringLiteral("Cliente %1").arg(c)},
                                       {"Riesgo", supera ? 100.0 : 121.0}});
        // Invoice and customer share the number, and no receipt is stored, so the whole 1 × 100,00
        // × 1,21 = 121,00 is still owed.
        documento(kFacturas, c, {{"Fecha", QDate(2024, 1, 1)}, {"Cliente", c}}, {{"CORTE", 1, 100, 21}});
    }
    // Model 8202 brings its own columns and its rule, so nothing is chosen by hand.
    DefinicionListado d = preparar("Clientes", QString(), 8202);
    d.sumas = true;
    const ResultadoListado r = construir(d);
    EXPECT_EQ(columna(r, "Codigo"), QStringList({"5", "17", "33"}));
    EXPECT_EQ(columna(r, "Saldo Actual"), QStringList({"121,00", "121,00", "121,00"}));
    // The sums cover the three rows listed, 3 × 100,00 and 3 × 121,00, while the count below is of
    // the 40 customers read.
    EXPECT_EQ(r.filaSumas.value(int(titulos(r).indexOf("Riesgo"))), QStringLiteral("300,00"));
    EXPECT_EQ(r.filaSumas.value(int(titulos(r).indexOf("Saldo Actual"))), QStringLiteral("363,00"));
    EXPECT_EQ(r.cuenta, QStringLiteral("Clientes listados: 40"));

    // The rule holds with the risk column taken out of the list.
    d.elegidos[size_t(d.posicionCatalogo("Riesgo"))] = false;
    const ResultadoListado sinRiesgo = construir(d);
    EXPECT_EQ(columna(sinRiesgo, "Codigo"), QStringList({"5", "17", "33"}));
    EXPECT_FALSE(titulos(sinRiesgo).contains("Riesgo"));
}

// Quantities are added up per article over the invoices' lines: A has 5 + 7 = 12 and B has 3.
TEST_F(ListadoConstruido, TheBestSellersComeLargestFirstWithPaddedQuantities)
{
    for (const char* r : {"A", "B", "C"})
        empresa->insertar("Articulos", {{"Referencia", r}, {"Descripcion", QStringLiteral("Artículo %1").arg(r)}});
    documento(kFacturas, 1, {{"Fecha", QDate(2024, 1, 1)}}, {{"B", 3, 2, 21}, {"A", 5, 1, 21}});
    documento(kFacturas, 2, {{"Fecha", QDate(2024, 1, 2)}}, {{"A", 7, 1, 21}});
    const ResultadoListado r = construir(preparar("Articulos", QString(), 8901));
    EXPECT_EQ(columna(r, "Referencia"), QStringList({"A", "B"})); // C sold nothing
    // The zeros make texts compare as numbers do: "00000012" comes after "00000003", while a plain
    // "12" would sort before "3".
    EXPECT_EQ(columna(r, "Stock Vendido"), QStringList({"00000012", "00000003"}));
    EXPECT_EQ(r.columnas[0].icono, 0);
    // The mark is 2 on this column, ordered from largest to smallest, against 1 on the number that
    // orders the invoice list upwards; an unordered column has 0.
    EXPECT_EQ(r.columnas[size_t(titulos(r).indexOf("Stock Vendido"))].icono, 2);
    EXPECT_EQ(r.columnaOrdenada, int(titulos(r).indexOf("Stock Vendido")));
}

// Invoices 1 and 2 are alike but for the closing mark, so that mark alone decides that 2 is left
// out.
TEST_F(ListadoConstruido, TheClosingHistoryListsOnlyInvoicesOfAClosing)
{
    documento(kFacturas, 1, {{"Fecha", QDate(2024, 1, 1)}, {"Cierre Caja", true}}, {{"CORTE", 1, 10, 21}});
    documento(kFacturas, 2, {{"Fecha", QDate(2024, 1, 1)}, {"Cierre Caja", false}}, {{"CORTE", 1, 10, 21}});
    documento(kFacturas, 3, {{"Fecha", QDate(2024, 1, 2)}, {"Cierre Caja", true}}, {{"CORTE", 2, 10, 21}});
    const ResultadoListado r = construir(preparar(kCabeceraFacturas, kFacturas, 8805));
    EXPECT_EQ(columna(r, "Numero"), QStringList({"1", "3"}));
    EXPECT_EQ(columna(r, "Total"), QStringList({"12,10", "24,20"}));
}

TEST_F(ListadoConstruido, PurchaseListsReadTheirOwnTables)
{
    empresa->insertar("Proveedores", {{"Codigo", 4}, {"Razon Social", "Cosméticos Sur"}});
    // The document's number, 7, is what the payment below points to in "Factura"; with another
    // number the invoice would show nothing paid.
    documento("Facturas de Compra", 7, {{"Fecha", QDate(2024, 2, 1)}, {"Proveedor", 4}}, {{"TINTE", 10, 3, 21}});
    empresa->insertar("Pagos a Proveedores", {{"Numero Pago", 1}, {"Factura", 7}, {"Proveedor", 4},
                                              {"Estado", "Pagado"}, {"Importe", 10.3}, {"Moneda", 2}});
    // The class picks the purchase header and line tables, and model 8604 adds the paid and
    // pending columns.
    const ResultadoListado r = construir(preparar("Cabecera Facturas de Compra", "Facturas de Compra", 8604));
    // 10 × 3,00 at 21 %: 36,30, of which 10,30 paid.
    EXPECT_EQ(r.filas.filas(), 1u);
    EXPECT_EQ(columna(r, "Total"), QStringList{"36,30"});
    EXPECT_EQ(columna(r, "Total Pagado"), QStringList{"10,30"});
    // What is left of the total after the payment: 36,30 - 10,30 = 26,00.
    EXPECT_EQ(columna(r, "Pendiente Pago"), QStringList{"26,00"});
}

// A column is as wide as the widest of its heading and its texts; the two halves check one case
// each.
TEST_F(ListadoConstruido, AHeadingWiderThanEveryValueKeepsItsWidth)
{
    empresa->insertar("Articulos", {{"Referencia", "A"}, {"Stock", 1}});
    DefinicionListado d = preparar("Articulos");
    elegir(d, {"Referencia", "Stock Minimo"});
    // Made with the same empty argument as the one construir() uses, so the widths can be compared
    // exactly.
    const MedidorColumnas medidor({});
    const ResultadoListado r = construir(d);
    EXPECT_EQ(r.columnas[1].ancho, medidor.medir("Stock Minimo"));
    empresa->insertar("Articulos", {{"Referencia", "UNA REFERENCIA LARGA"}});
    // Built again from the same definition: the article added since is read because each build
    // runs its query anew. Its reference is now wider than the heading and sets the width.
    const ResultadoListado larga = construir(d);
    EXPECT_EQ(larga.columnas[0].ancho, medidor.medir("UNA REFERENCIA LARGA"));
}

} // namespace
