#include "core/Reloj.h"

#include "platform/dao/Dao.h"

#include <ctime>

namespace brv {
namespace {
QDateTime& fijado()
{
    static QDateTime m;
    return m;
}

// The system's local time of day as the C library converts it: it reads
// the system's time zone once, where a conversion through a local QDateTime
// looks the zone file up again at every call (a system call for every
// document stored). A moment the library cannot convert goes through Qt.
QDateTime HoraDelSistema()
{
    const qint64 ms = QDateTime::currentMSecsSinceEpoch();
    const std::time_t segundos = std::time_t(ms / 1000);
    std::tm t{};
#ifdef Q_OS_WIN
    const bool convertida = localtime_s(&t, &segundos) == 0;
#else
    const bool convertida = localtime_r(&segundos, &t) != nullptr;
#endif
    const QDate dia(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    const QTime hora(t.tm_hour, t.tm_min, t.tm_sec, int(ms % 1000));
    if (!convertida || !dia.isValid() || !hora.isValid())
        return dao::FechaHora(QDateTime::currentDateTime());
    return dao::FechaHora(dia, hora);
}
} // namespace

// A wall-clock date, as the database layer reads dates, so that the clock
// and stored dates compare by their day and time alone.
QDateTime Ahora()
{
    return fijado().isValid() ? dao::FechaHora(fijado()) : HoraDelSistema();
}

QDate Hoy() { return Ahora().date(); }

void FijarReloj(const QDateTime& momento)
{
    fijado() = momento;
    // Date(), Now() and field defaults in SQL read the same clock.
    dao::FijarFuenteHora(&Ahora);
}

} // namespace brv
