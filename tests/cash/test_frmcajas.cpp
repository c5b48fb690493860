// The till window: opening, adding with the next code, the rights of each
// command, till 0 that is never deleted, the warning before deleting a till
// that documents carry, the save question, the opening balance, the notes
// field, the quick add and the record opener.

#include "ApoyoCaja.h"
#include "cash/ventanas/RegistroCaja.h"
#include "cash/ventanas/frmcajas.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolBar>

#include <functional>

using namespace brv;

namespace {

// Holds the window in a pointer so that a test can close it and open another one halfway. The
// company behind it, the canned dialog answers and cajas(), which reads the stored tills back as
// code|name|balance|location|notes, come from the base fixture.
class VentanaCajas : public pruebas::ConCaja {
protected:
    void TearDown() override
    {
        // Closed here because a member of this class would otherwise be destroyed after the base's
        // TearDown, leaving a window alive over a company already put away.
        ventana.reset();
        ConCaja::TearDown();
    }
    // Builds the window without showing it, which is enough for tests that call its methods
    // directly. A second call builds the new window before the old one is destroyed, so tests that
    // reopen it in a loop reset the pointer first.
    frmcajas& abrir()
    {
        ventana = std::make_unique<frmcajas>();
        return *ventana;
    }
    // For tests that depend on focus or keys: focus changes reach a widget only while its window
    // is active, so this shows the window, waits for the activation and lets the pending events
    // run before handing it over.
    frmcajas& abrirVisible()
    {
        abrir();
        ventana->show();
        QApplication::setActiveWindow(ventana.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
        QApplication::processEvents();
        return *ventana;
    }
    QString codigo() const { return ventana->bdCampo[0]->text(); }
    QString nombre() const { return ventana->bdCampo[1]->text(); }
    // Reads the first column of the list, where codes are padded to six digits: till 3 is "000003"
    // here and "3" in the code field.
    QStringList lista() const
    {
        QStringList r;
        for (int i = 0; i < ventana->modeloLista().rowCount(); ++i)
            r << ventana->modeloLista().texto(i, 0);
        return r;
    }
    // The till window that the opener showed.
    static frmcajas* abierta()
    {
        // The openers return no window, so it is looked for among the application's top-level
        // widgets. Hidden till windows are skipped, and the result is null when none is showing.
        // The fixture does not own what this returns: the caller deletes it.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<frmcajas*>(w); c && c->isVisible())
                return c;
        return nullptr;
    }
    std::unique_ptr<frmcajas> ventana;
};

TEST_F(VentanaCajas, OpensOnTheHighestCodeWithEveryTillListed)
{
    abrir();
    EXPECT_EQ(ventana->windowTitle(), QStringLiteral("Cajas"));
    EXPECT_EQ(lista(), QStringList({"000000", "000001", "000003"}));
    EXPECT_EQ(codigo(), QStringLiteral("3"));
    EXPECT_EQ(nombre(), QStringLiteral("Cabina"));
    EXPECT_EQ(ventana->bdCampo[4]->text(), QStringLiteral("1.200")); // a whole balance: grouped, no decimals
    // At 166,386 pesetas a euro, 1200 gives 199.663,2, shown without decimals.
    EXPECT_EQ(ventana->etiEuro4->text(), QStringLiteral("199.663")); // 1200 euros in pesetas
    EXPECT_EQ(ventana->tabFichero->count(), 4);
    EXPECT_EQ(ventana->toolFichero->actions().size(), 17); // 13 buttons and 4 separators
}

TEST_F(VentanaCajas, ANewTillTakesTheNextCodeAndAnEmptyBalanceStoresZero)
{
    abrir();
    ventana->nuevo_registro();
    // The next code is the highest plus one: the stored tills are 0, 1 and 3, and the gap at 2 is
    // not filled.
    EXPECT_EQ(codigo(), QStringLiteral("4"));
    EXPECT_TRUE(ventana->bdCampo[0]->isEnabled());
    ventana->bdCampo[1]->setText(QStringLiteral("Terraza"));
    ventana->Observaciones->setPlainText(QStringLiteral("Solo en verano\nCerrar a las 20"));
    ASSERT_TRUE(ventana->guarda_registro());
    EXPECT_EQ(cajas().last(), QStringLiteral("4|Terraza|0||Solo en verano\nCerrar a las 20"));
    // The list already holds the new till without a call to actualiza_tabla, and the window stays
    // on it.
    EXPECT_EQ(lista().last(), QStringLiteral("000004"));
    EXPECT_EQ(codigo(), QStringLiteral("4"));
}

TEST_F(VentanaCajas, ARepeatedCodeOrAnEmptyNameStopsTheSaveAndKeepsTheTyping)
{
    abrir();
    const QStringList antes = cajas();
    ventana->nuevo_registro();
    // Two faults at once, a code already taken and no name. The first message is about the name,
    // so that check comes before the one on the code.
    ventana->bdCampo[0]->setText(QStringLiteral("1"));
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(ventana->guarda_registro());
    ventana->bdCampo[1]->setText(QStringLiteral("Otra"));
    // Typed again so that this attempt fails on the code alone, whatever the first refusal left in
    // the field.
    ventana->bdCampo[0]->setText(QStringLiteral("1"));
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(ventana->guarda_registro());
    EXPECT_EQ(dialogos().textos(),
              QStringList({"Nombre:. Campo a rellenar obligatorio.", "Este código ya existe."}));
    EXPECT_EQ(codigo(), QStringLiteral("4")); // the next free code offered instead
    EXPECT_EQ(nombre(), QStringLiteral("Otra"));
    EXPECT_TRUE(ventana->EnAlta());
    EXPECT_EQ(cajas(), antes);
}

// Each command refused for the one right it needs: the database stays as it was.
TEST_F(VentanaCajas, EachRightMissingLeavesTheDatabaseUnchanged)
{
    // The command takes the window as an argument because each case opens its own, after the table
    // has been built.
    struct Caso {
        const char* nombre;
        QString usuario;
        std::function<void(frmcajas&)> orden;
    };
    const std::vector<Caso> casos = {
        {"add without C92", QStringLiteral("sinC92"), [](frmcajas& v) { v.nuevo_registro(); }},
        {"duplicate without C92", QStringLiteral("sinC92"), [](frmcajas& v) { v.duplica_registro(); }},
        {"modify without C93", QStringLiteral("sinC93"),
         [](frmcajas& v) {
             v.bdCampo[1]->setText(QStringLiteral("Cambiada"));
             v.guarda_registro();
         }},
        {"delete without C94", QStringLiteral("sinC94"), [](frmcajas& v) { v.elimina_registro(); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Set before opening, so that the window is built as well as used under the user who lacks
        // the right.
        UsuarioActual = c.usuario;
        abrir();
        // The tills are passed as a function, not as a list, so that they can be read again once
        // the command has been tried.
        comprobarNegado(c.usuario, *ventana, [&] { c.orden(*ventana); }, [this] { return cajas(); });
        if (ventana->Modificado()) // the refused change stays on screen, still to be saved
            EXPECT_EQ(nombre(), QStringLiteral("Cambiada"));
        ventana.reset();
    }
}

TEST_F(VentanaCajas, TillZeroIsNeverDeleted)
{
    abrir();
    ASSERT_TRUE(ventana->buscarYMostrar(QStringLiteral("0")));
    // Accept, not Yes: the refusal is a plain message. The exact comparison below also shows that
    // no confirmation was asked before it.
    dialogos().responder(Respuesta::Aceptar);
    ventana->elimina_registro();
    EXPECT_EQ(dialogos().textos(), QStringList({"Imposible eliminar la caja con este código."}));
    EXPECT_EQ(cajas().size(), 3);
}

TEST_F(VentanaCajas, DeletingATillThatDocumentsCarryWarnsHowMany)
{
    // Together with income 7 this makes two documents of different kinds on till 3, so the warning
    // has to add up more than one table to reach its 2.
    empresa->insertar(QStringLiteral("Cabecera Tickets de Venta"), {{"Numero", 1}, {"Caja", 3}});
    abrir(); // on till 3, which income 7 and this ticket carry
    // No comes first, so that the same window and till can then be deleted with Yes.
    dialogos().responder(Respuesta::No);
    ventana->elimina_registro();
    ASSERT_EQ(dialogos().textos().size(), 1);
    const QString pregunta = dialogos().textos().at(0);
    EXPECT_TRUE(pregunta.startsWith(QStringLiteral("Confirma la eliminación de la caja \n3 - Cabina\n\nATENCIÓN: ")));
    EXPECT_TRUE(pregunta.contains(QStringLiteral("2 documentos de caja llevan esta caja")));
    EXPECT_EQ(cajas().size(), 3);
    // Forgets the texts recorded so far. Without it the later comparison of the whole list would
    // also find the earlier questions.
    dialogos().reiniciar();

    dialogos().responder(Respuesta::Si);
    ventana->elimina_registro();
    EXPECT_EQ(cajas(), QStringList({"0|Caja general|0||", "1|Mostrador|150|Entrada|"}));
    EXPECT_EQ(codigo(), QStringLiteral("1")); // the one before it
    EXPECT_EQ(lista(), QStringList({"000000", "000001"}));
    dialogos().reiniciar();

    // A till no document carries is asked about plainly.
    empresa->insertar(QStringLiteral("Cajas"), {{"Codigo", 5}, {"Nombre", "Pasillo"}});
    // Till 5 was written straight to the database, behind the window's back, so the list is
    // reloaded before searching for it.
    ventana->actualiza_tabla();
    ASSERT_TRUE(ventana->buscarYMostrar(QStringLiteral("5")));
    dialogos().responder(Respuesta::No);
    ventana->elimina_registro();
    // Compared whole, not by its beginning, so an added warning would fail here.
    EXPECT_EQ(dialogos().textos(), QStringList({"Confirma la eliminación de la caja \n5 - Pasillo"}));
}

// Yes saves, No drops the change, Cancel stays with what was typed.
TEST_F(VentanaCajas, TheSaveQuestionBeforeLeavingAChangedTill)
{
    const struct { Respuesta respuesta; const char* nombre; } casos[] = {
        {Respuesta::Si, "yes"}, {Respuesta::No, "no"}, {Respuesta::Cancelar, "cancel"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        abrir();
        ventana->bdCampo[2]->setText(QStringLiteral("Fondo"));
        dialogos().responder(c.respuesta);
        // Moving to another record is what brings up the question. With Yes or No the move goes on
        // to till 0, the lowest code; with Cancel it does not happen.
        ventana->IrPrimerRegistro();
        EXPECT_EQ(dialogos().textos(),
                  QStringList({"La caja actual ha sufrido modificaciones. ¿Desea guardar los cambios?"}));
        // The changed row must be stored for Yes and for neither of the other two answers.
        EXPECT_EQ(cajas().contains(QStringLiteral("3|Cabina|1.200|Fondo|")), c.respuesta == Respuesta::Si);
        if (c.respuesta == Respuesta::Cancelar) {
            EXPECT_EQ(codigo(), QStringLiteral("3"));
            EXPECT_EQ(ventana->bdCampo[2]->text(), QStringLiteral("Fondo"));
            EXPECT_TRUE(ventana->Modificado());
        } else {
            EXPECT_EQ(codigo(), QStringLiteral("0"));
        }
        dialogos().reiniciar();
        ventana.reset();
        // Undoes what the Yes round stored. Otherwise the No round would find "Fondo" already in
        // the table and fail, and typing the same text again would be no change to ask about. The
        // window is closed first, so the next one reads the restored row.
        empresa->bd().Execute(QStringLiteral("UPDATE [Cajas] SET [Ubicacion] = Null WHERE [Codigo] = 3"));
    }
}

TEST_F(VentanaCajas, LeavingTheBalanceWritesItWithTheCurrencyDecimals)
{
    abrirVisible();
    // The balance is rewritten on losing the focus, so the field must have it before the text is
    // set and then give it up to another field.
    ventana->bdCampo[4]->setFocus();
    QApplication::processEvents();
    ventana->bdCampo[4]->setText(QStringLiteral("12,5"));
    ventana->bdCampo[2]->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(ventana->bdCampo[4]->text(), QStringLiteral("12,50"));
    // 12,5 × 166,386 = 2.079,825, rounded to 2.080.
    EXPECT_EQ(ventana->etiEuro4->text(), QStringLiteral("2.080")); // 12,5 euros in pesetas
    EXPECT_TRUE(ventana->Modificado());
    ASSERT_TRUE(ventana->guarda_registro());
    // The table gives back 12,5 and not the 12,50 on screen: the two decimals belong to the
    // field's text, not to the stored amount.
    EXPECT_TRUE(cajas().contains(QStringLiteral("3|Cabina|12,5||")));
}

TEST_F(VentanaCajas, EnterInTheNotesStartsALineOrAsksToSave)
{
    abrirVisible();
    ventana->Observaciones->setFocus();
    QApplication::processEvents();
    ventana->Observaciones->setPlainText(QStringLiteral("Llave"));
    // Setting the text leaves the cursor at the start, where Return would give "\nLlave" instead
    // of "Llave\n".
    ventana->Observaciones->moveCursor(QTextCursor::End);
    QTest::keyClick(ventana->Observaciones, Qt::Key_Return);
    EXPECT_EQ(ventana->Observaciones->toPlainText(), QStringLiteral("Llave\n"));
    EXPECT_TRUE(dialogos().textos().isEmpty());

    // The same key has two meanings, chosen by whether the notes hold text: with "Llave" it added
    // a line and asked nothing, and with the field empty it offers to save.
    ventana->Observaciones->clear();
    dialogos().responder(Respuesta::Si);
    QTest::keyClick(ventana->Observaciones, Qt::Key_Return);
    EXPECT_EQ(dialogos().textos(), QStringList({"¿Guardar los datos de la caja actual?"}));
    EXPECT_FALSE(ventana->Modificado());
    EXPECT_EQ(QApplication::focusWidget(), ventana->bdCampo[2]); // back on the location
}

TEST_F(VentanaCajas, DuplicatingStoresTheShownTillUnderANewCode)
{
    abrir();
    // Answers the prompt for the new code. Any free code will do, not just the next one: 8 is
    // accepted while 4 is still free.
    dialogos().responderTexto(QStringLiteral("8"));
    ventana->duplica_registro();
    EXPECT_EQ(dialogos().textos(), QStringList({"Introduzca el código de la nueva caja "}));
    // Till 8 is in the table as soon as the command returns, with no separate save, and till 3
    // keeps its row.
    EXPECT_EQ(cajas(), QStringList({"0|Caja general|0||", "1|Mostrador|150|Entrada|", "3|Cabina|1.200||",
                                    "8|Cabina|1.200||"}));
    EXPECT_EQ(lista().last(), QStringLiteral("000008"));
}

TEST_F(VentanaCajas, AQuickAddStartsOnTheCodeWithTheFiguresClosedAndCloses)
{
    abrirVisible();
    // Set before activar(), which is where the window reads it and starts the new till on that
    // code.
    ventana->AltaRapida = QStringLiteral("12");
    ventana->activar();
    EXPECT_TRUE(ventana->EnAlta());
    EXPECT_EQ(codigo(), QStringLiteral("12"));
    // Tabs 1 to 3 hold the figures, and a till not yet stored has none. Tab 0, with the fields, is
    // left out of the check.
    for (int i = 1; i < 4; ++i)
        EXPECT_FALSE(ventana->tabFichero->isTabEnabled(i));
    ventana->bdCampo[1]->setText(QStringLiteral("Nueva"));
    EXPECT_TRUE(ventana->guarda_registro());
    EXPECT_TRUE(cajas().contains(QStringLiteral("12|Nueva|0||")));
    // The save closes a quick add, but the fixture still owns the window, so it can be asked about
    // afterwards.
    EXPECT_FALSE(ventana->isVisible());
}

TEST_F(VentanaCajas, TheRecordOpenerAndTheQuickAddReachTheWindow)
{
    // The openers find a window by its name, so the names are registered before the first call.
    RegistrarVentanasCaja();
    AbrirFichaRegistro(QStringLiteral("frmCajas"), QStringLiteral("1"));
    frmcajas* v = abierta();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->CodigoBusqueda, QStringLiteral("1"));
    // The opener only leaves the code in CodigoBusqueda; the activation is what brings that till
    // to the screen.
    v->activar();
    EXPECT_EQ(v->bdCampo[0]->text(), QStringLiteral("1"));
    // Deleted before the second opener runs, or abierta() could find this window instead of the
    // new one.
    delete v;

    EXPECT_TRUE(AbrirAltaRapida(QStringLiteral("Cajas"), QStringLiteral("9")));
    frmcajas* alta = abierta();
    ASSERT_TRUE(alta);
    EXPECT_EQ(alta->AltaRapida, QStringLiteral("9"));
    delete alta;
}

} // namespace
