// The staff time clock and its report without their windows: the pages of
// employee buttons, the operation each employee may record, the clocking
// with the moment of identification and the clockings refused, the pause
// after wrong codes, and the report's pairs and total worked out by hand,
// a forgotten clock-out among them.

#include "ApoyoAgenda.h"

#include "agenda/modControlPresencia.h"
#include "agenda/modInformeControlPersonal.h"
#include "core/LimitesValores.h"
#include "core/ModGlobales.h"
#include "core/Reloj.h"

using namespace brv;

namespace {

// Codes run from 1 to n and each name repeats its code, so a page can be checked by names alone.
std::vector<std::pair<qint32, QString>> plantilla(int n)
{
    std::vector<std::pair<qint32, QString>> r;
    for (int i = 1; i <= n; ++i)
        r.emplace_back(i, QStringLiteral("E%1").arg(i));
    return r;
}

// A page as "E1 E2 … >": the employees by name and the arrows.
QStringList paginas(const PaginasEmpleados& p)
{
    QStringList r;
    // The buttons are one flat list cut into pages of equal length. mid() stops at the end of the
    // list, so the last page may be shorter.
    for (qsizetype i = 0; i < p.TextosBotones.size(); i += kBotonesPaginaFichaje) {
        QStringList pagina;
        // An employee's button reads "1 - E1" and is cut after the " - ", three characters long.
        // An arrow has no such separator and is kept as it is.
        for (const QString& t : p.TextosBotones.mid(i, kBotonesPaginaFichaje))
            pagina << (t.contains(QStringLiteral(" - ")) ? t.mid(t.indexOf(QStringLiteral(" - ")) + 3) : t);
        r << pagina.join(QLatin1Char(' '));
    }
    return r;
}

QString nombres(int desde, int hasta)
{
    QStringList r;
    for (int i = desde; i <= hasta; ++i)
        r << QStringLiteral("E%1").arg(i);
    return r.join(QLatin1Char(' '));
}

// A page has 14 buttons and the arrows take theirs from it. With more than one page the first
// holds 13 employees and ">", a middle one "<", 12 employees and ">", and the last "<" and up to
// 13. So 26 fit on two pages as 13 + 13, and 27 need a third: 13 + 12 + 2.
TEST(PaginasFichaje, FourteenFitOnOnePageAndMoreSpreadWithArrows)
{
    struct Caso {
        int empleados;
        QStringList paginas;
    };
    const Caso casos[] = {
        {0, {}},
        {1, {"E1"}},
        {2, {"E1 E2"}},
        {13, {nombres(1, 13)}},
        {14, {nombres(1, 14)}},
        {15, {nombres(1, 13) + " >", "< E14 E15"}},
        {26, {nombres(1, 13) + " >", "< " + nombres(14, 26)}},
        {27, {nombres(1, 13) + " >", "< " + nombres(14, 25) + " >", "< E26 E27"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.empleados);
        const PaginasEmpleados p = PrepararPaginasEmpleados(plantilla(c.empleados));
        EXPECT_EQ(paginas(p), c.paginas);
        // Without employees there are no pages at all, not one blank page.
        EXPECT_EQ(p.paginas(), c.paginas.size());
        // The two lists run side by side, one entry per button. The loop indexes both, so a
        // difference in length has to end the test here.
        ASSERT_EQ(p.CodigosBotones.size(), p.TextosBotones.size());
        for (qsizetype i = 0; i < p.TextosBotones.size(); ++i) {
            const bool flecha = p.TextosBotones[i] == QLatin1String("<") || p.TextosBotones[i] == QLatin1String(">");
            // An empty code is what tells an arrow from an employee, and it must be found on the
            // arrows alone.
            EXPECT_EQ(p.CodigosBotones[i].isEmpty(), flecha);
        }
    }
    const PaginasEmpleados p = PrepararPaginasEmpleados({{12, QStringLiteral("Ana")}});
    EXPECT_EQ(p.TextosBotones, QStringList{"12 - Ana"});
    EXPECT_EQ(p.CodigosBotones, QStringList{"12"});
}

// The count is kept per employee and must be unbroken: four wrong codes, a right one and four more
// do not pause, although that makes eight failures. The clock is fixed so that the pause can be
// measured without waiting.
TEST(IntentosFichaje, TheFifthWrongCodeInARowPausesThatEmployeeForThirtySeconds)
{
    const QDateTime inicio(QDate(2024, 3, 15), QTime(9, 0));
    FijarReloj(inicio);
    IntentosFichaje intentos;
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(intentos.fallo(7));
    intentos.acierto(7); // a right code starts again
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(intentos.fallo(7));
    EXPECT_FALSE(intentos.pausado(7));
    // The return value tells the caller that this very failure has started the pause. The four
    // before it returned false.
    EXPECT_TRUE(intentos.fallo(7));
    EXPECT_TRUE(intentos.pausado(7));
    // Another employee can still identify himself while this one is paused.
    EXPECT_FALSE(intentos.pausado(8));
    EXPECT_EQ(intentos.segundosPausa(7), 30);
    FijarReloj(inicio.addSecs(29));
    EXPECT_TRUE(intentos.pausado(7));
    // The pause covers 0 to 29 seconds and is over at exactly 30.
    FijarReloj(inicio.addSecs(30));
    EXPECT_FALSE(intentos.pausado(7));
    // The count starts afresh after a pause.
    EXPECT_FALSE(intentos.fallo(7));
    // The fixed time is not tied to this test, so it is cleared here and does not reach the tests
    // that run after it.
    FijarReloj({});
}

// The clockings go into the company database, not the agenda. The helpers write them through the
// function under test and turn records and report rows into text, so a whole result can be
// compared in one go.
class Fichajes : public pruebas::ConAgenda {
protected:
    // Clears the fixed clock before the company is closed, also when a test ended early on a
    // failed ASSERT.
    void TearDown() override
    {
        FijarReloj({});
        pruebas::ConAgenda::TearDown();
    }
    // Uses the same checks as a real clocking, so the employee has to be on file first and a
    // refused value throws.
    void fichar(const QString& accion, qint32 empleado, const QDate& dia, const QTime& hora,
                const QString& observaciones = QString())
    {
        RegistrarFichaje(empresa->bd(), accion, empleado, QDateTime(dia, hora), observaciones);
    }
    // Ordered by ID, that is, as they were recorded and not by the time they carry. The day and
    // the time come from two separate fields, which is why each is formatted on its own.
    QStringList registros()
    {
        QStringList r;
        dao::Recordset rs = empresa->bd().OpenRecordset(
            QStringLiteral("SELECT * FROM [ControlPersonal] ORDER BY [ID]"), {}, dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            r << rs(QStringLiteral("accion")).toString() + QLatin1Char('|') + rs(QStringLiteral("Personal")).toString() +
                     QLatin1Char('|') + rs(QStringLiteral("fecha")).toDateTime().toString(QStringLiteral("yyyy-MM-dd")) +
                     QLatin1Char('|') + rs(QStringLiteral("Hora")).toDateTime().time().toString(QStringLiteral("HH:mm:ss")) +
                     QLatin1Char('|') + rs(QStringLiteral("Observaciones")).toString();
        rs.Close();
        return r;
    }
    // The report's rows as "Accion|Nombre|fecha|Hora|Calculo".
    QStringList informe(const FiltroInformePersonal& f)
    {
        QStringList r;
        for (const FilaInformePersonal& fila : LeerInformePersonal(empresa->bd(), f).filas) {
            // The first text of the row is left out and the next five are joined; the last of them
            // is the hours, "sin salida" or nothing.
            const QStringList t = TextosFilaInformePersonal(fila);
            r << QStringList{t[1], t[2], t[3], t[4], t[5]}.join(QLatin1Char('|'));
        }
        return r;
    }
};

// The operation offered depends on the last clocking stored and on the time now. The test goes
// round once: nothing stored offers an entry, the entry an exit, and the exit an entry again.
TEST_F(Fichajes, EntriesAndExitsAlternateAndEachKeepsTheMomentOfIdentification)
{
    empleado(3, QStringLiteral("Marta"));
    // Reads the last clocking again at each call, so it follows the records made in between.
    const auto ofrecida = [this](const QDateTime& ahora) {
        return OperacionPermitida(UltimoFichajeDe(empresa->bd(), 3), ahora);
    };
    EXPECT_EQ(ofrecida(QDateTime(QDate(2024, 3, 15), QTime(23, 59, 59))), kAccionEntrada);
    // Identified one second before midnight, recorded after it: the day and
    // the time are those of the identification.
    fichar(kAccionEntrada, 3, QDate(2024, 3, 15), QTime(23, 59, 59), QStringLiteral("Llega \"tarde\", l'hora"));
    const UltimoFichaje ultimo = UltimoFichajeDe(empresa->bd(), 3);
    EXPECT_EQ(ultimo.accion, kAccionEntrada);
    EXPECT_EQ(ultimo.momento.date(), QDate(2024, 3, 15));
    EXPECT_EQ(ultimo.momento.time(), QTime(23, 59, 59));
    // From 23:59:59 to 06:00 is about six hours, so the entry still waits for its exit although
    // the day has changed.
    EXPECT_EQ(ofrecida(QDateTime(QDate(2024, 3, 16), QTime(6, 0))), kAccionSalida);
    fichar(kAccionSalida, 3, QDate(2024, 3, 16), QTime(6, 0, 0));
    // The same moment as the exit just stored: an entry is offered at once, with no minimum time
    // between the two.
    EXPECT_EQ(ofrecida(QDateTime(QDate(2024, 3, 16), QTime(6, 0))), kAccionEntrada);
    EXPECT_EQ(registros(), QStringList({"Entrada|3|2024-03-15|23:59:59|Llega \"tarde\", l'hora",
                                        "Salida|3|2024-03-16|06:00:00|"}));
    // The line break and the run of spaces before the second line belong to the message and are
    // compared too.
    EXPECT_EQ(TextoFichajeRealizado(kAccionSalida),
              QStringLiteral("Ha Realizado la Salida\r\n              Con Exito"));
    EXPECT_EQ(TextoFichajeRealizado(kAccionEntrada),
              QStringLiteral("Ha Realizado la Entrada\r\n              Con Exito"));
}

// Each case is wrong in a single value, so the message shows which check answered. The records are
// counted once at the end: a single stored clocking would fail the test.
TEST_F(Fichajes, AClockingTheWindowWouldNeverMakeIsRefusedNamingItsFieldAndNothingIsWritten)
{
    empleado(3, QStringLiteral("Marta"));
    const QDateTime m(QDate(2024, 3, 15), QTime(9, 0));
    struct Caso {
        QString accion;
        qint32 empleado;
        QDateTime momento;
        QString observaciones;
        QString mensaje;
    };
    const QString caracter = QStringLiteral("El texto de las observaciones tiene un carácter que no se puede guardar.");
    // The action must match to the letter, so "entrada" in lower case is refused. The observations
    // are one line of text: a line feed is refused here, while the notes of an appointment may
    // hold one.
    const Caso casos[] = {
        {"Bogus", 3, m, "", "La acción del fichaje («Bogus») no es válida: un fichaje es una «Entrada» o una «Salida»."},
        {"entrada", 3, m, "", "La acción del fichaje («entrada») no es válida: un fichaje es una «Entrada» o una «Salida»."},
        {"", 3, m, "", "La acción del fichaje («») no es válida: un fichaje es una «Entrada» o una «Salida»."},
        {kAccionEntrada, 99, m, "", "El empleado 99 no existe: no se puede registrar su fichaje."},
        {kAccionEntrada, 3, QDateTime(), "", "La fecha del fichaje no es válida."},
        {kAccionSalida, 3, m, QStringLiteral("Médico") + QChar(0) + QStringLiteral("x"), caracter},
        {kAccionSalida, 3, m, QStringLiteral("Línea\nsegunda"), caracter},
        {kAccionSalida, 3, m, QStringLiteral("Campana\a"), caracter},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje.toStdString());
        try {
            RegistrarFichaje(empresa->bd(), c.accion, c.empleado, c.momento, c.observaciones);
            ADD_FAILURE() << "stored";
        } catch (const DatoNoValido& e) {
            EXPECT_EQ(e.descripcion(), c.mensaje);
        }
    }
    EXPECT_TRUE(registros().isEmpty());
}

// Pairs are made by employee number, not by name, and each entry closes with one exit at most. The
// two employees called Ana check the first rule and Luis's two exits in a row the second.
TEST_F(Fichajes, TheReportPairsEachExitWithTheEntryOfTheSameEmployee)
{
    empleado(1, QStringLiteral("Ana"));
    empleado(2, QStringLiteral("Ana"));   // same name, another employee
    empleado(3, QStringLiteral("Luis"));
    const QDate d(2024, 2, 12);
    // Ana (1): 09:00:59 to 17:00:00, seconds dropped: 480 minutes = 8 hours.
    fichar(kAccionEntrada, 1, d, QTime(9, 0, 59));
    fichar(kAccionSalida, 1, d, QTime(17, 0, 0));
    // Ana (2): an exit of her own, which Ana (1)'s entry must not take, then
    // a night shift, 22:00 to 06:00 of the next day: 8 hours.
    fichar(kAccionSalida, 2, d, QTime(7, 0));
    fichar(kAccionEntrada, 2, d, QTime(22, 0));
    fichar(kAccionSalida, 2, d.addDays(1), QTime(6, 0));
    // Luis: an exit whose entry lies before the range, then one entry and two
    // exits; the entry takes the first, the second has no entry.
    fichar(kAccionEntrada, 3, d.addDays(-1), QTime(8, 0));
    // The entry is outside the range asked for, and at 23 h 30 min it would also be too old to be
    // closed by this exit.
    fichar(kAccionSalida, 3, d, QTime(7, 30));
    fichar(kAccionEntrada, 3, d, QTime(10, 0));
    fichar(kAccionSalida, 3, d, QTime(10, 30));  // 0,5
    fichar(kAccionSalida, 3, d, QTime(11, 15));
    // A clocking of an employee who is no longer on file.
    empleado(9, QStringLiteral("Baja"));
    fichar(kAccionEntrada, 9, d, QTime(9, 0));
    // The employee had to exist for the clocking to be accepted, so he is deleted only afterwards.
    // The record stays in the table but gives no row in the report below.
    empresa->bd().Execute(QStringLiteral("DELETE FROM [Empleados] WHERE [Codigo] = 9"));
    // Total: 8 + 8 + 0,5 = 16,5.
    FiltroInformePersonal f{d, d.addDays(1), 0, QString()};
    // The rows go by employee number and then by moment. The hours stand on the exit, and the
    // dashes and the total follow the last clocking. The 0 and the empty text in the filter mean
    // all employees and both kinds.
    EXPECT_EQ(informe(f), QStringList({"Entrada|Ana|12-02-2024|09:00:59|",
                                       "Salida|Ana|12-02-2024|17:00:00|8,00",
                                       "Salida|Ana|12-02-2024|07:00:00|",
                                       "Entrada|Ana|12-02-2024|22:00:00|",
                                       "Salida|Ana|13-02-2024|06:00:00|8,00",
                                       "Salida|Luis|12-02-2024|07:30:00|",
                                       "Entrada|Luis|12-02-2024|10:00:00|",
                                       "Salida|Luis|12-02-2024|10:30:00|0,50",
                                       "Salida|Luis|12-02-2024|11:15:00|",
                                       "||||--------",
                                       "||||16,50"}));
    EXPECT_DOUBLE_EQ(LeerInformePersonal(empresa->bd(), f).total, 16.5);

    // One employee, one kind, a range without records.
    f.empleado = 3;
    // Luis has four clockings in the range, and the dashes and the total make six rows.
    EXPECT_EQ(informe(f).size(), 6);
    f.accion = kAccionSalida;
    // With the entries filtered out there is nothing to pair, so the 10:30 exit loses its 0,50 and
    // the two rows of the total disappear.
    EXPECT_EQ(informe(f), QStringList({"Salida|Luis|12-02-2024|07:30:00|", "Salida|Luis|12-02-2024|10:30:00|",
                                       "Salida|Luis|12-02-2024|11:15:00|"}));
    // No records give an empty report, without a total of zero.
    EXPECT_TRUE(informe({QDate(2024, 3, 1), QDate(2024, 3, 31), 0, QString()}).isEmpty());
}

// The limit is open at fourteen hours: 13 h 59 min still offers the exit, and exactly 14 h offers
// a new entry. A time before the entry, as from a clock set back, is not a valid exit either.
TEST(EsperaSalida, AnExitClosesItsEntryForLessThanFourteenHoursAndTheClockOffersWhatFollows)
{
    const QDate d(2024, 3, 11);
    struct Caso {
        const char* nombre;
        const char* ultima;
        QDateTime momento; // of the last clocking
        QDateTime ahora;
        const char* ofrecida;
    };
    const Caso casos[] = {
        {"never clocked", "", {}, {d, QTime(9, 0)}, "Entrada"},
        {"after an exit", "Salida", {d, QTime(17, 0)}, {d, QTime(18, 0)}, "Entrada"},
        {"a day's work", "Entrada", {d, QTime(9, 0)}, {d, QTime(17, 0)}, "Salida"},
        {"a night shift", "Entrada", {d, QTime(22, 0)}, {d.addDays(1), QTime(6, 0)}, "Salida"},
        // 09:00:59 to 22:59:00, seconds dropped: 13 h 59 min.
        {"the last minute of the wait", "Entrada", {d, QTime(9, 0, 59)}, {d, QTime(22, 59)}, "Salida"},
        {"fourteen hours: the exit was forgotten", "Entrada", {d, QTime(9, 0)}, {d, QTime(23, 0)}, "Entrada"},
        {"the next morning", "Entrada", {d, QTime(9, 0)}, {d.addDays(1), QTime(9, 0)}, "Entrada"},
        {"a clock set back before the entry", "Entrada", {d, QTime(9, 0)}, {d, QTime(8, 59)}, "Entrada"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(OperacionPermitida({QString::fromUtf8(c.ultima), c.momento}, c.ahora), QString::fromUtf8(c.ofrecida));
        // The offer at the clock and the test of a pair must agree, or the clock would record an
        // exit that the report then leaves unpaired. It applies only when the last clocking is an
        // entry.
        if (QString::fromUtf8(c.ultima) == kAccionEntrada) {
            EXPECT_EQ(SalidaDeLaEntrada(c.momento, c.ahora), QString::fromUtf8(c.ofrecida) == kAccionSalida);
        }
    }
}

// Two days of eight hours with a forgotten clock-out on the day before.
TEST_F(Fichajes, AForgottenClockOutIsShownWithoutHoursAndTheDaysAfterKeepTheirMeaning)
{
    empleado(1, QStringLiteral("Marta"));
    empleado(2, QStringLiteral("Luis"));
    const QDate lunes(2024, 3, 11);
    // Marta at the clock: in on Monday, the exit forgotten, then two whole days.
    QStringList grabadas;
    // Each step asks for the operation and records it, as at the clock. Tuesday's 09:00 comes 24
    // hours after Monday's entry, so it is offered as a new entry and the days after it stay in
    // step.
    for (const QDateTime& m : {QDateTime(lunes, QTime(9, 0)), QDateTime(lunes.addDays(1), QTime(9, 0)),
                               QDateTime(lunes.addDays(1), QTime(17, 0)), QDateTime(lunes.addDays(2), QTime(9, 0)),
                               QDateTime(lunes.addDays(2), QTime(17, 0))}) {
        const QString accion = OperacionPermitida(UltimoFichajeDe(empresa->bd(), 1), m);
        grabadas << accion;
        fichar(accion, 1, m.date(), m.time());
    }
    EXPECT_EQ(grabadas, QStringList({"Entrada", "Entrada", "Salida", "Entrada", "Salida"}));
    // Luis's clockings as the strict alternation stored them after the same
    // slip: every arrival an exit and every departure an entry from then on.
    fichar(kAccionEntrada, 2, lunes, QTime(9, 0));
    fichar(kAccionSalida, 2, lunes.addDays(1), QTime(9, 0));
    fichar(kAccionEntrada, 2, lunes.addDays(1), QTime(17, 0));
    fichar(kAccionSalida, 2, lunes.addDays(2), QTime(9, 0));
    // Marta 8 + 8; Luis nothing, where 24 + 16 = 40 hours were counted:
    // each of his exits comes 24 and 16 hours after its entry. Total 16.
    FijarReloj(QDateTime(lunes.addDays(7), QTime(12, 0)));
    EXPECT_EQ(informe({lunes, lunes.addDays(2), 0, QString()}),
              QStringList({"Entrada|Marta|11-03-2024|09:00:00|sin salida", "Entrada|Marta|12-03-2024|09:00:00|",
                           "Salida|Marta|12-03-2024|17:00:00|8,00", "Entrada|Marta|13-03-2024|09:00:00|",
                           "Salida|Marta|13-03-2024|17:00:00|8,00", "Entrada|Luis|11-03-2024|09:00:00|sin salida",
                           "Salida|Luis|12-03-2024|09:00:00|", "Entrada|Luis|12-03-2024|17:00:00|sin salida",
                           "Salida|Luis|13-03-2024|09:00:00|", "||||--------", "||||16,00"}));
}

// Whether an open entry counts as forgotten depends on the clock, not on the range of the report.
// Until its fourteen hours have passed, the hours column stays empty.
TEST_F(Fichajes, AnEntryLastInTheListLacksItsExitOnlyOnceItsWaitIsOver)
{
    empleado(1, QStringLiteral("Marta"));
    empleado(2, QStringLiteral("Luis"));
    const QDate d(2024, 3, 11);
    fichar(kAccionEntrada, 1, d, QTime(9, 0));
    // Luis's night shift: the exit on the day after the range closes it.
    fichar(kAccionEntrada, 2, d, QTime(22, 0));
    // Eight hours after the entry and outside the range. The report has to look past its last day
    // for it, or Luis would show "sin salida" in the later cases.
    fichar(kAccionSalida, 2, d.addDays(1), QTime(6, 0));
    struct Caso {
        QDateTime ahora;
        const char* marta;
    };
    const Caso casos[] = {
        {{d, QTime(22, 59)}, ""},           // 13 h 59 min after her entry: still awaited
        {{d, QTime(23, 0)}, "sin salida"},  // 14 hours
        {{d.addDays(30), QTime(9, 0)}, "sin salida"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ahora.toString().toStdString());
        // Set before the report is read, as the report compares the open entry with this time.
        // With no hours in the range, no total rows are expected either.
        FijarReloj(c.ahora);
        // His hours are on the exit, outside the range: neither pair nor total.
        EXPECT_EQ(informe({d, d, 0, QString()}),
                  QStringList({"Entrada|Marta|11-03-2024|09:00:00|" + QString::fromUtf8(c.marta),
                               "Entrada|Luis|11-03-2024|22:00:00|"}));
    }
}

// Both moments are cut to the minute before they are subtracted, so the result is always a whole
// number of minutes. One second can count as a minute, from 09:59:59 to 10:00:00, and 59 seconds
// as none, from 09:00:00 to 09:00:59.
TEST_F(Fichajes, TheHoursOfAPairDropTheSecondsOfBothMoments)
{
    struct Caso {
        QDate d1;
        QTime h1;
        QDate d2;
        QTime h2;
        double horas;
    };
    const QDate d(2024, 2, 12);
    // The last case gives 48 hours: this function only measures, and the fourteen hour limit is
    // applied elsewhere.
    const Caso casos[] = {
        {d, QTime(9, 0, 59), d, QTime(17, 0, 0), 8.0},
        {d, QTime(22, 0), d.addDays(1), QTime(6, 0), 8.0},
        {d, QTime(9, 0, 0), d, QTime(9, 0, 59), 0.0},
        {d, QTime(9, 59, 59), d, QTime(10, 0, 0), 1.0 / 60.0},
        {d, QTime(13, 0), d.addDays(2), QTime(13, 0), 48.0},
    };
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(HorasEntreFichajes(c.d1, c.h1, c.d2, c.h2), c.horas);
}

// Two equal reasons are two records, told apart by their number alone. The quotes in the third
// check that the text is stored as it was typed.
TEST_F(Fichajes, TheReasonsListKeepsDuplicatesAndRemovesByNumber)
{
    AnadirMotivoSalida(empresa->bd(), QStringLiteral("Médico"));
    AnadirMotivoSalida(empresa->bd(), QStringLiteral("Médico"));
    AnadirMotivoSalida(empresa->bd(), QStringLiteral("Recado 'urgente'"));
    // Deleting number 1 must leave the other "Médico" in place, which a delete by text would not.
    BorrarMotivoSalida(empresa->bd(), 1);
    QStringList motivos;
    dao::Recordset rs = empresa->bd().OpenRecordset(QStringLiteral("SELECT [ID], [Motivo] FROM [MotivoSalidas] ORDER BY [ID]"),
                                                    {}, dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        motivos << rs.value(0).toString() + QStringLiteral(" - ") + rs.value(1).toString();
    rs.Close();
    // The remaining reasons keep the numbers 2 and 3; they are not counted again from 1 after the
    // delete.
    EXPECT_EQ(motivos, QStringList({"2 - Médico", "3 - Recado 'urgente'"}));
}

} // namespace
