// The on-screen keyboard and its pick-list of notes.

#include "apoyo/EmpresaPrueba.h"
#include "ui/frmElegirDetalle.h"
#include "ui/frmTeclado.h"
#include "ui/modBuscar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace brv;

namespace {

// Exercises the keyboard's text state on its own, then the window built on it, and last the
// pick-list that can supply a note from a table. Keys are named by caption and turned into the
// index the keyboard takes, so the tests do not depend on the order of the keys; a caption not in
// the list gives -1. The windows get their mode, table and start text before show(), are driven
// through handlers or key events, and are then read through Eleccion and the Resultado fields. The
// Notas fixture supplies the table for the tests that pick a note.
int indiceTecla(const QString& tecla) { return int(TeclasTeclado().indexOf(tecla)); }

} // namespace

TEST(EstadoTeclado, KeysCapsAndDelete)
{
    struct Caso {
        const char* nombre;
        bool mayus;
        QStringList teclas;
        const char* texto;
    };
    // Ñ lies outside ASCII, so lower-casing it needs Unicode rules. "Espacio" is the caption of a
    // key that types a blank, not its own name.
    const Caso casos[] = {
        {"letters lower case while caps is released", false, {"A", "Ñ", "1", "-"}, "añ1-"},
        {"letters as shown while caps is pressed", true, {"A", "Ñ", "Espacio", "("}, "AÑ ("},
    };
    for (const Caso& c : casos) {
        // A new state for each row, so text typed in one case cannot run into the next.
        EstadoTeclado e;
        e.mayusculas = c.mayus;
        for (const QString& t : c.teclas)
            e.PulsarTecla(indiceTecla(t));
        EXPECT_EQ(e.texto, QString::fromUtf8(c.texto)) << c.nombre;
    }
    EstadoTeclado e;
    e.texto = QStringLiteral("a");
    e.Borrar();
    EXPECT_EQ(e.texto, QString());
    e.Borrar();
    EXPECT_EQ(e.texto, QString()) << "delete on an empty text";
    e.texto = QStringLiteral("abc");
    e.Borrar();
    EXPECT_EQ(e.texto, QStringLiteral("ab"));
    // The key list and the constant are separate, so a key added to only one of them shows up
    // here.
    EXPECT_EQ(TeclasTeclado().size(), kNumTeclas);
}

TEST(EstadoTeclado, ModesAndPhysicalKeys)
{
    EstadoTeclado e;
    e.Abrir(QStringLiteral("2"), QStringLiteral("hola"));
    EXPECT_EQ(e.texto, QStringLiteral("hola"));
    // The same state is opened a second time: the "hola" left by the first opening has to go as
    // well as the start text passed now.
    e.Abrir(QStringLiteral("1"), QStringLiteral("hola"));
    EXPECT_TRUE(e.EsContrasena());
    EXPECT_EQ(e.texto, QString()) << "password mode ignores the start text";
    EXPECT_EQ(e.TeclaFisica(QLatin1Char('a')), AccionTeclado::Ninguna);
    EXPECT_EQ(e.TeclaFisica(QLatin1Char(' ')), AccionTeclado::Ninguna);
    EXPECT_EQ(e.TeclaFisica(QLatin1Char('B')), AccionTeclado::Ninguna);
    // The tab also returns Ninguna but adds nothing: the text stays "a B", three characters, hence
    // a mask of three asterisks.
    EXPECT_EQ(e.TeclaFisica(QLatin1Char('\t')), AccionTeclado::Ninguna);
    EXPECT_EQ(e.texto, QStringLiteral("a B")) << "typed as is, whatever the caps button";
    EXPECT_EQ(e.Mascara(), QStringLiteral("***"));
    // The character is already gone when Borrar is returned ("a B" has become "a "), so a caller
    // that also deleted would take off two.
    EXPECT_EQ(e.TeclaFisica(QChar(8)), AccionTeclado::Borrar);
    EXPECT_EQ(e.texto, QStringLiteral("a "));
    EXPECT_EQ(e.TeclaFisica(QChar(13)), AccionTeclado::Aceptar);
    EXPECT_EQ(e.TeclaFisica(QChar(27)), AccionTeclado::Cancelar);
}

