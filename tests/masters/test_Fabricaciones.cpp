// Manufacturing stock moves: what making, changing and deleting a
// manufacturing does to the stock of a composite and its components (every
// figure worked out by hand), a change after the composite's lines changed
// giving back exactly what was taken, and a write failing midway leaving
// every stock and row as it was.

#include "ApoyoHistorialArticulos.h"
#include "apoyo/EmpresaPrueba.h"
#include "core/ModGlobales.h"
#include "masters/modArticulos.h"
#include "masters/modArticulosCompuestos.h"
#include "masters/modFabricaciones.h"
#include "schema/Pasos.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace brv;

namespace {

// P is made of A × 2 and B × 0,5; Q of A × 1 and of the composite P × 1
// (one level only moves); N is a plain article. A starts with 100, B with
// 50, the composites with nothing.
class Fabricaciones : public pruebas::ConEmpresa {
protected:
    void SetUp() override
    {
        ConEmpresa::SetUp();
        // This setting must not round the stock moved: 0,25 of P takes 0,125 of B, and the case
        // below expects all three decimals.
        NumDecimalesCantidades = 2;
        articulo(QStringLiteral("A"), false, 100);
        articulo(QStringLiteral("B"), false, 50);
        articulo(QStringLiteral("P"), true, 0);
        articulo(QStringLiteral("Q"), true, 0);
        articulo(QStringLiteral("N"), false, 7);
        lineas(QStringLiteral("P"), {{QStringLiteral("A"), 2}, {QStringLiteral("B"), 0.5}});
        lineas(QStringLiteral("Q"), {{QStringLiteral("A"), 1}, {QStringLiteral("P"), 1}});
    }

    void articulo(const QString& ref, bool compuesto, double stock)
    {
        pruebas::ArticuloConStock(empresa->bd(), ref, compuesto, stock);
    }
    // Replaces the whole recipe of a composite, old lines first, so a test can call it again to
    // change the recipe after something was made. Lines are numbered from 1 in the order given.
    void lineas(const QString& compuesto, const std::vector<std::pair<QString, double>>& componentes)
    {
        empresa->bd().Execute(QStringLiteral("DELETE FROM [Articulos Compuestos] WHERE [Articulo]=?"), {compuesto});
        int n = 1;
        for (const auto& [ref, cantidad] : componentes)
            empresa->insertar(kTablaCompuestos, {{QStringLiteral("Articulo"), compuesto},
                                                 {QStringLiteral("Linea"), n++},
                                                 {QStringLiteral("Referencia"), ref},
                                                 {QStringLiteral("Cantidad"), cantidad}});
    }
    std::map<QString, double> stocks() { return pruebas::StocksArticulos(empresa->bd()); }
    // A count returns one row even for an empty table, so Eof is not looked at.
    qint64 cuenta(const QString& tabla)
    {
        dao::Recordset rs = empresa->bd().OpenRecordset(QStringLiteral("SELECT Count(*) FROM [%1]").arg(tabla), {},
                                                        dao::dbOpenSnapshot);
        return rs.value(0).toLongLong();
    }
    // Static so that the case lambdas, which capture nothing, can call it. The number decides what
    // AnotarFabricacion does: a new one adds a manufacturing, one already stored changes it.
    static Fabricacion fab(qint32 numero, const QString& ref, double cantidad)
    {
        return {numero, QDate(2024, 3, 15), ref, cantidad, QString()};
    }
    // Has to match the stocks given in SetUp: the case loop writes these figures back before each
    // case and builds the expected ones on them.
    std::map<QString, double> inicial{{"A", 100}, {"B", 50}, {"P", 0}, {"Q", 0}, {"N", 7}};
};

struct CasoFabricacion {
    const char* nombre;
    std::function<void(dao::Database&)> pasos;
    std::map<QString, double> esperado; // only the stocks that change
};

} // namespace

