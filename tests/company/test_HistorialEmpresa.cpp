// The company's statistics and monthly accumulations over one company file
// and over two: the balances, the latest invoice, the counts and amounts of
// every kind (notes, the other currency, paid and pending receipts), the
// period's bounds, and the months from the first sale to the current month
// with their sums and means. The expected figures are those worked out in
// ApoyoHistorialEmpresa.h.

#include "company/ApoyoHistorialEmpresa.h"
#include "company/HistorialEmpresa.h"
#include "core/Reloj.h"
#include "platform/Errores.h"
#include "printing/modImportes.h"
#include "schema/Esquema.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace brv;

namespace {

class HistorialDeEmpresa : public pruebas::ConHistorialEmpresa {
protected:
    void SetUp() override
    {
        ConHistorialEmpresa::SetUp();
        aj = AjustesImportesEmpresa();
    }
    AjustesImportes aj;
};

double Juliana(int a, int m, int d) { return double(QDate(a, m, d).toJulianDay()); }
const double kNada = SinValorHistorial();

void EsperarCifras(const std::vector<double>& r, const std::vector<double>& esperado, const char* caso)
{
    ASSERT_EQ(r.size(), esperado.size()) << caso;
    for (size_t i = 0; i < r.size(); ++i) {
        if (std::isnan(esperado[i]))
            EXPECT_TRUE(std::isnan(r[i])) << caso << " row " << i + 1;
        else
            EXPECT_NEAR(r[i], esperado[i], 1e-9) << caso << " row " << i + 1;
    }
}

TEST_F(HistorialDeEmpresa, StatisticsCountEveryKindAndWorkBothBalancesFromTheSums)
{
    segundaEmpresa();
    struct Caso {
        const char* nombre;
        bool otras;
        std::optional<QDate> desde, hasta;
        std::vector<double> esperado; // rows 1 to 30
    };
    const Caso casos[] = {
        // Every record: invoices 121 + 50 + 70, notes 40 + 10, purchases
        // 30 + 11 and 15: 241 + 50 − 41 − 15 = 235. Treasury: receipts
        // 100 + 20 (the pending 50 left out), income 12, collections 40, less
        // 30, 6, 9 (the pending 4 left out), expenses 8 + 5 and 15: 99. The
        // latest invoice is the one after the current month.
        {"OpenCompanyWhole", false, {}, {},
         {235, 99, Juliana(2024, 4, 2), 70, 1, 25, 3, 241, 2, 41, 2, 120, 1, 12, 1, 30, 1, 6, 1, 9, 2, 13, 2, 50, 1,
          15, 1, 40, 1, 15}},
        // Both files: invoices + 20 + 60, notes + 30, receipts + 25, expenses
        // + 3: 321 + 80 − 41 − 15 = 345 and 145 + 12 + 40 − 30 − 6 − 9 − 16 −
        // 15 = 121; the other company's invoice of 05-04-2024 is the latest.
        {"BothCompaniesWhole", true, {}, {},
         {345, 121, Juliana(2024, 4, 5), 60, 1, 25, 5, 321, 2, 41, 3, 145, 1, 12, 1, 30, 1, 6, 1, 9, 3, 16, 3, 80, 1,
          15, 1, 40, 1, 15}},
        // 05-01 to 29-02, both days in: invoice 2 (at 18:30 on the last day),
        // note 1 and collection 1 (on the first day), purchase 1, note 1 of
        // purchases, receipt 1 by its due date, income 1, expense 1, supplier
        // payment 1, note payment 1: 50 + 40 − 30 − 15 = 45 and 100 + 12 + 40
        // − 30 − 8 − 15 = 99.
        {"OpenCompanyPeriod", false, QDate(2024, 1, 5), QDate(2024, 2, 29),
         {45, 99, Juliana(2024, 2, 29), 50, 0, 0, 1, 50, 1, 30, 1, 100, 1, 12, 1, 30, 0, 0, 0, 0, 1, 8, 1, 40, 1, 15,
          1, 40, 1, 15}},
        // March: no sales invoice, so no date nor amount of the latest one;
        // note 2 against the agent and employee payments and expense 2.
        {"PeriodWithoutInvoices", false, QDate(2024, 3, 1), QDate(2024, 3, 31),
         {10, -6 - 9 - 5, kNada, kNada, 1, 25, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 6, 1, 9, 1, 5, 1, 10, 0, 0, 0,
          0, 0, 0}},
    };
    for (const Caso& c : casos) {
        FiltroHistorial f;
        f.desde = c.desde;
        f.hasta = c.hasta;
        EsperarCifras(CalcularEstadisticasEmpresa(aj, EmpresasARecorrer(c.otras), f), c.esperado, c.nombre);
    }
}

TEST_F(HistorialDeEmpresa, WithoutAnyCompanyFileEveryStatisticIsEmpty)
{
    const std::vector<double> r = CalcularEstadisticasEmpresa(aj, {}, FiltroHistorial{});
    ASSERT_EQ(r.size(), size_t(eeFilasEmpresa));
    for (double v : r)
        EXPECT_TRUE(std::isnan(v));
}

TEST_F(HistorialDeEmpresa, TheLatestInvoiceOfADayIsTheHighestNumberAndTheFirstFileKeepsATie)
{
    dao::Database& bd = empresa->bd();
    // Invoices 4 and 5 on the day of invoice 3 (02-04-2024): the highest
    // number's amount. The other company's invoice 8 is moved to that day:
    // the open company, walked first, keeps it.
    Documento(bd, QStringLiteral("Facturas de Venta"), 5, QDateTime(QDate(2024, 4, 2), QTime(0, 0)), 1, 33);
    Documento(bd, QStringLiteral("Facturas de Venta"), 4, QDateTime(QDate(2024, 4, 2), QTime(0, 0)), 1, 44);
    segundaEmpresa();
    {
        dao::Database otra = dao::Database::OpenDatabase(QStringLiteral("02.MDB"));
        otra.Execute(QStringLiteral("UPDATE [Cabecera Facturas de Venta] SET [Fecha]=? WHERE [Numero]=8"),
                     {QDateTime(QDate(2024, 4, 2), QTime(0, 0))});
        otra.Close();
    }
    std::vector<EmpresaRecorrida> empresas = EmpresasARecorrer(true);
    ASSERT_EQ(empresas.size(), 2u);
    if (!empresas.front().abierta)
        std::swap(empresas[0], empresas[1]);
    for (const auto& orden : {empresas, std::vector<EmpresaRecorrida>{empresas[1], empresas[0]}}) {
        const std::vector<double> r = CalcularEstadisticasEmpresa(aj, orden, FiltroHistorial{});
        EXPECT_EQ(r[eeFechaUltimaFactura], Juliana(2024, 4, 2));
        EXPECT_NEAR(r[eeImporteUltimaFactura], orden.front().abierta ? 33 : 60, 1e-9);
    }
}

TEST_F(HistorialDeEmpresa, MonthsRunFromTheFirstSaleToTheCurrentMonth)
{
    segundaEmpresa();
    struct Caso {
        const char* nombre;
        bool otras;
        MesHistorial primero;
        std::vector<std::vector<double>> meses; // columns 1 to 12
        std::vector<double> suma;
    };
    // Columns: sales invoices, purchase invoices, receipts, income, supplier,
    // agent and employee payments, expenses, sales notes, purchase notes,
    // collections of notes, payments of notes.
    const std::vector<double> diciembre{121, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const std::vector<double> enero{0, 30, 100, 0, 0, 0, 0, 0, 40, 0, 40, 0};
    const std::vector<double> febrero{50, 0, 0, 12, 30, 0, 0, 8, 0, 15, 0, 15};
    const Caso casos[] = {
        // The purchase invoice of October falls before the first month and
        // counts nowhere; April's invoice and receipt are in no row.
        {"OpenCompany", false, {2023, 12},
         {diciembre, enero, febrero, {0, 0, 0, 0, 0, 6, 9, 5, 10, 0, 0, 0}},
         {171, 30, 100, 12, 30, 6, 9, 13, 50, 15, 40, 15}},
        // The other company's invoice of November opens the months; its
        // March note, receipt and expense add to March.
        {"BothCompanies", true, {2023, 11},
         {{20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, diciembre, enero, febrero, {0, 0, 25, 0, 0, 6, 9, 8, 40, 0, 0, 0}},
         {191, 30, 125, 12, 30, 6, 9, 16, 80, 15, 40, 15}},
    };
    for (const Caso& c : casos) {
        const AcumuladosHistorial a = CalcularAcumuladosEmpresa(aj, EmpresasARecorrer(c.otras), QDate(2024, 3, 15));
        ASSERT_EQ(a.meses.size(), c.meses.size()) << c.nombre;
        EXPECT_EQ(a.meses.front(), c.primero) << c.nombre;
        EXPECT_EQ(a.meses.back(), (MesHistorial{2024, 3})) << c.nombre;
        for (size_t m = 0; m < c.meses.size(); ++m)
            for (size_t k = 0; k < 12; ++k)
                EXPECT_NEAR(a.valores[m][k], c.meses[m][k], 1e-9) << c.nombre << " month " << m << " column " << k + 1;
        const std::vector<double> media = a.media();
        for (size_t k = 0; k < 12; ++k) {
            EXPECT_NEAR(a.suma[k], c.suma[k], 1e-9) << c.nombre << " column " << k + 1;
            EXPECT_NEAR(media[k], c.suma[k] / double(c.meses.size()), 1e-9) << c.nombre << " column " << k + 1;
        }
    }
}

TEST_F(HistorialDeEmpresa, MonthsOfAFirstSaleLongAgoOrOfNoneAtAll)
{
    // A December invoice and a current month in February two years later:
    // fifteen months, through the whole year between.
    Documento(empresa->bd(), QStringLiteral("Facturas de Venta"), 9, QDateTime(QDate(2022, 12, 31), QTime(23, 0)), 1,
              10);
    const AcumuladosHistorial a = CalcularAcumuladosEmpresa(aj, EmpresasARecorrer(false), QDate(2024, 2, 10));
    ASSERT_EQ(a.meses.size(), 15u);
    EXPECT_EQ(TextoMesHistorial(a.meses.front()), QStringLiteral("diciembre 2022"));
    EXPECT_EQ(TextoMesHistorial(a.meses[1]), QStringLiteral("enero 2023"));
    EXPECT_EQ(TextoMesHistorial(a.meses.back()), QStringLiteral("febrero 2024"));
    EXPECT_NEAR(a.valores.front()[kFacturasVentaEmpresa], 10, 1e-9);
    // Up to February: invoice 9, December's 121 and invoice 2 (29-02).
    EXPECT_NEAR(a.suma[kFacturasVentaEmpresa], 181, 1e-9);
    EXPECT_NEAR(a.media()[kFacturasVentaEmpresa], 181.0 / 15, 1e-9);

    // A company without sales: the current month alone, whose figures are
    // also its sum and mean.
    pruebas::CrearBaseDatos(QStringLiteral("03.MDB"), esquema::TablasEmpresa());
    {
        dao::Database otra = dao::Database::OpenDatabase(QStringLiteral("03.MDB"));
        Efecto(otra, QStringLiteral("Gastos"), 1, QDate(2024, 3, 4), QString(), 7);
        Efecto(otra, QStringLiteral("Gastos"), 2, QDate(2024, 2, 4), QString(), 70);
        otra.Close();
    }
    const AcumuladosHistorial vacia =
        CalcularAcumuladosEmpresa(aj, {EmpresaRecorrida{QStringLiteral("03.MDB"), QString(), false}}, QDate(2024, 3, 15));
    ASSERT_EQ(vacia.meses.size(), 1u);
    EXPECT_EQ(vacia.meses.front(), (MesHistorial{2024, 3}));
    EXPECT_NEAR(vacia.valores.front()[kGastosEmpresa], 7, 1e-9);
    EXPECT_NEAR(vacia.suma[kGastosEmpresa], 7, 1e-9);
    EXPECT_NEAR(vacia.media()[kGastosEmpresa], 7, 1e-9);
}

TEST_F(HistorialDeEmpresa, ACompanyFileThatCannotBeReadStopsTheFiguresAndIsNamed)
{
    segundaEmpresa();
    pruebas::RenombrarTabla(empresa->ruta(QStringLiteral("02.MDB")), QStringLiteral("Gastos"), QStringLiteral("Otros"));
    for (int cual = 0; cual < 2; ++cual) {
        try {
            if (cual == 0)
                CalcularEstadisticasEmpresa(aj, EmpresasARecorrer(true), FiltroHistorial{});
            else
                CalcularAcumuladosEmpresa(aj, EmpresasARecorrer(true), QDate(2024, 3, 15));
            ADD_FAILURE() << "a company without its expenses gave figures";
        } catch (const ErrorNumerado& e) {
            EXPECT_TRUE(e.descripcion().contains(QStringLiteral("02.MDB"))) << e.descripcion().toStdString();
        }
    }
}

TEST_F(HistorialDeEmpresa, TheWindowsDescriptionReadsEachKindOnceForBothTabs)
{
    const DescripcionHistorial d = DescripcionHistorialEmpresa(aj);
    ASSERT_EQ(d.estadisticas.size(), size_t(eeFilasEmpresa));
    EXPECT_EQ(d.estadisticas[eeNumPagosRepresentantes].titulo, QStringLiteral("Nº Total Pagos a Representantes"));
    EXPECT_EQ(d.estadisticas[eeImportePagosNotas].titulo, QStringLiteral("Importe Total Pagos Notas Compra"));
    ASSERT_EQ(d.acumulados.size(), 12u);
    EXPECT_EQ(d.acumulados[kCobrosNotasEmpresa].titulo, QStringLiteral("Cobros de Notas Venta"));
    FiltroHistorial f;
    f.codigo = 1;
    const std::vector<double> e = CalcularEstadisticasHistorial(d, EmpresasARecorrer(false), f);
    EXPECT_NEAR(e[eeSaldoActual], 235, 1e-9);
    const AcumuladosHistorial a = CalcularAcumuladosHistorial(d, EmpresasARecorrer(false), 1, QDate(2024, 3, 15));
    EXPECT_NEAR(a.suma[kFacturasVentaEmpresa], 171, 1e-9);
    // The thirteen kinds read once by the statistics; the months took them from there.
    EXPECT_EQ(d.leidos->lecturas(), int(kClasesEmpresa));
}

} // namespace
