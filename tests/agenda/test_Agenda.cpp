// The appointment book without its window: the slot rows from the agenda
// hours, the cell texts, the column widths, one stored row per slot, the
// tasks of each day, what the writers refuse, a change of the hours with
// appointments booked, the day grid model and the upgrade of an agenda
// database written by an earlier version.

#include "ApoyoAgenda.h"

#include "agenda/ModeloDiaAgenda.h"
#include "agenda/modAgenda.h"
#include "core/LimitesValores.h"
#include "platform/settings/Configuracion.h"
#include "schema/Esquema.h"
#include "schema/Pasos.h"

#include <QBrush>
#include <QColor>

using namespace brv;

namespace {

// Each case goes through the reading of the three settings and then the making of the labels, so
// the table fixes both steps together. The rule to keep is that one bad value discards all three:
// "10:00" to "12:00" with an interval of "0" gives the 57 default rows from 08:00, not a day from
// 10:00. Empty settings also give the defaults, but without a warning, since nothing was refused.
TEST(HorasAgenda, TheSlotRowsFollowTheHoursOrTheirDefaults)
{
    struct Caso {
        const char* nombre;
        const char *inicio, *fin, *intervalo;
        int filas;
        const char *primera, *ultima;
        // True when a value was refused and a warning must come with the hours. An end before the
        // start is readable, so it gives an empty day and no warning.
        bool aviso;
    };
    // The end is a limit, not a slot of its own: from 08:00 every 20 minutes the slots are 08:00,
    // 08:20, 08:40 and 09:00, and the next, 09:20, lies past 09:10, which leaves 4 rows.
    const Caso casos[] = {
        // 08:00 to 22:00 every 15 minutes: 14 hours × 4 + 1.
        {"empty settings", "", "", "", 57, "08:00", "22:00", false},
        // 08:00 to 24:00: 16 × 4 + 1, the last one at midnight.
        {"an end at 00:00 is midnight", "08:00", "00:00", "15", 65, "08:00", "00:00", false},
        {"an end before the start gives no slot", "14:00", "09:00", "15", 0, "", "", false},
        {"30 minutes from 9:00 to 11:00", "9:00", "11:00", "30", 5, "09:00", "11:00", false},
        {"a slot that does not fall on the end", "08:00", "09:10", "20", 4, "08:00", "09:00", false},
        {"an interval of 0 takes the defaults", "10:00", "12:00", "0", 57, "08:00", "22:00", true},
        {"a negative interval takes the defaults", "10:00", "12:00", "-5", 57, "08:00", "22:00", true},
        {"an interval that is no number", "10:00", "12:00", "quince", 57, "08:00", "22:00", true},
        {"a start that is no time", "ocho", "12:00", "15", 57, "08:00", "22:00", true},
        {"an end that is no time", "08:00", "25:00", "15", 57, "08:00", "22:00", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const LecturaHorasAgenda l = HorasAgendaDe(QString::fromUtf8(c.inicio), QString::fromUtf8(c.fin),
                                                   QString::fromUtf8(c.intervalo));
        const QStringList e = EtiquetasHuecos(l.horas);
        EXPECT_EQ(e.size(), c.filas);
        // For a day without slots, value(0) gives a null string, which compares equal to the empty
        // text of the case.
        EXPECT_EQ(e.value(0), QString::fromUtf8(c.primera));
        // last() needs a list that is not empty, so the case without slots is handled apart.
        EXPECT_EQ(e.isEmpty() ? QString() : e.last(), QString::fromUtf8(c.ultima));
        EXPECT_EQ(!l.aviso.isEmpty(), c.aviso) << l.aviso.toStdString();
    }
}

// The first half checks that the warning quotes the refused text, and the second half that the
// same three values are taken from the settings when no arguments are passed.
TEST(HorasAgenda, TheWarningNamesTheRefusedValueAndTheSettingsAreRead)
{
    const LecturaHorasAgenda l = HorasAgendaDe(QStringLiteral("08:00"), QStringLiteral("22:00"), QStringLiteral("0"));
    EXPECT_TRUE(l.aviso.contains(QStringLiteral("el intervalo «0»"))) << l.aviso.toStdString();
    GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("AgendaHoraInicio"), QStringLiteral("10:00"));
    GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("AgendaHorafin"), QStringLiteral("11:00"));
    GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("AgendaIntervalo"), QStringLiteral("20"));
    // From 10:00 to 11:00 every 20 minutes is 60 / 20 + 1 = 4 labels, the end included because a
    // slot falls on it.
    EXPECT_EQ(EtiquetasHuecos(LeerHorasAgenda().horas), QStringList({"10:00", "10:20", "10:40", "11:00"}));
    // The keys are removed so that later readers of the hours find the defaults. A failed EXPECT
    // does not leave the test, so this clearing is reached even then.
    BorrarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("AgendaHoraInicio"));
    BorrarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("AgendaHorafin"));
    BorrarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("AgendaIntervalo"));
}

