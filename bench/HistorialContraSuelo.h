#pragma once
// What the benchmarks of a master's history share: the floor's read-only
// raw connection on the company file, a run skipped when a query the floor
// stands for is not searched through its index, and our side given the
// settings, the open company walked and the filter on the whole history of
// one record, timed against the floor under the goal each benchmark states;
// and, for a floor that reads each kind once by month, the months it gives
// added up for the statistics and for the accumulations.

#include "CrudoSqlite.h"
#include "Proporcion.h"
#include "core/RecorridoEmpresas.h"
#include "printing/AjustesPrueba.h"
#include "ui/HistorialFichero.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// `codigo`: the record whose history is read. `indices`: {query, index} pairs whose plan must name the index, else the
// run is skipped with `sinIndice`. `nuestro(ajustes, empresas, filtro)` and
// `suelo(db)` return the figures they computed. Returns the ratio (NaN when
// the run was skipped or failed).
template <typename Nuestro, typename Suelo>
double HistorialContraSuelo(benchmark::State& estado, Meta meta, const QString& fichero, int codigo,
                            std::initializer_list<std::pair<const char*, const char*>> indices,
                            const char* sinIndice, Nuestro nuestro, Suelo suelo)
{
    sqlite3* db = AbrirCrudoLectura(fichero);
    for (const auto& [sql, indice] : indices)
        if (!UsaIndiceCrudo(db, sql, indice)) {
            estado.SkipWithError(sinIndice);
            sqlite3_close(db);
            return NAN;
        }
    const brv::AjustesImportes aj = pruebas::AjustesEuros();
    const auto empresas = brv::EmpresasARecorrer(false);
    const brv::FiltroHistorial filtro{codigo, {}, {}};
    const double r = Proporcion(
        estado, meta, [&] { return nuestro(aj, empresas, filtro); }, [&] { return suelo(db); }, [] {}, 1e-9);
    sqlite3_close(db);
    return r;
}

// A count and an amount.
struct CifrasCrudas {
    double n = 0, importe = 0;
};

// One month of a kind, as a floor's query groups it: "yyyy-MM", count, amount.
struct MesCrudo {
    std::string mes;
    double n = 0, importe = 0;
};

// The rows of `sql` (month, count, amount; ?1 bound to `codigo`), oldest first.
inline std::vector<MesCrudo> MesesCrudos(sqlite3* db, const std::string& sql, int codigo)
{
    sqlite3_stmt* st = PrepararCrudo(db, sql.c_str());
    sqlite3_bind_int(st, 1, codigo);
    std::vector<MesCrudo> meses;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const unsigned char* mes = sqlite3_column_text(st, 0);
        meses.push_back({mes ? reinterpret_cast<const char*>(mes) : "", sqlite3_column_double(st, 1),
                         sqlite3_column_double(st, 2)});
    }
    sqlite3_finalize(st);
    return meses;
}

// Every month's figures added into `todo`, and those of the months up to
// `hasta` ("yyyy-MM") into `hastaMes`.
inline void SumarMesesCrudos(const std::vector<MesCrudo>& meses, const std::string& hasta, CifrasCrudas& todo,
                             CifrasCrudas& hastaMes)
{
    for (const MesCrudo& m : meses) {
        todo.n += m.n;
        todo.importe += m.importe;
        if (m.mes <= hasta) {
            hastaMes.n += m.n;
            hastaMes.importe += m.importe;
        }
    }
}

// The amount of the last month up to `hasta` that has any (0 when none).
inline double UltimoMesCrudo(const std::vector<MesCrudo>& meses, const std::string& hasta)
{
    double r = 0;
    for (const MesCrudo& m : meses)
        if (m.mes <= hasta)
            r = m.importe;
    return r;
}

} // namespace bench
