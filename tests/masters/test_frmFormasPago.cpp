// The payment methods window offscreen: the plan's percentages squared to
// 100 on saving (and refused when they cannot be), the rows that follow the
// count, the point-of-sale flag, the rights of each command, the method 0
// that stays, the duplicate of the stored record under a two-digit code,
// the codes proposed once 99 is taken, the customers and suppliers tabs,
// and the opening by name.

#include "apoyo/EmpresaPrueba.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "masters/modFormasPago.h"
#include "masters/ventanas/RegistroMaestros.h"
#include "masters/ventanas/frmFormasPago.h"
#include "platform/print/Impresoras.h"
#include "platform/print/Superficie.h"

#include <QApplication>
#include <QHeaderView>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QProcess>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace brv;

namespace {

// The window's four rights. Going by the tests below, C52 covers adding and duplicating, C53
// saving a change, C54 deleting and C51 opening a customer or supplier from its tab. The user ana
// holds the whole list.
const QStringList kDerechosFp{"C51", "C52", "C53", "C54"};

// Works on a copy, so the shared list keeps its four entries whichever right is taken out.
QStringList TodosMenosFp(const QString& quitado)
{
    QStringList r = kDerechosFp;
    r.removeAll(quitado);
    return r;
}

// Every test starts from a company holding methods 0, 1 and 3 with ana as the current user. The
// gap at code 2 matters: one test expects it to be proposed, and another expects moving back from
// 3 to land on 1.
class VentanaFormasPago : public pruebas::ConEmpresa {
protected:
    void SetUp() override
    {
        ConEmpresa::SetUp();
        empresa->baseUsuarios();
        empresa->usuario(QStringLiteral("ana"), QString(), kDerechosFp);
        UsuarioActual = QStringLiteral("ana");
        forma(0, "Contado", {{0, 100}});
        forma(1, "Giro 30", {{30, 100}});
        forma(3, "30-60", {{30, 50}, {60, 50}});
        RegistrarVentana(QStringLiteral("frmClientes"),
                         [this](const AperturaVentana& a) { abiertos << "frmClientes " + a.CodigoBusqueda; });
    }
    // The window goes first, while the company it works on is still there. The window registry and
    // the current user are global, so both are cleared; the registered callback also captures this
    // fixture and must not outlive it.
    void TearDown() override
    {
        v.reset();
        OlvidarVentanas();
        UsuarioActual.clear();
        ConEmpresa::TearDown();
    }
    // Stores a method directly in the table, bypassing the window and its checks. The instalment
    // count is the length of the list, and each pair is days and percentage: {{30, 50}, {60, 50}}
    // gives a count of 2, with 30 and 50 in the columns numbered 1 and 60 and 50 in those numbered
    // 2. The point-of-sale flag is not set.
    void forma(int codigo, const char* nombre, const std::vector<std::pair<int, double>>& pagos)
    {
        QVariantMap fila{{"Codigo", codigo}, {"Nombre", QString::fromUtf8(nombre)}, {"Numero Pagos", int(pagos.size())}};
        for (size_t k = 0; k < pagos.size(); ++k) {
            fila.insert(QStringLiteral("Dias Pago %1").arg(k + 1), pagos[k].first);
            fila.insert(QStringLiteral("Porcentaje Pago %1").arg(k + 1), pagos[k].second);
        }
        empresa->insertar(QStringLiteral("Formas de Pago"), fila);
    }
    // Adds a customer or a supplier depending on the table name, tied to its payment method by
    // code. No telephone is given, which the customers tab test relies on.
    void persona(const char* tabla, int codigo, const char* nombre, int formaPago)
    {
        empresa->insertar(QString::fromUtf8(tabla), {{"Codigo", codigo},
                                                     {"Razon Social", QString::fromUtf8(nombre)},
                                                     {"Poblacion", "Getxo"},
                                                     {"Forma de Pago", formaPago}});
    }
    // Puts a new window in v, replacing the one there; with no code it is left as constructed. The
    // check is an EXPECT because the fatal ASSERT form needs a function returning void.
    frmFormasPago& abrir(const QString& codigo = QString())
    {
        v = std::make_unique<frmFormasPago>();
        if (!codigo.isEmpty()) {
            EXPECT_TRUE(v->buscarYMostrar(codigo));
        }
        return *v;
    }
    // For tests that depend on focus or keys. Qt delivers focus changes in the active window, so
    // the window is shown and activated, and its pending events processed, before the test touches
    // a field.
    frmFormasPago& abrirVisible(const QString& codigo)
    {
        abrir(codigo);
        v->show();
        QApplication::setActiveWindow(v.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(v.get()));
        QApplication::processEvents();
        return *v;
    }
    // Every method: "code|name|count|TPV|days 1|percent 1|...|days n|percent n" up to `pagos` instalments.
    QStringList formas(int pagos = 3)
    {
        // Reads the table rather than the window, so it shows what was really stored. With two
        // instalments method 3 comes out as "3|30-60|2|No|30|50|60|50". Rows are in code order,
        // which lets tests pick one by position, and two snapshots can be compared to prove
        // nothing was written.
        QStringList r;
        dao::Recordset rs = empresa->bd().OpenRecordset(QStringLiteral("SELECT * FROM [Formas de Pago] ORDER BY [Codigo]"),
                                                        dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList c{rs("Codigo").toString(), rs("Nombre").toString(), rs("Numero Pagos").toString(),
                          rs("Mostrar en TPV").toBool() ? "Si" : "No"};
            for (int k = 1; k <= pagos; ++k)
                c << rs(QStringLiteral("Dias Pago %1").arg(k)).toString()
                  << QString::number(rs(QStringLiteral("Porcentaje Pago %1").arg(k)).toDouble());
            r << c.join('|');
        }
        return r;
    }
    // Reads through v, so a window must be open; the same holds for the setter below.
    QString texto(int i) const { return v->textoCampo(i); }
    // Changes the text without moving the focus. Tests about what happens on leaving a field have
    // to move the focus themselves.
    void poner(int i, const QString& t) { v->campo(i)->setText(t); }
    static QString celda(const QTableView* t, int fila, int columna)
    {
        return t->model()->index(fila, columna).data().toString();
    }
    std::unique_ptr<frmFormasPago> v;
    QStringList abiertos;
};

// When the percentages do not reach 100, the last instalment takes what the others leave: 33,33
// twice makes 66,66, so the third is stored as 33.34; 30 leaves 70; a single empty one becomes
// 100. The user is told when that happens and hears nothing when the sum was already right.
TEST_F(VentanaFormasPago, ThePercentagesOfASavedPlanAddUpToAHundred)
{
    const QString aviso = kAvisoPorcentajesPagos;
    struct Caso {
        const char* nombre;
        int numeroPagos;
        std::vector<const char*> porcentajes;
        bool avisa;
        std::vector<double> guardados; // instalments 1 to n as stored
    };
    // Eleven times 8,33 is 91,63, and 8,37 brings it to exactly 100. Adding twelve decimal
    // fractions in binary can drift in the last digits, and that drift must not set off the
    // notice.
    std::vector<const char*> doce(11, "8,33");
    doce.push_back("8,37");
    const Caso casos[] = {
        {"33,33 33,33 33,34", 3, {"33,33", "33,33", "33,34"}, false, {33.33, 33.33, 33.34}},
        {"33,33 three times", 3, {"33,33", "33,33", "33,33"}, true, {33.33, 33.33, 33.34}},
        {"30 and 30", 2, {"30", "30"}, true, {30, 70}},
        {"one left empty", 1, {""}, true, {100}},
        {"8,33 eleven times and 8,37", 12, doce, false, {}},
        {"25 four times", 4, {"25", "25", "25", "25"}, false, {25, 25, 25, 25}},
        {"none", 0, {}, false, {}},
    };
    // The cases share method 3 and each one saves it, so a case starts from the plan the previous
    // one stored, not from the original 30-60.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        dialogos().reiniciar();
        abrir(QStringLiteral("3"));
        // The count goes in before the rows, since it decides how many of them belong to the plan.
        poner(1, QString::number(c.numeroPagos));
        for (size_t k = 0; k < c.porcentajes.size(); ++k) {
            poner(CampoDiasPago(int(k) + 1), QString::number(30 * (k + 1)));
            poner(CampoPorcentajePago(int(k) + 1), QString::fromUtf8(c.porcentajes[k]));
        }
        // Answers are queued before the action that brings up the dialog, because the save does
        // not return until the dialog has been answered.
        if (c.avisa)
            dialogos().responder(Respuesta::Aceptar);
        ASSERT_TRUE(v->guarda_registro());
        // The whole list of texts is compared, so a notice in a case that should be silent fails
        // as surely as a missing one.
        EXPECT_EQ(dialogos().textos(), c.avisa ? QStringList{aviso} : QStringList{});
        dao::Recordset rs = empresa->bd().OpenRecordset(
            QStringLiteral("SELECT * FROM [Formas de Pago] WHERE [Codigo]=3"), {}, dao::dbOpenSnapshot);
        EXPECT_EQ(rs("Numero Pagos").toInt(), c.numeroPagos);
        // The comparison tolerates a difference in the last bits, as a remainder such as 100 minus
        // 66.66 need not be the same double as the literal 33.34. The case of twelve instalments
        // lists no expected values and skips this loop.
        for (size_t k = 0; k < c.guardados.size(); ++k)
            EXPECT_DOUBLE_EQ(rs(QStringLiteral("Porcentaje Pago %1").arg(k + 1)).toDouble(), c.guardados[k]) << k;
        // Past the count, nothing.
        for (int k = c.numeroPagos + 1; k <= 12; ++k) {
            EXPECT_EQ(rs(QStringLiteral("Dias Pago %1").arg(k)).toInt(), 0) << k;
            EXPECT_EQ(rs(QStringLiteral("Porcentaje Pago %1").arg(k)).toDouble(), 0) << k;
        }
        v.reset();
    }
}

