// The appointment book as a window, offscreen: the day it opens on, the
// agenda hours changed in the options window or elsewhere with appointments
// booked, the slot boxes and what each command stores, the tasks kept
// across a change of day, the column widths kept across openings, the
// reload, and the ticket screen through the shift dialog.

#include "ApoyoAgenda.h"
#include "pos/Conductor.h"
#include "pos/ApoyoPantallaTicket.h"

#include "agenda/ventanas/RegistroAgenda.h"
#include "agenda/ventanas/frmUtiAgenda.h"
#include "company/ConfiguracionesGuardadas.h"
#include "company/PaginasOpciones.h"
#include "company/ventanas/frmOpcionesGenerales.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/Reloj.h"
#include "platform/settings/Configuracion.h"
#include "pos/ventanas/frmClienteTicket.h"
#include "pos/ventanas/frmTicket1024.h"
#include "schema/Esquema.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QFile>
#include <QTest>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

using namespace brv;

namespace {

class VentanaAgenda : public pruebas::ConAgenda {
protected:
    const QDate hoy{2024, 3, 15};

    void SetUp() override
    {
        ConAgenda::SetUp();
        FijarReloj(QDateTime(hoy, QTime(9, 40)));
        empleado(1, QStringLiteral("ANA"));
        empleado(2, QStringLiteral("LUIS"));
        empresa->insertar(QStringLiteral("Clientes"), {{"Codigo", 25}, {"Razon Social", QStringLiteral("LUCÍA PÉREZ")}});
    }
    void TearDown() override
    {
        FijarReloj({});
        RegistrarCambioHorasAgenda({});
        OlvidarVentanas();
        BorrarConfiguracion(QStringLiteral("Opciones"));
        BorrarConfiguracion(QStringLiteral("Tickets"));
        ConAgenda::TearDown();
    }
    static void elegir(frmUtiAgenda& v, int fila, int columna)
    {
        v.gridAgenda->setCurrentIndex(v.modelo().index(fila, columna));
    }
    static QString boxes(const frmUtiAgenda& v)
    {
        return v.txtDescripcion->text() + QLatin1Char('|') + v.txtCliente->text() + QLatin1Char('|') +
               v.txtNotas->text();
    }
};

TEST_F(VentanaAgenda, ItOpensOnTodayAtTheCurrentHourWithTheStoredDay)
{
    GuardarHueco(agenda, hoy, 1, 5, QStringLiteral("Corte\nLucía\nTraer foto"));
    GuardarHueco(agenda, hoy, 2, 6, kTextoNoDisponible);
    // Past the day's rows, as an earlier version left it after a change of the hours.
    agenda.Execute(QStringLiteral("INSERT INTO [Agenda] ([Fecha], [Empleado], [Linea], [Texto]) VALUES (?, 2, 70, ?)"),
                   {QDateTime(hoy, QTime(0, 0), Qt::UTC), QStringLiteral("Tarde\nMarta\n")});
    GuardarTareasDia(agenda, hoy, {QStringLiteral("Pedir tintes"), QStringLiteral("Llamar a Ana")});
    dialogos().responder(Respuesta::Aceptar); // the slot past the hours
    frmUtiAgenda v;
    ASSERT_TRUE(v.CargaCorrecta);
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Agenda"));
    EXPECT_EQ(v.FechaActual, hoy);
    EXPECT_EQ(v.mvAgenda->selectedDate(), hoy);
    EXPECT_EQ(v.etiFecha->text(), QStringLiteral("15-03-2024"));
    EXPECT_EQ(v.CampoActivo, 99);
    ASSERT_EQ(v.modelo().columnas(), 2);
    EXPECT_EQ(v.modelo().filas(), 57);
    EXPECT_EQ(v.modelo().headerData(0, Qt::Horizontal).toString(), QStringLiteral("1 - ANA"));
    EXPECT_EQ(v.modelo().texto(5, 1), kTextoNoDisponible);
    EXPECT_EQ(v.Tareas(), QStringList({"Pedir tintes", "Llamar a Ana"}));
    // At 09:40 the first slot of hour 09 (row 5, 09:00) is selected: its boxes show it.
    EXPECT_EQ(v.gridAgenda->currentIndex().row(), 4);
    EXPECT_EQ(v.gridAgenda->currentIndex().column(), 0);
    EXPECT_EQ(boxes(v), QStringLiteral("Corte|Lucía|Traer foto"));
    // Row 70 of a day from 08:00 every 15 minutes: 08:00 + 69 × 15 min = 25:15, past the day.
    ASSERT_EQ(dialogos().textos().size(), 1);
    EXPECT_TRUE(dialogos().textos()[0].contains(QStringLiteral("2 - LUIS, 01:15 (línea 70): Tarde / Marta")))
        << dialogos().textos()[0].toStdString();
    // Nothing was written by showing the day.
    EXPECT_EQ(filas().size(), 3);
}

TEST_F(VentanaAgenda, ABadIntervalShowsTheDefaultsOnceAndAnHourOutsideDoesNotScroll)
{
    GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("AgendaIntervalo"), QStringLiteral("0"));
    FijarReloj(QDateTime(hoy, QTime(23, 10)));
    dialogos().responder(Respuesta::Aceptar);
    frmUtiAgenda v;
    EXPECT_EQ(v.modelo().filas(), 57);
    ASSERT_EQ(dialogos().textos().size(), 1);
    EXPECT_TRUE(dialogos().textos()[0].contains(QStringLiteral("el intervalo «0»")));
    EXPECT_FALSE(v.gridAgenda->currentIndex().isValid());
    // The next day asks nothing again while the hours stay the same.
    v.mvAgenda->setSelectedDate(hoy.addDays(1));
    EXPECT_EQ(v.FechaActual, hoy.addDays(1));
    EXPECT_EQ(dialogos().textos().size(), 1);
}

