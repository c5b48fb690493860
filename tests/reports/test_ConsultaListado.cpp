// The list's query: the chosen entries sorted into fields, totals and
// calculated fields, the ranges as typed parameters, the fixed conditions of
// the stock lists and the order; bounds read as their field's type.

#include "ApoyoListados.h"

#include "apoyo/ImprimirQt.h"
#include "core/modFormatos.h"
#include "platform/dao/FechaHora.h"
#include "reports/lists/ConsultaListado.h"

using namespace brv;

namespace {

// Adds nothing to its base and only gives these tests a suite name of their own. The tests build a
// DefinicionListado with preparar, change its entries, rows or order where the case needs it, and
// check the ConsultaListado that ConsultaDeListado makes from it.
class ConsultaDeListados : public pruebas::ConListados {};

TEST_F(ConsultaDeListados, TheExampleCustomerList)
{
    DefinicionListado d = preparar(QStringLiteral("Clientes"));
    elegir(d, {QStringLiteral("Codigo"), QStringLiteral("Razon Social"), QStringLiteral("Saldo Actual")});
    // The bounds go in as text. Codigo is a numeric field, so they must come out as the numbers
    // 1.0 and 100.0, one for each question mark of the BETWEEN and in that order.
    d.filas[0] = {true, QStringLiteral("Codigo"), QStringLiteral("1"), QStringLiteral("100"), 9};
    d.orden = QStringLiteral("Razon Social");
    const ConsultaListado c = ConsultaDeListado(d);
    ASSERT_EQ(c.fallo, FalloConsulta::Ninguno);
    EXPECT_EQ(c.sql, QStringLiteral("SELECT [Codigo],[Razon Social] FROM [Clientes] WHERE [Codigo] BETWEEN ? AND ? "
                                    "ORDER BY [Razon Social]"));
    EXPECT_EQ(c.parametros, QVariantList({1.0, 100.0}));
    // A calculated field is no column of the table, so it must stay out of the SELECT and be
    // handed back by name for a later step to work out.
    EXPECT_EQ(c.calculados, QStringList{QStringLiteral("Saldo Actual")});
    EXPECT_TRUE(c.totales.isEmpty());
}

TEST_F(ConsultaDeListados, WhatEntersTheFieldList)
{
    const struct {
        const char* caso;
        const char* tabla;
        const char* tabla2;
        QStringList elegidos;
        // The expected field list, bracketed and in order. The key appears in it when a calculated
        // field or a document list needs it, even if it was not chosen.
        const char* campos;
        QStringList totales;
    } casos[] = {
        {"only a calculated field: the key alone", "Clientes", "", {"Saldo Actual"}, "[Codigo]", {}},
        {"a document list: the key once, the total apart", "Cabecera Facturas de Venta", "Facturas de Venta",
         {"Numero", "Total"}, "[Numero]", {"Total"}},
        {"a document list without its key: the key first", "Cabecera Facturas de Venta", "Facturas de Venta",
         {"Fecha", "Cliente"}, "[Numero],[Fecha],[Cliente]", {}},
        {"a customer's carriage is a field of its own", "Clientes", "", {"Codigo", "Portes"}, "[Codigo],[Portes]", {}},
        {"table fields alone: no key added", "Articulos", "", {"Descripcion", "Stock"}, "[Descripcion],[Stock]", {}},
        {"a rectifying invoice's total needs its key", "Cabecera Facturas Rectificativas de Venta",
         "Facturas Rectificativas de Venta", {"Fecha", "Suma Bruto"}, "[Numero],[Fecha]", {"Suma Bruto"}},
    };
    for (const auto& c : casos) {
        DefinicionListado d = preparar(QString::fromUtf8(c.tabla), QString::fromUtf8(c.tabla2));
        elegir(d, c.elegidos);
        const ConsultaListado q = ConsultaDeListado(d);
        ASSERT_EQ(q.fallo, FalloConsulta::Ninguno) << c.caso;
        // The trailing FROM closes the comparison, so a column too many at the end of the list
        // fails as well as a missing one. What follows the table name is left to other tests.
        EXPECT_TRUE(q.sql.startsWith(QStringLiteral("SELECT ") + QString::fromUtf8(c.campos) + QStringLiteral(" FROM ")))
            << c.caso << ": " << q.sql.toStdString();
        EXPECT_EQ(q.totales, c.totales) << c.caso;
    }
}

TEST_F(ConsultaDeListados, EntriesAreTakenInCatalogueOrder)
{
    DefinicionListado d = preparar(QStringLiteral("Articulos"));
    // Chosen here in the reverse of the expected order. The choice is kept as one flag per
    // catalogue position, so the order of choosing is lost and Referencia comes out first.
    elegir(d, {QStringLiteral("Descripcion"), QStringLiteral("Referencia")});
    EXPECT_TRUE(ConsultaDeListado(d).sql.startsWith(QStringLiteral("SELECT [Referencia],[Descripcion] FROM")));
}

TEST_F(ConsultaDeListados, NothingChosenListsNothing)
{
    // preparar chooses no entry for this table, so the query stops with a failure of its own,
    // SinCampos, distinct from the Rellene of unreadable bounds. Callers have to look at fallo
    // before they use sql.
    EXPECT_EQ(ConsultaDeListado(preparar(QStringLiteral("Clientes"))).fallo, FalloConsulta::SinCampos);
}

TEST_F(ConsultaDeListados, TheStockListsAddTheirFixedCondition)
{
    // The list number alone brings the chosen fields, the order and a range on Familia, which is
    // why elegir is not called here.
    DefinicionListado d = preparar(QStringLiteral("Articulos"), QString(), 8105);
    // With its range off, the fixed condition must follow WHERE directly. Switched on again below,
    // the range comes first and the condition is joined with AND.
    d.filas[0].activa = false;
    EXPECT_EQ(ConsultaDeListado(d).sql,
              QStringLiteral("SELECT [Referencia],[Descripcion],[Familia],[Stock],[Stock Minimo],[Ultimo Precio Compra] "
                             "FROM [Articulos] WHERE [Stock]<[Stock Minimo] ORDER BY [Referencia]"));
    d.filas[0].activa = true;
    const ConsultaListado c = ConsultaDeListado(d);
    EXPECT_EQ(c.sql,
              QStringLiteral("SELECT [Referencia],[Descripcion],[Familia],[Stock],[Stock Minimo],[Ultimo Precio Compra] "
                             "FROM [Articulos] WHERE [Familia] BETWEEN ? AND ? AND [Stock]<[Stock Minimo] "
                             "ORDER BY [Referencia]"));
    // The fixed condition compares two columns and takes no parameter, so the range's 0 and 99 are
    // the whole list.
    EXPECT_EQ(c.parametros, QVariantList({0.0, 99.0}));
    // The AND in the expected text also shows that this list starts with an active range.
    DefinicionListado sobre = preparar(QStringLiteral("Articulos"), QString(), 8107);
    EXPECT_TRUE(ConsultaDeListado(sobre).sql.contains(QStringLiteral(" AND [Stock]>[Stock Maximo] ORDER BY")));
}

TEST_F(ConsultaDeListados, NumberBoundsAsTheWindowWritesThemAndAsPresetsDo)
{
    // A dot has two readings: in 1.234 it groups thousands and gives 1234, in 0.1 it is the
    // decimal mark and gives one tenth. A comma is the decimal mark, so two of them make the text
    // unreadable. Blanks around the number are ignored, and an empty text is no number rather than
    // zero.
    const struct {
        const char* texto;
        std::optional<double> valor;
    } casos[] = {
        {"1234", 1234},         {"1.234", 1234},        // the window's completion of 1234
        {"1.234.567,5", 1234567.5}, {"12,50", 12.5},   {"12,5", 12.5},
        {"0.1", 0.1},           // list 8113's one tenth
        {"999999999999", 999999999999.0}, {"-3", -3},  {" 7 ", 7},
        {"", std::nullopt},     {"abc", std::nullopt}, {"1,2,3", std::nullopt}, {"-", std::nullopt},
    };
    for (const auto& c : casos)
        EXPECT_EQ(LeerNumeroLimite(QString::fromUtf8(c.texto)), c.valor) << c.texto;
}

TEST_F(ConsultaDeListados, BoundsByFieldType)
{
    const CampoListado fecha{QStringLiteral("Fecha"), dao::dbDate, 8};
    // Same type and size as the field above. The name Hora alone makes the bound be read as a
    // time, placed on the zero date.
    const CampoListado hora{QStringLiteral("Hora"), dao::dbDate, 8};
    const CampoListado siNo{QStringLiteral("Cierre Caja"), dao::dbBoolean, 1};
    const CampoListado texto{QStringLiteral("Razon Social"), dao::dbText, 40};
    const CampoListado numero{QStringLiteral("Codigo"), dao::dbLong, 4};
    const struct {
        const CampoListado* campo;
        const char* texto;
        QVariant valor; // invalid: cannot be read
    } casos[] = {
        {&fecha, "31-12-2024", dao::FechaHora(QDate(2024, 12, 31))},
        {&fecha, "01-5-2024", dao::FechaHora(QDate(2024, 5, 1))},
        {&fecha, "311224", QVariant()},   // not completed: no date
        {&fecha, "", QVariant()},
        {&hora, "10:30:00", dao::FechaHora(FechaCero(), QTime(10, 30))},
        {&siNo, "-1", -1},                // as list 8805 presets it
        {&siNo, "0", 0},
        {&siNo, "No", 0},
        {&siNo, "Si", -1},
        {&siNo, "", QVariant()},
        {&texto, "O'Brien", QStringLiteral("O'Brien")},
        {&texto, "", QString()},
        {&numero, "", QVariant()},
        {&numero, "1.234", 1234.0},
    };
    for (const auto& c : casos) {
        // An empty text is a valid bound for a text field but unreadable for numbers, dates and
        // yes/no fields. Yes/no bounds give -1 or 0, whether written as a number or as a word.
        const std::optional<QVariant> v = LeerLimite(*c.campo, QString::fromUtf8(c.texto));
        EXPECT_EQ(v.has_value(), c.valor.isValid()) << c.campo->nombre.toStdString() << " " << c.texto;
        // A wrong has_value has already been reported above; this guard keeps the missing value
        // from being read.
        if (v && c.valor.isValid()) {
            EXPECT_EQ(*v, c.valor) << c.campo->nombre.toStdString() << " " << c.texto;
        }
    }
}

TEST_F(ConsultaDeListados, UnreadableBoundsOrOrderStopTheQuery)
{
    DefinicionListado d = preparar(QStringLiteral("Clientes"));
    elegir(d, {QStringLiteral("Codigo"), QStringLiteral("Saldo Actual")});
    // Each case changes a copy, so it starts from the same valid definition and the failure can
    // come only from that one change.
    const auto fallo = [&](auto cambiar) {
        DefinicionListado copia = d;
        cambiar(copia);
        return ConsultaDeListado(copia).fallo;
    };
    EXPECT_EQ(fallo([](DefinicionListado& x) { x.filas[0] = {true, "Codigo", "", "100", 9}; }), FalloConsulta::Rellene);
    // One unreadable bound is enough: the lower date is good and only the upper one is not.
    EXPECT_EQ(fallo([](DefinicionListado& x) { x.filas[1] = {true, "Antiguedad", "1-1-2024", "abc", 10}; }),
              FalloConsulta::Rellene);
    EXPECT_EQ(fallo([](DefinicionListado& x) { x.filas[3] = {true, "Saldo Actual", "1", "", 9}; }),
              FalloConsulta::Rellene);
    // A calculated field cannot be the order, as the table has no such column; this gives the same
    // failure as a bad bound.
    EXPECT_EQ(fallo([](DefinicionListado& x) { x.orden = "Saldo Actual"; }), FalloConsulta::Rellene);
    // The counterpart of the empty bound in row 3 above: with both bounds readable the same row
    // passes, so it was the bound that failed and not the field.
    EXPECT_EQ(fallo([](DefinicionListado& x) { x.filas[3] = {true, "Saldo Actual", "100,40", "200", 9}; }),
              FalloConsulta::Ninguno);
}

TEST_F(ConsultaDeListados, RowThreeKeepsItsDecimals)
{
    DefinicionListado d = preparar(QStringLiteral("Cabecera Facturas de Venta"), QStringLiteral("Facturas de Venta"));
    elegir(d, {QStringLiteral("Numero"), QStringLiteral("Total")});
    // A range on a document entry comes back in filtro and its two limits. The text 100,40 gives
    // 100.4 and 1.200 gives 1200.
    d.filas[3] = {true, QStringLiteral("Total"), QStringLiteral("100,40"), QStringLiteral("1.200"), 9};
    const ConsultaListado c = ConsultaDeListado(d);
    EXPECT_EQ(c.filtro, QStringLiteral("Total"));
    EXPECT_EQ(c.filtroDesde, QVariant(100.4));
    EXPECT_EQ(c.filtroHasta, QVariant(1200.0));
}

TEST_F(ConsultaDeListados, TheRiskListsReadTheRiskEvenWhenItIsNotListed)
{
    DefinicionListado d = preparar(QStringLiteral("Clientes"), QString(), 8202);
    // Unticks the field the list is about, leaving the rest of the preset as it was.
    d.elegidos[size_t(d.posicionCatalogo(QStringLiteral("Riesgo")))] = false;
    const ConsultaListado c = ConsultaDeListado(d);
    EXPECT_EQ(c.campos.last(), QStringLiteral("Riesgo"));
    // The field is still read, as the last column, but is not counted among the listed ones. Code
    // that prints must stop at camposListados and not at the size of campos.
    EXPECT_EQ(c.camposListados, c.campos.size() - 1);
}

} // namespace
