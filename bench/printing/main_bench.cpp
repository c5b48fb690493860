// Entry point of the printing benchmarks: Qt's core application around Google Benchmark.

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include "Principal.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const int estado = bench::EjecutarBenchmarks();
    return estado;
}