// The hours changed in the settings by a saved configuration loaded, with
// the agenda open on 15 minutes from 08:00 before.
TEST_F(VentanaAgenda, HoursThatReachTheSettingsElsewhereAreTakenWhileEverySlotKeepsItsTime)
{
    GuardarHueco(agenda, hoy, 1, 9, QStringLiteral("Corte\n\n")); // 10:00
    {
        frmUtiAgenda v; // records the hours its days stand on
        ASSERT_TRUE(v.CargaCorrecta);
    }
    GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("AgendaIntervalo"), QStringLiteral("30"));
    {
        // 08:00 to 22:00 every 30 minutes: 29 rows, 10:00 the fifth.
        frmUtiAgenda v;
        EXPECT_EQ(v.modelo().filas(), 29);
        EXPECT_EQ(v.modelo().headerData(4, Qt::Vertical).toString(), QStringLiteral("10:00"));
        EXPECT_EQ(v.modelo().texto(4, 0), QStringLiteral("Corte\n\n"));
    }
    // From 08:15 neither 08:30 nor 10:00 falls on a half hour of the new grid:
    // the agenda keeps its hours and names both.
    GuardarHueco(agenda, hoy, 2, 2, QStringLiteral("Tinte\nEva\n")); // 08:30
    const QStringList antes = filas();
    GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("AgendaHoraInicio"), QStringLiteral("08:15"));
    dialogos().responder(Respuesta::Aceptar);
    frmUtiAgenda v;
    ASSERT_TRUE(v.CargaCorrecta);
    ASSERT_EQ(dialogos().textos().size(), 1);
    const QString aviso = dialogos().textos()[0];
    EXPECT_TRUE(aviso.startsWith(QStringLiteral("La agenda no toma todavía las horas de la configuración (de 08:15 a "
                                                "22:00 cada 30 minutos)")))
        << aviso.toStdString();
    EXPECT_TRUE(aviso.contains(QStringLiteral("15-03-2024, 1 - ANA, 10:00 (línea 5): Corte")));
    EXPECT_TRUE(aviso.contains(QStringLiteral("15-03-2024, 2 - LUIS, 08:30 (línea 2): Tinte / Eva")));
    EXPECT_EQ(v.modelo().filas(), 29);
    EXPECT_EQ(v.modelo().texto(4, 0), QStringLiteral("Corte\n\n"));
    EXPECT_EQ(filas(), antes);
}

