// The annual listing of large operations worked out by hand: a total equal
// to the minimum and the minimum one cent above it, 31 March against 1
// April, the prompt-payment line of 206,91, a rectifying invoice netting
// its party's invoices, a party with notes only, one with rectifying
// invoices only, the equivalence surcharge, the purchase side, other years
// left out, and the grid and file names.

#include "ApoyoListados.h"

#include "printing/modImportes.h"
#include "reports/Operaciones347.h"
#include "schema/ClasesDocumento.h"

using namespace brv;

namespace {

// Works out a year's operations by party from documents placed in the test company. documento
// inserts a header and its lines, listado runs CalcularListadoOperaciones for 2024, and
// RejillaOperaciones turns the resulting rows into the text grid. ventas lays down the shared
// sales documents and has to run before a test asks for their amounts; other tests add their own
// documents. The expected figures are net of line and prompt-payment discounts, with tax and
// surcharge added.
struct LineaOperacion {
    double cantidad, precio, iva;
    // The defaults let a plain line be written as {quantity, price, IVA}; a surcharge needs the
    // discount spelled out before it, as in {1, 100, 21, 0, 5.2}.
    double descuento = 0;
    double re = 0;
    const char* articulo = "CORTE";
};

// Fixture that builds the documents and shortens the call to the listing, with the year fixed at
// 2024 and every document in currency 2.
class Operaciones : public pruebas::ConListados {
protected:
    void documento(const QString& clase, int numero, const QDate& fecha, int tercero, const std::vector<LineaOperacion>& lineas,
                   double dpp = 0)
    {
        // The class name picks both tables and, by its ending, the party's column: Proveedor for
        // names ending in "Compra", Cliente for the rest. The prompt-payment discount sits in the
        // header, so it applies to all the document's lines.
        empresa->insertar(CabeceraDocumento(clase), {{"Numero", numero},
                                                     {"Fecha", fecha},
                                                     {clase.endsWith("Compra") ? "Proveedor" : "Cliente", tercero},
                                                     {"Descuento PP", dpp},
                                                     {"Moneda", 2}});
        int n = 1;
        for (const LineaOperacion& l : lineas)
            empresa->insertar(LineaDocumento(clase), {{"Numero", numero},     {"Linea", n++},
                                                      {"Articulo", l.articulo}, {"Cantidad", l.cantidad},
                                                      {"Precio", l.precio},   {"Descuento", l.descuento},
                                                      {"IVA", l.iva},         {"RE", l.re}});
    }
    // Customer 1: 2.483,52 at 21 % on 31 March: 3.005,06 in quarter 1.
    // Customer 2: 2 × 100, 10 % off, 5 % prompt payment, 21 % on 1 April:
    //   206,91 in quarter 2; a rectifying invoice of −50 at 21 % on
    //   31 December: −60,50 in quarter 4; 146,41 in the year.
    // Customer 3: a sales note of 100 at 21 % on 1 July: 121,00 in quarter 3.
    // Customer 4: a rectifying invoice only, −100 at 21 %: −121,00.
    // Customer 5: 100 at 21 % with 5,2 % surcharge: 126,20; and invoices of
    //   2023 and 2025 that do not count.
    void ventas()
    {
        // Customers 4 and 5 get documents below but no record here, so the listing must cope with
        // a code it cannot look up.
        empresa->insertar("Clientes", {{"Codigo", 1}, {"Razon Social", "Ana López"}, {"NIF", "11111111H"}});
        empresa->insertar("Clientes", {{"Codigo", 2}, {"Razon Social", "Bernat Puig"}, {"NIF", "22222222J"}});
        empresa->insertar("Clientes", {{"Codigo", 3}, {"Razon Social", "Carmen Ruiz"}, {"NIF", "33333333P"}});
        const QString f = QStringLiteral("Facturas de Venta"), r = QStringLiteral("Facturas Rectificativas de Venta");
        // 2.483,52 × 1,21 = 3.005,0592, rounded to 3.005,06.
        documento(f, 1, QDate(2024, 3, 31), 1, {{1, 2483.52, 21}});
        // 2 × 100 = 200; less 10 % is 180; less 5 % is 171; plus 21 % is 206,91.
        documento(f, 2, QDate(2024, 4, 1), 2, {{2, 100, 21, 10}}, 5);
        // A rectifying invoice carries its sign in the quantity and has its own numbering, so
        // number 1 here does not clash with invoice 1.
        documento(r, 1, QDate(2024, 12, 31), 2, {{-1, 50, 21}});
        documento("Notas de Venta", 1, QDate(2024, 7, 1), 3, {{1, 100, 21}});
        documento(r, 2, QDate(2024, 5, 1), 4, {{-1, 100, 21}});
        documento(f, 3, QDate(2024, 10, 1), 5, {{1, 100, 21, 0, 5.2}});
        // The last day before 2024 and the first day after it, with amounts large enough to show
        // at once in customer 5's total if either were counted.
        documento(f, 4, QDate(2023, 12, 31), 5, {{1, 9999, 21}});
        documento(f, 5, QDate(2025, 1, 1), 5, {{1, 9999, 21}});
    }
    std::vector<FilaOperaciones> listado(double minimo, const QString& tipo = QStringLiteral("Cliente"),
                                         const QString& lado = QStringLiteral("Venta"))
    {
        // The inputs go in as party type, side, year and minimum.
        return CalcularListadoOperaciones(empresa->bd(), AjustesImportesEmpresa(), {tipo, lado, 2024, minimo});
    }
    static QStringList codigos(const std::vector<FilaOperaciones>& v)
    {
        // The codes keep the order of the listing, so comparing them checks the order as well.
        QStringList t;
        for (const FilaOperaciones& f : v)
            t << f.codigo;
        return t;
    }
};

TEST_F(Operaciones, APartyIsListedFromTheMinimumUp)
{
    ventas();
    struct Caso {
        double minimo;
        QStringList listados;
    };
    // The totals are 3.005,06, 146,41, 121, −121 and 126,20 for customers 1 to 5. Customer 2's is
    // 206,91 − 60,50, so it meets the minimum of 146,41 only if the netting is done and the result
    // compares as equal. The minimum is compared with its sign: 0 leaves customer 4 out, −121 lets
    // it in, −120,99 leaves it out again.
    const Caso casos[] = {
        {3005.06, {"1"}}, // equal to the minimum
        {3005.07, {}},    // one cent above the total
        {146.41, {"1", "2"}},
        {0, {"1", "2", "3", "5"}},
        {-121, {"1", "2", "3", "4", "5"}},
        {-121.01, {"1", "2", "3", "4", "5"}},
        {-120.99, {"1", "2", "3", "5"}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(codigos(listado(c.minimo)), c.listados) << c.minimo;
}

TEST_F(Operaciones, TheQuartersAndTheGrid)
{
    ventas();
    // A minimum of −1000 lets in customer 4, whose total is negative.
    const QList<QStringList> g = RejillaOperaciones(QStringLiteral("Cliente"), listado(-1000), AjustesImportesEmpresa());
    // The first row holds the titles, the first of them named after the party type. In each other
    // row the total is the sum of the four quarters.
    const QList<QStringList> esperada = {
        {"ID Cliente", "Razón Social", "NIF/CIF", "Total", "1er Trimestre", "2º Trimestre", "3er Trimestre",
         "4º Trimestre"},
        {"1", "Ana López", "11111111H", "3.005,06", "3.005,06", "0,00", "0,00", "0,00"},
        {"2", "Bernat Puig", "22222222J", "146,41", "0,00", "206,91", "0,00", "-60,50"},
        {"3", "Carmen Ruiz", "33333333P", "121,00", "0,00", "0,00", "121,00", "0,00"},
        // A code the customers table does not hold: no name, no tax number.
        {"4", "", "", "-121,00", "0,00", "-121,00", "0,00", "0,00"},
        {"5", "", "", "126,20", "0,00", "0,00", "0,00", "126,20"},
    };
    EXPECT_EQ(g, esperada);
}

TEST_F(Operaciones, TheAmountOfAPartyInAPeriod)
{
    ventas();
    const AjustesImportes a = AjustesImportesEmpresa();
    // The minimum of 0 does not cut these amounts: customer 2's −60,50 still comes back in full.
    const EntradasOperaciones e{QStringLiteral("Cliente"), QStringLiteral("Venta"), 2024, 0};
    struct Caso {
        const char* cliente;
        QDate desde, hasta;
        double facturas, rectificativas, notas;
    };
    // Invoices, rectifying invoices and notes are read by separate functions, so each case expects
    // its amount in one column and zero in the others. Both dates of the period count: 31 March is
    // the last day of the first case and 1 April the first day of the third.
    const Caso casos[] = {
        {"1", QDate(2024, 1, 1), QDate(2024, 3, 31), 3005.06, 0, 0},
        {"1", QDate(2024, 4, 1), QDate(2024, 6, 30), 0, 0, 0},
        {"2", QDate(2024, 4, 1), QDate(2024, 6, 30), 206.91, 0, 0},
        {"2", QDate(2024, 10, 1), QDate(2024, 12, 31), 0, -60.50, 0},
        {"3", QDate(2024, 7, 1), QDate(2024, 9, 30), 0, 0, 121},
    };
    for (const Caso& c : casos) {
        const QString cliente = QString::fromUtf8(c.cliente);
        // With a tolerance of 1e-9 the amounts must already be rounded to cents: the unrounded
        // 3.005,0592 would fail.
        EXPECT_NEAR(DevolverImporteTrimestral(empresa->bd(), a, e, cliente, c.desde, c.hasta), c.facturas, 1e-9);
        EXPECT_NEAR(DevolverImporteTrimestralRec(empresa->bd(), a, e, cliente, c.desde, c.hasta), c.rectificativas, 1e-9);
        EXPECT_NEAR(DevolverImporteTrimestralNotas(empresa->bd(), a, e, cliente, c.desde, c.hasta), c.notas, 1e-9);
    }
}

TEST_F(Operaciones, ADeliveryNoteReferenceAddsTheNotesLinesUnderTheInvoicesDiscount)
{
    // Delivery note 7: 2 × 100 at 21 %, 10 % off; the invoice's 5 % prompt
    // payment: 2 × 100 × 0,9 × 0,95 × 1,21 = 206,91.
    empresa->insertar("Cabecera Albaranes de Venta", {{"Numero", 7}, {"Fecha", QDate(2023, 1, 1)}, {"Cliente", 1}});
    empresa->insertar("Lineas Albaranes de Venta", {{"Numero", 7}, {"Linea", 1}, {"Articulo", "TINTE"}, {"Cantidad", 2},
                                                    {"Precio", 100}, {"Descuento", 10}, {"IVA", 21}});
    // The line itself has no price and no tax; its article, ALBARAN7, points at delivery note 7,
    // whose lines give the whole amount. The note is dated 2023 but the invoice 2024, so the
    // invoice's date decides the year and the quarter.
    documento("Facturas de Venta", 1, QDate(2024, 2, 1), 1, {{1, 0, 0, 0, 0, "ALBARAN7"}}, 5);
    const std::vector<FilaOperaciones> v = listado(0);
    // An assertion that stops the test, since v[0] is read next.
    ASSERT_EQ(v.size(), 1u);
    EXPECT_NEAR(v[0].total, 206.91, 1e-9);
    // trimestres counts from 0, so index 0 is the first quarter.
    EXPECT_NEAR(v[0].trimestres[0], 206.91, 1e-9);
}

TEST_F(Operaciones, SuppliersFromThePurchaseSide)
{
    // The sales are put in as well, to show that none of them reaches the purchase side.
    ventas();
    empresa->insertar("Proveedores", {{"Codigo", 6}, {"Razon Social", "Cosmética Norte"}, {"NIF", "B12345678"}});
    // 10 × 400 × 1,21 = 4.840 in quarter 1; the note below adds 121 on the last day of quarter 3,
    // for a total of 4.961.
    documento("Facturas de Compra", 1, QDate(2024, 2, 1), 6, {{10, 400, 21}});
    documento("Notas de Compra", 1, QDate(2024, 9, 30), 6, {{1, 100, 21}});
    const QList<QStringList> g =
        RejillaOperaciones(QStringLiteral("Proveedor"), listado(3005.06, QStringLiteral("Proveedor"), QStringLiteral("Compra")),
                           AjustesImportesEmpresa());
    ASSERT_EQ(g.size(), 2);
    EXPECT_EQ(g[0][0], QStringLiteral("ID Proveedor"));
    EXPECT_EQ(g[1], QStringList({"6", "Cosmética Norte", "B12345678", "4.961,00", "4.840,00", "0,00", "121,00", "0,00"}));
    // The party type is part of the name, so the two listings do not share a file name.
    EXPECT_NE(NombreFicheroOperaciones(QStringLiteral("Cliente"), QStringLiteral(".txt")),
              NombreFicheroOperaciones(QStringLiteral("Proveedor"), QStringLiteral(".txt")));
}

TEST_F(Operaciones, AYearWithoutInvoicesGivesTheTitleRowAlone)
{
    // A minimum of 0 would admit a total of zero, yet without documents no party gets a row.
    EXPECT_EQ(RejillaOperaciones(QStringLiteral("Cliente"), listado(0), AjustesImportesEmpresa()).size(), 1);
    // The dates stand on both sides of a quarter's end, and on the last day of the year.
    EXPECT_EQ(Trimestre(QDate(2024, 3, 31)), 1);
    EXPECT_EQ(Trimestre(QDate(2024, 4, 1)), 2);
    EXPECT_EQ(Trimestre(QDate(2024, 12, 31)), 4);
}

} // namespace
