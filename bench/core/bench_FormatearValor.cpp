// Guards the cost of showing amounts: formatting 1,000,000 amounts with
// FormatearValor kind 2 must take at most twice as long as QLocale::toString
// with two decimals on the same values ("proporcion" counter <= 2).
// Guards the cost of rounding, which the totals do for every price and
// discount of every line: Redondear of 1,000,000 amounts to two decimals in
// at most 20 ms (20 ns an amount).

#include "core/modFormatos.h"

#include <QLocale>
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <vector>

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

void BM_FormatearValorTipo2(benchmark::State& estado)
{
    for (auto _ : estado)
        benchmark::DoNotOptimize(formatearTodos());
    estado.SetItemsProcessed(estado.iterations() * static_cast<int64_t>(importes().size()));
}

void BM_QLocaleDosDecimales(benchmark::State& estado)
{
    const QLocale local(QLocale::Spanish, QLocale::Spain);
    for (auto _ : estado)
        benchmark::DoNotOptimize(localeTodos(local));
    estado.SetItemsProcessed(estado.iterations() * static_cast<int64_t>(importes().size()));
}

// Both on the same values in the same run; the figure guarded is the ratio.
void BM_ProporcionFormatearFrenteQLocale(benchmark::State& estado)
{
    const QLocale local(QLocale::Spanish, QLocale::Spain);
    using Reloj = std::chrono::steady_clock;
    double nuestro = 0, qt = 0;
    for (auto _ : estado) {
        const auto t0 = Reloj::now();
        benchmark::DoNotOptimize(formatearTodos());
        const auto t1 = Reloj::now();
        benchmark::DoNotOptimize(localeTodos(local));
        const auto t2 = Reloj::now();
        nuestro += std::chrono::duration<double>(t1 - t0).count();
        qt += std::chrono::duration<double>(t2 - t1).count();
    }
    estado.counters["proporcion"] = nuestro / qt;
}

void BM_Redondear(benchmark::State& estado)
{
    for (auto _ : estado) {
        double suma = 0;
        for (double v : importes())
            suma += brv::Redondear(v * 1.21, 2);
        benchmark::DoNotOptimize(suma);
    }
    estado.SetItemsProcessed(estado.iterations() * static_cast<int64_t>(importes().size()));
}

} // namespace

BENCHMARK(BM_Redondear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatearValorTipo2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QLocaleDosDecimales)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProporcionFormatearFrenteQLocale)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