// A cell is one text: the description runs to the first line feed, the client to the second, and
// the rest is the notes, line feeds included. A part whose closing line feed is missing stays
// empty, which is why "Corte\nLucía" fills the description but not the client.
TEST(CeldasAgenda, TheBoxesOfACellAndTheBlockedMark)
{
    struct Caso {
        const char* texto;
        const char *descripcion, *cliente, *notas;
        bool bloqueado, vacia;
    };
    // Blocked and empty are judged on the whole text, not on the boxes. "Corte" fills no box and
    // still is not empty. The mark counts only as the exact text with its leading line feed: one
    // more line feed at the end turns it into an appointment whose client is "[No Disponible]".
    const Caso casos[] = {
        {"Corte\nLucía\n", "Corte", "Lucía", "", false, false},
        {"Corte\nLucía\nTraer foto\ny muestra", "Corte", "Lucía", "Traer foto\ny muestra", false, false},
        {"Corte", "", "", "", false, false}, // no line feed: nothing in the boxes
        {"Corte\nLucía", "Corte", "", "", false, false},
        {"\n\n", "", "", "", false, true},
        {"", "", "", "", false, true},
        {"\n[No Disponible]", "", "", "", true, false},
        {"\n[No Disponible]\n", "", "[No Disponible]", "", false, false},
        {"Revisar [No Disponible]\n\n", "Revisar [No Disponible]", "", "", false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const PartesCita p = PartesDeCita(QString::fromUtf8(c.texto));
        EXPECT_EQ(p.descripcion, QString::fromUtf8(c.descripcion));
        EXPECT_EQ(p.cliente, QString::fromUtf8(c.cliente));
        EXPECT_EQ(p.notas, QString::fromUtf8(c.notas));
        EXPECT_EQ(HuecoNoDisponible(QString::fromUtf8(c.texto)), c.bloqueado);
        EXPECT_EQ(CeldaAgendaVacia(QString::fromUtf8(c.texto)), c.vacia);
    }
    // The line feed after the client is written even without notes. Without it the text would be
    // "Tinte\nAna", and splitting it again would lose the client.
    EXPECT_EQ(ComponerCita({QStringLiteral("Tinte"), QStringLiteral("Ana"), QString()}), QStringLiteral("Tinte\nAna\n"));
}

// The limits differ by column: the first takes 600 for anything below 160, the others 2500 for
// anything below 200. The floor itself is accepted, so "160" and "200" are kept while "150" and
// "199" are replaced.
TEST(AnchosAgenda, AWidthBelowItsFloorTakesTheDefault)
{
    struct Caso {
        int columna;
        const char* guardado;
        int ancho;
    };
    // Missing text, a zero and text that is no number all end in the default, the same as a width
    // that is too small. No upper limit is tried here: 3100 comes back as it was stored.
    const Caso casos[] = {{0, "", 600},   {0, "150", 600},   {0, "160", 160},  {0, "900", 900},
                          {1, "", 2500},  {1, "0", 2500},    {2, "199", 2500}, {2, "200", 200},
                          {3, "3100", 3100}, {3, "ancho", 2500}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.columna) + " " + c.guardado);
        // The column number is part of the key, so each width is a setting of its own and the
        // cases for one column overwrite each other in turn.
        GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("AnchoCol%1Agenda").arg(c.columna),
                             QString::fromUtf8(c.guardado));
        EXPECT_EQ(AnchoColumnaAgenda(c.columna), c.ancho);
    }
    GuardarAnchoColumnaAgenda(2, 3015);
    // The width is written as plain digits without a thousands separator, the form the reader
    // above turns back into a number.
    EXPECT_EQ(LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("AnchoCol2Agenda")), QStringLiteral("3015"));
    for (int c = 0; c < 4; ++c)
        BorrarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("AnchoCol%1Agenda").arg(c));
}

