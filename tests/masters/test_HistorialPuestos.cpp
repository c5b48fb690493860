// The history of stations and salons: counts and ticket totals over a period
// and over several company files, the months from the first ticket across a
// new year with their sum and mean, the documents with their running and
// selected figures, and what a row of another company may open.

#include "ApoyoPuestos.h"
#include "core/ModGlobales.h"
#include "masters/HistorialPuestos.h"
#include "printing/modImportes.h"

#include <QFile>
#include <QLocale>

#include <gtest/gtest.h>

using namespace brv;

namespace {

class HistorialDePuestos : public pruebas::ConPuestos {
protected:
    DescripcionHistorial puesto() const { return DescripcionHistorialPuesto(AjustesImportesEmpresa()); }
    DescripcionHistorial salon() const { return DescripcionHistorialSalon(AjustesImportesEmpresa()); }
    static FiltroHistorial De(int codigo, std::optional<QDate> desde = {}, std::optional<QDate> hasta = {})
    {
        return FiltroHistorial{codigo, desde, hasta};
    }
};

TEST_F(HistorialDePuestos, StatisticsCountAndTotalTheRecordsTickets)
{
    segundaEmpresa();
    struct Caso {
        const char* nombre;
        bool porSalon;
        int codigo;
        bool otras;
        std::optional<QDate> desde, hasta;
        double cuenta, importe;
    };
    // Worked by hand from the tickets of the fixture.
    const Caso casos[] = {
        {"station 1, whole history", false, 1, false, {}, {}, 4, 78.88},
        {"station 1, both ends of the period count", false, 1, false, QDate(2024, 1, 15), QDate(2024, 2, 29), 2, 54.68},
        {"station 1, a period without tickets", false, 1, false, QDate(2024, 1, 16), QDate(2024, 2, 28), 0, 0},
        {"station 1, every company adds its pass", false, 1, true, {}, {}, 6, 100.28},
        {"deleted station 9 still counts its ticket", false, 9, false, {}, {}, 1, 12.10},
        {"salon 1: the tickets of its two stations", true, 1, false, {}, {}, 5, 89.88},
        {"salon 2", true, 2, false, {}, {}, 1, 11.00},
        {"salon 1, every company", true, 1, true, {}, {}, 7, 111.28},
        {"salon without stations", true, 5, false, {}, {}, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::vector<double> v = CalcularEstadisticasHistorial(c.porSalon ? salon() : puesto(),
                                                                    EmpresasARecorrer(c.otras),
                                                                    De(c.codigo, c.desde, c.hasta));
        ASSERT_EQ(v.size(), 2u);
        EXPECT_DOUBLE_EQ(v[0], c.cuenta);
        EXPECT_NEAR(v[1], c.importe, 1e-9);
    }
}

TEST_F(HistorialDePuestos, MonthsRunFromTheFirstTicketAcrossTheNewYear)
{
    segundaEmpresa();
    struct Mes {
        int anio, mes;
        double cuenta, importe;
    };
    struct Caso {
        const char* nombre;
        bool otras;
        std::vector<Mes> meses;
        double sumaCuenta, sumaImporte;
    };
    // Ticket 7 of 01 is dated after the current month: in no row, in no sum.
    const Caso casos[] = {
        {"open company",
         false,
         {{2023, 11, 1, 12.10}, {2023, 12, 0, 0}, {2024, 1, 1, 32.90}, {2024, 2, 1, 21.78}, {2024, 3, 0, 0}},
         3,
         66.78},
        {"every company",
         true,
         {{2023, 11, 1, 12.10}, {2023, 12, 0, 0}, {2024, 1, 2, 43.30}, {2024, 2, 1, 21.78}, {2024, 3, 1, 11.00}},
         5,
         88.18},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const AcumuladosHistorial a = CalcularAcumuladosHistorial(puesto(), EmpresasARecorrer(c.otras), 1,
                                                                  QDate(2024, 3, 15));
        ASSERT_EQ(a.meses.size(), c.meses.size());
        for (size_t i = 0; i < c.meses.size(); ++i) {
            EXPECT_EQ(a.meses[i], (MesHistorial{c.meses[i].anio, c.meses[i].mes})) << i;
            EXPECT_DOUBLE_EQ(a.valores[i][0], c.meses[i].cuenta) << i;
            EXPECT_NEAR(a.valores[i][1], c.meses[i].importe, 1e-9) << i;
        }
        EXPECT_DOUBLE_EQ(a.suma[0], c.sumaCuenta);
        EXPECT_NEAR(a.suma[1], c.sumaImporte, 1e-9);
        // Five months, the empty ones included.
        EXPECT_NEAR(a.media()[0], c.sumaCuenta / 5, 1e-12);
        EXPECT_NEAR(a.media()[1], c.sumaImporte / 5, 1e-12);
    }
}

TEST_F(HistorialDePuestos, AStationWithoutTicketsHasTheCurrentMonthAlone)
{
    const AcumuladosHistorial a = CalcularAcumuladosHistorial(puesto(), EmpresasARecorrer(false), 2, QDate(2024, 3, 15));
    // Station 2's only ticket is of December: December to March.
    EXPECT_EQ(a.meses.size(), 4u);
    const AcumuladosHistorial vacio = CalcularAcumuladosHistorial(puesto(), EmpresasARecorrer(false), 8, QDate(2024, 3, 15));
    ASSERT_EQ(vacio.meses.size(), 1u);
    EXPECT_EQ(vacio.meses[0], (MesHistorial{2024, 3}));
    EXPECT_EQ(vacio.media(), vacio.suma);
}

TEST_F(HistorialDePuestos, DocumentsCarryTheirCompanyAndTheFiguresAddRunningAndSelected)
{
    segundaEmpresa();
    const DescripcionHistorial d = puesto();
    const ListaDocumentosHistorial l = CalcularDocumentosHistorial(d, EmpresasARecorrer(true), De(1), -1);
    ASSERT_EQ(l.filas.size(), 6u);
    const std::pair<int, bool> esperadas[] = {{7, true}, {5, true}, {3, true}, {1, true}, {8, false}, {7, false}};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(l.filas[i].documento.numero, esperadas[i].first) << i;
        EXPECT_EQ(l.filas[i].empresa.abierta, esperadas[i].second) << i;
    }
    EXPECT_TRUE(l.filas[5].empresa.descripcion.startsWith(QStringLiteral("2 - Segunda"))) << l.filas[5].empresa.descripcion.toStdString();
    EXPECT_NEAR(l.cifra, 100.28, 1e-9);
    // Ticket 5 of the open company and ticket 7 of the other one.
    EXPECT_NEAR(CifraDeFilasHistorial(d, {&l.filas[1], &l.filas[5]}, true), 32.78, 1e-9);

    // The two tickets numbered 7: only the open company's opens.
    EXPECT_EQ(ComoAbrirDocumento(d, &l.filas[0]), AperturaHistorial::Abrir);
    EXPECT_EQ(ComoAbrirDocumento(d, &l.filas[5]), AperturaHistorial::OtraEmpresa);
    EXPECT_EQ(ComoAbrirDocumento(d, nullptr), AperturaHistorial::Ninguna);

    const ListaDocumentosHistorial periodo =
        CalcularDocumentosHistorial(d, EmpresasARecorrer(false), De(1, QDate(2024, 1, 15), QDate(2024, 2, 29)), 0);
    ASSERT_EQ(periodo.filas.size(), 2u);
    EXPECT_NEAR(periodo.cifra, 54.68, 1e-9);
}

// The tabs of one window read the open company's tickets once: the months
// and the documents take them from the statistics' reading, until a ticket
// is written; another company's file is read on every pass.
TEST_F(HistorialDePuestos, OneWindowsTabsReadTheOpenCompanyOnceUntilATicketIsWritten)
{
    const DescripcionHistorial d = puesto();
    auto lecturas = [&] { return d.leidos->lecturas(); };
    // Station 1: tickets 1, 3, 5 and 7 (see the statistics above).
    EXPECT_EQ(CalcularEstadisticasHistorial(d, EmpresasARecorrer(false), De(1))[0], 4);
    EXPECT_EQ(lecturas(), 1);
    // Ticket 7, after the current month, stays out of the months.
    const AcumuladosHistorial a = CalcularAcumuladosHistorial(d, EmpresasARecorrer(false), 1, QDate(2024, 3, 15));
    EXPECT_DOUBLE_EQ(a.suma[0], 3);
    EXPECT_NEAR(a.suma[1], 66.78, 1e-9);
    EXPECT_EQ(CalcularDocumentosHistorial(d, EmpresasARecorrer(false), De(1), -1).filas.size(), 4u);
    EXPECT_EQ(lecturas(), 1);

    // A period is read for itself.
    EXPECT_EQ(CalcularEstadisticasHistorial(d, EmpresasARecorrer(false), De(1, QDate(2024, 1, 15), QDate(2024, 2, 29)))[0],
              2);
    EXPECT_EQ(lecturas(), 2);

    // A ticket saved meanwhile: read again, and counted.
    Ticket(empresa->bd(), 20, 1, QDate(2024, 3, 1), {{1, 10.00, 0, 0}});
    EXPECT_EQ(CalcularEstadisticasHistorial(d, EmpresasARecorrer(false), De(1))[0], 5);
    EXPECT_EQ(lecturas(), 3);
    const AcumuladosHistorial despues = CalcularAcumuladosHistorial(d, EmpresasARecorrer(false), 1, QDate(2024, 3, 15));
    EXPECT_DOUBLE_EQ(despues.suma[0], 4);
    EXPECT_NEAR(despues.suma[1], 76.78, 1e-9); // 66.78 + 10.00
    EXPECT_EQ(lecturas(), 3);

    // The other company is read on each pass; the open one is kept.
    segundaEmpresa();
    EXPECT_EQ(CalcularEstadisticasHistorial(d, EmpresasARecorrer(true), De(1))[0], 7);
    EXPECT_EQ(CalcularEstadisticasHistorial(d, EmpresasARecorrer(true), De(1))[0], 7);
    EXPECT_EQ(lecturas(), 5);
}

TEST_F(HistorialDePuestos, AnUnreadableCompanyIsNamedAndNoFigureComesBack)
{
    QFile basura(empresa->ruta(QStringLiteral("03.MDB")));
    ASSERT_TRUE(basura.open(QIODevice::WriteOnly));
    basura.write("esto no es una base de datos");
    basura.close();
    const std::function<void()> calculos[] = {
        [&] { CalcularEstadisticasHistorial(puesto(), EmpresasARecorrer(true), De(1)); },
        [&] { CalcularAcumuladosHistorial(puesto(), EmpresasARecorrer(true), 1, QDate(2024, 3, 15)); },
        [&] { CalcularDocumentosHistorial(puesto(), EmpresasARecorrer(true), De(1), -1); },
    };
    for (const auto& calculo : calculos) {
        try {
            calculo();
            ADD_FAILURE() << "a company that cannot be read gave figures";
        } catch (const ErrorNumerado& e) {
            EXPECT_TRUE(e.descripcion().contains(QStringLiteral("03.MDB"))) << e.descripcion().toStdString();
        }
    }
}

TEST_F(HistorialDePuestos, DeletionWarningsCountWhatNamesTheRecord)
{
    EXPECT_EQ(TicketsDelPuesto(empresa->bd(), 1), 4);
    EXPECT_EQ(TicketsDelPuesto(empresa->bd(), 4), 0);
    EXPECT_EQ(PuestosDelSalon(empresa->bd(), 1), 2);
    EXPECT_EQ(PuestosDelSalon(empresa->bd(), 7), 0);
    const std::vector<PuestoDeSalon> p = LeerPuestosSalon(empresa->bd(), 1);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].codigo, 1);
    EXPECT_EQ(p[1].nombre, QStringLiteral("Sillón 2"));
}

TEST(MesesDeHistorial, MonthsAndTheirNames)
{
    EXPECT_EQ(MesesHistorial(QDate(2023, 11, 30), QDate(2024, 2, 1)),
              (std::vector<MesHistorial>{{2023, 11}, {2023, 12}, {2024, 1}, {2024, 2}}));
    EXPECT_EQ(MesesHistorial(QDate(2024, 5, 1), QDate(2024, 3, 15)), (std::vector<MesHistorial>{{2024, 3}}));
    // Spanish on a machine set to English too.
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(TextoMesHistorial({2024, 3}), QStringLiteral("marzo 2024"));
    EXPECT_EQ(TextoMesHistorial({2023, 12}), QStringLiteral("diciembre 2023"));
    QLocale::setDefault(antes);
}

} // namespace
