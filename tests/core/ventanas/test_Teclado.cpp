/*
 * Checks the keyboard behaviour shared by forms: Enter and Escape moving between fields, text
 * selected on entry, keystrokes sent by program, and per-field filters. Filters act twice, first
 * on each typed key and again when the field loses focus, where the text is completed or refused.
 * A refusal shows a scripted dialog and sends the focus back through the event loop. For that
 * reason the tests process pending events before checking where the focus is.
 */
#include "apoyo/DialogosGuion.h"
#include "apoyo/ImprimirQt.h"
#include "core/ventanas/Teclado.h"
#include "platform/settings/Configuracion.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

using namespace brv;
using pruebas::ConDialogos;

namespace {

// A shown, active form with three line fields in focus order.
class Formulario : public ConDialogos {
protected:
    void SetUp() override
    {
        ConDialogos::SetUp();
        ventana.setWindowTitle("Clientes");
        auto* capa = new QVBoxLayout(&ventana);
        // The fields join the window in this order, which gives the focus chain a, b, c and then
        // the notes.
        for (QLineEdit* c : {&a, &b, &c})
            capa->addWidget(c);
        capa->addWidget(&notas);
        ventana.show();
        ventana.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    }

    // Focuses a field and waits until the focus really is there.
    void enfocar(QWidget* w)
    {
        w->setFocus(Qt::OtherFocusReason);
        // A failed ASSERT in this helper leaves only the helper, and the calling test goes on.
        ASSERT_TRUE(QTest::qWaitFor([w] { return w->hasFocus(); }));
    }
    // Lets the queued keystrokes run.
    static void procesar() { QTest::qWait(20); }

    // Must stay declared before the fields. Members are destroyed in reverse order, so the fields
    // detach from the window first; otherwise the window would delete children that are not on the
    // heap.
    QWidget ventana;
    QLineEdit a{"uno"}, b{"dos"}, c{"tres"};
    QPlainTextEdit notas;
};

} // namespace

TEST_F(Formulario, EnterMovesForwardAndEscapeBack)
{
    // The second argument turns on moving back with Escape. The next test leaves it out and the
    // focus stays put.
    InstalarTeclasFormulario(&ventana, true);
    enfocar(&a);
    QTest::keyClick(&a, Qt::Key_Return);
    procesar();
    EXPECT_TRUE(b.hasFocus());
    QTest::keyClick(&b, Qt::Key_Enter);
    procesar();
    EXPECT_TRUE(c.hasFocus());
    QTest::keyClick(&c, Qt::Key_Escape);
    procesar();
    EXPECT_TRUE(b.hasFocus());
    QTest::keyClick(&b, Qt::Key_X);
    procesar();
    EXPECT_TRUE(b.hasFocus());
}

TEST_F(Formulario, EscapeStaysWhereTheWindowDoesNotPassItOn)
{
    InstalarTeclasFormulario(&ventana);
    enfocar(&b);
    QTest::keyClick(&b, Qt::Key_Escape);
    procesar();
    EXPECT_TRUE(b.hasFocus());
}

TEST_F(Formulario, MultiLineTextKeepsItsEnterAndLaterControlsJoin)
{
    InstalarTeclasFormulario(&ventana);
    enfocar(&notas);
    QTest::keyClicks(&notas, "x");
    QTest::keyClick(&notas, Qt::Key_Return);
    procesar();
    EXPECT_TRUE(notas.hasFocus());
    EXPECT_EQ(notas.toPlainText(), QStringLiteral("x\n"));

    // These fields are created after the keys were installed, and Enter must work on them all the
    // same.
    auto* nuevo = new QLineEdit(&ventana);
    auto* ultimo = new QLineEdit(&ventana);
    nuevo->show();
    ultimo->show();
    enfocar(nuevo);
    QTest::keyClick(nuevo, Qt::Key_Return);
    procesar();
    EXPECT_TRUE(ultimo->hasFocus());
}

TEST_F(Formulario, FieldTextIsSelectedOnEntry)
{
    InstalarTeclasFormulario(&ventana);
    enfocar(&a);
    QTest::keyClick(&a, Qt::Key_Tab);
    procesar();
    ASSERT_TRUE(b.hasFocus());
    EXPECT_EQ(b.selectedText(), QStringLiteral("dos"));
}

TEST_F(Formulario, KeysSentToTheFocusedControl)
{
    enfocar(&a);
    a.clear();
    // "Ab" is typed, {BS} removes the "b" and "c" follows, leaving "Ac"; the ~ adds no character.
    // With true the text is checked at once, without waiting for events.
    EnviarTeclas("Ab{BS}c~", true);
    EXPECT_EQ(a.text(), QStringLiteral("Ac"));
    EnviarTeclas("{TAB}");
    procesar();
    EXPECT_TRUE(b.hasFocus());
    // The plus sign holds Shift for the next key, so the focus goes back.
    EnviarTeclas("+{TAB}");
    procesar();
    EXPECT_TRUE(a.hasFocus());
}