// A fixture of its own only to give these tests their suite name. Each test gets a new object, and
// with it the open agenda that the base class prepares.
class AlmacenAgenda : public pruebas::ConAgenda {};

// A slot is a day, an employee and a row, and saving it again replaces its text instead of adding
// a record. The second employee at the same row shows that the employee is part of that key.
TEST_F(AlmacenAgenda, RepeatedEditsKeepOneRowPerSlotAndAnEmptiedCellHasNone)
{
    const QDate dia(2024, 3, 15);
    GuardarHueco(agenda, dia, 1, 5, QStringLiteral("Corte\nLucía\n"));
    GuardarHueco(agenda, dia, 1, 5, QStringLiteral("Corte\nLucía\nCon lavado"));
    GuardarHueco(agenda, dia, 1, 5, QStringLiteral("Mechas\nLucía\nCon lavado"));
    GuardarHueco(agenda, dia, 2, 5, QStringLiteral("Tinte\nAna\n"));
    EXPECT_EQ(filas(), QStringList({"2024-03-15|1|5|Mechas\nLucía\nCon lavado", "2024-03-15|2|5|Tinte\nAna\n"}));

    // A cell emptied, or left with its line feeds alone, deletes its row.
    GuardarHueco(agenda, dia, 1, 5, QStringLiteral("\n\n"));
    // A null text frees the slot just as bare line feeds do, so both ways of emptying a cell leave
    // no record behind.
    GuardarHueco(agenda, dia, 2, 5, QString());
    EXPECT_TRUE(filas().isEmpty());

    // The store itself refuses a second row for a slot.
    GuardarHueco(agenda, dia, 1, 7, QStringLiteral("Corte\n\n"));
    // The insert goes straight to the table, past GuardarHueco, so that only the unique index can
    // stop it. The date is given at midnight, as the slot was stored, because another time of day
    // would make another key.
    try {
        agenda.Execute(QStringLiteral("INSERT INTO [Agenda] ([Fecha], [Empleado], [Linea], [Texto]) VALUES (?, 1, 7, 'x')"),
                       {QDateTime(dia, QTime(0, 0), Qt::UTC)});
        ADD_FAILURE() << "a second row of one slot was stored";
    } catch (const dao::ErrorDao& e) {
        // 3022 is the database engine's number for a duplicate value in a unique index. Another
        // number would mean that the insert failed for a different reason.
        EXPECT_EQ(e.numero(), 3022);
    }
}

// The rows around the deleted one differ from it in one part of the key each: the day, the row or
// the employee. A delete that left a part out of its condition would take one of them too.
TEST_F(AlmacenAgenda, DeletingAndFreeingTouchOnlyTheSlotOfTheDayGiven)
{
    const QDate dia(2024, 3, 15);
    GuardarHueco(agenda, dia, 1, 5, kTextoNoDisponible);
    GuardarHueco(agenda, dia.addDays(1), 1, 5, QStringLiteral("Corte\n\n"));
    GuardarHueco(agenda, dia, 1, 6, QStringLiteral("Tinte\n\n"));
    GuardarHueco(agenda, dia, 2, 5, QStringLiteral("Peinado\n\n"));
    BorrarHueco(agenda, dia, 1, 5);
    EXPECT_EQ(filas(), QStringList({"2024-03-15|1|6|Tinte\n\n", "2024-03-15|2|5|Peinado\n\n",
                                    "2024-03-16|1|5|Corte\n\n"}));
    // A row of another program with a time of day still belongs to its day.
    agenda.Execute(QStringLiteral("INSERT INTO [Agenda] ([Fecha], [Empleado], [Linea], [Texto]) VALUES (?, 3, 1, 'x')"),
                   {QDateTime(dia, QTime(10, 30), Qt::UTC)});
    // The slot is looked up by its day, not by an exact moment: the row stored at 10:30 goes, and
    // the count falls from four back to the three left above.
    BorrarHueco(agenda, dia, 3, 1);
    EXPECT_EQ(filas().size(), 3);
    // The whole day goes for all its employees, those at row 6 and at row 5 alike, and the next
    // day keeps its record.
    BorrarDiaAgenda(agenda, dia);
    EXPECT_EQ(filas(), QStringList({"2024-03-16|1|5|Corte\n\n"}));
}

