// An article entered on a sales document's line: the price of the
// customer's rate, offers by the document's date (dated and weekday), the
// n-for-m offer, the discount grid between the two classes, the taxes of
// the regimes E, I and R, the minimum quantity, the stock warning, a bar
// code; the check of a typed quantity; and a kind that takes references
// only and costs its lines at the last purchase price.

#include "ApoyoVentas.h"

#include "core/ModGlobales.h"
#include "sales/EntradaArticulosVenta.h"

#include <gtest/gtest.h>

using namespace brv;

namespace {

class EntradaVenta : public pruebas::ConDocVentas {
protected:
    void SetUp() override
    {
        ConDocVentas::SetUp();
        empresa->tiposImpuestos({{21, 5.2}, {10, 1.4}, {4, 0.5}, {0, 0}});
        // One commit for the whole fixture.
        empresa->bd().Transaccion([this] { llenar(); });
    }
    void llenar()
    {
        // PVP n is 10 × n; the long description is what a document shows.
        articulo("CHAMPU", {{"Oferta", 0}});
        articulo("FECHADA", {{"Oferta", 1}});
        articulo("LUNES", {{"Oferta", 2}});
        articulo("DOMINGO", {{"Oferta", 5}});
        articulo("SINFIN", {{"Oferta", 4}});
        articulo("TRESXDOS", {{"Oferta", 3}, {"Minimo Vender", 3}});
        articulo("UNIDAD", {{"Oferta", 3}});
        articulo("MINIMO", {{"Minimo Vender", 5}});
        articulo("AVISA", {{"Stock", 10}, {"Stock Minimo", 8}});
        articulo("CALLA", {{"Stock", 10}, {"Stock Minimo", 8}, {"No Avisar Stock", true}});
        articulo("SINTIPO", {{"Tipo Impuesto", 9}});
        articulo("SINCLASE", {{"Tabla Descuento", 0}});
        articulo("ZETA", {});
        articulo("ALFA", {});
        dao::Database& bd = empresa->bd();
        if (!bd.existeTabla(QStringLiteral("Articulos por Codigos de Barras")))
            bd.Execute(QStringLiteral("CREATE TABLE [Articulos por Codigos de Barras] ([Articulo] varchar(25), "
                                      "[Linea] long, [Codigo Barras] varchar(25))"));
        for (const char* a : {"ZETA", "ALFA"})
            empresa->insertar(QStringLiteral("Articulos por Codigos de Barras"),
                              {{"Articulo", QString::fromLatin1(a)}, {"Linea", 1}, {"Codigo Barras", "8412345000011"}});
        empresa->insertar(QStringLiteral("Ofertas"), {{"Codigo", 1}, {"Validez", true},
                                                      {"Desde", QDateTime(QDate(2024, 3, 1), QTime())},
                                                      {"Hasta", QDateTime(QDate(2024, 3, 31), QTime())},
                                                      {"Dia Semana", 2}, {"Importe", 8}, {"Cantidad 1", 0},
                                                      {"Cantidad 2", 0}, {"Descuento", 0}});
        empresa->insertar(QStringLiteral("Ofertas"), {{"Codigo", 2}, {"Validez", false}, {"Dia Semana", 1},
                                                      {"Importe", 0}, {"Cantidad 1", 0}, {"Cantidad 2", 0},
                                                      {"Descuento", 50}});
        empresa->insertar(QStringLiteral("Ofertas"), {{"Codigo", 3}, {"Validez", false}, {"Dia Semana", 0},
                                                      {"Importe", 8}, {"Cantidad 1", 3}, {"Cantidad 2", 2},
                                                      {"Descuento", 10}});
        // A dated offer without its last day never holds.
        empresa->insertar(QStringLiteral("Ofertas"), {{"Codigo", 4}, {"Validez", true},
                                                      {"Desde", QDateTime(QDate(2024, 3, 1), QTime())},
                                                      {"Dia Semana", 0}, {"Importe", 8}, {"Cantidad 1", 0},
                                                      {"Cantidad 2", 0}, {"Descuento", 0}});
        empresa->insertar(QStringLiteral("Ofertas"), {{"Codigo", 5}, {"Validez", false}, {"Dia Semana", 7},
                                                      {"Importe", 0}, {"Cantidad 1", 0}, {"Cantidad 2", 0},
                                                      {"Descuento", 50}});
        bd.Execute(QStringLiteral("DELETE FROM [Tabla Descuentos]"));
        empresa->insertar(QStringLiteral("Tabla Descuentos"), {{"C35", 12.5}, {"C15", 3}, {"C30", 99}});
    }
    void articulo(const char* ref, const QVariantMap& cambios)
    {
        QVariantMap a = {{"Referencia", QString::fromLatin1(ref)},
                         {"Descripcion", QString::fromLatin1(ref) + QStringLiteral(" de salón")},
                         {"Descripcion Corta", QString::fromLatin1(ref)},
                         {"Tipo Impuesto", 1},
                         {"Precio Medio Compra", 4.5},
                         {"Ultimo Precio Compra", 6.25},
                         {"Tabla Descuento", 5},
                         {"Stock", 100},
                         {"Stock Minimo", 0}};
        for (int n = 1; n <= 9; ++n)
            a.insert(QStringLiteral("PVP %1").arg(n), 10.0 * n);
        for (auto it = cambios.cbegin(); it != cambios.cend(); ++it)
            a.insert(it.key(), it.value());
        empresa->insertar(QStringLiteral("Articulos"), a);
    }
    static ContextoPreciosDocumento contexto(int tarifa = 1, qint32 clase = 3, const char* regimen = "I",
                                             QDate fecha = QDate(2024, 3, 5))
    {
        ContextoPreciosDocumento c;
        c.TarifaCliente = tarifa;
        c.TablaDescuentoCliente = clase;
        c.RegimenImpuestosCliente = QString::fromLatin1(regimen);
        c.fecha = fecha;
        return c;
    }
    EntradaArticulosVenta entrada;
};

TEST_F(EntradaVenta, TheLineOfAnArticleForItsCustomerAndDate)
{
    const QDate martes(2024, 3, 5), lunes(2024, 3, 4), abril(2024, 4, 1);
    const struct Caso {
        const char* codigo;
        ContextoPreciosDocumento contexto;
        const char* referencia;
        double cantidad, precio, descuento, iva, recargo;
    } casos[] = {
        // The rate: 2 to 9 take their price, anything else the first.
        {"CHAMPU", contexto(1), "CHAMPU", 1, 10, 12.5, 21, 0},
        {"CHAMPU", contexto(4), "CHAMPU", 1, 40, 12.5, 21, 0},
        {"CHAMPU", contexto(0), "CHAMPU", 1, 10, 12.5, 21, 0},
        {"CHAMPU", contexto(10), "CHAMPU", 1, 10, 12.5, 21, 0},
        // A dated offer holds on its first and its last day, whatever its weekday says.
        {"FECHADA", contexto(1, 3, "I", QDate(2024, 3, 1)), "FECHADA", 1, 8, 12.5, 21, 0},
        {"FECHADA", contexto(1, 3, "I", QDate(2024, 3, 31)), "FECHADA", 1, 8, 12.5, 21, 0},
        {"FECHADA", contexto(1, 3, "I", abril), "FECHADA", 1, 10, 12.5, 21, 0},
        // A weekday offer holds on that weekday only: half price on Mondays.
        {"LUNES", contexto(1, 3, "I", lunes), "LUNES", 1, 5, 12.5, 21, 0},
        {"LUNES", contexto(1, 3, "I", martes), "LUNES", 1, 10, 12.5, 21, 0},
        // Day 7 is Sunday (10 March 2024), not Saturday.
        {"DOMINGO", contexto(1, 3, "I", QDate(2024, 3, 10)), "DOMINGO", 1, 5, 12.5, 21, 0},
        {"DOMINGO", contexto(1, 3, "I", QDate(2024, 3, 9)), "DOMINGO", 1, 10, 12.5, 21, 0},
        // From 1 March with no last day: not on the first day, nor later.
        {"SINFIN", contexto(1, 3, "I", QDate(2024, 3, 1)), "SINFIN", 1, 10, 12.5, 21, 0},
        {"SINFIN", contexto(1, 3, "I", abril), "SINFIN", 1, 10, 12.5, 21, 0},
        // 8 each, three for two, less 10 %: from the minimum of 3, 8 × 2 / 3 × 0.9;
        // one unit, 8 × 0.9.
        {"TRESXDOS", contexto(), "TRESXDOS", 3, 4.8, 12.5, 21, 0},
        {"UNIDAD", contexto(), "UNIDAD", 1, 7.2, 12.5, 21, 0},
        {"MINIMO", contexto(), "MINIMO", 5, 10, 12.5, 21, 0},
        // The discount grid: customer class 3, article class 5, field C35;
        // either class 0 gives none.
        {"CHAMPU", contexto(1, 1), "CHAMPU", 1, 10, 3, 21, 0},
        {"CHAMPU", contexto(1, 0), "CHAMPU", 1, 10, 0, 21, 0},
        {"SINCLASE", contexto(1, 3), "SINCLASE", 1, 10, 0, 21, 0},
        // The regimes: exempt, VAT, VAT with surcharge.
        {"CHAMPU", contexto(1, 3, "E"), "CHAMPU", 1, 10, 12.5, 0, 0},
        {"CHAMPU", contexto(1, 3, "R"), "CHAMPU", 1, 10, 12.5, 21, 5.2},
        {"CHAMPU", contexto(1, 3, "X"), "CHAMPU", 1, 10, 12.5, 21, 0},
        {"SINTIPO", contexto(1, 3, "E"), "SINTIPO", 1, 10, 12.5, 0, 0},
        // A bar code two articles share gives the lower reference.
        {"8412345000011", contexto(), "ALFA", 1, 10, 12.5, 21, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + " " + std::to_string(c.contexto.TarifaCliente) + " "
                     + c.contexto.RegimenImpuestosCliente.toStdString() + " " + c.contexto.fecha.toString().toStdString());
        const std::optional<ArticuloLineaDocumento> a = entrada.Introducir(empresa->bd(), QString::fromLatin1(c.codigo), c.contexto);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->referencia, QString::fromLatin1(c.referencia));
        EXPECT_EQ(a->descripcion, QString::fromLatin1(c.referencia) + QStringLiteral(" de salón"));
        EXPECT_DOUBLE_EQ(a->coste, 4.5);
        EXPECT_DOUBLE_EQ(a->cantidad, c.cantidad);
        EXPECT_NEAR(a->precio, c.precio, 1e-9);
        EXPECT_NEAR(a->descuento, c.descuento, 1e-6);
        EXPECT_NEAR(a->iva, c.iva, 1e-6);
        EXPECT_NEAR(a->recargo, c.recargo, 1e-6);
    }
}

