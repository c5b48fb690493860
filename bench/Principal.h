#pragma once
// The body of every benchmark program's main: runs the benchmarks asked for,
// judges each reported run against the goals its benchmark set (Proporcion.h)
// and answers 1 when any run broke one or reported another error (sides that
// disagree, a side that failed), so a script or a person running it sees the
// failure in the exit status and not only in the printed table. The table is
// written to the standard output, in colour on a terminal only; a file asked
// for with --benchmark_out gets the runs as the library measured them.

#include "Proporcion.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace bench {

// The statistic a benchmark adds with `JuzgarLaMasLenta`: of each figure,
// the largest over the repetitions (every goal is an upper limit, so this is
// the repetition that came nearest to breaking it, or broke it).
inline const std::string kLaMasLenta = "slowest";

// For a goal every repetition must meet, not only their median:
// BENCHMARK(...)->Repetitions(n)->Apply(bench::JuzgarLaMasLenta).
inline void JuzgarLaMasLenta(benchmark::internal::Benchmark* b)
{
    b->ComputeStatistics(kLaMasLenta, [](const std::vector<double>& v) {
        double r = v.empty() ? 0.0 : v.front();
        for (double x : v)
            r = x > r ? x : r;
        return r;
    });
}

// The goals a reported run breaks ("" when none): each counter above the
// limit kept beside it. A benchmark run with repetitions is judged on their
// median, and on its slowest repetition when it asked for that.
inline std::string MetasIncumplidas(const benchmark::BenchmarkReporter::Run& r)
{
    using Run = benchmark::BenchmarkReporter::Run;
    const bool juzgada = r.repetitions > 1 ? r.run_type == Run::RT_Aggregate &&
                                                 (r.aggregate_name == "median" || r.aggregate_name == kLaMasLenta)
                                           : r.run_type == Run::RT_Iteration;
    if (!juzgada || r.error_occurred)
        return {};
    std::string incumplidas;
    for (const auto& [nombre, limite] : r.counters) {
        if (nombre.rfind(kPrefijoLimite, 0) != 0)
            continue;
        const auto figura = r.counters.find(nombre.substr(kPrefijoLimite.size()));
        if (figura != r.counters.end() && !(figura->second.value <= limite.value))
            incumplidas += (incumplidas.empty() ? "" : "; ") + figura->first + " " +
                           std::to_string(figura->second.value) + " is above its goal " + std::to_string(limite.value);
    }
    return incumplidas;
}

class InformeConErrores : public benchmark::ConsoleReporter {
public:
    InformeConErrores() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    int errores = 0;
    void ReportRuns(const std::vector<Run>& corridas) override
    {
        std::vector<Run> juzgadas = corridas;
        for (Run& r : juzgadas) {
            const std::string incumplida = MetasIncumplidas(r);
            if (!incumplida.empty()) {
                r.error_occurred = true;
                r.error_message = incumplida;
            }
            if (r.error_occurred)
                ++errores;
        }
        ConsoleReporter::ReportRuns(juzgadas);
    }
};

// After benchmark::Initialize. Returns the program's exit status.
inline int EjecutarBenchmarks()
{
    InformeConErrores informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    benchmark::Shutdown();
    if (informe.errores != 0)
        std::fprintf(stderr, "%d benchmark(s) reported an error\n", informe.errores);
    return informe.errores == 0 ? 0 : 1;
}

} // namespace bench

// In place of BENCHMARK_MAIN().
#define BRV_BENCHMARK_MAIN()                                                                                          \
    int main(int argc, char** argv)                                                                                   \
    {                                                                                                                 \
        benchmark::Initialize(&argc, argv);                                                                           \
        if (benchmark::ReportUnrecognizedArguments(argc, argv))                                                       \
            return 1;                                                                                                 \
        return bench::EjecutarBenchmarks();                                                                           \
    }
