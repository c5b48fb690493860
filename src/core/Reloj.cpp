#include "core/Reloj.h"

namespace brv {
namespace {
QDateTime& fijado()
{
    static QDateTime m;
    return m;
}
} // namespace

QDateTime Ahora()
{
    return fijado().isValid() ? fijado() : QDateTime::currentDateTime();
}

QDate Hoy() { return Ahora().date(); }

void FijarReloj(const QDateTime& momento) { fijado() = momento; }

} // namespace brv