// Saving a list replaces the day's whole list, so tasks can change place, be added or disappear
// without leaving old ones behind. The order read back is the order given.
TEST_F(AlmacenAgenda, EachDayKeepsItsOwnTasksInTheOrderOfTheList)
{
    const QDate lunes(2024, 3, 11), martes(2024, 3, 12);
    GuardarTareasDia(agenda, lunes, {QStringLiteral("Pedir tintes"), QString(), QStringLiteral("Llamar a Ana")});
    GuardarTareasDia(agenda, martes, {QStringLiteral("Limpiar secadores")});
    // Changing Monday again rewrites Monday alone.
    GuardarTareasDia(agenda, lunes, {QStringLiteral("Llamar a Ana"), QStringLiteral("Pedir tintes"),
                                     QStringLiteral("Revisar caja")});
    EXPECT_EQ(LeerTareasDia(agenda, lunes), QStringList({"Llamar a Ana", "Pedir tintes", "Revisar caja"}));
    EXPECT_EQ(LeerTareasDia(agenda, martes), QStringList({"Limpiar secadores"}));
    // An empty line is not stored as a task, so a list made only of one clears the day.
    GuardarTareasDia(agenda, martes, {QString()});
    EXPECT_TRUE(LeerTareasDia(agenda, martes).isEmpty());
    EXPECT_EQ(LeerTareasDia(agenda, lunes).size(), 3);
}

// The model needs its employees and slots before the day is read, because they decide which
// appointments have a cell. Those of the day that fit none are returned to the caller instead of
// being dropped, here one with a row past the end and one with an employee who has no column.
TEST_F(AlmacenAgenda, TheModelShowsTheDayAndListsWhatHasNoCell)
{
    const QDate dia(2024, 3, 15);
    GuardarHueco(agenda, dia, 1, 1, QStringLiteral("Corte\nLucía\n"));
    // Stored rows count from 1 and model rows from 0, so row 57 is the cell at 56, the 22:00 slot:
    // 840 / 15 + 1 = 57.
    GuardarHueco(agenda, dia, 2, 57, kTextoNoDisponible);
    // Past 22:00, as an earlier version left it after a change of the hours.
    agenda.Execute(QStringLiteral("INSERT INTO [Agenda] ([Fecha], [Empleado], [Linea], [Texto]) VALUES (?, 2, 60, ?)"),
                   {QDateTime(dia, QTime(0, 0), Qt::UTC), QStringLiteral("Tarde\nMarta\n")});
    // The writer does not ask whether the employee has a column. Row 3 is 08:00 + 2 × 15 min =
    // 08:30, the time expected in the description below.
    GuardarHueco(agenda, dia, 9, 3, QStringLiteral("Baja\nEva\n"));       // no such column
    GuardarHueco(agenda, dia.addDays(1), 1, 1, QStringLiteral("Otro día\n\n"));
    ModeloDiaAgenda m;
    m.fijarEmpleados({{1, QStringLiteral("1 - ANA")}, {2, QStringLiteral("2 - LUIS")}});
    m.fijarHuecos(EtiquetasHuecos(HorasAgenda{}));
    // The appointment of the next day is neither shown nor returned: what comes back is limited to
    // the day asked for.
    const std::vector<CitaGuardada> fuera = m.mostrarDia(agenda, dia);
    EXPECT_EQ(m.texto(0, 0), QStringLiteral("Corte\nLucía\n"));
    EXPECT_EQ(m.texto(56, 1), kTextoNoDisponible);
    EXPECT_EQ(m.headerData(56, Qt::Vertical).toString(), QStringLiteral("22:00"));
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("2 - LUIS"));
    // Two and not three: the slots placed in cells must not be reported as well.
    ASSERT_EQ(fuera.size(), 2u);
    QStringList descritas;
    for (const CitaGuardada& c : fuera)
        descritas << DescribirCitaFuera(c, m.cabeceraEmpleado(c.empleado), HorasAgenda{});
    // Sorted because the order of the returned appointments is not part of what is checked. In the
    // descriptions the line feeds become " / " and the empty parts at the end are left out.
    descritas.sort();
    // Row 60 of a day from 08:00 every 15 minutes: 08:00 + 59 × 15 min = 22:45.
    EXPECT_EQ(descritas, QStringList({"2 - LUIS, 22:45 (línea 60): Tarde / Marta", "Empleado 9, 08:30 (línea 3): Baja / Eva"}));

    // Colours: grey for the blocked mark alone.
    const auto fondo = [&m](int f, int c) { return m.data(m.index(f, c), Qt::BackgroundRole).value<QBrush>().color(); };
    EXPECT_EQ(fondo(56, 1), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(m.data(m.index(56, 1), Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 0, 0x80));
    EXPECT_EQ(fondo(0, 0), QColor(0xF0, 0xF0, 0xC0));
    // The mark inside other text does not block the cell, so the background stays that of an
    // ordinary one. The change also makes the cell pending for the checks that follow.
    m.fijarTexto(0, 0, QStringLiteral("Corte [No Disponible]\nLucía\n"));
    EXPECT_EQ(fondo(0, 0), QColor(0xF0, 0xF0, 0xC0));

    // A cell changed is pending until it is stored; one left as read is not.
    EXPECT_TRUE(m.pendiente(0, 0));
    EXPECT_FALSE(m.pendiente(56, 1));
    // Marking a cell as stored only clears its pending state in the model. The caller must have
    // written the text itself, as nothing here reaches the database.
    m.marcarGuardado(0, 0);
    EXPECT_FALSE(m.pendiente(0, 0));
}

