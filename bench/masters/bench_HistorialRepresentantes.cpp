// Guards: a sales agent's statistics and the balance of the documents tab,
// for an agent with 100,000 sales invoices and 20,000 payments (in a company
// where another agent has invoices and payments too), take at most 1.5
// times as long as the same figures by indexed SQL aggregates on raw
// sqlite3, in the same iteration. Both sides must give the same figures,
// and the agent's invoices must be found through the headers' agent index,
// its payments through the payments' agent index.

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
// its percentage of it rounded to cents. The two tabs are two commands, each
// with its own aggregates, as on our side.
struct CifrasFacturas {
    double n = 0, total = 0, comision = 0;
};

const char* const kTotalesFacturas =
    "SELECT C.Numero AS num, C.Fecha AS fecha, C.Comision AS com, "
    "round(Sum(L.Cantidad*L.Precio*(1-L.Descuento/100.0)),2) AS tot "
    "FROM [Cabecera Facturas de Venta] C JOIN [Lineas Facturas de Venta] L ON L.Numero=C.Numero "
    "WHERE C.Representante=?1 GROUP BY C.Numero";

CifrasFacturas FacturasSuelo(sqlite3* db)
{
    sqlite3_stmt* st = bench::PrepararCrudo(
        db, (std::string("SELECT Count(*), Total(tot), Total(round(com*tot/100.0,2)) FROM (") + kTotalesFacturas + ")")
                .c_str());
    sqlite3_bind_int(st, 1, 1);
    sqlite3_step(st);
    const CifrasFacturas f{sqlite3_column_double(st, 0), sqlite3_column_double(st, 1), sqlite3_column_double(st, 2)};
    sqlite3_finalize(st);
    return f;
}

std::vector<double> UltimaFacturaSuelo(sqlite3* db)
{
    sqlite3_stmt* st = bench::PrepararCrudo(
        db, (std::string("SELECT fecha, tot, round(com*tot/100.0,2) FROM (") + kTotalesFacturas +
             ") ORDER BY substr(fecha,1,10) DESC, num DESC LIMIT 1")
                .c_str());
    sqlite3_bind_int(st, 1, 1);
    std::vector<double> r{0, 0, 0};
    if (sqlite3_step(st) == SQLITE_ROW)
        r = {double(bench::FechaCruda(sqlite3_column_text(st, 0), sqlite3_column_bytes(st, 0)).toJulianDay()),
             sqlite3_column_double(st, 1), sqlite3_column_double(st, 2)};
    sqlite3_finalize(st);
    return r;
}

std::vector<double> PagosSuelo(sqlite3* db)
{
    return bench::EfectosCrudos(db, "Pagos a Representantes", "Representante", 1);
}

std::vector<double> SueloAgentes(sqlite3* db)
{
    // The statistics (the agent has no sales note: their aggregates give 0).
    const CifrasFacturas f = FacturasSuelo(db);
    const std::vector<double> pagos = PagosSuelo(db);
    const std::vector<double> ultima = UltimaFacturaSuelo(db);
    // The documents tab's balance.
    const CifrasFacturas f2 = FacturasSuelo(db);
    const std::vector<double> pagos2 = PagosSuelo(db);
    return {f.n,       f.total,   f.comision, pagos[0], pagos[1], f.comision - pagos[1],
            ultima[0], ultima[1], ultima[2],  f2.comision - pagos2[2]};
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
