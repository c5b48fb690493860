// The calculator: the sequences of keys of its examples, the warnings and
// the peseta/euro conversion.

#include "apoyo/DialogosGuion.h"
#include "core/AjustesFormato.h"
#include "ui/frmUtiCalculadora.h"
#include "ui/modCalculadora.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace brv;

namespace {

// Keys as written in the examples: digits, ".", "+", "-", "X", "/", "=",
// "%", "CE", "C", "B" (backspace). Gives the last warning, if any.
std::optional<QString> teclear(Calculadora& c, const QStringList& teclas)
{
    // An operator that gives no warning leaves this untouched, so a warning raised in the middle
    // of a sequence is still returned after later operators.
    std::optional<QString> aviso;
    for (const QString& t : teclas) {
        if (t.size() == 1 && t.at(0).isDigit())
            c.Digito(t.toInt());
        else if (t == ".")
            c.Decimal();
        else if (t == "%")
            aviso = c.Porcentaje();
        else if (t == "CE")
            c.BorrarEntrada();
        else if (t == "C")
            c.Borrar();
        else if (t == "B")
            c.Retroceso();
        else if (auto a = c.Operador(t))
            aviso = a;
    }
    return aviso;
}

} // namespace

// Each row runs on a fresh calculator and must end without a warning. A number being typed shows a
// trailing decimal comma ("12,") while a computed whole number does not ("5"); "-5," keeps its
// comma because "=" had no operation to carry out.
TEST(Calculadora, ExamplesOfTheKeys)
{
    struct Caso {
        const char* nombre;
        QStringList teclas;
        const char* pantalla;
    };
    // The percent row gives 200 × 10 / 100 = 20, and the "=" after it leaves that 20 instead of
    // adding it to 200.
    const Caso casos[] = {
        {"opening", {}, "0,"},
        {"a sum", {"2", "+", "3", "="}, "5"},
        {"left to right, middle result", {"2", "+", "3", "+"}, "5"},
        {"left to right", {"2", "+", "3", "+", "4", "="}, "9"},
        {"a leading minus", {"-", "5", "="}, "-5,"},
        {"a minus after an operator", {"5", "X", "-", "3", "="}, "-15"},
        {"percent of a sum", {"2", "0", "0", "+", "1", "0", "%", "="}, "20"},
        {"half", {"5", "0", "%"}, "0,5"},
        {"backspace on a whole number", {"1", "2", "3", "B"}, "12,"},
        {"backspace on a decimal", {"1", "2", ".", "5", "B"}, "12,"},
        {"backspace on one digit", {"7", "B"}, "0,"},
        {"clear entry keeps the sum", {"5", "+", "3", "CE", "4", "="}, "9"},
        {"decimals", {"1", ".", "5", "+", "2", ".", "2", "5", "="}, "3,75"},
        {"clear", {"5", "+", "3", "C"}, "0,"},
    };
    for (const Caso& c : casos) {
        Calculadora calc;
        EXPECT_FALSE(teclear(calc, c.teclas).has_value()) << c.nombre;
        EXPECT_EQ(calc.Pantalla(), QString::fromUtf8(c.pantalla)) << c.nombre;
    }
}

TEST(Calculadora, RefusedOperationsWarnAndGoOn)
{
    Calculadora cero;
    // The refused division puts the first operand back on the display, and the next keys work on
    // it: 8 + 2 = 10.
    EXPECT_EQ(teclear(cero, {"8", "/", "0", "="}), Calculadora::TextoDivisionCero());
    EXPECT_EQ(cero.Pantalla(), QStringLiteral("8,"));
    teclear(cero, {"+", "2", "="});
    EXPECT_EQ(cero.Pantalla(), QStringLiteral("10")) << "goes on from the kept operand";

    // The display holds only a minus sign when it becomes the first operand.
    Calculadora signo;
    EXPECT_EQ(teclear(signo, {"5", "X", "-", "=", "3", "="}), Calculadora::TextoNoNumero());
    // "C" must also drop what the refused operation left pending, or 4 + 1 would not come out as
    // 5.
    EXPECT_FALSE(teclear(signo, {"C", "4", "+", "1", "="}).has_value());
    EXPECT_EQ(signo.Pantalla(), QStringLiteral("5"));

    // Both factors have 301 nines, just under 1e301 and so within a double. Only their product,
    // near 1e602, goes past its limit of about 1.8e308.
    Calculadora grande;
    QStringList teclas{"9"};
    for (int i = 0; i < 300; ++i)
        teclas << "9";
    teclas << "X" << "9";
    for (int i = 0; i < 300; ++i)
        teclas << "9";
    teclas << "=";
    EXPECT_TRUE(teclear(grande, teclas).has_value()) << "a result past the range of a double";
}

TEST(Calculadora, PesetasAndEuros)
{
    // The conversion depends on shared format settings, so the test sets the rate and both decimal
    // counts itself before it presses a key.
    AjustesFormato().CambioMonedaSecundaria = 166.386;
    AjustesFormato().NumDecimalesEuros = 2;
    AjustesFormato().NumDecimalesPesetas = 0;
    Calculadora c;
    c.Pesetas();
    EXPECT_EQ(c.Pantalla(), QStringLiteral("0,")) << "the display starts in pesetas";
    teclear(c, {"1", "0", "0", "0"});
    c.Euros();
    // 1000 / 166.386 = 6.0101..., shown with the two euro decimals.
    EXPECT_EQ(c.Pantalla(), QStringLiteral("6,01"));
    EXPECT_TRUE(c.PantallaEnEuros());
    c.Euros();
    EXPECT_EQ(c.Pantalla(), QStringLiteral("6,01")) << "a second press does nothing";
    c.Pesetas();
    EXPECT_EQ(c.Pantalla(), QStringLiteral("1.000,")) << "6,01 × 166,386 = 999,98, shown without decimals";
}

class VentanaCalculadora : public pruebas::ConDialogos {};

TEST_F(VentanaCalculadora, KeysOfThePhysicalKeyboard)
{
    frmUtiCalculadora w;
    w.show();
    // The digit and the operator come from the keypad, the next digit from the main row: both have
    // to reach the same calculator.
    QTest::keyClick(&w, Qt::Key_5, Qt::KeypadModifier);
    QTest::keyClick(&w, Qt::Key_Asterisk, Qt::KeypadModifier);
    QTest::keyClick(&w, Qt::Key_4);
    QTest::keyClick(&w, Qt::Key_0, Qt::ShiftModifier);
    EXPECT_EQ(w.Readout->text(), QStringLiteral("20")) << "Shift+0 is =";
    QTest::keyClick(&w, Qt::Key_S);
    EXPECT_TRUE(w.isVisible()) << "S alone does nothing";
    // The answer is queued first because the warning comes up inside the last operator call below.
    dialogos().responder(Respuesta::Aceptar);
    w.on_Number_clicked(8);
    // Operator 0 is the division and 4 the equals key: the clicks spell 8 / 0 =. The 8 starts a
    // new number, since the 20 on the display was a finished result.
    w.on_Operator_clicked(0);
    w.on_Number_clicked(0);
    w.on_Operator_clicked(4);
    // An ASSERT, so that the list of questions is known to hold one before its front is read.
    ASSERT_EQ(dialogos().textos(), QStringList{Calculadora::TextoDivisionCero()});
    EXPECT_EQ(dialogos().preguntas().front().titulo, QStringLiteral("Calculadora"));
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(w.isVisible());
}
