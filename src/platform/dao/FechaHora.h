#pragma once
// How the program holds a date and time.

#include <QDateTime>

namespace dao {

// The program's dates are wall-clock dates: a day and a time of day, with no
// zone. They are held as QDateTime in UTC, so that making, reading, comparing
// and adding to them never consults the system's time zone (a look-up, and
// with TZ unset a system call, for every value) and a time that a change to
// or from summer time skips or repeats stays as it was written. Every date
// the layer reads has this form; a date given to it counts by its day and
// time of day alone.
inline QDateTime FechaHora(const QDate& dia, const QTime& hora = QTime(0, 0))
{
    return QDateTime(dia, hora, Qt::UTC);
}
// The same day and time of day as a wall-clock date (an invalid value stays invalid).
inline QDateTime FechaHora(const QDateTime& momento)
{
    return momento.timeSpec() == Qt::UTC ? momento : QDateTime(momento.date(), momento.time(), Qt::UTC);
}

} // namespace dao
