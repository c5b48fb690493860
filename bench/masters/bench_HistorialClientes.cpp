// Guards: a customer's statistics and the balance of the documents tab, for
// a customer with 100,000 tickets and 20,000 receipts (in a company where
// other customers have tickets too), take at most 1.5 times as long as the
// same figures by indexed SQL aggregates on raw sqlite3, each run once, in
// the same iteration. Both sides must give the same figures, and the
// customer's tickets and receipts must be found through their customer
// indexes.

#include "CrudoSqlite.h"
#include "HistorialContraSuelo.h"
#include "Proporcion.h"
#include "core/ModGlobales.h"
#include "masters/HistorialClientes.h"
#include "platform/dao/Interno.h"
#include "printing/AjustesPrueba.h"
#include "schema/Esquema.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kTicketsCliente = 100000;
constexpr int kTicketsOtros = 20000;
constexpr int kRecibos = 20000;
const QDate kInicioCliente(2023, 1, 1);

struct EmpresaClientesBench {
    QTemporaryDir carpeta;
    QString fichero;
    EmpresaClientesBench()
    {
        qputenv("BRINVALOTO_DATA", carpeta.path().toUtf8());
        fichero = carpeta.filePath(QStringLiteral("01.MDB"));
        dao::Database bd = dao::Database::CreateDatabase(fichero);
        brv::esquema::CrearTablas(bd, brv::esquema::TablasEmpresa());
        bd.Transaccion([&] {
            // Customer 1 has five tickets in six; a third of them unpaid, a
            // third paid with change and a third paid in part.
            for (int n = 1; n <= kTicketsCliente + kTicketsOtros; ++n) {
                const int cliente = n % 6 == 0 ? 2 : 1;
                const QDateTime f(kInicioCliente.addDays(qint64(n) * 730 / (kTicketsCliente + kTicketsOtros)),
                                  QTime(0, 0));
                const double entrega = n % 3 == 0 ? 0.0 : n % 3 == 1 ? 100.0 : 5.0;
                bd.Execute(QStringLiteral("INSERT INTO [Cabecera Tickets de Venta] ([Numero],[Cliente],[Fecha],[Moneda],"
                                          "[Entrega]) VALUES (?,?,?,2,?)"),
                           {n, cliente, f, entrega});
                for (int l = 1; l <= 1 + n % 2; ++l)
                    bd.Execute(QStringLiteral("INSERT INTO [Lineas Tickets de Venta] ([Numero],[Linea],[Articulo],"
                                              "[Cantidad],[Precio],[Descuento],[IVA]) VALUES (?,?,'CORTE',?,?,?,0)"),
                               {n, l, 1 + l % 2, 5 + (n % 40) * 0.25, (n % 7 == 0) ? 10.0 : 0.0});
            }
            for (int n = 1; n <= kRecibos + kRecibos / 5; ++n)
                bd.Execute(QStringLiteral("INSERT INTO [Recibos de Clientes] ([Numero Recibo],[Cliente],[Vencimiento],"
                                          "[Estado],[Importe],[Moneda]) VALUES (?,?,?,?,?,2)"),
                           {n, n % 6 == 0 ? 2 : 1, QDateTime(kInicioCliente.addDays(n % 700), QTime(0, 0)),
                            n % 2 ? QStringLiteral("Pagado") : QStringLiteral("Pendiente"), 1 + (n % 50) * 0.5});
        });
        bd.Close();
        brv::FicheroEmpresa = QStringLiteral("01.MDB");
        brv::BaseDatosEmpresaAbierta = dao::Database::OpenDatabase(brv::FicheroEmpresa);
    }
    ~EmpresaClientesBench() { brv::BaseDatosEmpresaAbierta.Close(); }
};

EmpresaClientesBench& DatosClientes()
{
    static EmpresaClientesBench e;
    return e;
}

// The same figures on raw sqlite3, laid out as our side lays them: tickets
// (count, total, paid on them), paid receipts (count, amount), the balance,
// and the documents tab's balance (owed on tickets less every receipt). Each
// aggregate runs once: the tickets' and the receipts' give both tabs.
struct CifrasTickets {
    double n = 0, total = 0, cobrado = 0;
};

CifrasTickets TicketsSuelo(sqlite3* db)
{
    sqlite3_stmt* st = bench::PrepararCrudo(
        db, "SELECT Count(*), Sum(tot), Sum(CASE WHEN e=0 THEN 0 WHEN tot<>0 AND e>=tot THEN tot ELSE round(e,2) END) "
            "FROM (SELECT C.Numero, C.Entrega AS e, round(Sum(L.Cantidad*L.Precio*(1-L.Descuento/100.0)),2) AS tot "
            "FROM [Cabecera Tickets de Venta] C JOIN [Lineas Tickets de Venta] L ON L.Numero=C.Numero "
            "WHERE C.Cliente=?1 GROUP BY C.Numero)");
    sqlite3_bind_int(st, 1, 1);
    sqlite3_step(st);
    const CifrasTickets t{sqlite3_column_double(st, 0), sqlite3_column_double(st, 1), sqlite3_column_double(st, 2)};
    sqlite3_finalize(st);
    return t;
}

std::vector<double> SueloClientes(sqlite3* db)
{
    const CifrasTickets t = TicketsSuelo(db);
    const std::vector<double> rec = bench::EfectosCrudos(db, "Recibos de Clientes", "Cliente", 1);
    return {t.n, t.total, t.cobrado, rec[0], rec[1], t.total - rec[1] - t.cobrado, t.total - t.cobrado - rec[2]};
}

void BM_HistorialCliente(benchmark::State& state)
{
    EmpresaClientesBench& e = DatosClientes();
    bench::HistorialContraSuelo(
        state, bench::Meta{1.5}, e.fichero, 1,
        {{"SELECT * FROM [Cabecera Tickets de Venta] M WHERE M.Cliente=1", "CTV_CLI"},
         {"SELECT * FROM [Recibos de Clientes] WHERE Cliente=1", "RCL_TER"}},
        "the customer's tickets or receipts are not searched through the customer index",
        [](const brv::AjustesImportes& aj, const auto& empresas, const brv::FiltroHistorial& filtro) {
            // A window opened on the customer: its statistics, then its
            // documents tab, on one description (which keeps what it read).
            const brv::DescripcionHistorial d = brv::DescripcionHistorialCliente(aj);
            const std::vector<double> est = brv::CalcularEstadisticasHistorial(d, empresas, filtro);
            const brv::ListaDocumentosHistorial docs = brv::CalcularDocumentosHistorial(d, empresas, filtro, -1);
            return std::vector<double>{est[brv::ecNumTickets],  est[brv::ecImporteTickets], est[brv::ecCobradoTickets],
                                       est[brv::ecNumRecibos],  est[brv::ecImporteRecibos], est[brv::ecSaldo],
                                       docs.cifra};
        },
        SueloClientes);
    std::printf("customer statistics and balance / direct SQL: %.2f\n", state.counters["proporcion"].value);
}

BENCHMARK(BM_HistorialCliente)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