// The model is filled by hand and never reads the day, so "Antes" at row 2 is not on the screen.
// It has to be gone afterwards, since what the screen holds replaces what was stored.
TEST_F(AlmacenAgenda, TheDayIsWrittenFromTheScreenInOneGo)
{
    const QDate dia(2024, 3, 15);
    GuardarHueco(agenda, dia, 1, 2, QStringLiteral("Antes\n\n"));
    ModeloDiaAgenda m;
    m.fijarEmpleados({{1, QStringLiteral("1 - ANA")}});
    m.fijarHuecos({QStringLiteral("08:00"), QStringLiteral("08:15"), QStringLiteral("08:30")});
    m.fijarTexto(0, 0, QStringLiteral("Corte\n\n"));
    m.fijarTexto(2, 0, kTextoNoDisponible);
    // The day is emptied before it is written. The screen's cell for row 2 is blank and gives no
    // record, so the old row is removed here.
    BorrarDiaAgenda(agenda, dia);
    GuardarDiaAgenda(agenda, dia, m, {QStringLiteral("Pedir tintes")});
    // Cells 0 and 2 become rows 1 and 3. The blocked mark is stored like any other text.
    EXPECT_EQ(filas(), QStringList({"2024-03-15|1|1|Corte\n\n", "2024-03-15|1|3|\n[No Disponible]"}));
    EXPECT_EQ(LeerTareasDia(agenda, dia), QStringList({"Pedir tintes"}));
}

// The messages are compared whole, because they tell the user which field to correct. The tasks
// saved first are there to show that a refused write leaves the existing data of the day alone.
TEST_F(AlmacenAgenda, TheWritersRefuseWhatTheWindowNeverStoresNamingTheFieldAndWritingNothing)
{
    const QDate dia(2024, 3, 15);
    GuardarTareasDia(agenda, dia, {QStringLiteral("Pedir tintes")});
    const QString caracter = QStringLiteral("El texto de la cita tiene un carácter que no se puede guardar.");
    // The default hours: 57 rows, 08:00 to 22:00 every 15 minutes.
    const QString rango = QStringLiteral(" no es válida: la agenda de ese día tiene las líneas de la 1 a la 57.");
    struct Caso {
        QDate fecha;
        int linea;
        QString texto;
        QString mensaje;
    };
    // 30-12-1899 is a date Qt accepts, but it is day zero of Access dates, so it is refused like a
    // null one. Row 0 is refused even with an empty text, which for a valid row would mean a
    // delete: the row is checked whatever the text is. Rows 0 and 58 are the two just outside the
    // range.
    const Caso huecos[] = {
        {QDate(), 5, "Corte\n\n", "La fecha de la cita no es válida."},
        {QDate(1899, 12, 30), 5, "Corte\n\n", "La fecha de la cita no es válida."},
        {dia, -5, "Corte\n\n", "La línea de la cita (-5)" + rango},
        {dia, 0, QString(), "La línea de la cita (0)" + rango},
        {dia, 58, "Corte\n\n", "La línea de la cita (58)" + rango},
        {dia, 99999, "Corte\n\n", "La línea de la cita (99999)" + rango},
        {dia, 5, QStringLiteral("Corte") + QChar(0) + QStringLiteral("\n\n"), caracter},
        {dia, 5, QStringLiteral("Corte\x1b\nLucía\n"), caracter},
        {dia, 5, QStringLiteral("Corte\nLucía\n") + QChar(0xFFFF), caracter},
    };
    for (const Caso& c : huecos) {
        SCOPED_TRACE(c.mensaje.toStdString());
        try {
            GuardarHueco(agenda, c.fecha, 1, c.linea, c.texto);
            ADD_FAILURE() << "stored";
        } catch (const DatoNoValido& e) {
            EXPECT_EQ(e.descripcion(), c.mensaje);
        }
    }
    EXPECT_TRUE(filas().isEmpty());
    // Task lines count from 1 in the message, so the second entry of the list is "línea 2".
    const struct {
        QDate fecha;
        QStringList tareas;
        QString mensaje;
    } tareas[] = {
        {QDate(), {QStringLiteral("Pedir tintes")}, "La fecha de las tareas no es válida."},
        {dia,
         {QStringLiteral("Llamar a Ana"), QStringLiteral("Caja") + QChar(0)},
         "La tarea de la línea 2 tiene un carácter que no se puede guardar."},
    };
    for (const auto& c : tareas) {
        SCOPED_TRACE(c.mensaje.toStdString());
        try {
            GuardarTareasDia(agenda, c.fecha, c.tareas);
            ADD_FAILURE() << "stored";
        } catch (const DatoNoValido& e) {
            EXPECT_EQ(e.descripcion(), c.mensaje);
        }
    }
    // The refused list was for this same day and its first task was valid. Finding the old task
    // alone shows that a bad line stops the whole list, not just itself.
    EXPECT_EQ(LeerTareasDia(agenda, dia), QStringList{"Pedir tintes"});
    // The last row, and the lines, tabs and returns a note may hold, are stored.
    GuardarHueco(agenda, dia, 1, 57, QStringLiteral("Corte\nLucía\nCon\tlavado\r\ny secado"));
    EXPECT_EQ(filas().size(), 1);
}