// An agenda whose slots an earlier version wrote (no hours on record),
// given other hours by a saved configuration loaded before the agenda was
// ever opened: the load moves each slot from today on to the row of its
// time, past days keep the hours they were booked on, and a slot that
// would lose its time refuses the load, naming it, with nothing stored.
TEST_F(VentanaAgenda, ASavedConfigurationWithOtherHoursKeepsTheSlotsOfAnEarlierVersionAtTheirTime)
{
    RegistrarVentanasAgenda();
    const auto cita = [this](const QDate& dia, int empleado, int linea, const char* texto) {
        agenda.Execute(QStringLiteral("INSERT INTO [Agenda] ([Fecha], [Empleado], [Linea], [Texto]) VALUES (?, ?, ?, ?)"),
                       {QDateTime(dia, QTime(0, 0), Qt::UTC), empleado, linea, QString::fromUtf8(texto)});
    };
    // On 15 minutes from 08:00: row 9 is 10:00, row 5 09:00, row 2 08:15.
    cita(hoy, 1, 9, "Corte\nLucía\n");
    cita(hoy.addDays(-1), 2, 5, "Tinte\nEva\n");
    cita(hoy, 2, 2, "Mechas\nAna\n");
    // A configuration saved on half hours; the settings back on quarters.
    GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("AgendaIntervalo"), QStringLiteral("30"));
    const QString fichero = GuardarConfiguracionComo(QStringLiteral("Media hora"));
    GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("AgendaIntervalo"), QStringLiteral("15"));

    // 08:15 falls on no half hour.
    const QStringList antes = filas();
    QString rechazo;
    try {
        CargarConfiguracionGuardada(fichero);
    } catch (const ErrorNumerado& e) {
        rechazo = e.descripcion();
    }
    EXPECT_TRUE(rechazo.contains(QStringLiteral("15-03-2024, 2 - LUIS, 08:15 (línea 2): Mechas / Ana")))
        << rechazo.toStdString();
    EXPECT_EQ(LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("AgendaIntervalo")), QStringLiteral("15"));
    EXPECT_EQ(filas(), antes);

    // Without it the load goes through, and the agenda opens with every slot at its time.
    agenda.Execute(QStringLiteral("DELETE FROM [Agenda] WHERE [Linea] = 2"));
    ASSERT_EQ(agenda.OpenRecordset(QStringLiteral("SELECT * FROM [HorasAgenda]")).Eof(), true) << "no hours on record";
    CargarConfiguracionGuardada(fichero);
    EXPECT_EQ(LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("AgendaIntervalo")), QStringLiteral("30"));
    frmUtiAgenda v;
    ASSERT_TRUE(v.CargaCorrecta);
    // 08:00 to 22:00 every 30 minutes: 29 rows, 10:00 the fifth.
    EXPECT_EQ(v.modelo().filas(), 29);
    EXPECT_EQ(v.modelo().headerData(4, Qt::Vertical).toString(), QStringLiteral("10:00"));
    EXPECT_EQ(v.modelo().texto(4, 0), QStringLiteral("Corte\nLucía\n"));
    // Yesterday keeps the quarters it was booked on: 09:00 is still its fifth row.
    v.mvAgenda->setSelectedDate(hoy.addDays(-1));
    EXPECT_EQ(v.modelo().filas(), 57);
    EXPECT_EQ(v.modelo().headerData(4, Qt::Vertical).toString(), QStringLiteral("09:00"));
    EXPECT_EQ(v.modelo().texto(4, 1), QStringLiteral("Tinte\nEva\n"));
    EXPECT_EQ(dialogos().textos(), QStringList());
}