TEST(frmTeclado, PasswordModeMasksButHandsBackTheClearText)
{
    frmTeclado t;
    t.modelo = QStringLiteral("1");
    t.TextoInicial = QStringLiteral("no se ve");
    t.show();
    // Caps is released, so the three keys give "s3c". A start text let through would lengthen both
    // the mask and the result.
    for (const char* k : {"S", "3", "C"})
        t.on_btnNumero_clicked(indiceTecla(QString::fromLatin1(k)));
    EXPECT_TRUE(t.etiContrasena->isVisible());
    EXPECT_EQ(t.etiContrasena->geometry(), t.etiNumero->geometry()) << "the mask covers the display";
    EXPECT_EQ(t.etiContrasena->text(), QStringLiteral("***"));
    t.on_btnAceptar_clicked();
    EXPECT_TRUE(t.Eleccion);
    EXPECT_EQ(t.Resultado1, QStringLiteral("s3c"));
    EXPECT_TRUE(t.Resultado2.isEmpty());
}

TEST(frmTeclado, PhysicalSpaceDoesNotSwallowTheNextAccept)
{
    frmTeclado t;
    t.modelo = QStringLiteral("2");
    t.TextoInicial = QStringLiteral("Corte");
    t.show();
    // Both keys go to the window itself, not to one of its buttons, so its own key handling has to
    // type the blank and then accept.
    QTest::keyClick(&t, Qt::Key_Space, Qt::NoModifier);
    QTest::keyClick(&t, Qt::Key_Return);
    EXPECT_TRUE(t.Eleccion);
    // The trailing blank shows that the space was typed once and that the result is not trimmed.
    EXPECT_EQ(t.Resultado1, QStringLiteral("Corte "));
}

TEST(frmTeclado, CapsLockFlipsTheCapsButton)
{
    frmTeclado t;
    t.show();
    QTest::keyClick(&t, Qt::Key_CapsLock);
    EXPECT_TRUE(t.toolMayus->isChecked());
    t.on_btnNumero_clicked(indiceTecla("Q"));
    QTest::keyClick(&t, Qt::Key_CapsLock);
    // The second press has released caps again, so the same key now gives "q" after the earlier
    // "Q".
    t.on_btnNumero_clicked(indiceTecla("Q"));
    EXPECT_EQ(t.Texto(), QStringLiteral("Qq"));
}

TEST(frmTeclado, CancelAndEscapeGiveNothing)
{
    frmTeclado t;
    t.modelo = QStringLiteral("2");
    t.TextoInicial = QStringLiteral("algo");
    t.show();
    QTest::keyClick(&t, Qt::Key_Escape);
    EXPECT_FALSE(t.Eleccion);
    // The start text must not come back as a result when the window is cancelled.
    EXPECT_TRUE(t.Resultado1.isEmpty());
}

// Puts a Notas table in the test company, created only if the database has none yet. The rows come
// from each test through nota(), and the empty-table test relies on there being none beforehand.
class Notas : public pruebas::ConEmpresa {
protected:
    void SetUp() override
    {
        // The base goes first because empresa is used right after it.
        ConEmpresa::SetUp();
        if (!empresa->bd().existeTabla(QStringLiteral("Notas")))
            empresa->bd().Execute(QStringLiteral("CREATE TABLE [Notas] ([Codigo] LONG, [Texto] TEXT(255))"));
    }
    void nota(int codigo, const QString& texto) { empresa->insertar("Notas", {{"Codigo", codigo}, {"Texto", texto}}); }
};