// The agenda hours changed with appointments booked, today being 15-03-2024.
TEST_F(AlmacenAgenda, AChangeOfTheHoursKeepsEveryAppointmentAtItsTimeOrIsRefused)
{
    const QDate hoy(2024, 3, 15);
    const HorasAgenda de15; // 08:00 to 22:00 every 15 minutes
    // Names one employee only. For the others it returns an empty text, and the descriptions then
    // fall back to "Empleado" and the number.
    const NombreEmpleadoAgenda nombre = [](qint32 c) { return c == 2 ? QStringLiteral("2 - LUIS") : QString(); };
    // Rows on 15 minutes from 08:00: row n is 08:00 + (n - 1) × 15 min.
    GuardarHueco(agenda, hoy, 1, 9, QStringLiteral("Corte\nLucía\n"));          // 10:00
    GuardarHueco(agenda, hoy.addDays(1), 2, 1, QStringLiteral("Tinte\nAna\n"));  // 08:00
    GuardarHueco(agenda, hoy.addDays(2), 1, 57, kTextoNoDisponible);             // 22:00
    GuardarHueco(agenda, hoy.addDays(-1), 1, 10, QStringLiteral("Ayer\n\n"));    // 10:15 yesterday
    const QStringList antes = filas();
    // The first slot stored recorded the hours its row stands on.
    HorasAgenda de30 = de15;
    de30.intervalo = 30;
    // The last argument is what a day without recorded hours would get. Passing the hours that are
    // not expected shows that the answer comes from the record; the checks further down do the
    // same.
    EXPECT_EQ(HorasAgendaDia(agenda, hoy, de30), de15);

    // Every 30 minutes: 10:00 is row 120 / 30 + 1 = 5, 08:00 row 1, 22:00
    // row 840 / 30 + 1 = 29. Yesterday keeps its row and its hours.
    int escrituras = 0;
    // The callback stands for the writing of the settings. It runs once for a change that goes
    // through and, as the counter shows later, not at all for a refused one.
    CambiarHorasAgenda(agenda, de15, de30, hoy, nombre, [&escrituras] { ++escrituras; });
    EXPECT_EQ(escrituras, 1);
    EXPECT_EQ(filas(), QStringList({"2024-03-14|1|10|Ayer\n\n", "2024-03-15|1|5|Corte\nLucía\n",
                                    "2024-03-16|2|1|Tinte\nAna\n", "2024-03-17|1|29|\n[No Disponible]"}));
    EXPECT_EQ(HorasAgendaDia(agenda, hoy.addDays(-1), de30), de15);
    EXPECT_EQ(HorasAgendaDia(agenda, hoy, de15), de30);
    // A day far ahead with no appointments also gets the new hours, so the change holds from today
    // onwards and not just for the days that had bookings.
    EXPECT_EQ(HorasAgendaDia(agenda, hoy.addYears(3), de15), de30);
    EXPECT_EQ(EtiquetasHuecos(HorasAgendaDia(agenda, hoy, de15)).value(4), QStringLiteral("10:00"));
    // Index 9 is row 10: 08:00 + 9 × 15 min = 10:15. Yesterday's row still means the same time
    // because its own hours were kept.
    EXPECT_EQ(EtiquetasHuecos(HorasAgendaDia(agenda, hoy.addDays(-1), de15)).value(9), QStringLiteral("10:15"));
    // The writer takes the rows of each day's own grid.
    EXPECT_THROW(GuardarHueco(agenda, hoy, 1, 30, QStringLiteral("Tarde\n\n")), DatoNoValido);
    // Yesterday's grid still has 57 rows while today's ends at 29, so this row is accepted there.
    // It is deleted again to leave the data as the later comparisons expect.
    GuardarHueco(agenda, hoy.addDays(-1), 1, 57, QStringLiteral("Tarde\n\n"));
    BorrarHueco(agenda, hoy.addDays(-1), 1, 57);

    // From 09:00 every 30 minutes: 10:00 would be row 3, but Tuesday's 08:00
    // has no row at all. Nothing moves and nothing is written.
    HorasAgenda de9 = de30;
    de9.inicio = QTime(9, 0);
    const QStringList a30 = filas();
    // Only the 08:00 appointment has no place from 09:00 on; 10:00 and 22:00 both fall on a half
    // hour inside the new day.
    EXPECT_EQ(CitasSinHueco(agenda, de15, de9, hoy).size(), 1u);
    try {
        CambiarHorasAgenda(agenda, de15, de9, hoy, nombre, [&escrituras] { ++escrituras; });
        ADD_FAILURE() << "changed";
    } catch (const DatoNoValido& e) {
        EXPECT_EQ(e.descripcion(), QStringLiteral("No se pueden cambiar las horas de la agenda a las de 09:00 a 22:00 "
                                                  "cada 30 minutos: estas citas de hoy en adelante no tendrían su hora "
                                                  "en ella. Cámbielas de hora o bórrelas en la agenda antes de cambiar "
                                                  "las horas.\n\n16-03-2024, 2 - LUIS, 08:00 (línea 1): Tinte / Ana"));
    }
    EXPECT_EQ(escrituras, 1);
    EXPECT_EQ(filas(), a30);
    EXPECT_EQ(HorasAgendaDia(agenda, hoy, de15), de30);

    // Moved away, the change goes through: 10:00 is row 60 / 30 + 1 = 3 and
    // 22:00 row 780 / 30 + 1 = 27.
    BorrarHueco(agenda, hoy.addDays(1), 2, 1);
    GuardarHueco(agenda, hoy.addDays(1), 2, 3, QStringLiteral("Tinte\nAna\n")); // 09:00
    // The old hours passed are the 15 minute ones, but the days stand on 30. The recorded hours
    // must win: row 5 read every 15 minutes would be 09:00 and land on row 1, while the expected
    // row 3 is 10:00.
    CambiarHorasAgenda(agenda, de15, de9, hoy, nombre);
    EXPECT_EQ(filas(), QStringList({"2024-03-14|1|10|Ayer\n\n", "2024-03-15|1|3|Corte\nLucía\n",
                                    "2024-03-16|2|1|Tinte\nAna\n", "2024-03-17|1|27|\n[No Disponible]"}));

    // Back to 15 minutes from 08:00: every slot returns to the row it had.
    CambiarHorasAgenda(agenda, de15, de15, hoy, nombre);
    QStringList vuelta = antes;
    vuelta[2] = QStringLiteral("2024-03-16|2|5|Tinte\nAna\n"); // moved to 09:00 meanwhile
    EXPECT_EQ(filas(), vuelta);
}