// Three plans the last instalment cannot put right: a count above 12, earlier percentages that
// already make 120, and -20 with 120, which does add up to 100 and so is caught by the range of
// the single percentage, not by the sum.
TEST_F(VentanaFormasPago, APlanThatCannotAddUpIsRefusedAndNothingIsWritten)
{
    struct Caso {
        const char* nombre;
        const char* numeroPagos;
        std::vector<const char*> porcentajes;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"thirteen instalments", "13", {}, "El número de pagos no puede ser mayor que 12."},
        {"60 and 60 before the last", "3", {"60", "60", ""},
         "Los porcentajes de los pagos anteriores al último ya suman más del 100%: corríjalos antes de guardar."},
        {"a negative first", "2", {"-20", "120"}, "El porcentaje del pago 1 ha de estar entre 0 y 100."},
    };
    const QStringList antes = formas();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        dialogos().reiniciar();
        abrir(QStringLiteral("3"));
        poner(1, QString::fromUtf8(c.numeroPagos));
        for (size_t k = 0; k < c.porcentajes.size(); ++k)
            poner(CampoPorcentajePago(int(k) + 1), QString::fromUtf8(c.porcentajes[k]));
        dialogos().responder(Respuesta::Aceptar);
        EXPECT_FALSE(v->guarda_registro());
        EXPECT_EQ(dialogos().textos().last(), QString::fromUtf8(c.mensaje));
        // A refused save leaves the window as typed and still marked as modified, so the user can
        // correct the plan instead of entering it again.
        EXPECT_TRUE(v->Modificado());
        EXPECT_EQ(texto(1), QString::fromUtf8(c.numeroPagos));
        EXPECT_EQ(formas(), antes);
        v.reset();
    }
}