TEST_F(EntradaVenta, WhatIsNoLine)
{
    EXPECT_FALSE(entrada.Introducir(empresa->bd(), QStringLiteral("NOHAY"), contexto()));
    // An article whose tax type is missing is refused, not priced at a made-up rate.
    try {
        entrada.Introducir(empresa->bd(), QStringLiteral("SINTIPO"), contexto());
        ADD_FAILURE() << "sin tipo de impuesto";
    } catch (const ErrorNumerado& e) {
        EXPECT_TRUE(e.descripcion().contains(QStringLiteral("SINTIPO"))) << e.descripcion().toStdString();
    }
}

TEST_F(EntradaVenta, TheStockWarning)
{
    // Stock 10, minimum 8: selling 3 leaves 7, below; selling 2 leaves 8, not below.
    const auto a = entrada.Introducir(empresa->bd(), QStringLiteral("AVISA"), contexto());
    ASSERT_TRUE(a);
    EXPECT_FALSE(a->avisoStock);
    EXPECT_TRUE(a->stock.AvisarStock);
    EXPECT_DOUBLE_EQ(a->stock.StockArticulo, 10);
    EXPECT_DOUBLE_EQ(a->stock.StockMinimoArticulo, 8);
    EXPECT_EQ(a->tituloAviso, QStringLiteral("Artículo AVISA - AVISA de salón"));
    const struct {
        const char* articulo;
        const char* cantidad;
        bool aviso;
    } casos[] = {{"AVISA", "3", true}, {"AVISA", "2", false}, {"AVISA", "2,004", false}, {"CALLA", "3", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.articulo) + " " + c.cantidad);
        const CantidadLineaDocumento r =
            entrada.ComprobarCantidad(empresa->bd(), QString::fromLatin1(c.articulo), QString::fromUtf8(c.cantidad), contexto());
        ASSERT_TRUE(r.stock);
        EXPECT_EQ(r.avisoStock, c.aviso);
    }
}

