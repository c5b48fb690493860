// The employees window offscreen through its commands: a new employee's
// defaults, the clock code written only when typed and never shown back, a
// copy that gets no clock code, the flag that keeps an employee off the
// ticket screen, and deleting an employee that tickets and payments carry.

#include "apoyo/EmpresaPrueba.h"
#include "core/ModGlobales.h"
#include "core/Reloj.h"
#include "core/UtilidadesSistema.h"
#include "masters/modEmpleados.h"
#include "masters/ventanas/frmEmpleados.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace brv;

namespace {

// Each test runs as user "ana" in company 01, with rights C51 to C54 and a fixed date. Tests seed
// rows straight into the table through empleado(), act through the window and read the table back
// through columna() and filas(), so what was stored is checked apart from what the window shows.
class VentanaEmpleados : public pruebas::ConEmpresa {
protected:
    void SetUp() override
    {
        ConEmpresa::SetUp();
        CodigoEmpresa = QStringLiteral("01");
        // With the clock fixed at 5 March 2024, the date of a new employee can be compared with
        // the literal "05-03-2024".
        FijarReloj(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
        empresa->baseUsuarios();
        empresa->usuario(QStringLiteral("ana"), QString(),
                         {QStringLiteral("C51"), QStringLiteral("C52"), QStringLiteral("C53"), QStringLiteral("C54")});
        UsuarioActual = QStringLiteral("ana");
    }
    void TearDown() override
    {
        // The window goes first, while the user, the company code and the test company it was
        // opened under are still in place.
        ventana.reset();
        UsuarioActual.clear();
        CodigoEmpresa.clear();
        // These settings outlive the test object, so the fixed date has to be taken back or it
        // would carry into later tests of the same process.
        FijarReloj({});
        ConEmpresa::TearDown();
    }
    void empleado(qint32 codigo, const QString& nombre, const QVariantMap& mas = {})
    {
        QVariantMap fila{{"Codigo", codigo}, {"Nombre", nombre}};
        // QVariantMap::insert replaces a key already present, so a test can also override the code
        // or name through `mas`.
        for (auto it = mas.begin(); it != mas.end(); ++it)
            fila.insert(it.key(), it.value());
        empresa->insertar(kTablaEmpleados, fila);
    }
    QVariant columna(qint32 codigo, const QString& nombre)
    {
        // A column name cannot be a query parameter, so it is put into the text; the brackets
        // allow names with spaces such as "No Mostrar en Tickets".
        dao::Recordset rs = empresa->bd().OpenRecordset(
            QStringLiteral("SELECT [%1] FROM [Empleados] WHERE [Codigo]=?").arg(nombre), {codigo}, dao::dbOpenSnapshot);
        // A missing row gives a text of its own, so it cannot be mistaken for a row whose column
        // is empty.
        return rs.Eof() ? QVariant(QStringLiteral("<sin fila>")) : rs.value(0);
    }
    qint64 filas()
    {
        dao::Recordset rs = empresa->bd().OpenRecordset(QStringLiteral("SELECT Count(*) FROM [Empleados]"), {},
                                                        dao::dbOpenSnapshot);
        return rs.value(0).toLongLong();
    }
    frmEmpleados& abrir(const QString& codigo = QString())
    {
        ventana = std::make_unique<frmEmpleados>();
        // Without a code the window stays on whatever it shows when opened. EXPECT is used because
        // ASSERT returns without a value and does not compile in a function that returns one.
        if (!codigo.isEmpty())
            EXPECT_TRUE(ventana->buscarYMostrar(codigo));
        return *ventana;
    }
    std::unique_ptr<frmEmpleados> ventana;
};

TEST_F(VentanaEmpleados, ANewEmployeeStartsWithTodayShownAndATypedClockCodeIsStoredOnlyInItsOneWayForm)
{
    frmEmpleados& v = abrir();
    ASSERT_FALSE(v.HayRegistros());
    v.nuevo_registro();
    EXPECT_EQ(v.textoCampo(0), "1");
    EXPECT_EQ(v.textoCampo(13), "05-03-2024");
    EXPECT_FALSE(v.chkNoMostrar->isChecked());
    v.campo(1)->setText(QStringLiteral("Eva"));
    // Real key presses are sent because setText would not emit textEdited.
    QTest::keyClicks(v.txtContrados, QStringLiteral("2468"));
    ASSERT_TRUE(v.guarda_registro());

    const QString guardado = columna(1, "Contrados").toString();
    EXPECT_FALSE(guardado.isEmpty());
    EXPECT_FALSE(guardado.contains("2468"));
    EXPECT_TRUE(CodigoFichajeCorrecto(empresa->bd(), 1, QStringLiteral("2468")));
    EXPECT_FALSE(CodigoFichajeCorrecto(empresa->bd(), 1, QStringLiteral("2469")));
    // Read back, the window tells only that a code is set.
    EXPECT_TRUE(v.txtContrados->text().isEmpty());
    EXPECT_EQ(v.etiContrados->text(), "Código asignado");
}

TEST_F(VentanaEmpleados, SavingWithoutTypingACodeKeepsTheStoredOneAndTypingOneReplacesIt)
{
    // The column holds the converted form, so the seed goes through the same function instead of
    // storing "1111" as it is.
    empleado(3, "Luis", {{"Contrados", FormaGuardadaCodigoFichaje(QStringLiteral("1111"))}});
    // Comparing the whole stored text later shows that the column was left untouched, which is
    // stricter than asking whether 1111 still matches.
    const QString antes = columna(3, "Contrados").toString();
    frmEmpleados& v = abrir("3");
    EXPECT_EQ(v.etiContrados->text(), "Código asignado");
    v.campo(1)->setText(QStringLiteral("Luis Pérez"));
    ASSERT_TRUE(v.guarda_registro());
    EXPECT_EQ(columna(3, "Nombre").toString(), "Luis Pérez");
    EXPECT_EQ(columna(3, "Contrados").toString(), antes);

    QTest::keyClicks(v.txtContrados, QStringLiteral("2222"));
    // Typing in the clock code box is enough to mark the record modified, with no other field
    // changed.
    EXPECT_TRUE(v.Modificado());
    ASSERT_TRUE(v.guarda_registro());
    EXPECT_FALSE(CodigoFichajeCorrecto(empresa->bd(), 3, QStringLiteral("1111")));
    EXPECT_TRUE(CodigoFichajeCorrecto(empresa->bd(), 3, QStringLiteral("2222")));
}

TEST_F(VentanaEmpleados, ADuplicateCopiesTheRecordButGetsNoClockCode)
{
    empleado(1, "Eva", {{"Contrados", FormaGuardadaCodigoFichaje(QStringLiteral("2468"))},
                        {"No Mostrar en Tickets", true},
                        {"Comision", 12.5}});
    frmEmpleados& v = abrir("1");
    // The answer is queued beforehand because duplica_registro asks for the new code while it
    // runs; the copy becomes employee 5.
    dialogos().responderTexto(QStringLiteral("5"));
    v.duplica_registro();

    EXPECT_EQ(columna(5, "Nombre").toString(), "Eva");
    EXPECT_TRUE(columna(5, "No Mostrar en Tickets").toBool());
    EXPECT_DOUBLE_EQ(columna(5, "Comision").toDouble(), 12.5);
    EXPECT_FALSE(HayCodigoFichaje(columna(5, "Contrados")));
    // Without a code only the empty entry is accepted, never the original's code.
    EXPECT_FALSE(CodigoFichajeCorrecto(empresa->bd(), 5, QStringLiteral("2468")));
    EXPECT_TRUE(CodigoFichajeCorrecto(empresa->bd(), 1, QStringLiteral("2468")));
}

TEST_F(VentanaEmpleados, TheTicketScreenFlagMarksTheRecordModifiedAndCancelShowsTheStoredValue)
{
    // The postal code is stored as the number 8001 and shown padded to five digits, "08001"; the
    // last check makes sure that saving turns it back into the same number.
    empleado(2, "Ana", {{"Codigo Postal", 8001}});
    frmEmpleados& v = abrir("2");
    EXPECT_EQ(v.textoCampo(4), "08001");
    EXPECT_FALSE(v.Modificado());
    v.chkNoMostrar->setChecked(true);
    EXPECT_TRUE(v.Modificado());
    // While a change is pending the code field is locked, so the edit cannot be saved under
    // another employee's code.
    EXPECT_FALSE(v.campo(0)->isEnabled());
    v.cancela_registro();
    EXPECT_FALSE(v.chkNoMostrar->isChecked());
    v.chkNoMostrar->setChecked(true);
    ASSERT_TRUE(v.guarda_registro());
    EXPECT_TRUE(columna(2, "No Mostrar en Tickets").toBool());
    EXPECT_EQ(columna(2, "Codigo Postal").toInt(), 8001);
}

TEST_F(VentanaEmpleados, DeletingAnEmployeeThatTicketsAndPaymentsCarryWarnsWithTheirCountAndNoKeepsIt)
{
    // Employee 0 is needed for the second half and makes up the two rows that filas() must find
    // both times.
    empleado(0, "Sin asignar");
    empleado(7, "Marta");
    // Ticket 1 names her on its header, ticket 2 on one line only, ticket 3 not at all.
    empresa->insertar("Cabecera Tickets de Venta", {{"Numero", 1}, {"Empleado", 7}});
    empresa->insertar("Cabecera Tickets de Venta", {{"Numero", 2}, {"Empleado", 0}});
    empresa->insertar("Lineas Tickets de Venta", {{"Numero", 2}, {"Linea", 1}, {"Empleado", 7}});
    // Two lines of the same ticket carry her, yet the question must say 2 tickets: ticket 1
    // through its header and ticket 2 once. Counting matching rows would give 3.
    empresa->insertar("Lineas Tickets de Venta", {{"Numero", 2}, {"Linea", 2}, {"Empleado", 7}});
    empresa->insertar("Cabecera Tickets de Venta", {{"Numero", 3}, {"Empleado", 0}});
    empresa->insertar("Pagos a Empleados", {{"Numero Pago", 1}, {"Empleado", 7}});

    frmEmpleados& v = abrir("7");
    dialogos().responder(Respuesta::No);
    v.elimina_registro();
    ASSERT_FALSE(dialogos().preguntas().empty());
    const QString pregunta = dialogos().preguntas().back().texto;
    EXPECT_TRUE(pregunta.startsWith("Confirma la eliminación del empleado \n7 - Marta")) << pregunta.toStdString();
    EXPECT_TRUE(pregunta.contains("2 ticket(s) de venta y 1 pago(s)")) << pregunta.toStdString();
    EXPECT_EQ(filas(), 2);

    // Employee 0 is never deleted.
    dialogos().reiniciar();
    ASSERT_TRUE(v.buscarYMostrar("0"));
    // Accepting only closes the notice. The single recorded dialog shows that no confirmation was
    // asked besides it.
    dialogos().responder(Respuesta::Aceptar);
    v.elimina_registro();
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_EQ(dialogos().preguntas()[0].texto, "Imposible eliminar el empleado con este código.");
    EXPECT_EQ(filas(), 2);
}

// A double click on the e-mail writes one message to that address alone.
TEST_F(VentanaEmpleados, ADoubleClickOnTheMailOpensItOnce)
{
    // Left as they are, "?" and "=" would start a bcc field in a mailto link. Encoded as %3F and
    // %3D they stay part of the one address.
    empleado(4, "Rosa", {{"E-Mail", "rosa@x.es?bcc=otro@x.es"}});
    QStringList abiertos;
    // The replacement records the target and starts no mail program. It holds a reference to the
    // local list, so it must be removed before the test returns.
    FijarEjecutarShell([&](const QString& destino, const QString&) {
        abiertos << destino;
        return true;
    });
    frmEmpleados& v = abrir("4");
    // The window is shown and laid out first, since mouseDClick aims at the centre of the field.
    v.show();
    QApplication::processEvents();
    QTest::mouseDClick(v.campo(11), Qt::LeftButton);
    EXPECT_EQ(abiertos, QStringList({"mailto:rosa@x.es%3Fbcc%3Dotro@x.es"}));
    FijarEjecutarShell({});
}

} // namespace
