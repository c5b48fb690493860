#pragma once
// The body of every benchmark program's main: runs the benchmarks asked for
// and answers 1 when any of them reported an error (a broken goal, sides that
// disagree, a side that failed), so a script or a person running it sees the
// failure in the exit status and not only in the printed table.

#include <benchmark/benchmark.h>

#include <cstdio>

namespace bench {

class InformeConErrores : public benchmark::ConsoleReporter {
public:
    int errores = 0;
    void ReportRuns(const std::vector<Run>& corridas) override
    {
        for (const Run& r : corridas)
            if (r.error_occurred)
                ++errores;
        ConsoleReporter::ReportRuns(corridas);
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
