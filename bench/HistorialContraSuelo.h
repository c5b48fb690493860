#pragma once
// What the benchmarks of a customer's, a supplier's and a sales agent's
// history share: the floor's read-only raw connection on the company file,
// a run skipped when a query the floor stands for is not searched through
// its index, and our side given the settings, the open company walked and
// the filter on the whole history of one record, timed against the floor
// under the goal each benchmark states.

#include "CrudoSqlite.h"
#include "Proporcion.h"
#include "core/RecorridoEmpresas.h"
#include "printing/AjustesPrueba.h"
#include "ui/HistorialFichero.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <initializer_list>
#include <utility>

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

} // namespace bench
