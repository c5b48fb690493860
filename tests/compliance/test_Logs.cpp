// The ticket-operation log and the user-event log: the rows each operation
// writes, and failures that reach the caller.

#include "ApoyoRegistros.h"

#include "compliance/LogUsuarios.h"
#include "compliance/ModControlLog.h"
#include "core/ModGlobales.h"
#include "core/Reloj.h"
#include "platform/dao/Dao.h"

using namespace brv;

namespace {

// Checks the two logs by writing through the production functions and reading the tables back. A
// ticket operation is first turned into a FilaLogTicket, which registrarLogTicket stores in
// Logusuarios; a user event goes straight to registrarLogUsuario and LogControlModificaciones. The
// two differ in what they refuse: the ticket log throws dao::ErrorDao for an over-long text or a
// missing company, while the user log cuts its texts and returns false without a user or a
// company. Rows are compared with the newest one in the table, and dates with the clock that the
// fixture or the test has fixed.
class LogTickets : public pruebas::ConRegistros {
protected:
    // Takes the row with the highest Id and copies it column by column into a map. An empty table
    // gives an empty map, whose values read as 0 or as empty text.
    QVariantMap ultima()
    {
        dao::Recordset rs = empresa->bd().OpenRecordset("SELECT * FROM Logusuarios ORDER BY Id DESC");
        QVariantMap r;
        if (!rs.Eof())
            for (const QString& c : rs.FieldNames())
                r[c] = rs(c);
        return r;
    }
};

TEST_F(LogTickets, EachOperationWritesItsRow)
{
    struct Caso {
        const char* nombre;
        FilaLogTicket fila;
        int operacion;
        const char* referencia;
        const char* descripcion;
        double cantidad, pvp, modificado, total;
    };
    const Caso casos[] = {
        {"a whole ticket deleted", LogTicketEliminado(3, 2400015, 42.5), 1, " ", " ", 1, 0, 0, 42.5},
        {"a line deleted", LogLineaEliminada(3, 2400015, "CORTE", "Corte caballero", 12, 24), 2, "CORTE",
         "Corte caballero", 0, 12, 24, 24},
        {"a quantity lowered from 3 to 1 at 10",
         *LogUnidadesCambiadas(3, 2400015, "CHAMPU", "Champú", 3, 1, 10), 3, "CHAMPU", "Champú", 2, 10, 10, 20},
        {"a price lowered from 12 to 9 on 2 units",
         *LogPrecioCambiado(3, 2400015, "TINTE", "Tinte", 2, 12, 9), 4, "TINTE", "Tinte", 2, 12, 9, 6},
        {"the drawer opened by hand", LogCajonAbierto(3, 2400015), 5, " ", "Abrir Cajon", 0, 0, 0, 0},
        {"a description with an apostrophe", LogLineaEliminada(3, 2400015, "L'OREAL", "Tinte d'Oréal \"rubio\"", 8, 8),
         2, "L'OREAL", "Tinte d'Oréal \"rubio\"", 0, 8, 8, 8},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Rows pile up in the table from case to case, so each check depends on reading the
        // newest.
        registrarLogTicket(c.fila);
        const QVariantMap r = ultima();
        EXPECT_EQ(r.value("Operacion").toInt(), c.operacion);
        EXPECT_EQ(r.value("Camarero").toInt(), 3);
        EXPECT_EQ(r.value("Ticket").toInt(), 2400015);
        EXPECT_EQ(r.value("Referencia").toString(), QString::fromUtf8(c.referencia));
        EXPECT_EQ(r.value("Descripcion").toString(), QString::fromUtf8(c.descripcion));
        EXPECT_DOUBLE_EQ(r.value("Cantidad").toDouble(), c.cantidad);
        EXPECT_DOUBLE_EQ(r.value("pvp").toDouble(), c.pvp);
        EXPECT_DOUBLE_EQ(r.value("Modificado").toDouble(), c.modificado);
        EXPECT_DOUBLE_EQ(r.value("Total").toDouble(), c.total);
    }
}

TEST_F(LogTickets, RaisingAQuantityOrAPriceGivesNoRow)
{
    EXPECT_FALSE(LogUnidadesCambiadas(1, 1, "A", "A", 1, 3, 10));
    // An unchanged quantity counts as no reduction either.
    EXPECT_FALSE(LogUnidadesCambiadas(1, 1, "A", "A", 2, 2, 10));
    EXPECT_FALSE(LogPrecioCambiado(1, 1, "A", "A", 2, 9, 12));
}

TEST_F(LogTickets, TheDateAndTheTimeOfDayGoApart)
{
    // The last second of the day would show a time left in fecha or a date rounded up to the next
    // day.
    FijarReloj(QDateTime(QDate(2024, 3, 15), QTime(23, 59, 59)));
    registrarLogTicket(LogCajonAbierto(1, 7));
    const QVariantMap r = ultima();
    EXPECT_EQ(r.value("fecha").toDateTime(), QDateTime(QDate(2024, 3, 15), QTime(0, 0)));
    EXPECT_EQ(r.value("Hora").toDateTime().time(), QTime(23, 59, 59));
}

TEST_F(LogTickets, TheDeletionRowStandsOrFallsWithTheDeletion)
{
    documento("Tickets de Venta", 2400020, {{"Cliente", 1}}, {pruebas::linea(1, 10, 0, 21)});
    dao::Database& bd = empresa->bd();
    // A deletion that fails after its row was written leaves neither.
    EXPECT_THROW(bd.Transaccion([&] {
        bd.Execute("DELETE FROM [Lineas Tickets de Venta] WHERE Numero = 2400020");
        registrarLogTicket(LogTicketEliminado(1, 2400020, 10));
        // Thrown after both the deletion and the log row, so the rollback has to undo the two
        // together.
        throw std::runtime_error("the deletion fails");
    }),
                 std::runtime_error);
    EXPECT_EQ(filas("Logusuarios"), 0);
    EXPECT_EQ(filas("Lineas Tickets de Venta"), 1);
}

TEST_F(LogTickets, AWriteThatFailsReachesTheCaller)
{
    empresa->bd().Execute("DROP TABLE Logusuarios");
    EXPECT_THROW(registrarLogTicket(LogCajonAbierto(1, 7)), dao::ErrorDao);
    // With the table gone the write fails in the database; with the company name empty there is
    // nowhere to write. Both give the same exception type, not a silent loss.
    FicheroEmpresa.clear();
    EXPECT_THROW(registrarLogTicket(LogCajonAbierto(1, 7)), dao::ErrorDao);
}

TEST_F(LogTickets, ATextLongerThanItsColumnIsRefusedWhole)
{
    // 26 characters do not fit Referencia. Unlike the user log below, nothing is cut and no row is
    // left.
    FilaLogTicket f = LogLineaEliminada(1, 7, QString(26, 'R'), "x", 1, 1);
    EXPECT_THROW(registrarLogTicket(f), dao::ErrorDao);
    EXPECT_EQ(filas("Logusuarios"), 0);
}

class LogAccesos : public pruebas::ConRegistros {};

TEST_F(LogAccesos, RowsAreCutToTheirColumnsAndKeepQuotes)
{
    struct Caso {
        const char* nombre;
        QString usuario, accion;
        QString usuarioGuardado, accionGuardada;
    };
    // The cuts are at 40 characters for the user and 20 for the action; quotes must come back
    // unchanged.
    const Caso casos[] = {
        {"a log-in", "ANA", kAccionEntrada, "ANA", "Entrada"},
        {"a user name of 45 characters", QString(45, 'U'), kAccionSalida, QString(40, 'U'), "Salida"},
        {"an action of 25 characters", "ANA", QString(25, 'a'), "ANA", QString(20, 'a')},
        {"quotes in a name", "O'Brien \"Jefe\"", kAccionEntrada, "O'Brien \"Jefe\"", "Entrada"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_TRUE(registrarLogUsuario(c.usuario, kEventoLogin, c.accion, ""));
        dao::Recordset rs =
            empresa->bd().OpenRecordset("SELECT * FROM LogControlModificaciones ORDER BY ID DESC");
        EXPECT_EQ(rs("Usuario").toString(), c.usuarioGuardado);
        EXPECT_EQ(rs("accion").toString(), c.accionGuardada);
        EXPECT_EQ(rs("Evento").toString(), "Login");
        EXPECT_EQ(rs("Observaciones").toString(), "");
        EXPECT_EQ(rs("Fecha").toDateTime(), QDateTime(QDate(2024, 3, 15), QTime(10, 30)));
    }
}

TEST_F(LogAccesos, NothingIsWrittenWithoutAUserOrACompany)
{
    EXPECT_FALSE(registrarLogUsuario("", kEventoLogin, kAccionSalida, ""));
    // The first call fails for its empty user with a company open, this second one for the empty
    // company with a user given, so each condition is tested alone.
    FicheroEmpresa.clear();
    EXPECT_FALSE(registrarLogUsuario("ANA", kEventoLogin, kAccionSalida, ""));
    FicheroEmpresa = "01.MDB";
    EXPECT_EQ(filas("LogControlModificaciones"), 0);
}

TEST_F(LogAccesos, AWriteThatFailsReachesTheCaller)
{
    empresa->bd().Execute("DROP TABLE LogControlModificaciones");
    EXPECT_THROW(registrarLogUsuario("ANA", kEventoLogin, kAccionEntrada, ""), dao::ErrorDao);
}

} // namespace