// The rows react when the count field loses the focus, not while it is being typed, which is why
// the test keeps moving between field 1 and field 2.
TEST_F(VentanaFormasPago, TheInstalmentRowsFollowTheCountAndPastItStoreZero)
{
    // A stored row with values past its count shows them empty.
    empresa->bd().Execute(QStringLiteral("UPDATE [Formas de Pago] SET [Dias Pago 3]=90, [Porcentaje Pago 3]=10 "
                                         "WHERE [Codigo]=3"));
    frmFormasPago& f = abrirVisible(QStringLiteral("3"));
    EXPECT_EQ(texto(CampoPorcentajePago(2)), QStringLiteral("50"));
    // Instalment 3 has 90 days and 10 percent in the table, but the count is 2, so its row is
    // blank and closed.
    EXPECT_EQ(texto(CampoDiasPago(3)), QString());
    EXPECT_FALSE(f.campo(CampoDiasPago(3))->isEnabled());
    EXPECT_TRUE(f.campo(CampoPorcentajePago(2))->isEnabled());

    // Lowering the count to 1 and leaving the field empties and closes row 2.
    f.campo(1)->setFocus();
    poner(1, QStringLiteral("1"));
    f.campo(2)->setFocus();
    EXPECT_EQ(texto(CampoPorcentajePago(2)), QString());
    EXPECT_FALSE(f.campo(CampoPorcentajePago(2))->isEnabled());
    // An empty count leaves the rows as they are.
    f.campo(1)->setFocus();
    poner(1, QString());
    f.campo(2)->setFocus();
    EXPECT_TRUE(f.campo(CampoPorcentajePago(1))->isEnabled());
    // The count is put back to 1 so that the save further down has a plan with one instalment.
    poner(1, QStringLiteral("1"));
    // A percentage is shown as the formatter shows it once left.
    f.campo(CampoPorcentajePago(1))->setFocus();
    poner(CampoPorcentajePago(1), QStringLiteral("100,0"));
    f.campo(CampoDiasPago(1))->setFocus();
    EXPECT_EQ(texto(CampoPorcentajePago(1)), QStringLiteral("100"));
    ASSERT_TRUE(f.guarda_registro());
    // Saving clears what lay past the new count: the second instalment's 60 and 50, and also the
    // 90 and 10 planted in the third, which the window had not shown.
    EXPECT_EQ(formas().last(), QStringLiteral("3|30-60|1|No|30|100|0|0|0|0"));
}

