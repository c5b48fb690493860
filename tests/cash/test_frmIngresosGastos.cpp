// The cash income and expense window, in both kinds and both forms: the
// list and the shown movement, numbering (also from two processes at once),
// the rights of each command, the save question, movements counted in a
// cash closing, the print menu, the record opener and the modal copy that
// the ticket screen opens.

#include "platform/print/Impresoras.h"
#include "ApoyoCaja.h"
#include "apoyo/ProcesosHijos.h"
#include "cash/ventanas/RegistroCaja.h"
#include "cash/ventanas/frmIngresosGastos.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/Rutas.h"
#include "printing/CanalTicket.h"
#include "printing/ImprimirDocumento.h"

#include <QAction>
#include <QFile>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolBar>

#include <functional>
#include <set>

using namespace brv;

namespace {

// Positions in the window's bdCampo array. Position 2 has no constant because no test here touches
// it. The name labels used beside the fields share the numbering: etiNombre1 goes with the amount
// and etiNombre3 with the till.
constexpr int kNumero = 0, kImporte = 1, kCaja = 3, kFecha = 4, kCausante = 5;

// Holds at most one window of either kind for each test. The helpers read it back as plain
// strings, so a test compares what is on screen with the rows that ingresos() and gastos() return
// from the tables.
class VentanaMovimientos : public pruebas::ConCaja {
protected:
    // The window goes first, while the company data it works on still stands. The print function
    // is cleared because one test registers a lambda that holds a reference to a local variable,
    // which would dangle in later tests.
    void TearDown() override
    {
        ventana.reset();
        RegistrarImpresorDocumentos({});
        ConCaja::TearDown();
    }
    // The new window is built before the assignment destroys the previous one, so for a moment
    // both exist. A test that needs the old one gone first calls ventana.reset() itself. The
    // returned reference lasts until the next call.
    frmIngresosGastos& abrir(const QString& clase)
    {
        ventana = std::make_unique<frmIngresosGastos>(clase);
        return *ventana;
    }
    // Focus events reach only the active window, so tests that depend on entering or leaving a
    // field, or on the focused editor, open the window this way and not with abrir.
    frmIngresosGastos& abrirVisible(const QString& clase)
    {
        abrir(clase);
        ventana->show();
        QApplication::setActiveWindow(ventana.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
        QApplication::processEvents();
        return *ventana;
    }
    QString texto(int i) const { return ventana->bdCampo[size_t(i)]->text(); }
    // One string per row from the first three columns: number, date and amount, as in
    // "000001|01-03-2024|20,00". The list pads the number to six digits, while the number field
    // shows it bare.
    QStringList lista() const
    {
        QStringList r;
        for (int i = 0; i < ventana->modeloLista().rowCount(); ++i)
            r << ventana->modeloLista().texto(i, 0) + QLatin1Char('|') + ventana->modeloLista().texto(i, 1)
                     + QLatin1Char('|') + ventana->modeloLista().texto(i, 2);
        return r;
    }
    // Any kind other than "Ingresos" reads the expenses, so a misspelt kind would compare the
    // wrong table without an error.
    QStringList tabla(const QString& clase) { return clase == QLatin1String("Ingresos") ? ingresos() : gastos(); }
    // The codes 4 and 6 are not consecutive, so a menu position cannot pass for a format code: the
    // second entry is at position 1 but carries code 6. Call it before opening the window whose
    // menu is to show them.
    void formatos()
    {
        empresa->insertar(QStringLiteral("Formatos Impresion Documentos"),
                          {{"Codigo", 4}, {"Descripcion", "Vale de caja"}, {"Fichero", "Gastos"}});
        empresa->insertar(QStringLiteral("Formatos Impresion Documentos"),
                          {{"Codigo", 6}, {"Descripcion", "Recibí"}, {"Fichero", "Gastos"}});
    }
    // Null until abrir is called. texto and lista use it unchecked, so they may not be called
    // before that or after a reset.
    std::unique_ptr<frmIngresosGastos> ventana;
};

TEST_F(VentanaMovimientos, OpensOnTheLastMovementOfItsKind)
{
    abrir(QStringLiteral("Ingresos"));
    EXPECT_EQ(ventana->windowTitle(), QStringLiteral("Ingresos"));
    EXPECT_EQ(ventana->etiCampo[kNumero]->text(), QStringLiteral("Numero Ingreso:"));
    // The numbers have a gap between 2 and 7, which lets the numbering test tell "highest plus
    // one" from "count plus one".
    EXPECT_EQ(lista(), QStringList({"000001|01-03-2024|20,00", "000002|02-03-2024|12,50", "000007|07-03-2024|100,00"}));
    EXPECT_EQ(texto(kNumero), QStringLiteral("7"));
    EXPECT_EQ(texto(kFecha), QStringLiteral("07-03-2024"));
    EXPECT_EQ(texto(kImporte), QStringLiteral("100,00"));
    EXPECT_EQ(ventana->etiNombre1->text(), QStringLiteral("Euros"));
    // 100 x 166,386 = 16.638,6, shown without decimals as 16.639.
    EXPECT_EQ(ventana->etiEuro1->text(), QStringLiteral("16.639")); // 100 euros in pesetas
    EXPECT_EQ(ventana->picMoneda1->text(), QStringLiteral("Pesetas"));
    EXPECT_TRUE(ventana->etiCerrado->text().isEmpty());
    EXPECT_EQ(ventana->etiNombre3->text(), QStringLiteral("Cabina"));
    EXPECT_EQ(texto(kCausante), QStringLiteral("Banco"));
    EXPECT_FALSE(ventana->toolFichero->findChild<QAction*>(QStringLiteral("duplicar")));
    EXPECT_TRUE(ventana->toolFichero->findChild<QAction*>(QStringLiteral("imprimir")));
    EXPECT_EQ(ventana->toolFichero->actions().size(), 18);
}

TEST_F(VentanaMovimientos, AWholeAmountInPesetasShowsItsEurosAsTheRecordIsShown)
{
    // 2.053 pesetas read the same with and without their currency's
    // decimals: the euros beside them still follow the record's currency.
    empresa->insertar(QStringLiteral("Ingresos"), {{"Numero Ingreso", 8}, {"Fecha", QDateTime(QDate(2024, 3, 8), QTime())},
                                                   {"Moneda", 1}, {"Importe", 2053.0}, {"Caja", 1}, {"Historico", -1}});
    // The row is stored before the window opens. Its number 8 is then the highest, so it is the
    // movement the window opens on.
    abrir(QStringLiteral("Ingresos"));
    EXPECT_EQ(texto(kImporte), QStringLiteral("2.053"));
    EXPECT_EQ(ventana->etiEuro1->text(), QStringLiteral("12,34")); // 2053 / 166,386
    EXPECT_EQ(ventana->picMoneda1->text(), QStringLiteral("Euros"));
}

TEST_F(VentanaMovimientos, ANewMovementIsProposedTheNextNumberOfItsOwnTable)
{
    abrir(QStringLiteral("Ingresos"));
    ventana->nuevo_registro();
    // Rows 1, 2 and 7 give 8: the number follows the highest one, neither the count of rows nor
    // the first free gap.
    EXPECT_EQ(texto(kNumero), QStringLiteral("8"));
    EXPECT_EQ(texto(kFecha), QStringLiteral("15-03-2024"));
    EXPECT_EQ(ventana->etiNombre1->text(), QStringLiteral("Euros"));
    EXPECT_TRUE(texto(kImporte).isEmpty() && texto(kCaja).isEmpty());

    // A number in use is refused and the next one offered again.
    ventana->bdCampo[kNumero]->setText(QStringLiteral("2"));
    ventana->bdCampo[kImporte]->setText(QStringLiteral("45,5"));
    // Answers are queued before the call that raises the dialog, because the call does not return
    // until it has been answered.
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(ventana->guarda_registro());
    EXPECT_EQ(dialogos().textos(), QStringList({"Este código ya existe."}));
    EXPECT_EQ(texto(kNumero), QStringLiteral("8"));
    // Nothing is retyped between the two saves: the refusal already put 8 in the number field and
    // left the amount alone, so the same command now succeeds.
    ASSERT_TRUE(ventana->guarda_registro());
    // A row reads number, date, currency, amount and till first, and ends with Historico. Currency
    // 2 is the euro, the till left empty is stored as 0, and -1 at the end means that no closing
    // has counted the movement.
    EXPECT_EQ(ingresos().last(), QStringLiteral("8|15-03-2024|2|45,5|0||||-1"));
    EXPECT_EQ(lista().last(), QStringLiteral("000008|15-03-2024|45,50"));
    EXPECT_EQ(ventana->etiNombre3->text(), QStringLiteral("Caja general")); // an empty till is till 0
    dialogos().reiniciar();

    ventana.reset();
    // With no rows there is no highest number, and numbering has to start at 1. The window is
    // destroyed first so that none is showing a row that disappears.
    empresa->bd().Execute(QStringLiteral("DELETE FROM [Gastos]"));
    abrir(QStringLiteral("Gastos"));
    ventana->nuevo_registro();
    EXPECT_EQ(texto(kNumero), QStringLiteral("1"));
}

// Another workstation stores the proposed number after the window checked
// it and before it writes: the write takes the next number itself.
class GastosConCompetencia : public frmIngresosGastos {
public:
    GastosConCompetencia() : frmIngresosGastos(QStringLiteral("Gastos")) {}
    // Receives the same database object the save writes with, so its insert belongs to the same
    // write and is undone if that write fails. Left empty, the window saves as usual.
    std::function<void(dao::Database&)> otroPuesto;

protected:
    // The rival row goes in before the base class's own step, so anything that step reads already
    // includes it. With the two calls swapped, the number would be settled first and the test
    // would no longer produce the clash.
    void antesDeEscribir(dao::Database& bd) override
    {
        if (otroPuesto)
            otroPuesto(bd);
        frmIngresosGastos::antesDeEscribir(bd);
    }
};

TEST_F(VentanaMovimientos, TheProposedNumberIsTakenInsideTheSave)
{
    // A local window instead of abrir, because the test needs the derived class with its hook.
    GastosConCompetencia v;
    v.nuevo_registro();
    ASSERT_EQ(v.bdCampo[kNumero]->text(), QStringLiteral("3"));
    v.bdCampo[kImporte]->setText(QStringLiteral("9"));
    // The hook stays set for later saves, so it has to be replaced before the next one; otherwise
    // it would insert number 3 a second time.
    v.otroPuesto = [](dao::Database& bd) {
        bd.Execute(QStringLiteral("INSERT INTO [Gastos] ([Numero Gasto], [Importe]) VALUES (3, 1)"));
    };
    ASSERT_TRUE(v.guarda_registro());
    // The window proposed 3, the rival stored 3 during the save, and the movement went in as 4.
    // The field has to show the number really stored, not the one proposed.
    EXPECT_EQ(v.bdCampo[kNumero]->text(), QStringLiteral("4"));
    // mid(2) skips the two expenses that were there from the start. The rival's insert names no
    // Historico and still reads back as -1, so a row added that way also counts as not yet closed.
    EXPECT_EQ(gastos().mid(2), QStringList({"3|||1|||||-1", "4|15-03-2024|2|9|0||||-1"}));

    // A number the user typed is his: taken meanwhile, the save fails and
    // nothing of the typed movement is lost.
    v.nuevo_registro();
    // The proposal here would be 5. Typing 9 turns it into the user's own number, which the save
    // may not replace silently, unlike the proposed 3 above.
    v.bdCampo[kNumero]->setText(QStringLiteral("9"));
    v.bdCampo[kImporte]->setText(QStringLiteral("7"));
    v.otroPuesto = [](dao::Database& bd) {
        bd.Execute(QStringLiteral("INSERT INTO [Gastos] ([Numero Gasto], [Importe]) VALUES (9, 1)"));
    };
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(v.guarda_registro());
    EXPECT_TRUE(dialogos().textos().at(0).contains(QStringLiteral("No se han podido guardar los datos")));
    EXPECT_TRUE(v.EnAlta());
    EXPECT_EQ(v.bdCampo[kImporte]->text(), QStringLiteral("7"));
    // Two initial rows plus 3 and 4 make four. A fifth would mean that the rival's insert had
    // outlived the failed save.
    EXPECT_EQ(gastos().size(), 4); // the other workstation's 9 was rolled back with the failed write
}

// Each command refused for the one right it needs, in both kinds: the
// database stays as it was, a refused change stays on screen.
TEST_F(VentanaMovimientos, EachRightMissingLeavesTheDatabaseUnchanged)
{
    // Each case pairs a user lacking one right with the command that needs it, so a refusal can be
    // traced to that right.
    struct Caso {
        const char* nombre;
        QString usuario;
        std::function<void(frmIngresosGastos&)> orden;
    };
    const std::vector<Caso> casos = {
        {"add without C92", QStringLiteral("sinC92"), [](frmIngresosGastos& v) { v.nuevo_registro(); }},
        {"modify without C93", QStringLiteral("sinC93"),
         [](frmIngresosGastos& v) {
             v.bdCampo[kCausante]->setText(QStringLiteral("Cambiado"));
             v.guarda_registro();
         }},
        {"delete without C94", QStringLiteral("sinC94"), [](frmIngresosGastos& v) {
             // The window opens on the last movement, and in Gastos that is number 2, which a
             // closing has counted. Deleting it would be refused for that reason, so the case
             // moves to the first movement, where only the right can stop it.
             v.IrPrimerRegistro();
             v.elimina_registro();
         }},
    };
    for (const QString clase : {QStringLiteral("Ingresos"), QStringLiteral("Gastos")})
        for (const Caso& c : casos) {
            SCOPED_TRACE(clase.toStdString() + " / " + c.nombre);
            // Set before the window is built, so that a right consulted during opening is also
            // that of the user under test.
            UsuarioActual = c.usuario;
            abrir(clase);
            // The table is passed as a function and not as a list, so that it can be read afresh
            // after the command has run.
            comprobarNegado(c.usuario, *ventana, [&] { c.orden(*ventana); }, [&] { return tabla(clase); });
            // Of the three commands only the modification types anything, so a window that holds a
            // change must still show that text.
            if (ventana->Modificado())
                EXPECT_EQ(texto(kCausante), QStringLiteral("Cambiado"));
            ventana.reset();
        }
}

TEST_F(VentanaMovimientos, AddModifyAndDeleteWithTheRights)
{
    abrir(QStringLiteral("Gastos"));
    ventana->nuevo_registro();
    ventana->bdCampo[kImporte]->setText(QStringLiteral("15"));
    ventana->bdCampo[kCaja]->setText(QStringLiteral("3"));
    ventana->bdCampo[kCausante]->setText(QStringLiteral("Proveedor"));
    ventana->Observaciones->setPlainText(QStringLiteral("Toallas"));
    ASSERT_TRUE(ventana->guarda_registro());
    EXPECT_EQ(gastos().last(), QStringLiteral("3|15-03-2024|2|15|3|Proveedor||Toallas|-1"));

    // The saved movement stays on screen and is no longer a new one, so this save updates row 3
    // instead of adding a row 4. The count of 2 after the deletion confirms it.
    ventana->bdCampo[kImporte]->setText(QStringLiteral("16,25"));
    ASSERT_TRUE(ventana->guarda_registro());
    EXPECT_EQ(gastos().last(), QStringLiteral("3|15-03-2024|2|16,25|3|Proveedor||Toallas|-1"));
    EXPECT_EQ(lista().last(), QStringLiteral("000003|15-03-2024|16,25"));

    dialogos().responder(Respuesta::Si);
    ventana->elimina_registro();
    EXPECT_EQ(dialogos().textos(), QStringList({"Confirma la eliminación del gasto \n3 - 16,25"}));
    EXPECT_EQ(gastos().size(), 2);
    // With the last movement deleted, the window moves to the one before it and is not left empty.
    EXPECT_EQ(texto(kNumero), QStringLiteral("2"));
}

// A movement stored in the other currency keeps it when it is saved again:
// the amount on screen is in that currency, and relabelling it as euros
// would multiply its value by the exchange rate.
TEST_F(VentanaMovimientos, AStoredMovementKeepsItsCurrencyWhenSavedAgain)
{
    empresa->insertar(QStringLiteral("Ingresos"), {{"Numero Ingreso", 9},
                                                   {"Fecha", QDateTime(QDate(2024, 3, 9), QTime())},
                                                   {"Moneda", 1},
                                                   {"Importe", 1000},
                                                   {"Caja", 1},
                                                   {"Causante", "Banco"},
                                                   {"Historico", -1}});
    abrir(QStringLiteral("Ingresos"));
    ASSERT_EQ(texto(kNumero), QStringLiteral("9"));
    EXPECT_EQ(texto(kImporte), QStringLiteral("1.000"));
    ventana->bdCampo[kCausante]->setText(QStringLiteral("Banco Sur"));
    ASSERT_TRUE(ventana->guarda_registro());
    // The third value is still 1, the peseta. 1.000 pesetas are about 6,01 euros; stored with
    // currency 2 the same figure would have become 1.000 euros.
    EXPECT_EQ(ingresos().last(), QStringLiteral("9|09-03-2024|1|1.000|1|Banco Sur|||-1"));
}

// A movement a closing counted is neither changed nor deleted, and the
// refused change stays on screen to be cancelled.
TEST_F(VentanaMovimientos, AMovementCountedInAClosingIsNotChangedOrDeleted)
{
    abrir(QStringLiteral("Gastos"));
    ASSERT_EQ(texto(kNumero), QStringLiteral("2")); // counted in closing 5
    const QStringList antes = gastos();
    // A single acknowledgement is enough for the deletion: the closing is checked before the
    // confirmation question, which is why that question is missing from the expected texts.
    dialogos().responder(Respuesta::Aceptar);
    ventana->elimina_registro();
    dialogos().responder(Respuesta::Aceptar);
    ventana->bdCampo[kImporte]->setText(QStringLiteral("3"));
    EXPECT_FALSE(ventana->guarda_registro());
    EXPECT_EQ(dialogos().textos(),
              QStringList({"El gasto 2 ya está incluido en el cierre de caja número 5 y no se puede eliminar: el "
                           "histórico de cierres debe seguir cuadrando.\nPara corregirlo, registre otro gasto o un "
                           "movimiento contrario.",
                           "El gasto 2 ya está incluido en el cierre de caja número 5 y no se puede modificar: el "
                           "histórico de cierres debe seguir cuadrando.\nPara corregirlo, registre otro gasto o un "
                           "movimiento contrario."}));
    EXPECT_EQ(gastos(), antes);
    EXPECT_TRUE(ventana->Modificado());
    EXPECT_EQ(texto(kImporte), QStringLiteral("3"));
    EXPECT_EQ(ventana->etiCerrado->text(),
              QStringLiteral("Incluido en el cierre de caja número 5: no se puede modificar ni eliminar."));
    // Cancelling is the way out of a refused change: it drops the typed 3 and brings back the
    // stored amount.
    ventana->cancela_registro();
    EXPECT_EQ(texto(kImporte), QStringLiteral("30,00"));
}

TEST_F(VentanaMovimientos, AClosingRunElsewhereAfterTheMovementWasShownStillStopsTheSave)
{
    abrir(QStringLiteral("Gastos"));
    // Expense 1 is not yet in a closing when shown, so the window has no reason to warn while the
    // amount is being typed.
    ventana->IrPrimerRegistro();
    ventana->bdCampo[kImporte]->setText(QStringLiteral("9"));
    // Stands in for a closing run on another computer: Historico goes from -1 to closing number 6
    // without the window knowing. The save can notice only by reading the row again, not by
    // trusting what it loaded.
    empresa->bd().Execute(QStringLiteral("UPDATE [Gastos] SET [Historico] = 6 WHERE [Numero Gasto] = 1"));
    // Taken after the update, so the comparison covers the save alone and not the simulated
    // closing.
    const QStringList antes = gastos();
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(ventana->guarda_registro());
    EXPECT_TRUE(dialogos().textos().at(0).contains(QStringLiteral("cierre de caja número 6")));
    EXPECT_EQ(gastos(), antes);
}

// Yes saves (or stays when the save is refused), No drops, Cancel stays.
TEST_F(VentanaMovimientos, TheSaveQuestionBeforeLeavingAChangedMovement)
{
    const QString pregunta = QStringLiteral("El ingreso actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
    // guardado tells whether the typed text must have reached the table, and mostrado which
    // movement must be on screen after trying to move to the first one.
    struct Caso {
        const char* nombre;
        Respuesta respuesta;
        bool guardado;
        QString mostrado;
    };
    const Caso casos[] = {
        {"yes", Respuesta::Si, true, QStringLiteral("1")},
        {"no", Respuesta::No, false, QStringLiteral("1")},
        {"cancel", Respuesta::Cancelar, false, QStringLiteral("7")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        abrir(QStringLiteral("Ingresos"));
        ventana->bdCampo[kCausante]->setText(QStringLiteral("Socio"));
        dialogos().responder(c.respuesta);
        ventana->IrPrimerRegistro();
        EXPECT_EQ(dialogos().textos(), QStringList({pregunta}));
        EXPECT_EQ(ingresos().last().contains(QStringLiteral("|Socio|")), c.guardado);
        EXPECT_EQ(texto(kNumero), c.mostrado);
        // Yes and No both leave the window without pending changes, one by storing them and the
        // other by dropping them. Cancel keeps them, together with movement 7.
        EXPECT_EQ(ventana->Modificado(), c.respuesta == Respuesta::Cancelar);
        dialogos().reiniciar();
        ventana.reset();
        // Undoes what the "yes" round stored, so every round starts from the same row. Without it
        // the later rounds would find "Socio" in the table and fail although they saved nothing.
        empresa->bd().Execute(QStringLiteral("UPDATE [Ingresos] SET [Causante] = 'Banco' WHERE [Numero Ingreso] = 7"));
    }
}

// A new movement whose save is refused keeps what was typed, and its data
// never land on the movement shown before it.
TEST_F(VentanaMovimientos, ARefusedNewMovementKeepsItsTypingAndNeverOverwritesTheShownOne)
{
    abrir(QStringLiteral("Ingresos"));
    const QStringList antes = ingresos();
    ventana->nuevo_registro();
    ventana->bdCampo[kImporte]->setText(QStringLiteral("99"));
    ventana->bdCampo[kFecha]->clear();
    // The two answers are used in the order they are queued: first the save question raised by
    // moving away, then the notice from the save that this Yes starts.
    dialogos().responder(Respuesta::Si);       // save before leaving?
    dialogos().responder(Respuesta::Aceptar);  // the date is missing
    ventana->IrPrimerRegistro();
    EXPECT_EQ(dialogos().textos().last(), QStringLiteral("Fecha:. Campo a rellenar obligatorio."));
    EXPECT_TRUE(ventana->EnAlta());
    EXPECT_EQ(texto(kImporte), QStringLiteral("99"));
    EXPECT_EQ(ingresos(), antes);
    dialogos().reiniciar();

    // No: the typed movement is dropped; the shown one keeps its own data.
    dialogos().responder(Respuesta::No);
    ventana->IrPrimerRegistro();
    EXPECT_EQ(texto(kNumero), QStringLiteral("1"));
    EXPECT_EQ(texto(kImporte), QStringLiteral("20,00"));
    // Saving an edit right after the drop shows that the window has really left its new-movement
    // state: the row must keep its own 20, not the dropped 99, and no row may be added.
    ventana->bdCampo[kCausante]->setText(QStringLiteral("Ajuste"));
    ASSERT_TRUE(ventana->guarda_registro());
    EXPECT_EQ(ingresos().first(), QStringLiteral("1|01-03-2024|2|20|1|Ajuste|||-1"));
    EXPECT_EQ(ingresos().size(), antes.size());
}

TEST_F(VentanaMovimientos, ADateThatIsNoDateIsToldAndNothingIsSaved)
{
    abrir(QStringLiteral("Ingresos"));
    const QStringList antes = ingresos();
    ventana->bdCampo[kFecha]->setText(QStringLiteral("31-02-2024"));
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(ventana->guarda_registro());
    EXPECT_EQ(dialogos().textos(), QStringList({"Fecha incorrecta."}));
    // The dialog carries the window's kind as its title.
    EXPECT_EQ(dialogos().preguntas().at(0).titulo, QStringLiteral("Ingresos"));
    EXPECT_EQ(ingresos(), antes);
    // The text stays exactly as typed, neither cleared nor rolled over to a nearby real date such
    // as 02-03-2024, so that the user can correct it.
    EXPECT_EQ(texto(kFecha), QStringLiteral("31-02-2024"));
    EXPECT_TRUE(ventana->Modificado());
}

// An amount that is no number within bounds, or a date before 1900, is
// told and nothing is stored: no 0 and no amount no closing could add up.
TEST_F(VentanaMovimientos, AnAmountOrDateOutOfBoundsIsToldAndNothingIsSaved)
{
    // Each row has one thing wrong, so the message expected can come from nothing else: the bad
    // amounts go with a good date and the bad date with a good amount. "12abc" catches a reader
    // that stops at the first letter and accepts 12; "-" is a sign without digits.
    const struct {
        const char* clase;
        QString importe, fecha, mensaje;
    } casos[] = {
        {"Gastos", "12abc", "15-03-2024", "El importe del gasto no es válido."},
        // The field takes 14 characters: fourteen nines are far past the bound.
        {"Gastos", QString(14, '9'), "15-03-2024", "El importe del gasto no es válido."},
        {"Ingresos", "1000000000,01", "15-03-2024", "El importe del ingreso no es válido."},
        {"Ingresos", "-", "15-03-2024", "El importe del ingreso no es válido."},
        {"Ingresos", "25", "01-01-1850", "Fecha incorrecta."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.importe.left(20).toStdString());
        // The previous round's window is replaced while it still holds its refused change. That
        // change existed only on screen, so the next round starts from the stored rows.
        abrir(QString::fromUtf8(c.clase));
        const QStringList antes = tabla(QString::fromUtf8(c.clase));
        ventana->bdCampo[kImporte]->setText(c.importe);
        ventana->bdCampo[kFecha]->setText(c.fecha);
        dialogos().responder(Respuesta::Aceptar);
        EXPECT_FALSE(ventana->guarda_registro());
        EXPECT_EQ(dialogos().textos(), QStringList{c.mensaje});
        EXPECT_EQ(tabla(QString::fromUtf8(c.clase)), antes);
        // The refused amount must stay as typed. The fourteen nines fit the field exactly, so they
        // too can be compared whole.
        EXPECT_EQ(texto(kImporte), c.importe);
        dialogos().reiniciar();
    }
}

TEST_F(VentanaMovimientos, TheKeyboardWritesIntoTheRemarksToo)
{
    // Replaces the on-screen keyboard: it checks the model and the starting text it is asked for,
    // empty because this expense has no remarks, and returns what the user would have typed.
    RegistrarTeclado([](int modelo, const QString& inicial) -> std::optional<QString> {
        EXPECT_EQ(modelo, 2);
        EXPECT_EQ(inicial, QString());
        return QStringLiteral("Cambio de billetes");
    });
    abrirVisible(QStringLiteral("Gastos"));
    ventana->Observaciones->setFocus();
    QApplication::processEvents();
    // click() does not move the focus, so the remarks box is still the focused editor when the
    // button looks for where to write.
    ventana->btnTeclado->click();
    EXPECT_EQ(ventana->Observaciones->toPlainText(), QStringLiteral("Cambio de billetes"));
    EXPECT_TRUE(ventana->Modificado());
}

TEST_F(VentanaMovimientos, TheAmountIsWrittenWithItsCurrencyDecimalsOnLeaving)
{
    abrirVisible(QStringLiteral("Gastos"));
    ventana->bdCampo[kImporte]->setFocus();
    QApplication::processEvents();
    ventana->bdCampo[kImporte]->setText(QStringLiteral("12,5"));
    // Setting the text does not format it; leaving the field does. That turns 12,5 into 12,50 and
    // works out the pesetas: 12,5 x 166,386 = 2.079,825, shown as 2.080.
    ventana->bdCampo[kCaja]->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(texto(kImporte), QStringLiteral("12,50"));
    EXPECT_EQ(ventana->etiEuro1->text(), QStringLiteral("2.080"));
}

TEST_F(VentanaMovimientos, TypingATillShowsItsNameOrOffersToAddIt)
{
    abrirVisible(QStringLiteral("Gastos"));
    ventana->bdCampo[kCaja]->setFocus();
    QApplication::processEvents();
    ventana->bdCampo[kCaja]->setText(QStringLiteral("3"));
    ventana->bdCampo[kCausante]->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(ventana->etiNombre3->text(), QStringLiteral("Cabina"));

    ventana->bdCampo[kCaja]->setFocus();
    QApplication::processEvents();
    ventana->bdCampo[kCaja]->setText(QStringLiteral("44"));
    // The question comes up while the focus is moving, so its answer has to be waiting before
    // setFocus is called.
    dialogos().responder(Respuesta::No);
    ventana->bdCampo[kCausante]->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(dialogos().textos(), QStringList({"El código 44 no existe.\n¿Desea darlo de alta?"}));
    // After No the unknown code is marked and the name of the earlier till, "Cabina", must not
    // remain beside it. The spaces at both ends belong to the text.
    EXPECT_EQ(ventana->etiNombre3->text(), QStringLiteral(" ¡¡ NO EXISTE !! "));
}

TEST_F(VentanaMovimientos, PrintingGoesThroughThePrintRunWithTheChosenFormat)
{
    formatos();
    abrir(QStringLiteral("Gastos"));
    ASSERT_EQ(ventana->menuImprimir->actions().size(), 2);
    EXPECT_EQ(ventana->menuImprimir->actions().at(1)->text(), QStringLiteral("6 - Recibí"));

    // Until the print dialog is there, the record prints at once with the
    // chosen format: on a computer without printers it goes to a PDF file,
    // and the user is told which printer it wanted and where the file is.
    for (const int codigo : {4, 6})
        empresa->insertar(QStringLiteral("Campos Impresion Documentos"),
                          {{"Codigo", codigo}, {"Ubicacion", "Cabecera"}, {"Linea", 1}, {"Campo", "Texto Fijo"},
                           {"Texto", "VALE"}, {"Horizontal", 1}, {"Vertical", 1}, {"Fuente", "DejaVu Sans"},
                           {"Tamaño", 10}, {"Color", "Negro"}, {"Alineacion", "Izquierda"}});
    // An empty printer list makes the result the same on every computer that runs the test,
    // whatever printers it has installed.
    FijarConsultaImpresoras([] { return QStringList(); });
    dialogos().responder(Respuesta::Aceptar);
    ventana->ejecutarBoton(QStringLiteral("imprimir"));
    // Only the start of the notice is built here, with the file name cut after "Gastos ", because
    // the test cannot know how the name ends. Hence the startsWith below.
    const QString aviso = TextoImpresoEnPdf(RutaEnDatos(QStringLiteral("Impresiones/Gastos ")),
                                            QStringLiteral("No se puede imprimir en la impresora predeterminada: no "
                                                           "hay ninguna impresora instalada en este equipo."));
    ASSERT_EQ(dialogos().textos().size(), 1);
    EXPECT_TRUE(dialogos().textos().front().startsWith(aviso)) << dialogos().textos().front().toStdString();
    // The path begins on the third line of the notice; section with index 2 takes everything from
    // there to the end.
    EXPECT_TRUE(QFile::exists(dialogos().textos().front().section(QLatin1Char('\n'), 2)));
    FijarConsultaImpresoras({});
    dialogos().reiniciar();

    PeticionImpresionDocumento pedida;
    // From here on, printing hands its request to this function instead of producing a PDF, so the
    // request can be examined and no dialog appears.
    RegistrarImpresorDocumentos([&](const PeticionImpresionDocumento& p) { pedida = p; });
    ventana->menuImprimir->actions().at(1)->trigger();
    EXPECT_EQ(pedida.tabla, QStringLiteral("Gastos"));
    // The format code comes from the chosen entry, "6 - Recibí", and not from its position 1 in
    // the menu. The record code travels as text.
    EXPECT_EQ(pedida.CodigoFormato, 6);
    EXPECT_EQ(pedida.CodigoRegistro, QStringLiteral("2"));
    EXPECT_EQ(pedida.etiFormato2, QStringLiteral("6 - Recibí"));

    // A movement not yet stored has no row to print, so the command must stop with a notice before
    // any request is made.
    ventana->nuevo_registro();
    dialogos().responder(Respuesta::Aceptar);
    ventana->imprime_registro(QStringLiteral("4 - Vale de caja"));
    EXPECT_EQ(dialogos().textos(), QStringList({"No existe ninguna gasto activa.\nDebe de guardar la gasto que se "
                                                "está creando."}));
}

TEST_F(VentanaMovimientos, WithoutPrintFormatsCtrlIDoesNothing)
{
    abrirVisible(QStringLiteral("Gastos"));
    ventana->bdCampo[kImporte]->setFocus();
    // No formats were added, so the print menu has nothing to offer. The key is sent straight to
    // the amount field to show that the window still takes the shortcut there.
    QTest::keyClick(ventana->bdCampo[kImporte], Qt::Key_I, Qt::ControlModifier);
    EXPECT_TRUE(dialogos().textos().isEmpty());
    EXPECT_EQ(texto(kImporte), QStringLiteral("30,00")); // the key did not reach the field
}

TEST_F(VentanaMovimientos, TheRecordOpenerShowsTheAskedMovementAtEveryActivation)
{
    // Registers the cash windows with the opener, which is asked for them by class name. The call
    // after it passes the record code and the kind.
    RegistrarVentanasCaja();
    AbrirFichaRegistro(QStringLiteral("frmIngresosGastos"), QStringLiteral("2"), QStringLiteral("Ingresos"));
    frmIngresosGastos* v = nullptr;
    // The opener gives the test no pointer, so the window is looked up among the visible top-level
    // ones.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* c = qobject_cast<frmIngresosGastos*>(w); c && c->isVisible())
            v = c;
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Ingresos"));
    v->activar();
    EXPECT_EQ(v->bdCampo[kNumero]->text(), QStringLiteral("2"));
    // Moving away and activating again must return to 2: the requested code is kept after its
    // first use, not consumed by it.
    v->IrUltimoRegistro();
    v->activar();
    EXPECT_EQ(v->bdCampo[kNumero]->text(), QStringLiteral("2"));

    // Income 5 lies in the gap between 2 and 7, so the search finds nothing and has to say so.
    v->CodigoBusqueda = QStringLiteral("5");
    dialogos().responder(Respuesta::Aceptar);
    v->activar();
    EXPECT_EQ(dialogos().textos(), QStringList({"No se encontró el ingreso  con código 5"}));
    // This window was not made by abrir and ventana does not own it, so the test deletes it
    // itself.
    delete v;
}

// The ticket screen opens the expense window modally and waits for it.
TEST_F(VentanaMovimientos, TheTicketScreenOpensTheExpensesModally)
{
    QString titulo, numero;
    bool modal = false;
    QWidget* foco = nullptr;
    QWidget* importe = nullptr;
    // Queued before the call below because that call blocks until the window closes. The lambda
    // runs inside the modal event loop and is the only place where the open window can be
    // examined.
    QTimer::singleShot(0, [&] {
        QTRY_VERIFY(qobject_cast<frmIngresosGastos2*>(QApplication::activeModalWidget()));
        auto* v = qobject_cast<frmIngresosGastos2*>(QApplication::activeModalWidget());
        QTRY_VERIFY(v->bdCampo[kImporte]->hasFocus());
        titulo = v->windowTitle();
        numero = v->bdCampo[kNumero]->text();
        modal = v->isModal() && v->isWindow();
        // The window may be gone once the call returns, so its values are copied out. The two
        // pointers are compared later only as addresses and must not be dereferenced.
        foco = QApplication::focusWidget();
        importe = v->bdCampo[kImporte];
        // Ends the modal wait; without it MostrarGastosTicket would not return.
        v->close();
    });
    MostrarGastosTicket();
    EXPECT_EQ(titulo, QStringLiteral("Gastos"));
    EXPECT_EQ(numero, QStringLiteral("2"));
    EXPECT_TRUE(modal);
    EXPECT_EQ(foco, importe);
    EXPECT_FALSE(QApplication::activeModalWidget());
}

// Two processes at one data folder add expenses through the window at the
// same time: every expense is stored, under a number of its own.
constexpr int kPorProceso = 15;
// Environment variable through which the parent test tells each child process which database file
// to open.
constexpr const char* kVariableFichero = "BRV_PRUEBA_GASTOS";

// Answers every dialog at once with a default reply and keeps its text. A child process has nobody
// to press a button, and the texts explain a failed save in the assertion message.
class DialogosAceptar : public ProveedorDialogos {
public:
    RespuestaDialogo mostrar(const PeticionDialogo& p) override
    {
        textos << p.texto;
        return {};
    }
    QStringList textos;
};

// Grants every right, because the child process runs without the fixture and so without its users.
class GastosSinDerechos : public frmIngresosGastos {
public:
    GastosSinDerechos() : frmIngresosGastos(QStringLiteral("Gastos")) {}

protected:
    bool tienePermiso(const QString&) override { return true; }
};

// The prefix keeps it out of normal runs, where its variable is not set and it would fail. The
// parent test below starts it by its full name, once per process.
TEST(GastosProcesos, DISABLED_AnadeGastosParaOtroProceso)
{
    const QString fichero = qEnvironmentVariable(kVariableFichero);
    ASSERT_FALSE(fichero.isEmpty());
    auto propios = std::make_unique<DialogosAceptar>();
    // Taken before the provider is moved away, to read its texts later. It is valid until the
    // previous provider is put back at the end.
    DialogosAceptar* dialogos = propios.get();
    auto anterior = InstalarProveedorDialogos(std::move(propios));
    // Sets by hand the globals the window relies on, as no fixture does it here: the company file,
    // its open database and the main currency, 2 for the euro.
    FicheroEmpresa = fichero;
    BaseDatosEmpresaAbierta = dao::Database::OpenDatabase(fichero);
    MonedaPrincipal = 2;
    {
        // The inner block destroys the window before the database it uses is closed.
        GastosSinDerechos v;
        for (int i = 0; i < kPorProceso; ++i) {
            v.nuevo_registro();
            v.bdCampo[kImporte]->setText(QString::number(i + 1));
            // A number the other process took first is refused and the next
            // offered; the user presses save again.
            int intentos = 0;
            // Saves at most 200 times, with 5 ms between attempts, so about one second of pauses
            // before giving up. The typed amount survives each refusal, so nothing has to be
            // entered again.
            while (!v.guarda_registro() && ++intentos < 200)
                QThread::msleep(5);
            // A stored movement is no longer a new one, so this tells success from attempts
            // running out.
            ASSERT_FALSE(v.EnAlta()) << dialogos->textos.join(QLatin1Char('\n')).toStdString();
        }
    }
    BaseDatosEmpresaAbierta.Close();
    InstalarProveedorDialogos(std::move(anterior));
}

TEST_F(VentanaMovimientos, TwoProcessesNeverStoreTheSameNumber)
{
    empresa->bd().Execute(QStringLiteral("DELETE FROM [Gastos]"));
    const QString fichero = empresa->ruta(QStringLiteral("01.MDB"));
    // The parent lets go of the file before the children open it, and asks for the database again
    // once they have finished.
    empresa->bd().Close();
    // Each inner list is the environment of one process; both name the same file, which makes them
    // compete for the numbers.
    pruebas::EjecutarEnProcesos(QStringLiteral("GastosProcesos.DISABLED_AnadeGastosParaOtroProceso"),
                                {{{QString::fromLatin1(kVariableFichero), fichero}},
                                 {{QString::fromLatin1(kVariableFichero), fichero}}});
    dao::Recordset rs = empresa->bd().OpenRecordset(QStringLiteral("SELECT [Numero Gasto] FROM [Gastos]"));
    // A multiset keeps repeated numbers, so its size counts stored expenses: 30 expected, and 29
    // would mean one was lost. A duplicate would leave the size at 30 but the set below short of a
    // number.
    std::multiset<int> numeros;
    for (; !rs.Eof(); rs.MoveNext())
        numeros.insert(rs.value(0).toInt());
    rs.Close();
    std::set<int> esperados;
    for (int n = 1; n <= 2 * kPorProceso; ++n)
        esperados.insert(n);
    EXPECT_EQ(numeros.size(), size_t(2 * kPorProceso));
    // The numbers must be exactly 1 to 30, so refused attempts may not leave gaps either.
    EXPECT_EQ(std::set<int>(numeros.begin(), numeros.end()), esperados);
}

} // namespace
