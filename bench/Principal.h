#pragma once
// The body of every benchmark program's main: runs the benchmarks asked for,
// judges each reported run against the goals its benchmark set (Proporcion.h)
// and answers 1 when any run broke one or reported another error (sides that
// disagree, a side that failed), so a script or a person running it sees the
// failure in the exit status and not only in the printed table.
//
// The output is the library's own, as its flags ask: --benchmark_format
// (console, json or csv) on the standard output, --benchmark_out with
// --benchmark_out_format into a file, --benchmark_color; a broken goal is an
// error of its run in every one of them. The console table always has its
// counters in columns. With json or csv on the standard output, whatever
// else a benchmark prints there (its own summary lines) goes to the
// standard error instead, so the standard output holds the report alone and
// the usual tools read it.

#include "Proporcion.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <unistd.h>
#include <vector>

namespace benchmark {
// The library's flags as Initialize read them from the command line and the
// environment, and the console options they ask for: the library defines
// and exports them, its header does not declare them.
extern std::string FLAGS_benchmark_format;
extern std::string FLAGS_benchmark_out;
extern std::string FLAGS_benchmark_out_format;
extern bool FLAGS_benchmark_counters_tabular;
namespace internal {
ConsoleReporter::OutputOptions GetOutputOptions(bool force_no_color);
} // namespace internal
} // namespace benchmark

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

// The library's reporter of a format ("console", "json" or "csv"); a
// console table in colour only when `color`, with its counters in columns
// when `tabular`.
inline std::unique_ptr<benchmark::BenchmarkReporter> InformeDeFormato(const std::string& formato, bool color,
                                                                      bool tabular)
{
    using benchmark::ConsoleReporter;
    if (formato == "json")
        return std::make_unique<benchmark::JSONReporter>();
    if (formato == "csv") {
        BENCHMARK_DISABLE_DEPRECATED_WARNING
        return std::make_unique<benchmark::CSVReporter>();
        BENCHMARK_RESTORE_DEPRECATED_WARNING
    }
    if (formato != "console")
        return nullptr;
    return std::make_unique<ConsoleReporter>(
        ConsoleReporter::OutputOptions((color ? ConsoleReporter::OO_Color : 0) | (tabular ? ConsoleReporter::OO_Tabular : 0)));
}

// Judges the runs and hands them, with a broken goal as the run's error, to
// the library's reporter of the format asked for, on the streams this
// reporter was given.
class InformeConErrores : public benchmark::BenchmarkReporter {
public:
    explicit InformeConErrores(std::unique_ptr<benchmark::BenchmarkReporter> formato) : formato_(std::move(formato)) {}

    int errores = 0;
    bool ReportContext(const Context& contexto) override
    {
        pasarFlujos();
        return formato_->ReportContext(contexto);
    }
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
        pasarFlujos();
        formato_->ReportRuns(juzgadas);
    }
    void Finalize() override
    {
        pasarFlujos();
        formato_->Finalize();
    }

private:
    // The library sets the streams on this reporter (the file's, for the
    // file reporter) before it reports anything.
    void pasarFlujos()
    {
        formato_->SetOutputStream(&GetOutputStream());
        formato_->SetErrorStream(&GetErrorStream());
    }
    std::unique_ptr<benchmark::BenchmarkReporter> formato_;
};

// The standard output kept for the report alone while it is alive: the
// report writes to a copy of its descriptor, and the descriptor itself
// points at the standard error, where everything else printed meanwhile
// goes. Put back as it was when it goes.
class SalidaParaElInforme {
public:
    SalidaParaElInforme()
    {
        std::fflush(stdout);
        std::cout.flush();
        const int copia = dup(STDOUT_FILENO);
        if (copia < 0)
            return;
        fichero_ = fdopen(copia, "w");
        if (!fichero_) {
            close(copia);
            return;
        }
        guardada_ = dup(STDOUT_FILENO);
        if (guardada_ < 0 || dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
            std::fclose(fichero_);
            fichero_ = nullptr;
            return;
        }
        buffer_ = std::make_unique<BufferFichero>(fichero_);
        flujo_ = std::make_unique<std::ostream>(buffer_.get());
    }
    ~SalidaParaElInforme()
    {
        if (!fichero_)
            return;
        flujo_->flush();
        std::fflush(stdout);
        std::cout.flush();
        dup2(guardada_, STDOUT_FILENO);
        close(guardada_);
        std::fclose(fichero_);
    }
    SalidaParaElInforme(const SalidaParaElInforme&) = delete;
    SalidaParaElInforme& operator=(const SalidaParaElInforme&) = delete;

    // The stream onto the standard output; null when it could not be set
    // apart (the report then goes to std::cout, mixed with the rest).
    std::ostream* flujo() const { return flujo_.get(); }

private:
    class BufferFichero : public std::streambuf {
    public:
        explicit BufferFichero(std::FILE* f) : f_(f) {}

    protected:
        int_type overflow(int_type c) override
        {
            if (traits_type::eq_int_type(c, traits_type::eof()))
                return traits_type::not_eof(c);
            return std::fputc(c, f_) == EOF ? traits_type::eof() : c;
        }
        std::streamsize xsputn(const char* s, std::streamsize n) override
        {
            return std::streamsize(std::fwrite(s, 1, size_t(n), f_));
        }
        int sync() override { return std::fflush(f_) == 0 ? 0 : -1; }

    private:
        std::FILE* f_;
    };
    std::FILE* fichero_ = nullptr;
    int guardada_ = -1;
    std::unique_ptr<BufferFichero> buffer_;
    std::unique_ptr<std::ostream> flujo_;
};

// After benchmark::Initialize. Returns the program's exit status.
inline int EjecutarBenchmarks()
{
    const std::string& formato = benchmark::FLAGS_benchmark_format;
    const bool color = (benchmark::internal::GetOutputOptions(false) & benchmark::ConsoleReporter::OO_Color) != 0;
    std::unique_ptr<benchmark::BenchmarkReporter> pantalla = InformeDeFormato(formato, color, true);
    std::unique_ptr<benchmark::BenchmarkReporter> fichero;
    if (!benchmark::FLAGS_benchmark_out.empty())
        fichero = InformeDeFormato(benchmark::FLAGS_benchmark_out_format, false, benchmark::FLAGS_benchmark_counters_tabular);
    if (!pantalla || (!benchmark::FLAGS_benchmark_out.empty() && !fichero)) {
        std::fprintf(stderr, "unknown output format: %s\n",
                     (pantalla ? benchmark::FLAGS_benchmark_out_format : formato).c_str());
        return 1;
    }
    InformeConErrores informe(std::move(pantalla));
    std::unique_ptr<InformeConErrores> informeFichero;
    if (fichero)
        informeFichero = std::make_unique<InformeConErrores>(std::move(fichero));
    {
        std::unique_ptr<SalidaParaElInforme> aparte;
        if (formato != "console") {
            aparte = std::make_unique<SalidaParaElInforme>();
            if (aparte->flujo())
                informe.SetOutputStream(aparte->flujo());
        }
        benchmark::RunSpecifiedBenchmarks(&informe, informeFichero.get());
    }
    benchmark::Shutdown();
    // Each reporter may be given only the aggregates of repeated runs: the
    // one that saw more errors counts them.
    const int errores = std::max(informe.errores, informeFichero ? informeFichero->errores : 0);
    if (errores != 0)
        std::fprintf(stderr, "%d benchmark(s) reported an error\n", errores);
    return errores == 0 ? 0 : 1;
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
