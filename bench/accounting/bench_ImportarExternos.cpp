// Guards: importing a sheet of 50,000 new articles (reference, description,
// two prices and the family, each row checked, its key sought and the
// record added, all in one transaction) takes at most 1.5 times as long as
// the same inserts by one prepared statement on raw sqlite3 in one
// transaction, in the same iteration. The table is emptied, untimed, before
// each side. Both sides must leave the same figures: the number of
// articles, the sum of their first prices and the sum of their families.

#include "CrudoSqlite.h"
#include "Proporcion.h"
#include "accounting/import/ImportarExternos.h"
#include "core/ModGlobales.h"
#include "schema/Esquema.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kFilas = 50000;

struct EmpresaImportacion {
    QTemporaryDir carpeta;
    QString fichero;
    brv::importacion::HojaOrigen hoja;
    std::vector<std::vector<brv::xlsx::Celda>> filas; // the sheet's data rows, for the raw inserts
    EmpresaImportacion()
    {
        qputenv("BRINVALOTO_DATA", carpeta.path().toUtf8());
        fichero = carpeta.filePath(QStringLiteral("01.MDB"));
        dao::Database bd = dao::Database::CreateDatabase(fichero);
        brv::esquema::CrearTablas(bd, brv::esquema::TablasEmpresa());
        bd.Close();
        brv::FicheroEmpresa = fichero;
        using brv::xlsx::Celda;
        hoja.columnas = {QStringLiteral("Referencia"), QStringLiteral("Descripcion"), QStringLiteral("PVP 1"),
                         QStringLiteral("PVP 2"), QStringLiteral("Familia")};
        filas.reserve(kFilas);
        for (int n = 1; n <= kFilas; ++n)
            filas.push_back({{Celda::Tipo::Texto, QStringLiteral("%1").arg(n, 7, 10, QLatin1Char('0'))},
                                  {Celda::Tipo::Texto, QStringLiteral("Artículo de prueba %1").arg(n)},
                                  {Celda::Tipo::Numero, 1.25 * (n % 100)},
                                  {Celda::Tipo::Numero, 2.5 * (n % 40)},
                                  {Celda::Tipo::Numero, double(n % 25)}});
        std::vector<std::vector<Celda>> rango{{}};
        for (const QString& c : hoja.columnas)
            rango.front().push_back({Celda::Tipo::Texto, c});
        rango.insert(rango.end(), filas.begin(), filas.end());
        hoja.celdas = brv::xlsx::CeldasHoja::DeFilas(std::move(rango));
    }
};

std::vector<double> Cifras(sqlite3* db)
{
    return {bench::UnoCrudo(db, "SELECT Count(*) FROM [Articulos]"),
            bench::UnoCrudo(db, "SELECT Sum([PVP 1]) FROM [Articulos]"),
            bench::UnoCrudo(db, "SELECT Sum([Familia]) FROM [Articulos]")};
}

void BM_ImportarArticulos(benchmark::State& state)
{
    static EmpresaImportacion e;
    sqlite3* db = bench::AbrirCrudoEscritura(e.fichero);
    brv::importacion::OpcionesImportacion o;
    o.clase = QStringLiteral("Articulos");
    for (const QString& c : e.hoja.columnas)
        o.asignaciones.push_back({c, c});
    sqlite3_stmt* insertar = bench::PrepararCrudo(
        db, "INSERT INTO [Articulos] ([Referencia],[Descripcion],[PVP 1],[PVP 2],[Familia]) VALUES (?,?,?,?,?)");
    bench::Proporcion(
        state, bench::Meta{1.5},
        [&] {
            const brv::importacion::ResultadoImportacion r = brv::importacion::ImportarHoja(e.fichero, e.hoja, o);
            if (!r.errores.empty() || r.importados != kFilas)
                throw std::runtime_error("the import did not store every row");
            return Cifras(db);
        },
        [&] {
            sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            for (const auto& f : e.filas) {
                bench::TextoCrudo(insertar, 1, f[0].valor.toString());
                bench::TextoCrudo(insertar, 2, f[1].valor.toString());
                sqlite3_bind_double(insertar, 3, f[2].valor.toDouble());
                sqlite3_bind_double(insertar, 4, f[3].valor.toDouble());
                sqlite3_bind_int(insertar, 5, int(f[4].valor.toDouble()));
                bench::PasoCrudo(insertar);
            }
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            return Cifras(db);
        },
        [&] { sqlite3_exec(db, "DELETE FROM [Articulos]", nullptr, nullptr, nullptr); }, 1e-9);
    std::printf("import of %d articles / raw inserts: %.2f (%.0f ms / %.0f ms)\n", kFilas, state.counters["proporcion"].value,
                state.counters["nuestro_ms"].value, state.counters["suelo_ms"].value);
    sqlite3_finalize(insertar);
    sqlite3_close(db);
}

BENCHMARK(BM_ImportarArticulos)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
