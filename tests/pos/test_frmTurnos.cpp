// The shifts master: what it shows, a new shift, the columns a save writes
// (never the opening's or the closing's), the employees rewritten with the
// shift, and the deletes it refuses or carries out with the employees.

#include "ApoyoTurnos.h"

#include "core/ModGlobales.h"
#include "pos/modTurnos.h"
#include "pos/ventanas/frmTurnos.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolBar>

#include <functional>

using namespace brv;

namespace {

// Puts the window under test on top of the company data from ConTurnos and reads it back as plain
// text. The checks compare what the window shows with what is stored, which turno and empleadosDe
// report.
class VentanaTurnos : public pruebas::ConTurnos {
protected:
    // Empty until a test calls abrir, so the database can be prepared or broken before the window
    // first reads it.
    std::unique_ptr<frmTurnos> ventana;
    frmTurnos& abrir()
    {
        ventana = std::make_unique<frmTurnos>();
        return *ventana;
    }
    // The window must go before the base takes its data down. The fixture's members are destroyed
    // only after TearDown has run, so leaving it to the pointer would be too late.
    void TearDown() override
    {
        ventana.reset();
        ConTurnos::TearDown();
    }
    // Index 0 is the code, 1 the name, 2 the hour, 3 the employee and 5 the state.
    QString campo(int i) const { return ventana->bdCampo[size_t(i)]->text(); }
    // The texts come in row order, whatever order the rows were ticked in, so the expected lists
    // are written in that order too.
    QStringList marcados() const
    {
        QStringList r;
        for (int i = 0; i < ventana->lstEmpleados->count(); ++i)
            if (ventana->lstEmpleados->item(i)->checkState() == Qt::Checked)
                r << ventana->lstEmpleados->item(i)->text();
        return r;
    }
    // A touch on the row (anywhere on it) of an employee.
    void pulsar(int fila)
    {
        QListWidget* l = ventana->lstEmpleados;
        // visualItemRect gives viewport coordinates, so the click goes to the viewport and not to
        // the list itself. The centre of the row lies away from the check box, which proves that
        // the whole row responds.
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(fila)).center());
    }
    // Column 0 holds the code padded to six digits: shift 3 reads "000003" here but "3" in
    // campo(0).
    QStringList lista() const
    {
        QStringList r;
        for (int i = 0; i < ventana->modeloLista().rowCount(); ++i)
            r << ventana->modeloLista().texto(i, 0);
        return r;
    }
};

TEST_F(VentanaTurnos, OpensOnTheHighestShiftWithItsTillEmployeesAndOpeningFields)
{
    abrir();
    EXPECT_EQ(ventana->windowTitle(), QStringLiteral("Turnos"));
    EXPECT_EQ(lista(), QStringList({"000001", "000002", "000003"}));
    EXPECT_EQ(campo(0), QStringLiteral("3"));
    EXPECT_EQ(campo(1), QStringLiteral("Noche"));
    EXPECT_EQ(ventana->cmbCaja->currentText(), QStringLiteral("1 - Caja Principal"));
    EXPECT_EQ(ventana->lstEmpleados->count(), 3);
    EXPECT_EQ(ventana->lstEmpleados->item(2)->text(), QStringLiteral("3 - Marta"));
    EXPECT_TRUE(marcados().isEmpty());
    EXPECT_EQ(campo(2), QString()); // an hour without a value shows empty
    ventana->IrRegistroAnterior();
    EXPECT_EQ(campo(1), QStringLiteral("Tarde"));
    EXPECT_EQ(marcados(), QStringList{"2 - Luis"});
    EXPECT_EQ(campo(2), QStringLiteral("21:00:00"));
    EXPECT_EQ(campo(3), QStringLiteral("0 - [Ninguno]"));
    EXPECT_EQ(campo(5), QStringLiteral("Cerrado"));
    EXPECT_EQ(ventana->cmbCaja->currentText(), QStringLiteral("2 - Cabina"));
    // Filling the fields while moving between shifts must not count as an edit.
    EXPECT_FALSE(ventana->Modificado());
    // These are the fields that belong to the opening and the closing, so they cannot be typed
    // into here.
    for (int i : {2, 3, 4, 5})
        EXPECT_TRUE(ventana->bdCampo[size_t(i)]->isReadOnly()) << i;
    // Separators are left out because they are actions of the toolbar too, but not buttons.
    const QStringList botones = [&] {
        QStringList r;
        for (QAction* a : ventana->toolFichero->actions())
            if (!a->isSeparator())
                r << a->objectName();
        return r;
    }();
    EXPECT_FALSE(botones.contains(QStringLiteral("duplicar")));
}

