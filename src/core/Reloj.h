#pragma once
// The program's one clock. Tests fix it to a known moment.

#include <QDateTime>

namespace brv {

// Now as a wall-clock date (dao::FechaHora), as stored dates are read.
QDateTime Ahora();
QDate Hoy();
// Fixes the clock at this moment; an invalid value frees it again.
void FijarReloj(const QDateTime& momento);

} // namespace brv
