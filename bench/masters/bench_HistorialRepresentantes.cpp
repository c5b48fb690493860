// Guards: a sales agent's statistics and the balance of the documents tab,
// for an agent with 100,000 sales invoices and 20,000 payments (in a company
// where another agent has invoices and payments too), take at most 1.5
// times as long as the same figures by indexed SQL aggregates on raw
// sqlite3, each run once, in the same iteration. Both sides must give the
// same figures, and the agent's invoices must be found through the headers'
// agent index, its payments through the payments' agent index.

#include "CrudoSqlite.h"
#include "HistorialContraSuelo.h"
#include "EmpresaBench.h"
#include "Proporcion.h"
#include "core/ModGlobales.h"
#include "masters/HistorialRepresentantes.h"
#include "printing/AjustesPrueba.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kFacturasAgente = 100000;
constexpr int kFacturasOtro = 20000;
constexpr int kPagosAgente = 20000;
const QDate kInicioAgente(2023, 1, 1);

// Every sixth invoice and payment is agent 2's, the others agent 1's.
int AgenteDe(int n)
{
    return n % 6 == 0 ? 2 : 1;
}

bench::EmpresaBench& DatosAgentes()
{
    static bench::EmpresaBench e([](dao::Database& bd) {
        // Agent 1 has five invoices in six, numbered in date order over two
        // years, one or two lines each at 0 % VAT; prices in halves and
        // discounts of 20 % keep every total and every commission in whole
        // cents, so no rounding is ever a tie.
        const int facturas = kFacturasAgente + kFacturasAgente / 5;
        for (int n = 1; n <= facturas; ++n) {
            const QDateTime f(kInicioAgente.addDays(qint64(n) * 730 / facturas), QTime(0, 0));
            bd.Execute(QStringLiteral("INSERT INTO [Cabecera Facturas de Venta] ([Numero],[Representante],[Fecha],"
                                      "[Moneda],[Comision],[Aplicar Comision]) VALUES (?,?,?,2,?,?)"),
                       {n, AgenteDe(n), f, n % 3 == 0 ? 20.0 : 10.0,
                        n % 4 == 0 ? QStringLiteral("Base Imponible") : QStringLiteral("Total")});
            for (int l = 1; l <= 1 + n % 2; ++l)
                bd.Execute(QStringLiteral("INSERT INTO [Lineas Facturas de Venta] ([Numero],[Linea],[Articulo],"
                                          "[Cantidad],[Precio],[Descuento],[IVA]) VALUES (?,?,'CORTE',?,?,?,0)"),
                           {n, l, 1 + l % 2, 5 + (n % 40) * 0.5, (n % 7 == 0) ? 20.0 : 0.0});
        }
        // Half of them paid.
        for (int n = 1; n <= kPagosAgente + kPagosAgente / 5; ++n)
            bd.Execute(QStringLiteral("INSERT INTO [Pagos a Representantes] ([Numero Pago],[Representante],"
                                      "[Vencimiento],[Estado],[Importe],[Moneda]) VALUES (?,?,?,?,?,2)"),
                       {n, AgenteDe(n), QDateTime(kInicioAgente.addDays(n % 700), QTime(0, 0)),
                        n % 2 ? QStringLiteral("Pagado") : QStringLiteral("Pendiente"), 1 + (n % 50) * 0.5});
    });
    return e;
}

// The same figures on raw sqlite3, laid out as our side lays them: the
// invoices (count, totals, commissions), the paid payments (count, amount),
// the balance, the newest invoice (day, total, commission) and the documents
// tab's balance (commissions less every payment). Each total is its lines'
// sum rounded to cents (0 % VAT: base and total are one), each commission
// its percentage of it rounded to cents. The invoices are joined to their
// lines once: one aggregate gives their sums and, as the row of its one
// max() (the latest day, the highest number on it), the newest invoice;
// the payments' aggregate gives both tabs.
std::vector<double> FacturasSuelo(sqlite3* db)
{
    sqlite3_stmt* st = bench::PrepararCrudo(
        db, "SELECT Count(*), Total(tot), Total(round(com*tot/100.0,2)), "
            "max(substr(fecha,1,10)||printf('%010d',num)), fecha, tot, round(com*tot/100.0,2) FROM ("
            "SELECT C.Numero AS num, C.Fecha AS fecha, C.Comision AS com, "
            "round(Sum(L.Cantidad*L.Precio*(1-L.Descuento/100.0)),2) AS tot "
            "FROM [Cabecera Facturas de Venta] C JOIN [Lineas Facturas de Venta] L ON L.Numero=C.Numero "
            "WHERE C.Representante=?1 GROUP BY C.Numero)");
    sqlite3_bind_int(st, 1, 1);
    sqlite3_step(st);
    const std::vector<double> f{
        sqlite3_column_double(st, 0), sqlite3_column_double(st, 1), sqlite3_column_double(st, 2),
        double(bench::FechaCruda(sqlite3_column_text(st, 4), sqlite3_column_bytes(st, 4)).toJulianDay()),
        sqlite3_column_double(st, 5), sqlite3_column_double(st, 6)};
    sqlite3_finalize(st);
    return f;
}

std::vector<double> SueloAgentes(sqlite3* db)
{
    // The agent has no sales note: their aggregates give 0.
    const std::vector<double> f = FacturasSuelo(db);
    const std::vector<double> pagos = bench::EfectosCrudos(db, "Pagos a Representantes", "Representante", 1);
    return {f[0], f[1], f[2], pagos[0], pagos[1], f[2] - pagos[1], f[3], f[4], f[5], f[2] - pagos[2]};
}

void BM_HistorialRepresentante(benchmark::State& state)
{
    bench::EmpresaBench& e = DatosAgentes();
    bench::HistorialContraSuelo(
        state, bench::Meta{1.5}, e.fichero, 1,
        {{"SELECT * FROM [Cabecera Facturas de Venta] M WHERE M.Representante=1 ORDER BY M.Numero", "CFAV_REP"},
         {"SELECT * FROM [Pagos a Representantes] WHERE Representante=1", "PRE_TER"}},
        "the agent's invoices or payments are not searched through the agent index",
        [](const brv::AjustesImportes& aj, const auto& empresas, const brv::FiltroHistorial& filtro) {
            // A window opened on the agent: its statistics, then its
            // documents tab, on one description (which keeps what it read).
            const brv::DescripcionHistorial d = brv::DescripcionHistorialRepresentante(aj);
            const std::vector<double> est = brv::CalcularEstadisticasHistorial(d, empresas, filtro);
            const brv::ListaDocumentosHistorial docs = brv::CalcularDocumentosHistorial(d, empresas, filtro, -1);
            return std::vector<double>{est[brv::erNumFacturas],         est[brv::erImporteFacturas],
                                       est[brv::erComisionFacturas],    est[brv::erNumPagos],
                                       est[brv::erImportePagos],        est[brv::erSaldo],
                                       est[brv::erFechaUltimaFactura],  est[brv::erImporteUltimaFactura],
                                       est[brv::erComisionUltimaFactura], docs.cifra};
        },
        SueloAgentes);
    std::printf("agent statistics and balance / direct SQL: %.2f\n", state.counters["proporcion"].value);
}

BENCHMARK(BM_HistorialRepresentante)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
