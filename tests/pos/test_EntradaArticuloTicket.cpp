// An article entered by code: the code resolved by scale label, reference
// and bar code, and the line it makes with its price level, regime, offer
// and discount grid, refused whole when a figure it needs is missing.

#include "ApoyoPantallaTicket.h"
#include "BasculaPrueba.h"

#include "core/AjustesFormato.h"
#include "core/modFormatos.h"
#include "pos/EntradaArticuloTicket.h"

#include <QFile>

#include <sqlite3.h>

#include <functional>

using namespace brv;

namespace {

// Checks how a typed code or quantity becomes a ticket line, against a small company database that
// SetUp fills again before each test. A test resolves a code with ResolverCodigoTicket, hands the
// article found to PrepararLineaArticulo together with a context of price level, regime, moment
// and customer discount row, and reads the text cells that come back. A quantity typed later takes
// another path, ComprobarCantidadLinea, which starts from the article's reference. The tests also
// share the global format settings, so a change to those has to be put back before the next test
// runs.
class EntradaArticulo : public pruebas::ConPantallaTicket {
protected:
    void SetUp() override
    {
        ConPantallaTicket::SetUp();
        // Format settings are global, so a copy is kept here for TearDown to put back. One test
        // sets the ticket quantity decimals to 0, and later tests would otherwise inherit that.
        formato_ = AjustesFormato();
        // The position in this list is the article's tax type, counted from 1: type 1 is 21 % with
        // a 5.2 % surcharge, type 3 is 4 %. SINTIPO below has type 9, past the end of the list, so
        // no rate can be found for it.
        empresa->tiposImpuestos({{21, 5.2}, {10, 1.4}, {4, 0.5}, {0, 0}});
        articulo("CHAMPU", 1, 10, 0);
        articulo("SINTIPO", 9, 10, 0);
        articulo("OFERTA", 1, 25, 7);
        // A six-digit reference, so that the scale label 2123456012349 can carry it.
        articulo("123456", 3, 50, 0);
        articulo("B1", 2, 10, 0);
        articulo("A9", 2, 20, 0);
        dao::Database& bd = empresa->bd();
        if (!bd.existeTabla(QStringLiteral("Articulos por Codigos de Barras")))
            bd.Execute(QStringLiteral("CREATE TABLE [Articulos por Codigos de Barras] ([Articulo] varchar(25), "
                                      "[Linea] long, [Codigo Barras] varchar(25))"));
        // B1 is entered before A9 under the same bar code, so resolving it to A9 shows that the
        // choice goes by lowest reference and not by order of entry.
        codigoBarras("B1", "8400000000001");
        codigoBarras("A9", "8400000000001");
        // This bar code is spelled like the reference CHAMPU. Typing CHAMPU must still give CHAMPU
        // and not B1, which shows that a reference wins over a bar code.
        codigoBarras("B1", "CHAMPU");
        // A fatal failure here ends SetUp, and GoogleTest then skips the test body, so no test
        // runs against a company without offers.
        ASSERT_TRUE(bd.existeTabla(QStringLiteral("Ofertas")));
        // Offer 7 has Validez false and weekday 0, and it applies on the Friday the tests use. Its
        // Importe of 10 replaces the article's price of 25, and its 10 % comes off that.
        empresa->insertar(QStringLiteral("Ofertas"), {{"Codigo", 7}, {"Validez", false}, {"Dia Semana", 0},
                                                      {"Importe", 10}, {"Cantidad 1", 0}, {"Cantidad 2", 0},
                                                      {"Descuento", 10}});
    }
    // Enters an article whose fifth price is twice the first, so the result tells which price
    // level was read. Tabla Descuento 5 is the article's column in the discount grid, and stock 5
    // with minimum 0 sets the edge for the stock warning.
    void articulo(const QString& ref, int tipo, double pvp1, int oferta)
    {
        empresa->insertar(QStringLiteral("Articulos"), {{"Referencia", ref},
                                                        {"Descripcion", ref + QStringLiteral(" largo")},
                                                        {"Descripcion Corta", ref},
                                                        {"Tipo Impuesto", tipo},
                                                        {"PVP 1", pvp1},
                                                        {"PVP 5", pvp1 * 2},
                                                        {"Oferta", oferta},
                                                        {"Tabla Descuento", 5},
                                                        {"Stock", 5},
                                                        {"Stock Minimo", 0}});
    }
    void codigoBarras(const QString& articulo, const QString& codigo)
    {
        empresa->insertar(QStringLiteral("Articulos por Codigos de Barras"),
                          {{"Articulo", articulo}, {"Linea", 1}, {"Codigo Barras", codigo}});
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown after a failed test as well, so the settings are put back in
        // that case too.
        AjustesFormato() = formato_;
        ConPantallaTicket::TearDown();
    }
    static AjustesBascula Bascula() { return pruebas::BasculaDePrueba(); }

private:
    AjustesFormatoEmpresa formato_;
};

TEST_F(EntradaArticulo, CodesResolveByLabelReferenceAndBarCode)
{
    struct Caso {
        const char* nombre;
        QString codigo;
        std::optional<QString> referencia;
        std::optional<double> importeBascula;
    };
    // In the label 2123456012349 the reference 123456 follows the leading 2, and the digits 1234
    // before the closing 9 are the amount, 12.34.
    const Caso casos[] = {
        {"a reference", "CHAMPU", QStringLiteral("CHAMPU"), std::nullopt},
        {"a reference that is also another's bar code", "CHAMPU", QStringLiteral("CHAMPU"), std::nullopt},
        {"a bar code of two articles takes the lowest", "8400000000001", QStringLiteral("A9"), std::nullopt},
        {"a scale label stores the article inside it", "2123456012349", QStringLiteral("123456"), 12.34},
        {"nothing", "NOHAY", std::nullopt, std::nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const auto r = ResolverCodigoTicket(empresa->bd(), c.codigo, Bascula());
        // Compared with ASSERT so that a mismatch ends the test here, before the expected
        // reference could be read from an empty optional.
        ASSERT_EQ(r.has_value(), c.referencia.has_value());
        if (r) {
            EXPECT_EQ(r->articulo.referencia, *c.referencia);
            EXPECT_EQ(r->importeBascula.has_value(), c.importeBascula.has_value());
            if (c.importeBascula)
                EXPECT_NEAR(*r->importeBascula, *c.importeBascula, 1e-9);
        }
    }
}

TEST_F(EntradaArticulo, LinePricesByLevelRegimeOfferAndScale)
{
    struct Caso {
        const char* nombre;
        QString codigo;
        int nivel;
        QString regimen;
        double precio, iva;
    };
    // Prices include VAT: 10 at 21 % is 12.10, and level 5 starts from 20, giving 24.20. In regime
    // R the 5.2 % surcharge stays out of the price, or the result would be 12.62. In regime E
    // nothing is added, so SINTIPO sells although its tax type has no rate. The label's 12.34 is
    // already the final price and the article's own 50 plays no part, while the VAT of 4 still
    // comes from its tax type 3.
    const Caso casos[] = {
        {"level 1 at 21 %", "CHAMPU", 1, "I", 12.10, 21},
        {"level 5", "CHAMPU", 5, "I", 24.20, 21},
        {"level 10 reads the first price", "CHAMPU", 10, "I", 12.10, 21},
        {"surcharge regime takes the VAT alone", "CHAMPU", 1, "R", 12.10, 21},
        {"exempt ticket", "CHAMPU", 1, "E", 10, 0},
        {"exempt ticket sells an article without tax type", "SINTIPO", 1, "E", 10, 0},
        // 10 less 10 % = 9, plus 21 % = 10.89.
        {"offer price and discount", "OFERTA", 1, "I", 10.89, 21},
        {"scale amount whatever the price", "2123456012349", 1, "I", 12.34, 4},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const auto r = ResolverCodigoTicket(empresa->bd(), c.codigo, Bascula());
        ASSERT_TRUE(r);
        ContextoEntradaTicket ctx;
        ctx.nivelPrecio = c.nivel;
        ctx.regimen = c.regimen;
        // A fixed moment, a Friday morning, keeps offers that depend on dates or weekdays from
        // changing the result with the day the test runs.
        ctx.ahora = QDateTime(QDate(2024, 3, 15), QTime(10, 30));
        // The two empty arguments are the quantity and price cells already in the line. Left empty
        // they are filled in, the quantity with 1.
        const LineaArticuloPreparada l = PrepararLineaArticulo(empresa->bd(), *r, {}, {}, ctx);
        EXPECT_NEAR(ConvertirTextoASingle(l.precio), c.precio, 1e-9);
        EXPECT_NEAR(ConvertirTextoASingle(l.iva), c.iva, 1e-9);
        EXPECT_NEAR(ConvertirTextoASingle(l.cantidad), 1, 1e-9);
        // Zero in every row, OFERTA included: an offer's discount is worked into the price and
        // does not show in the discount cell.
        EXPECT_NEAR(ConvertirTextoASingle(l.descuento), 0, 1e-9);
    }
}

TEST_F(EntradaArticulo, AMissingTaxTypeOrDiscountFieldRefusesTheLine)
{
    ContextoEntradaTicket ctx;
    ctx.ahora = QDateTime(QDate(2024, 3, 15), QTime(10, 30));
    const auto sinTipo = ResolverCodigoTicket(empresa->bd(), QStringLiteral("SINTIPO"), {});
    ASSERT_TRUE(sinTipo);
    // The code itself resolves; the refusal comes when the line is priced. The context keeps its
    // default regime, which needs the rate of the tax type, unlike the exempt ticket that sells
    // this same article.
    EXPECT_THROW(PrepararLineaArticulo(empresa->bd(), *sinTipo, {}, {}, ctx), std::exception);

    const auto champu = ResolverCodigoTicket(empresa->bd(), QStringLiteral("CHAMPU"), {});
    // A grid of the company's own making that lacks most of its fields.
    empresa->bd().Execute(QStringLiteral("DROP TABLE [Tabla Descuentos]"));
    // A grid field is named C, then the customer's row, then the article's column. CHAMPU is in
    // column 5, so this table answers for row 3 with C35 and has nothing for row 2.
    empresa->bd().Execute(QStringLiteral("CREATE TABLE [Tabla Descuentos] ([C00] double, [C35] double)"));
    empresa->insertar(QStringLiteral("Tabla Descuentos"), {{"C00", 0}, {"C35", 10}});
    ctx.filaDescuentoCliente = 3;
    EXPECT_NEAR(ConvertirTextoASingle(PrepararLineaArticulo(empresa->bd(), *champu, {}, {}, ctx).descuento), 10, 1e-9);
    ctx.filaDescuentoCliente = 2; // C25 is not in the grid
    // A missing field must raise an error and not count as a discount of 0, which would sell at a
    // wrong price unnoticed. In the next test the field exists but the row is gone, and there 0 is
    // the right answer.
    EXPECT_THROW(PrepararLineaArticulo(empresa->bd(), *champu, {}, {}, ctx), std::exception);
}

TEST_F(EntradaArticulo, EachEntryTakesTheDiscountTheGridHoldsThen)
{
    // CHAMPU is in column 5 of the grid and the customer in row 3: field C35.
    dao::Database& bd = empresa->bd();
    ContextoEntradaTicket ctx;
    ctx.ahora = QDateTime(QDate(2024, 3, 15), QTime(10, 30));
    ctx.filaDescuentoCliente = 3;
    // Writes through a second SQLite connection to the same file, as another station would, so
    // nothing passes through bd that could tell it of the change. If bd still held a write
    // transaction, sqlite3_exec would return busy and the expectation would fail.
    const auto otraConexion = [&](const char* sql) {
        sqlite3* otra = nullptr;
        // ASSERT macros return from the enclosing function, which here is the lambda and not the
        // test. That is also why the lambda has to return void.
        ASSERT_EQ(sqlite3_open(QFile::encodeName(bd.Name()).constData(), &otra), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(otra, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(otra);
        sqlite3_close(otra);
    };
    struct Caso {
        const char* nombre;
        std::function<void()> cambiar;
        double descuento;
    };
    // The rows build on one another and must stay in this order: the stored C35 goes 10, 15, 20.
    // The second row repeats the read, so a remembered value would be in place before the changes
    // begin. Changing C34 must leave 20 standing, and with no row left the discount is 0.
    const Caso casos[] = {
        {"the grid as the company has it", [] {}, 10},
        {"the same grid again", [] {}, 10},
        {"changed here", [&] { bd.Execute(QStringLiteral("UPDATE [Tabla Descuentos] SET [C35]=15")); }, 15},
        {"changed by another station", [&] { otraConexion("UPDATE \"Tabla Descuentos\" SET C35=20"); }, 20},
        {"another field changed by another station",
         [&] { otraConexion("UPDATE \"Tabla Descuentos\" SET C34=30"); }, 20},
        {"its row deleted by another station", [&] { otraConexion("DELETE FROM \"Tabla Descuentos\""); }, 0},
    };
    // Leaves the grid with a single row, so the updates in the cases need no WHERE clause.
    bd.Execute(QStringLiteral("DELETE FROM [Tabla Descuentos]"));
    empresa->insertar(QStringLiteral("Tabla Descuentos"), {{"C34", 0}, {"C35", 10}});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        c.cambiar();
        // Resolved anew in each round, as a new entry would be, while ctx stays the same, so a
        // different discount has to come from the database.
        const auto champu = ResolverCodigoTicket(bd, QStringLiteral("CHAMPU"), {});
        ASSERT_TRUE(champu);
        EXPECT_NEAR(ConvertirTextoASingle(PrepararLineaArticulo(bd, *champu, {}, {}, ctx).descuento), c.descuento,
                    1e-9);
    }
}

TEST_F(EntradaArticulo, StockWarningAndCellsAlreadyFilled)
{
    const auto champu = ResolverCodigoTicket(empresa->bd(), QStringLiteral("CHAMPU"), {});
    ContextoEntradaTicket ctx;
    ctx.ahora = QDateTime(QDate(2024, 3, 15), QTime(10, 30));
    // Stock 5, minimum 0: selling 5 leaves 0, which is not below 0; 6 is.
    EXPECT_FALSE(PrepararLineaArticulo(empresa->bd(), *champu, QStringLiteral("5"), {}, ctx).avisoStock);
    EXPECT_TRUE(PrepararLineaArticulo(empresa->bd(), *champu, QStringLiteral("6"), {}, ctx).avisoStock);
    // A price already in the line stays.
    const auto l = PrepararLineaArticulo(empresa->bd(), *champu, {}, QStringLiteral("7,50"), ctx);
    // Compared as text: the cell comes back as typed, comma included.
    EXPECT_EQ(l.precio, QStringLiteral("7,50"));
}

// A quantity typed into a line: raised to the minimum sale quantity, priced
// by the quantity offer in force (VAT included, the usual price below the
// offer's quantity) and checked against the minimum stock.
TEST_F(EntradaArticulo, TypedQuantitiesAreRaisedPricedByTheOfferAndChecked)
{
    struct Oferta {
        bool validez = false;
        QDate desde, hasta;
        int dia = 0;
    };
    // An empty cantidadNueva or precio means that the check must return nothing for that cell, not
    // the value it already holds. Designated initialisers have to follow the order in which these
    // fields are declared.
    struct Caso {
        const char* nombre;
        double minimo = 0, stock = 100, stockMinimo = 0;
        bool noAvisar = false;
        std::optional<Oferta> oferta; // three for two
        double pvp1 = 9, pvp5 = 18;
        int nivel = 1;
        double iva = 0;
        QDateTime ahora = QDateTime(QDate(2024, 3, 15), QTime(10, 30)); // a Friday
        QString cantidad;
        std::optional<double> cantidadNueva, precio;
        bool aviso = false;
    };
    const QDate d1(2024, 3, 1), d31(2024, 3, 31);
    // Three for two is a unit price of two thirds: 9 × 2 / 3 = 6, at four units as well as at
    // three, and 18 gives 12 at level 5. Below three units an offer in force returns the usual
    // price, so a line lowered from 3 to 2 loses the offer price; an offer not in force returns no
    // price. For the warnings, 10 − 3 = 7 is under 8, and 3 − 4 is under 0 where the typed 1 would
    // have left 2.
    const Caso casos[] = {
        {.nombre = "a quantity equal to the minimum stays", .minimo = 3, .cantidad = "3"},
        {.nombre = "a smaller quantity rises to the minimum", .minimo = 3, .cantidad = "2", .cantidadNueva = 3},
        {.nombre = "an empty quantity rises to the minimum", .minimo = 3, .cantidad = "", .cantidadNueva = 3},
        {.nombre = "without a minimum the quantity stays", .cantidad = "0"},
        {.nombre = "below the offer quantity the usual price", .oferta = Oferta{}, .cantidad = "2", .precio = 9},
        {.nombre = "three for two at three", .oferta = Oferta{}, .cantidad = "3", .precio = 6},
        {.nombre = "three for two at four", .oferta = Oferta{}, .cantidad = "4", .precio = 6},
        // 2 × 10 / 3 = 6.6667, plus 21 % = 8.0667: the same as an entry by code.
        {.nombre = "the offer price carries the line's VAT", .oferta = Oferta{}, .pvp1 = 10, .iva = 21,
         .cantidad = "3", .precio = 8.07},
        {.nombre = "back below the offer quantity the usual price with VAT", .oferta = Oferta{}, .pvp1 = 10,
         .iva = 21, .cantidad = "2", .precio = 12.10},
        {.nombre = "level 5 reads the fifth price", .oferta = Oferta{}, .nivel = 5, .cantidad = "3", .precio = 12},
        {.nombre = "level 10 reads the first price", .oferta = Oferta{}, .nivel = 10, .cantidad = "3", .precio = 6},
        {.nombre = "level 0 reads the first price", .oferta = Oferta{}, .nivel = 0, .cantidad = "3", .precio = 6},
        {.nombre = "a dated offer holds through its last day", .oferta = Oferta{true, d1, d31},
         .ahora = QDateTime(d31, QTime(10, 0)), .cantidad = "3", .precio = 6},
        {.nombre = "a dated offer holds from the start of its first day", .oferta = Oferta{true, d1, d31},
         .ahora = QDateTime(d1, QTime(0, 0)), .cantidad = "3", .precio = 6},
        {.nombre = "a dated offer is over the day after", .oferta = Oferta{true, d1, d31},
         .ahora = QDateTime(QDate(2024, 4, 1), QTime(0, 0)), .cantidad = "3"},
        {.nombre = "a dated offer without its last day never holds", .oferta = Oferta{true, d1, QDate()},
         .cantidad = "3"},
        {.nombre = "a dated offer ignores its weekday", .oferta = Oferta{true, d1, d31, 6}, .cantidad = "3",
         .precio = 6},
        {.nombre = "a Saturday offer on a Friday", .oferta = Oferta{false, {}, {}, 6}, .cantidad = "3"},
        {.nombre = "a Saturday offer on a Saturday", .oferta = Oferta{false, {}, {}, 6},
         .ahora = QDateTime(QDate(2024, 3, 16), QTime(10, 30)), .cantidad = "3", .precio = 6},
        {.nombre = "selling the whole stock down to a minimum of 0", .stock = 5, .cantidad = "5"},
        {.nombre = "selling below a minimum of 0", .stock = 5, .cantidad = "6", .aviso = true},
        {.nombre = "an article that asks for no warning", .stock = 5, .noAvisar = true, .cantidad = "6"},
        {.nombre = "selling below the minimum stock", .stock = 10, .stockMinimo = 8, .cantidad = "3", .aviso = true},
        {.nombre = "the warning takes the raised quantity", .minimo = 4, .stock = 3, .cantidad = "1",
         .cantidadNueva = 4, .aviso = true},
        // With no ticket-quantity decimals 1.6 shows as 2: 1.8 − 2 is below 0.
        {.nombre = "the quantity counts as shown", .stock = 1.8, .cantidad = "1,6", .aviso = true},
    };
    // Needed by the last case, where the typed 1,6 has to round. TearDown puts the setting back.
    AjustesFormato().NumDecimalesCantidadTicket = 0;
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ++n;
        // The cases share one database, so each gets its own article and, if it has one, its own
        // offer. Offer codes start at 101, clear of offer 7 from SetUp, and 0 stands for no offer.
        const QString ref = QStringLiteral("Q%1").arg(n);
        const int codigoOferta = c.oferta ? 100 + n : 0;
        // Dates are stored as the start of their day. The offer ending on 31 March is stored as
        // midnight of that day and must still hold at 10:00, so its end has to count by day and
        // not by the stored moment. A date left out is stored as null.
        if (c.oferta)
            empresa->insertar(QStringLiteral("Ofertas"),
                              {{"Codigo", codigoOferta}, {"Validez", c.oferta->validez},
                               {"Desde", c.oferta->desde.isValid() ? QVariant(c.oferta->desde.startOfDay()) : QVariant()},
                               {"Hasta", c.oferta->hasta.isValid() ? QVariant(c.oferta->hasta.startOfDay()) : QVariant()},
                               {"Dia Semana", c.oferta->dia}, {"Importe", 0}, {"Cantidad 1", 3}, {"Cantidad 2", 2},
                               {"Descuento", 0}});
        empresa->insertar(QStringLiteral("Articulos"),
                          {{"Referencia", ref}, {"Descripcion", ref + QStringLiteral(" largo")}, {"Tipo Impuesto", 1},
                           {"PVP 1", c.pvp1}, {"PVP 5", c.pvp5}, {"Oferta", codigoOferta}, {"Minimo Vender", c.minimo},
                           {"Stock", c.stock}, {"Stock Minimo", c.stockMinimo}, {"No Avisar Stock", c.noAvisar}});
        ContextoEntradaTicket ctx;
        ctx.nivelPrecio = c.nivel;
        ctx.ahora = c.ahora;
        // The VAT is the line's own and not looked up from the article: the article has tax type
        // 1, yet with c.iva at 0 the offer price stays at 6.
        const ComprobacionCantidadLinea r = ComprobarCantidadLinea(empresa->bd(), ref, c.cantidad, c.iva, ctx);
        ASSERT_TRUE(r.articulo);
        ASSERT_EQ(r.cantidad.has_value(), c.cantidadNueva.has_value());
        if (c.cantidadNueva)
            EXPECT_NEAR(ConvertirTextoASingle(*r.cantidad), *c.cantidadNueva, 1e-6);
        ASSERT_EQ(r.precio.has_value(), c.precio.has_value()) << (r.precio ? r.precio->toStdString() : "");
        if (c.precio)
            EXPECT_NEAR(ConvertirTextoASingle(*r.precio), *c.precio, 1e-6);
        EXPECT_EQ(r.avisoStock, c.aviso);
    }
}

// An unknown reference is no error: the result comes back empty and without a warning, so the line
// can stay as typed.
TEST_F(EntradaArticulo, TypedQuantityOfAnUnknownArticleChangesNothing)
{
    ContextoEntradaTicket ctx;
    ctx.ahora = QDateTime(QDate(2024, 3, 15), QTime(10, 30));
    const ComprobacionCantidadLinea r = ComprobarCantidadLinea(empresa->bd(), QStringLiteral("NOHAY"), "1", 21, ctx);
    EXPECT_FALSE(r.articulo);
    EXPECT_FALSE(r.cantidad);
    EXPECT_FALSE(r.precio);
    EXPECT_FALSE(r.avisoStock);
    // An offer code with no offer behind it leaves the price alone.
    empresa->insertar(QStringLiteral("Articulos"), {{"Referencia", "SINOFERTA"}, {"PVP 1", 9}, {"Oferta", 99}});
    EXPECT_FALSE(ComprobarCantidadLinea(empresa->bd(), QStringLiteral("SINOFERTA"), "3", 0, ctx).precio);
}

TEST_F(EntradaArticulo, TheTicketRegimeComesFromTheCustomer)
{
    struct Caso {
        const char* nombre;
        qint32 cliente;
        QString impuestos;
        QString regimen;
    };
    // The letters are those the context takes in regimen. An empty field and a missing customer
    // both fall back to I, so VAT is not dropped for want of data.
    const Caso casos[] = {
        {"exempt", 501, "E", "E"},
        {"surcharge", 502, "R", "R"},
        {"empty takes VAT", 503, "", "I"},
        {"no such customer takes VAT", 0, "", "I"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A cliente of 0 enters no customer, and the lookup below then asks for 9999, which this
        // test does not enter.
        if (c.cliente != 0)
            empresa->insertar(QStringLiteral("Clientes"), {{"Codigo", c.cliente}, {"Impuestos", c.impuestos}});
        EXPECT_EQ(RegimenImpuestosCliente(empresa->bd(), c.cliente == 0 ? 9999 : c.cliente), c.regimen);
    }
}

} // namespace