// The options window's agenda hours, with appointments booked today.
TEST_F(VentanaAgenda, TheOptionsMoveEachAppointmentToTheRowOfItsTimeOrRefuseNamingIt)
{
    empresa->usuariosConDerechos({QStringLiteral("C151"), QStringLiteral("C153")}, {QStringLiteral("C153")});
    UsuarioActual = QStringLiteral("ana");
    RegistrarVentanasAgenda();
    GuardarHueco(agenda, hoy, 1, 9, QStringLiteral("Corte\nLucía\n"));  // 10:00 on 15 minutes from 08:00
    GuardarHueco(agenda, hoy, 2, 10, QStringLiteral("Mechas\nEva\n"));  // 10:15
    const QStringList antes = filas();
    frmOpcionesGenerales opciones;
    opciones.show();
    QApplication::processEvents();
    opciones.Check1->click();
    opciones.txtIntervalo->setText(QStringLiteral("30"));
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(opciones.guarda_configuracion());
    ASSERT_EQ(dialogos().textos().size(), 1);
    EXPECT_EQ(dialogos().textos()[0],
              QStringLiteral("No se pueden cambiar las horas de la agenda a las de 08:00 a 22:00 cada 30 minutos: "
                             "estas citas de hoy en adelante no tendrían su hora en ella. Cámbielas de hora o "
                             "bórrelas en la agenda antes de cambiar las horas.\n\n15-03-2024, 2 - LUIS, 10:15 "
                             "(línea 10): Mechas / Eva"));
    EXPECT_EQ(LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("AgendaIntervalo")), QString());
    EXPECT_EQ(filas(), antes);

    // Moved to 10:30, the change goes through with the start at 09:00 too:
    // 10:00 is row 60 / 30 + 1 = 3 and 10:30 row 4.
    BorrarHueco(agenda, hoy, 2, 10);
    GuardarHueco(agenda, hoy, 2, 11, QStringLiteral("Mechas\nEva\n"));
    opciones.TxtHi[0]->setText(QStringLiteral("09:00"));
    ASSERT_TRUE(opciones.guarda_configuracion());
    EXPECT_EQ(LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("AgendaIntervalo")), QStringLiteral("30"));
    EXPECT_EQ(LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("AgendaHoraInicio")), QStringLiteral("09:00"));
    EXPECT_EQ(filas(), QStringList({"2024-03-15|1|3|Corte\nLucía\n", "2024-03-15|2|4|Mechas\nEva\n"}));
    opciones.close();

    frmUtiAgenda v;
    EXPECT_EQ(v.modelo().headerData(2, Qt::Vertical).toString(), QStringLiteral("10:00"));
    EXPECT_EQ(v.modelo().texto(2, 0), QStringLiteral("Corte\nLucía\n"));
    EXPECT_EQ(v.modelo().headerData(3, Qt::Vertical).toString(), QStringLiteral("10:30"));
    EXPECT_EQ(v.modelo().texto(3, 1), QStringLiteral("Mechas\nEva\n"));
}

TEST_F(VentanaAgenda, ABoxChangedIsStoredOnceAndABoxLeftAsItWasWritesNothing)
{
    GuardarHueco(agenda, hoy, 2, 1, QStringLiteral("Sin saltos de línea"));
    frmUtiAgenda v;
    elegir(v, 2, 0);
    v.txtDescripcion->setText(QStringLiteral("Mechas"));
    EXPECT_EQ(v.modelo().texto(2, 0), QStringLiteral("Mechas\n\n"));
    v.guardarCita();
    v.guardarCita();
    EXPECT_EQ(filas(), QStringList({"2024-03-15|1|3|Mechas\n\n", "2024-03-15|2|1|Sin saltos de línea"}));
    // Left again without a change: what the store holds is not written over.
    agenda.Execute(QStringLiteral("UPDATE [Agenda] SET [Texto] = 'cambiado fuera' WHERE [Linea] = 3"));
    v.guardarCita();
    EXPECT_EQ(filas().value(0), QStringLiteral("2024-03-15|1|3|cambiado fuera"));

    // Showing a cell whose text has no line feed writes nothing into it.
    elegir(v, 0, 1);
    EXPECT_EQ(boxes(v), QStringLiteral("||"));
    EXPECT_EQ(v.modelo().texto(0, 1), QStringLiteral("Sin saltos de línea"));
    // Moving to another cell stores the one left.
    v.txtNotas->setText(QStringLiteral("Nota"));
    elegir(v, 1, 1);
    EXPECT_EQ(filas().value(1), QStringLiteral("2024-03-15|2|1|\n\nNota"));
}

