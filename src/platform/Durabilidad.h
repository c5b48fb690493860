#pragma once
// Makes a written file's bytes (or a folder's entries) durable before the
// program relies on them: a file is made under a temporary name, made
// durable here, and only then renamed into place, so that a power cut never
// leaves a half-written file under a name that held a whole one.

#include <QFile>
#include <QFileInfo>
#include <QString>

#include <filesystem>
#include <system_error>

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

// Puts a whole, durable file in place of another in one step: the name
// stands for the old file or the new one at every moment, never for none
// and never for half of either (a rename over the old file, which the
// system does at once). The folder's entry is made durable afterwards. On
// failure the old file stays and the reason is given in `error`.
inline bool PonerEnSuSitio(const QString& nuevo, const QString& destino, QString* error = nullptr)
{
    AsegurarEnDisco(nuevo);
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(nuevo).toStdString()),
                            std::filesystem::path(QFile::encodeName(destino).toStdString()), ec);
    if (ec) {
        if (error)
            *error = QString::fromLocal8Bit(ec.message().c_str());
        return false;
    }
    AsegurarEnDisco(QFileInfo(destino).absolutePath());
    return true;
}

} // namespace brv
