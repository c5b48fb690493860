// The ticket's line model: the grid widths from the settings, and the
// totals of the lines on screen, worked by hand and checked against the
// documents' totals engine over the same lines stored as a ticket.

#include "ApoyoPantallaTicket.h"

#include "core/AjustesFormato.h"
#include "core/modFormatos.h"
#include "pos/LineasTicket.h"
#include "printing/modTotalesDocumento.h"
#include "schema/ClasesDocumento.h"

#include <QSignalSpy>

#include <functional>
#include <map>
#include <set>

using namespace brv;

namespace {

// Prices include the tax: 12.10 at 21 % stands for a base of 10.00. The discount and the tax rate
// are percentages.
struct LineaPrueba {
    double cantidad, precio, descuento, iva;
};

// A line grid holding these lines from row 1, as the screen writes them.
void LlenarRejilla(ModeloRejillaTicket& m, const std::vector<LineaPrueba>& lineas)
{
    // Rows() counts the heading row 0 as well, hence one more than the number of lines.
    m.setRows(int(lineas.size()) + 1);
    int fila = 1;
    for (const LineaPrueba& l : lineas) {
        // References are made up as A1, A2 and so on from the row number; a test that needs others
        // writes over them afterwards.
        m.setCelda(fila, ColArticulo, QStringLiteral("A%1").arg(fila));
        m.setCelda(fila, ColCantidad, FormatearDecimales(l.cantidad, 2));
        m.setCelda(fila, ColPrecio, FormatearDecimales(l.precio, 2));
        m.setCelda(fila, ColDescuento, FormatearDecimales(l.descuento, 2));
        m.setCelda(fila, ColIva, FormatearValor(l.iva));
        ++fila;
    }
}

// Reads a shown figure back as a number. It depends on the separators in force at that moment, so
// it is used on texts made under the same settings, and the 1e-9 tolerances need it to keep double
// precision.
double v(const QString& texto) { return ConvertirTextoASingle(texto); }

// The amounts the working wrote into the grid, rows 1 to Rows − 1.
std::vector<QString> Importes(const ModeloRejillaTicket& m)
{
    std::vector<QString> r;
    for (int f = 1; f < m.Rows(); ++f)
        r.push_back(m.Celda(f, ColImporte));
    return r;
}

struct BaseEsperada {
    double base, tipo, cuota;
};

// The k-th row is compared with the k-th expected one, so the order of the rates is checked along
// with the figures.
void ComprobarBases(const TotalesTicketPantalla& t, const std::vector<BaseEsperada>& esperadas)
{
    // A failed ASSERT returns from this helper only; the calling test carries on with its next
    // check.
    ASSERT_EQ(t.bases.size(), esperadas.size());
    for (size_t k = 0; k < esperadas.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(v(t.bases[k].base), esperadas[k].base, 1e-9);
        EXPECT_NEAR(v(t.bases[k].tipo), esperadas[k].tipo, 1e-9);
        EXPECT_NEAR(v(t.bases[k].cuota), esperadas[k].cuota, 1e-9);
    }
}

TEST(AnchosLineasTicket, WidthsComeFromTheSettingsWithTheirDefaultsAndBounds)
{
    // The settings are held as key and text, just as the function under test asks for them, and
    // the expected widths run from column 0 to column 9.
    struct Caso {
        const char* nombre;
        std::map<QString, QString> ajustes;
        std::array<int, kColumnasLineaTicket> anchos;
    };
    // The columns treat bad values differently. Column 0 goes back to 1100 for anything under 10
    // or not a number, so 10 is the smallest width it accepts. Column 1 takes its default 2200
    // only when the setting is missing: 0 is kept and hides it, and "abc" also ends as 0. A
    // negative width, as in column 4, becomes 0. Columns 2, 7 and 9 stay at 2 whatever the
    // settings hold.
    const Caso casos[] = {
        {"no settings", {}, {1100, 2200, 2, 700, 1300, 600, 900, 2, 900, 2}},
        {"reference below 10", {{"AnchoCol0Ticket", "5"}}, {1100, 2200, 2, 700, 1300, 600, 900, 2, 900, 2}},
        {"reference 0", {{"AnchoCol0Ticket", "0"}}, {1100, 2200, 2, 700, 1300, 600, 900, 2, 900, 2}},
        {"reference negative", {{"AnchoCol0Ticket", "-300"}}, {1100, 2200, 2, 700, 1300, 600, 900, 2, 900, 2}},
        {"reference not a number", {{"AnchoCol0Ticket", "abc"}}, {1100, 2200, 2, 700, 1300, 600, 900, 2, 900, 2}},
        {"reference 10", {{"AnchoCol0Ticket", "10"}}, {10, 2200, 2, 700, 1300, 600, 900, 2, 900, 2}},
        {"description 0 hides it", {{"AnchoCol1Ticket", "0"}}, {1100, 0, 2, 700, 1300, 600, 900, 2, 900, 2}},
        {"description not a number", {{"AnchoCol1Ticket", "abc"}}, {1100, 0, 2, 700, 1300, 600, 900, 2, 900, 2}},
        {"description 5", {{"AnchoCol1Ticket", "5"}}, {1100, 5, 2, 700, 1300, 600, 900, 2, 900, 2}},
        {"negative width set by hand", {{"AnchoCol4Ticket", "-50"}}, {1100, 2200, 2, 700, 0, 600, 900, 2, 900, 2}},
        {"price kept from closing", {{"AnchoCol6Ticket", "1500"}}, {1100, 2200, 2, 700, 1300, 600, 1500, 2, 900, 2}},
        {"hidden columns have no keys",
         {{"AnchoCol2Ticket", "800"}, {"AnchoCol7Ticket", "800"}, {"AnchoCol9Ticket", "800"}},
         {1100, 2200, 2, 700, 1300, 600, 900, 2, 900, 2}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The widths are read through a callback, so no stored settings are touched. A missing key
        // returns a null text, which has to lead to the default, unlike a stored "0".
        const auto anchos = AnchosColumnasTicket([&c](const QString& clave) {
            const auto it = c.ajustes.find(clave);
            return it == c.ajustes.end() ? QString() : it->second;
        });
        EXPECT_EQ(anchos, c.anchos);
    }
}

TEST(AnchosLineasTicket, TaxNamesHeadTheBasesGrid)
{
    // An empty tax name falls back to IVA for the first tax and RE for the second; naming the
    // first leaves the second at its default.
    EXPECT_EQ(TitulosBasesTicket({}, {}), (QStringList{"B. Imponible", "%IVA", "Importe", "%RE", "Importe"}));
    EXPECT_EQ(TitulosBasesTicket(QStringLiteral("IGIC"), {}),
              (QStringList{"B. Imponible", "%IGIC", "Importe", "%RE", "Importe"}));
    // Ties the headings to the number of widths: a column added to one and not to the other fails
    // here.
    EXPECT_EQ(TitulosLineasTicket().size(), kColumnasLineaTicket);
}

TEST(TotalesLineasTicket, FiguresOfSmallTickets)
{
    // dto and propina are the percentages given for the whole ticket; importeDto and
    // importePropina are the amounts they should produce. neto is before the tip and total after
    // it.
    struct Caso {
        const char* nombre;
        std::vector<LineaPrueba> lineas;
        double dto, propina;
        std::vector<double> importes;
        double importeDto, neto, importePropina, total;
        std::vector<BaseEsperada> bases;
    };
    // Lines with the same rate share a row placed where the rate first appeared: 12.10 + 2.42 =
    // 14.52 at 21 % gives a base of 12.00, ahead of the 10 % row. A rate whose lines come to zero,
    // by cancelling out or by a full discount, still keeps its row. A line discount is taken
    // before the tax is split off: 2 × 5.50 = 11.00, less 20 % is 8.80, and 8.80 / 1.10 = 8.00.
    const Caso casos[] = {
        {"one line at 21 %", {{1, 12.10, 0, 21}}, 0, 0, {12.10}, 0, 12.10, 0, 12.10, {{10.00, 21, 2.10}}},
        {"ticket discount 10 %", {{1, 12.10, 0, 21}}, 10, 0, {12.10}, 1.21, 10.89, 0, 10.89, {{9.00, 21, 1.89}}},
        // 10 % of 30,25 is 3,025 → 3,03, and the net is what is left:
        // 30,25 − 3,03 = 27,22, as shown. The base is 25,00 scaled to the
        // net, 25,00 × 27,22 / 30,25 = 22,4959 → 22,50, and the VAT the
        // rest, 27,22 − 22,50 = 4,72.
        {"the net is the gross less the discount as shown", {{1, 30.25, 0, 21}}, 10, 0, {30.25}, 3.03, 27.22, 0, 27.22,
         {{22.50, 21, 4.72}}},
        // 20 / 1.21 = 16.5289 → 16.53; its VAT 3.4711 → 3.47; the tip is 10 % of 20.00.
        {"tip 10 % of 20.00", {{1, 20.00, 0, 21}}, 0, 10, {20.00}, 0, 20.00, 2.00, 22.00, {{16.53, 21, 3.47}}},
        {"rates keep their first order",
         {{1, 12.10, 0, 21}, {1, 11.00, 0, 10}, {1, 2.42, 0, 21}},
         0, 0, {12.10, 11.00, 2.42}, 0, 25.52, 0, 25.52, {{12.00, 21, 2.52}, {10.00, 10, 1.00}}},
        {"discount 100 % leaves nothing, not even a tip",
         {{1, 12.10, 0, 21}}, 100, 10, {12.10}, 12.10, 0, 0, 0, {{0, 21, 0}}},
        {"refund line is negative", {{-1, 12.10, 0, 21}}, 0, 0, {-12.10}, 0, -12.10, 0, -12.10, {{-10.00, 21, -2.10}}},
        {"lines that cancel out", {{1, 12.10, 0, 21}, {-1, 12.10, 0, 21}}, 0, 0, {12.10, -12.10}, 0, 0, 0, 0,
         {{0, 21, 0}}},
        {"rate with decimals", {{1, 10.55, 0, 5.5}}, 0, 0, {10.55}, 0, 10.55, 0, 10.55, {{10.00, 5.5, 0.55}}},
        {"line discount", {{2, 5.50, 20, 10}}, 0, 0, {8.80}, 0, 8.80, 0, 8.80, {{8.00, 10, 0.80}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ModeloRejillaTicket m(TitulosLineasTicket());
        LlenarRejilla(m, c.lineas);
        // The working returns the totals and also writes each line's amount into the grid, so the
        // amounts can only be read after this call.
        const TotalesTicketPantalla t = CalcularTotalesPantallaTicket(m, c.dto, c.propina, AjustesImportes{});
        const std::vector<QString> importes = Importes(m);
        ASSERT_EQ(importes.size(), c.importes.size());
        // Line amounts carry their own discount but not the ticket's: with 10 % off the ticket the
        // line still shows 12.10 while the net is 10.89.
        for (size_t i = 0; i < c.importes.size(); ++i)
            EXPECT_NEAR(v(importes[i]), c.importes[i], 1e-9);
        EXPECT_NEAR(v(t.importeDto), c.importeDto, 1e-9);
        EXPECT_NEAR(v(t.neto), c.neto, 1e-9);
        EXPECT_NEAR(v(t.importePropina), c.importePropina, 1e-9);
        EXPECT_NEAR(v(t.total), c.total, 1e-9);
        ComprobarBases(t, c.bases);
        // The shown bases and VAT amounts add up to the total before the tip.
        EXPECT_NEAR(v(t.sumaBases) + v(t.sumaCuotas) + v(t.importePropina), v(t.total), 1e-9);
    }
}

TEST(TotalesLineasTicket, TheEmptyLineOpensARateZeroRow)
{
    // A new grid already has one empty line row under the headings, which is why one amount is
    // expected without any line being written.
    ModeloRejillaTicket m(TitulosLineasTicket());
    const TotalesTicketPantalla t = CalcularTotalesPantallaTicket(m, 0, 0, AjustesImportes{});
    EXPECT_EQ(Importes(m), std::vector<QString>{QStringLiteral("0,00")});
    // Empty cells count as zero, the rate included, so the bases grid gets a row at 0 % and isn't
    // left without rows.
    ComprobarBases(t, {{0, 0, 0}});
    EXPECT_EQ(v(t.total), 0);
}

TEST(TotalesLineasTicket, ElevenDistinctRatesEachGetTheirRow)
{
    // Rates 1 to 11 on prices 101 to 111: a base of 100 each and a VAT
    // amount equal to the rate; bases 1100 + VAT 66 = 1166, the gross sum.
    std::vector<LineaPrueba> lineas;
    std::vector<BaseEsperada> bases;
    for (int r = 1; r <= 11; ++r) {
        lineas.push_back({1, 100.0 + r, 0, double(r)});
        bases.push_back({100, double(r), double(r)});
    }
    ModeloRejillaTicket m(TitulosLineasTicket());
    LlenarRejilla(m, lineas);
    const TotalesTicketPantalla t = CalcularTotalesPantallaTicket(m, 0, 0, AjustesImportes{});
    // The number of rows is compared too, so a rate dropped or merged past some fixed number of
    // rows would show up here.
    ComprobarBases(t, bases);
    EXPECT_NEAR(v(t.sumaBases), 1100, 1e-9);
    EXPECT_NEAR(v(t.sumaCuotas), 66, 1e-9);
    EXPECT_NEAR(v(t.total), 1166, 1e-9);
    EXPECT_NEAR(v(t.bruto), 1166, 1e-9);
}

TEST(TotalesLineasTicket, EachWorkingFollowsTheCellsAsTheyStandThen)
{
    // Two lines of 1 × 12,10 at 21 %: 24,20. Then the second line's
    // quantity becomes 3 and its price 5,00: 12,10 + 15,00 = 27,10, and the
    // first line's amount stays 12,10.
    ModeloRejillaTicket m(TitulosLineasTicket());
    LlenarRejilla(m, {{1, 12.10, 0, 21}, {1, 12.10, 0, 21}});
    const TotalesTicketPantalla antes = CalcularTotalesPantallaTicket(m, 0, 0, AjustesImportes{});
    // Compared as text, since the decimal comma and the two decimals are part of what the screen
    // shows.
    EXPECT_EQ(antes.total, QStringLiteral("24,20"));
    // Only the second row is edited. The first one's amount has to come out the same from the
    // second working.
    m.setCelda(2, ColCantidad, QStringLiteral("3"));
    m.setCelda(2, ColPrecio, QStringLiteral("5,00"));
    const TotalesTicketPantalla despues = CalcularTotalesPantallaTicket(m, 0, 0, AjustesImportes{});
    EXPECT_EQ(Importes(m), (std::vector<QString>{QStringLiteral("12,10"), QStringLiteral("15,00")}));
    EXPECT_EQ(despues.total, QStringLiteral("27,10"));

    // With the user's own separators ("." for decimals, "," for thousands)
    // the same cells read otherwise: the first line's "1,00" is 100 and
    // "12,10" is 1210, the second's "5,00" is 500: 100 × 1210 = 121,000.00
    // and 3 × 500 = 1,500.00, 122,500.00 in all.
    AjustesFormatoEmpresa& formato = AjustesFormato();
    // AjustesFormato() gives a reference to settings that the rest of the program shares, so a
    // copy is kept to put back; otherwise later tests would read and write figures with the wrong
    // separators.
    const AjustesFormatoEmpresa anterior = formato;
    formato.separadorDecimal = QLatin1Char('.');
    formato.separadorMiles = QLatin1Char(',');
    // No cell has been edited since the last working, only the separators have changed. Sums kept
    // from that working must not be used again here, or the total would still be 27.10.
    const TotalesTicketPantalla otros = CalcularTotalesPantallaTicket(m, 0, 0, AjustesImportes{});
    // Put back before the checks, which compare finished texts and so no longer depend on the
    // separators.
    formato = anterior;
    EXPECT_EQ(Importes(m), (std::vector<QString>{QStringLiteral("121,000.00"), QStringLiteral("1,500.00")}));
    EXPECT_EQ(otros.total, QStringLiteral("122,500.00"));
    EXPECT_EQ(otros.bases.at(0).tipo, QStringLiteral("21"));
}

// The input cells of every line row of `m` copied into a new grid, whose
// rows are new to the working: it adds up every line afresh.
void CopiarEntradas(const ModeloRejillaTicket& m, ModeloRejillaTicket& copia)
{
    // The amounts aren't copied, so those in the new grid can only come from its own working.
    copia.setRows(m.Rows());
    for (int f = 1; f < m.Rows(); ++f)
        for (int c : {ColArticulo, ColCantidad, ColPrecio, ColDescuento, ColIva})
            copia.setCelda(f, c, m.Celda(f, c));
}

// Compares the shown texts exactly, with no tolerance: two workings of the same cells must agree
// to the last digit and in their format.
void MismasCifras(const TotalesTicketPantalla& a, const TotalesTicketPantalla& b)
{
    EXPECT_EQ(a.bruto, b.bruto);
    EXPECT_EQ(a.dtosLineales, b.dtosLineales);
    EXPECT_EQ(a.importeDto, b.importeDto);
    EXPECT_EQ(a.neto, b.neto);
    ASSERT_EQ(a.bases.size(), b.bases.size());
    for (size_t k = 0; k < a.bases.size(); ++k) {
        EXPECT_EQ(a.bases[k].base, b.bases[k].base);
        EXPECT_EQ(a.bases[k].tipo, b.bases[k].tipo);
        EXPECT_EQ(a.bases[k].cuota, b.bases[k].cuota);
    }
    EXPECT_EQ(a.sumaBases, b.sumaBases);
    EXPECT_EQ(a.sumaCuotas, b.sumaCuotas);
    EXPECT_EQ(a.importePropina, b.importePropina);
    EXPECT_EQ(a.total, b.total);
}

TEST(TotalesLineasTicket, AWorkingAfterAnEditAgreesWithAFreshWorkingOfTheSameCells)
{
    // The working keeps the sums of the rows before the last from one time
    // to the next; after any edit its figures and amounts must be those of
    // a grid that was never worked before.
    const std::vector<LineaPrueba> tres{{2, 12.10, 0, 21}, {1, 5.50, 20, 10}, {1, 3.63, 0, 21}};
    // An edit may touch the cells, the rounding settings or both, so it receives the two by
    // reference.
    struct Caso {
        const char* nombre;
        std::function<void(ModeloRejillaTicket&, AjustesImportes&)> editar;
    };
    // The edits fall on each side of the kept sums: on the last row, which is outside them, on
    // earlier rows, which are inside, and on the row count and the settings. The amount 99,99
    // written by hand must be replaced, since the amounts are compared with those of the fresh
    // grid.
    const Caso casos[] = {
        {"nothing changed", [](ModeloRejillaTicket&, AjustesImportes&) {}},
        {"a line added at the end",
         [](ModeloRejillaTicket& m, AjustesImportes&) {
             // The row that was last now has another below it, so from here on it belongs to the
             // rows whose sums are kept.
             m.setRows(m.Rows() + 1);
             const int f = m.Rows() - 1;
             m.setCelda(f, ColArticulo, QStringLiteral("N"));
             m.setCelda(f, ColCantidad, QStringLiteral("1"));
             m.setCelda(f, ColPrecio, QStringLiteral("11,00"));
             m.setCelda(f, ColDescuento, QStringLiteral("0,00"));
             m.setCelda(f, ColIva, QStringLiteral("10"));
         }},
        {"the last line's price changed",
         [](ModeloRejillaTicket& m, AjustesImportes&) { m.setCelda(3, ColPrecio, QStringLiteral("7,26")); }},
        {"the first line's quantity changed",
         [](ModeloRejillaTicket& m, AjustesImportes&) { m.setCelda(1, ColCantidad, QStringLiteral("5")); }},
        {"a middle line's rate changed",
         [](ModeloRejillaTicket& m, AjustesImportes&) { m.setCelda(2, ColIva, QStringLiteral("4")); }},
        {"the first row removed", [](ModeloRejillaTicket& m, AjustesImportes&) { QuitarLineaTicket(m, 1); }},
        {"the last row removed", [](ModeloRejillaTicket& m, AjustesImportes&) { QuitarLineaTicket(m, 3); }},
        {"a row inserted in the middle",
         [](ModeloRejillaTicket& m, AjustesImportes&) {
             // The old rows 2 and 3 move down to 3 and 4 with their texts unchanged. The new row's
             // discount cell is left empty.
             m.InsertarFila(2);
             m.setCelda(2, ColCantidad, QStringLiteral("3"));
             m.setCelda(2, ColPrecio, QStringLiteral("2,00"));
             m.setCelda(2, ColIva, QStringLiteral("21"));
         }},
        {"a line's amount written over by hand",
         [](ModeloRejillaTicket& m, AjustesImportes&) { m.setCelda(1, ColImporte, QStringLiteral("99,99")); }},
        {"every line cleared", [](ModeloRejillaTicket& m, AjustesImportes&) { m.Limpiar(); }},
        {"three decimals in euros", [](ModeloRejillaTicket&, AjustesImportes& a) { a.NumDecimalesEuros = 3; }},
        {"no decimals in discounts",
         [](ModeloRejillaTicket& m, AjustesImportes& a) {
             // A discount with a fraction gives the setting something to act on; the 20 that stood
             // here is the same with or without decimals.
             m.setCelda(2, ColDescuento, QStringLiteral("12,5"));
             a.NumDecimalesDescuento = 0;
         }},
        {"another grid worked in between",
         [](ModeloRejillaTicket& m, AjustesImportes&) {
             // A second grid, longer and with other prices, is worked between the two workings of
             // m. Its sums must not be taken for those of m.
             ModeloRejillaTicket otra(TitulosLineasTicket());
             LlenarRejilla(otra, {{1, 1.00, 0, 21}, {1, 2.00, 0, 21}, {1, 3.00, 0, 21}, {1, 4.00, 0, 21}});
             CalcularTotalesPantallaTicket(otra, 0, 0, AjustesImportes{});
             // Only the last row changes, so the rows before it still qualify for sums kept
             // earlier.
             m.setCelda(3, ColCantidad, QStringLiteral("2"));
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ModeloRejillaTicket m(TitulosLineasTicket());
        LlenarRejilla(m, tres);
        AjustesImportes aj;
        // This first working is what leaves sums to be kept; without it the later one would start
        // afresh and the comparison would prove nothing. The 10 % discount and 5 % tip make those
        // figures count as well.
        CalcularTotalesPantallaTicket(m, 10, 5, aj);
        c.editar(m, aj);
        const TotalesTicketPantalla despues = CalcularTotalesPantallaTicket(m, 10, 5, aj);
        const std::vector<QString> importes = Importes(m);

        ModeloRejillaTicket nueva(TitulosLineasTicket());
        CopiarEntradas(m, nueva);
        // The fresh grid gets the same aj, already changed by the edit, so a difference can only
        // come from what was kept.
        MismasCifras(despues, CalcularTotalesPantallaTicket(nueva, 10, 5, aj));
        EXPECT_EQ(importes, Importes(nueva));
    }
}

TEST(TotalesLineasTicket, EntriesOneAfterAnotherAddUpAsAtTheTill)
{
    // 12,10 at 21 %, then 5,50 at 10 %, then 3,63 at 21 %, each entered on a
    // new last row and worked after it: 12,10; 17,60; 21,23. Bases at the
    // end: (12,10 + 3,63) / 1,21 = 13,00 at 21 % with 2,73 of VAT, and
    // 5,50 / 1,10 = 5,00 at 10 % with 0,50.
    const std::vector<LineaPrueba> lineas{{1, 12.10, 0, 21}, {1, 5.50, 0, 10}, {1, 3.63, 0, 21}};
    const QStringList totales{QStringLiteral("12,10"), QStringLiteral("17,60"), QStringLiteral("21,23")};
    ModeloRejillaTicket m(TitulosLineasTicket());
    // Declared outside the loop because the bases are checked on the working of the last entry.
    TotalesTicketPantalla t;
    for (size_t i = 0; i < lineas.size(); ++i) {
        // The heading row plus i + 1 lines: 2 rows for the first entry, 3 for the second, 4 for
        // the third. Each pass turns the former last row into an earlier one.
        m.setRows(int(i) + 2);
        const int f = int(i) + 1;
        m.setCelda(f, ColArticulo, QStringLiteral("A%1").arg(f));
        m.setCelda(f, ColCantidad, FormatearDecimales(lineas[i].cantidad, 2));
        m.setCelda(f, ColPrecio, FormatearDecimales(lineas[i].precio, 2));
        m.setCelda(f, ColDescuento, FormatearDecimales(lineas[i].descuento, 2));
        m.setCelda(f, ColIva, FormatearValor(lineas[i].iva));
        t = CalcularTotalesPantallaTicket(m, 0, 0, AjustesImportes{});
        EXPECT_EQ(t.total, totales[qsizetype(i)]);
    }
    EXPECT_EQ(Importes(m), (std::vector<QString>{QStringLiteral("12,10"), QStringLiteral("5,50"), QStringLiteral("3,63")}));
    ComprobarBases(t, {{13.00, 21, 2.73}, {5.00, 10, 0.50}});
}

// A grid whose rows hold these descriptions (and the same text as reference).
void RejillaDe(ModeloRejillaTicket& m, const QStringList& descripciones)
{
    m.setRows(int(descripciones.size()) + 1);
    for (int i = 0; i < descripciones.size(); ++i) {
        m.setCelda(i + 1, ColArticulo, descripciones[i]);
        m.setCelda(i + 1, ColDescripcion, descripciones[i]);
        // Each row gets its starting position as its stored line number, so a row can still be
        // recognised after it has moved.
        m.setLineaGuardada(i + 1, i + 1);
    }
}

QStringList Descripciones(const ModeloRejillaTicket& m)
{
    QStringList r;
    for (int f = 1; f < m.Rows(); ++f)
        r << m.Celda(f, ColDescripcion);
    return r;
}

TEST(FilasLineasTicket, OpeningAndRemovingLines)
{
    // actual is the row returned by the operation, the one to be current afterwards.
    struct Caso {
        const char* nombre;
        QStringList antes;
        int fila;
        bool abrir; // else remove
        QStringList despues;
        int actual;
    };
    // Opening goes to the row just below, except under an empty line, which is used itself.
    // Removing never leaves the grid without a line row: the only one is emptied instead. In these
    // removals the row returned is the last one left, so taking X from X, Y, Z gives 2, where Z
    // now stands, and not row 1.
    const Caso casos[] = {
        {"open on the only empty line reuses it", {""}, 1, true, {""}, 1},
        {"open under one line", {"X"}, 1, true, {"X", ""}, 2},
        {"open in the middle", {"X", "Y", "Z"}, 1, true, {"X", "", "Y", "Z"}, 2},
        {"remove the only empty line keeps it", {""}, 1, false, {""}, 1},
        {"remove the only line empties it", {"X"}, 1, false, {""}, 1},
        {"remove the last of two", {"X", ""}, 2, false, {"X"}, 1},
        {"remove the middle", {"X", "Y", "Z"}, 2, false, {"X", "Z"}, 2},
        {"remove the first", {"X", "Y", "Z"}, 1, false, {"Y", "Z"}, 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ModeloRejillaTicket m(TitulosLineasTicket());
        RejillaDe(m, c.antes);
        const int actual = c.abrir ? AbrirLineaDebajo(m, c.fila) : QuitarLineaTicket(m, c.fila);
        EXPECT_EQ(Descripciones(m), c.despues);
        EXPECT_EQ(actual, c.actual);
    }
}

TEST(FilasLineasTicket, MovedRowsKeepTheirStoredLineAndAReferenceAloneOpensNothing)
{
    ModeloRejillaTicket m(TitulosLineasTicket());
    RejillaDe(m, {"X", "Y", "Z"});
    QuitarLineaTicket(m, 1);
    EXPECT_EQ(m.LineaGuardada(1), 2);
    EXPECT_EQ(m.LineaGuardada(2), 3);

    ModeloRejillaTicket r(TitulosLineasTicket());
    r.setCelda(1, ColArticulo, QStringLiteral("A"));
    // The row has a reference but no description, so it still counts as empty: it is returned for
    // use and the grid stays at two rows.
    EXPECT_EQ(AbrirLineaDebajo(r, 1), 1);
    EXPECT_EQ(r.Rows(), 2);
}

TEST(FilasLineasTicket, ARowsVersionMovesOnlyWhenItsTextsChange)
{
    ModeloRejillaTicket m(TitulosLineasTicket());
    RejillaDe(m, {"X", "Y", "Z"});
    // Set up after the grid is filled, so the count starts at 0 and leaves out the signals of the
    // filling.
    QSignalSpy cambios(&m, &QAbstractItemModel::dataChanged);
    const quint64 x = m.VersionFila(1), y = m.VersionFila(2), z = m.VersionFila(3);
    EXPECT_EQ(std::set<quint64>({x, y, z}).size(), 3u);

    // Writing the text a cell already has is not a change: the version stays and no signal goes
    // out.
    m.setCelda(2, ColDescripcion, QStringLiteral("Y"));
    EXPECT_EQ(m.VersionFila(2), y) << "the same text again";
    EXPECT_EQ(cambios.count(), 0);

    m.setCelda(2, ColDescripcion, QStringLiteral("Y2"));
    const quint64 y2 = m.VersionFila(2);
    EXPECT_NE(y2, y);
    EXPECT_EQ(cambios.count(), 1);

    // X, Y2 and Z move down to rows 2, 3 and 4. The version travels with the row and doesn't
    // belong to the position, so the new row 1 needs one that none of them has.
    m.InsertarFila(1);
    EXPECT_EQ(std::set<quint64>({m.VersionFila(1), x, y2, z}).size(), 4u) << "a new row";
    EXPECT_EQ(m.VersionFila(2), x) << "a moved row keeps its version";
    EXPECT_EQ(m.VersionFila(4), z);
    m.QuitarFila(1);
    EXPECT_EQ(m.VersionFila(1), x);

    // The headings are the same as before, yet setting them renews the version of a row whose
    // texts haven't changed.
    m.setTitulos(TitulosLineasTicket());
    EXPECT_NE(m.VersionFila(1), x) << "new headings may cut cells";

    // Versions differ between grids too, even for rows with the same texts, so a version alone
    // tells which grid's row it came from.
    ModeloRejillaTicket otra(TitulosLineasTicket());
    RejillaDe(otra, {"X", "Y", "Z"});
    for (int f = 1; f < otra.Rows(); ++f)
        for (int g = 1; g < m.Rows(); ++g)
            EXPECT_NE(otra.VersionFila(f), m.VersionFila(g));
}

TEST(FilasLineasTicket, FinishingNeedsALine)
{
    struct Caso {
        const char* nombre;
        QStringList lineas;
        bool sinReferencia;
        bool terminar;
    };
    // A single row needs a reference, and a description such as "Corte" isn't enough. With two
    // line rows the ticket can be finished even when both are empty.
    const Caso casos[] = {
        {"no line", {""}, false, false},
        {"one line without reference", {"Corte"}, true, false},
        {"one line with reference", {"X"}, false, true},
        {"two line rows", {"", ""}, false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ModeloRejillaTicket m(TitulosLineasTicket());
        RejillaDe(m, c.lineas);
        // RejillaDe writes the description as the reference too, so the case without a reference
        // has to clear it again.
        if (c.sinReferencia)
            m.setCelda(1, ColArticulo, QString());
        EXPECT_EQ(SePuedeTerminarTicket(m), c.terminar);
    }
}

using TotalesTicketGuardado = pruebas::ConPantallaTicket;

TEST_F(TotalesTicketGuardado, ScreenAndStoredTicketAgreeWithSeveralRatesDiscountsAndATip)
{
    // By hand: gross 24.20 + 5.50 + 3.63 + 10.40 = 43.73; line discount 20 %
    // of 5.50 = 1.10; ticket discount 10 % of 42.63 = 4.26; net 38.37.
    // Bases 20.00 + 3.00 = 23.00 at 21 %, 4.00 at 10 %, 10.00 at 4 %, each
    // less 10 %: 20.70, 3.60, 9.00; VAT 4.347 → 4.35, 0.36, 0.36.
    // Total 33.30 + 5.07 = 38.37; tip 5 % = 1.9185 → 1.92; with tip 40.29.
    const std::vector<LineaPrueba> lineas{{2, 12.10, 0, 21}, {1, 5.50, 20, 10}, {1, 3.63, 0, 21}, {1, 10.40, 0, 4}};
    ModeloRejillaTicket m(TitulosLineasTicket());
    LlenarRejilla(m, lineas);
    AjustesImportes aj;
    const TotalesTicketPantalla t = CalcularTotalesPantallaTicket(m, 10, 5, aj);
    // The second amount is 5.50 less its 20 %, 4.40. The amounts add up to 42.63, and the gross is
    // higher by the 1.10 of line discount, 43.73.
    const std::vector<double> importes{24.20, 4.40, 3.63, 10.40};
    for (size_t i = 0; i < importes.size(); ++i)
        EXPECT_NEAR(v(m.Celda(int(i) + 1, ColImporte)), importes[i], 1e-9);
    EXPECT_NEAR(v(t.bruto), 43.73, 1e-9);
    EXPECT_NEAR(v(t.dtosLineales), 1.10, 1e-9);
    EXPECT_NEAR(v(t.importeDto), 4.26, 1e-9);
    EXPECT_NEAR(v(t.neto), 38.37, 1e-9);
    ComprobarBases(t, {{20.70, 21, 4.35}, {3.60, 10, 0.36}, {9.00, 4, 0.36}});
    EXPECT_NEAR(v(t.sumaBases), 33.30, 1e-9);
    EXPECT_NEAR(v(t.sumaCuotas), 5.07, 1e-9);
    EXPECT_NEAR(v(t.importePropina), 1.92, 1e-9);
    EXPECT_NEAR(v(t.total), 40.29, 1e-9);

    // The same lines stored as a ticket, totalled by the documents' engine.
    const qint64 numero = 30000001;
    // The header has to exist before the UPDATE below: with no row to match, the 10 % would not be
    // stored and the engine would total the ticket without it.
    ticket(numero, 1);
    empresa->bd().Execute(QStringLiteral("UPDATE [Cabecera Tickets de Venta] SET [Descuento PP]=10 WHERE [Numero]=?"),
                          {numero});
    int n = 1;
    for (const LineaPrueba& l : lineas)
        empresa->insertar(QStringLiteral("Lineas Tickets de Venta"), {{"Numero", numero},
                                                                      {"Linea", n++},
                                                                      {"Articulo", "A"},
                                                                      {"Cantidad", l.cantidad},
                                                                      {"Precio", l.precio},
                                                                      {"Descuento", l.descuento},
                                                                      {"IVA", l.iva}});
    // The engine takes a 32-bit number, and 30000001 is well within that range. No tip is stored
    // with the ticket, so the two are compared up to the net and the bases, not on the total.
    const TotalesDocumento g = CalcularTotalesDocumento(empresa->bd(), qint32(numero), kTicketsVenta, aj);
    EXPECT_NEAR(g.imp_bruto, v(t.bruto), 1e-6);
    EXPECT_NEAR(g.imp_dtoslin, v(t.dtosLineales), 1e-6);
    EXPECT_NEAR(g.imp_dtopp, v(t.importeDto), 1e-9);
    EXPECT_NEAR(g.imp_neto, v(t.neto), 1e-9);
    // The loop uses one index for both lists, so their sizes must match first.
    ASSERT_EQ(g.desglose.iva.size(), t.bases.size());
    for (size_t k = 0; k < t.bases.size(); ++k) {
        // The engine's breakdown is rounded here before comparing, as the screen's figures are
        // already rounded texts: 4.347 of VAT against 4.35.
        EXPECT_NEAR(Redondear(g.desglose.iva[k].base, 2), v(t.bases[k].base), 1e-9);
        EXPECT_NEAR(Redondear(g.desglose.iva[k].cuota, 2), v(t.bases[k].cuota), 1e-9);
    }
}

TEST_F(TotalesTicketGuardado, ALineWhoseReferenceBeginsLikeADeliveryNoteCountsOnScreenAndStored)
{
    // A ticket is never made from delivery notes: an article whose
    // reference begins "ALBARAN" or "Albaran" is a sale like any other.
    // By hand: 12.10 + 2 × 3.30 = 18.70; bases 10.00 at 21 % (VAT 2.10)
    // and 6.00 at 10 % (VAT 0.60).
    struct LineaConReferencia {
        const char* referencia;
        LineaPrueba linea;
    };
    const LineaConReferencia lineas[] = {{"ALBARAN5", {1, 12.10, 0, 21}}, {"Albaran 7", {2, 3.30, 0, 10}}};
    ModeloRejillaTicket m(TitulosLineasTicket());
    // Fills in A1 and A2 as references, which the loop below replaces; rows count from 1 and the
    // array from 0.
    LlenarRejilla(m, {lineas[0].linea, lineas[1].linea});
    for (int fila = 1; fila <= 2; ++fila)
        m.setCelda(fila, ColArticulo, QString::fromLatin1(lineas[fila - 1].referencia));
    AjustesImportes aj;
    const TotalesTicketPantalla t = CalcularTotalesPantallaTicket(m, 0, 0, aj);
    EXPECT_NEAR(v(t.total), 18.70, 1e-9);
    ComprobarBases(t, {{10.00, 21, 2.10}, {6.00, 10, 0.60}});

    const qint64 numero = 30000002;
    ticket(numero, 1);
    int n = 1;
    for (const LineaConReferencia& l : lineas)
        empresa->insertar(QStringLiteral("Lineas Tickets de Venta"), {{"Numero", numero},
                                                                      {"Linea", n++},
                                                                      {"Articulo", l.referencia},
                                                                      {"Cantidad", l.linea.cantidad},
                                                                      {"Precio", l.linea.precio},
                                                                      {"Descuento", l.linea.descuento},
                                                                      {"IVA", l.linea.iva}});
    const TotalesDocumento g = CalcularTotalesDocumento(empresa->bd(), qint32(numero), kTicketsVenta, aj);
    // Were a line left out because of its reference, the gross would be 6.60 without the first or
    // 12.10 without the second, and 0 without both.
    EXPECT_NEAR(g.imp_bruto, 18.70, 1e-6);
    // With no ticket discount or tip on the screen side, the engine's total can be compared
    // directly with the one shown.
    EXPECT_NEAR(g.imp_total, v(t.total), 1e-9);
    ASSERT_EQ(g.desglose.iva.size(), 2u);
    EXPECT_NEAR(Redondear(g.desglose.iva[0].base, 2), 10.00, 1e-9);
    EXPECT_NEAR(Redondear(g.desglose.iva[1].base, 2), 6.00, 1e-9);
}

} // namespace
