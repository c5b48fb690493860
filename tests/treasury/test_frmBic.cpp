// The bank-entities window offscreen: its toolbar and hints, adding,
// modifying and deleting an entity, the refusal of a code that is not four
// digits and of a BIC out of form with the database unchanged, an emptied
// name stored empty, and the opening by name.

#include "apoyo/EmpresaPrueba.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "schema/Pasos.h"
#include "treasury/BIC.h"
#include "treasury/ventanas/RegistroTesoreria.h"
#include "treasury/ventanas/frmBic.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>

using namespace brv;

namespace {

const QStringList kDerechos{QStringLiteral("C52"), QStringLiteral("C53"), QStringLiteral("C54")};
// Compared whole with the dialog's text in the refusal test, so a change of wording in the window
// must be made here too.
const QString kEntidadMal = QStringLiteral("El código NRBE debe tener 4 cifras, con sus ceros a la izquierda (0049).");
const QString kBicMal = QStringLiteral("El BIC no es válido: 4 letras del banco, 2 del país, 2 letras o cifras de la "
                                       "localidad y, si lo tiene, 3 letras o cifras de la oficina, en mayúsculas "
                                       "(CAIXESBBXXX).");

// Each test starts with three entities and no window. The fixture owns the window that abrir()
// makes, so TearDown can destroy it at a fixed point even when a test fails halfway.
class VentanaBic : public pruebas::ConEmpresa {
protected:
    void SetUp() override
    {
        ConEmpresa::SetUp();
        empresa->baseUsuarios();
        empresa->usuario(QStringLiteral("ana"), QString(), kDerechos);
        UsuarioActual = QStringLiteral("ana");
        comprueba_campos7();
        // The three rows below must be the whole table: tests compare it entire and count on 2100
        // being the highest code.
        empresa->bd().Execute(QStringLiteral("DELETE FROM [BIC]"));
        // The names end in a space on purpose. The tests expect it back from the window and from
        // the table, so trimming on load or on save would make them fail.
        entidad("0049", "BSCHESMMXXX", "BANCO SANTANDER, S.A. ");
        entidad("0182", "BBVAESMMXXX", "BANCO BILBAO VIZCAYA ARGENTARIA, S.A. ");
        entidad("2100", "CAIXESBBXXX", "CAIXABANK, S.A. ");
    }
    void TearDown() override
    {
        // The window goes first, while the user and the company it was opened on are still there.
        ventana.reset();
        UsuarioActual.clear();
        ConEmpresa::TearDown();
    }
    void entidad(const char* nrbe, const char* bic, const char* nombre)
    {
        empresa->insertar(QStringLiteral("BIC"), {{QStringLiteral("NRBE"), QString(nrbe)},
                                                  {QStringLiteral("Bic"), QString(bic)},
                                                  {QStringLiteral("Nombre"), QString(nombre)}});
    }
    // Every entity as "code|BIC|name", in code order; a name without value reads "-".
    QStringList tabla()
    {
        // Read straight from the database, not through the window, so the result shows what was
        // really stored.
        dao::Recordset rs =
            empresa->bd().OpenRecordset(QStringLiteral("SELECT [NRBE], [Bic], [Nombre] FROM [BIC] ORDER BY [NRBE]"));
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext())
            r << rs.value(0).toString() + QLatin1Char('|') + rs.value(1).toString() + QLatin1Char('|')
                     + (rs.value(2).isNull() ? QStringLiteral("-") : rs.value(2).toString());
        rs.Close();
        return r;
    }
    frmBic& abrir()
    {
        // The new window is built before the assignment destroys the previous one; a test that
        // opens several in turn resets `ventana` first to avoid having two alive.
        ventana = std::make_unique<frmBic>();
        return *ventana;
    }
    // Boxes 0, 1 and 2 hold the code, the BIC and the name. Needs abrir() first, as `ventana` is
    // null until then.
    QString texto(int i) const { return ventana->bdCampo[size_t(i)]->text(); }
    QStringList lista() const
    {
        QStringList r;
        for (int i = 0; i < ventana->modeloLista().rowCount(); ++i)
            r << ventana->modeloLista().texto(i, 0);
        return r;
    }
    std::unique_ptr<frmBic> ventana;
};

