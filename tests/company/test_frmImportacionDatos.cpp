// The import window offscreen: its lists and options at load, the run
// buttons shut until a file is chosen with the browse button, the source
// company shown, the refusals (no file, the open company itself), the
// confirmation, the questions of "Preguntar" and the final message with and
// without the summary, a failed run, the carry-over behind "Comenzar", and
// the window opened by its menu command's name.

#include "apoyo/ImprimirQt.h"
#include "company/ApoyoEmpresa.h"
#include "company/ventanas/RegistroEmpresa.h"
#include "company/ventanas/frmImportacionDatos.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/Rutas.h"
#include "schema/Esquema.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace brv;
using pruebas::Filas;

namespace {

// Expected both as the window's title and as the title of the message boxes it shows.
const QString kTitulo = QStringLiteral("Importación de Datos de otras Empresas");

// Sets up two companies that clash on purpose. Client 1 exists in both under different names and
// client 2 only in the source, so the client list alone tells whether a run overwrote, kept or
// added. The source also holds pending receipt 10 for the carry-over.
class VentanaImportacion : public pruebas::ConEmpresaActual {
protected:
    void SetUp() override
    {
        ConEmpresaActual::SetUp();
        origen = pruebas::CrearEmpresaOrigen();
        dao::Database fuente = dao::Database::OpenDatabase(origen);
        pruebas::Insertar(fuente, QStringLiteral("Clientes"), {{"Codigo", 1}, {"Razon Social", "Origen Uno"}});
        pruebas::Insertar(fuente, QStringLiteral("Clientes"), {{"Codigo", 2}, {"Razon Social", "Origen Dos"}});
        pruebas::Insertar(fuente, QStringLiteral("Recibos de Clientes"),
                          {{"Numero Recibo", 10}, {"Estado", "Pendiente"}, {"Importe", 25}});
        // Closed before any test opens the same file through the window or alters it.
        fuente.Close();
        // The clients left by the base fixture are removed, so the tests can compare the whole
        // list and not just look for a row.
        empresa->bd().Execute(QStringLiteral("DELETE FROM [Clientes]"));
        empresa->insertar(QStringLiteral("Clientes"), {{"Codigo", 1}, {"Razon Social", "Destino Uno"}});
    }
    void TearDown() override
    {
        // The window is destroyed before the base fixture takes down the company it works on.
        ventana.reset();
        ConEmpresaActual::TearDown();
    }
    frmImportacionDatos& abrir()
    {
        ventana = std::make_unique<frmImportacionDatos>();
        ventana->show();
        // The focus only moves inside an active window, and a test below relies on moving it out
        // of the path field.
        QApplication::setActiveWindow(ventana.get());
        QApplication::processEvents();
        return *ventana;
    }
    // The browse button with the file dialog answering `fichero`.
    void elegir(const QString& fichero)
    {
        // The answer must be queued before the click, which opens the file dialog and returns only
        // once it is answered. An empty `fichero` stands for a cancelled dialog.
        dialogos().responder(Respuesta::Aceptar, fichero);
        ventana->btnAbrir[0]->click();
        QApplication::processEvents();
    }
    QStringList clientes()
    {
        // Reads the open company's file and not the window, so it shows what was really written.
        // Each row comes as its columns joined by a bar, such as "1|Destino Uno", and the ORDER BY
        // keeps the comparison stable.
        return Filas(RutaEnDatos(QStringLiteral("01.MDB")),
                     QStringLiteral("SELECT [Codigo], [Razon Social] FROM [Clientes] ORDER BY [Codigo]"));
    }
    QStringList etiquetas() const
    {
        QStringList r;
        for (QLabel* l : ventana->etiNombre)
            r << l->text();
        return r;
    }
    QString origen;
    std::unique_ptr<frmImportacionDatos> ventana;
};

// Follows the run buttons through each way of giving a source: typed path, cancelled dialog,
// chosen file. Only the last may enable them, even though the typed path already shows the
// company's details.
TEST_F(VentanaImportacion, TheListsStartOnTheirFirstEntriesAndOnlyTheBrowseButtonOpensTheRuns)
{
    frmImportacionDatos& v = abrir();
    EXPECT_EQ(v.windowTitle(), kTitulo);
    ASSERT_EQ(v.comFichero->count(), 16);
    EXPECT_EQ(v.comFichero->currentText(), QStringLiteral("Articulos"));
    EXPECT_EQ(v.comFichero->itemText(15), QStringLiteral("Formatos Impresion Documentos"));
    QStringList choices;
    for (int i = 0; i < v.comSobreescribir->count(); ++i)
        choices << v.comSobreescribir->itemText(i);
    EXPECT_EQ(choices, QStringList({"Si", "No", "Añadir", "Preguntar"}));
    EXPECT_EQ(v.comSobreescribir->currentText(), QStringLiteral("Si"));
    EXPECT_TRUE(v.chkResumen->isChecked());
    // The price-only option belongs to the articles.
    EXPECT_TRUE(v.chkPrecios->isEnabled());
    v.chkPrecios->setChecked(true);
    // Leaving the articles must clear the option as well as disable it; otherwise a tick no longer
    // reachable would stay set for another table.
    v.comFichero->setCurrentIndex(1);
    EXPECT_FALSE(v.chkPrecios->isEnabled());
    EXPECT_FALSE(v.chkPrecios->isChecked());
    v.comFichero->setCurrentIndex(0);
    EXPECT_TRUE(v.chkPrecios->isEnabled());

    // A path typed by hand shows the company, but opens no run.
    EXPECT_FALSE(v.btnProcesar->isEnabled());
    v.bdCampo[0]->setFocus();
    v.bdCampo[0]->setText(origen);
    // Moving the focus away ends the typing, as when the user leaves the field.
    v.comFichero->setFocus();
    EXPECT_EQ(etiquetas(), QStringList({"2", "Segunda", "Segunda S.L.", "2023"}));
    EXPECT_FALSE(v.btnProcesar->isEnabled());
    EXPECT_FALSE(v.cmdComenzar->isEnabled());

    // A cancelled dialog changes nothing; a chosen file opens both runs.
    elegir(QString());
    EXPECT_FALSE(v.btnProcesar->isEnabled());
    elegir(origen);
    // The cancelled dialog is recorded too, so two requests are expected and the last is the one
    // that chose the file.
    ASSERT_EQ(dialogos().preguntas().size(), 2u);
    const PeticionDialogo& p = dialogos().preguntas().back();
    EXPECT_EQ(p.tipo, PeticionDialogo::Tipo::AbrirFichero);
    EXPECT_EQ(p.texto, QStringLiteral("Abrir Empresa"));
    EXPECT_TRUE(p.filtro.contains(QStringLiteral("??.mdb")));
    EXPECT_TRUE(v.btnProcesar->isEnabled());
    EXPECT_TRUE(v.cmdComenzar->isEnabled());
    EXPECT_EQ(v.bdCampo[0]->text(), origen);
}

TEST_F(VentanaImportacion, AConfirmedRunEndsWithItsCountAndARefusedOneWritesNothing)
{
    frmImportacionDatos& v = abrir();
    // Nothing chosen.
    v.btnProcesar->setEnabled(true);
    dialogos().responder(Respuesta::Aceptar);
    v.btnProcesar->click();
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_EQ(dialogos().preguntas()[0].texto, QStringLiteral("Debe elegir alguna empresa de origen para importar."));
    EXPECT_EQ(dialogos().preguntas()[0].titulo, kTitulo);

    elegir(origen);
    v.comFichero->setCurrentText(QStringLiteral("Clientes"));
    // One run of the import: the options, the answers in the order the boxes appear, and what must
    // be seen and stored afterwards.
    struct Caso {
        const char* nombre;
        const char* modo;
        bool resumen;
        std::vector<Respuesta> respuestas; // the confirmation first
        QStringList esperado;              // the boxes after the confirmation
        QStringList filas;
    };
    // The order of the cases matters, because the open company is not restored between them. The
    // refused run leaves client 1 alone, the second keeps it and adds client 2, and the third
    // finds both and overwrites them. In the second the total is 1, as the kept client is not
    // counted.
    const Caso casos[] = {
        {"No", "Si", true, {Respuesta::No}, {}, {"1|Destino Uno"}},
        {"AskedAndKept", "Preguntar", true, {Respuesta::Si, Respuesta::No, Respuesta::Aceptar},
         {"El registro con código 1 ya existe.\n¿Lo desea sobreescribir?",
          "Importación finalizada correctamente.\nTotal de Clientes importados: 1"},
         {"1|Destino Uno", "2|Origen Dos"}},
        {"YesWithoutSummary", "Si", false, {Respuesta::Si, Respuesta::Aceptar},
         {"Importación finalizada correctamente."}, {"1|Origen Uno", "2|Origen Dos"}},
    };
    for (const Caso& c : casos) {
        // Drops the boxes of the previous case, and in the first round those of choosing the file,
        // so that the confirmation is the first text.
        dialogos().reiniciar();
        v.comSobreescribir->setCurrentText(QString::fromUtf8(c.modo));
        v.chkResumen->setChecked(c.resumen);
        for (Respuesta r : c.respuestas)
            dialogos().responder(r);
        v.btnProcesar->click();
        QStringList vistos = dialogos().textos();
        // Must stop the test here, since takeFirst on an empty list is not allowed.
        ASSERT_FALSE(vistos.isEmpty()) << c.nombre;
        EXPECT_EQ(vistos.takeFirst(), QStringLiteral("¿Confirma el inicio del proceso?")) << c.nombre;
        EXPECT_EQ(vistos, c.esperado) << c.nombre;
        for (const PeticionDialogo& p : dialogos().preguntas())
            EXPECT_EQ(p.titulo, kTitulo) << c.nombre;
        EXPECT_EQ(clientes(), c.filas) << c.nombre;
        EXPECT_FALSE(v.pbTraspaso->isVisible()) << c.nombre;
    }
}

// Covers two refusals of different kinds: a source rejected before any confirmation, and a run
// that is confirmed and then fails. Neither may change the clients.
TEST_F(VentanaImportacion, TheOpenCompanyIsRefusedAsItsOwnSourceAndAFailedRunSaysSo)
{
    frmImportacionDatos& v = abrir();
    elegir(RutaEnDatos(QStringLiteral("01.MDB")));
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Aceptar);
    dialogos().responder(Respuesta::Aceptar);
    v.btnProcesar->click();
    v.cmdComenzar->click();
    // One identical box for each button and no confirmation before it, so both runs make the same
    // check first.
    EXPECT_EQ(dialogos().textos(),
              QStringList(2, QStringLiteral("La empresa de origen es la empresa abierta. Elija el fichero de otra empresa.")));