TEST_F(VentanaTurnos, ANewShiftIsStoredClosedWithItsTillAndEmployees)
{
    abrir();
    // The touches and the keyboard focus below need a window that is on screen with its rows laid
    // out.
    ventana->show();
    ventana->IrRegistroAnterior(); // shift 2, on "2 - Cabina"
    ventana->nuevo_registro();
    // The highest stored code is 3, so the new shift takes 4.
    EXPECT_EQ(campo(0), QStringLiteral("4"));
    EXPECT_EQ(campo(5), QStringLiteral("Cerrado"));
    EXPECT_EQ(ventana->cmbCaja->currentText(), QStringLiteral("2 - Cabina")); // kept from the shift shown
    ventana->bdCampo[1]->setText(QStringLiteral("Mañana"));
    EXPECT_EQ(marcados(), QStringList{"2 - Luis"}); // kept from the shift shown
    // Each touch flips one row. Starting from Luis alone, row 1 unticks him, row 0 ticks Ana and
    // row 2 ticks Marta.
    pulsar(1);
    pulsar(0);
    pulsar(2);
    EXPECT_EQ(marcados(), QStringList({"1 - Ana", "3 - Marta"}));
    // The space bar toggles the current row as a touch does.
    QApplication::setActiveWindow(ventana.get());
    // setFocus takes effect only in the active window, so activation is awaited before the list is
    // given the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
    ventana->lstEmpleados->setFocus();
    ventana->lstEmpleados->setCurrentRow(1);
    QTest::keyClick(ventana->lstEmpleados, Qt::Key_Space);
    EXPECT_EQ(marcados(), QStringList({"1 - Ana", "2 - Luis", "3 - Marta"}));
    // The second press undoes the first, so the save below stores what the touches left: employees
    // 1 and 3.
    QTest::keyClick(ventana->lstEmpleados, Qt::Key_Space);
    EXPECT_EQ(marcados(), QStringList({"1 - Ana", "3 - Marta"}));
    ASSERT_TRUE(ventana->guarda_registro());
    // The row reads code, name, state, date, hour, employee, opening amount and till. 1899-12-30
    // is day zero of the database's date type, so that column carries only a time of day.
    EXPECT_EQ(turno(4),
              QStringLiteral("4|Mañana|Cerrado|2024-03-15 00:00:00|1899-12-30 10:30:00|0 - [Ninguno]|0|2 - Cabina"));
    EXPECT_EQ(empleadosDe(4), QList<int>({1, 3}));
    // The new shift started from the marks of shift 2, whose own employees must stay as they were.
    EXPECT_EQ(empleadosDe(2), QList<int>({2}));
    EXPECT_EQ(lista().last(), QStringLiteral("000004"));
}

