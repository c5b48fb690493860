#include "core/Reloj.h"

#include "platform/dao/Dao.h"

namespace brv {
namespace {
QDateTime& fijado()
{
    static QDateTime m;
    return m;
}
} // namespace

// A wall-clock date, as the database layer reads dates, so that the clock
// and stored dates compare by their day and time alone.
QDateTime Ahora()
{
    return dao::FechaHora(fijado().isValid() ? fijado() : QDateTime::currentDateTime());
}

QDate Hoy() { return Ahora().date(); }

void FijarReloj(const QDateTime& momento)
{
    fijado() = momento;
    // Date(), Now() and field defaults in SQL read the same clock.
    dao::FijarFuenteHora(&Ahora);
}

} // namespace brv
