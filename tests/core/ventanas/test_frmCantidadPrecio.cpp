/*
 * Operates the on-screen numeric keypad dialog through its buttons and keys, checking the display,
 * caption and result. The mode and the reference are set before the dialog is shown, because they
 * decide the caption and, in mode 4, the starting figure. Accepting formats the display into
 * Resultado1 and closes, unless the figure is past its bound, which shows a message and keeps the
 * keypad open. Cancelling by button, Escape or close box leaves no choice and an empty result.
 */
#include "apoyo/DialogosGuion.h"
#include "core/AjustesFormato.h"
#include "core/ventanas/frmCantidadPrecio.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace brv;

namespace {

// Presses buttons by a small script: digits, "." the separator, "C" clear, "<" delete.
void pulsar(frmCantidadPrecio& k, const QString& guion)
{
    // Buttons 0 to 9 of btnNumero match their digit and number 10 is the separator. Characters
    // outside the script's alphabet are skipped silently.
    for (QChar c : guion) {
        if (c.isDigit())
            QTest::mouseClick(k.btnNumero[size_t(c.digitValue())], Qt::LeftButton);
        else if (c == QLatin1Char('.'))
            QTest::mouseClick(k.btnNumero[10], Qt::LeftButton);
        else if (c == QLatin1Char('C'))
            QTest::mouseClick(k.btnLimpiar, Qt::LeftButton);
        else if (c == QLatin1Char('<'))
            QTest::mouseClick(k.btnBorrar, Qt::LeftButton);
    }
}

struct CasoPantalla {
    const char* inicial;
    const char* guion;
    const char* pantalla;
};

} // namespace

TEST(frmCantidadPrecio, DisplayRulesOfDigitsSeparatorClearAndDelete)
{
    // In "1..2." the 1 replaces the 0, the first point adds a comma, the second is ignored, the 2
    // is appended and the last point is ignored, giving "1,2".
    const CasoPantalla casos[] = {
        {"0", "5", "5"},          // a digit on "0" replaces it
        {"0", ".", "0,"},         // the separator on "0" is appended
        {"0", ".5", "0,5"},       // a digit after "0," is appended
        {"0", "1..2.", "1,2"},    // only one separator
        {"7", "<", "0"},          // deleting the only character leaves "0"
        {"0", "<", "0"},
        {"12,5", "<", "12,"},
        {"123", "C", "0"},
        {"0", "00", "0"},         // zero on zero stays one zero
        {"9", "99999999999", "999999999999"}, // no length limit
    };
    for (const auto& c : casos) {
        frmCantidadPrecio k;
        k.etiNumero->setText(QString::fromUtf8(c.inicial));
        k.show();
        pulsar(k, QString::fromUtf8(c.guion));
        EXPECT_EQ(k.etiNumero->text(), QString::fromUtf8(c.pantalla)) << c.inicial << " + " << c.guion;
    }
}

TEST(frmCantidadPrecio, CaptionAndResultByMode)
{
    // These settings are shared by the whole program, so the test fixes the ones its expected
    // texts depend on. With two decimals, 3.5 becomes "3,50".
    AjustesFormato().MonedaPrincipal = 2;
    AjustesFormato().NumDecimalesEuros = 2;
    AjustesFormato().NumDecimalesCantidades = 2;
    struct Caso {
        const char* modelo;
        const char* ref;
        const char* guion;
        const char* titulo;
        const char* resultado;
    } casos[] = {
        {"1", "Champú", "3.5", "Cantidad. Champú", "3,50"},
        {"2", "12", "", "Precio. 12", "0,00"},       // the untouched "0" accepted
        {"3", "", "1234.5", "Entrega ", "1.234,50"},
        {"9", "x", "7", "Cantidad", ""},             // a mode outside the list gives no result
    };
    for (const auto& c : casos) {
        frmCantidadPrecio k;
        // Set before show(), since the caption checked right after it is built from both values.
        k.modelo = QString::fromUtf8(c.modelo);
        k.RefArticulo = QString::fromUtf8(c.ref);
        k.show();
        EXPECT_EQ(k.windowTitle(), QString::fromUtf8(c.titulo));
        pulsar(k, QString::fromUtf8(c.guion));
        QTest::mouseClick(k.btnAceptar, Qt::LeftButton);
        // Also holds for mode 9: the keypad closes as accepted, and only the empty Resultado1
        // shows that the mode produced nothing.
        EXPECT_TRUE(k.Eleccion);
        EXPECT_EQ(k.Resultado1, QString::fromUtf8(c.resultado)) << c.modelo;
        EXPECT_EQ(k.Resultado2, QString());
        EXPECT_FALSE(k.isVisible());
    }
}