TEST_F(VentanaBic, OpensOnTheLastEntityWithTwelveButtonsAndTheirHints)
{
    abrir();
    EXPECT_EQ(ventana->windowTitle(), "BIC");
    EXPECT_EQ(lista(), QStringList({"0049", "0182", "2100"}));
    EXPECT_EQ(texto(0), "2100");
    EXPECT_EQ(texto(1), "CAIXESBBXXX");
    EXPECT_EQ(texto(2), "CAIXABANK, S.A. ");
    // Checked on its own because setText() also writes in a disabled box, so the other tests would
    // not notice a change here.
    EXPECT_FALSE(ventana->bdCampo[0]->isEnabled());
    QStringList claves;
    QStringList pistas;
    // Separators are actions too; skipping them leaves both lists with the buttons alone, in
    // toolbar order.
    for (QAction* a : ventana->toolFichero->actions())
        if (!a->isSeparator()) {
            claves << a->objectName();
            pistas << a->statusTip();
        }
    EXPECT_EQ(claves, QStringList({"guardar", "cancelar", "añadir", "eliminar", "primero", "anterior", "siguiente",
                                   "ultimo", "actualizar", "buscar", "ayuda", "salir"}));
    EXPECT_EQ(pistas, QStringList({"Guarda los datos de la Codigos BIC actual en disco.",
                                   "Cancela el proceso de añadir o modificar una Codigos BIC ",
                                   "Permite añadir una Codigos BIC nuevo.",
                                   "Elimina la Codigos BIC mostrada actualmente.",
                                   "Muestra los datos de la primera Codigos BIC del fichero.",
                                   "Muestra los datos de la Codigos BIC anterior.",
                                   "Muestra los datos de la siguiente Codigos BIC ",
                                   "Muestra los datos de la ultima Codigos BIC del fichero.", "Actualizar.", "Buscar.",
                                   "Ayuda.", "Cierra esta ventana y vuelve al menu principal."}));
}

// One chain of steps in a single window, each starting from the table the previous one left: three
// entities, four after the addition, three after the deletion.
TEST_F(VentanaBic, AddsModifiesAndDeletesAnEntity)
{
    abrir();
    ventana->nuevo_registro();
    EXPECT_EQ(texto(0), "2101"); // the highest code plus one
    // Replaces the proposed code with one that sorts between 0049 and 0182, so the new row is not
    // simply the last.
    ventana->bdCampo[0]->setText("0081");
    ventana->bdCampo[1]->setText("BSABESBBXXX");
    ventana->bdCampo[2]->setText("BANCO DE SABADELL, S.A.");
    EXPECT_TRUE(ventana->guarda_registro());
    EXPECT_EQ(BuscarBic("0081", false), "BSABESBBXXX");

    ventana->IrPrimerRegistro();
    ASSERT_EQ(texto(0), "0049");
    // Eight characters, 4 + 2 + 2: the office part may be missing.
    ventana->bdCampo[1]->setText("BSCHESMM");
    EXPECT_TRUE(ventana->guarda_registro());
    EXPECT_EQ(tabla(), QStringList({"0049|BSCHESMM|BANCO SANTANDER, S.A. ", "0081|BSABESBBXXX|BANCO DE SABADELL, S.A.",
                                    "0182|BBVAESMMXXX|BANCO BILBAO VIZCAYA ARGENTARIA, S.A. ",
                                    "2100|CAIXESBBXXX|CAIXABANK, S.A. "}));

    // Queued beforehand because the question is asked inside elimina_registro().
    dialogos().responder(Respuesta::Si);
    ventana->elimina_registro();
    // The dialogs are not reset in this test, so a single text also shows that the two saves
    // before it asked nothing.
    EXPECT_EQ(dialogos().textos(), QStringList({"Confirma la eliminación de la Codigos BIC \n0049 - BSCHESMM"}));
    EXPECT_EQ(tabla().size(), 3);
    EXPECT_EQ(tabla().first(), "0081|BSABESBBXXX|BANCO DE SABADELL, S.A.");
    EXPECT_EQ(texto(0), "0081"); // deleting the first shows the new first
}