TEST_F(VentanaAgenda, TheCustomerPickerAppendsTheName)
{
    GuardarConfiguracion(QStringLiteral("Tickets"), QStringLiteral("UltimoCliente"), QStringLiteral("25"));
    frmUtiAgenda v;
    elegir(v, 0, 0);
    v.txtCliente->setText(QStringLiteral("Ana"));
    pruebas::Conductor conductor;
    conductor.cuando<frmClienteTicket>([](frmClienteTicket& c) { c.btnAceptar->click(); });
    v.asigna_cliente();
    EXPECT_EQ(v.txtCliente->text(), QStringLiteral("Ana LUCÍA PÉREZ"));
    EXPECT_EQ(v.modelo().texto(0, 0), QStringLiteral("\nAna LUCÍA PÉREZ\n"));
}

TEST_F(VentanaAgenda, BlockingFreeingAndDeletingActOnTheSlotOfTheDayShown)
{
    frmUtiAgenda v;
    elegir(v, 3, 1);
    v.txtDescripcion->setText(QStringLiteral("Tinte"));
    v.btnNoDisponible->click();
    EXPECT_EQ(filas(), QStringList({"2024-03-15|2|4|\n[No Disponible]"}));
    EXPECT_EQ(boxes(v), QStringLiteral("||"));
    // Typing while the slot is blocked leaves the cell as it is.
    v.txtDescripcion->setText(QStringLiteral("Corte"));
    EXPECT_EQ(v.modelo().texto(3, 1), kTextoNoDisponible);
    v.btnDisponible->click();
    EXPECT_TRUE(filas().isEmpty());
    EXPECT_EQ(v.modelo().texto(3, 1), QString());

    // An appointment that mentions the mark is no blocked slot.
    v.txtDescripcion->setText(QStringLiteral("Ver [No Disponible]"));
    v.guardarCita();
    v.btnDisponible->click();
    EXPECT_EQ(filas(), QStringList({"2024-03-15|2|4|Ver [No Disponible]\n\n"}));

    // The same slot of another day is not touched by deleting this one.
    GuardarHueco(agenda, hoy.addDays(1), 2, 4, QStringLiteral("Mañana\n\n"));
    dialogos().responder(Respuesta::No);
    v.btnCitaBorrar->click();
    EXPECT_EQ(filas().size(), 2);
    dialogos().responder(Respuesta::Si);
    v.btnCitaBorrar->click();
    EXPECT_EQ(dialogos().textos(), QStringList(2, QStringLiteral("¿Está seguro de que desea borrar esta cita?")));
    EXPECT_EQ(filas(), QStringList({"2024-03-16|2|4|Mañana\n\n"}));
    EXPECT_EQ(v.modelo().texto(3, 1), QString());
    EXPECT_EQ(boxes(v), QStringLiteral("||"));
}

