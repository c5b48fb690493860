// Entry point of the benchmarks that fill widgets: Qt's widget application
// (on the offscreen platform unless another is asked for) around Google
// Benchmark.

#include <QApplication>

#include <benchmark/benchmark.h>
#include "Principal.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const int estado = bench::EjecutarBenchmarks();
    return estado;
}
