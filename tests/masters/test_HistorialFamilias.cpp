// A family's statistics and monthly accumulations, over one and two company
// files, with and without a period; the notes always count; a company file
// that cannot be read stops the run with its name. Figures worked out by
// hand in ApoyoFamilias.h.

#include "ApoyoFamilias.h"
#include "core/RecorridoEmpresas.h"
#include "masters/HistorialFamilias.h"
#include "masters/modFamilias.h"
#include "printing/modImportes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

using namespace brv;

namespace {

double Dia(int a, int m, int d)
{
    return double(QDate(a, m, d).toJulianDay());
}

class HistorialFamilias : public pruebas::ConFamilias {
protected:
    AjustesImportes aj() const { return AjustesImportesEmpresa(); }
    FiltroHistorial filtro(std::optional<QDate> desde = {}, std::optional<QDate> hasta = {}) const
    {
        return FiltroHistorial{5, desde, hasta};
    }
};

void CompararCifras(const std::vector<double>& r, const std::vector<double>& esperado)
{
    ASSERT_EQ(r.size(), esperado.size());
    for (size_t i = 0; i < r.size(); ++i) {
        if (std::isnan(esperado[i]))
            EXPECT_TRUE(std::isnan(r[i])) << "row " << i;
        else
            EXPECT_NEAR(r[i], esperado[i], 1e-9) << "row " << i;
    }
}

TEST_F(HistorialFamilias, StatisticsAddEveryKindAndTheBalanceTakesInTheNotes)
{
    segundaEmpresa();
    struct Caso {
        const char* nombre;
        bool otras;
        std::optional<QDate> desde, hasta;
        std::vector<double> esperado; // in row order
    };
    const Caso casos[] = {
        // Sold: invoices 18 + 100 (qty 3), delivery notes 12,50 (qty 1,004 → 1,00), tickets 20 + 10 (qty 3).
        // Bought: 38 (qty 10) + 20 (qty 4). Notes: sales 15 (1,5), purchases 6 (3).
        // Balance (15 + 160,50) − 58 − 6 = 111,50.
        {"the open company, every date", false, {}, {},
         {111.50, 7, 160.50, 14, 58, 1.5, 15, 3, 6, Dia(2024, 4, 2), Dia(2024, 2, 20)}},
        // The second company adds invoices 30 + 10 (1.663,86 pesetas) and a sales note of 8:
        // sold 11 units, 200,50; sales notes 2,5 units, 23; balance 23 + 200,50 − 58 − 6 = 159,50.
        {"both companies add up", true, {}, {},
         {159.50, 11, 200.50, 14, 58, 2.5, 23, 3, 6, Dia(2024, 4, 2), Dia(2024, 2, 20)}},
        // 01-12-2023 to 29-02-2024: delivery notes 12,50 (1,00), ticket 1 20 (2); purchases 38 + 20;
        // the sales note of the last day 15; the purchase note of 01-03 out. Balance 15 + 32,50 − 58 = −10,50.
        {"a period, both days included", false, QDate(2023, 12, 1), QDate(2024, 2, 29),
         {-10.50, 3, 32.50, 14, 58, 1.5, 15, 0, 0, Dia(2024, 1, 10), Dia(2024, 2, 20)}},
        // Nothing in the range: formatted zeros and no dates.
        {"a period without documents", false, QDate(2022, 1, 1), QDate(2022, 12, 31),
         {0, 0, 0, 0, 0, 0, 0, 0, 0, std::nan(""), std::nan("")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        CompararCifras(CalcularEstadisticasFamilia(aj(), EmpresasARecorrer(c.otras), filtro(c.desde, c.hasta)),
                       c.esperado);
    }
}

TEST_F(HistorialFamilias, TheNotesCountWhateverSeriesIsShown)
{
    for (bool modo : {false, true}) {
        SCOPED_TRACE(modo ? "second series shown" : "second series hidden");
        ModoBActivo = modo;
        const std::vector<double> r = CalcularEstadisticasFamilia(aj(), EmpresasARecorrer(false), filtro());
        EXPECT_NEAR(r[kFamImporteNotasVenta], 15, 1e-9);
        EXPECT_NEAR(r[kFamSaldo], 111.50, 1e-9);
        const DescripcionHistorial d = DescripcionHistorialFamilia(aj());
        EXPECT_EQ(d.estadisticas.size(), size_t(kFilasEstadisticaFamilia));
        EXPECT_EQ(d.acumulados.size(), 8u);
        EXPECT_EQ(d.series.size(), 4u);
    }
}

TEST_F(HistorialFamilias, QuantitiesRoundOncePerKindBeforeTheyAdd)
{
    // 0,004 more on an invoice and on a ticket of family 7: each kind rounds
    // its own sum, 1,004 and 1,004 give 1,00 + 1,00 = 2,00 (not 2,008 → 2,01).
    dao::Database& bd = empresa->bd();
    pruebas::ConHistorialArticulos::Documento(bd, QStringLiteral("Facturas de Venta"), 9, QDate(2024, 3, 2),
                                              {{QStringLiteral("LACA"), 0.004, 0, 0, 21}});
    pruebas::ConHistorialArticulos::Documento(bd, QStringLiteral("Tickets de Venta"), 9, QDate(2024, 3, 2),
                                              {{QStringLiteral("LACA"), 0.004, 0, 0, 21}});
    const std::vector<double> r = CalcularEstadisticasFamilia(aj(), EmpresasARecorrer(false), FiltroHistorial{7, {}, {}});
    EXPECT_NEAR(r[kFamStockVendido], 2, 1e-12);
}

TEST_F(HistorialFamilias, MonthsRunFromTheFirstSalesInvoiceOrNoteToThisMonth)
{
    segundaEmpresa();
    struct Caso {
        const char* nombre;
        bool otras;
        std::vector<MesHistorial> meses;
        std::vector<std::vector<double>> valores; // per month: the eight columns
    };
    const Caso casos[] = {
        // The October ticket comes before the first invoice (November) and shows nowhere;
        // the April invoice is after this month.
        {"the open company",
         false,
         {{2023, 11}, {2023, 12}, {2024, 1}, {2024, 2}, {2024, 3}},
         {{2, 18, 0, 0, 0, 0, 0, 0},
          {1, 12.50, 0, 0, 0, 0, 0, 0}, // 1 + 0,004 rounded in its month
          {2, 20, 10, 38, 0, 0, 0, 0},
          {0, 0, 4, 20, 1.5, 15, 0, 0},
          {0, 0, 0, 0, 0, 0, 3, 6}}},
        // The second company's September sales note opens the months; its
        // March invoices add 4 units and 30 + 10.
        {"both companies",
         true,
         {{2023, 9}, {2023, 10}, {2023, 11}, {2023, 12}, {2024, 1}, {2024, 2}, {2024, 3}},
         {{0, 0, 0, 0, 1, 8, 0, 0},
          {1, 10, 0, 0, 0, 0, 0, 0}, // October now has its row: the ticket of 10,00
          {2, 18, 0, 0, 0, 0, 0, 0},
          {1, 12.50, 0, 0, 0, 0, 0, 0},
          {2, 20, 10, 38, 0, 0, 0, 0},
          {0, 0, 4, 20, 1.5, 15, 0, 0},
          {4, 40, 0, 0, 0, 0, 3, 6}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const AcumuladosHistorial a = CalcularAcumuladosFamilia(aj(), EmpresasARecorrer(c.otras), 5, QDate(2024, 3, 15));
        ASSERT_EQ(a.meses, c.meses);
        std::vector<double> suma(8, 0.0);
        for (size_t m = 0; m < c.valores.size(); ++m) {
            for (size_t k = 0; k < 8; ++k) {
                EXPECT_NEAR(a.valores[m][k], c.valores[m][k], 1e-9) << "month " << m << " column " << k;
                suma[k] += c.valores[m][k];
            }
        }
        for (size_t k = 0; k < 8; ++k) {
            EXPECT_NEAR(a.suma[k], suma[k], 1e-9) << "column " << k;
            EXPECT_NEAR(a.media()[k], suma[k] / double(c.meses.size()), 1e-9) << "column " << k;
        }
    }
}

TEST_F(HistorialFamilias, AFamilyWithoutSalesShowsTheCurrentMonthOnly)
{
    // Family 0 has no lines at all.
    const AcumuladosHistorial a = CalcularAcumuladosFamilia(aj(), EmpresasARecorrer(false), 0, QDate(2024, 3, 15));
    ASSERT_EQ(a.meses, (std::vector<MesHistorial>{{2024, 3}}));
    EXPECT_EQ(a.suma, std::vector<double>(8, 0.0));
}

TEST_F(HistorialFamilias, ACompanyFileLackingATableIsNamedAndNoFigurePasses)
{
    segundaEmpresa();
    empresaSinTabla();
    const auto empresas = EmpresasARecorrer(true);
    auto mensaje = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    };
    const QString estadisticas =
        mensaje([&] { CalcularEstadisticasFamilia(aj(), empresas, filtro()); });
    const QString meses = mensaje([&] { CalcularAcumuladosFamilia(aj(), empresas, 5, QDate(2024, 3, 15)); });
    for (const QString& m : {estadisticas, meses}) {
        EXPECT_TRUE(m.contains(QStringLiteral("03.MDB"))) << m.toStdString();
        EXPECT_TRUE(m.contains(QStringLiteral("Lineas Notas de Compra"))) << m.toStdString();
    }
}

TEST_F(HistorialFamilias, AnotherCompanyCountsTheFamilyOfTheSameCodeOnlyWhenItHasIt)
{
    // In 02.MDB TINTE1 names family 5 but the family is not there: nothing counts.
    segundaEmpresa();
    dao::Database otra = dao::Database::OpenDatabase(QStringLiteral("02.MDB"));
    otra.Execute(QStringLiteral("DELETE FROM [Familias] WHERE [Codigo]=?"), {5});
    otra.Close();
    const std::vector<double> r = CalcularEstadisticasFamilia(aj(), EmpresasARecorrer(true), filtro());
    EXPECT_NEAR(r[kFamImporteVendido], 160.50, 1e-9); // the open company's alone
}

TEST(ModFamilias, TheColourListAndTheFontShownFollowTheStoredNames)
{
    const QStringList colores = ListaColoresFamilia();
    ASSERT_EQ(colores.size(), 16);
    EXPECT_EQ(colores.front(), QStringLiteral("[Defecto]"));
    EXPECT_EQ(colores.value(1), QStringLiteral("Negro"));
    EXPECT_EQ(colores.last(), QStringLiteral("Amarillo claro"));

    const QStringList fuentes{QStringLiteral("Arial"), QStringLiteral("Tahoma"), QStringLiteral("Verdana")};
    const std::pair<const char*, int> casos[] = {
        {"Tahoma", 1}, {"tahoma", 0}, {"Wingdings", 0}, {"", 0},
    };
    for (const auto& [guardada, posicion] : casos)
        EXPECT_EQ(PosicionFuenteFamilia(fuentes, QString::fromUtf8(guardada)), posicion) << guardada;
    EXPECT_EQ(PosicionFuenteFamilia({}, QStringLiteral("Arial")), -1);
}

TEST_F(HistorialFamilias, TheArticlesOfAFamilyAreThoseWhoseOwnFamilyItIs)
{
    const std::vector<ArticuloFamilia> a = ArticulosDeFamilia(empresa->bd(), 5);
    ASSERT_EQ(a.size(), 2u); // EXTRA has 5 only as a further family
    EXPECT_EQ(a[0].referencia, QStringLiteral("TINTE1"));
    EXPECT_EQ(a[1].descripcion, QStringLiteral("Artículo TINTE2"));
    const UsoFamilia u = UsoDeFamilia(empresa->bd(), 5);
    EXPECT_EQ(u.articulos, 2);
    EXPECT_EQ(u.familiasExtra, 1);
    EXPECT_FALSE(UsoDeFamilia(empresa->bd(), 0).usada());
}

} // namespace