// One appointment without a place refuses the whole change: 10:00 would fit as row 5, but 10:15 is
// 135 minutes from the start, which 30 does not divide. The second part covers a failure after the
// check has passed.
TEST_F(AlmacenAgenda, AQuarterPastRefusesHalfHoursAndAFailedSettingsWriteMovesNothing)
{
    const QDate hoy(2024, 3, 15);
    const HorasAgenda de15;
    HorasAgenda de30 = de15;
    de30.intervalo = 30;
    GuardarHueco(agenda, hoy, 1, 9, QStringLiteral("Corte\n\n"));   // 10:00
    GuardarHueco(agenda, hoy, 1, 10, QStringLiteral("Mechas\n\n")); // 10:15, between two half hours
    const QStringList antes = filas();
    try {
        // No name function is given, so the description uses "Empleado 1".
        CambiarHorasAgenda(agenda, de15, de30, hoy, {});
        ADD_FAILURE() << "changed";
    } catch (const DatoNoValido& e) {
        EXPECT_TRUE(e.descripcion().endsWith(QStringLiteral("15-03-2024, Empleado 1, 10:15 (línea 10): Mechas")))
            << e.descripcion().toStdString();
    }
    EXPECT_EQ(filas(), antes);
    // With the quarter past gone, a settings write that fails takes the moves back.
    BorrarHueco(agenda, hoy, 1, 10);
    // The exception of the callback reaches the caller. The appointment is still at row 9
    // afterwards, not at 5, and the day keeps its old hours, so rows and hours stay in step with
    // the unchanged settings.
    EXPECT_THROW(CambiarHorasAgenda(agenda, de15, de30, hoy, {}, [] { throw DatoNoValido(QStringLiteral("x")); }),
                 DatoNoValido);
    EXPECT_EQ(filas(), QStringList{"2024-03-15|1|9|Corte\n\n"});
    EXPECT_EQ(HorasAgendaDia(agenda, hoy, de15), de15);
}