TEST_F(EntradaVenta, TheCheckOfATypedQuantity)
{
    const struct {
        const char* articulo;
        const char* cantidad;
        std::optional<double> cantidadNueva, precio;
    } casos[] = {
        // The minimum sale quantity raises what is typed below it.
        {"MINIMO", "2", 5.0, std::nullopt},
        {"MINIMO", "6", std::nullopt, std::nullopt},
        // The quantity offer prices the line as its entry would: from 3
        // units 8 × 2 / 3 less 10 %, below them 8 less 10 %.
        {"UNIDAD", "3", std::nullopt, 4.8},
        {"UNIDAD", "1", std::nullopt, 7.2},
        {"CHAMPU", "3", std::nullopt, std::nullopt},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.articulo) + " " + c.cantidad);
        const CantidadLineaDocumento r =
            entrada.ComprobarCantidad(empresa->bd(), QString::fromLatin1(c.articulo), QString::fromLatin1(c.cantidad), contexto());
        ASSERT_TRUE(r.stock);
        EXPECT_EQ(r.cantidad, c.cantidadNueva);
        ASSERT_EQ(r.precio.has_value(), c.precio.has_value());
        if (c.precio)
            EXPECT_NEAR(*r.precio, *c.precio, 1e-9);
    }
    EXPECT_FALSE(entrada.ComprobarCantidad(empresa->bd(), QStringLiteral("NOHAY"), QStringLiteral("1"), contexto()).stock);
}

