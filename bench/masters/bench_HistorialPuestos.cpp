// Guards: a station's statistics and monthly accumulations (count and total
// of its tickets, over the whole history and month by month), in a company
// of 120,000 tickets of which 100,000 are the station's, take at most 1.5
// times as long as the same figures by one indexed SQL aggregate on raw
// sqlite3, in the same iteration. Both sides must give the same figures,
// and the station's tickets must be found through the station-and-date index.

#include "CrudoSqlite.h"
#include "HistorialContraSuelo.h"
#include "Proporcion.h"
#include "core/ModGlobales.h"
#include "masters/HistorialPuestos.h"
#include "platform/dao/Interno.h"
#include "printing/AjustesPrueba.h"
#include "schema/Esquema.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

constexpr int kTickets = 120000;
const QDate kInicio(2023, 1, 1);
const QDate kHoy(2024, 12, 31);

// Every sixth ticket is rung up on station 2, the others on station 1.
int PuestoDe(int n)
{
    return n % 6 == 0 ? 2 : 1;
}

struct EmpresaBench {
    QTemporaryDir carpeta;
    QString fichero;
    EmpresaBench()
    {
        qputenv("BRINVALOTO_DATA", carpeta.path().toUtf8());
        fichero = carpeta.filePath(QStringLiteral("01.MDB"));
        dao::Database bd = dao::Database::CreateDatabase(fichero);
        brv::esquema::CrearTablas(bd, brv::esquema::TablasEmpresa());
        bd.Transaccion([&] {
            // Numbered in date order over two years; one or two lines each.
            for (int n = 1; n <= kTickets; ++n) {
                const QDateTime f(kInicio.addDays(qint64(n) * 730 / kTickets), QTime(0, 0));
                bd.Execute(QStringLiteral("INSERT INTO [Cabecera Tickets de Venta] ([Numero],[Puesto],[Fecha],[Moneda])"
                                          " VALUES (?,?,?,2)"),
                           {n, PuestoDe(n), f});
                for (int l = 1; l <= 1 + n % 2; ++l)
                    bd.Execute(QStringLiteral("INSERT INTO [Lineas Tickets de Venta] ([Numero],[Linea],[Articulo],"
                                              "[Cantidad],[Precio],[Descuento],[IVA]) VALUES (?,?,'CORTE',?,?,?,0)"),
                               {n, l, 1 + l % 2, 5 + (n % 40) * 0.25, (n % 7 == 0) ? 10.0 : 0.0});
            }
        });
        bd.Close();
        brv::FicheroEmpresa = QStringLiteral("01.MDB");
        brv::BaseDatosEmpresaAbierta = dao::Database::OpenDatabase(brv::FicheroEmpresa);
    }
    // Closed before the layer's own statics go at exit.
    ~EmpresaBench() { brv::BaseDatosEmpresaAbierta.Close(); }
};

EmpresaBench& Datos()
{
    static EmpresaBench e;
    return e;
}



// The same figures on raw sqlite3: each ticket's total is its lines' sum
// rounded to cents (one tax rate of 0 %). One aggregate, by month, over the
// station's tickets: its months added give the whole history, and those up
// to the current month the accumulations. Laid out as our side lays them:
// count, amount, then count and amount of each month from the first.
std::vector<double> Suelo(sqlite3* db)
{
    const std::vector<bench::MesCrudo> meses = bench::MesesCrudos(
        db,
        "SELECT substr(f,1,7), Count(*), Sum(t) FROM (SELECT C.Fecha AS f, "
        "round(Sum(L.Cantidad*L.Precio*(1-L.Descuento/100.0)),2) AS t FROM [Cabecera Tickets de Venta] C "
        "JOIN [Lineas Tickets de Venta] L ON L.Numero=C.Numero WHERE C.Puesto=?1 GROUP BY C.Numero) GROUP BY 1 "
        "ORDER BY 1",
        1);
    const std::string mesActual = kHoy.toString(QStringLiteral("yyyy-MM")).toStdString();
    bench::CifrasCrudas todo, hastaHoy;
    bench::SumarMesesCrudos(meses, mesActual, todo, hastaHoy);
    std::vector<double> r{todo.n, todo.importe};
    for (const bench::MesCrudo& m : meses)
        if (m.mes <= mesActual) {
            r.push_back(m.n);
            r.push_back(m.importe);
        }
    return r;
}

// Whether the station's tickets of a period are searched through the station-and-date index.
bool UsaIndicePuesto(sqlite3* db)
{
    sqlite3_stmt* st = bench::PrepararCrudo(db, "EXPLAIN QUERY PLAN SELECT * FROM [Cabecera Tickets de Venta] M WHERE "
                                    "M.Puesto=1 AND M.Fecha>='2023-07-01 00:00:00' AND M.Fecha<'2024-01-01 00:00:00'");
    bool usa = false;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const std::string detalle = reinterpret_cast<const char*>(sqlite3_column_text(st, 3));
        usa = usa || (detalle.find("USING INDEX") != std::string::npos && detalle.find("CTV_PUE") != std::string::npos &&
                      detalle.find("Fecha") != std::string::npos);
    }
    sqlite3_finalize(st);
    return usa;
}

void BM_HistorialPuesto(benchmark::State& state)
{
    EmpresaBench& e = Datos();
    sqlite3* db = bench::AbrirCrudoLectura(e.fichero);
    if (!UsaIndicePuesto(db)) {
        state.SkipWithError("the station's tickets are not searched through the station-and-date index");
        sqlite3_close(db);
        return;
    }
    const auto empresas = brv::EmpresasARecorrer(false);
    bench::Proporcion(
        state, bench::Meta{1.5},
        [&] {
            // A window opened on the station: its statistics, then its months,
            // on one description (which keeps what it read).
            const brv::DescripcionHistorial d = brv::DescripcionHistorialPuesto(pruebas::AjustesEuros());
            const std::vector<double> est = brv::CalcularEstadisticasHistorial(d, empresas, brv::FiltroHistorial{1, {}, {}});
            const brv::AcumuladosHistorial a = brv::CalcularAcumuladosHistorial(d, empresas, 1, kHoy);
            std::vector<double> r = est;
            for (const auto& mes : a.valores)
                r.insert(r.end(), mes.begin(), mes.end());
            return r;
        },
        [&] { return Suelo(db); }, 1e-9);
    std::printf("station history / direct SQL: %.2f\n", state.counters["proporcion"].value);
    sqlite3_close(db);
}

BENCHMARK(BM_HistorialPuesto)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