TEST_F(VentanaFormasPago, ThePointOfSaleFlagIsStoredAsTickedAndANullShowsClear)
{
    frmFormasPago& f = abrir(QStringLiteral("1"));
    EXPECT_FALSE(f.ChkMostrar->isChecked()); // stored Null
    f.ChkMostrar->setChecked(true);
    EXPECT_TRUE(f.Modificado());
    // The code cannot be edited on a record that already exists.
    EXPECT_FALSE(f.campo(0)->isEnabled());
    ASSERT_TRUE(f.guarda_registro());
    EXPECT_EQ(formas(1)[1], QStringLiteral("1|Giro 30|1|Si|30|100"));
    // The record has just been saved, so starting a new one raises no question; the tick of the
    // previous method must not carry over to it.
    f.nuevo_registro();
    EXPECT_FALSE(f.ChkMostrar->isChecked());
}

// Each case runs one command as a user lacking just the right it needs, so the refusal can only be
// due to that right. For the modification the new name can be typed, and the refusal comes on
// saving.
TEST_F(VentanaFormasPago, EachCommandWithoutItsRightChangesNothing)
{
    struct Caso {
        const char* nombre;
        const char* sinDerecho;
        std::function<void(frmFormasPago&)> orden;
    };
    const Caso casos[] = {
        {"add without C52", "C52", [](frmFormasPago& f) { f.nuevo_registro(); }},
        {"duplicate without C52", "C52", [](frmFormasPago& f) { f.duplica_registro(); }},
        {"modify without C53", "C53",
         [](frmFormasPago& f) {
             f.campo(2)->setText(QStringLiteral("Otro nombre"));
             f.guarda_registro();
         }},
        {"delete without C54", "C54", [](frmFormasPago& f) { f.elimina_registro(); }},
    };
    for (const char* d : {"C52", "C53", "C54"})
        empresa->usuario(QStringLiteral("sin") + QString::fromUtf8(d), QString(), TodosMenosFp(QString::fromUtf8(d)));
    const QStringList antes = formas();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        dialogos().reiniciar();
        const QString usuario = QStringLiteral("sin") + QString::fromUtf8(c.sinDerecho);
        // The user is set before the window is created, so the window lives entirely under the
        // reduced rights.
        UsuarioActual = usuario;
        frmFormasPago& f = abrir(QStringLiteral("3"));
        dialogos().responder(Respuesta::Aceptar);
        c.orden(f);
        // Exactly one text is expected: the refusal comes instead of any confirmation or request
        // for a code, not after it.
        EXPECT_EQ(dialogos().textos(), QStringList{"El usuario actual " + usuario + " no tiene acceso a esta opción."});
        EXPECT_FALSE(f.EnAlta());
        EXPECT_EQ(formas(), antes);
        v.reset();
    }
    // The method 0 is never deleted, even with the right.
    UsuarioActual = QStringLiteral("ana");
    dialogos().reiniciar();
    abrir(QStringLiteral("0"));
    dialogos().responder(Respuesta::Aceptar);
    v->elimina_registro();
    // This is the sole dialog, so the code is checked before the user is asked to confirm a
    // deletion.
    EXPECT_EQ(dialogos().textos(), QStringList{"Imposible eliminar la forma de pago con este código."});
    EXPECT_EQ(formas(), antes);
}