// The window shows a shift; meanwhile the cash closing closes it, or the
// shift opening opens it. Saving the window's own change keeps theirs.
TEST_F(VentanaTurnos, ASaveWritesOnlyTheColumnsTheMasterOwns)
{
    // Each case names the shift on screen, a change made in the database behind the window, an
    // edit made in the window, and the row and employees expected once both have happened.
    const struct {
        const char* nombre;
        int turno;
        std::function<void(dao::Database&)> entretanto;
        std::function<void(frmTurnos&)> cambio;
        QString fila;
        QList<int> empleados;
    } casos[] = {
        {"closed by the cash closing meanwhile", 1,
         [](dao::Database& bd) {
             // Date literals between # signs are written month first. The expected row keeps this
             // state, date, hour and employee beside the name typed in the window.
             bd.Execute(QStringLiteral("UPDATE [Turnos] SET [Estado]='Cerrado',[Fecha]=#03/15/2024#,"
                                       "[Hora]=#12/30/1899 20:15:00#,[Empleado]='2' WHERE [Codigo]=1"));
         },
         [](frmTurnos& v) { v.bdCampo[1]->setText(QStringLiteral("Mañanas")); },
         QStringLiteral("1|Mañanas|Cerrado|2024-03-15 00:00:00|1899-12-30 20:15:00|2|0|1 - Caja Principal"), {1}},
        {"opened by the shift opening meanwhile", 2,
         [](dao::Database& bd) { ASSERT_TRUE(AbrirTurno(bd, 2, {QStringLiteral("3"), 40.0})); },
         [](frmTurnos& v) { v.cmbCaja->setCurrentIndex(0); emit v.cmbCaja->activated(0); },
         QStringLiteral("2|Tarde|Abierto|2024-03-15 00:00:00|1899-12-30 10:30:00|3|40|1 - Caja Principal"), {2}},
        {"only the employees changed", 2, [](dao::Database&) {},
         [](frmTurnos& v) {
             // Employees go from {2} to {1, 3} while the shift's own row stays the same, so ticks
             // alone must be enough to mark the window as modified.
             v.lstEmpleados->item(0)->setCheckState(Qt::Checked);
             v.lstEmpleados->item(1)->setCheckState(Qt::Unchecked);
             v.lstEmpleados->item(2)->setCheckState(Qt::Checked);
         },
         QStringLiteral("2|Tarde|Cerrado|2024-03-14 00:00:00|1899-12-30 21:00:00|0 - [Ninguno]|0|2 - Cabina"), {1, 3}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Every case starts from fresh data, since two of them change shift 2. The window is
        // closed first because the data it works on is about to be replaced.
        ventana.reset();
        pruebas::ConTurnos::TearDown();
        pruebas::ConTurnos::SetUp();
        abrir();
        ASSERT_TRUE(ventana->buscarYMostrar(QString::number(c.turno)));
        // This runs with the shift already on screen, so the window holds outdated values for the
        // columns changed here. A save that wrote them all would put the old ones back.
        c.entretanto(empresa->bd());
        c.cambio(*ventana);
        EXPECT_TRUE(ventana->Modificado());
        ASSERT_TRUE(ventana->guarda_registro());
        EXPECT_EQ(turno(c.turno), c.fila);
        EXPECT_EQ(empleadosDe(c.turno), c.empleados);
        // The window now shows what is stored.
        EXPECT_EQ(campo(5), c.fila.section(QLatin1Char('|'), 2, 2));
        EXPECT_TRUE(dialogos().textos().isEmpty());
    }
}

// A read that fails is shown, and no save rewrites a shift's employees from
// what could not be read (the list of employees, or the shift's own): the
// rewrite would delete them. The shift saves again once read anew.
TEST_F(VentanaTurnos, EmployeesThatCouldNotBeReadAreNeverSavedOver)
{
    const struct {
        const char* nombre;
        std::function<void()> romper, arreglar; // the read made to fail, and mended
        bool alAbrir;                          // the read that fails is the opening's; else showing shift 2's
        const char* rechazo;
    } casos[] = {
        {"the employee list",
         [this] { pruebas::RenombrarTabla(empresa->ruta(QStringLiteral("01.MDB")), "Empleados", "Empleados fuera"); },
         [this] { pruebas::RenombrarTabla(empresa->ruta(QStringLiteral("01.MDB")), "Empleados fuera", "Empleados"); },
         true, "No se ha podido leer la lista de empleados y cajas"},
        {"the shift's employees",
         [this] { empresa->bd().Execute(QStringLiteral("ALTER TABLE [Empleados a Turnos] DROP COLUMN [Empleado]")); },
         [this] {
             // A column added again comes back null in every existing row, so the employee of
             // shift 2 is written back by hand.
             empresa->bd().Execute(QStringLiteral("ALTER TABLE [Empleados a Turnos] ADD COLUMN [Empleado] LONG"));
             empresa->bd().Execute(QStringLiteral("UPDATE [Empleados a Turnos] SET [Empleado]=2 WHERE [Turno]=2"));
         },
         false, "No se han podido leer los empleados de este turno"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The stored row as it was, to prove later that a refused save leaves even the name alone.
        const QString antes = turno(2);
        dialogos().responder(Respuesta::Aceptar);
        // The employee list is read on opening and a shift's own employees on showing it, so the
        // break comes before one or the other. Both are mended before the save, so a refusal can
        // come only from what the window failed to read, not from a table that is still broken.
        if (c.alAbrir) {
            c.romper();
            abrir();
            c.arreglar();
            ventana->IrRegistroAnterior();
        } else {
            abrir();
            c.romper();
            ventana->IrRegistroAnterior();
            c.arreglar();
        }
        // One message only: after a failed opening, moving to shift 2 adds no second one.
        ASSERT_EQ(dialogos().textos().size(), 1);
        EXPECT_TRUE(dialogos().textos()[0].startsWith(QStringLiteral("Se ha producido el error")))
            << dialogos().textos()[0].toStdString();
        // Clears the recorded messages, so that the count after the save starts from zero.
        dialogos().reiniciar();
        ASSERT_EQ(campo(0), QStringLiteral("2"));

        ventana->bdCampo[1]->setText(QStringLiteral("Tarde larga"));
        dialogos().responder(Respuesta::Aceptar);
        EXPECT_FALSE(ventana->guarda_registro());
        ASSERT_EQ(dialogos().textos().size(), 1);
        EXPECT_TRUE(dialogos().textos()[0].startsWith(QString::fromUtf8(c.rechazo))) << dialogos().textos()[0].toStdString();
        EXPECT_EQ(turno(2), antes);
        EXPECT_EQ(empleadosDe(2), QList<int>({2}));
        dialogos().reiniciar();

        // Cancelling drops the typed name along with the failed read, which is why the name is
        // entered again before the save that now succeeds.
        if (!c.alAbrir) {
            ventana->cancela_registro(); // shown anew, its employees read
            EXPECT_EQ(marcados(), QStringList{"2 - Luis"});
            ventana->bdCampo[1]->setText(QStringLiteral("Tarde larga"));
            EXPECT_TRUE(ventana->guarda_registro());
            EXPECT_EQ(empleadosDe(2), QList<int>({2}));
        }
        ventana.reset();
    }
}

TEST_F(VentanaTurnos, DeletingAShiftRemovesItsEmployees)
{
    abrir();
    ventana->IrRegistroAnterior();
    ASSERT_EQ(campo(0), QStringLiteral("2"));
    // The answer is set before the call because the confirmation is asked inside elimina_registro.
    dialogos().responder(Respuesta::Si);
    ventana->elimina_registro();
    EXPECT_EQ(dialogos().textos(), QStringList{QStringLiteral("Confirma la eliminación del turno \n2 - Tarde")});
    EXPECT_EQ(turno(2), QStringLiteral("<no existe>"));
    EXPECT_TRUE(empleadosDe(2).isEmpty());
    // The delete must reach only the employees of the shift removed.
    EXPECT_EQ(empleadosDe(1), QList<int>({1}));
    EXPECT_EQ(campo(0), QStringLiteral("1")); // the previous shift is shown
    EXPECT_EQ(lista(), QStringList({"000001", "000003"}));
}

TEST_F(VentanaTurnos, ShiftZeroAndTheLastShiftAreNeverDeleted)
{
    const struct {
        const char* nombre;
        const char* borrar; // rows deleted first
        int mostrar;
        const char* aviso;
    } casos[] = {
        {"shift 0", "", 0, "Imposible eliminar el turno con este código."},
        {"the only shift left", "[Codigo]<>1", 1, "Imposible eliminar, debe existir al menos un turno."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        ventana.reset();
        dialogos().reiniciar();
        pruebas::ConTurnos::TearDown();
        pruebas::ConTurnos::SetUp();
        // Shift 0 is added in both cases. In the first it sits beside three others, so the refusal
        // is due to its code and not to being the last. In the second the condition [Codigo]<>1
        // removes it with the rest, leaving shift 1 alone.
        empresa->insertar(QStringLiteral("Turnos"), {{"Codigo", 0}, {"Nombre", "Guardia"}, {"Estado", "Cerrado"},
                                                     {"Empleado", "0"}, {"Caja", "1 - Caja Principal"}});
        if (*c.borrar)
            empresa->bd().Execute(QStringLiteral("DELETE * FROM [Turnos] WHERE ") + QString::fromUtf8(c.borrar));
        abrir();
        ASSERT_TRUE(ventana->buscarYMostrar(QString::number(c.mostrar)));
        dialogos().responder(Respuesta::Aceptar);
        ventana->elimina_registro();
        // The refusal is the only message, so no confirmation was asked before it.
        EXPECT_EQ(dialogos().textos(), QStringList{QString::fromUtf8(c.aviso)});
        EXPECT_NE(turno(c.mostrar), QStringLiteral("<no existe>"));
    }
}

} // namespace
