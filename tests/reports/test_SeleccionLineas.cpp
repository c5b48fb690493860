// The line selection worked out by hand on a small company: the rows of an
// article in their order (tickets, delivery notes, invoices, each from the
// highest number down) with their parties, employees, prices and amounts;
// the subtotals and totals; "Solo Subtotales"; an article summing to zero;
// the purchase side; each range row and the rows it leaves alone; the
// employee build; the family field; a line without its header; a bound that
// does not read.

#include "ApoyoListados.h"

#include "core/ModGlobales.h"
#include "platform/Errores.h"
#include "printing/modImportes.h"
#include "reports/selection/SeleccionLineas.h"
#include "schema/ClasesDocumento.h"

using namespace brv;

namespace {

// One document line as a test writes it, in the order article, quantity, price, discount per cent,
// VAT per cent. Employee and description come last with defaults, so lines that do not need them
// can leave them out.
struct LineaVendida {
    const char* articulo;
    double cantidad, precio, descuento, iva;
    int empleado = 0;
    const char* descripcion = "";
};

// Fixture that writes documents into a test company, builds a selection from them and turns the
// result into plain text lists to compare.
class SeleccionLineas : public pruebas::ConListados {
protected:
    // Writes a header and its lines, numbered from 1. An invalid date means no header at all,
    // which is how a test gets lines without one; the party is then not stored anywhere. The class
    // name decides the rest: names ending in "Compra" store the party as Proveedor and the others
    // as Cliente.
    void documento(const QString& clase, int numero, const QDate& fecha, int tercero, const std::vector<LineaVendida>& lineas,
                   QVariantMap cabecera = {})
    {
        if (fecha.isValid()) {
            cabecera.insert("Numero", numero);
            cabecera.insert("Fecha", fecha);
            cabecera.insert("Moneda", 2);
            cabecera.insert(clase.endsWith("Compra") ? "Proveedor" : "Cliente", tercero);
            empresa->insertar(CabeceraDocumento(clase), cabecera);
        }
        int n = 1;
        for (const LineaVendida& l : lineas) {
            QVariantMap v{{"Numero", numero},         {"Linea", n++},           {"Articulo", l.articulo},
                          {"Cantidad", l.cantidad},   {"Precio", l.precio},     {"Descuento", l.descuento},
                          {"IVA", l.iva},             {"Descripcion", l.descripcion}};
            // The employee is written only on the lines of sales documents; purchase lines go in
            // without that field.
            if (!clase.endsWith("Compra"))
                v.insert("Empleado", l.empleado);
            empresa->insertar(LineaDocumento(clase), v);
        }
    }
    // Articles CERA (no lines), CORTE (family 1) and TINTE (family 2);
    // customer 1; employees 3 and 4. By hand:
    //  ticket 7 (till 2, 18:00, customer 9 unknown): CORTE 1 × 24,20 at 21 %: price and amount 20,00;
    //  ticket 5 (till 1, 10:00): CORTE 2 × 12,10, 10 % off, 21 %: price 10,00, amount 18,00;
    //  delivery note 2: CORTE 1 × 15,00: 15,00;
    //  invoice 4: CORTE 3 × 10,00, 25 % off: 22,50; TINTE 2 × 30,00: 60,00.
    // CORTE adds 7,00 and 75,50; TINTE 2,00 and 60,00; in all 9,00 and 135,50.
    void ventas()
    {
        // Ticket prices carry VAT and the others do not, which explains the different sums: ticket
        // 5 is 12,10 / 1,21 = 10,00, times 2 less 10 % = 18,00, while invoice 4 is simply 3 ×
        // 10,00 less 25 % = 22,50.
        empresa->insertar("Articulos", {{"Referencia", "CERA"}, {"Descripcion", "Cera"}, {"Familia", 1}});
        empresa->insertar("Articulos", {{"Referencia", "CORTE"}, {"Descripcion", "Corte de pelo"}, {"Familia", 1}});
        empresa->insertar("Articulos", {{"Referencia", "TINTE"}, {"Descripcion", "Tinte"}, {"Familia", 2}});
        empresa->insertar("Clientes", {{"Codigo", 1}, {"Razon Social", "Ana López"}});
        empresa->insertar("Empleados", {{"Codigo", 3}, {"Nombre", "Marta"}});
        empresa->insertar("Empleados", {{"Codigo", 4}, {"Nombre", "Luis"}});
        const QString tickets = QStringLiteral("Tickets de Venta");
        // The line's description differs from the article's "Corte de pelo" on purpose of the
        // checks: by article the rows show the article's text, by employee the line's own. The
        // hour is a date-time on FechaCero().
        documento(tickets, 5, QDate(2024, 3, 1), 1, {{"CORTE", 2, 12.10, 10, 21, 3, "Corte señora"}},
                  {{"Caja", 1}, {"Hora", QDateTime(FechaCero(), QTime(10, 0))}});
        documento(tickets, 7, QDate(2024, 3, 2), 9, {{"CORTE", 1, 24.20, 0, 21, 3, "Corte niño"}},
                  {{"Caja", 2}, {"Hora", QDateTime(FechaCero(), QTime(18, 0))}});
        documento("Albaranes de Venta", 2, QDate(2024, 3, 3), 1, {{"CORTE", 1, 15, 0, 21}});
        documento("Facturas de Venta", 4, QDate(2024, 3, 4), 1, {{"CORTE", 3, 10, 25, 21}, {"TINTE", 2, 30, 0, 21}});
    }
    // Builds by article and hands back the result. Tests that expect an exception call
    // lista_por_articulo directly, because they declare the result themselves.
    SeleccionConstruida porArticulo(const EntradasSeleccion& e)
    {
        SeleccionConstruida r;
        lista_por_articulo(empresa->bd(), e, AjustesImportesEmpresa(), r);
        return r;
    }
    SeleccionConstruida porEmpleado(const EntradasSeleccion& e)
    {
        SeleccionConstruida r;
        lista_por_empleado(empresa->bd(), e, AjustesImportesEmpresa(), r);
        return r;
    }
    // Leaves the ranges and the model as EntradasSeleccion sets them; with these the tests get the
    // rows of ventas() unrestricted and grouped by article.
    static EntradasSeleccion entradas(const QString& tipo = QStringLiteral("Ventas"))
    {
        EntradasSeleccion e;
        e.tipo = tipo;
        return e;
    }
    static QList<QStringList> filas(const SeleccionConstruida& r)
    {
        QList<QStringList> t;
        for (size_t f = 0; f < r.filas.filas(); ++f)
            t << r.filas.textosFila(f);
        return t;
    }
    // "T7", "A2", "F4", "S" for a subtotal: the rows' kinds and numbers.
    static QStringList documentos(const SeleccionConstruida& r)
    {
        // The subtotal flags run parallel to the rows, so the same index serves both. Column 0
        // gives the letter and column 1 the number: "Facturas de Venta" and "4" become "F4".
        QStringList t;
        for (size_t f = 0; f < r.filas.filas(); ++f)
            t << (r.subtotal[f] ? QStringLiteral("S") : r.filas.texto(f, 0).left(1) + r.filas.texto(f, 1));
        return t;
    }
};

TEST_F(SeleccionLineas, AnArticlesRowsComeAsTicketsDeliveryNotesAndInvoicesThenItsSubtotal)
{
    ventas();
    const SeleccionConstruida r = porArticulo(entradas());
    EXPECT_EQ(r.filas.columnas(), 11);
    // CERA has no lines and gets neither row nor subtotal. Customer 9 is not in the table, so the
    // number stays and the name is replaced by the notice. Employee columns are empty outside
    // tickets.
    const QList<QStringList> esperadas = {
        {"Tickets de Venta", "7", "02-03-2024", "9 -  ¡¡ NO EXISTE !! ", "3", "Marta", "CORTE", "Corte de pelo", "1,00",
         "20,00", "20,00"},
        {"Tickets de Venta", "5", "01-03-2024", "1 - Ana López", "3", "Marta", "CORTE", "Corte de pelo", "2,00", "10,00",
         "18,00"},
        {"Albaranes de Venta", "2", "03-03-2024", "1 - Ana López", "", "", "CORTE", "Corte de pelo", "1,00", "15,00",
         "15,00"},
        {"Facturas de Venta", "4", "04-03-2024", "1 - Ana López", "", "", "CORTE", "Corte de pelo", "3,00", "10,00",
         "22,50"},
        {"Subtotal Artículo:", "", "", "", "", "", "CORTE", "Corte de pelo", "7,00", "", "75,50"},
        {"Facturas de Venta", "4", "04-03-2024", "1 - Ana López", "", "", "TINTE", "Tinte", "2,00", "30,00", "60,00"},
        {"Subtotal Artículo:", "", "", "", "", "", "TINTE", "Tinte", "2,00", "", "60,00"},
    };
    EXPECT_EQ(filas(r), esperadas);
    // One flag per row of the list above: the fifth row closes CORTE and the seventh closes TINTE.
    EXPECT_EQ(r.subtotal, std::vector<bool>({false, false, false, false, true, false, true}));
    EXPECT_TRUE(r.terminado);
    EXPECT_EQ(r.sumaCantidad, QStringLiteral("9,00"));
    // 75,50 + 60,00: the subtotal rows are not added a second time.
    EXPECT_EQ(r.sumaImporte, QStringLiteral("135,50"));
    // Counts listed lines and not distinct documents: four for CORTE and one for TINTE, with
    // invoice 4 in both.
    EXPECT_EQ(r.cuenta, QStringLiteral("Documentos listados: 5"));
}

TEST_F(SeleccionLineas, OnlySubtotalsKeepsTheTotalsAndCountsNoLines)
{
    ventas();
    EntradasSeleccion e = entradas();
    e.soloSubtotales = true;
    const SeleccionConstruida r = porArticulo(e);
    EXPECT_EQ(documentos(r), QStringList({"S", "S"}));
    // Column 10 is the amount. The first subtotal is still 75,50, so the lines were added up even
    // though they are not listed.
    EXPECT_EQ(r.filas.texto(0, 10), QStringLiteral("75,50"));
    EXPECT_EQ(r.sumaCantidad, QStringLiteral("9,00"));
    EXPECT_EQ(r.sumaImporte, QStringLiteral("135,50"));
    // The count follows the listed lines, so it drops to 0 while the sums stay the same as in the
    // full list.
    EXPECT_EQ(r.cuenta, QStringLiteral("Documentos listados: 0"));
}

TEST_F(SeleccionLineas, AnArticleSummingToZeroListsItsLinesWithoutASubtotal)
{
    empresa->insertar("Articulos", {{"Referencia", "BONO"}, {"Descripcion", "Bono"}});
    documento("Facturas de Venta", 1, QDate(2024, 3, 1), 1, {{"BONO", 1, 10, 0, 21}});
    // Quantity and amount both cancel: 1 − 1 = 0 and 10,00 − 10,00 = 0,00. The two lines stay in
    // the list and in the count, and only the subtotal goes.
    documento("Facturas de Venta", 2, QDate(2024, 3, 2), 1, {{"BONO", -1, 10, 0, 21}});
    const SeleccionConstruida r = porArticulo(entradas());
    EXPECT_EQ(documentos(r), QStringList({"F2", "F1"}));
    EXPECT_EQ(r.sumaCantidad, QStringLiteral("0,00"));
    EXPECT_EQ(r.cuenta, QStringLiteral("Documentos listados: 2"));
}

TEST_F(SeleccionLineas, PurchasesListDeliveryNotesAndInvoicesOfSuppliers)
{
    // The sales are there to show that they stay out: CORTE has only sales lines and must give no
    // row or subtotal under "Compras".
    ventas();
    empresa->insertar("Proveedores", {{"Codigo", 6}, {"Razon Social", "Cosmética Norte"}});
    documento("Albaranes de Compra", 3, QDate(2024, 3, 5), 6, {{"TINTE", 4, 5, 0, 21}});
    documento("Facturas de Compra", 8, QDate(2024, 3, 6), 6, {{"TINTE", 1, 5.5, 0, 21}});
    const SeleccionConstruida r = porArticulo(entradas(QStringLiteral("Compras")));
    // The fourth heading is the one that changes with the type, as the party is a supplier in one
    // case and a customer in the other.
    EXPECT_EQ(ColumnasSeleccion(QStringLiteral("Compras"))[3].titulo, QStringLiteral("Proveedor"));
    EXPECT_EQ(ColumnasSeleccion(QStringLiteral("Ventas"))[3].titulo, QStringLiteral("Cliente"));
    // Prices are taken without VAT, as typed: 4 × 5,00 = 20,00 and 1 × 5,50 = 5,50, together 25,50
    // for a quantity of 5,00.
    const QList<QStringList> esperadas = {
        {"Albaranes de Compra", "3", "05-03-2024", "6 - Cosmética Norte", "", "", "TINTE", "Tinte", "4,00", "5,00",
         "20,00"},
        {"Facturas de Compra", "8", "06-03-2024", "6 - Cosmética Norte", "", "", "TINTE", "Tinte", "1,00", "5,50",
         "5,50"},
        {"Subtotal Artículo:", "", "", "", "", "", "TINTE", "Tinte", "5,00", "", "25,50"},
    };
    EXPECT_EQ(filas(r), esperadas);
}

TEST_F(SeleccionLineas, EachRangeRowRestrictsTheRowsItApplesTo)
{
    ventas();
    struct Caso {
        int fila;
        const char *desde, *hasta;
        QStringList esperados;
    };
    // Both bounds are inclusive: the dates 02-03 to 03-03 keep ticket 7 and delivery note 2, and
    // drop ticket 5 of the 1st and invoice 4 of the 4th. With invoice 4 gone TINTE has no lines,
    // so its subtotal goes too. Customer 1 alone drops ticket 7, whose customer is 9.
    const Caso casos[] = {
        {kRangoTercero, "1", "1", {"T5", "A2", "F4", "S", "F4", "S"}},
        {kRangoArticulo, "TINTE", "TINTE", {"F4", "S"}},
        {kRangoFecha, "02-03-2024", "03-03-2024", {"T7", "A2", "S"}},
        // Time, till and employee leave delivery notes and invoices alone.
        {kRangoHora, "9:00", "12:00", {"T5", "A2", "F4", "S", "F4", "S"}},
        {kRangoCaja, "2", "2", {"T7", "A2", "F4", "S", "F4", "S"}},
        {kRangoEmpleado, "4", "9", {"A2", "F4", "S", "F4", "S"}},
    };
    for (const Caso& c : casos) {
        // A fresh set for each case, so that only the row under test restricts the list.
        EntradasSeleccion e = entradas();
        e.rangos[size_t(c.fila)] = {true, QString::fromUtf8(c.desde), QString::fromUtf8(c.hasta)};
        EXPECT_EQ(documentos(porArticulo(e)), c.esperados) << "row " << c.fila;
        // An unticked row keeps its bounds and restricts nothing.
        e.rangos[size_t(c.fila)].activa = false;
        EXPECT_EQ(documentos(porArticulo(e)), QStringList({"T7", "T5", "A2", "F4", "S", "F4", "S"})) << "row " << c.fila;
    }
}

TEST_F(SeleccionLineas, ByFamilyRowOneRangesOverTheFamilyField)
{
    ventas();
    EntradasSeleccion e = entradas();
    // The model names the article field that the article row then ranges over. Family 2 holds only
    // TINTE, which leaves invoice 4 and its subtotal.
    e.modelo = QStringLiteral("Familia");
    e.rangos[kRangoArticulo] = {true, QStringLiteral("2"), QStringLiteral("2")};
    EXPECT_EQ(documentos(porArticulo(e)), QStringList({"F4", "S"}));
    e.rangos[kRangoArticulo] = {true, QStringLiteral("1"), QStringLiteral("1")};
    // The same row works in the employee build: both tickets sell CORTE, of family 1, to the one
    // employee with sales, hence a single subtotal.
    EXPECT_EQ(documentos(porEmpleado(e)), QStringList({"T7", "T5", "S"}));
    // A model that cannot be used as a field raises a numbered error instead of giving an empty
    // list.
    e.modelo = QStringLiteral("Sabor");
    SeleccionConstruida r;
    EXPECT_THROW(lista_por_articulo(empresa->bd(), e, AjustesImportesEmpresa(), r), ErrorNumerado);
}

TEST_F(SeleccionLineas, ByEmployeeTheEmployeesOwnCodeAndNameAndTheLinesArticle)
{
    ventas();
    const SeleccionConstruida r = porEmpleado(entradas());
    // Only tickets enter this build, so the delivery note and the invoice are missing. The
    // subtotal carries the employee's code and name and leaves the article columns empty: 20,00 +
    // 18,00 = 38,00. Luis has no lines and gets no row.
    const QList<QStringList> esperadas = {
        {"Tickets de Venta", "7", "02-03-2024", "9 -  ¡¡ NO EXISTE !! ", "3", "Marta", "CORTE", "Corte niño", "1,00",
         "20,00", "20,00"},
        {"Tickets de Venta", "5", "01-03-2024", "1 - Ana López", "3", "Marta", "CORTE", "Corte señora", "2,00", "10,00",
         "18,00"},
        {"Subtotal Empleado:", "", "", "", "3", "Marta", "", "", "3,00", "", "38,00"},
    };
    EXPECT_EQ(filas(r), esperadas);
    EXPECT_EQ(r.cuenta, QStringLiteral("Documentos listados: 2"));

    EntradasSeleccion e = entradas();
    // Employee 4 exists but sold nothing, so the result is empty, without even a subtotal.
    e.rangos[kRangoEmpleado] = {true, QStringLiteral("4"), QStringLiteral("4")};
    EXPECT_TRUE(porEmpleado(e).filas.empty());
    // Purchases have no tickets: nothing is listed.
    const SeleccionConstruida compras = porEmpleado(entradas(QStringLiteral("Compras")));
    EXPECT_TRUE(compras.filas.empty());
    EXPECT_EQ(compras.sumaImporte, QStringLiteral("0,00"));
    EXPECT_EQ(compras.cuenta, QStringLiteral("Documentos listados: 0"));
}

TEST_F(SeleccionLineas, ALineWithoutItsHeaderIsListedWithoutDateOrCurrency)
{
    empresa->insertar("Articulos", {{"Referencia", "CORTE"}, {"Descripcion", "Corte"}});
    // The invalid date makes documento() skip the header, so the line of invoice 99 stands alone.
    documento("Facturas de Venta", 99, QDate(), 0, {{"CORTE", 1, 15.5, 0, 21}});
    const SeleccionConstruida r = porArticulo(entradas());
    ASSERT_EQ(r.filas.filas(), 2u);
    // With no header the date and the customer's code are empty, leaving only the separator and
    // the notice. Without a currency the price and amount of 15,5 come out as a whole 16.
    EXPECT_EQ(r.filas.textosFila(0),
              QStringList({"Facturas de Venta", "99", "", " -  ¡¡ NO EXISTE !! ", "", "", "CORTE", "Corte", "1,00", "16",
                           "16"}));
    // The subtotal adds the rounded amount of the row, 16, and not the 15,5 that was stored.
    EXPECT_EQ(r.filas.texto(1, 10), QStringLiteral("16,00"));
}

TEST_F(SeleccionLineas, ABoundThatDoesNotReadEndsTheBuildWithNothingListed)
{
    ventas();
    struct Caso {
        int fila;
        const char *desde, *hasta;
    };
    // One bound of each kind: a day that February does not have, a word where a number goes, an
    // empty hour and an empty article. For a ticked row an empty bound is an error and does not
    // mean "no limit".
    for (const Caso& c : {Caso{kRangoFecha, "31-02-2024", "03-03-2024"}, Caso{kRangoTercero, "uno", "2"},
                          Caso{kRangoHora, "9:00", ""}, Caso{kRangoArticulo, "", "Z"}}) {
        EntradasSeleccion e = entradas();
        e.rangos[size_t(c.fila)] = {true, QString::fromUtf8(c.desde), QString::fromUtf8(c.hasta)};
        // Declared outside the call so that it can still be looked at after the exception: no
        // rows, and terminado still false.
        SeleccionConstruida r;
        EXPECT_THROW(lista_por_articulo(empresa->bd(), e, AjustesImportesEmpresa(), r), ErrorNumerado) << c.fila;
        EXPECT_TRUE(r.filas.empty());
        EXPECT_FALSE(r.terminado);
    }
}

// A plain TEST, because adjusting widths needs no company. Widths count 567 to the centimetre, so
// 5670 is 10 cm.
TEST(SeleccionImpresa, AListWiderThanThePageNarrowsToItsMargin)
{
    ListaImprimible l;
    l.tamanoFuente = 9;
    l.columnas = {{QStringLiteral("A"), 5670, Alineacion::Izquierda}, {QStringLiteral("B"), 5670, Alineacion::Derecha}};
    // 20 cm of columns on a page of 15 cm less its 1 cm margin: all narrow to 0,7.
    const ListaImprimible estrecha = AjustarListaAlAncho(l, 15);
    const double cm = (estrecha.columnas[0].ancho + estrecha.columnas[1].ancho) / 567.0;
    EXPECT_LE(cm, 14.0);
    // The lower limit leaves room for a width losing its fraction: 14 cm are 7938 units and 13,99
    // cm about 7932.
    EXPECT_GT(cm, 13.99);
    EXPECT_NEAR(estrecha.tamanoFuente, 6.3, 1e-9);
    // A list that fits stays as it is.
    const ListaImprimible igual = AjustarListaAlAncho(l, 21.1);
    EXPECT_EQ(igual.columnas[0].ancho, 5670);
    EXPECT_EQ(igual.tamanoFuente, 9);
}

TEST_F(SeleccionLineas, TheFileNameAndTheFilterLine)
{
    EXPECT_EQ(NombreFicheroSeleccion(QStringLiteral("Ventas")), QStringLiteral("Seleccion de Ventas.txt"));
    // Empty bounds keep their words, so the line still shows that the filter was there with
    // nothing typed in it.
    EXPECT_EQ(LineaFiltroSeleccion(QStringLiteral("Cliente"), QString(), QString()),
              QStringLiteral("Cliente Desde: Hasta:"));
    EXPECT_EQ(LineaFiltroSeleccion(QStringLiteral("Prov."), QStringLiteral("1"), QStringLiteral("9")),
              QStringLiteral("Prov. Desde:1 Hasta:9"));
}

} // namespace
