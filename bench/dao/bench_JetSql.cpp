// The cost of translating a Jet expression with a long chain of one operator
// (&, Mod, \) against bare Qt writing the same translated text ("proporcion"
// counter, from 1,000 to 8,000 operators; the complexity line of each run
// should read O(N)), and its guard: the translation grows with the length of
// the chain. A chain of 8,000 operators takes at most 4 times as long as
// eight chains of 1,000, in the same iteration (BM_Crecimiento…): the
// rewrite at each operator that once made 4,000 operators take 10 s would
// take 8. One pass takes about 2, not 1: past a few thousand operators the C
// library hands the token lists back to the system after each call and
// faults them in again at the next (with GLIBC_TUNABLES=glibc.malloc.
// trim_threshold=1000000000:glibc.malloc.mmap_threshold=1000000000 the cost
// per operator is flat); no statement of the program has a chain that long.

#include "platform/dao/Interno.h" // the translator itself, without a database

#include <QString>
#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>
#include <vector>
#include "Principal.h"

namespace {

struct Cadena {
    const char* jet;     // the operator as Jet writes it
    const char* funcion; // the call it becomes
};

// The chain "[A] op [A] op ... [A]" with n operators.
QString cadenaJet(const Cadena& c, int n)
{
    QString r = QStringLiteral("[A]");
    const QString enlace = QLatin1Char(' ') + QLatin1String(c.jet) + QStringLiteral(" [A]");
    for (int i = 0; i < n; ++i)
        r += enlace;
    return r;
}

// The floor: the translated text written directly. One call takes up to 100
// operands; each further call takes the one before as its first operand.
QString traduccionDirecta(const Cadena& c, int n)
{
    const int operandos = n + 1;
    const int llamadas = operandos <= 100 ? 1 : 1 + (operandos - 100 + 98) / 99;
    const QString llamada = QLatin1String(c.funcion) + QLatin1Char('(');
    QString r;
    r.reserve(operandos * 5 + llamadas * 12);
    for (int i = 0; i < llamadas; ++i)
        r += llamada;
    r += QStringLiteral("\"A\"");
    int enLlamada = 1;
    for (int i = 0; i < n; ++i) {
        if (enLlamada == 100) {
            r += QLatin1Char(')');
            enLlamada = 1;
        }
        r += QStringLiteral(",\"A\"");
        ++enLlamada;
    }
    r += QLatin1Char(')');
    return r;
}

void traducirCadena(benchmark::State& estado, const Cadena& c)
{
    const int n = int(estado.range(0));
    const QString jet = cadenaJet(c, n);
    double capa = 0, suelo = 0;
    for (auto _ : estado) {
        auto t0 = std::chrono::steady_clock::now();
        const QString traducida = dao::interno::traducirExpresion(jet);
        auto t1 = std::chrono::steady_clock::now();
        const QString directa = traduccionDirecta(c, n);
        auto t2 = std::chrono::steady_clock::now();
        capa += std::chrono::duration<double>(t1 - t0).count();
        suelo += std::chrono::duration<double>(t2 - t1).count();
        if (traducida != directa) {
            estado.SkipWithError("the translation differs from the text written directly");
            return;
        }
        estado.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    estado.counters["proporcion"] = suelo > 0 ? capa / suelo : 0;
    estado.SetComplexityN(n);
}

// The chain of 8,000 operators against eight of 1,000, each translation
// checked against the text written directly; both sides count the
// operators translated.
void crecimiento(benchmark::State& estado, const Cadena& c)
{
    constexpr int kLarga = 8000, kCorta = 1000;
    const QString larga = cadenaJet(c, kLarga), corta = cadenaJet(c, kCorta);
    const QString directaLarga = traduccionDirecta(c, kLarga), directaCorta = traduccionDirecta(c, kCorta);
    const auto traducidos = [](const QString& jet, const QString& directa, int n) {
        if (dao::interno::traducirExpresion(jet) != directa)
            throw std::runtime_error("the translation differs from the text written directly");
        return n;
    };
    bench::Proporcion(
        estado, bench::Meta{4}, [&] { return std::vector<double>{double(traducidos(larga, directaLarga, kLarga))}; },
        [&] {
            int n = 0;
            for (int i = 0; i < kLarga / kCorta; ++i)
                n += traducidos(corta, directaCorta, kCorta);
            return std::vector<double>{double(n)};
        });
}

const Cadena kConcatenar{"&", "jet_concat"};
const Cadena kResto{"Mod", "jet_mod"};
const Cadena kDividir{"\\", "jet_idiv"};

void BM_CadenaConcatenar(benchmark::State& s) { traducirCadena(s, kConcatenar); }
void BM_CadenaMod(benchmark::State& s) { traducirCadena(s, kResto); }
void BM_CadenaDivisionEntera(benchmark::State& s) { traducirCadena(s, kDividir); }
void BM_CrecimientoConcatenar(benchmark::State& s) { crecimiento(s, kConcatenar); }
void BM_CrecimientoMod(benchmark::State& s) { crecimiento(s, kResto); }
void BM_CrecimientoDivisionEntera(benchmark::State& s) { crecimiento(s, kDividir); }

BENCHMARK(BM_CadenaConcatenar)->RangeMultiplier(2)->Range(1000, 8000)->UseManualTime()->Complexity(benchmark::oN);
BENCHMARK(BM_CadenaMod)->RangeMultiplier(2)->Range(1000, 8000)->UseManualTime()->Complexity(benchmark::oN);
BENCHMARK(BM_CadenaDivisionEntera)->RangeMultiplier(2)->Range(1000, 8000)->UseManualTime()->Complexity(benchmark::oN);
BENCHMARK(BM_CrecimientoConcatenar)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_CrecimientoMod)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_CrecimientoDivisionEntera)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

BRV_BENCHMARK_MAIN()
