// Guards: the bulk change of price 1 over 5,000 articles (raised by 10 %,
// rounded to cents, the list of values before and after built) takes at most
// 1.5 times as long as the same 5,000 UPDATEs by a prepared statement on raw
// sqlite3 in one transaction, in the same iteration. Both sides must leave
// the same figures: the sum of the prices and how many articles hold 11.

#include "CrudoSqlite.h"
#include "Proporcion.h"
#include "core/ModGlobales.h"
#include "masters/ModificarRegistros.h"
#include "masters/modArticulos.h"
#include "schema/Esquema.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

namespace {

constexpr int kArticulos = 5000;

struct EmpresaPrecios {
    QTemporaryDir carpeta;
    QString fichero;
    QStringList referencias;
    EmpresaPrecios()
    {
        qputenv("BRINVALOTO_DATA", carpeta.path().toUtf8());
        fichero = carpeta.filePath(QStringLiteral("01.MDB"));
        dao::Database bd = dao::Database::CreateDatabase(fichero);
        brv::esquema::CrearTablas(bd, brv::esquema::TablasEmpresa());
        bd.Transaccion([&] {
            for (int n = 1; n <= kArticulos; ++n) {
                referencias << QStringLiteral("%1").arg(n, 7, 10, QLatin1Char('0'));
                bd.Execute(QStringLiteral("INSERT INTO [Articulos] ([Referencia],[Descripcion],[PVP 1]) VALUES (?,?,10)"),
                           {referencias.back(), QStringLiteral("Articulo %1").arg(n)});
            }
        });
        bd.Close();
        brv::MonedaPrincipal = 2;
        brv::NumDecimalesEuros = 2;
        brv::FicheroEmpresa = QStringLiteral("01.MDB");
        brv::BaseDatosEmpresaAbierta = dao::Database::OpenDatabase(brv::FicheroEmpresa);
    }
    // The program's handle lets go of the file before its folder goes.
    ~EmpresaPrecios() { brv::BaseDatosEmpresaAbierta = dao::Database(); }
    EmpresaPrecios(const EmpresaPrecios&) = delete;
    EmpresaPrecios& operator=(const EmpresaPrecios&) = delete;
};

std::vector<double> Cifras(sqlite3* db)
{
    sqlite3_stmt* st =
        bench::PrepararCrudo(db, "SELECT Sum([PVP 1]), Sum(CASE WHEN abs([PVP 1]-11)<1e-9 THEN 1 ELSE 0 END) FROM [Articulos]");
    sqlite3_step(st);
    std::vector<double> r{sqlite3_column_double(st, 0), sqlite3_column_double(st, 1)};
    sqlite3_finalize(st);
    return r;
}

void BM_ModificarPrecios(benchmark::State& state)
{
    // A company of its own for each repetition: one repetition's prices,
    // statements and handles are none of the next one's.
    EmpresaPrecios e;
    sqlite3* db = bench::AbrirCrudoEscritura(e.fichero);
    dao::Database bd = brv::BaseDatosEmpresaAbierta;

    brv::EleccionModificacion eleccion;
    eleccion.campo = QStringLiteral("PVP 1");
    eleccion.clase = brv::ClaseCambio::AumentaPorcentaje;
    eleccion.valor = QStringLiteral("10");
    brv::CambioResuelto cambio;
    if (!brv::ResolverCambio(bd.TableDefinition(brv::kTablaArticulos), 0, eleccion, false, cambio).isEmpty())
        std::abort();

    sqlite3_stmt* actualizar = bench::PrepararCrudo(db, "UPDATE [Articulos] SET [PVP 1]=? WHERE [Referencia]=?");
    std::vector<QByteArray> refs;
    for (const QString& r : e.referencias)
        refs.push_back(r.toUtf8());
    sqlite3_stmt* reponer = bench::PrepararCrudo(db, "UPDATE [Articulos] SET [PVP 1]=10");
    auto nuestro = [&] {
        const brv::ResultadoModificacion r = brv::ModificarRegistros(bd, cambio, {}, false);
        benchmark::DoNotOptimize(r.filas.data());
        return Cifras(db);
    };
    auto suelo = [&] {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (const QByteArray& r : refs) {
            sqlite3_bind_double(actualizar, 1, 11.0);
            sqlite3_bind_text(actualizar, 2, r.constData(), int(r.size()), SQLITE_STATIC);
            sqlite3_step(actualizar);
            sqlite3_reset(actualizar);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        return Cifras(db);
    };
    auto preparar = [&] {
        sqlite3_step(reponer);
        sqlite3_reset(reponer);
    };
    // Both sides are timed warm: two untimed rounds first. The floor's
    // statements are prepared above; ours are translated and prepared by its
    // first run, each side's connection reads the file's pages, and the
    // memory for a list of 5,000 rows is taken from the system (the first
    // list's is given back when freed, the second's is kept for the next).
    for (int ronda = 0; ronda < 2; ++ronda) {
        preparar();
        nuestro();
        preparar();
        suelo();
    }

    bench::Proporcion(state, bench::Meta{1.5}, nuestro, suelo, preparar, 1e-9);
    std::printf("bulk change of price 1 over %d articles / direct SQL: %.2f\n", kArticulos,
                state.counters["proporcion"].value);
    sqlite3_finalize(actualizar);
    sqlite3_finalize(reponer);
    sqlite3_close(db);
}

} // namespace

BENCHMARK(BM_ModificarPrecios)->Unit(benchmark::kMillisecond)->Iterations(5);
