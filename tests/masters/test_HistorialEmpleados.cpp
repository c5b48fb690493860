// An employee's history over two company files: the statistics with the
// commission each line carries, the months from the first line sold, and
// the lines and payments behind them with the balance of commission earned
// less payments made. Every figure is worked out in ApoyoEmpleados.h.

#include "ApoyoEmpleados.h"
#include "apoyo/PlanConsulta.h"

#include "core/ModGlobales.h"
#include "masters/HistorialEmpleados.h"
#include "platform/dao/Interno.h"
#include "printing/modImportes.h"
#include "schema/Pasos.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>

using namespace brv;

namespace {

class HistorialDeEmpleados : public pruebas::ConEmpleados {
protected:
    void SetUp() override
    {
        ConEmpleados::SetUp();
        aj = AjustesImportesEmpresa();
    }
    static FiltroHistorial filtro(int empleado = 3, std::optional<QDate> desde = {}, std::optional<QDate> hasta = {})
    {
        FiltroHistorial f;
        f.codigo = empleado;
        f.desde = desde;
        f.hasta = hasta;
        return f;
    }
    AjustesImportes aj;
};

TEST_F(HistorialDeEmpleados, StatisticsAddEveryCompanyWithTheCommissionEachLineCarries)
{
    segundaEmpresa();
    struct Caso {
        const char* nombre;
        bool otras;
        FiltroHistorial filtro;
        std::vector<double> esperado; // quantity, amount, commission, paid payments, their amount
    };
    const Caso casos[] = {
        // 1 + 2 + 0,5 + 1,25 + 1 (the line without header counts without a
        // period) = 5,75, never rounded to whole units; payments 1 and 3:
        // 3,00 + 1,00; the pending one does not count.
        {"la empresa abierta", false, filtro(), {5.75, 65.00, 4.85, 2, 4.00}},
        // + 2 × 12,50 = 25,00 at 10 % and the payment of 2,50 from 02.MDB.
        {"las dos empresas", true, filtro(), {7.75, 90.00, 7.35, 3, 6.50}},
        // Tickets 1 and 2 (31-01 at 18:30 still in the period): 20 + 27,
        // commission 2 + 1,35; payment 1 due 31-01, payment 3 due 01-02 is out.
        {"enero", false, filtro(3, QDate(2024, 1, 1), QDate(2024, 1, 31)), {3, 47.00, 3.35, 1, 3.00}},
        {"un empleado sin lineas ni pagos", true, filtro(7), {0, 0, 0, 0, 0}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::vector<double> r = CalcularEstadisticasEmpleado(aj, EmpresasARecorrer(c.otras), c.filtro);
        ASSERT_EQ(r.size(), c.esperado.size());
        for (size_t i = 0; i < r.size(); ++i)
            EXPECT_NEAR(r[i], c.esperado[i], 1e-9) << "fila " << i;
    }
}

TEST_F(HistorialDeEmpleados, TheMonthsStartAtTheFirstLineSoldAndAddEveryCompany)
{
    segundaEmpresa();
    // Columns: quantity, amount, commission, paid payments, their amount.
    struct Caso {
        const char* nombre;
        bool otras;
        std::vector<MesHistorial> meses;
        std::vector<std::vector<double>> valores;
        std::vector<double> suma;
    };
    const Caso casos[] = {
        // The line without a header has no month; payment 3, due 01-02, is February's.
        {"la empresa abierta", false, {{2024, 1}, {2024, 2}, {2024, 3}},
         {{3, 47, 3.35, 1, 3}, {1.75, 8, 0.5, 1, 1}, {0, 0, 0, 0, 0}},
         {4.75, 55, 3.85, 2, 4}},
        {"las dos empresas", true, {{2023, 11}, {2023, 12}, {2024, 1}, {2024, 2}, {2024, 3}},
         {{2, 25, 2.5, 0, 0}, {0, 0, 0, 1, 2.5}, {3, 47, 3.35, 1, 3}, {1.75, 8, 0.5, 1, 1}, {0, 0, 0, 0, 0}},
         {6.75, 80, 6.35, 3, 6.5}},
    };
    const DescripcionHistorial d = DescripcionHistorialEmpleado(aj);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const AcumuladosHistorial a = CalcularAcumuladosHistorial(d, EmpresasARecorrer(c.otras), 3, QDate(2024, 3, 15));
        ASSERT_EQ(a.meses, c.meses);
        for (size_t m = 0; m < c.valores.size(); ++m)
            for (size_t k = 0; k < 5; ++k)
                EXPECT_NEAR(a.valores[m][k], c.valores[m][k], 1e-9) << "mes " << m << " columna " << k;
        for (size_t k = 0; k < 5; ++k) {
            EXPECT_NEAR(a.suma[k], c.suma[k], 1e-9) << k;
            EXPECT_NEAR(a.media()[k], c.suma[k] / double(c.meses.size()), 1e-9) << k;
        }
    }
    // The chart draws the articles' amount month by month.
    ASSERT_EQ(d.series.size(), 1u);
    EXPECT_EQ(d.series[0].nombre, QStringLiteral("Pagos a Empleados"));
    EXPECT_EQ(d.acumulados[size_t(d.series[0].columna)].titulo, QStringLiteral("Importe Artículos"));
}

// The months are summed by the database from the employee's lines, found
// through their index, each ticket by its number: the tickets of every other
// employee are never walked, whatever the company's age. No ANALYZE is run.
TEST_F(HistorialDeEmpleados, TheMonthsReadTheEmployeesLinesThroughTheirIndex)
{
    QVariantList valores;
    const QString jet = SentenciaMesesEmpleado(filtro(3, std::nullopt, QDate(2024, 3, 31)), valores);
    const QString plan = pruebas::PlanDeConsulta(
        empresa->ruta(QStringLiteral("01.MDB")),
        dao::interno::traducir(jet, [](const QString&) { return QString(); }).sql);
    EXPECT_TRUE(plan.contains(QStringLiteral("LTV_EMP (Empleado=?)"))) << plan.toStdString();
    EXPECT_TRUE(plan.contains(QStringLiteral("CTV_NUM (Numero=?)"))) << plan.toStdString();
    EXPECT_FALSE(plan.contains(QStringLiteral("CTV_FEC"))) << plan.toStdString();
}

TEST_F(HistorialDeEmpleados, TheDocumentsListEveryLineAndPaymentWithTheBalanceOfCommissionLessPayments)
{
    const DescripcionHistorial d = DescripcionHistorialEmpleado(aj);
    const ListaDocumentosHistorial l = CalcularDocumentosHistorial(d, EmpresasARecorrer(false), filtro(), -1);
    const double nada = std::nan("");
    struct Fila {
        int clase;
        int numero;
        QString cliente, descripcion;
        double importe, porcentaje, comision;
    };
    const QString lucia = QStringLiteral("5 - Lucía");
    // The lines, highest ticket first, then every payment, paid or pending.
    const std::vector<Fila> esperado = {
        {0, 9, QString(), QStringLiteral("Suelta"), 10, 10, 1},
        {0, 3, lucia, QStringLiteral("Champú"), 4, 12.5, 0.5},
        {0, 3, lucia, QStringLiteral("Laca"), 4, 0, 0},
        {0, 2, QStringLiteral("9 -  ¡¡ NO EXISTE !! "), QStringLiteral("Mechas"), 27, 5, 1.35},
        {0, 1, lucia, QStringLiteral("Corte"), 20, 10, 2},
        {1, 3, QString(), QString(), 1, nada, nada},
        {1, 2, QString(), QString(), 3, nada, nada}, // pending, 499 pts.
        {1, 1, QString(), QString(), 3, nada, nada},
    };
    ASSERT_EQ(l.filas.size(), esperado.size());
    for (size_t i = 0; i < esperado.size(); ++i) {
        SCOPED_TRACE(i);
        const DocumentoHistorial& doc = l.filas[i].documento;
        EXPECT_EQ(doc.clase, esperado[i].clase);
        EXPECT_EQ(doc.numero, esperado[i].numero);
        EXPECT_EQ(doc.textos.value(0), esperado[i].cliente);
        EXPECT_EQ(doc.textos.value(1), esperado[i].descripcion);
        EXPECT_NEAR(doc.valores[vlImporte], esperado[i].importe, 1e-9);
        for (auto [cual, valor] : {std::pair{vlPorcentaje, esperado[i].porcentaje}, std::pair{vlComision, esperado[i].comision}})
            if (std::isnan(valor))
                EXPECT_TRUE(std::isnan(doc.valores[size_t(cual)]));
            else
                EXPECT_NEAR(doc.valores[size_t(cual)], valor, 1e-9);
    }
    // 4,85 earned less 1 + 3 + 3 paid or owed; 10 + 4 + 4 + 27 + 20 sold.
    EXPECT_NEAR(l.cifra, -2.15, 1e-9);
    EXPECT_NEAR(l.suma, 65, 1e-9);

    struct PorClase {
        const char* nombre;
        int clase;
        double cifra, suma;
    };
    const PorClase porClase[] = {{"Tickets de Venta", 0, 4.85, 65}, {"Pagos a Empleados", 1, 7, 0}};
    for (const PorClase& c : porClase) {
        SCOPED_TRACE(c.nombre);
        const ListaDocumentosHistorial k = CalcularDocumentosHistorial(d, EmpresasARecorrer(false), filtro(), c.clase);
        EXPECT_NEAR(k.cifra, c.cifra, 1e-9);
        EXPECT_NEAR(k.suma, c.suma, 1e-9);
    }

    // Ticket 2's line (1,35) and the pending payment (3,00) selected: 1,35 − 3.
    EXPECT_NEAR(CifraDeFilasHistorial(d, {&l.filas[3], &l.filas[6]}, true, true), -1.65, 1e-9);
    EXPECT_NEAR(CifraDeFilasHistorial(d, {&l.filas[3], &l.filas[6]}, false, true), 4.35, 1e-9);
}

TEST_F(HistorialDeEmpleados, ThePeriodTakesLinesByTheirTicketsDateAndPaymentsByDueDate)
{
    const DescripcionHistorial d = DescripcionHistorialEmpleado(aj);
    const ListaDocumentosHistorial l =
        CalcularDocumentosHistorial(d, EmpresasARecorrer(false), filtro(3, QDate(2024, 1, 1), QDate(2024, 1, 31)), -1);
    std::vector<std::pair<int, int>> filas;
    for (const FilaDocumentoHistorial& f : l.filas)
        filas.emplace_back(f.documento.clase, f.documento.numero);
    EXPECT_EQ(filas, (std::vector<std::pair<int, int>>{{0, 2}, {0, 1}, {1, 1}}));
    // 1,35 + 2,00 earned less 3,00 paid.
    EXPECT_NEAR(l.cifra, 0.35, 1e-9);
}

TEST_F(HistorialDeEmpleados, AnOlderCompanyGetsTheEmployeeAndDateIndexesAndThePeriodSumUsesBoth)
{
    dao::Database& bd = empresa->bd();
    bd.Execute(QStringLiteral("DROP INDEX [LTV_EMP] ON [Lineas Tickets de Venta]"));
    bd.Execute(QStringLiteral("DROP INDEX [CTV_FEC] ON [Cabecera Tickets de Venta]"));
    ASSERT_TRUE(indicesEmpleados());
    auto indice = [&bd](const QString& tabla, const QString& nombre) {
        for (const dao::Index& x : bd.TableDefinition(tabla).Indexes)
            if (x.Name == nombre)
                return x.Fields;
        return QStringList();
    };
    EXPECT_EQ(indice(QStringLiteral("Lineas Tickets de Venta"), QStringLiteral("LTV_EMP")),
              QStringList({QStringLiteral("Empleado"), QStringLiteral("Numero")}));
    EXPECT_EQ(indice(QStringLiteral("Cabecera Tickets de Venta"), QStringLiteral("CTV_FEC")),
              QStringList({QStringLiteral("Fecha"), QStringLiteral("Numero")}));
    EXPECT_TRUE(indicesEmpleados()); // recorded: the second time nothing runs

    // The figures are the same through the indexes.
    const std::vector<double> r =
        CalcularEstadisticasEmpleado(aj, EmpresasARecorrer(false), filtro(3, QDate(2024, 1, 1), QDate(2024, 1, 31)));
    EXPECT_NEAR(r[eeComision], 3.35, 1e-9);

    // The plan of a period's sum: the ticket numbers from the date index,
    // the employee's lines of each from the employee index.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(empresa->ruta(QStringLiteral("01.MDB")).toUtf8().constData(), &db, SQLITE_OPEN_READONLY,
                              nullptr),
              SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "EXPLAIN QUERY PLAN SELECT Sum(M.Cantidad) FROM [Lineas Tickets de Venta] AS M "
                                 "WHERE M.Empleado=3 AND M.Numero IN (SELECT T.Numero FROM [Cabecera Tickets de Venta] "
                                 "AS T WHERE T.Fecha>='2024-01-01 00:00:00' AND T.Fecha<'2024-02-01 00:00:00')",
                                 -1, &st, nullptr),
              SQLITE_OK);
    QString plan;
    while (sqlite3_step(st) == SQLITE_ROW)
        plan += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3))) + QLatin1Char('\n');
    sqlite3_finalize(st);
    sqlite3_close(db);
    EXPECT_TRUE(plan.contains(QStringLiteral("LTV_EMP (Empleado=? AND Numero=?)"))) << plan.toStdString();
    EXPECT_TRUE(plan.contains(QStringLiteral("CTV_FEC (Fecha>? AND Fecha<?)"))) << plan.toStdString();
}

} // namespace
