// File times read as texts and set from a date and a time.

#include "apoyo/Entorno.h"
#include "platform/Errores.h"
#include "ui/TiemposFichero.h"
#include "ui/cFileTime.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace brv;

namespace {

// The returned path can be used at once: the QFile local closes in its destructor, so the contents
// are on disk before a test stamps or reads the times.
QString crearFichero(const pruebas::CarpetaTemporal& carpeta, const QString& nombre)
{
    const QString ruta = carpeta.ruta(nombre);
    QFile f(ruta);
    f.open(QIODevice::WriteOnly);
    f.write("copia");
    return ruta;
}

// Must return void, because the ASSERT macros leave with a bare return; a failure here ends this
// helper but not the test that called it. ReadWrite opens without truncating, and setFileTime
// needs the file open.
void fijarHora(const QString& ruta, const QDateTime& momento, QFileDevice::FileTime cual)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(momento, cual));
}

} // namespace

TEST(TextoHoraFichero, DayMonthYearAndTimeWithoutLeadingZeros)
{
    // The time spec matches the flag passed in both cases, so the expected texts hold in whatever
    // zone the machine runs.
    const QDateTime local(QDate(2024, 3, 5), QTime(9, 7, 5), Qt::LocalTime);
    EXPECT_EQ(cFileTime::TextoHora(local, true), QStringLiteral("5/3/2024 9:7:5"));
    // Zero seconds are still written, as a single 0.
    const QDateTime universal(QDate(2024, 12, 31), QTime(23, 59, 0), Qt::UTC);
    EXPECT_EQ(cFileTime::TextoHora(universal, false), QStringLiteral("31/12/2024 23:59:0"));
}

TEST(LeerHorasFichero, LastWriteInLocalAndUniversalTime)
{
    pruebas::CarpetaTemporal carpeta;
    const QString ruta = crearFichero(carpeta, QStringLiteral("01_05032024_0907.ZIP"));
    fijarHora(ruta, QDateTime(QDate(2024, 3, 5), QTime(9, 7, 5), Qt::LocalTime), QFileDevice::FileModificationTime);

    cFileTime ft;
    EXPECT_TRUE(ft.UseLocalTime());
    // Blanks around the path are dropped: two before and one after still find the file.
    ASSERT_TRUE(ft.LeerFechaHora(QStringLiteral("  ") + ruta + QStringLiteral(" ")));
    EXPECT_EQ(ft.LastWrite(), QStringLiteral("5/3/2024 9:7:5"));

    // On a machine one hour ahead of UTC this is the same instant as the first stamp, 9:07:05
    // local, so only the switch to universal time can turn the text into 8:7:5.
    fijarHora(ruta, QDateTime(QDate(2024, 3, 5), QTime(8, 7, 5), Qt::UTC), QFileDevice::FileModificationTime);
    ft.setUseLocalTime(false);
    ASSERT_TRUE(ft.LeerFechaHora(ruta));
    EXPECT_EQ(ft.LastWrite(), QStringLiteral("5/3/2024 8:7:5"));
}

TEST(LeerHorasFichero, AMissingFileLeavesTheTextsAsTheyWere)
{
    pruebas::CarpetaTemporal carpeta;
    cFileTime ft;
    // Three different texts, so that a failed read that cleared or swapped one of them would show.
    ft.setCreation(QStringLiteral("a"));
    ft.setLastAccess(QStringLiteral("b"));
    ft.setLastWrite(QStringLiteral("c"));
    EXPECT_FALSE(ft.LeerFechaHora(carpeta.ruta(QStringLiteral("no_existe.zip"))));
    EXPECT_FALSE(ft.LeerFechaHora(carpeta.ruta())); // a folder is no file
    EXPECT_EQ(ft.Creation(), QStringLiteral("a"));
    EXPECT_EQ(ft.LastAccess(), QStringLiteral("b"));
    EXPECT_EQ(ft.LastWrite(), QStringLiteral("c"));
}

