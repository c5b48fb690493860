// An article entered by code: the code resolved by scale label, reference
// and bar code, and the line it makes with its price level, regime, offer
// and discount grid, refused whole when a figure it needs is missing.

#include "ApoyoPantallaTicket.h"
#include "BasculaPrueba.h"

#include "core/modFormatos.h"
#include "pos/EntradaArticuloTicket.h"

using namespace brv;

namespace {

class EntradaArticulo : public pruebas::ConPantallaTicket {
protected:
    void SetUp() override
    {
        ConPantallaTicket::SetUp();
        empresa->tiposImpuestos({{21, 5.2}, {10, 1.4}, {4, 0.5}, {0, 0}});
        articulo("CHAMPU", 1, 10, 0);
        articulo("SINTIPO", 9, 10, 0);
        articulo("OFERTA", 1, 25, 7);
        articulo("123456", 3, 50, 0);
        articulo("B1", 2, 10, 0);
        articulo("A9", 2, 20, 0);
        dao::Database& bd = empresa->bd();
        if (!bd.existeTabla(QStringLiteral("Articulos por Codigos de Barras")))
            bd.Execute(QStringLiteral("CREATE TABLE [Articulos por Codigos de Barras] ([Articulo] varchar(25), "
                                      "[Linea] long, [Codigo Barras] varchar(25))"));
        codigoBarras("B1", "8400000000001");
        codigoBarras("A9", "8400000000001");
        codigoBarras("B1", "CHAMPU");
        bd.Execute(QStringLiteral("CREATE TABLE [Ofertas] ([Codigo] long, [Validez] bit, [Desde] datetime, "
                                  "[Hasta] datetime, [Dia Semana] long, [Importe] double, [Cantidad 1] double, "
                                  "[Cantidad 2] double, [Descuento] double)"));
        empresa->insertar(QStringLiteral("Ofertas"), {{"Codigo", 7}, {"Validez", false}, {"Dia Semana", 0},
                                                      {"Importe", 10}, {"Cantidad 1", 0}, {"Cantidad 2", 0},
                                                      {"Descuento", 10}});
    }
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
    static AjustesBascula Bascula() { return pruebas::BasculaDePrueba(); }
};

TEST_F(EntradaArticulo, CodesResolveByLabelReferenceAndBarCode)
{
    struct Caso {
        const char* nombre;
        QString codigo;
        std::optional<QString> referencia;
        std::optional<double> importeBascula;
    };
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
        ctx.ahora = QDateTime(QDate(2024, 3, 15), QTime(10, 30));
        const LineaArticuloPreparada l = PrepararLineaArticulo(empresa->bd(), *r, {}, {}, ctx);
        EXPECT_NEAR(ConvertirTextoASingle(l.precio), c.precio, 1e-9);
        EXPECT_NEAR(ConvertirTextoASingle(l.iva), c.iva, 1e-9);
        EXPECT_NEAR(ConvertirTextoASingle(l.cantidad), 1, 1e-9);
        EXPECT_NEAR(ConvertirTextoASingle(l.descuento), 0, 1e-9);
    }
}

TEST_F(EntradaArticulo, AMissingTaxTypeOrDiscountFieldRefusesTheLine)
{
    ContextoEntradaTicket ctx;
    ctx.ahora = QDateTime(QDate(2024, 3, 15), QTime(10, 30));
    const auto sinTipo = ResolverCodigoTicket(empresa->bd(), QStringLiteral("SINTIPO"), {});
    ASSERT_TRUE(sinTipo);
    EXPECT_THROW(PrepararLineaArticulo(empresa->bd(), *sinTipo, {}, {}, ctx), std::exception);

    const auto champu = ResolverCodigoTicket(empresa->bd(), QStringLiteral("CHAMPU"), {});
    empresa->bd().Execute(QStringLiteral("CREATE TABLE [Tabla Descuentos] ([C00] double, [C35] double)"));
    empresa->insertar(QStringLiteral("Tabla Descuentos"), {{"C00", 0}, {"C35", 10}});
    ctx.filaDescuentoCliente = 3;
    EXPECT_NEAR(ConvertirTextoASingle(PrepararLineaArticulo(empresa->bd(), *champu, {}, {}, ctx).descuento), 10, 1e-9);
    ctx.filaDescuentoCliente = 2; // C25 is not in the grid
    EXPECT_THROW(PrepararLineaArticulo(empresa->bd(), *champu, {}, {}, ctx), std::exception);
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
    EXPECT_EQ(l.precio, QStringLiteral("7,50"));
}

} // namespace
