// The predefined notes master: the limits of its two fields (a code of four
// digits, a text of 25 characters) and of the table behind them, the empty
// table, the duplicate's code, the undeletable note 0, and the names under
// which the point of sale's windows are registered.

#include "ApoyoTurnos.h"

#include "core/RegistroVentanas.h"
#include "pos/ventanas/RegistroPos.h"
#include "pos/ventanas/frmNotas.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>

using namespace brv;

namespace {

// Fixture for the notes window. A test inserts its rows, opens the window with abrir, calls the
// window's methods directly, and compares the stored notes and the recorded dialogues.
class VentanaNotas : public pruebas::ConTurnos {
protected:
    std::unique_ptr<frmNotas> ventana;
    // The rows a test needs are inserted before this call, so that the window finds them when it
    // is created. A second call would replace the window.
    frmNotas& abrir()
    {
        ventana = std::make_unique<frmNotas>();
        return *ventana;
    }
    void TearDown() override
    {
        // The window is destroyed while the base's set-up still stands, and only then is that
        // taken down.
        ventana.reset();
        ConTurnos::TearDown();
    }
    // Names of the enabled buttons in toolbar order, separators left out, so one comparison covers
    // both what is offered and what is not.
    QStringList habilitados() const
    {
        QStringList r;
        for (QAction* a : ventana->toolFichero->actions())
            if (!a->isSeparator() && a->isEnabled())
                r << a->objectName();
        return r;
    }
};

TEST_F(VentanaNotas, ACodeOfFourDigitsAndATextOf25Characters)
{
    abrir();
    ventana->nuevo_registro();
    // With no notes stored, a new record proposes code 1.
    EXPECT_EQ(ventana->bdCampo[0]->text(), QStringLiteral("1"));
    // Typed keys are judged one at a time: in \"1a2-b\" the letters and the dash are dropped and
    // 12 remains, while in \"12345\" the fifth digit is ignored.
    const struct {
        int campo;
        const char* teclas;
        const char* queda;
    } casos[] = {
        {0, "12345", "1234"},
        {0, "1a2-b", "12"},
        {1, "Corte y peinado con lavado", "Corte y peinado con lavad"}, // 26 typed, 25 kept
        {1, "Tinte", "Tinte"},
    };
    for (const auto& c : casos) {
        QLineEdit* e = ventana->bdCampo[size_t(c.campo)];
        e->clear();
        QTest::keyClicks(e, QString::fromUtf8(c.teclas));
        EXPECT_EQ(e->text(), QString::fromUtf8(c.queda)) << c.teclas;
    }
    // Both fields at their longest, to show that what can be typed can also be saved whole.
    ventana->bdCampo[0]->setText(QStringLiteral("9999"));
    ventana->bdCampo[1]->setText(QStringLiteral("Corte y peinado con lavad"));
    ASSERT_TRUE(ventana->guarda_registro());
    EXPECT_EQ(notas(), QStringList{QStringLiteral("9999|Corte y peinado con lavad")});
    // The pick-list and the search take the code and the text as the table's
    // first two fields; the table holds no longer text than can be typed.
    const dao::TableDef def = empresa->bd().TableDefinition(QStringLiteral("Notas"));
    ASSERT_GE(def.Fields.size(), 2u);
    EXPECT_EQ(def.Fields[0].Name, QStringLiteral("Codigo"));
    EXPECT_EQ(def.Fields[1].Name, QStringLiteral("Texto"));
    EXPECT_EQ(def.Fields[1].Size, 25);
    // Writes past the window, straight to the table: 26 characters must raise an error there too.
    EXPECT_THROW(empresa->insertar(QStringLiteral("Notas"),
                                   {{"Codigo", 5}, {"Texto", QStringLiteral("Corte y peinado con lavado")}}),
                 dao::ErrorDao);
}

TEST_F(VentanaNotas, AnEmptyTableOffersOnlyAddHelpAndExit)
{
    abrir();
    EXPECT_EQ(habilitados(), QStringList({QStringLiteral("añadir"), "ayuda", "salir"}));
    EXPECT_FALSE(ventana->bdCampo[1]->isEnabled());
    ventana->nuevo_registro();
    EXPECT_EQ(ventana->bdCampo[0]->text(), QStringLiteral("1"));
    // Cancelling has to bring back the buttons of the empty table and store nothing, although a
    // code had been proposed.
    ventana->cancela_registro();
    EXPECT_EQ(habilitados(), QStringList({QStringLiteral("añadir"), "ayuda", "salir"}));
    EXPECT_TRUE(notas().isEmpty());
}

TEST_F(VentanaNotas, TheDuplicateKeepsFourDigitsAndRefusesLetters)
{
    empresa->insertar(QStringLiteral("Notas"), {{"Codigo", 1}, {"Texto", "Secado"}});
    abrir();
    // The replies are used in the order they are asked for: 12a is refused with a message, which
    // is accepted, and the code is asked for again. The 12345 given then is cut to 1234, not
    // refused.
    dialogos().responderTexto(QStringLiteral("12a"));
    dialogos().responder(Respuesta::Aceptar);
    dialogos().responderTexto(QStringLiteral("12345"));
    ventana->duplica_registro();
    EXPECT_EQ(dialogos().textos(), QStringList({"Introduzca el código de la nueva nota ",
                                                "Solo se permiten códigos numéricos",
                                                "Introduzca el código de la nueva nota "}));
    EXPECT_EQ(notas(), QStringList({"1|Secado", "1234|Secado"}));
}

TEST_F(VentanaNotas, NoteZeroIsNeverDeleted)
{
    empresa->insertar(QStringLiteral("Notas"), {{"Codigo", 0}, {"Texto", "Sin nota"}});
    abrir();
    dialogos().responder(Respuesta::Aceptar);
    ventana->elimina_registro();
    // The only dialogue is the refusal, so no confirmation is asked for first.
    EXPECT_EQ(dialogos().textos(), QStringList{QStringLiteral("Imposible eliminar la nota con este código.")});
    EXPECT_EQ(notas(), QStringList{QStringLiteral("0|Sin nota")});
}

TEST(RegistroPos, TheMenusReachEveryWindowByItsName)
{
    // There is no fixture here, so the test empties the shared registry itself, before and after.
    OlvidarVentanas();
    RegistrarVentanasPos();
    for (const char* nombre : {"frmInicioTicket", "frmTurnos", "frmNotas"})
        EXPECT_TRUE(VentanaRegistrada(QString::fromLatin1(nombre))) << nombre;
    OlvidarVentanas();
}

} // namespace