TEST_F(Fabricaciones, ElStockDeCadaPasoSaleComoSeCalculaAMano)
{
    // Making n of P adds n to P and takes n × 2 of A and n × 0,5 of B: for 5, A goes 100 - 10 = 90
    // and B 50 - 2,5 = 47,5. A negative quantity turns every sign round, so -2 gives back 4 of A
    // and 1 of B.
    const std::vector<CasoFabricacion> casos = {
        {"fabricar 5 de P", [](dao::Database& bd) { AnotarFabricacion(bd, fab(1, "P", 5)); },
         {{"P", 5}, {"A", 90}, {"B", 47.5}}},
        {"fabricar 2,5 de P, fraccion incluida", [](dao::Database& bd) { AnotarFabricacion(bd, fab(1, "P", 2.5)); },
         {{"P", 2.5}, {"A", 95}, {"B", 48.75}}},
        {"fabricar -2 de P mueve al reves", [](dao::Database& bd) { AnotarFabricacion(bd, fab(1, "P", -2)); },
         {{"P", -2}, {"A", 104}, {"B", 51}}},
        {"cambiar de 5 a 3",
         [](dao::Database& bd) {
             AnotarFabricacion(bd, fab(1, "P", 5));
             // The same number again, so the first movement is given back and the new one applied:
             // A 90 + 10 - 6 = 94, B 47,5 + 2,5 - 1,5 = 48,5.
             AnotarFabricacion(bd, fab(1, "P", 3));
         },
         {{"P", 3}, {"A", 94}, {"B", 48.5}}},
        {"cambiar de P a Q deshace P y mueve Q (P es componente de Q)",
         [](dao::Database& bd) {
             AnotarFabricacion(bd, fab(1, "P", 5));
             // Undoing P brings A, B and P back to 100, 50 and 0; then 2 of Q take 2 of A and 2 of
             // P. P may go below zero, and B stays at 50 because P's own components are not
             // touched.
             AnotarFabricacion(bd, fab(1, "Q", 2));
         },
         {{"Q", 2}, {"A", 98}, {"P", -2}}},
        {"borrar devuelve lo movido",
         [](dao::Database& bd) {
             AnotarFabricacion(bd, fab(1, "P", 5));
             AnotarFabricacion(bd, fab(2, "P", 0.25));
             // Only number 1 goes back; what remains is number 2, which took 0,5 of A and 0,125 of
             // B.
             BorrarFabricacion(bd, 1);
         },
         {{"P", 0.25}, {"A", 99.5}, {"B", 49.875}}},
        {"un articulo no compuesto no mueve nada", [](dao::Database& bd) { AnotarFabricacion(bd, fab(1, "N", 5)); },
         {}},
        {"una referencia que no es articulo no mueve nada",
         [](dao::Database& bd) { AnotarFabricacion(bd, fab(1, "ZZ", 5)); }, {}},
    };
    for (const CasoFabricacion& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The cases reuse number 1, so a row left by the one before would turn a new manufacturing
        // into a change and undo a movement that the reset stocks no longer hold.
        empresa->bd().Execute(QStringLiteral("DELETE FROM [Fabricaciones]"));
        empresa->bd().Execute(QStringLiteral("DELETE FROM [Componentes Fabricaciones]"));
        for (const auto& [ref, stock] : inicial)
            empresa->bd().Execute(QStringLiteral("UPDATE [Articulos] SET [Stock]=? WHERE [Referencia]=?"), {stock, ref});
        c.pasos(empresa->bd());
        std::map<QString, double> esperado = inicial;
        for (const auto& [ref, stock] : c.esperado)
            esperado[ref] = stock;
        // Comparing doubles exactly works here because the stocks are multiples of 1/8, which
        // binary stores without error.
        EXPECT_EQ(stocks(), esperado);
    }
}

TEST_F(Fabricaciones, CambiarOBorrarTrasCambiarLosComponentesDevuelveLasLineasDeEntonces)
{
    AnotarFabricacion(empresa->bd(), fab(1, "P", 5)); // A 90, B 47,5, P 5
    // A is no longer in the recipe. An undo by the present lines would leave A at 90 and give B 15
    // instead of 2,5, so the lines kept with the manufacturing have to be the ones used.
    lineas(QStringLiteral("P"), {{QStringLiteral("B"), 3}});
    // Undo A +10, B +2,5, P -5; then B -12, P +4.
    AnotarFabricacion(empresa->bd(), fab(1, "P", 4));
    EXPECT_EQ(stocks(), (std::map<QString, double>{{"A", 100}, {"B", 38}, {"P", 4}, {"Q", 0}, {"N", 7}}));
    lineas(QStringLiteral("P"), {{QStringLiteral("A"), 1}});
    // Gives back the 12 of B that the change took and removes the 4 of P; the recipe now in force,
    // A × 1, plays no part.
    BorrarFabricacion(empresa->bd(), 1);
    EXPECT_EQ(stocks(), inicial);
    EXPECT_EQ(cuenta(kTablaFabricaciones), 0);
    EXPECT_EQ(cuenta(kTablaComponentesFabricaciones), 0);
}

