#pragma once
// What every benchmark shares: our figure and its floor timed in the same
// iteration, their ratio printed as "proporcion", and a check that both sides
// computed the same figures (a run whose sides disagree stops with an error).
// Each side is timed in CPU time of the running thread, so that other
// processes on the machine do not move the ratio. A side that fails (it calls
// SkipWithError, or throws) stops the run there with its reason.
//
// A benchmark that states a goal passes it here (`Meta`, or `ExigirMeta` for a
// figure that is not a ratio of the two sides). The figure and its limit are
// kept as counters ("proporcion" and "limite_proporcion", say) and judged by
// the program's main (`EjecutarBenchmarks`, Principal.h) on the runs the
// library reports: a broken goal is then an error of the run and the program
// exits with a non-zero status. The short trial runs by which the library
// picks a number of iterations (a single one, first, with cold caches) are
// not judged.

#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <exception>
#include <string>
#include <vector>

namespace bench {

// The most our side may take, as a multiple of its floor.
struct Meta {
    double limite;
};

// The prefix of the counter that holds the limit of the counter named after it.
inline const std::string kPrefijoLimite = "limite_";

// Sets `valor` as the counter `que` ("proporcion", "memoria", …) with the most
// it may be, `limite`; above it, the run reports an error.
inline void ExigirMeta(benchmark::State& estado, double valor, double limite, const std::string& que = "proporcion")
{
    if (estado.error_occurred())
        return;
    estado.counters[que] = valor;
    estado.counters[kPrefijoLimite + que] = limite;
}

// CPU seconds used so far by the calling thread.
inline double SegundosCpu()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The figures of both sides agree: exactly, or within `tolerancia` of the larger magnitude.
inline bool MismasCifras(const std::vector<double>& a, const std::vector<double>& b, double tolerancia)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const double escala = std::fmax(1.0, std::fmax(std::fabs(a[i]), std::fabs(b[i])));
        if (!(std::fabs(a[i] - b[i]) <= tolerancia * escala))
            return false;
    }
    return true;
}

// `nuestro` and `suelo` return the figures they computed; `preparar` runs
// untimed before each side (to empty a table both sides fill, say).
// Returns the ratio of our time to the floor's (NaN when the run failed).
template <typename Nuestro, typename Suelo, typename Preparar>
double Proporcion(benchmark::State& estado, Nuestro nuestro, Suelo suelo, Preparar preparar, double tolerancia = 0)
{
    double tNuestro = 0, tSuelo = 0;
    std::vector<double> a, b;
    // One side run; false when it failed (the run is then stopped with why).
    const auto correr = [&estado](auto& lado, std::vector<double>& cifras, const char* nombre) {
        try {
            cifras = lado();
        } catch (const std::exception& e) {
            if (!estado.error_occurred())
                estado.SkipWithError((std::string(nombre) + " failed: " + e.what()).c_str());
        }
        return !estado.error_occurred();
    };
    for (auto _ : estado) {
        preparar();
        const double t0 = SegundosCpu();
        if (!correr(nuestro, a, "our side"))
            return NAN;
        const double t1 = SegundosCpu();
        preparar();
        const double t2 = SegundosCpu();
        if (!correr(suelo, b, "the floor"))
            return NAN;
        const double t3 = SegundosCpu();
        benchmark::DoNotOptimize(a.data());
        benchmark::DoNotOptimize(b.data());
        tNuestro += t1 - t0;
        tSuelo += t3 - t2;
        if (!MismasCifras(a, b, tolerancia)) {
            std::string texto = "the two sides computed different figures:";
            for (size_t i = 0; i < a.size() || i < b.size(); ++i)
                texto += " " + (i < a.size() ? std::to_string(a[i]) : std::string("-")) + "/" +
                         (i < b.size() ? std::to_string(b[i]) : std::string("-"));
            estado.SkipWithError(texto.c_str());
            return NAN;
        }
    }
    const double n = double(estado.iterations());
    estado.counters["nuestro_ms"] = 1000.0 * tNuestro / n;
    estado.counters["suelo_ms"] = 1000.0 * tSuelo / n;
    estado.counters["proporcion"] = tNuestro / tSuelo;
    for (size_t i = 0; i < a.size() && i < 4; ++i)
        estado.counters["cifra" + std::to_string(i)] = a[i];
    return tNuestro / tSuelo;
}

template <typename Nuestro, typename Suelo>
double Proporcion(benchmark::State& estado, Nuestro nuestro, Suelo suelo, double tolerancia = 0)
{
    return Proporcion(estado, nuestro, suelo, [] {}, tolerancia);
}

// The same, with the goal the ratio must meet.
template <typename Nuestro, typename Suelo, typename Preparar>
double Proporcion(benchmark::State& estado, Meta meta, Nuestro nuestro, Suelo suelo, Preparar preparar,
                  double tolerancia = 0)
{
    const double proporcion = Proporcion(estado, nuestro, suelo, preparar, tolerancia);
    ExigirMeta(estado, proporcion, meta.limite);
    return proporcion;
}

template <typename Nuestro, typename Suelo>
double Proporcion(benchmark::State& estado, Meta meta, Nuestro nuestro, Suelo suelo, double tolerancia = 0)
{
    return Proporcion(estado, meta, nuestro, suelo, [] {}, tolerancia);
}

} // namespace bench
