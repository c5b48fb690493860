// The staff time clock and its report as windows, offscreen: pages of
// employee buttons with their arrows and colours, a wrong and a right code,
// a clocking across midnight with the clock fixed, a forgotten clock-out, a
// last clocking that cannot be read, the pause after five
// wrong codes, the reusable observations, and the report's month, filters
// and spreadsheet.

#include "ApoyoAgenda.h"
#include "pos/Conductor.h"

#include "agenda/modControlPresencia.h"
#include "agenda/ventanas/FrmInformeControlPersonal.h"
#include "agenda/ventanas/frmControlPresencia.h"
#include "core/Reloj.h"
#include "ui/TobrelButton.h"
#include "ui/dialogs/ModCmnDlg.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace brv;

namespace {

class VentanaPresencia : public pruebas::ConAgenda {
protected:
    // Two seconds before midnight, so a small step of the clock changes the day and shows which
    // moment a record takes.
    const QDateTime momento{QDate(2024, 3, 15), QTime(23, 59, 58)};

    void SetUp() override
    {
        ConAgenda::SetUp();
        // Set after the base has prepared the company and before a test builds its window, since
        // the window reads the clock for its colours and times.
        FijarReloj(momento);
    }
    void TearDown() override
    {
        FijarReloj({});
        ConAgenda::TearDown();
    }
    void plantilla(int n)
    {
        // The code is the employee's number written twice, as arg replaces both markers: employee
        // 2 has 22 and employee 15 has 1515. The tests type these codes.
        for (int i = 1; i <= n; ++i)
            empleado(i, QStringLiteral("E%1").arg(i), QStringLiteral("%1%1").arg(i));
    }
    static QStringList pagina(const frmControlPresencia& v)
    {
        QStringList r;
        for (const TobrelButton* b : v.s)
            r << b->Caption();
        return r;
    }
    static void teclear(frmControlPresencia& v, const QString& codigo)
    {
        // The entry is cleared first because a wrong code stays in the box, and new digits would
        // be added to it. The code must be digits only: digitValue gives -1 for anything else,
        // which would index outside the buttons.
        v.btnLimpiar->click();
        for (const QChar c : codigo)
            v.btnNumero[size_t(c.digitValue())]->click();
    }
    QStringList registros()
    {
        // One line per record, in order of ID: action, employee, day, time and observation. The
        // day comes from one column and the time from another, so a clocking near midnight shows
        // if the two were taken from different moments.
        QStringList r;
        dao::Recordset rs = empresa->bd().OpenRecordset(QStringLiteral("SELECT * FROM [ControlPersonal] ORDER BY [ID]"),
                                                        {}, dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            r << rs(QStringLiteral("accion")).toString() + QLatin1Char('|') + rs(QStringLiteral("Personal")).toString() +
                     QLatin1Char('|') +
                     rs(QStringLiteral("fecha")).toDateTime().date().toString(QStringLiteral("yyyy-MM-dd")) +
                     QLatin1Char('|') + rs(QStringLiteral("Hora")).toDateTime().time().toString(QStringLiteral("HH:mm:ss")) +
                     QLatin1Char('|') + rs(QStringLiteral("Observaciones")).toString();
        rs.Close();
        return r;
    }
};

// A page has 14 slots and an arrow takes one of them: the first shows 13 employees and the forward
// arrow, the second the back arrow and employees 14 and 15.
TEST_F(VentanaPresencia, FifteenEmployeesSpreadOverTwoPagesWithArrowsOverTheirSlots)
{
    plantilla(15);
    RegistrarFichaje(empresa->bd(), kAccionEntrada, 2, momento.addSecs(-2 * 3600), QString());
    frmControlPresencia v;
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Control de Personal"));
    ASSERT_EQ(v.s.size(), 14u);
    EXPECT_EQ(v.s[0]->Caption(), QStringLiteral("1 - E1"));
    EXPECT_EQ(v.s[13]->Caption(), QStringLiteral(">"));
    // isVisibleTo tells whether the control would show if the window did. The window is never
    // shown here, so isVisible would be false for all of them.
    EXPECT_TRUE(v.cmdAdelante->isVisibleTo(&v));
    EXPECT_FALSE(v.cmdAtras->isVisibleTo(&v));
    EXPECT_EQ(v.cmdAdelante->geometry(), v.s[13]->geometry());
    // Green for the employee clocked in, dark red for the others, grey for the arrow.
    EXPECT_EQ(v.s[1]->BackColor(), OleDesdeColor(QColor(0, 128, 0)));
    EXPECT_EQ(v.s[0]->BackColor(), OleDesdeColor(QColor(128, 0, 0)));
    EXPECT_EQ(v.s[13]->BackColor(), OleDesdeColor(QColor(224, 224, 224)));
    // Slots are 120 pixels square, seven to a row, so index 7 begins the second row at x 0, y 120.
    EXPECT_EQ(v.s[7]->geometry(), QRect(0, 120, 120, 120));
    v.cmdAdelante->click();
    // The back arrow takes the first slot, so on this page the employees start at index 1 and the
    // index of a button is not that of the employee.
    EXPECT_EQ(pagina(v), QStringList({"<", "14 - E14", "15 - E15"}));
    EXPECT_TRUE(v.cmdAtras->isVisibleTo(&v));
    EXPECT_FALSE(v.cmdAdelante->isVisibleTo(&v));
    v.cmdAtras->click();
    EXPECT_EQ(v.PaginaEmpleados, 0);
    EXPECT_EQ(v.s.size(), 14u);
}

// The code is typed first and the employee's button pressed afterwards; that press is what checks
// it. A match swaps the keypad for the panel with the operation, and the operation's button writes
// the record.
TEST_F(VentanaPresencia, ARightCodeOffersTheNextOperationAndRecordsTheMomentOfIdentification)
{
    plantilla(3);
    frmControlPresencia v;
    EXPECT_FALSE(v.frmAlta->isVisibleTo(&v));
    // A wrong code: the banner, the keypad still shown, nothing recorded.
    teclear(v, QStringLiteral("12"));
    v.s[1]->click();
    EXPECT_FALSE(v.frmAlta->isVisibleTo(&v));
    EXPECT_TRUE(v.Picture1->isVisibleTo(&v));
    EXPECT_TRUE(v.frameMensaje->isVisibleTo(&v));
    EXPECT_EQ(v.lblTexto->text(), QStringLiteral("Clave Erronea"));
    EXPECT_EQ(v.t->text(), QStringLiteral("12")); // the entry is kept
    EXPECT_EQ(v.t->echoMode(), QLineEdit::Password);

    teclear(v, QStringLiteral("22"));
    v.s[1]->click();
    ASSERT_TRUE(v.frmAlta->isVisibleTo(&v));
    EXPECT_FALSE(v.Picture1->isVisibleTo(&v));
    EXPECT_EQ(v.lblEmpleado->text(), QStringLiteral("E2"));
    EXPECT_EQ(v.lblHora->text(), QStringLiteral("23:59:58"));
    // With no earlier clocking the entry is offered and the exit hidden; the two are never shown
    // together in these tests.
    EXPECT_TRUE(v.CmdOperacion[0]->isVisibleTo(&v));
    EXPECT_FALSE(v.CmdOperacion[1]->isVisibleTo(&v));
    // Pressed after midnight: the day and the time are those of the identification.
    FijarReloj(momento.addSecs(5));
    // The double quotes must come back from the table just as typed, so a text with quotes must
    // not upset the way the record is written.
    v.txtObservaciones->setText(QStringLiteral("Llega \"tarde\""));
    // The answer is queued before the click, because the message opens inside it and the click
    // does not return until it is answered.
    dialogos().responder(Respuesta::Aceptar);
    v.CmdOperacion[0]->click();
    EXPECT_EQ(dialogos().textos(), QStringList{"Ha Realizado la Entrada\r\n              Con Exito"});
    EXPECT_EQ(v.result(), QDialog::Accepted);
    // The clock now reads 00:00:03 on the 16th, yet the record keeps the 15th at 23:59:58, the
    // time shown in lblHora when the code was accepted.
    EXPECT_EQ(registros(), QStringList{"Entrada|2|2024-03-15|23:59:58|Llega \"tarde\""});

    // The next opening offers the exit, and the button is green.
    frmControlPresencia otra;
    EXPECT_EQ(otra.s[1]->BackColor(), OleDesdeColor(QColor(0, 128, 0)));
    teclear(otra, QStringLiteral("22"));
    otra.s[1]->click();
    EXPECT_FALSE(otra.CmdOperacion[0]->isVisibleTo(&otra));
    EXPECT_TRUE(otra.CmdOperacion[1]->isVisibleTo(&otra));
}

// An open entry stops counting after a time. Employee 1's is almost 39 hours old and is taken as
// forgotten; employee 2's, of 13 hours, still counts as present. The limit lies somewhere between,
// and the colour and the operation offered must agree on it.
TEST_F(VentanaPresencia, AnEntryWhoseExitWasForgottenShowsTheEmployeeOutAndOffersTheEntry)
{
    plantilla(2);
    // E1 came in yesterday morning and never clocked out; E2 came in 13 hours ago.
    RegistrarFichaje(empresa->bd(), kAccionEntrada, 1, QDateTime(momento.date().addDays(-1), QTime(9, 0)), QString());
    RegistrarFichaje(empresa->bd(), kAccionEntrada, 2, momento.addSecs(-13 * 3600), QString());
    frmControlPresencia v;
    EXPECT_EQ(v.s[0]->BackColor(), OleDesdeColor(QColor(128, 0, 0)));
    EXPECT_EQ(v.s[1]->BackColor(), OleDesdeColor(QColor(0, 128, 0)));
    teclear(v, QStringLiteral("11"));
    v.s[0]->click();
    ASSERT_TRUE(v.frmAlta->isVisibleTo(&v));
    EXPECT_TRUE(v.CmdOperacion[0]->isVisibleTo(&v));
    EXPECT_FALSE(v.CmdOperacion[1]->isVisibleTo(&v));
    dialogos().responder(Respuesta::Aceptar);
    v.CmdOperacion[0]->click();
    // The new entry is added as the last record. The trailing bar is the empty observation.
    EXPECT_EQ(registros().last(), QStringLiteral("Entrada|1|2024-03-15|23:59:58|"));
}

TEST_F(VentanaPresencia, ALastClockingThatCannotBeReadOffersNoOperation)
{
    plantilla(1);
    frmControlPresencia v;
    // The table is renamed once the window is built, so the buttons load as usual and the failure
    // comes when the right code makes the window look up the last clocking.
    pruebas::RenombrarTabla(empresa->bd(), empresa->ruta(QStringLiteral("01.MDB")), QStringLiteral("ControlPersonal"),
                            QStringLiteral("ControlPersonalFuera"));
    dialogos().responder(Respuesta::Aceptar);
    teclear(v, QStringLiteral("11"));
    v.s[0]->click();
    // One message and the keypad still there: without knowing the last clocking, the window cannot
    // tell an entry from an exit, so it offers neither.
    EXPECT_EQ(dialogos().textos().size(), 1);
    EXPECT_FALSE(v.frmAlta->isVisibleTo(&v));
    EXPECT_TRUE(v.Picture1->isVisibleTo(&v));
    // The table gets its name back at the end. The checks above are EXPECT and not ASSERT, so a
    // failed one does not leave the test before this line.
    pruebas::RenombrarTabla(empresa->bd(), empresa->ruta(QStringLiteral("01.MDB")), QStringLiteral("ControlPersonalFuera"),
                            QStringLiteral("ControlPersonal"));
}

TEST_F(VentanaPresencia, AnEmployeeWithoutACodeIsMatchedByAnEmptyEntryOnly)
{
    // Created with no code. Typing 0 is a wrong code and not the same as typing nothing; once the
    // box is cleared, the press is accepted.
    empleado(1, QStringLiteral("Sin código"));
    frmControlPresencia v;
    teclear(v, QStringLiteral("0"));
    v.s[0]->click();
    EXPECT_FALSE(v.frmAlta->isVisibleTo(&v));
    v.btnLimpiar->click();
    v.s[0]->click();
    EXPECT_TRUE(v.frmAlta->isVisibleTo(&v));
}

TEST_F(VentanaPresencia, FiveWrongCodesPauseThatEmployeesButton)
{
    plantilla(2);
    frmControlPresencia v;
    // Typed once for the five presses, since a wrong code stays in the box and each press tries it
    // again.
    teclear(v, QStringLiteral("99"));
    for (int i = 0; i < 4; ++i)
        v.s[0]->click();
    EXPECT_TRUE(v.s[0]->isEnabled());
    v.s[0]->click();
    EXPECT_FALSE(v.s[0]->isEnabled());
    // The count is kept for each employee, so a colleague can still clock in during the pause.
    EXPECT_TRUE(v.s[1]->isEnabled());
    EXPECT_TRUE(v.lblTexto->text().contains(QStringLiteral("espere 30 segundos"))) << v.lblTexto->text().toStdString();
    // Even the right code is not tried while paused.
    teclear(v, QStringLiteral("11"));
    // The handler is called directly because click does nothing on a disabled button. The handler
    // has to refuse by itself, even with the right code in the box.
    v.on_s_clicked(0);
    EXPECT_FALSE(v.frmAlta->isVisibleTo(&v));
    // Thirty seconds later the button takes codes again.
    FijarReloj(momento.addSecs(30));
    // The page is redrawn by hand, as moving the test clock does not make real time pass. Exactly
    // 30 seconds are enough to enable the button, and the 11 typed during the pause is still in
    // the box for the next press.
    v.MostrarPaginaEmpleados();
    EXPECT_TRUE(v.s[0]->isEnabled());
    v.s[0]->click();
    EXPECT_TRUE(v.frmAlta->isVisibleTo(&v));
}

TEST_F(VentanaPresencia, ReasonsAreAddedChosenAndRemovedWithoutTouchingTheObservation)
{
    plantilla(1);
    frmControlPresencia v;
    EXPECT_EQ(v.cmdPlantilla->count(), 0);
    // No answer is queued for this press, as no message is expected while the list is empty.
    v.cmdEliminar->click(); // nothing to remove: nothing asked
    v.txtObservaciones->setText(QStringLiteral("Médico"));
    dialogos().responder(Respuesta::Aceptar);
    v.cmdAgregar->click();
    // Single quotes this time, which would end a text literal if the reason were pasted into an
    // SQL statement.
    v.txtObservaciones->setText(QStringLiteral("Recado 'urgente'"));
    dialogos().responder(Respuesta::Aceptar);
    v.cmdAgregar->click();
    EXPECT_EQ(dialogos().textos(), QStringList({"Agregado", "Agregado"}));
    EXPECT_EQ(v.txtObservaciones->text(), QStringLiteral("Recado 'urgente'"));
    ASSERT_EQ(v.cmdPlantilla->count(), 2);
    EXPECT_EQ(v.cmdPlantilla->itemText(0), QStringLiteral("1 - Médico"));
    v.cmdPlantilla->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, which QComboBox keeps for a choice by the user, so
    // the slot is called by hand.
    v.on_cmdPlantilla_activated(0);
    EXPECT_EQ(v.txtObservaciones->text(), QStringLiteral("Médico"));
    dialogos().responder(Respuesta::Aceptar);
    v.cmdEliminar->click();
    EXPECT_EQ(dialogos().textos().last(), QStringLiteral("Eliminado"));
    EXPECT_EQ(v.cmdPlantilla->count(), 1);
    // The remaining reason keeps its number 2 after the first is removed: the number belongs to
    // the record and is not its place in the list.
    EXPECT_EQ(v.cmdPlantilla->itemText(0), QStringLiteral("2 - Recado 'urgente'"));
    EXPECT_EQ(v.txtObservaciones->text(), QStringLiteral("Médico"));
}

class VentanaInforme : public VentanaPresencia {
protected:
    void SetUp() override
    {
        VentanaPresencia::SetUp();
        // The base has just set the clock to 15 March; it is moved to February before any window
        // is built, because the report takes its opening month from it. The inherited TearDown
        // releases it.
        FijarReloj(QDateTime(QDate(2024, 2, 10), QTime(12, 0)));
        empleado(1, QStringLiteral("Ana"));
        empleado(2, QStringLiteral("Luis"));
        const QDate d(2024, 2, 12);
        // The 59 seconds are there on purpose: counted, the shift to 17:00 would last 7 h 59 min 1
        // s, about 7,98 hours, but the report is expected to show 8,00.
        RegistrarFichaje(empresa->bd(), kAccionEntrada, 1, QDateTime(d, QTime(9, 0, 59)), QString());
        RegistrarFichaje(empresa->bd(), kAccionSalida, 1, QDateTime(d, QTime(17, 0)), QStringLiteral("Fin"));
        RegistrarFichaje(empresa->bd(), kAccionEntrada, 2, QDateTime(d, QTime(22, 0)), QString());
        // This exit falls on the next day, so the pair must be joined across midnight: 22:00 to
        // 06:00 is 8 hours. The entry of 1 March that follows has no exit and lies outside
        // February.
        RegistrarFichaje(empresa->bd(), kAccionSalida, 2, QDateTime(d.addDays(1), QTime(6, 0)), QString());
        RegistrarFichaje(empresa->bd(), kAccionEntrada, 2, QDateTime(QDate(2024, 3, 1), QTime(9, 0)), QString());
    }
    static QStringList calculo(const FrmInformeControlPersonal& v)
    {
        // Each row becomes its action and its hours, columns 1 and 5. The separator and the total
        // are rows of the model too, with an empty action.
        QStringList r;
        auto& m = const_cast<FrmInformeControlPersonal&>(v).modelo();
        for (int f = 0; f < m.rowCount(); ++f)
            r << m.data(m.index(f, 1)).toString() + QLatin1Char('|') + m.data(m.index(f, 5)).toString();
        return r;
    }
};

TEST_F(VentanaInforme, ItOpensOnTheMonthAndEachFilterReadsAgain)
{
    FrmInformeControlPersonal v;
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Informe Control Personal"));
    // February of a leap year.
    EXPECT_EQ(v.txtFechaInicio->date(), QDate(2024, 2, 1));
    EXPECT_EQ(v.txtFechaFin->date(), QDate(2024, 2, 29));
    EXPECT_EQ(v.cmbCamareros->itemText(0), QStringLiteral("0 - [Sin Seleccionar]"));
    EXPECT_EQ(v.cmbEstado->currentText(), QStringLiteral("Entradas / Salidas"));
    // The hours stand on the exit row of each pair, and the last two rows are the line and the
    // sum, 8 + 8 = 16.
    EXPECT_EQ(calculo(v), QStringList({"Entrada|", "Salida|8,00", "Entrada|", "Salida|8,00", "|--------", "|16,00"}));
    EXPECT_TRUE(v.msfInforme->isColumnHidden(0));
    v.cmbCamareros->setCurrentIndex(2); // Luis
    EXPECT_EQ(calculo(v), QStringList({"Entrada|", "Salida|8,00", "|--------", "|8,00"}));
    v.cmbEstado->setCurrentIndex(1); // entries only: no pairs, no total
    EXPECT_EQ(calculo(v), QStringList({"Entrada|"}));
    // The filters add up: still Luis and entries only, now with March inside the range, so his
    // entry of the 1st joins the one of 12 February.
    v.txtFechaFin->setDate(QDate(2024, 3, 31));
    EXPECT_EQ(calculo(v), QStringList({"Entrada|", "Entrada|"}));
}

TEST_F(VentanaInforme, ExcellWritesTheListIntoTheDataFolderAndAPrintCancelledPrintsNothing)
{
    FrmInformeControlPersonal v;
    QStringList abiertos;
    // Takes the place of the step that opens the finished file, so no spreadsheet program starts
    // during the test, and notes the path it was given.
    v.abrirFichero = [&abiertos](const QString& ruta) { abiertos << ruta; };
    dialogos().responder(Respuesta::Aceptar);
    v.cmdExcell->click();
    const QString ruta = FrmInformeControlPersonal::FicheroExcel();
    EXPECT_TRUE(ruta.startsWith(empresa->carpeta()));
    EXPECT_TRUE(QFile::exists(ruta));
    EXPECT_EQ(abiertos, QStringList{ruta});
    ASSERT_EQ(dialogos().textos().size(), 1);
    EXPECT_TRUE(dialogos().textos()[0].startsWith(QStringLiteral("Se ha guardado el listado en el archivo:")));

    // An empty optional stands for a cancelled printer dialog. The call returns the previous
    // dialog, which is put back right after the press so that the replacement does not reach other
    // tests.
    const DialogoImpresora anterior = FijarDialogoImpresora([](const PropuestaImpresora&) {
        return std::optional<EleccionImpresora>();
    });
    v.cmdImprimir->click();
    FijarDialogoImpresora(anterior);
    // Still the one message from the spreadsheet: cancelling the print adds none.
    EXPECT_EQ(dialogos().textos().size(), 1);
}

} // namespace
