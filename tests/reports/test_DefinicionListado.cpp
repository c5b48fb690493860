// The list definition: the field catalogue the set-up makes for a table or
// document kind, the calculated fields and document entries with their type
// words, and the captions.

#include "ApoyoListados.h"

#include "core/ModGlobales.h"
#include "platform/dao/Dao.h"
#include "reports/lists/DefinicionListado.h"

using namespace brv;

namespace {

// Adds nothing to its base. Some tests call the catalogue functions directly with rates of their
// own; the others look at the definition that preparar returns for a table.
class CatalogoListado : public pruebas::ConListados {};

TEST_F(CatalogoListado, TypeWordsByNameExactlyAsWritten)
{
    // Two rows of five slots: the first gives the Base and IVA rates, the second the RE rates. A
    // name such as IVA 21% is recognised only because a slot holds 21.
    const TasasListado tasas{{0, 21, 10, 4, 0}, {0, 5.2, 1.4, 0.5, 0}};
    const struct {
        const char* nombre;
        const char* tipo;
    } casos[] = {
        {"Referencia", ""},            // a table field
        {"hora", ""},                  // case counts
        {"Hora", "hora"},
        {"Base 0%", "importe"},        // slot 0 holds rate 0
        {"IVA 21%", "importe"},
        {"RE 5,2%", "importe"},        // the rate with the program's decimal comma
        {"RE 5.2%", ""},
        {"Base 7%", ""},               // no slot holds that rate
        {"Stock Vendido", "cantidad"},
        {"Personas", "cantidad"},
        {"Tickets Incluidos", "fecha"},
        {"Fecha Ultima Compra", "fecha"},
        {"Pendiente Pago", "importe"},
        {"Nº Total Facturas", "cantidad"},
    };
    // An empty type word means the name is not a calculated field. The match is exact: RE 5,2% is
    // found and RE 5.2% is not.
    for (const auto& c : casos)
        EXPECT_EQ(TipoCampoCalculado(QString::fromUtf8(c.nombre), tasas), QString::fromUtf8(c.tipo)) << c.nombre;
}

TEST_F(CatalogoListado, TheFifteenRateEntriesFollowTheSlots)
{
    const TasasListado tasas{{0, 21, 10, 4, 0}, {0, 5.2, 1.4, 0.5, 0}};
    // Three groups of five, each in slot order. Slots 0 and 4 both hold 0, so Base 0%, IVA 0% and
    // RE 0% come twice: repeated rates are kept, which holds the count at fifteen and each entry
    // at its slot's place.
    EXPECT_EQ(EntradasTasas(tasas),
              QStringList({"Base 0%", "Base 21%", "Base 10%", "Base 4%", "Base 0%", "IVA 0%", "IVA 21%", "IVA 10%",
                           "IVA 4%", "IVA 0%", "RE 0%", "RE 5,2%", "RE 1,4%", "RE 0,5%", "RE 0%"}));
}

TEST_F(CatalogoListado, DocumentEntriesByKind)
{
    const TasasListado tasas{{0, 21, 10, 4, 0}, {0, 5.2, 1.4, 0.5, 0}};
    const QStringList factura = EntradasDocumento(QStringLiteral("Facturas de Venta"), tasas);
    EXPECT_EQ(factura.count(QStringLiteral("Importe RE")), 1);
    // Seven entries before the rates, the fifteen rates, three after them, and five that sales
    // invoices add at the end. A change in one group moves the positions of those behind it.
    EXPECT_EQ(factura.size(), 7 + 15 + 3 + 5);
    EXPECT_EQ(factura.last(), QStringLiteral("Tickets Incluidos"));
    const QStringList ticket = EntradasDocumento(QStringLiteral("Tickets de Venta"), tasas);
    EXPECT_FALSE(ticket.contains(QStringLiteral("Gastos")));
    EXPECT_FALSE(ticket.contains(QStringLiteral("Portes")));
    EXPECT_EQ(ticket.first(), QStringLiteral("Base Imponible"));
    // Purchase delivery notes end at the total, with none of the payment entries that invoices
    // have.
    EXPECT_EQ(EntradasDocumento(QStringLiteral("Albaranes de Compra"), tasas).last(), QStringLiteral("Total"));
    // Position 25 is 7 + 15 + 3, the first place after the shared entries; purchase invoices add
    // just these two there.
    EXPECT_EQ(EntradasDocumento(QStringLiteral("Facturas de Compra"), tasas).mid(25),
              QStringList({"Total Pagado", "Pendiente Pago"}));
    // An empty kind or a plain table name gives an empty list and not an error, so the function
    // can be asked about a list that has no documents.
    EXPECT_TRUE(EntradasDocumento(QString(), tasas).isEmpty());
    EXPECT_TRUE(EntradasDocumento(QStringLiteral("Clientes"), tasas).isEmpty());
}

TEST_F(CatalogoListado, CustomersOfferCarriageAsTheirOwnField)
{
    const DefinicionListado d = preparar(QStringLiteral("Clientes"));
    EXPECT_TRUE(d.camposTabla.contains(QStringLiteral("Portes")));
    EXPECT_EQ(d.catalogo.first(), QStringLiteral("Codigo"));
    // For a plain table the calculated fields come from the table's own list, not from the
    // document entries.
    EXPECT_EQ(d.calculados, CamposCalculadosTabla(QStringLiteral("Clientes")));
    EXPECT_EQ(d.caption, QStringLiteral("Listado de Clientes"));
    EXPECT_EQ(d.etiquetaSeleccion, QStringLiteral("Selección de Clientes:"));
    EXPECT_EQ(d.etiquetaRegistros, QStringLiteral("Clientes listados: "));
    // Rows 0 to 2 and the order show the first field; row 3 the first calculated one.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(d.filas[size_t(i)].campo, QStringLiteral("Codigo"));
    EXPECT_EQ(d.filas[3].campo, QStringLiteral("Saldo Actual"));
    EXPECT_EQ(d.orden, QStringLiteral("Codigo"));
    EXPECT_FALSE(d.sumas);
    // Nothing is ticked at the start, although the rows and the order already show a field.
    EXPECT_EQ(std::count(d.elegidos.begin(), d.elegidos.end(), true), 0);
}

TEST_F(CatalogoListado, AnInvoiceHeadersCarriageIsOfferedOnlyAmongItsEntries)
{
    const DefinicionListado d = preparar(QStringLiteral("Cabecera Facturas de Venta"), QStringLiteral("Facturas de Venta"));
    EXPECT_FALSE(d.camposTabla.contains(QStringLiteral("Portes")));
    EXPECT_FALSE(d.camposTabla.contains(QStringLiteral("Gastos")));
    EXPECT_TRUE(d.calculados.contains(QStringLiteral("Portes")));
    EXPECT_EQ(d.caption, QStringLiteral("Listado de Facturas de Venta"));
    // The first two entries lie below the table's field count, two fields
    // having been left out: the positions call them no calculated fields.
    const int bruto = d.posicionCatalogo(QStringLiteral("Suma Bruto"));
    // With 30 fields in the definition, the 28 that are offered take positions 0 to 27 and Suma
    // Bruto stands at 28. Positions 28 and 29 are below 30, and 30 is the first to count as
    // calculated.
    EXPECT_EQ(bruto, int(d.camposDefinicion.size()) - 2);
    EXPECT_FALSE(d.es_campo_calculado(bruto));
    EXPECT_FALSE(d.es_campo_calculado(bruto + 1));
    EXPECT_TRUE(d.es_campo_calculado(bruto + 2));
}

TEST_F(CatalogoListado, ChoosingOnlyTableFieldsChoosesNoCalculatedOne)
{
    DefinicionListado d = preparar(QStringLiteral("Articulos"));
    elegir(d, {QStringLiteral("Referencia"), QStringLiteral("Stock")});
    // Position 0 gives false here and true after the next choice, on the same table. Asked with 0,
    // the method answers for the selection as a whole and not for the entry at that place.
    EXPECT_FALSE(d.es_campo_calculado(0));
    elegir(d, {QStringLiteral("Referencia"), QStringLiteral("Valor Ultimo")});
    EXPECT_TRUE(d.es_campo_calculado(0));
}

TEST_F(CatalogoListado, NoteFiguresAreOfferedWhateverTheSecondSeries)
{
    // A global that the definition does not receive as an argument. It is set before preparar so
    // that the result does not hang on the value it had until then.
    ModoBActivo = false;
    const DefinicionListado d = preparar(QStringLiteral("Articulos"));
    for (const char* n : {"Stock Notas Venta", "Importe Notas Venta", "Stock Notas Compra", "Importe Notas Compra"})
        EXPECT_TRUE(d.calculados.contains(QString::fromUtf8(n))) << n;
}

TEST_F(CatalogoListado, ATableWithNothingToRangeOverHasAnEmptyFourthRow)
{
    const DefinicionListado d = preparar(QStringLiteral("Ofertas"));
    // No calculated field for this table, which is a valid state: the set-up finishes and still
    // makes the caption.
    EXPECT_TRUE(d.calculados.isEmpty());
    EXPECT_EQ(d.caption, QStringLiteral("Listado de Ofertas"));
}

TEST_F(CatalogoListado, ATableTheCompanyDoesNotHoldStopsTheSetUp)
{
    // Caught by hand because the error number matters: it has to be the one for an element not
    // found. FAIL reports a set-up that went through without an error.
    try {
        preparar(QStringLiteral("Mesas Antiguas"));
        FAIL() << "no error";
    } catch (const dao::ErrorDao& e) {
        EXPECT_EQ(e.numero(), dao::errElementoNoEncontrado);
    }
}

TEST_F(CatalogoListado, BoundLengthsByFieldType)
{
    DefinicionListado d = preparar(QStringLiteral("Cabecera Tickets de Venta"), QStringLiteral("Tickets de Venta"));
    const struct {
        int fila;
        const char* campo;
        int longitud;
    } casos[] = {
        {0, "Facturado", 2},     // yes/no
        {0, "Fecha", 10},
        {1, "Numero", 9},        // 32-bit integer
        {1, "Personas", 9},      // 16-bit integer
        {2, "Entrega", 9},       // single
        {2, "Forma de Pago", 10}, // text of ten
        {3, "Total", 9},
    };
    for (const auto& c : casos) {
        // Only the field name of the row changes, so the length must be worked out from the field
        // on every call and not kept from the set-up. Numbers give 9, dates 10, yes/no 2, and a
        // text its own size.
        d.filas[size_t(c.fila)].campo = QString::fromUtf8(c.campo);
        EXPECT_EQ(d.longitudDeFila(c.fila), c.longitud) << c.campo;
    }
    DefinicionListado articulos = preparar(QStringLiteral("Articulos"));
    // Row 3 holds calculated fields, which have no table type to go by. Total gave 9 in the table
    // above, and a date entry gives 10 in the same row.
    articulos.filas[3].campo = QStringLiteral("Fecha Ultima Venta");
    EXPECT_EQ(articulos.longitudDeFila(3), 10);
}

} // namespace
