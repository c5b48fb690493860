// The backup window offscreen: the company it works on, the folders it
// starts at and stores, the cloud button and its place, the refusals of
// each command, a backup into a folder and into the cloud folder, the
// question answered No, a restore that succeeds or fails, and a backup
// that runs out of memory saying so in a sentence.

#include "company/ApoyoEmpresa.h"
#include "company/modRutinasUnZip.h"
#include "company/ventanas/frmCopiaSeguridad.h"
#include "core/ModGlobales.h"
#include "core/Rutas.h"
#include "core/ventanas/ControlesComunes.h"
#include "platform/settings/Configuracion.h"
#include "platform/zip/Zip.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace brv;
using pruebas::Filas;

namespace {

// Runs the backup window against an open test company and compares the dialog texts, the stored
// settings and the files on disk with what each command should leave. A test sets the folder
// fields and the cloud setting, queues the dialog answers, fires a command and then reads the
// recorded dialogs. The answers have to be queued before the command, because the dialogs come up
// while it runs. The two folder settings outlive a window, so they are emptied before and after
// each test.
class VentanaCopias : public pruebas::ConEmpresaActual {
protected:
    void SetUp() override
    {
        ConEmpresaActual::SetUp();
        GuardarConfiguracion("Gestion", "CarpetaSeguridad", QString());
        GuardarConfiguracion("Opciones", "DirectorioNube", QString());
    }
    void TearDown() override
    {
        // The window goes while the settings and the company it works on are still in place. A
        // folder field stores its text when it loses the focus, and a store made after the
        // clearing below would reach the next test.
        ventana.reset();
        GuardarConfiguracion("Gestion", "CarpetaSeguridad", QString());
        GuardarConfiguracion("Opciones", "DirectorioNube", QString());
        ConEmpresaActual::TearDown();
    }
    frmCopiaSeguridad& abrir()
    {
        // The assignment destroys an older window only after the new one has been built, so tests
        // that reopen call ventana.reset() first and never have two at once.
        ventana = std::make_unique<frmCopiaSeguridad>();
        ventana->show();
        QApplication::processEvents();
        return *ventana;
    }
    std::unique_ptr<frmCopiaSeguridad> ventana;
    // Created anew for each test and deleted with its contents, so an archive left by one test
    // cannot satisfy another.
    QTemporaryDir carpeta;
};

TEST_F(VentanaCopias, ShowsTheCompanyAndStartsAtTheStoredFolderOrTheDataFoldersCopias)
{
    abrir();
    EXPECT_EQ(ventana->windowTitle(), "Copias de Seguridad");
    EXPECT_EQ(ventana->etiNombre[0]->text(), "01.MDB");
    EXPECT_EQ(ventana->etiNombre[1]->text(), "Salon Centro");
    // With no folder stored, both fields fall back to COPIAS under the data folder, with a slash
    // at the end. A stored folder is shown exactly as it was saved, as the reopening below checks.
    EXPECT_EQ(ventana->bdCampo[0]->text(), RutaEnDatos("COPIAS") + "/");
    EXPECT_EQ(ventana->bdCampo[1]->text(), RutaEnDatos("COPIAS") + "/");
    EXPECT_TRUE(QFileInfo(RutaEnDatos("COPIAS")).isDir());

    // Leaving a folder field stores it, an empty one too.
    ventana->bdCampo[1]->setFocus();
    ventana->bdCampo[1]->setText(carpeta.path());
    ventana->bdCampo[0]->setFocus();
    EXPECT_EQ(LeerConfiguracion("Gestion", "CarpetaSeguridad"), carpeta.path());
    // Reopening shows that one setting feeds both fields: the folder typed in the restore field
    // comes back as the backup destination too.
    ventana.reset();
    abrir();
    EXPECT_EQ(ventana->bdCampo[0]->text(), carpeta.path());
    EXPECT_EQ(ventana->bdCampo[1]->text(), carpeta.path());
    ventana->bdCampo[0]->setFocus();
    ventana->bdCampo[0]->clear();
    ventana->bdCampo[1]->setFocus();
    EXPECT_EQ(LeerConfiguracion("Gestion", "CarpetaSeguridad"), QString());
}

TEST_F(VentanaCopias, TheCloudButtonShowsWithACloudFolderAndBothButtonsMoveLeft)
{
    abrir();
    EXPECT_FALSE(ventana->cmdNube->isVisible());
    EXPECT_EQ(ventana->btnZip->x(), TwipsAPixeles(2835));
    ventana.reset();
    GuardarConfiguracion("Opciones", "DirectorioNube", carpeta.path());
    abrir();
    EXPECT_TRUE(ventana->cmdNube->isVisible());
    // Each measure is converted to pixels before subtracting. Converting 2835 - 1000 = 1835 twips
    // in one go could round to a different pixel.
    EXPECT_EQ(ventana->btnZip->x(), TwipsAPixeles(2835) - TwipsAPixeles(1000));
    EXPECT_EQ(ventana->cmdNube->x(), TwipsAPixeles(4995) - TwipsAPixeles(1000));
}

TEST_F(VentanaCopias, EachCommandRefusesWhatItCannotUseAndWritesNothing)
{
    // A path inside the temporary folder that is never created, so it is certain not to exist.
    const QString falta = carpeta.filePath("no-existe");
    abrir();
    // destino goes into field 0, origen into field 1 and nube into the cloud setting. The third
    // case has a valid cloud folder and is still refused, so the cloud backup needs the
    // destination field filled as well.
    const struct {
        const char* nombre;
        QString destino, origen, nube;
        std::function<void(frmCopiaSeguridad&)> orden;
        QString mensaje;
    } casos[] = {
        {"backup without a folder", "", "", "", [](frmCopiaSeguridad& v) { v.btnZip_Click(); },
         "Debe especificar una carpeta de destino."},
        {"backup into a folder that is not there", falta, "", "", [](frmCopiaSeguridad& v) { v.btnZip_Click(); },
         "Debe especificar una carpeta de destino."},
        {"cloud backup without a folder", "", "", carpeta.path(), [](frmCopiaSeguridad& v) { v.cmdNube_Click(); },
         "Debe especificar una carpeta de destino."},
        {"cloud folder that is not there", carpeta.path(), "", falta, [](frmCopiaSeguridad& v) { v.cmdNube_Click(); },
         "No se encuentra la carpeta de la nube " + falta + "."},
        {"restore without a folder", "", "", "", [](frmCopiaSeguridad& v) { v.btnUnZip_Click(); },
         "Debe especificar una carpeta de origen."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        ventana->bdCampo[0]->setText(c.destino);
        ventana->bdCampo[1]->setText(c.origen);
        // The window is already open when this changes, so the case with the absent cloud folder
        // passes only if the command reads the setting when it runs.
        GuardarConfiguracion("Opciones", "DirectorioNube", c.nube);
        dialogos().reiniciar();
        dialogos().responder(Respuesta::Aceptar);
        c.orden(*ventana);
        // Exactly one text means that the refusal came before the question about starting, which
        // would otherwise be listed first.
        EXPECT_EQ(dialogos().textos(), QStringList({c.mensaje}));
        EXPECT_EQ(dialogos().preguntas().back().titulo, "Copias de Seguridad");
        EXPECT_TRUE(QDir(carpeta.path()).entryList(QDir::Files).isEmpty());
    }
    // Answering No writes nothing and says nothing more.
    ventana->bdCampo[0]->setText(carpeta.path());
    dialogos().reiniciar();
    dialogos().responder(Respuesta::No);
    ventana->btnZip_Click();
    EXPECT_EQ(dialogos().textos(), QStringList({"¿Desea iniciar el proceso?"}));
    EXPECT_EQ(dialogos().preguntas().back().titulo, "Hacer Copia");
    EXPECT_TRUE(QDir(carpeta.path()).entryList(QDir::Files).isEmpty());
    // Declining must leave the company open. An accepted restore, by contrast, ends with it
    // closed.
    EXPECT_TRUE(BaseDatosEmpresaAbierta.isOpen());
}

TEST_F(VentanaCopias, BacksUpIntoTheFolderAndTheCloudAndRestoresFromTheArchive)
{
    QTemporaryDir nube;
    GuardarConfiguracion("Opciones", "DirectorioNube", nube.path());
    abrir();
    // Both buttons must produce 01.ZIP holding just 01.MDB. In the cloud turn the folder field
    // still names carpeta, but the archive is looked for in nube, where the first turn wrote
    // nothing.
    for (const auto& [boton, destino] : {std::pair{ventana->btnZip, carpeta.path()}, std::pair{ventana->cmdNube, nube.path()}}) {
        ventana->bdCampo[0]->setText(carpeta.path() + "/");
        dialogos().reiniciar();
        // The answers are used in order: Si for the question, Aceptar for the closing notice.
        dialogos().responder(Respuesta::Si);
        dialogos().responder(Respuesta::Aceptar);
        boton->click();
        EXPECT_EQ(dialogos().textos(), QStringList({"¿Desea iniciar el proceso?", "Copia realizada correctamente."}));
        EXPECT_EQ(zip::EntradasZip(QDir(destino).filePath("01.ZIP")), QStringList({"01.MDB"}));
    }

    // Client 12 is added after the copy and serves as a marker: it can only disappear if the
    // restore really puts the archived file in place of the current one.
    empresa->insertar("Clientes", {{"Codigo", 12}, {"Razon Social", "Después de la copia"}});
    ventana->bdCampo[1]->setText(carpeta.path());
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Si);
    dialogos().responder(Respuesta::Aceptar);
    ventana->btnUnZip_Click();
    EXPECT_EQ(dialogos().textos(), QStringList({"¿Desea iniciar el proceso?", "Restauración realizada correctamente."}));
    EXPECT_EQ(dialogos().preguntas()[0].titulo, "Restaurar Copia");
    // The restore leaves the company closed, so the next check reads the file by its path, and the
    // second restore below starts with no company open.
    EXPECT_FALSE(BaseDatosEmpresaAbierta.isOpen());
    EXPECT_TRUE(Filas(RutaEnDatos("01.MDB"), "SELECT [Codigo] FROM [Clientes] WHERE [Codigo]=12").isEmpty());

    // An archive of another company is refused and said; the company stays.
    {
        QFile::remove(carpeta.filePath("01.ZIP"));
        // The entry has the bytes of 01.MDB under the name 02.MDB, so its name is the only thing
        // that marks it as another company's.
        zip::CrearZip(carpeta.filePath("01.ZIP"), {{"02.MDB", RutaEnDatos("01.MDB")}});
    }
    const QByteArray antes = pruebas::Bytes(RutaEnDatos("01.MDB"));
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Si);
    dialogos().responder(Respuesta::Aceptar);
    ventana->btnUnZip_Click();
    // An assertion that ends the test, because the lines below index the second text.
    ASSERT_EQ(dialogos().textos().size(), 2);
    EXPECT_TRUE(dialogos().textos()[1].startsWith("Se ha producido el error")) << dialogos().textos()[1].toStdString();
    EXPECT_TRUE(dialogos().textos()[1].contains("No se ha restaurado la copia; la empresa sigue como estaba"));
    EXPECT_EQ(pruebas::Bytes(RutaEnDatos("01.MDB")), antes);
}

