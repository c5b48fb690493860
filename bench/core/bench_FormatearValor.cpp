// Guards the cost of showing amounts: formatting 1,000,000 amounts with
// FormatearValor kind 2 must take at most twice as long as QLocale::toString
// (German, which groups thousands as the program does) with two decimals on
// the same values, in the same iteration ("proporcion"
// counter <= 2); both must write texts of the same total length.
// Redondear of 1,000,000 amounts to two decimals is shown beside std::round
// of the amount in cents (both giving the same sum), without a goal: at some
// 20 ns a call, a 500-line document rounds in well under a millisecond.

#include "Proporcion.h"
#include "core/modFormatos.h"

#include <QLocale>
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>
#include "Principal.h"

namespace {

const std::vector<double>& importes()
{
    static const std::vector<double> valores = [] {
        std::mt19937_64 azar(20240305);
        std::uniform_int_distribution<long long> centimos(-10000000, 100000000);
        std::vector<double> v(1000000);
        for (double& x : v)
            x = static_cast<double>(centimos(azar)) / 100.0;
        return v;
    }();
    return valores;
}

qsizetype formatearTodos()
{
    qsizetype largo = 0;
    for (double v : importes())
        largo += brv::FormatearValor(v, 2).size();
    return largo;
}

qsizetype localeTodos(const QLocale& local)
{
    qsizetype largo = 0;
    for (double v : importes())
        largo += local.toString(v, 'f', 2).size();
    return largo;
}

// Both on the same values in the same iteration; the figure guarded is the ratio.
// German writes amounts as the program does ("1.234,56"); Spanish would leave
// four-digit amounts ungrouped ("1234,56").
void BM_ProporcionFormatearFrenteQLocale(benchmark::State& estado)
{
    const QLocale local(QLocale::German, QLocale::Germany);
    bench::Proporcion(
        estado, bench::Meta{2}, [] { return std::vector<double>{double(formatearTodos())}; },
        [&] { return std::vector<double>{double(localeTodos(local))}; });
}

void BM_Redondear(benchmark::State& estado)
{
    bench::Proporcion(
        estado,
        [] {
            double suma = 0;
            for (double v : importes())
                suma += brv::Redondear(v * 1.21, 2);
            return std::vector<double>{suma};
        },
        [] {
            double suma = 0;
            for (double v : importes())
                suma += std::round(v * 1.21 * 100.0) / 100.0;
            return std::vector<double>{suma};
        },
        1e-9);
    estado.SetItemsProcessed(estado.iterations() * static_cast<int64_t>(importes().size()));
}

} // namespace

BENCHMARK(BM_Redondear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProporcionFormatearFrenteQLocale)->Unit(benchmark::kMillisecond);

BRV_BENCHMARK_MAIN()