// Unsaved changes are settled first, so the copy is the record as stored; a
// code of three digits is refused rather than cut to two.
TEST_F(VentanaFormasPago, TheDuplicateCopiesTheStoredMethodUnderATwoDigitCode)
{
    // The four answers match the dialogs in order: No to keeping the unsaved name, 123 as the
    // code, the notice that it is too long accepted, then 8.
    frmFormasPago& f = abrir(QStringLiteral("3"));
    poner(2, QStringLiteral("Sin guardar"));
    dialogos().responder(Respuesta::No);
    dialogos().responderTexto(QStringLiteral("123"));
    dialogos().responder(Respuesta::Aceptar);
    dialogos().responderTexto(QStringLiteral("8"));
    f.duplica_registro();
    EXPECT_EQ(dialogos().textos(),
              QStringList({"La forma de pago actual ha sufrido modificaciones. ¿Desea guardar los cambios?",
                           "Introduzca el código de la nueva forma de pago ", "El código no puede tener más de 2 cifras.",
                           "Introduzca el código de la nueva forma de pago "}));
    // The highest code is 3, so 4 is proposed. Question 0 was the one about unsaved changes.
    EXPECT_EQ(dialogos().preguntas()[1].valorInicial, QStringLiteral("4"));
    // Method 8 carries the stored name 30-60 and not "Sin guardar", and method 3 is untouched.
    EXPECT_EQ(formas(2), QStringList({"0|Contado|1|No|0|100|0|0", "1|Giro 30|1|No|30|100|0|0",
                                      "3|30-60|2|No|30|50|60|50", "8|30-60|2|No|30|50|60|50"}));
    // The window moves on to the copy. The field shows the plain code, while the list pads it to
    // two digits and already includes the new row, in fourth place.
    EXPECT_EQ(texto(0), QStringLiteral("8"));
    EXPECT_EQ(f.modeloLista().texto(3, 0), QStringLiteral("08"));
    EXPECT_EQ(f.modeloLista().texto(2, 0), QStringLiteral("03"));
}