TEST_F(VentanaAgenda, TasksAreStoredAsTheyChangeAndKeptAcrossAChangeOfDay)
{
    frmUtiAgenda v;
    ASSERT_EQ(v.Tareas(), QStringList{QString()});
    // Typing a letter opens the editor holding that letter alone.
    v.gridTareas->setCurrentCell(0, 0);
    v.MSFlexGridEdit('P');
    EXPECT_FALSE(v.txtEdit->isHidden());
    EXPECT_EQ(v.txtEdit->text(), QStringLiteral("P"));
    v.txtEdit->setText(QStringLiteral("Pedir tintes"));
    v.gridTareas->setFocus();
    v.nueva_tarea(); // closes the editor into its row first
    v.MSFlexGridEdit(' ');
    v.txtEdit->setText(QStringLiteral("Llamar a Ana"));
    v.nueva_tarea();
    v.MSFlexGridEdit(' ');
    v.txtEdit->setText(QStringLiteral("Revisar caja"));
    v.borra_tarea(0); // the selected row: closes the editor, then removes it
    EXPECT_EQ(v.Tareas(), QStringList({"Pedir tintes", "Llamar a Ana"}));
    // The first of three selected, a new task goes between the first and the second.
    v.nueva_tarea();
    v.MSFlexGridEdit(' ');
    v.txtEdit->setText(QStringLiteral("Limpiar"));
    v.gridTareas->setCurrentCell(0, 0);
    v.nueva_tarea();
    EXPECT_EQ(v.Tareas(), QStringList({"Pedir tintes", "", "Llamar a Ana", "Limpiar"}));
    EXPECT_EQ(v.gridTareas->currentRow(), 1);
    EXPECT_EQ(LeerTareasDia(agenda, hoy), QStringList({"Pedir tintes", "Llamar a Ana", "Limpiar"}));

    // Another day and back: nothing is lost.
    v.mvAgenda->setSelectedDate(hoy.addDays(1));
    EXPECT_EQ(v.Tareas(), QStringList{QString()});
    v.mvAgenda->setSelectedDate(hoy);
    EXPECT_EQ(v.Tareas(), QStringList({"Pedir tintes", "Llamar a Ana", "Limpiar"}));

    // Removing the last of three selects the new last one; the only row is emptied.
    v.gridTareas->setCurrentCell(2, 0);
    v.btnTareaBorrar->click();
    EXPECT_EQ(v.Tareas(), QStringList({"Pedir tintes", "Llamar a Ana"}));
    EXPECT_EQ(v.gridTareas->currentRow(), 1);
    v.borra_tarea(1);
    v.borra_tarea(0);
    EXPECT_EQ(v.Tareas(), QStringList{QString()});
    EXPECT_TRUE(LeerTareasDia(agenda, hoy).isEmpty());
}

TEST_F(VentanaAgenda, ClosingKeepsTheColumnWidthsAndReloadBringsNewEmployees)
{
    {
        frmUtiAgenda v;
        v.gridAgenda->setColumnWidth(1, 200);
        v.close();
    }
    EXPECT_EQ(LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("AnchoCol2Agenda")), QStringLiteral("3000"));
    frmUtiAgenda v;
    EXPECT_EQ(v.gridAgenda->columnWidth(1), 200);
    EXPECT_EQ(v.gridAgenda->columnWidth(0), 2500 / 15);
    v.mvAgenda->setSelectedDate(hoy.addDays(3));
    empleado(3, QStringLiteral("MARTA"));
    v.cmdRecargar->click();
    EXPECT_EQ(v.modelo().columnas(), 3);
    EXPECT_EQ(v.FechaActual, hoy);
    EXPECT_EQ(v.etiFecha->text(), QStringLiteral("15-03-2024"));
}

TEST_F(VentanaAgenda, AMissingAgendaClosesTheWindowAndADayThatCannotBeReadIsLocked)
{
    agenda.Close();
    const QString fichero = empresa->ruta(QStringLiteral("AGENDA.MDB"));
    ASSERT_TRUE(QFile::rename(fichero, fichero + QStringLiteral(".aparte")));
    dialogos().responder(Respuesta::Aceptar);
    {
        frmUtiAgenda v;
        EXPECT_FALSE(v.CargaCorrecta);
        ASSERT_EQ(dialogos().textos().size(), 1);
        EXPECT_TRUE(dialogos().textos()[0].startsWith(QStringLiteral("Se ha producido el error")));
        // Its first showing closes it again, storing nothing.
        v.show();
        QTRY_VERIFY(!v.isVisible());
        EXPECT_EQ(LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("AnchoCol1Agenda")), QString());
    }
    ASSERT_TRUE(QFile::rename(fichero + QStringLiteral(".aparte"), fichero));
    dialogos().reiniciar();

    agenda = dao::Database::OpenDatabase(QStringLiteral("AGENDA.MDB"));
    GuardarHueco(agenda, hoy, 1, 1, QStringLiteral("Corte\n\n"));
    agenda.Close();
    pruebas::RenombrarTabla(fichero, QStringLiteral("Tareas"), QStringLiteral("x"));
    dialogos().responder(Respuesta::Aceptar);
    {
        frmUtiAgenda v;
        ASSERT_EQ(dialogos().textos().size(), 1);
        EXPECT_TRUE(v.CargaCorrecta);
        // The day shown without its store: nothing typed is written over it.
        elegir(v, 0, 0);
        v.txtDescripcion->setText(QStringLiteral("Tinte"));
        dialogos().responder(Respuesta::Aceptar);
        v.guardarCita();
        EXPECT_TRUE(dialogos().textos().last().startsWith(QStringLiteral("No se puede cambiar la agenda de este día")));
    }
    pruebas::RenombrarTabla(fichero, QStringLiteral("x"), QStringLiteral("Tareas"));
    agenda = dao::Database::OpenDatabase(QStringLiteral("AGENDA.MDB"));
    EXPECT_EQ(filas(), QStringList({"2024-03-15|1|1|Corte\n\n"}));
}