TEST_F(VentanaCopias, ABackupThatRunsOutOfMemorySaysWhatWasNotDone)
{
    abrir();
    ventana->bdCampo[0]->setText(carpeta.path());
    // Simulates the shortage by throwing from inside the backup. The window has to turn
    // std::bad_alloc into error 7 and add what was left undone.
    FijarPasoTrasEscribirArchivo([](const QString&) { throw std::bad_alloc(); });
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Si);
    dialogos().responder(Respuesta::Aceptar);
    ventana->btnZip->click();
    // The step is global and TearDown does not remove it, so it is withdrawn right after the
    // click. Left in place, it would break later backups in the same run.
    FijarPasoTrasEscribirArchivo({});
    EXPECT_EQ(dialogos().textos(),
              QStringList({"¿Desea iniciar el proceso?",
                           "Se ha producido el error nº 7.\nNo se ha podido terminar la operación porque no queda memoria "
                           "libre; cierre otras ventanas o programas y vuelva a intentarlo.\nNo se ha hecho la copia; la "
                           "copia anterior, si la había, sigue como estaba."}));
    // The failed backup must not leave a file under the archive's final name, where it could pass
    // for a good copy.
    EXPECT_FALSE(QFile::exists(carpeta.filePath("01.ZIP")));
}

} // namespace
