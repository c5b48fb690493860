// A zone's figures: the statistics with the balance and the first and last
// invoice, and the months, over the customers whose record names the zone,
// in one or several company files; the index through which those customers
// are found. The expected figures are those worked out in ApoyoZonas.h.

#include "ApoyoZonas.h"

#include "apoyo/PlanConsulta.h"
#include "core/ModGlobales.h"
#include "masters/HistorialZonas.h"
#include "masters/modZonas.h"
#include "printing/modImportes.h"

#include <QFile>
#include "schema/Esquema.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace brv;

namespace {

double Juliana(int a, int m, int d) { return double(QDate(a, m, d).toJulianDay()); }
const double kNada = std::numeric_limits<double>::quiet_NaN();

class HistorialDeZonas : public pruebas::ConZonas {
protected:
    void SetUp() override
    {
        ConZonas::SetUp();
        aj = AjustesImportesEmpresa();
    }
    static FiltroHistorial filtro(int zona, std::optional<QDate> desde = {}, std::optional<QDate> hasta = {})
    {
        return FiltroHistorial{zona, desde, hasta};
    }
    static void comparar(const std::vector<double>& r, const std::vector<double>& esperado, const std::string& caso)
    {
        ASSERT_EQ(r.size(), esperado.size()) << caso;
        for (size_t i = 0; i < r.size(); ++i) {
            if (std::isnan(esperado[i]))
                EXPECT_TRUE(std::isnan(r[i])) << caso << " row " << i;
            else
                EXPECT_NEAR(r[i], esperado[i], 1e-9) << caso << " row " << i;
        }
    }
    AjustesImportes aj;
};

TEST_F(HistorialDeZonas, StatisticsAddTheZonesCustomersOfEveryCompanyThatHasTheZone)
{
    struct Caso {
        const char* nombre;
        int zona;
        std::function<void()> empresas; // the other company files
        bool otras;
        std::vector<double> esperado;
    };
    // Zone 7 of the open company: 215,50 + 40 − 160 − 40 = 55,50; the pending
    // receipt and collection count nowhere. With 02: invoices 80 and 25 and a
    // paid receipt of 80 more; its latest invoice falls on the same day as the
    // open company's, which was read first and keeps the row; its earliest is
    // the earliest of all. 03 names zone 7 in a customer but has no such zone.
    const Caso casos[] = {
        {"LaAbierta", 7, {}, false,
         {55.5, 4, 215.5, 2, 160, 1, 40, 1, 40, Juliana(2024, 6, 20), 45.5, Juliana(2023, 3, 15), 100}},
        {"ConLaQueTieneLaZona", 7, [this] { empresaConZona(); }, true,
         {80.5, 6, 320.5, 3, 240, 1, 40, 1, 40, Juliana(2024, 6, 20), 45.5, Juliana(2023, 2, 10), 25}},
        {"ConLaQueNoTieneLaZona", 7, [this] { empresaSinZona(); }, true,
         {55.5, 4, 215.5, 2, 160, 1, 40, 1, 40, Juliana(2024, 6, 20), 45.5, Juliana(2023, 3, 15), 100}},
        {"OtraZona", 8, {}, false,
         {0, 1, 500, 1, 500, 0, 0, 0, 0, Juliana(2024, 4, 10), 500, Juliana(2024, 4, 10), 500}},
        {"ZonaSinFilaEnZonas", 6, {}, false, {0, 0, 0, 0, 0, 0, 0, 0, 0, kNada, kNada, kNada, kNada}},
        {"ZonaSinClientes", 0, {}, false, {0, 0, 0, 0, 0, 0, 0, 0, 0, kNada, kNada, kNada, kNada}},
    };
    for (const Caso& c : casos) {
        if (c.empresas)
            c.empresas();
        comparar(CalcularEstadisticasZona(aj, EmpresasARecorrer(c.otras), filtro(c.zona)), c.esperado, c.nombre);
        QFile::remove(empresa->ruta(QStringLiteral("02.MDB")));
        QFile::remove(empresa->ruta(QStringLiteral("03.MDB")));
    }
}

TEST_F(HistorialDeZonas, ThePeriodTakesDocumentsByDateAndPaidInstalmentsByDueDateBothEndsIncluded)
{
    struct Caso {
        const char* nombre;
        QDate desde, hasta;
        std::vector<double> esperado;
    };
    const Caso casos[] = {
        // Invoices of 29-02 and 01-03, the receipt due 31-03: 70 − 60.
        {"FebreroBisiestoYMarzo", QDate(2024, 2, 29), QDate(2024, 3, 31),
         {10, 2, 70, 1, 60, 0, 0, 0, 0, Juliana(2024, 3, 1), 10, Juliana(2024, 2, 29), 60}},
        {"UnSoloDia", QDate(2024, 2, 29), QDate(2024, 2, 29),
         {60, 1, 60, 0, 0, 0, 0, 0, 0, Juliana(2024, 2, 29), 60, Juliana(2024, 2, 29), 60}},
        // Invoice 4, the note and its paid collection; the receipt and the
        // collection still pending count nowhere.
        {"AbrilAJunio", QDate(2024, 4, 1), QDate(2024, 6, 30),
         {45.5, 1, 45.5, 0, 0, 1, 40, 1, 40, Juliana(2024, 6, 20), 45.5, Juliana(2024, 6, 20), 45.5}},
    };
    for (const Caso& c : casos)
        comparar(CalcularEstadisticasZona(aj, EmpresasARecorrer(false), filtro(7, c.desde, c.hasta)), c.esperado,
                 c.nombre);
}

TEST_F(HistorialDeZonas, NotesAndTheirCollectionsCountWhateverTheSeriesMode)
{
    ModoBActivo = false;
    const DescripcionHistorial d = DescripcionHistorialZona(aj);
    EXPECT_EQ(d.estadisticas.size(), size_t(ezFilas));
    EXPECT_EQ(d.acumulados.size(), 8u);
    EXPECT_EQ(d.series.size(), 4u);
    const std::vector<double> r = CalcularEstadisticasHistorial(d, EmpresasARecorrer(false), filtro(7));
    EXPECT_EQ(r[ezNumNotas], 1);
    EXPECT_NEAR(r[ezImporteCobrosNotas], 40, 1e-9);
    EXPECT_NEAR(r[ezSaldo], 55.5, 1e-9);
    ModoBActivo = true;
}

TEST_F(HistorialDeZonas, MonthsRunFromTheFirstInvoiceOrNoteToTheCurrentMonth)
{
    // Columns: invoices n/€, paid receipts n/€, notes n/€, paid collections n/€.
    using Mes = std::pair<MesHistorial, std::vector<double>>;
    // Zone 7 of the open company: the receipt due in April 2023 counts there,
    // the invoice of 29 February in February; the pending receipt and
    // collection of June nowhere.
    const std::vector<Mes> abierta{{{2023, 3}, {1, 100, 0, 0, 0, 0, 0, 0}}, {{2023, 4}, {0, 0, 1, 100, 0, 0, 0, 0}},
                                   {{2024, 2}, {1, 60, 0, 0, 0, 0, 0, 0}},  {{2024, 3}, {1, 10, 1, 60, 0, 0, 0, 0}},
                                   {{2024, 5}, {0, 0, 0, 0, 1, 40, 1, 40}}, {{2024, 6}, {1, 45.5, 0, 0, 0, 0, 0, 0}}};
    const auto con = [&abierta](std::vector<Mes> cambios) {
        std::vector<Mes> r = abierta;
        for (Mes& c : cambios) {
            auto it = std::find_if(r.begin(), r.end(), [&c](const Mes& m) { return m.first == c.first; });
            if (it != r.end())
                it->second = c.second;
            else
                r.push_back(std::move(c));
        }
        return r;
    };
    struct Caso {
        const char* nombre;
        int zona;
        std::function<void()> preparar;
        bool otras;
        MesHistorial primero;
        size_t meses;
        std::vector<Mes> conCifras; // every other month is all zeros
        std::vector<double> suma;
    };
    const Caso casos[] = {
        // From the invoice of 15 March last year to June: 10 + 6 months.
        {"DesdeElQuinceDeMarzo", 7, {}, false, {2023, 3}, 16, abierta, {4, 215.5, 2, 160, 1, 40, 1, 40}},
        // A note older than every invoice opens the months.
        {"UnaNotaAnterior", 7,
         [this] { Documento(empresa->bd(), QStringLiteral("Notas de Venta"), 2, 5, QDate(2023, 1, 31), 1, 12); },
         false, {2023, 1}, 18, con({{{2023, 1}, {0, 0, 0, 0, 1, 12, 0, 0}}}), {4, 215.5, 2, 160, 2, 52, 1, 40}},
        // A receipt paid before every document does not.
        {"UnReciboAnterior", 7,
         [this] {
             Efecto(empresa->bd(), QStringLiteral("Recibos de Clientes"), 9, 5, QDate(2022, 12, 1),
                    QStringLiteral("Pagado"), 5);
         },
         false, {2023, 3}, 16, abierta, {4, 215.5, 2, 160, 1, 40, 1, 40}},
        // With 02: its invoice of February 2023 opens the months, and June
        // adds its invoice and its paid receipt.
        {"ConOtraEmpresa", 7, [this] { empresaConZona(); }, true, {2023, 2}, 17,
         con({{{2023, 2}, {1, 25, 0, 0, 0, 0, 0, 0}}, {{2024, 6}, {2, 125.5, 1, 80, 0, 0, 0, 0}}}),
         {6, 320.5, 3, 240, 1, 40, 1, 40}},
        {"ZonaSinDocumentos", 0, {}, false, {2024, 6}, 1, {}, {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (c.preparar)
            c.preparar();
        const AcumuladosHistorial a =
            CalcularAcumuladosZona(aj, EmpresasARecorrer(c.otras), c.zona, pruebas::kHoyZonas);
        // What a case added goes before the next one.
        empresa->bd().Execute(QStringLiteral("DELETE FROM [Cabecera Notas de Venta] WHERE [Numero]=2"));
        empresa->bd().Execute(QStringLiteral("DELETE FROM [Recibos de Clientes] WHERE [Numero Recibo]=9"));
        QFile::remove(empresa->ruta(QStringLiteral("02.MDB")));
        ASSERT_EQ(a.meses.size(), c.meses);
        EXPECT_EQ(a.meses.front(), c.primero);
        EXPECT_EQ(a.meses.back(), (MesHistorial{2024, 6}));
        for (size_t m = 0; m < a.meses.size(); ++m) {
            std::vector<double> esperado(8, 0.0);
            for (const Mes& conCifras : c.conCifras)
                if (conCifras.first == a.meses[m])
                    esperado = conCifras.second;
            for (size_t k = 0; k < 8; ++k)
                EXPECT_NEAR(a.valores[m][k], esperado[k], 1e-9) << "month " << m << " column " << k;
        }
        // The means divide by the months, those without documents counted.
        const std::vector<double> media = a.media();
        for (size_t k = 0; k < 8; ++k) {
            EXPECT_NEAR(a.suma[k], c.suma[k], 1e-9) << "column " << k;
            EXPECT_NEAR(media[k], c.suma[k] / double(c.meses), 1e-9) << "column " << k;
        }
    }
}

TEST_F(HistorialDeZonas, ACompanyFileThatCannotBeReadStopsTheFiguresNamingIt)
{
    empresaConZona();
    struct Caso {
        const char* nombre;
        std::function<void()> estropear;
    };
    const Caso casos[] = {
        {"NoEsUnaBase",
         [this] {
             QFile f(empresa->ruta(QStringLiteral("04.MDB")));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("esto no es una empresa");
         }},
        {"SinTablaDeZonas",
         [this] {
             pruebas::CrearBaseDatos(QStringLiteral("04.MDB"), brv::esquema::TablasEmpresa());
             pruebas::RenombrarTabla(empresa->ruta(QStringLiteral("04.MDB")), QStringLiteral("Zonas"),
                                     QStringLiteral("Zonas Viejas"));
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QFile::remove(empresa->ruta(QStringLiteral("04.MDB")));
        c.estropear();
        for (const std::function<void()>& calculo : std::initializer_list<std::function<void()>>{
                 [&] { CalcularEstadisticasZona(aj, EmpresasARecorrer(true), filtro(7)); },
                 [&] { CalcularAcumuladosZona(aj, EmpresasARecorrer(true), 7, pruebas::kHoyZonas); }}) {
            try {
                calculo();
                ADD_FAILURE() << "the figures passed with a company missing";
            } catch (const std::exception& e) {
                EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("04.MDB"))) << e.what();
            }
        }
    }
}

TEST_F(HistorialDeZonas, TheCustomersOfAZoneAreFoundThroughTheZoneIndex)
{
    // Three of zone 7, one of zone 8, one of a zone without a row; the
    // delete question tells how many keep the code.
    EXPECT_EQ(ClientesDeZona(empresa->bd(), 7), 3);
    EXPECT_EQ(ClientesDeZona(empresa->bd(), 8), 1);
    EXPECT_EQ(ClientesDeZona(empresa->bd(), 0), 0);
    EXPECT_EQ(AvisoEliminarZona(3), QStringLiteral("\n\nEsta zona está en uso: 3 cliente(s) la tienen como zona.\n"
                                                   "Conservarán el código de la zona eliminada."));
    EXPECT_EQ(AvisoEliminarZona(0), QString());
    const CondicionTercero zona = CondicionClientesZona(7);
    ASSERT_EQ(zona.parametros, QVariantList{7});
    const QString plan = pruebas::PlanDeConsulta(
        empresa->ruta(QStringLiteral("01.MDB")),
        QStringLiteral("SELECT M.[Numero] FROM [Cabecera Facturas de Venta] AS M WHERE ") + zona.donde);
    EXPECT_TRUE(plan.contains(QStringLiteral("CLI_ZON"))) << plan.toStdString();
}

} // namespace