TEST_F(EntradaVenta, AKindThatTakesReferencesOnly)
{
    const EntradaArticulosVenta porReferencia(OpcionesEntradaVenta{true, true});
    // A bar code is no reference: no article, where the usual entry finds ALFA.
    EXPECT_FALSE(porReferencia.Introducir(empresa->bd(), QStringLiteral("8412345000011"), contexto()));
    // The reference prices as usual, at rate 3 for a customer of class 3 in
    // regime "R"; the cost is the last purchase price, 6.25, not the average 4.5.
    const auto a = porReferencia.Introducir(empresa->bd(), QStringLiteral("CHAMPU"), contexto(3, 3, "R"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->referencia, QStringLiteral("CHAMPU"));
    EXPECT_DOUBLE_EQ(a->coste, 6.25);
    EXPECT_DOUBLE_EQ(a->precio, 30);
    EXPECT_DOUBLE_EQ(a->descuento, 12.5);
    EXPECT_DOUBLE_EQ(a->iva, 21);
    EXPECT_NEAR(a->recargo, 5.2, 1e-6);
    // The quantity check knows the article by its reference the same way.
    const CantidadLineaDocumento r =
        porReferencia.ComprobarCantidad(empresa->bd(), QStringLiteral("MINIMO"), QStringLiteral("2"), contexto());
    ASSERT_TRUE(r.stock);
    EXPECT_EQ(r.cantidad, 5.0);
}

} // namespace
