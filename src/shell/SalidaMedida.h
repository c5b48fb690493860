#pragma once
// The end of a start-up measurement: the process writes the "VmRSS" line of
// its status (its resident memory at this moment) to the standard output
// and ends at once. The program does it when BRINVALOTO_SALIR_AL_MOSTRAR_ENTRADA
// is set, once its log-in window is shown; the benchmark's bare Qt program
// does the same, so both are measured alike. In such a run the splash closes
// as soon as it is shown instead of waiting its 5 seconds, so that the
// measurement is of the start itself.

#include <QByteArray>
#include <QtGlobal>
#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace brv {

// Whether this run is a start-up measurement.
inline bool MidiendoArranque()
{
    return qEnvironmentVariableIsSet("BRINVALOTO_SALIR_AL_MOSTRAR_ENTRADA");
}

[[noreturn]] inline void SalirMostrandoMemoria()
{
    QFile estado(QStringLiteral("/proc/self/status"));
    if (estado.open(QIODevice::ReadOnly))
        for (const QByteArray& linea : estado.readAll().split('\n'))
            if (linea.startsWith("VmRSS:"))
                std::printf("%s\n", linea.constData());
    std::fflush(stdout);
    std::_Exit(0);
}

} // namespace brv