// A quantity or an amount past its bound is said: the display goes back to
// what it showed when the keypad opened and the keypad stays open.
TEST(frmCantidadPrecio, AFigurePastItsBoundIsSaidAndTheDisplayGoesBack)
{
    AjustesFormato().MonedaPrincipal = 2;
    AjustesFormato().NumDecimalesEuros = 2;
    // Mode 1 is refused at 1000001. Mode 3 is refused at one hundredth over a thousand million, so
    // the decimals count towards the bound.
    struct Caso {
        const char* modelo;
        const char* guion;
        const char* mensaje;
    } casos[] = {
        {"1", "1000001", "La cantidad no es válida."},
        {"2", "99999999999", "El importe no es válido."},
        {"3", "1000000000.01", "El importe no es válido."},
    };
    // These are plain tests without a fixture, so the shared dialog script has to be reset by hand
    // before each case and once more at the end.
    auto& dialogos = pruebas::DialogosGuion::actual();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modelo);
        dialogos.reiniciar();
        frmCantidadPrecio k;
        k.modelo = QString::fromUtf8(c.modelo);
        // Set before show() so that "5" is the figure the display must return to.
        k.etiNumero->setText(QStringLiteral("5"));
        k.show();
        // The C is needed because digits are appended to the "5" on display: without it, 1000001
        // would be entered as 51000001.
        pulsar(k, QStringLiteral("C") + QString::fromUtf8(c.guion));
        // The answer must be ready before the click, which shows the message while it is being
        // handled.
        dialogos.responder(Respuesta::Aceptar);
        QTest::mouseClick(k.btnAceptar, Qt::LeftButton);
        EXPECT_EQ(dialogos.textos(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_FALSE(k.Eleccion);
        EXPECT_TRUE(k.isVisible());
        EXPECT_EQ(k.etiNumero->text(), QStringLiteral("5"));
    }
    dialogos.reiniciar();
}

TEST(frmCantidadPrecio, InitialBalanceModeStartsFromTheReference)
{
    AjustesFormato().MonedaPrincipal = 2;
    frmCantidadPrecio k;
    k.modelo = "4";
    k.RefArticulo = "25";
    k.show();
    EXPECT_EQ(k.windowTitle(), QString("Saldo Inicial"));
    EXPECT_EQ(k.etiNumero->text(), QString("25"));
    // Return accepts just as the button does, and the untouched reference comes out formatted as
    // an amount.
    QTest::keyClick(&k, Qt::Key_Return);
    EXPECT_EQ(k.Resultado1, QString("25,00"));
}

TEST(frmCantidadPrecio, KeysOfTheNumericPadDriveItAndMainDigitsDoNothing)
{
    frmCantidadPrecio k;
    k.modelo = "1";
    k.show();
    QTest::keyClick(&k, Qt::Key_4);                       // main block: nothing
    EXPECT_EQ(k.etiNumero->text(), QString("0"));
    // The modifier marks the key as coming from the numeric pad; the same digit without it was
    // ignored just above.
    QTest::keyClick(&k, Qt::Key_4, Qt::KeypadModifier);
    // The pad's point is shown as a comma, the same as the separator button.
    QTest::keyClick(&k, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClick(&k, Qt::Key_2, Qt::KeypadModifier);
    EXPECT_EQ(k.etiNumero->text(), QString("4,2"));
    QTest::keyClick(&k, Qt::Key_Backspace);
    EXPECT_EQ(k.etiNumero->text(), QString("4,"));
    QTest::keyClick(&k, Qt::Key_C);
    EXPECT_EQ(k.etiNumero->text(), QString("0"));
    // Puts a figure on the display first, so that the empty result shows Escape discards it.
    QTest::keyClick(&k, Qt::Key_9, Qt::KeypadModifier);
    QTest::keyClick(&k, Qt::Key_Escape);
    EXPECT_FALSE(k.Eleccion);
    EXPECT_EQ(k.Resultado1, QString());
    EXPECT_FALSE(k.isVisible());
}

TEST(frmCantidadPrecio, CloseBoxAndCancelGiveNoChoice)
{
    // Both ways of leaving must give the same outcome, even with 15 already on the display.
    for (bool cajaCerrar : {true, false}) {
        frmCantidadPrecio k;
        k.modelo = "2";
        k.show();
        pulsar(k, "15");
        if (cajaCerrar)
            k.close();
        else
            QTest::mouseClick(k.btnCancelar, Qt::LeftButton);
        EXPECT_FALSE(k.Eleccion);
        EXPECT_EQ(k.Resultado1, QString());
        EXPECT_EQ(k.result(), int(QDialog::Rejected));
    }
}

TEST(frmCantidadPrecio, ButtonsAreBigEnoughForAFinger)
{
    frmCantidadPrecio k;
    k.show();
    // Measured after show(), when the layout has given the buttons their real size. Every push
    // button in the dialog is checked, and its object name identifies one that is too small.
    for (QPushButton* b : k.findChildren<QPushButton*>()) {
        EXPECT_GE(b->height(), 64) << b->objectName().toStdString();
        EXPECT_GE(b->width(), 64) << b->objectName().toStdString();
    }
    // The larger buttons must still leave the whole keypad within a 1024 by 768 screen.
    EXPECT_LE(k.width(), 1024);
    EXPECT_LE(k.height(), 768);
}
