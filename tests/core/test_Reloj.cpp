// The program's clock: the system's local wall-clock time, or the moment a
// test fixed.

#include "core/Reloj.h"

#include "apoyo/ZonaDelSistema.h"

#include <gtest/gtest.h>

using namespace brv;

namespace {

TEST(Reloj, LaHoraEsLaLocalDelSistemaEnCadaZona)
{
    for (const char* tz : {"UTC0", "CET-1CEST,M3.5.0,M10.5.0/3", "<-03>3"}) {
        SCOPED_TRACE(tz);
        const pruebas::ZonaDelSistema zona(tz);
        const QDateTime antes = QDateTime::currentDateTime();
        const QDateTime ahora = Ahora();
        const QDateTime despues = QDateTime::currentDateTime();
        // The same day and time of day as Qt's local time, read as a wall-clock date.
        const QDateTime desde(antes.date(), antes.time(), Qt::UTC), hasta(despues.date(), despues.time(), Qt::UTC);
        EXPECT_EQ(ahora.timeSpec(), Qt::UTC);
        EXPECT_GE(desde.msecsTo(ahora), 0) << qPrintable(ahora.toString(Qt::ISODateWithMs));
        EXPECT_GE(ahora.msecsTo(hasta), 0) << qPrintable(ahora.toString(Qt::ISODateWithMs));
        EXPECT_EQ(Hoy(), ahora.date());
    }
}

TEST(Reloj, UnMomentoFijadoEsLaHoraHastaQueSeQuita)
{
    FijarReloj(QDateTime(QDate(2024, 10, 27), QTime(2, 30, 15)));
    EXPECT_EQ(Ahora(), QDateTime(QDate(2024, 10, 27), QTime(2, 30, 15), Qt::UTC));
    EXPECT_EQ(Hoy(), QDate(2024, 10, 27));
    FijarReloj(QDateTime());
    EXPECT_NE(Hoy(), QDate(2024, 10, 27));
}

} // namespace
