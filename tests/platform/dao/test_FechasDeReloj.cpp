// Dates are wall-clock dates: a stored date reads back as the same day and
// time of day, and compares, shows and is written again unchanged, whatever
// zone the system is set to, even in the hours that summer time skips or repeats.

#include "BaseDePrueba.h"
#include "apoyo/ZonaDelSistema.h"

#include <sqlite3.h>

#include <ctime>

using namespace pruebas;

namespace {


// Central European time: summer time from 02:00 to 03:00 on the last Sunday of
// March, back from 03:00 to 02:00 on the last Sunday of October (31-3-2024, 27-10-2024).
constexpr const char* kMadrid = "CET-1CEST,M3.5.0,M10.5.0/3";

struct Caso {
    const char* nombre;
    QDate dia;
    QTime hora;
    const char* guardado; // the stored text
    const char* mostrado; // dd/MM/yyyy HH:mm:ss
};

const Caso kCasos[] = {
    {"medianoche", QDate(2024, 3, 5), QTime(0, 0), "2024-03-05 00:00:00", "05/03/2024 00:00:00"},
    {"hora que salta el cambio de verano", QDate(2024, 3, 31), QTime(2, 30), "2024-03-31 02:30:00",
     "31/03/2024 02:30:00"},
    {"hora que repite el cambio de invierno", QDate(2024, 10, 27), QTime(2, 30, 15), "2024-10-27 02:30:15",
     "27/10/2024 02:30:15"},
    {"fecha cero", QDate(1899, 12, 30), QTime(0, 0), "1899-12-30 00:00:00", "30/12/1899 00:00:00"},
    {"ultimo segundo del anio", QDate(2023, 12, 31), QTime(23, 59, 59), "2023-12-31 23:59:59",
     "31/12/2023 23:59:59"},
};

} // namespace

class FechasDeReloj : public ConBase {
protected:
    // The text stored in [Tickets].[Fecha] of the ticket, read past the layer.
    QString guardado(int id)
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2(ruta.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT Fecha FROM Tickets WHERE Id=?1", -1, &st, nullptr);
        sqlite3_bind_int(st, 1, id);
        QString r;
        if (sqlite3_step(st) == SQLITE_ROW)
            r = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        sqlite3_close(db);
        return r;
    }

    int alta(const QVariant& fecha)
    {
        dao::Recordset rs = bd.OpenRecordset("Tickets", dao::dbOpenTable);
        rs.AddNew();
        const int id = rs("Id").toInt();
        rs.setValue("Cliente", 9);
        rs.setValue("Fecha", fecha);
        rs.Update();
        return id;
    }

    QDateTime leida(int id)
    {
        dao::Recordset rs = bd.OpenRecordset("SELECT [Fecha] FROM [Tickets] WHERE [Id]=?", {id});
        return rs("Fecha").toDateTime();
    }
};

TEST_F(FechasDeReloj, SeGuardanLeenMuestranYVuelvenAEscribirseIgualEnCualquierZona)
{
    for (const char* zona : {kMadrid, "UTC0"}) {
        ZonaDelSistema z(zona);
        for (const Caso& c : kCasos) {
            SCOPED_TRACE(std::string(zona) + ": " + c.nombre);
            const int id = alta(dao::FechaHora(c.dia, c.hora));
            EXPECT_EQ(guardado(id), QLatin1String(c.guardado));
            const QDateTime f = leida(id);
            EXPECT_EQ(f, dao::FechaHora(c.dia, c.hora));
            EXPECT_EQ(f.date(), c.dia);
            EXPECT_EQ(f.time(), c.hora);
            EXPECT_EQ(f.toString("dd/MM/yyyy HH:mm:ss"), QLatin1String(c.mostrado));
            // What was read, written again, stores the same text.
            EXPECT_EQ(guardado(alta(f)), QLatin1String(c.guardado));
        }
    }
}

TEST_F(FechasDeReloj, SeComparanPorElDiaYLaHoraEscritos)
{
    ZonaDelSistema z(kMadrid);
    // 02:30 on 31-3-2024 does not exist on a Madrid clock; as a wall-clock
    // date it still comes before 03:15 of the same morning.
    const int salto = alta(dao::FechaHora(QDate(2024, 3, 31), QTime(2, 30)));
    const int despues = alta(dao::FechaHora(QDate(2024, 3, 31), QTime(3, 15)));
    const int antes = alta(dao::FechaHora(QDate(2024, 3, 31), QTime(1, 45)));
    EXPECT_LT(leida(antes), leida(salto));
    EXPECT_LT(leida(salto), leida(despues));
    EXPECT_EQ(leida(antes).secsTo(leida(despues)), 90 * 60);
    // A date given in the system's local time counts by its day and time of day.
    const int local = alta(QDateTime(QDate(2024, 7, 1), QTime(10, 0)));
    EXPECT_EQ(guardado(local), QLatin1String("2024-07-01 10:00:00"));
    EXPECT_EQ(leida(local), dao::FechaHora(QDate(2024, 7, 1), QTime(10, 0)));
    // A date read from a criterion compares with the one read from its row.
    dao::Recordset rs = bd.OpenRecordset("SELECT Max([Fecha]) AS M FROM [Tickets] WHERE [Cliente]=9");
    EXPECT_EQ(rs("M").toDateTime(), leida(local));
}