TEST_F(VentanaFormasPago, OnceNinetyNineIsTakenTheLowestFreeCodeIsProposed)
{
    forma(99, "Última", {{0, 100}});
    frmFormasPago& f = abrir();
    f.nuevo_registro();
    ASSERT_TRUE(f.EnAlta());
    // One more than the highest code would be 100, which does not fit in two digits, so the search
    // goes back to the lowest gap: 0, 1 and 3 are taken, hence 2.
    EXPECT_EQ(texto(0), QStringLiteral("2"));
    f.cancela_registro();
    // Together with 0, 1, 3 and 99, this takes the whole range from 0 to 99.
    for (int c = 2; c < 99; ++c)
        if (c != 3)
            forma(c, "Otra", {});
    // With none left, a record being changed is not asked about and keeps its changes.
    poner(2, QStringLiteral("Cambiado"));
    dialogos().responder(Respuesta::Aceptar);
    f.nuevo_registro();
    EXPECT_FALSE(f.EnAlta());
    EXPECT_TRUE(f.Modificado());
    EXPECT_EQ(texto(2), QStringLiteral("Cambiado"));
    // The lack of codes is found before the question about unsaved changes; otherwise the user
    // would settle them for an addition that cannot take place.
    EXPECT_EQ(dialogos().textos(), QStringList{"No quedan códigos libres para una forma de pago nueva."});
}

