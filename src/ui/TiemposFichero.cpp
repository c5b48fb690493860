/*
 * Reads the creation time with statx or through Qt, chosen at compile time, and gives it in UTC.
 */
#include "ui/TiemposFichero.h"

#include <QFile>
#include <QFileInfo>

#if defined(__linux__)
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace brv {

std::optional<QDateTime> FechaCreacionFichero(const QString& ruta)
{
#if defined(__linux__) && defined(STATX_BTIME)
    struct statx datos {};
    const QByteArray nombre = QFile::encodeName(ruta);
    // Symbolic links are followed, as no flag forbids it; a relative path starts at the working
    // directory.
    if (statx(AT_FDCWD, nombre.constData(), AT_STATX_SYNC_AS_STAT, STATX_BTIME, &datos) != 0)
        return std::nullopt;
    // The kernel clears the bit when the file system keeps no creation time.
    if (!(datos.stx_mask & STATX_BTIME))
        return std::nullopt;
    // Nanoseconds are cut to whole milliseconds: 5 s and 1999999 ns give 5001.
    const qint64 ms = qint64(datos.stx_btime.tv_sec) * 1000 + datos.stx_btime.tv_nsec / 1000000;
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
#elif defined(__linux__)
    Q_UNUSED(ruta);
    return std::nullopt;
#else
    const QDateTime nacimiento = QFileInfo(ruta).birthTime();
    if (!nacimiento.isValid())
        return std::nullopt;
    return nacimiento.toUTC();
#endif
}

} // namespace brv