TEST_F(Fabricaciones, UnaEscrituraQueFallaAMitadDejaTodoComoEstaba)
{
    AnotarFabricacion(empresa->bd(), fab(1, "P", 1)); // A 98, B 49,5, P 1
    const auto antes = stocks();
    // The second component's stock cannot be written.
    pruebas::FallarEscrituraArticulo(empresa->ruta(QStringLiteral("01.MDB")), QStringLiteral("B"));
    // If a new stock of A outlived the failure on B, it would read 88 (98 - 10).
    EXPECT_ANY_THROW(AnotarFabricacion(empresa->bd(), fab(2, "P", 5)));
    EXPECT_EQ(stocks(), antes);
    EXPECT_EQ(cuenta(kTablaFabricaciones), 1);
    // A change and a deletion have to move B as well, so they fail the same way and must leave the
    // stored row and its two lines in place.
    EXPECT_ANY_THROW(AnotarFabricacion(empresa->bd(), fab(1, "P", 3)));
    EXPECT_ANY_THROW(BorrarFabricacion(empresa->bd(), 1));
    EXPECT_EQ(stocks(), antes);
    dao::Recordset rs = empresa->bd().OpenRecordset(
        QStringLiteral("SELECT [Cantidad], [Stock Movido] FROM [Fabricaciones] WHERE [Numero Fabricacion]=1"), {},
        dao::dbOpenSnapshot);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.value(0).toDouble(), 1.0);
    EXPECT_TRUE(rs.value(1).toBool());
    EXPECT_EQ(cuenta(kTablaComponentesFabricaciones), 2);
}

TEST_F(Fabricaciones, LineasSinArticuloSeSaltanYElMensajeDiceQuePaso)
{
    lineas(QStringLiteral("P"), {{QString(), 4}, {QStringLiteral("NOEXISTE"), 3}, {QStringLiteral("B"), 0.5}});
    const MovimientoFabricacion m = AnotarFabricacion(empresa->bd(), fab(1, "P", 2));
    // B keeps its stored line number, 3, although the two lines before it are skipped: one has no
    // reference, the other names no article. B moves 2 × 0,5 = 1.
    EXPECT_EQ(m.componentes, (std::vector<ComponenteMovido>{{3, QStringLiteral("B"), 1.0}}));
    EXPECT_EQ(MensajeMovimiento(m), QStringLiteral("Proceso realizado correctamente."));
    EXPECT_EQ(stocks()["B"], 49);
    EXPECT_EQ(MensajeMovimiento(AnotarFabricacion(empresa->bd(), fab(2, "N", 2))),
              QStringLiteral("El artículo N - Artículo N\nno es compuesto."));
    EXPECT_EQ(MensajeMovimiento(AnotarFabricacion(empresa->bd(), fab(3, "ZZ", 2))), QString());
}

TEST_F(Fabricaciones, OperacionesPorSuTextoYMovimientoDirecto)
{
    EXPECT_EQ(OperacionDeTexto(QStringLiteral("mas")), OperacionStock::Mas);
    EXPECT_EQ(OperacionDeTexto(QStringLiteral("menos")), OperacionStock::Menos);
    EXPECT_EQ(OperacionDeTexto(QStringLiteral("otra")), std::nullopt);
    // The operation is the one applied to the composite; the components move the other way, so
    // taking 5 of P returns 10 of A and 2,5 of B.
    actualiza_stock_fabricacion(empresa->bd(), OperacionStock::Menos, QStringLiteral("P"), 5);
    EXPECT_EQ(stocks(), (std::map<QString, double>{{"A", 110}, {"B", 52.5}, {"P", -5}, {"Q", 0}, {"N", 7}}));
}

TEST_F(Fabricaciones, UnaFabricacionGuardadaAntesDeGuardarSusLineasSeDeshaceConLasDeHoy)
{
    // Written straight to the table, so no stock moves and no component lines are kept. The
    // deletion then works from P's present lines: A +4, B +1, P -2.
    empresa->insertar(kTablaFabricaciones, {{QStringLiteral("Numero Fabricacion"), 1},
                                            {QStringLiteral("Articulo"), QStringLiteral("P")},
                                            {QStringLiteral("Cantidad"), 2}});
    BorrarFabricacion(empresa->bd(), 1);
    EXPECT_EQ(stocks(), (std::map<QString, double>{{"A", 104}, {"B", 51}, {"P", -2}, {"Q", 0}, {"N", 7}}));
}

TEST_F(Fabricaciones, LaActualizacionCreaLasTablasYMarcaUnaTablaAnterior)
{
    dao::Database& bd = empresa->bd();
    bd.Execute(QStringLiteral("DROP TABLE [Componentes Fabricaciones]"));
    bd.Execute(QStringLiteral("DROP TABLE [Fabricaciones]"));
    // This table has no [Stock Movido], so the step must add the column to a table that exists as
    // well as create the missing one.
    bd.Execute(QStringLiteral("CREATE TABLE [Fabricaciones] ([Numero Fabricacion] INTEGER, [Fecha] DATETIME, "
                              "[Articulo] VARCHAR(13), [Cantidad] REAL, [Observaciones] TEXT)"));
    CrearFabricaciones(bd);
    EXPECT_TRUE(bd.existeTabla(kTablaComponentesFabricaciones));
    EXPECT_TRUE(bd.TableDefinition(kTablaFabricaciones).campo(QStringLiteral("Stock Movido")));
}
