// The controls a page's table makes: the kind each row asks for, values
// shown and read back as the binder gives and takes them, a secret's and a
// password's box counted as typed only when typed into, and which edits
// mark the window changed.

#include "company/EnlaceOpciones.h"
#include "company/ventanas/ControlesOpciones.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

using namespace brv;

namespace {

using R = ReglaOpcion;

// Builds one row of a page's table. The control's name doubles as the key, and the tests use that
// same name to look up both the widget and its value.
ClaveOpcion fila(const char* control, R regla, const char* rotulo = "", QStringList opciones = {})
{
    ClaveOpcion c;
    c.control = QString::fromUtf8(control);
    c.seccion = QStringLiteral("Prueba");
    c.clave = c.control;
    c.regla = regla;
    c.rotulo = QString::fromUtf8(rotulo);
    c.opciones = opciones;
    // The first test expects this same 9 as the maxLength of bdCampo1's box, so the two change
    // together.
    c.longitud = 9;
    return c;
}

// A page with a row for each case the tests tell apart. cmbUsuario and comFormato share the rule
// TalCual and differ only in their names and label, yet the first must come out as an editable
// list and the second as a fixed one.
PaginaOpciones pagina()
{
    PaginaOpciones p;
    p.categoria = QStringLiteral("Prueba");
    // One row with two controls: the check box chkClave and, as its companion, the text box
    // bdCampo26. What is typed in bdCampo26 is read back under "chkClave".
    ClaveOpcion clave = fila("chkClave", R::Contrasena, "Contraseña:");
    clave.seccion.clear();
    clave.companero = QStringLiteral("bdCampo26");
    ClaveOpcion sinMarca = fila("txtSinMarca", R::TalCual, "Sin marca:");
    sinMarca.marcaCambio = false;
    p.claves = {
        fila("chkSi", R::Si, "Una casilla"),
        fila("bdCampo1", R::TalCual, "Texto:"),
        fila("imagen", R::Posicion, "Posición:", {"a", "b", "c"}),
        fila("comEstado", R::Lista, "Lista:", {"Pagado", "Pendiente"}),
        fila("cmbUsuario", R::TalCual, "Usuario:"),
        fila("comFormato", R::TalCual, "Formato:"),
        fila("bdSecreto", R::Secreto, "Secreto:"),
        clave,
        sinMarca,
    };
    return p;
}

TEST(ControlesOpciones, EachRowMakesItsControlAndTheValuesGoBackAsTheyWereShown)
{
    const PaginaOpciones p = pagina();
    QWidget padre;
    int marcas = 0;
    ControlesOpciones c(p, &padre, [&marcas] { ++marcas; });
    // An ASSERT, because the next line dereferences the pointer.
    ASSERT_NE(c.casilla("chkSi"), nullptr);
    EXPECT_EQ(c.casilla("chkSi")->text(), "Una casilla");
    EXPECT_EQ(c.caja("bdCampo1")->maxLength(), 9);
    EXPECT_EQ(c.etiqueta("bdCampo1")->text(), "Texto:");
    // A check box carries its label as its own text, so the row has no separate QLabel.
    EXPECT_EQ(c.etiqueta("chkSi"), nullptr);
    EXPECT_FALSE(c.lista("imagen")->isEditable());
    EXPECT_EQ(c.lista("imagen")->count(), 3);
    EXPECT_TRUE(c.lista("cmbUsuario")->isEditable());
    EXPECT_FALSE(c.lista("comFormato")->isEditable());
    EXPECT_EQ(c.caja("bdSecreto")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(c.caja("bdCampo26")->echoMode(), QLineEdit::Password);
    // The window fills the list of formats itself.
    c.lista("comFormato")->addItems({"1 - Ticket", "2 - Factura"});

    ValoresOpciones valores;
    valores["chkSi"].marcado = true;
    valores["bdCampo1"].texto = "uno";
    // Positions count from one: 3 is "c", the last of three entries, while QComboBox's own index
    // for it is 2.
    valores["imagen"].posicion = 3;
    valores["comEstado"].texto = "Pendiente";
    // No entry has this name; the editable list must still show it and give it back.
    valores["cmbUsuario"].texto = "nadie";
    // This list is not editable, so the text can be picked only because its entries were added
    // before mostrar.
    valores["comFormato"].texto = "2 - Factura";
    // Only the fact that a secret is stored is passed, not its text; the box shows it as a
    // placeholder and stays empty.
    valores["bdSecreto"].guardado = true;
    valores["chkClave"].marcado = true;
    valores["chkClave"].guardado = true;
    valores["txtSinMarca"].texto = "x";
    c.mostrar(valores);
    EXPECT_EQ(c.caja("bdSecreto")->placeholderText(), "(guardada)");
    EXPECT_EQ(c.caja("bdCampo26")->text(), QString());
    // Read with nothing typed: guardado stays true and tecleado false, which tells a stored secret
    // left alone from a new one.
    const ValoresOpciones leidos = c.leer();
    EXPECT_TRUE(leidos.at("chkSi").marcado);
    EXPECT_EQ(leidos.at("bdCampo1").texto, "uno");
    EXPECT_EQ(leidos.at("imagen").posicion, 3);
    EXPECT_EQ(leidos.at("comEstado").texto, "Pendiente");
    EXPECT_EQ(leidos.at("cmbUsuario").texto, "nadie");
    EXPECT_EQ(leidos.at("comFormato").texto, "2 - Factura");
    EXPECT_TRUE(leidos.at("bdSecreto").guardado);
    EXPECT_FALSE(leidos.at("bdSecreto").tecleado);
    EXPECT_TRUE(leidos.at("chkClave").guardado);
    EXPECT_FALSE(leidos.at("chkClave").tecleado);
    EXPECT_EQ(leidos.at("txtSinMarca").texto, "x");

    // Typing into the secret's and the password's boxes counts; the next show forgets it.
    QTest::keyClicks(c.caja("bdSecreto"), "s3");
    // keyClicks sends key events, so QLineEdit emits textEdited as for a user; setText would emit
    // only textChanged.
    QTest::keyClicks(c.caja("bdCampo26"), "k9");
    EXPECT_TRUE(c.leer().at("bdSecreto").tecleado);
    EXPECT_EQ(c.leer().at("bdSecreto").texto, "s3");
    EXPECT_TRUE(c.leer().at("chkClave").tecleado);
    EXPECT_EQ(c.leer().at("chkClave").texto, "k9");
    c.mostrar(valores);
    EXPECT_FALSE(c.leer().at("bdSecreto").tecleado);
    EXPECT_FALSE(c.leer().at("chkClave").tecleado);
}

TEST(ControlesOpciones, AClickAPickOrAChangeOfTextMarksTheChangeUnlessTheRowSaysNot)
{
    const PaginaOpciones p = pagina();
    QWidget padre;
    int marcas = 0;
    ControlesOpciones c(p, &padre, [&marcas] { ++marcas; });
    // marca is the exact number of calls expected, so an edit that marks twice fails too. The pick
    // is emitted by hand because QComboBox sends activated only for a user's choice. The last two
    // cases expect 0 for different reasons: txtSinMarca has marcaCambio off, while cmbUsuario
    // keeps it as fila left it and only its edit text changes.
    const struct {
        const char* nombre;
        std::function<void()> editar;
        int marca;
    } casos[] = {
        {"a click on a check box", [&] { c.casilla("chkSi")->click(); }, 1},
        {"the box's text changed", [&] { c.caja("bdCampo1")->setText("otro"); }, 1},
        {"a pick in a list, the same entry again too", [&] { emit c.lista("imagen")->activated(0); }, 1},
        {"the password box typed into", [&] { QTest::keyClicks(c.caja("bdCampo26"), "a"); }, 1},
        {"a row that marks nothing", [&] { c.caja("txtSinMarca")->setText("otro"); }, 0},
        {"a name typed in the editable list", [&] { c.lista("cmbUsuario")->setEditText("ana"); }, 0},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // The cases share the controls and the counter, so the count starts again before each
        // edit.
        marcas = 0;
        caso.editar();
        EXPECT_EQ(marcas, caso.marca);
    }
}

} // namespace
