// The suppliers window offscreen: a supplier is shown and stored as its
// record says, checked before it is stored (a refused save leaves the table
// as it was, with what was typed on screen, also after the save question's
// Yes); the checks and completions made on leaving a field never store a
// marker nor replace typed digits; Enter and Escape carry the focus across
// the pages; a purchase window's quick add creates the supplier through the
// dialogs; the history tabs show the balance and open documents through the
// window registry.

#include "ApoyoProveedores.h"
#include "pos/Conductor.h"

#include "core/ModClaves.h"
#include "core/UtilidadesSistema.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/ventanas/AbrirFicha.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "core/ventanas/frmCantidadPrecio.h"
#include "masters/ventanas/RegistroMaestros.h"
#include "masters/ventanas/frmProveedores.h"
#include "platform/settings/Configuracion.h"
#include "ui/PestanasHistorial.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace brv;

namespace {

// Asked on moving away from a changed supplier. Pressing Enter in the warning field asks with a
// different text.
const QString kPreguntaModificado =
    QStringLiteral("El proveedor actual ha sufrido modificaciones. ¿Desea guardar los cambios?");

// Fixture for the suppliers window. The tests count on suppliers 7 and 8 already in the table and
// on 15-03-2024 as today's date. The window is worked through field numbers and its public
// actions, and leer() checks the table behind it.
class VentanaProveedores : public pruebas::ConProveedores {
protected:
    void SetUp() override
    {
        ConProveedores::SetUp();
        empresa->baseUsuarios();
        empresa->usuario(QStringLiteral("ana"), QString(),
                         {QStringLiteral("C51"), QStringLiteral("C52"), QStringLiteral("C53"), QStringLiteral("C54")});
        UsuarioActual = QStringLiteral("ana");
        // The one payment method here; other codes, such as 3 or the 0 of an empty box, show as
        // not existing.
        empresa->insertar(QStringLiteral("Formas de Pago"), {{"Codigo", 1}, {"Nombre", "Contado"}});
    }
    void TearDown() override
    {
        v.reset();
        // These settings are kept outside the window, so they are emptied here too: a test that
        // stops on an ASSERT never reaches its own clean-up.
        for (const char* clave : {"ComprobarDC", "ComprobarNIF", "ComprobarProvincia"})
            GuardarConfiguracion(QStringLiteral("Opciones"), QString::fromLatin1(clave), QString());
        OlvidarVentanas();
        UsuarioActual.clear();
        ConProveedores::TearDown();
    }
    // Puts a new window in v; references to the previous one are dangling afterwards. With activa
    // it is shown and made active, which tests of focus and keys need, because
    // QApplication::focusWidget() is null without an active window.
    frmProveedores& nuevaVentana(bool activa = false)
    {
        v = std::make_unique<frmProveedores>();
        if (activa) {
            v->show();
            QApplication::setActiveWindow(v.get());
            // Lets the activation be handled now, so the focus it sets does not arrive in the
            // middle of the test.
            QApplication::processEvents();
        }
        return *v;
    }
    // A new supplier with a name and a tax number.
    void empezarAlta(frmProveedores& w, const QString& nombre = QStringLiteral("Tintes Oeste"),
                     const QString& nif = QStringLiteral("A58818501"))
    {
        w.nuevo_registro();
        // An ASSERT in a helper leaves the helper and not the test, so the caller carries on after
        // a failure here.
        ASSERT_TRUE(w.EnAlta());
        w.campo(1)->setText(nombre);
        w.campo(13)->setText(nif);
    }
    // Types the four parts of a Spanish bank account: entity, branch, control digits and number.
    // The digits that fit 2100 0418 and the default number are 45, so other digits make the
    // account wrong.
    static void cuenta(frmProveedores& w, const QString& dc, const QString& numero = QStringLiteral("0200051332"))
    {
        w.campo(33)->setText(QStringLiteral("2100"));
        w.campo(34)->setText(QStringLiteral("0418"));
        w.campo(35)->setText(dc);
        w.campo(36)->setText(numero);
    }
    // Reads one column from the table, whatever the window shows. A supplier that does not exist
    // gives an invalid value, whose text is as empty as that of an empty column. The column name
    // cannot be a parameter, so it is set into the statement.
    QVariant leer(const char* columna, int codigo)
    {
        dao::Recordset rs = empresa->bd().OpenRecordset(
            QStringLiteral("SELECT [%1] FROM [Proveedores] WHERE [Codigo]=?").arg(QString::fromUtf8(columna)), {codigo},
            dao::dbOpenSnapshot);
        return rs.Eof() ? QVariant() : rs.value(0);
    }
    // The bank entities as an upgrade step creates them, with one entity.
    void tablaBic()
    {
        empresa->bd().Execute(QStringLiteral("CREATE TABLE [BIC] ([NRBE] TEXT(4), [Bic] TEXT(11), [Nombre] TEXT(40))"));
        // Entity 2100 is the one cuenta() types; any other code is unknown to this table.
        empresa->insertar(QStringLiteral("BIC"), {{"NRBE", "2100"}, {"Bic", "CAIXESBBXXX"}, {"Nombre", "CAIXABANK"}});
    }
    std::unique_ptr<frmProveedores> v;
};

TEST_F(VentanaProveedores, ANewSupplierIsStoredWithItsDefaultsAndShownAsStored)
{
    frmProveedores& w = nuevaVentana();
    empezarAlta(w);
    EXPECT_EQ(w.textoCampo(0), QStringLiteral("9")); // the next code after 8
    EXPECT_EQ(w.comImpuestos->currentText(), QStringLiteral("Solo I.V.A."));
    EXPECT_EQ(w.comPortes->currentText(), QStringLiteral("Debidos"));
    ASSERT_TRUE(w.guarda_registro());
    // Columns that the typed name does not touch must get their defaults, stored as codes: "I" for
    // the tax shown as "Solo I.V.A." and "D" for the carriage shown as "Debidos".
    const std::pair<const char*, QVariant> esperado[] = {
        {"Razon Social", QStringLiteral("Tintes Oeste")}, {"Impuestos", QStringLiteral("I")},
        {"Portes", QStringLiteral("D")}, {"Tabla Descuento", 0}, {"Descuento PP", 0.0}, {"Codigo Postal", 0},
        {"Forma de Pago", 0}, {"Antiguedad", QDate(2024, 3, 15)}};
    for (const auto& [columna, valor] : esperado) {
        const QVariant guardado = leer(columna, 9);
        // A date may come back with a time, which would change its text, so dates are compared as
        // dates. The rest are compared as text, where 0 and 0.0 are both "0".
        if (valor.typeId() == QMetaType::QDate)
            EXPECT_EQ(guardado.toDate(), valor.toDate()) << columna;
        else
            EXPECT_EQ(guardado.toString(), valor.toString()) << columna;
    }
    // Shown again: the empty postal code as five zeros, the payment method
    // 0 that the empty box stored as one that does not exist.
    EXPECT_FALSE(w.EnAlta());
    EXPECT_EQ(w.textoCampo(4), QStringLiteral("00000"));
    EXPECT_EQ(w.etiNombre24->text(), kNoExiste);
    // The code can no longer be edited once the supplier is stored.
    EXPECT_FALSE(w.campo(0)->isEnabled());
}

TEST_F(VentanaProveedores, AStoredSupplierShowsItsCodesAndListsByWhatTheyStore)
{
    struct Caso {
        const char* portes;
        const char* impuestos;
        int formaPago;
        const char* textoPortes;
        const char* textoImpuestos;
        QString nombreFormaPago;
    };
    // Carriage reads as "Debidos" for D; the empty and the unknown code fall to "Pagados", as P
    // does. Payment method 3 is not in the table, so its name says that it does not exist.
    const Caso casos[] = {
        {"D", "E", 1, "Debidos", "Exento", QStringLiteral("Contado")},
        {"P", "R", 3, "Pagados", "I.V.A. + R.E.", kNoExiste},
        {"", "I", 1, "Pagados", "Solo I.V.A.", QStringLiteral("Contado")},
        {"X", "E", 1, "Pagados", "Exento", QStringLiteral("Contado")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.portes);
        // The postal code is stored as a number, 8001, and must be shown with five digits, 08001.
        empresa->bd().Execute(QStringLiteral("UPDATE [Proveedores] SET [Portes]=?, [Impuestos]=?, [Forma de Pago]=?, "
                                             "[Codigo Postal]=8001 WHERE [Codigo]=7"),
                              {QString::fromUtf8(c.portes), QString::fromUtf8(c.impuestos), c.formaPago});
        // A window per case, so the supplier is read again after the UPDATE.
        frmProveedores& w = nuevaVentana();
        ASSERT_TRUE(w.buscarYMostrar(QStringLiteral("7")));
        EXPECT_EQ(w.textoCampo(0), QStringLiteral("7"));
        EXPECT_EQ(w.textoCampo(4), QStringLiteral("08001"));
        EXPECT_EQ(w.comPortes->currentText(), QString::fromUtf8(c.textoPortes));
        EXPECT_EQ(w.comImpuestos->currentText(), QString::fromUtf8(c.textoImpuestos));
        EXPECT_EQ(w.etiNombre24->text(), c.nombreFormaPago);
        // The lists were set from the record, even from a code they do not know, and that is not a
        // change by the user.
        EXPECT_FALSE(w.Modificado());
    }
}

// Joins this window's fixture with the refusal cases of CasoRechazoPersona, each giving a field,
// the value typed into it and part of the message expected.
class RechazosProveedor : public VentanaProveedores, public ::testing::WithParamInterface<pruebas::CasoRechazoPersona> {};

TEST_P(RechazosProveedor, ARefusedSaveSaysWhyAndKeepsWhatWasTyped)
{
    const pruebas::CasoRechazoPersona& c = GetParam();
    frmProveedores& w = nuevaVentana();
    empezarAlta(w);
    // A correct account is typed first, so the refusal can come only from the value the case
    // writes next.
    cuenta(w, QStringLiteral("45"));
    // May overwrite any field, also one of the account just typed.
    w.campo(c.campo)->setText(QString::fromUtf8(c.valor));
    const qint64 antes = filas(QStringLiteral("Proveedores"));
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(w.guarda_registro());
    // One box and no more: the save stops at the first refusal. The check also makes front()
    // valid.
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_TRUE(dialogos().preguntas().front().texto.contains(QString::fromUtf8(c.mensaje)))
        << dialogos().preguntas().front().texto.toStdString();
    EXPECT_EQ(filas(QStringLiteral("Proveedores")), antes);
    // The window is still adding, so the user can correct the value and save again.
    EXPECT_TRUE(w.EnAlta());
    EXPECT_EQ(w.textoCampo(c.campo), QString::fromUtf8(c.valor));
    // The other fields keep their text too, not just the refused one.
    EXPECT_EQ(w.textoCampo(1), QStringLiteral("Tintes Oeste"));
}

// Runs the test once for each shared case, and NombreCasoRechazo gives each run a readable name.
INSTANTIATE_TEST_SUITE_P(Campos, RechazosProveedor, ::testing::ValuesIn(pruebas::CasosRechazoPersona()),
                         pruebas::NombreCasoRechazo);

TEST_F(VentanaProveedores, YesToTheSaveQuestionWithAWrongNifKeepsTheSupplierAsTyped)
{
    frmProveedores& w = nuevaVentana();
    ASSERT_TRUE(w.buscarYMostrar(QStringLiteral("7")));
    // A wrong control letter: 12345678 leaves 14 when divided by 23, which calls for Z and not A.
    w.campo(13)->setText(QStringLiteral("12345678A"));
    ASSERT_TRUE(w.Modificado());
    dialogos().responder(Respuesta::Si);       // save the changes
    dialogos().responder(Respuesta::Aceptar);  // the refusal
    // Moving to another record raises the question. The Yes starts a save, which the wrong number
    // refuses, so the move must not happen either.
    w.IrRegistroAnterior();
    ASSERT_EQ(dialogos().textos().size(), 2);
    EXPECT_EQ(dialogos().textos()[0], kPreguntaModificado);
    // Still on supplier 7 with the wrong number on screen: reading the record again here would
    // lose what was typed.
    EXPECT_EQ(w.textoCampo(0), QStringLiteral("7"));
    EXPECT_EQ(w.textoCampo(13), QStringLiteral("12345678A"));
    EXPECT_TRUE(w.Modificado());
    // The stored number is the old one, so the refused save wrote nothing.
    EXPECT_EQ(leer("NIF", 7).toString(), QStringLiteral("B12345674"));
}

TEST_F(VentanaProveedores, LeavingAFieldCompletesItWithoutStoringAMarkerOrOverwriting)
{
    tablaBic();
    struct Caso {
        const char* nombre;
        const char* ajuste; // Opciones key set to "Si", or nullptr
        std::vector<std::pair<int, const char*>> antes; // fields typed first
        int campo;
        const char* texto;
        std::vector<std::pair<int, const char*>> despues;
        const char* mensaje; // part of the box shown, or nullptr for none
    };
    // A risk of 1500 gets its thousands point while 2,5 is left alone. Entity 2100 fills the BIC
    // (50) and the bank name (27) when they are empty, never over typed ones. The province follows
    // the first two digits of the postal code, 08 or 48, and replaces Soria only when its setting
    // is on. The tax number is put in capitals but draws a box, since X1234567 calls for the
    // letter L and not T.
    const Caso casos[] = {
        {"RiesgoConMillares", nullptr, {}, 43, "1500", {{43, "1.500"}}, nullptr},
        {"RiesgoConDecimales", nullptr, {}, 43, "2,5", {{43, "2,5"}}, nullptr},
        {"EntidadConocida", nullptr, {}, 33, "2100", {{50, "CAIXESBBXXX"}, {27, "CAIXABANK"}}, nullptr},
        // The placeholder is shown for the user to see; the save refuses it.
        {"EntidadDesconocida", nullptr, {}, 33, "9999", {{50, "XXXXXXXXXXX"}, {27, ""}}, nullptr},
        {"BicYBancoYaEscritos", nullptr, {{50, "BSCHESMMXXX"}, {27, "Mi banco"}}, 33, "2100",
         {{50, "BSCHESMMXXX"}, {27, "Mi banco"}}, nullptr},
        {"ProvinciaDelCodigoPostal", "ComprobarProvincia", {{6, "Soria"}}, 4, "08001", {{6, "Barcelona"}}, nullptr},
        {"ProvinciaSinElAjuste", nullptr, {{6, "Soria"}}, 4, "08001", {{6, "Soria"}}, nullptr},
        {"ProvinciaDelBanco", "ComprobarProvincia", {}, 29, "48001", {{31, "Vizcaya"}}, nullptr},
        {"NifComprobado", "ComprobarNIF", {}, 13, "x1234567t", {{13, "X1234567T"}}, "NIE"},
        {"NifSinElAjuste", nullptr, {}, 13, "12345678A", {{13, "12345678A"}}, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        dialogos().reiniciar();
        // Stored before the window is built, so the setting is in force however early the window
        // reads it.
        if (c.ajuste)
            GuardarConfiguracion(QStringLiteral("Opciones"), QString::fromLatin1(c.ajuste), QStringLiteral("Si"));
        frmProveedores& w = nuevaVentana();
        empezarAlta(w);
        for (const auto& [i, t] : c.antes)
            w.campo(i)->setText(QString::fromUtf8(t));
        w.campo(c.campo)->setText(QString::fromUtf8(c.texto));
        if (c.mensaje)
            dialogos().responder(Respuesta::Aceptar);
        // Called directly, so the check runs without the window being shown or the focus moving.
        w.salirDeCampo(c.campo);
        for (const auto& [i, t] : c.despues)
            EXPECT_EQ(w.textoCampo(i), QString::fromUtf8(t)) << i;
        // Also makes sure that the cases without a message opened no box at all.
        ASSERT_EQ(dialogos().textos().size(), c.mensaje ? 1 : 0);
        if (c.mensaje)
            EXPECT_TRUE(dialogos().textos()[0].contains(QString::fromUtf8(c.mensaje)));
        // Emptied again because later cases of the same table expect the check to be off.
        if (c.ajuste)
            GuardarConfiguracion(QStringLiteral("Opciones"), QString::fromLatin1(c.ajuste), QString());
    }
}

TEST_F(VentanaProveedores, LeavingTheAccountWritesMissingDigitsButNeverReplacesTypedOnes)
{
    // The empty text leaves the check off and "Si" turns it on.
    for (const char* comprobar : {"", "Si"}) {
        SCOPED_TRACE(comprobar);
        dialogos().reiniciar();
        GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ComprobarDC"), QString::fromLatin1(comprobar));
        frmProveedores& w = nuevaVentana();
        empezarAlta(w);
        // Everything but the control digits, so there is something to complete.
        cuenta(w, QString());
        const bool comprobando = *comprobar != 0;
        // The box appears at this point only with the check on, so an answer is set only then.
        if (comprobando)
            dialogos().responder(Respuesta::Aceptar);
        w.salirDeCampo(36);
        // Asked to check, an empty box is told instead of filled.
        EXPECT_EQ(w.textoCampo(35), comprobando ? QString() : QStringLiteral("45"));
        // The right digits, 45, the other way round: wrong, but typed by the user, so they stay in
        // both modes and a box tells of the error.
        w.campo(35)->setText(QStringLiteral("54"));
        dialogos().responder(Respuesta::Aceptar);
        w.salirDeCampo(36);
        EXPECT_EQ(w.textoCampo(35), QStringLiteral("54"));
        ASSERT_FALSE(dialogos().preguntas().empty());
        // The last box is looked at, because with the check on an earlier one was already shown
        // for the empty digits.
        EXPECT_TRUE(dialogos().preguntas().back().texto.contains(QStringLiteral("dígito de control")));
    }
}

TEST_F(VentanaProveedores, CalculatingTheIbanStoresNothingWhenCancelledAndKeepsTheLeadingZero)
{
    struct Caso {
        const char* nombre;
        // An empty optional cancels the box, while an empty text accepts it with no country. Both
        // must leave the field empty.
        std::optional<QString> pais; // nothing: the box is cancelled
        const char* dc;
        const char* numero;
        const char* iban;
    };
    // "es" is accepted in small letters. In the last case the account 2100 0418 42 0200051342 with
    // the country leaves 91 when divided by 97, and 98 - 91 = 7, which has to be written "07" to
    // keep the two digits.
    const Caso casos[] = {
        {"Cancelado", std::nullopt, "45", "0200051332", ""},
        {"SinPais", QString(), "45", "0200051332", ""},
        {"Espana", QStringLiteral("es"), "45", "0200051332", "ES91"},
        {"DigitosPorDebajoDeDiez", QStringLiteral("ES"), "42", "0200051342", "ES07"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        frmProveedores& w = nuevaVentana();
        empezarAlta(w);
        cuenta(w, QString::fromLatin1(c.dc), QString::fromLatin1(c.numero));
        if (c.pais)
            dialogos().responderTexto(*c.pais);
        else
            dialogos().responder(Respuesta::Cancelar);
        w.cmdCalculoIban_Click();
        EXPECT_EQ(w.textoCampo(48), QString::fromLatin1(c.iban));
        // The country box and nothing else: cancelling brings no error message.
        ASSERT_EQ(dialogos().preguntas().size(), 1u);
        EXPECT_EQ(dialogos().preguntas().front().titulo, QStringLiteral("Calculo IBAN"));
        // Clears the box for the next case, which again expects exactly one.
        dialogos().reiniciar();
    }
}

TEST_F(VentanaProveedores, LeavingTheCodeOfANewSupplierOnAnExistingOneAsksFirst)
{
    // The flag tells whether the window is still adding after the answer: No keeps the new
    // supplier, Yes gives it up for the stored one.
    const std::pair<Respuesta, bool> casos[] = {{Respuesta::No, true}, {Respuesta::Si, false}};
    for (const auto& [respuesta, sigueEnAlta] : casos) {
        dialogos().reiniciar();
        // The check hangs on a real change of focus, so the window has to be active.
        frmProveedores& w = nuevaVentana(true);
        empezarAlta(w);
        w.campo(0)->setFocus();
        w.campo(0)->setText(QStringLiteral("7"));
        dialogos().responder(respuesta);
        // Moving to another field makes the code field lose the focus, and that sets off the
        // question.
        w.campo(2)->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(dialogos().textos().size(), 1);
        EXPECT_TRUE(dialogos().textos()[0].startsWith(QStringLiteral("Ya existe un proveedor con ese código.")));
        EXPECT_EQ(w.EnAlta(), sigueEnAlta);
        // Which name is shown tells the two outcomes apart: the typed one, or that of stored
        // supplier 7.
        EXPECT_EQ(w.textoCampo(1), sigueEnAlta ? QStringLiteral("Tintes Oeste") : QStringLiteral("Suministros Norte"));
    }
}

TEST_F(VentanaProveedores, EnterAndEscapeCarryTheFocusAcrossThePages)
{
    struct Caso {
        const char* nombre;
        // A function and not a pointer, because each case has its own window and the control does
        // not exist until then.
        std::function<QWidget*(frmProveedores&)> desde;
        Qt::Key tecla;
        const char* notas;
        int pagina;
        std::function<QWidget*(frmProveedores&)> hasta;
    };
    // Pages count from 0: the notes are on page 0, the account and the discount table on 1 and the
    // carriage on 2. Enter in the notes moves on only while they are empty; with text it has to
    // write a new line and stay.
    const Caso casos[] = {
        {"EscapeEnPortesVuelveACuenta", [](frmProveedores& w) -> QWidget* { return w.comPortes; }, Qt::Key_Escape, "",
         1, [](frmProveedores& w) -> QWidget* { return w.campo(36); }},
        {"EnterEnNotasVaciasPasaALaPaginaSiguiente",
         [](frmProveedores& w) -> QWidget* { return w.Observaciones; }, Qt::Key_Return, "", 1,
         [](frmProveedores& w) -> QWidget* { return w.campo(21); }},
        {"EnterEnNotasEscritasAbreUnaLinea", [](frmProveedores& w) -> QWidget* { return w.Observaciones; },
         Qt::Key_Return, "Llamar antes", 0, [](frmProveedores& w) -> QWidget* { return w.Observaciones; }},
        {"EnterEnCuentaPasaAPortes", [](frmProveedores& w) -> QWidget* { return w.campo(36); }, Qt::Key_Return, "",
         2, [](frmProveedores& w) -> QWidget* { return w.comPortes; }},
        {"EscapeEnTablaDescuentoVuelveALasNotas", [](frmProveedores& w) -> QWidget* { return w.campo(21); },
         Qt::Key_Escape, "", 0, [](frmProveedores& w) -> QWidget* { return w.Observaciones; }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        frmProveedores& w = nuevaVentana(true);
        ASSERT_TRUE(w.buscarYMostrar(QStringLiteral("8")));
        w.Observaciones->setPlainText(QString::fromUtf8(c.notas));
        // With the cursor at the end, the line break of Enter lands after the text, as the last
        // check expects.
        w.Observaciones->moveCursor(QTextCursor::End);
        QWidget* desde = c.desde(w);
        // A widget on a hidden page cannot hold the keyboard focus, so its page is brought forward
        // first.
        for (int p = 0; p < 3; ++p)
            if (w.tabFichero->widget(p)->isAncestorOf(desde))
                w.tabFichero->setCurrentIndex(p);
        desde->setFocus();
        QApplication::processEvents();
        // Without this a key sent to a field that lacks the focus could fail further down for the
        // wrong reason.
        ASSERT_EQ(QApplication::focusWidget(), desde);
        QTest::keyClick(desde, c.tecla);
        EXPECT_EQ(w.tabFichero->currentIndex(), c.pagina);
        EXPECT_EQ(QApplication::focusWidget(), c.hasta(w));
        if (*c.notas)
            EXPECT_EQ(w.Observaciones->toPlainText(), QString::fromUtf8(c.notas) + QLatin1Char('\n'));
        v.reset();
        dialogos().reiniciar();
    }
}

TEST_F(VentanaProveedores, EnterInTheWarningAsksToSaveOnlyAChangedSupplier)
{
    for (bool cambiado : {false, true}) {
        SCOPED_TRACE(cambiado);
        frmProveedores& w = nuevaVentana(true);
        ASSERT_TRUE(w.buscarYMostrar(QStringLiteral("8")));
        // The warning, field 44, is on this page.
        w.tabFichero->setCurrentIndex(2);
        if (cambiado)
            w.campo(44)->setText(QStringLiteral("Solo por la mañana"));
        w.campo(44)->setFocus();
        // Answered only when a question is due; for the unchanged supplier the list of boxes must
        // stay empty.
        if (cambiado)
            dialogos().responder(Respuesta::Si);
        QTest::keyClick(w.campo(44), Qt::Key_Return);
        const QStringList esperado =
            cambiado ? QStringList{QStringLiteral("¿Guardar los datos del proveedor actual?")} : QStringList{};
        EXPECT_EQ(dialogos().textos(), esperado);
        // Checks the table, so the Yes is known to have saved the warning and not merely closed
        // the box.
        EXPECT_EQ(leer("Aviso", 8).toString(), cambiado ? QStringLiteral("Solo por la mañana") : QString());
        // After the save the window goes back to its first page.
        if (cambiado)
            EXPECT_EQ(w.tabFichero->currentIndex(), 0);
        dialogos().reiniciar();
    }
}

TEST_F(VentanaProveedores, ThePaymentMethodIsLookedUpWithF4AndItsHintStaysWhileItHasTheFocus)
{
    // The hints go to the main window's status bar.
    QMainWindow principal;
    FijarFormularioPrincipal(&principal);
    // Unsets the main window however the test ends, a failed ASSERT included. It is declared after
    // principal and so destroyed before it, which means the registered pointer never outlives the
    // window.
    struct Fuera {
        ~Fuera() { FijarFormularioPrincipal(nullptr); }
    } fuera;
    std::vector<PeticionBusqueda> pedidas;
    // Stands in for the search window: it keeps each request and answers with payment method 1.
    RegistrarBuscador([&](const PeticionBusqueda& p) {
        pedidas.push_back(p);
        return ResultadoBusqueda{true, QStringLiteral("1"), QStringLiteral("Contado")};
    });
    frmProveedores& w = nuevaVentana(true);
    ASSERT_TRUE(w.buscarYMostrar(QStringLiteral("8")));
    w.tabFichero->setCurrentIndex(1);
    // F4 elsewhere searches nothing.
    w.campo(25)->setFocus();
    QTest::keyClick(w.campo(25), Qt::Key_F4);
    EXPECT_TRUE(pedidas.empty());
    w.campo(24)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(MensajeEstado(), QStringLiteral("  F4 Buscar Forma de Pago "));
    // Moving the mouse clears the panel; the hint is back within 250 ms.
    BorrarMensajeEstado();
    // Longer than the 250 ms in which the hint has to return.
    QTest::qWait(300);
    EXPECT_EQ(MensajeEstado(), QStringLiteral("  F4 Buscar Forma de Pago "));
    QTest::keyClick(w.campo(24), Qt::Key_F4);
    QApplication::processEvents();
    // One request for one key press, and the earlier F4 in field 25 is known to have added none.
    ASSERT_EQ(pedidas.size(), 1u);
    EXPECT_EQ(pedidas[0].tabla, QStringLiteral("Formas de Pago"));
    // The code found is written into the field, and its name follows in the label beside it.
    EXPECT_EQ(w.textoCampo(24), QStringLiteral("1"));
    EXPECT_EQ(w.etiNombre24->text(), QStringLiteral("Contado"));
    // Leaving the field stops the hint.
    EXPECT_NE(QApplication::focusWidget(), w.campo(24));
    // Waits past another interval, so a hint still being repeated would show up by now.
    QTest::qWait(300);
    EXPECT_EQ(MensajeEstado(), QString());
}

TEST_F(VentanaProveedores, TheKeyboardButtonOpensTheKeypadForFiguresAndTheKeyboardForTexts)
{
    std::vector<QString> teclado;
    // Stands in for the on-screen keyboard: it keeps the text it was opened with and returns a
    // fixed one as if typed.
    RegistrarTeclado([&](int, const QString& inicial) -> std::optional<QString> {
        teclado.push_back(inicial);
        return QStringLiteral("Solo mañanas");
    });
    frmProveedores& w = nuevaVentana(true);
    ASSERT_TRUE(w.buscarYMostrar(QStringLiteral("8")));
    w.tabFichero->setCurrentIndex(2);
    // Field 43 holds a figure, so its button must open the keypad; the warning in field 44 is text
    // and gets the keyboard.
    w.campo(43)->setText(QStringLiteral("1.500"));
    w.campo(43)->setFocus();
    QApplication::processEvents();
    // The keypad, once it shows, is read and cancelled.
    QString mostrado;
    {
        pruebas::Conductor c;
        // Prepared before the call to teclado(), because the keypad has to be read and cancelled
        // while that call has it open.
        c.cuando<frmCantidadPrecio>([&mostrado](frmCantidadPrecio& k) {
            mostrado = k.etiNumero->text();
            k.on_btnCancelar_clicked();
        });
        w.teclado();
    }
    EXPECT_EQ(mostrado, QStringLiteral("1.500"));
    EXPECT_EQ(w.textoCampo(43), QStringLiteral("1.500")); // cancelled: nothing written
    // The figure went to the keypad alone; the keyboard was never asked for.
    EXPECT_TRUE(teclado.empty());
    // Back in the window (its activation puts the focus on the name).
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();
    w.campo(44)->setFocus();
    QApplication::processEvents();
    // The button acts on the field with the focus, so this has to hold before it is pressed.
    ASSERT_EQ(QApplication::focusWidget(), w.campo(44));
    w.teclado();
    ASSERT_EQ(teclado.size(), 1u);
    // The keyboard opens with the field's own text, empty here, and not with the figure seen
    // before.
    EXPECT_EQ(teclado[0], QString());
    EXPECT_EQ(w.textoCampo(44), QStringLiteral("Solo mañanas"));
    // The field written, the next activation leaves the focus where it went.
    QWidget* despues = QApplication::focusWidget();
    EXPECT_NE(despues, w.campo(44));
    w.activar();
    EXPECT_EQ(QApplication::focusWidget(), despues);
    // The first activation after writing leaves the focus alone; this second one is an ordinary
    // one and takes it to the name.
    w.activar();
    EXPECT_EQ(QApplication::focusWidget(), w.campo(1));
}

// A purchase window as the record opener sees it: a window whose
// CreandoAlta names the field to come back to.
class VentanaCompraPrueba : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int CreandoAlta MEMBER CreandoAlta)
public:
    // A property tied to the member, so code that knows this window just as a QWidget can set it
    // by name. It needs Q_OBJECT, and so the moc include at the end of the file.
    int CreandoAlta = 0;
};

// The purchase window's supplier field names a code that does not exist.
TEST_F(VentanaProveedores, APurchaseWindowsQuickAddCreatesTheSupplierThroughTheDialogs)
{
    // The opener reaches the suppliers window through the registry, so the windows must be
    // registered first.
    RegistrarVentanasMaestros();
    VentanaCompraPrueba compra;
    auto* proveedor = new QLineEdit(QStringLiteral("12"), &compra);
    // The number that has to reach CreandoAlta, and tells the purchase window which field to come
    // back to.
    proveedor->setProperty("Index", 3);
    auto* nombre = new QLabel(&compra);
    dialogos().responder(Respuesta::Si); // "El código 12 no existe. ¿Desea darlo de alta?"
    OfrecerAltaCodigo(empresa->bd(), proveedor, nombre, QStringLiteral("Proveedores"), QStringLiteral("Razon Social"));
    ASSERT_EQ(dialogos().textos().size(), 1);
    EXPECT_EQ(dialogos().textos()[0], QStringLiteral("El código 12 no existe.\n¿Desea darlo de alta?"));
    EXPECT_EQ(compra.CreandoAlta, 3);
    // The name label already says that the code does not exist, as the new supplier is not stored
    // yet.
    EXPECT_EQ(nombre->text(), kNoExiste);
    // A QPointer turns null when its window is deleted, which is how the closing is checked after
    // the save.
    QPointer<frmProveedores> alta;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<frmProveedores*>(w))
            alta = f;
    ASSERT_TRUE(alta);
    alta->activar();
    // The addition has begun by itself, with the code 12 carried over from the purchase window's
    // field.
    ASSERT_TRUE(alta->EnAlta());
    EXPECT_EQ(alta->textoCampo(0), QStringLiteral("12"));
    // A supplier still being added has no history to show, so that tab is closed.
    EXPECT_FALSE(alta->tabFichero->isTabEnabled(3));
    alta->campo(1)->setText(QStringLiteral("Tintes Oeste"));
    ASSERT_TRUE(alta->guarda_registro());
    QApplication::processEvents();
    // Deletions asked for with deleteLater are not carried out by a plain processEvents() at this
    // level, so they are sent explicitly; otherwise the window would still exist at the check
    // below.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alta); // the quick add closes after its save
    EXPECT_EQ(leer("Razon Social", 12).toString(), QStringLiteral("Tintes Oeste"));
    // The purchase window's check now finds the supplier.
    OfrecerAltaCodigo(empresa->bd(), proveedor, nombre, QStringLiteral("Proveedores"), QStringLiteral("Razon Social"));
    EXPECT_EQ(nombre->text(), QStringLiteral("Tintes Oeste"));
}

TEST_F(VentanaProveedores, TheSupplierWithCodeZeroIsNeverDeleted)
{
    // A record with code 0 beside suppliers 7 and 8, which makes the three rows counted at the
    // end.
    Proveedor(empresa->bd(), 0, QStringLiteral("Varios"));
    frmProveedores& w = nuevaVentana();
    ASSERT_TRUE(w.buscarYMostrar(QStringLiteral("0")));
    dialogos().responder(Respuesta::Aceptar);
    w.elimina_registro();
    // The refusal is the one box shown; the user is not even asked to confirm.
    EXPECT_EQ(dialogos().textos(), QStringList{QStringLiteral("Imposible eliminar el proveedor con este código.")});
    EXPECT_EQ(filas(QStringLiteral("Proveedores")), 3);
}

TEST_F(VentanaProveedores, TheHistoryTabsShowTheBalanceAndOpenDocumentsThroughTheRegistry)
{
    frmProveedores& w = nuevaVentana();
    ASSERT_TRUE(w.buscarYMostrar(QStringLiteral("7")));
    PestanasHistorial& h = *w.historial;
    h.CalcularEstadisticas();
    const QAbstractItemModel* e = h.lvEstadisticas->model();
    // An ASSERT, because the lines below read rows 0 and 9 of this table.
    ASSERT_EQ(e->rowCount(), 13);
    EXPECT_EQ(e->index(0, 0).data().toString(), QStringLiteral("Saldo Actual"));
    EXPECT_EQ(e->index(0, 1).data().toString(), QStringLiteral("105,00"));
    EXPECT_EQ(e->index(9, 1).data().toString(), QStringLiteral("02-04-2024"));
    EXPECT_EQ(h.comAcumulados1->count(), 4);
    h.CargarDocumentos();
    // The figure and its label are checked apart: the number with a tolerance, the text with its
    // two decimals.
    EXPECT_NEAR(h.cifraDocumentos(), 45, 1e-9);
    EXPECT_EQ(h.etiNombre[0]->text(), QStringLiteral("45,00"));
    // Purchase invoices and payments open in windows not built yet: said so.
    const QAbstractItemModel* d = h.lvDocumentos->model();
    for (const char* clase : {"Facturas de Compra", "Pagos a Proveedores"}) {
        int fila = -1;
        // Stops at the first row of this kind; -1 is left when there is none, and the ASSERT below
        // then ends the test before a row is selected.
        for (int f = 0; f < d->rowCount() && fila < 0; ++f)
            if (d->index(f, 0).data().toString() == QString::fromUtf8(clase))
                fila = f;
        ASSERT_GE(fila, 0) << clase;
        h.lvDocumentos->selectRow(fila);
        dialogos().responder(Respuesta::Aceptar);
        h.AbrirDocumento();
        // One box for each kind of document; the list is emptied at the end of each round so that
        // this count holds.
        ASSERT_EQ(dialogos().textos().size(), 1) << clase;
        EXPECT_TRUE(dialogos().textos()[0].contains(QStringLiteral("todavía no está disponible"))) << clase;
        dialogos().reiniciar();
    }
    // The dates go back to today each time the window comes back.
    h.chkFecha[1]->setChecked(true);
    // Dates other than today's are put in first, so the check after activar() cannot pass by
    // chance.
    h.DTPicker1[2]->setDate(QDate(2024, 1, 1));
    h.DTPicker1[0]->setDate(QDate(2024, 2, 1));
    w.activar();
    EXPECT_EQ(h.DTPicker1[2]->date(), QDate(2024, 3, 15));
    EXPECT_EQ(h.DTPicker1[0]->date(), QDate(2024, 3, 15));
    // Another supplier shown empties the tabs.
    h.CalcularEstadisticas();
    // The statistics were filled again just before and the documents further up, so the empty
    // tables below come from moving to the next supplier.
    w.IrRegistroSiguiente();
    EXPECT_EQ(h.lvEstadisticas->model()->rowCount(), 0);
    EXPECT_EQ(h.lvDocumentos->model()->rowCount(), 0);
}

TEST_F(VentanaProveedores, AnEmptyTableLeavesTheTabsEmptyWithoutAnError)
{
    // Emptied before the window is built, so the window opens without any record to show.
    empresa->bd().Execute(QStringLiteral("DELETE FROM [Proveedores]"));
    frmProveedores& w = nuevaVentana();
    EXPECT_FALSE(w.HayRegistros());
    EXPECT_EQ(w.textoCampo(0), QString());
    // The calculations are called by hand, as the tabs would, to see that with no supplier they
    // end quietly with no rows and no message.
    w.historial->CalcularEstadisticas();
    w.historial->CalcularAcumulados();
    w.historial->CargarDocumentos();
    EXPECT_EQ(w.historial->lvEstadisticas->model()->rowCount(), 0);
    EXPECT_EQ(w.historial->lvAcumulados->model()->rowCount(), 0);
    EXPECT_TRUE(dialogos().textos().isEmpty());
}

// A double click opens the e-mail or the web once; the address typed after
// the mail cannot add a recipient; an empty one opens nothing.
TEST_F(VentanaProveedores, ADoubleClickOpensTheMailOrTheWebOnce)
{
    QStringList abiertos;
    // Takes the place of the system's opener, so nothing is really launched and the addresses are
    // kept for checking. It refers to a local list, hence the reset at the end of the test.
    FijarEjecutarShell([&](const QString& destino, const QString&) {
        abiertos << destino;
        return true;
    });
    frmProveedores& w = nuevaVentana(true);
    w.nuevo_registro();
    struct Caso {
        int campo;
        const char* texto;
        QStringList abre;
    };
    // In the mail the "?" becomes %3F and the "=" %3D, so "?cc=" stays part of the address and is
    // not read as a further recipient. Blanks alone count as empty.
    for (const Caso& c : {Caso{11, "pedidos@tintes.es?cc=otro@x.es", {"mailto:pedidos@tintes.es%3Fcc%3Dotro@x.es"}},
                          Caso{12, "https://tintes.es", {"https://tintes.es"}}, Caso{11, "  ", {}}, Caso{12, "", {}}}) {
        SCOPED_TRACE(c.texto);
        abiertos.clear();
        w.campo(c.campo)->setText(QString::fromUtf8(c.texto));
        QTest::mouseDClick(w.campo(c.campo), Qt::LeftButton);
        // The whole list is compared, so opening the same address twice would fail as well.
        EXPECT_EQ(abiertos, c.abre);
    }
    // Removes the recorder before abiertos goes out of scope. The checks in the loop do not stop
    // the test, so this line is reached even when one fails.
    FijarEjecutarShell({});
}

// Every page fits the salon's 1024 × 768 screen beside the list.
TEST_F(VentanaProveedores, TheWindowFitsTheSalonsScreen)
{
    // Shown and active, so the last check measures the width the window really takes.
    frmProveedores& w = nuevaVentana(true);
    for (int t = 0; t < w.tabFichero->count(); ++t)
        EXPECT_LE(w.tabFichero->widget(t)->minimumSizeHint().width() + w.lvLista->minimumWidth() + 40, 1024) << t;
    EXPECT_LE(w.minimumSizeHint().width(), 1024);
    // 740 of the 768 rows, which leaves 28 for what surrounds the window.
    EXPECT_LE(w.minimumSizeHint().height(), 740);
    EXPECT_LE(w.width(), 1024);
}

} // namespace

#include "test_frmProveedores.moc"