TEST_F(VentanaFormasPago, TheCustomersTabListsOnRequestWhoPaysWithTheMethodShown)
{
    // Customer 20 is inserted before 4 so that the expected order cannot come from the order of
    // insertion, and customer 9 pays by another method to prove the filter.
    persona("Clientes", 20, "Zuriñe", 3);
    persona("Clientes", 4, "Ana", 3);
    persona("Clientes", 9, "Giro", 1);
    frmFormasPago& f = abrirVisible(QStringLiteral("3"));
    f.tabFichero->setCurrentIndex(1);
    // The focus has to reach the list by itself, since F5, F6 and F8 are pressed there.
    EXPECT_EQ(QApplication::focusWidget(), f.lvClientes);
    EXPECT_EQ(f.lvClientes->model()->rowCount(), 0); // choosing the tab fills nothing
    QTest::keyClick(f.lvClientes, Qt::Key_F5);
    ASSERT_EQ(f.lvClientes->model()->rowCount(), 2);
    EXPECT_EQ(celda(f.lvClientes, 0, 1), QStringLiteral("Ana"));
    EXPECT_EQ(celda(f.lvClientes, 1, 0), QStringLiteral("20"));
    EXPECT_EQ(celda(f.lvClientes, 1, 5), QStringLiteral("Getxo"));
    EXPECT_EQ(celda(f.lvClientes, 1, 3), QString()); // no telephone
    EXPECT_EQ(f.lvClientes->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Cod. Postal"));
    // The rows come in code order, so a click on the code's header turns them round, by number.
    emit f.lvClientes->horizontalHeader()->sectionClicked(0);
    // Shows that codes sort as numbers: in descending text order "4" would come before "20" and
    // the rows would not have moved.
    EXPECT_EQ(celda(f.lvClientes, 0, 0), QStringLiteral("20"));
    EXPECT_EQ(celda(f.lvClientes, 1, 0), QStringLiteral("4"));

    f.lvClientes->selectionModel()->setCurrentIndex(f.lvClientes->model()->index(0, 0),
                                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // F6 and a double click are two ways to open the same customer. The double click lands on
    // column 2, so the code is taken from the row and not from the cell clicked.
    QTest::keyClick(f.lvClientes, Qt::Key_F6);
    emit f.lvClientes->doubleClicked(f.lvClientes->model()->index(0, 2));
    EXPECT_EQ(abiertos, QStringList({"frmClientes 20", "frmClientes 20"}));

    // Another method empties the tab until it is asked again.
    f.IrRegistroAnterior();
    // There is no method 2, so the one before 3 is 1.
    EXPECT_EQ(texto(0), QStringLiteral("1"));
    EXPECT_EQ(f.lvClientes->model()->rowCount(), 0);
    f.CargarClientesFormaPago();
    ASSERT_EQ(f.lvClientes->model()->rowCount(), 1);
    EXPECT_EQ(celda(f.lvClientes, 0, 1), QStringLiteral("Giro"));
    EXPECT_TRUE(dialogos().preguntas().empty());
}

TEST_F(VentanaFormasPago, OpeningASupplierOrACustomerAsksForTheRightAndAMissingWindowIsAnnounced)
{
    persona("Proveedores", 5, "Tintes SA", 3);
    frmFormasPago& f = abrir(QStringLiteral("3"));
    // The list is filled by calling the method directly, so this test needs neither a visible
    // window nor the focus.
    f.CargarProveedoresFormaPago();
    ASSERT_EQ(f.lvProveedores->model()->rowCount(), 1);
    f.lvProveedores->selectRow(0);
    dialogos().responder(Respuesta::Aceptar);
    f.AbrirProveedorFormaPago();
    EXPECT_EQ(dialogos().textos(),
              QStringList{"La ventana de proveedores todavía no está disponible en esta versión del programa."});

    // Without C51 the refusal comes whether the list is empty or not.
    dialogos().reiniciar();
    empresa->usuario(QStringLiteral("sinC51"), QString(), TodosMenosFp(QStringLiteral("C51")));
    // The user changes while the window is open, so the right has to be looked up at the moment of
    // opening and not remembered from when the window was created.
    UsuarioActual = QStringLiteral("sinC51");
    // The suppliers list has a row selected and the customers list was never filled; both must
    // give the same refusal, so the right is checked before the selection.
    for (auto abrirFila : {&frmFormasPago::AbrirProveedorFormaPago, &frmFormasPago::AbrirClienteFormaPago}) {
        dialogos().responder(Respuesta::Aceptar);
        (f.*abrirFila)();
    }
    EXPECT_EQ(dialogos().textos(), QStringList(2, "El usuario actual sinC51 no tiene acceso a esta opción."));
    EXPECT_TRUE(abiertos.isEmpty());
    // With it, an empty list opens nothing and says nothing.
    dialogos().reiniciar();
    UsuarioActual = QStringLiteral("ana");
    f.AbrirClienteFormaPago();
    EXPECT_TRUE(dialogos().preguntas().empty());
}

TEST_F(VentanaFormasPago, F8PrintsTheCustomersUnderTheMethodsCodeAndName)
{
    QTemporaryDir carpeta;
    const QString pdf = carpeta.filePath(QStringLiteral("salida.pdf"));
    // Printing is diverted to a file: the list of printers is replaced by one invented name and
    // the program's printer by a PDF surface.
    FijarConsultaImpresoras([] { return QStringList{QStringLiteral("PDF")}; });
    FijarImpresoraPrograma(SuperficieImpresion::EnPdf(pdf));
    persona("Clientes", 4, "Ana Etxebarria", 3);
    frmFormasPago& f = abrirVisible(QStringLiteral("3"));
    f.tabFichero->setCurrentIndex(1);
    QTest::keyClick(f.lvClientes, Qt::Key_F5);
    QTest::keyClick(f.lvClientes, Qt::Key_F8);
    // Both settings are global. They are undone before the first ASSERT, which could leave the
    // test early and pass them on to the next one.
    FijarImpresoraPrograma(nullptr);
    FijarConsultaImpresoras({});
    QProcess p;
    // Needs the pdftotext tool on the machine. The final dash sends the text to standard output,
    // where it is read back.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString textoPdf = QString::fromUtf8(p.readAllStandardOutput());
    // A count of one catches both a missing heading and a repeated one.
    EXPECT_EQ(textoPdf.count(QStringLiteral("Clientes de la Forma de Pago: 3 - 30-60")), 1) << textoPdf.toStdString();
    EXPECT_EQ(textoPdf.count(QStringLiteral("Ana Etxebarria")), 1) << textoPdf.toStdString();
}

TEST_F(VentanaFormasPago, ARowWhoseMethodWasDeletedElsewhereIsNamedByItsCodeAndName)
{
    frmFormasPago& f = abrir(QStringLiteral("3"));
    // The row is deleted straight from the table, so the window's list still shows it in second
    // place. The code and name in the message can then come only from the list.
    empresa->bd().Execute(QStringLiteral("DELETE FROM [Formas de Pago] WHERE [Codigo]=1"));
    dialogos().responder(Respuesta::Aceptar);
    emit f.lvLista->clicked(f.lvLista->model()->index(1, 0));
    EXPECT_EQ(dialogos().textos(), QStringList{"No se encontró la forma de pago 01 - Giro 30"});
    EXPECT_EQ(texto(0), QStringLiteral("3"));
}

TEST_F(VentanaFormasPago, EnterOnTheTwelfthPercentageAsksToSave)
{
    std::vector<std::pair<int, double>> doce;
    // Eleven instalments of 8 make 88 and the last of 12 completes 100, so saving raises no notice
    // about percentages.
    for (int k = 1; k <= 12; ++k)
        doce.push_back({30 * k, k < 12 ? 8 : 12});
    forma(12, "Doce meses", doce);
    frmFormasPago& f = abrirVisible(QStringLiteral("12"));
    QLineEdit* ultimo = f.campo(CampoPorcentajePago(12));
    // The count is 12, so even the last row is open; a disabled field could not take the focus.
    ASSERT_TRUE(ultimo->isEnabled());
    ultimo->setFocus();
    QTest::keyClick(ultimo, Qt::Key_Return); // nothing changed: nothing asked, the focus stays
    EXPECT_EQ(QApplication::focusWidget(), ultimo);
    poner(2, QStringLiteral("Un año"));
    // With a change pending, the same key now asks, and the Yes saves the record.
    dialogos().responder(Respuesta::Si);
    QTest::keyClick(ultimo, Qt::Key_Return);
    EXPECT_EQ(dialogos().textos(), QStringList{"¿Guardar los datos de la forma de pago actual?"});
    EXPECT_FALSE(f.Modificado());
    EXPECT_TRUE(formas(1).last().startsWith(QStringLiteral("12|Un año|12|")));
}

TEST_F(VentanaFormasPago, TheMenuNameOpensTheWindowAndAQuickAddClosesItOnceSaved)
{
    RegistrarVentanasMaestros();
    for (const char* nombre : {"frmFormasPago", "frmOfertas", "frmTiposImpuestos", "frmTablaDescuentos"})
        EXPECT_TRUE(VentanaRegistrada(QString::fromUtf8(nombre))) << nombre;
    // The quick add creates its own window, which v does not hold, so it has to be looked for
    // among the visible top-level windows.
    ASSERT_TRUE(AbrirAltaRapida(QStringLiteral("Formas de Pago"), QStringLiteral("7")));
    frmFormasPago* alta = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<frmFormasPago*>(w); f && f->isVisible())
            alta = f;
    ASSERT_TRUE(alta);
    // The window enters the addition with the requested code on being activated, so this must come
    // before the checks on its state.
    alta->activar();
    ASSERT_TRUE(alta->EnAlta());
    EXPECT_EQ(alta->textoCampo(0), QStringLiteral("7"));
    // A method not yet stored has no customers or suppliers to list, so both tabs are closed.
    EXPECT_FALSE(alta->tabFichero->isTabEnabled(1));
    EXPECT_FALSE(alta->tabFichero->isTabEnabled(2));
    // With a count of 0 there are no percentages to add up, and the save goes through without a
    // notice.
    alta->campo(1)->setText(QStringLiteral("0"));
    alta->campo(2)->setText(QStringLiteral("Transferencia"));
    ASSERT_TRUE(alta->guarda_registro());
    EXPECT_FALSE(alta->isVisible());
    EXPECT_EQ(formas(1).last(), QStringLiteral("7|Transferencia|0|No|0|0"));
}

} // namespace