    // A source without the table: the error box, and nothing written.
    {
        dao::Database fuente = dao::Database::OpenDatabase(origen);
        // The table is removed from the file before it is chosen again; the gap then shows up once
        // the run has been confirmed.
        fuente.DeleteTableDef(QStringLiteral("Clientes"));
        fuente.Close();
    }
    elegir(origen);
    dialogos().reiniciar();
    v.comFichero->setCurrentText(QStringLiteral("Clientes"));
    dialogos().responder(Respuesta::Si);
    dialogos().responder(Respuesta::Aceptar);
    v.btnProcesar->click();
    ASSERT_EQ(dialogos().preguntas().size(), 2u);
    EXPECT_TRUE(dialogos().preguntas()[1].texto.contains(QStringLiteral("La empresa de origen no tiene la tabla Clientes")));
    EXPECT_TRUE(dialogos().preguntas()[1].texto.contains(QStringLiteral("la empresa abierta sigue como estaba")));
    EXPECT_EQ(clientes(), QStringList({"1|Destino Uno"}));
}

// Presses the same button three times against one source: refused, accepted, and repeated. The
// receipts are read from the file after each press.
TEST_F(VentanaImportacion, ComenzarCarriesThePendingItemsOnceAndThenRefusesTheSameNumbers)
{
    frmImportacionDatos& v = abrir();
    elegir(origen);
    dialogos().reiniciar();
    const QString recibos = QStringLiteral("SELECT [Numero Recibo] FROM [Recibos de Clientes]");
    // Answered No: nothing.
    dialogos().responder(Respuesta::No);
    v.cmdComenzar->click();
    EXPECT_TRUE(Filas(RutaEnDatos(QStringLiteral("01.MDB")), recibos).isEmpty());
    // Yes: carried, then the final message.
    dialogos().responder(Respuesta::Si);
    dialogos().responder(Respuesta::Aceptar);
    v.cmdComenzar->click();
    // The boxes of the refused attempt are still recorded, so only the last one is looked at.
    EXPECT_EQ(dialogos().textos().back(), QStringLiteral("Importación finalizada correctamente."));
    EXPECT_EQ(Filas(RutaEnDatos(QStringLiteral("01.MDB")), recibos), QStringList({"10"}));
    // Again: receipt 10 is there already, so nothing is carried.
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Si);
    dialogos().responder(Respuesta::Aceptar);
    v.cmdComenzar->click();
    // The confirmation and then the refusal, which names the table and the number that clash. The
    // receipt must still be there just once.
    ASSERT_EQ(dialogos().preguntas().size(), 2u);
    EXPECT_TRUE(dialogos().preguntas()[1].texto.contains(QStringLiteral("Recibos de Clientes: 10")));
    EXPECT_EQ(Filas(RutaEnDatos(QStringLiteral("01.MDB")), recibos), QStringList({"10"}));
}

TEST_F(VentanaImportacion, TheMenuCommandsWindowNameOpensIt)
{
    // The registry is shared by the whole program. It is emptied first, so that the name can only
    // come from the call below, and again at the end, so that nothing is left for other tests.
    OlvidarVentanas();
    RegistrarVentanasEmpresa();
    EXPECT_TRUE(VentanaRegistrada(QStringLiteral("frmImportacionDatos")));
    OlvidarVentanas();
}

} // namespace
