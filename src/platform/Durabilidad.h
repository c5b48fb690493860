#pragma once
// Makes a written file's bytes (or a folder's entries) durable before the
// program relies on them: a file is made under a temporary name, made
// durable here, and only then renamed into place, so that a power cut never
// leaves a half-written file under a name that held a whole one.

#include <QFile>
#include <QString>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace brv {

inline void AsegurarEnDisco(const QString& ruta)
{
#ifdef Q_OS_WIN
    QFile f(ruta);
    if (f.open(QIODevice::ReadWrite))
        _commit(f.handle());
#else
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#endif
}

} // namespace brv
