#pragma once
// Holds the process's memory to what it takes now and a margin: its
// address space (RLIMIT_AS) may grow by at most that many bytes more, so a
// routine that would allocate by the gigabyte fails with std::bad_alloc
// instead of taking the machine's memory. For a test that runs alone in a
// child process (ProcesosHijos.h): the limit stays for the rest of the
// process. False where the limit cannot be set (only Linux tells the
// current size through /proc/self/statm).

#include <QFile>
#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace pruebas {

inline bool LimitarMemoria(qint64 margen)
{
#ifdef Q_OS_LINUX
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return false;
    bool ok = false;
    const qint64 paginas = QString::fromLatin1(statm.readAll()).section(QLatin1Char(' '), 0, 0).toLongLong(&ok);
    if (!ok)
        return false;
    const rlim_t limite = rlim_t(paginas * sysconf(_SC_PAGESIZE) + margen);
    const rlimit r{limite, limite};
    return setrlimit(RLIMIT_AS, &r) == 0;
#else
    Q_UNUSED(margen);
    return false;
#endif
}

} // namespace pruebas
