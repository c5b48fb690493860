// Start-up of the program to the log-in window, against a bare Qt program
// started the same way: the time from process start until the window is
// shown, and the resident memory at that moment, which each process writes
// as it ends (shell/SalidaMedida.h; in such a run the splash closes as soon
// as it is shown, instead of waiting its 5 seconds). Guards: at most 4 times
// the time and 2.5 times the memory of the floor. Not 2 times the memory:
// the program starts with 78 libraries against the floor's 48 (the database,
// XML signing on OpenSSL, QR codes, charts, spreadsheets, zip, Qt's network,
// printing and serial ports), each needed by some window (libcurl and libcups,
// with twenty more, are opened only by the first transfer or raw print job),
// and the pages of those the floor does not load come to 8 MiB at start;
// with the program's own code (5.5 MiB) they put twice the floor just out of
// reach.

#include <QDir>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include "Principal.h"

namespace {

struct Medida {
    double segundos = 0;
    long memoriaKb = 0;
    bool bien = false;
};

// Starts the program with the environment given, waits for its end, and
// answers its wall time, the resident memory it wrote and whether it ended
// well having written it.
Medida medir(const char* programa, const std::vector<std::string>& entorno)
{
    Medida m;
    int tubo[2];
    if (pipe(tubo) != 0)
        return m;
    const auto inicio = std::chrono::steady_clock::now();
    const pid_t hijo = fork();
    if (hijo == 0) {
        dup2(tubo[1], STDOUT_FILENO);
        close(tubo[0]);
        close(tubo[1]);
        for (const std::string& e : entorno)
            putenv(const_cast<char*>(e.c_str()));
        execl(programa, programa, static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    close(tubo[1]);
    std::string salida;
    char trozo[256];
    for (ssize_t n; (n = read(tubo[0], trozo, sizeof trozo)) > 0;)
        salida.append(trozo, size_t(n));
    close(tubo[0]);
    int estado = 0;
    waitpid(hijo, &estado, 0);
    m.segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    const size_t pos = salida.find("VmRSS:");
    if (pos != std::string::npos)
        m.memoriaKb = std::strtol(salida.c_str() + pos + 6, nullptr, 10);
    m.bien = WIFEXITED(estado) && WEXITSTATUS(estado) == 0 && m.memoriaKb > 0;
    return m;
}

void ArranqueHastaEntrada(benchmark::State& state)
{
    QTemporaryDir carpeta;
    QDir().mkpath(carpeta.filePath("datos"));
    const std::vector<std::string> entorno = {
        "QT_QPA_PLATFORM=offscreen",
        "BRINVALOTO_SALIR_AL_MOSTRAR_ENTRADA=1",
        "BRINVALOTO_DATA=" + carpeta.filePath("datos").toStdString(),
        "XDG_CONFIG_HOME=" + carpeta.filePath("config").toStdString(),
    };
    // The first start creates the databases of a fresh folder; it is not timed.
    if (!medir(BRV_PROGRAMA, entorno).bien) {
        state.SkipWithError("the program did not end at its log-in window");
        return;
    }
    double programa = 0, suelo = 0;
    long memoriaPrograma = 0, memoriaSuelo = 0;
    for (auto _ : state) {
        const Medida p = medir(BRV_PROGRAMA, entorno);
        const Medida q = medir(BRV_QT_DESNUDO, entorno);
        if (!p.bien || !q.bien) {
            state.SkipWithError("a program did not end once its window was shown");
            return;
        }
        programa += p.segundos;
        suelo += q.segundos;
        memoriaPrograma = std::max(memoriaPrograma, p.memoriaKb);
        memoriaSuelo = std::max(memoriaSuelo, q.memoriaKb);
    }
    const double n = double(state.iterations());
    const double ratioTiempo = programa / suelo;
    const double ratioMemoria = double(memoriaPrograma) / double(memoriaSuelo);
    state.counters["ms_programa"] = 1000 * programa / n;
    state.counters["ms_qt"] = 1000 * suelo / n;
    state.counters["kb_programa"] = double(memoriaPrograma);
    state.counters["kb_qt"] = double(memoriaSuelo);
    std::fprintf(stderr, "start-up: %.1f ms against %.1f ms of bare Qt (%.2fx); memory %ld KB against %ld KB (%.2fx)\n",
                 1000 * programa / n, 1000 * suelo / n, ratioTiempo, memoriaPrograma, memoriaSuelo, ratioMemoria);
    bench::ExigirMeta(state, ratioTiempo, 4, "ratio_tiempo");
    bench::ExigirMeta(state, ratioMemoria, 2.5, "ratio_memoria");
}

} // namespace

BENCHMARK(ArranqueHastaEntrada)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BRV_BENCHMARK_MAIN()
