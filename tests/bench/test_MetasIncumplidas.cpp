// How the benchmark programs' main judges a reported run against the goal
// its benchmark set: a single run on itself, a run with repetitions on their
// median, and, when the benchmark asked for it, on its slowest repetition
// too, so that one slow repetition breaks a goal every repetition must meet.

#include "Principal.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Medida = benchmark::BenchmarkReporter::Run;

Medida Corrida(Medida::RunType tipo, const std::string& agregado, int repeticiones, double segundos)
{
    Medida r;
    r.run_type = tipo;
    r.aggregate_name = agregado;
    r.repetitions = repeticiones;
    r.counters["segundos"] = segundos;
    r.counters[bench::kPrefijoLimite + "segundos"] = 1.0;
    return r;
}

TEST(MetasIncumplidas, CadaCorridaSeJuzgaSoloDondeCuenta)
{
    struct Caso {
        const char* nombre;
        Medida::RunType tipo;
        std::string agregado;
        int repeticiones;
        double segundos;
        bool incumplida;
    };
    const Caso casos[] = {
        {"una corrida sola, dentro", Medida::RT_Iteration, "", 1, 0.9, false},
        {"una corrida sola, fuera", Medida::RT_Iteration, "", 1, 1.2, true},
        {"una repeticion entre varias, fuera", Medida::RT_Iteration, "", 3, 1.2, false},
        {"la mediana, fuera", Medida::RT_Aggregate, "median", 3, 1.2, true},
        {"la mediana, en el limite", Medida::RT_Aggregate, "median", 3, 1.0, false},
        {"la media, fuera", Medida::RT_Aggregate, "mean", 3, 1.2, false},
        {"la repeticion mas lenta, fuera", Medida::RT_Aggregate, bench::kLaMasLenta, 3, 1.2, true},
        {"la repeticion mas lenta, dentro", Medida::RT_Aggregate, bench::kLaMasLenta, 3, 0.95, false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(!bench::MetasIncumplidas(Corrida(c.tipo, c.agregado, c.repeticiones, c.segundos)).empty(),
                  c.incumplida)
            << c.nombre;
}

// Three repetitions of 0.7, 1.3 and 0.9 s against a goal of 1 s: their
// median (0.9) meets it, the slowest (1.3) breaks it.
void BM_TresRepeticiones(benchmark::State& estado)
{
    static int repeticion = 0;
    const double segundos[] = {0.7, 1.3, 0.9};
    for (auto _ : estado) {
    }
    bench::ExigirMeta(estado, segundos[repeticion++ % 3], 1.0, "segundos");
}
BENCHMARK(BM_TresRepeticiones)->Iterations(1)->Repetitions(3)->Apply(bench::JuzgarLaMasLenta);

class Recogidas : public benchmark::BenchmarkReporter {
public:
    std::vector<Run> corridas;
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& r) override { corridas.insert(corridas.end(), r.begin(), r.end()); }
};

TEST(MetasIncumplidas, UnaRepeticionLentaRompeLaMetaDeQuienPideJuzgarLaMasLenta)
{
    Recogidas informe;
    benchmark::RunSpecifiedBenchmarks(&informe, "BM_TresRepeticiones");
    std::map<std::string, const Medida*> agregados;
    for (const Medida& r : informe.corridas)
        if (r.run_type == Medida::RT_Aggregate)
            agregados[r.aggregate_name] = &r;
    ASSERT_TRUE(agregados.count("median"));
    ASSERT_TRUE(agregados.count(bench::kLaMasLenta));
    EXPECT_DOUBLE_EQ(agregados["median"]->counters.at("segundos").value, 0.9);
    EXPECT_DOUBLE_EQ(agregados[bench::kLaMasLenta]->counters.at("segundos").value, 1.3);
    EXPECT_TRUE(bench::MetasIncumplidas(*agregados["median"]).empty());
    EXPECT_NE(bench::MetasIncumplidas(*agregados[bench::kLaMasLenta]).find("segundos 1.3"), std::string::npos);
}

} // namespace