TEST(LeerHorasFichero, CreationIsTheFilesOwnOrNotAvailable)
{
    pruebas::CarpetaTemporal carpeta;
    // Two seconds of slack, for file systems that store times more coarsely than the clock gives
    // them.
    const QDateTime antes = QDateTime::currentDateTimeUtc().addSecs(-2);
    const QString ruta = crearFichero(carpeta, QStringLiteral("nuevo.zip"));
    // Written long ago, created now: the two must not be confused.
    fijarHora(ruta, QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5), Qt::UTC), QFileDevice::FileModificationTime);

    cFileTime ft;
    ft.setUseLocalTime(false);
    ASSERT_TRUE(ft.LeerFechaHora(ruta));
    EXPECT_EQ(ft.LastWrite(), QStringLiteral("2/1/2020 3:4:5"));
    const std::optional<QDateTime> creacion = FechaCreacionFichero(ruta);
    // Whether a creation time exists depends on the file system, so both outcomes are accepted,
    // but the class and FechaCreacionFichero must agree.
    if (ft.CreationDisponible()) {
        ASSERT_TRUE(creacion.has_value());
        EXPECT_GE(*creacion, antes);
        EXPECT_NE(ft.Creation(), ft.LastWrite());
        EXPECT_FALSE(ft.Creation().contains(QStringLiteral("2020")));
    } else {
        EXPECT_FALSE(creacion.has_value());
        // An unavailable creation time gives an empty text; the last write is not put in its
        // place.
        EXPECT_EQ(ft.Creation(), QString());
    }
}

TEST(AsignarHorasFichero, OnlyTheChosenTimesChange)
{
    pruebas::CarpetaTemporal carpeta;
    const QString ruta = crearFichero(carpeta, QStringLiteral("f.zip"));
    // Access and write get different dates, so a change to the wrong one is seen.
    fijarHora(ruta, QDateTime(QDate(2021, 6, 7), QTime(10, 0, 0), Qt::LocalTime), QFileDevice::FileAccessTime);
    fijarHora(ruta, QDateTime(QDate(2022, 8, 9), QTime(11, 0, 0), Qt::LocalTime), QFileDevice::FileModificationTime);

    cFileTime ft;
    // The three flags stand for creation, last access and last write, in that order. Leading zeros
    // are accepted on input and gone when read back: 9:07:05 becomes 9:7:5.
    EXPECT_TRUE(ft.AsignarFechaHora(ruta, QStringLiteral("5/3/2024"), QStringLiteral("9:07:05"), false, false, true));
    ASSERT_TRUE(ft.LeerFechaHora(ruta));
    EXPECT_EQ(ft.LastWrite(), QStringLiteral("5/3/2024 9:7:5"));
    EXPECT_EQ(ft.LastAccess(), QStringLiteral("7/6/2021 10:0:0"));

    // Nothing chosen: the times stay and the answer is True.
    EXPECT_TRUE(ft.AsignarFechaHora(ruta, QStringLiteral("1/1/2000"), QStringLiteral("0:00"), false, false, false));
    ASSERT_TRUE(ft.LeerFechaHora(ruta));
    EXPECT_EQ(ft.LastWrite(), QStringLiteral("5/3/2024 9:7:5"));
    EXPECT_EQ(ft.LastAccess(), QStringLiteral("7/6/2021 10:0:0"));

    // Dashes work as separators too, the day still comes first, and missing seconds count as 0.
    EXPECT_TRUE(ft.AsignarFechaHora(ruta, QStringLiteral("6-4-2024"), QStringLiteral("18:30"), false, true, false));
    ASSERT_TRUE(ft.LeerFechaHora(ruta));
    EXPECT_EQ(ft.LastAccess(), QStringLiteral("6/4/2024 18:30:0"));
}

TEST(AsignarHorasFichero, MissingFileBadDateAndCreationTime)
{
    pruebas::CarpetaTemporal carpeta;
    cFileTime ft;
    EXPECT_FALSE(ft.AsignarFechaHora(carpeta.ruta(QStringLiteral("no_existe.zip")), QStringLiteral("5/3/2024"),
                                     QStringLiteral("9:07"), false, false, true));
    // Opening a missing file for writing would create it, so its absence is checked after the
    // refusal.
    EXPECT_FALSE(QFileInfo::exists(carpeta.ruta(QStringLiteral("no_existe.zip"))));

    const QString ruta = crearFichero(carpeta, QStringLiteral("f.zip"));
    try {
        // Neither 32 nor 13 can be a month, so no reading order saves this date. Bad text raises,
        // unlike a missing file, which answers False.
        ft.AsignarFechaHora(ruta, QStringLiteral("32/13/2024"), QStringLiteral("9:07"), false, false, true);
        FAIL() << "a date that does not read must raise";
    } catch (const ErrorNumerado& e) {
        EXPECT_EQ(e.numero(), 13);
    }
    // Here the date is good and the time alone is bad, which must raise as well.
    EXPECT_THROW(ft.AsignarFechaHora(ruta, QStringLiteral("5/3/2024"), QStringLiteral("nueve"), false, false, true),
                 ErrorNumerado);
#if defined(__linux__)
    // Linux keeps the creation time but lets no one set it: refused, not
    // reported as done.
    EXPECT_FALSE(ft.AsignarFechaHora(ruta, QStringLiteral("5/3/2024"), QStringLiteral("9:07"), true, false, false));
#endif
}
