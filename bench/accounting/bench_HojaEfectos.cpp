// Guards: on the salon of ten years (EmpresaDiezAnos.h) the receivables
// sheet EFC, one row for each of the 100,000 receipts with its customer's
// name among 50,000, is built within a second ("segundos", CPU time of the
// thread, averaged over the iterations of each repetition). The sheet must
// hold a row per receipt and their amounts to the cent, as raw SQL counts
// and adds them.

#include "CrudoSqlite.h"
#include "EmpresaDiezAnos.h"
#include "Proporcion.h"
#include "accounting/sheets/HojasEnlace.h"
#include "printing/modImportes.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

namespace diez = bench::diez;

constexpr double kLimiteSegundos = 1.0;

diez::EmpresaDiezAnos& Empresa()
{
    static diez::EmpresaDiezAnos e;
    return e;
}

std::vector<double> CifrasTabla(const brv::TablaHoja& t)
{
    double suma = 0;
    for (qsizetype r = 1; r < t.size(); ++r)
        suma += t[r][9].value<brv::CeldaConFormato>().numero;
    return {double(t.size() - 1), brv::Redondear(suma, 2)};
}

void BM_HojaEfectosCobrar(benchmark::State& estado)
{
    Empresa();
    brv::hojas::DatosHojas d;
    d.paquete = brv::hojas::Paquete::A3;
    d.campo = {Empresa().carpeta(), "430", "400", "477", "472", "475", "8", "70000001", "60000001", "57000001", "47510001"};
    d.ajustes = brv::AjustesImportes{};
    dao::Database& bd = brv::BaseDatosEmpresaAbierta;
    // What the sheet must hold, by raw SQL: a row per receipt and their amounts to the cent.
    sqlite3* db = bench::AbrirCrudoLectura(Empresa().fichero());
    const std::vector<double> esperadas{
        bench::UnoCrudo(db, "SELECT Count(*) FROM [Recibos de Clientes]"),
        brv::Redondear(bench::UnoCrudo(db, "SELECT Sum(round([Importe],2)) FROM [Recibos de Clientes]"), 2)};
    sqlite3_close(db);
    auto hoja = [&] {
        const std::optional<brv::TablaHoja> t = brv::hojas::ConstruirHoja(bd, brv::hojas::Hoja::EfectosCobrar, d);
        if (!t)
            throw std::runtime_error("the sheet has no rows");
        return CifrasTabla(*t);
    };
    try {
        hoja(); // the file's pages read once
        std::vector<double> cifras;
        double cpu = 0;
        for (auto _ : estado) {
            const double t0 = bench::SegundosCpu();
            cifras = hoja();
            cpu += bench::SegundosCpu() - t0;
            benchmark::DoNotOptimize(cifras.data());
        }
        if (!bench::MismasCifras(cifras, esperadas, 1e-9)) {
            estado.SkipWithError("the sheet's rows or amounts differ from the receipts");
            return;
        }
        const double segundos = cpu / double(estado.iterations());
        estado.counters["filas"] = cifras[0];
        estado.counters["importes"] = cifras[1];
        bench::ExigirMeta(estado, segundos, kLimiteSegundos, "segundos");
        std::printf("EFC over %d receipts: %.0f ms\n", diez::kFacturas, 1000 * segundos);
    } catch (const std::exception& e) {
        estado.SkipWithError(e.what());
    }
}

BENCHMARK(BM_HojaEfectosCobrar)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