// A bad entity code or BIC: the user is told, the window keeps the typing and
// the table stays as it was.
TEST_F(VentanaBic, ABadEntityCodeOrBicIsRefusedWithTheDatabaseUnchanged)
{
    struct Caso {
        const char* nombre;
        // When false, `codigo` is not used and the case edits the entity the window opens on,
        // 2100.
        bool nuevo;
        const char* codigo;
        const char* bic;
        QString mensaje;
    };
    // The placeholder has the right count of letters, 4 + 2 + 2 + 3, so counting alone would not
    // refuse it. The ten-character BIC falls between the two lengths allowed, 8 and 11, and the
    // last one has a digit where the country goes.
    const Caso casos[] = {
        {"code without its leading zeros", true, "49", "BSCHESMMXXX", kEntidadMal},
        {"code with a letter", true, "004A", "BSCHESMMXXX", kEntidadMal},
        {"placeholder as BIC", true, "0081", "XXXXXXXXXXX", kBicMal},
        {"lower-case BIC", true, "0081", "bsabesbbxxx", kBicMal},
        {"BIC of ten characters", true, "0081", "BSABESBBXX", kBicMal},
        {"stored entity given a bad BIC", false, "", "CAIX3SBBXXX", kBicMal},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        abrir();
        const QStringList antes = tabla();
        if (c.nuevo) {
            ventana->nuevo_registro();
            ventana->bdCampo[0]->setText(c.codigo);
        }
        ventana->bdCampo[1]->setText(c.bic);
        // The answer must be waiting before the save, which shows the message before it returns.
        dialogos().responder(Respuesta::Aceptar);
        EXPECT_FALSE(ventana->guarda_registro());
        EXPECT_EQ(dialogos().textos(), QStringList({c.mensaje}));
        EXPECT_EQ(tabla(), antes);
        EXPECT_EQ(texto(1), QString(c.bic));
        // The first five cases are still additions; the last is a stored entity with its change
        // pending.
        EXPECT_TRUE(ventana->EnAlta() || ventana->Modificado());
        // Forgets this case's message, so that the next one again finds exactly one text.
        dialogos().reiniciar();
        ventana->cancela_registro();
        ventana.reset();
    }
}

TEST_F(VentanaBic, AnEmptyTableProposesTheFirstFourDigitCode)
{
    empresa->bd().Execute(QStringLiteral("DELETE FROM [BIC]"));
    abrir();
    EXPECT_FALSE(ventana->HayRegistros());
    ventana->nuevo_registro();
    EXPECT_EQ(texto(0), "0001"); // "1" written with the four digits a code must have
    ventana->bdCampo[1]->setText("ABCDESMMXXX");
    EXPECT_TRUE(ventana->guarda_registro());
    // The name box was never filled, and the row has a null name, not an empty text.
    EXPECT_EQ(tabla(), QStringList({"0001|ABCDESMMXXX|-"}));
}

TEST_F(VentanaBic, AnEmptiedNameIsStoredWithoutName)
{
    abrir();
    // The window opens on 2100, which is also the last row in code order, the one read below.
    ventana->bdCampo[2]->clear();
    EXPECT_TRUE(ventana->guarda_registro());
    EXPECT_EQ(tabla().last(), "2100|CAIXESBBXXX|-");
    EXPECT_EQ(NombreBanco("2100"), "");
    EXPECT_EQ(texto(2), "");
}

TEST_F(VentanaBic, OpensByNameOnTheCodeAsked)
{
    // The register of windows is shared by the whole program: it is emptied here so that only the
    // treasury's registration counts, and again at the end for the tests that follow.
    OlvidarVentanas();
    RegistrarVentanasTesoreria();
    ASSERT_TRUE(VentanaRegistrada("frmBic"));
    AbrirFichaRegistro("frmBic", "0182");
    // The opening by name hands back no window, so it is looked for among the top-level ones. It
    // is not held in `ventana`, and the test has to close it itself.
    frmBic* abierta = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<frmBic*>(w))
            abierta = v;
    ASSERT_NE(abierta, nullptr);
    QApplication::setActiveWindow(abierta);
    // Waits up to 200 × 10 ms, two seconds, for the code to appear. Opened without a code the
    // window would show 2100, so 0182 can only come from the request.
    for (int i = 0; i < 200 && abierta->bdCampo[0]->text() != "0182"; ++i)
        QTest::qWait(10);
    EXPECT_EQ(abierta->bdCampo[0]->text(), "0182");
    abierta->close();
    QApplication::processEvents();
    OlvidarVentanas();
}

} // namespace