TEST_F(Formulario, KeyFiltersOfNumberFields)
{
    // Removes any stored value so that the expected commas do not depend on earlier configuration.
    BorrarConfiguracion("Opciones", "NoConfiguracionRegional");
    // In "-12.5,3e" the unsigned decimal filter drops the minus, turns the point into a comma,
    // refuses the second comma and drops the "e", leaving "12,53". The signed filter keeps the
    // leading minus.
    const struct {
        TipoCampo tipo;
        const char* teclas;
        const char* queda;
    } casos[] = {
        {TipoCampo::Numerico, "12a3.-", "123"},
        {TipoCampo::Hora, "9:3x0", "9:30"},
        {TipoCampo::Decimal, "-12.5,3e", "12,53"},
        {TipoCampo::DecimalConSigno, "-12.5", "-12,5"},
    };
    for (const auto& k : casos) {
        QLineEdit campo(&ventana);
        InstalarFiltroCampo(&campo, k.tipo);
        QTest::keyClicks(&campo, k.teclas);
        EXPECT_EQ(campo.text(), QString::fromUtf8(k.queda)) << k.teclas;
    }
}

TEST_F(Formulario, CommaReplacesASelectedComma)
{
    InstalarFiltroCampo(&a, TipoCampo::Decimal);
    a.setText("1,50");
    // A second comma is normally refused, but here the existing one lies inside the selection and
    // is about to be replaced.
    a.selectAll();
    QTest::keyClicks(&a, ",7");
    EXPECT_EQ(a.text(), QStringLiteral(",7"));
}

TEST_F(Formulario, DatesAreCheckedAndCompletedOnLeaving)
{
    // Both are needed: these keys make Enter leave the field, and the field filter checks the date
    // on the way out.
    InstalarTeclasFormulario(&ventana);
    InstalarFiltroCampo(&a, TipoCampo::Fecha);
    // Two-digit years become 20xx and an empty date is accepted. "1503" has no year, February has
    // no day 31, and 1900 was not a leap year, so those three are refused and stay as typed.
    const struct {
        const char* tecleado;
        const char* queda;
        bool aviso;
    } casos[] = {
        {"15032024", "15-03-2024", false},
        {"150324", "15-03-2024", false},
        {"5/3/24", "05-03-2024", false},
        {"", "", false},
        {"1503", "1503", true},
        {"31022024", "31022024", true},
        {"29021900", "29021900", true},
    };
    for (const auto& k : casos) {
        dialogos().reiniciar();
        if (k.aviso)
            dialogos().responder(Respuesta::Aceptar);
        enfocar(&a);
        a.setText(QString::fromUtf8(k.tecleado));
        QTest::keyClick(&a, Qt::Key_Return);
        procesar();
        EXPECT_EQ(a.text(), QString::fromUtf8(k.queda)) << k.tecleado;
        if (k.aviso) {
            EXPECT_EQ(dialogos().textos(), QStringList{"Fecha incorrecta."}) << k.tecleado;
            EXPECT_EQ(dialogos().preguntas().front().titulo, QStringLiteral("Clientes"));
            EXPECT_TRUE(a.hasFocus()) << k.tecleado;
        } else {
            EXPECT_TRUE(dialogos().preguntas().empty()) << k.tecleado;
            EXPECT_TRUE(b.hasFocus()) << k.tecleado;
        }
    }
}

TEST_F(Formulario, TimesAndNumbersAreCheckedOnLeaving)
{
    // The form keys are not installed here, so the change of focus alone must trigger the check.
    InstalarFiltroCampo(&a, TipoCampo::Hora);
    InstalarFiltroCampo(&b, TipoCampo::DecimalConSigno);
    enfocar(&a);
    a.setText("9:5");
    enfocar(&c);
    EXPECT_EQ(a.text(), QStringLiteral("09:05:00"));

    dialogos().responder(Respuesta::Aceptar);
    enfocar(&a);
    a.setText("25:00");
    enfocar(&c);
    EXPECT_EQ(dialogos().textos(), QStringList{"Hora incorrecta."});
    // The focus does reach c first and is sent back afterwards, so the events have to run before
    // this check.
    procesar();
    EXPECT_TRUE(a.hasFocus());
    EXPECT_EQ(a.text(), QStringLiteral("25:00"));
    // A wrong time stays in the field, unlike a wrong number. Left there, it would raise another
    // dialog when the loop below moves the focus away.
    a.clear();

    // Pasted text gets past the key filter but not the check: an amount that
    // is no number, or past the bound, is refused and the field takes back
    // what it held when it was entered.
    const struct {
        const char* anterior;
        // The 308 nines still fit in a double, so only the bound can refuse them. A lone "-" is no
        // number.
        QString tecleado;
    } rechazados[] = {{"", "doce"}, {"12,5", "12abc"}, {"12,5", QString(308, '9')}, {"-3", "1.000.000.001"}, {"7", "-"}};
    for (const auto& r : rechazados) {
        SCOPED_TRACE(r.tecleado.left(20).toStdString());
        dialogos().reiniciar();
        dialogos().responder(Respuesta::Aceptar);
        // The field remembers its text on entry. Focus must therefore be elsewhere while the
        // earlier value is set, and b is entered only afterwards.
        enfocar(&c);
        b.setText(QString::fromUtf8(r.anterior));
        enfocar(&b);
        b.setText(r.tecleado);
        enfocar(&c);
        EXPECT_EQ(dialogos().textos(), QStringList{"Número incorrecto."});
        EXPECT_EQ(b.text(), QString::fromUtf8(r.anterior));
        procesar();
        EXPECT_TRUE(b.hasFocus());
    }

    dialogos().reiniciar();
    // The focus is still in b from the last case. Thousands points and a leading minus are
    // accepted and the text is left as typed.
    b.setText("-1.234,5");
    enfocar(&c);
    EXPECT_TRUE(dialogos().preguntas().empty());
    EXPECT_EQ(b.text(), QStringLiteral("-1.234,5"));
}