TEST_F(Notas, DetailsReplaceTheTextWithTheChosenNote)
{
    nota(1, QStringLiteral("Mechas rubias"));
    nota(2, QStringLiteral("Alergia al tinte"));
    frmTeclado t;
    t.modelo = QStringLiteral("2");
    t.TextoInicial = QStringLiteral("borrador");
    t.VerDetalles = true;
    t.show();
    EXPECT_TRUE(t.btnDetalles->isVisible());
    // 1545 / 15 = 103 pixels, an exact division, so no rounding enters the comparison.
    EXPECT_EQ(t.etiNumero->x(), (135 + 1230 + 180) / 15) << "the display starts right of the details button";
    // The pick-list is modal and holds on_btnDetalles_clicked() until it closes, so its answer has
    // to be queued beforehand. The timer fires inside the list's own event loop, finds the list as
    // the active modal widget and chooses row 1, the note with code 2.
    QTimer::singleShot(0, [] {
        auto* lista = qobject_cast<frmElegirDetalle*>(QApplication::activeModalWidget());
        ASSERT_NE(lista, nullptr);
        EXPECT_FALSE(lista->btnTeclado->isVisible());
        lista->lvRegistros->setCurrentIndex(lista->Registros().index(1, 0));
        lista->on_btnSeleccionar_clicked();
    });
    t.on_btnDetalles_clicked();
    EXPECT_EQ(t.Texto(), QStringLiteral("Alergia al tinte"));
    t.on_btnAceptar_clicked();
    EXPECT_TRUE(t.Resultado2.isEmpty());
}

TEST_F(Notas, PickListAnswers)
{
    nota(1, QStringLiteral("Mechas rubias"));
    nota(2, QStringLiteral("Alergia al tinte"));
    nota(3, QStringLiteral("Mechas rubias"));
    // Each block gets a list of its own, destroyed when the block ends. The fields are set before
    // show(), since the first two blocks do not load the rows themselves.
    auto abrir = [](const QString& inicial) {
        auto l = std::make_unique<frmElegirDetalle>();
        l->tabla = QStringLiteral("Notas");
        l->Campo1 = QStringLiteral("Codigo");
        l->Campo2 = QStringLiteral("Texto");
        l->Actualiza = true;
        l->TextoInicial = inicial;
        l->show();
        return l;
    };
    {
        // Notes 1 and 3 share this text, so the code returned tells which of the two was
        // preselected.
        auto l = abrir(QStringLiteral("Mechas rubias"));
        l->on_btnSeleccionar_clicked();
        EXPECT_TRUE(l->Eleccion);
        EXPECT_EQ(l->Resultado1, QStringLiteral("1")) << "the topmost matching row is preselected";
    }
    {
        auto l = abrir(QStringLiteral("no está"));
        l->on_btnSeleccionar_clicked();
        EXPECT_FALSE(l->Eleccion) << "rows but none chosen: nothing chosen";
        EXPECT_TRUE(l->Resultado2.isEmpty());
    }
    {
        // Left over from an earlier search: four entries against the two marked below, so any that
        // survived would show in the comparison.
        SeleccionBusqueda = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")};
        auto l = abrir(QString());
        l->SeleccionMultiple = true;
        // abrir() has already shown the list, so after the switch to multiple selection the model
        // is prepared again with the same columns and reloaded before a row is marked.
        l->Registros().Preparar(l->Registros().columnas(), true);
        l->CargarLista();
        // Row 2 is marked before row 0, and row 1 is current but unmarked. The answer must follow
        // the order of the list, "1" then "3", and leave the current row out.
        l->Registros().marcar(2, true);
        l->Registros().marcar(0, true);
        l->lvRegistros->setCurrentIndex(l->Registros().index(1, 0));
        l->on_btnSeleccionar_clicked();
        EXPECT_EQ(SeleccionBusqueda, (QStringList{"1", "3"}));
    }
}

TEST_F(Notas, EmptyTableOffersThePlaceholder)
{
    frmElegirDetalle l;
    l.tabla = QStringLiteral("Notas");
    l.Campo1 = QStringLiteral("Codigo");
    l.Campo2 = QStringLiteral("Texto");
    l.Actualiza = true;
    l.show();
    EXPECT_EQ(l.Registros().texto(0, 0), kNinguno);
    // Unlike a list with rows and none chosen, accepting the placeholder counts as a choice; both
    // results stay empty, so its text does not pass for a note.
    l.on_btnSeleccionar_clicked();
    EXPECT_TRUE(l.Eleccion);
    EXPECT_TRUE(l.Resultado1.isEmpty());
    EXPECT_TRUE(l.Resultado2.isEmpty());
}