// An agenda of an earlier version: several rows for one slot, the index not
// unique, no task table.
TEST_F(AlmacenAgenda, AnEarlierAgendaGetsOneRowPerSlotWithNothingLost)
{
    // The current database is taken back to the older shape step by step. The index keeps its name
    // and fields but loses its uniqueness, or the repeated rows below could not be inserted.
    agenda.DeleteTableDef(QStringLiteral("Tareas"));
    agenda.Execute(QStringLiteral("DROP INDEX [Hueco] ON [Agenda]"));
    ASSERT_NO_THROW(agenda.AppendIndex(QStringLiteral("Agenda"), esquema::Indice(QStringLiteral("Hueco"),
                                                                                 {QStringLiteral("Fecha"),
                                                                                  QStringLiteral("Empleado"),
                                                                                  QStringLiteral("Linea")})));
    const QDateTime dia(QDate(2024, 3, 15), QTime(0, 0), Qt::UTC);
    // Four records share row 5, two of them identical, and row 6 has one, which must come through
    // untouched.
    const char* textos[][2] = {{"5", "Corte\nLucía\n"}, {"5", "Corte\nLucía\n"}, {"5", "Tinte\nAna\n"},
                               {"5", "Mechas\nEva\n"},  {"6", "Peinado\n\n"}};
    for (const auto& [linea, texto] : textos)
        agenda.Execute(QStringLiteral("INSERT INTO [Agenda] ([Fecha], [Empleado], [Linea], [Texto], [Hora]) "
                                      "VALUES (?, 1, ?, ?, '10:00')"),
                       {dia, QString::fromUtf8(linea).toInt(), QString::fromUtf8(texto)});
    // The upgrade must merge the repeated rows before it can make the index unique. The identical
    // text is kept once, and the others are joined by a line feed. Read as a cell, the result has
    // "Mechas" and "Eva" in the first two boxes and the hidden appointments in the notes.
    PrepararBaseAgenda(agenda);
    // The row the grid showed (the last read) first, then what it hid.
    EXPECT_EQ(filas(), QStringList({"2024-03-15|1|5|Mechas\nEva\n\nCorte\nLucía\n\nTinte\nAna\n",
                                    "2024-03-15|1|6|Peinado\n\n"}));
    EXPECT_TRUE(agenda.existeTabla(QStringLiteral("Tareas")));
    bool unico = false;
    // Both the name and the uniqueness are checked, since an index of that name existed before the
    // upgrade too.
    for (const dao::Index& i : agenda.TableDefinition(QStringLiteral("Agenda")).Indexes)
        unico = unico || (i.Name == QLatin1String("Hueco") && i.Unique);
    EXPECT_TRUE(unico);
    const QStringList antes = filas();
    // A second run finds nothing left to merge and must not change the texts, so preparing the
    // database again does no harm to them.
    PrepararBaseAgenda(agenda);
    EXPECT_EQ(filas(), antes);
}

} // namespace
