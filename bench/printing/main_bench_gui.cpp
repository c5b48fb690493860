// Entry point of the printing benchmarks that draw or measure text: Qt's GUI
// application on the offscreen platform around Google Benchmark.

#include <QGuiApplication>

#include <benchmark/benchmark.h>
#include "Principal.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const int estado = bench::EjecutarBenchmarks();
    return estado;
}