// ---- the ticket screen ------------------------------------------------------------

class AgendaTicket : public pruebas::ConPantallaTicket {
protected:
    void SetUp() override
    {
        ConPantallaTicket::SetUp();
        pruebas::CrearBaseDatos(QStringLiteral("AGENDA.MDB"), esquema::TablasAgenda());
        empresa->usuario(QStringLiteral("recepcion"), QString(), {QStringLiteral("C61"), QStringLiteral("C62")});
        UsuarioActual = QStringLiteral("recepcion");
        GuardarConfiguracion(QStringLiteral("Tickets"), QStringLiteral("UltimaCaja"), QStringLiteral("2"));
        OlvidarVentanas();
    }
    void TearDown() override
    {
        OlvidarVentanas();
        ResultadoSeleccion = -1;
        PantallaTicketsAbierta = false;
        ConPantallaTicket::TearDown();
    }
    // The shift dialog as it answers: Entrada and the hand-over value.
    void turno(bool entrada, qint32 resultado)
    {
        RegistrarVentana(QStringLiteral("frmInicioTicket"), [this, entrada, resultado](const AperturaVentana& d) {
            ++turnos;
            EXPECT_TRUE(d.modal);
            ResultadoSeleccion = resultado;
            if (d.Entrada)
                *d.Entrada = entrada;
        });
    }
    int turnos = 0;
};

TEST_F(AgendaTicket, RecepcionarOpensTheTicketScreenOnlyAfterAnOpenShift)
{
    frmUtiAgenda v;
    struct Caso {
        const char* nombre;
        bool entrada;
        qint32 resultado;
    };
    for (const Caso& c : {Caso{"no shift taken", false, -1}, Caso{"the opening declined", true, 9999}}) {
        SCOPED_TRACE(c.nombre);
        turno(c.entrada, c.resultado);
        v.btnGenerarTicket->click();
        EXPECT_TRUE(PantallaTicketsAbierta);
    }
    EXPECT_EQ(turnos, 2);

    // A shift open: the screen of the last till, on a new sales ticket. With
    // three customers in its list the screen keeps its own customer.
    turno(true, -1);
    pruebas::Conductor conductor;
    conductor.cuando<frmTicket1024>([](frmTicket1024& t) {
        EXPECT_EQ(t.NombreDocumento, QStringLiteral("Tickets de Venta"));
        EXPECT_EQ(t.CajaActual, 2);
        EXPECT_TRUE(t.CodigoBusqueda.isEmpty());
        EXPECT_EQ(t.comCliente->count(), 3);
        EXPECT_EQ(t.comCliente->currentText(), QStringLiteral("1 - CLIENTE CONTADO"));
        t.close();
    });
    v.btnGenerarTicket->click();
    EXPECT_EQ(turnos, 3);
}

TEST_F(AgendaTicket, WithoutTheRightNothingOpens)
{
    UsuarioActual = QStringLiteral("ana"); // right C62 only
    turno(true, -1);
    frmUtiAgenda v;
    dialogos().responder(Respuesta::Aceptar);
    v.btnGenerarTicket->click();
    EXPECT_EQ(dialogos().textos(), QStringList{"El usuario actual ana no tiene acceso a esta opción."});
    EXPECT_EQ(dialogos().preguntas()[0].icono, Icono::Critico);
    EXPECT_EQ(turnos, 0);
    EXPECT_FALSE(PantallaTicketsAbierta);
}

} // namespace
