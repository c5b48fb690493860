// The options window offscreen: its nine categories and pages, opening on
// the SMS page, the change mark with "cancelar" and the close question, the
// save-all with and without the right C153, refused values storing nothing,
// the company page's lookups, password and shared state, the agenda's lock,
// the password frame, the list headers, the keys, the cloud folder and the
// saved configurations, and each page at 1024 × 768.

#include "apoyo/Entorno.h"
#include "company/ApoyoEmpresa.h"
#include "company/ConfiguracionesGuardadas.h"
#include "company/PaginasOpciones.h"
#include "company/ventanas/ControlesOpciones.h"
#include "company/ventanas/RegistroEmpresa.h"
#include "company/ventanas/frmCabeceras.h"
#include "company/ventanas/frmOpcionesGenerales.h"
#include "core/Contrasenas.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/Reloj.h"
#include "core/Secretos.h"
#include "core/UtilidadesSistema.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "core/modCopiaSeguridad.h"
#include "platform/settings/Configuracion.h"
#include "platform/settings/FicheroRegistro.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace brv;
using brv::Botones;
using brv::Respuesta;

namespace {

// Checks the options window as a whole: opening, marking changes, saving, refusing values, asking
// on close, and the particular behaviour of the general, region, company, SMS and saved
// configuration pages. A test prepares settings or company records, opens the window with abrir(),
// edits controls and then compares dialogs, stored settings, database rows and shared variables.
// Answers to dialogs are queued before the action that raises them and are used in that order, and
// reiniciar() separates one exchange from the next. Some tests change state shared by the whole
// program, such as the currencies, the number of copies kept or the copies folder, and it has to
// be put back before the next test.
QAction* accion(QToolBar* barra, const char* clave)
{
    for (QAction* a : barra->actions())
        if (a->objectName() == QLatin1String(clave))
            return a;
    return nullptr;
}

// Waits for a modal dialog of that class, acts on it and closes it.
template <class V>
void alAbrirse(std::function<void(V&)> accionModal)
{
    // The timer is created on the heap because this function returns before the dialog exists. It
    // must be called before the step that opens the dialog, since that step blocks until the
    // dialog closes. The timer frees itself after finding its dialog, so the caller has to be sure
    // that one of class V will open.
    auto* reloj = new QTimer;
    reloj->setInterval(10);
    QObject::connect(reloj, &QTimer::timeout, [reloj, accionModal] {
        // While there is no modal window, or it is of another class, the cast gives null and the
        // next tick tries again.
        auto* v = dynamic_cast<V*>(QApplication::activeModalWidget());
        if (!v)
            return;
        // The timer stops before the action runs. If the action handled events, a further tick
        // would otherwise run it a second time on the same dialog.
        reloj->stop();
        reloj->deleteLater();
        accionModal(*v);
        // Closing through QDialog works whatever access V gives to its own done(), and it ends the
        // modal loop so that the opening call can return.
        static_cast<QDialog*>(v)->done(0);
    });
    reloj->start();
}

class VentanaOpciones : public pruebas::ConEmpresaActual {
protected:
    void SetUp() override
    {
        ConEmpresaActual::SetUp();
        // The currency settings are shared state which the company page's test changes, so they
        // are set here and again in TearDown.
        pruebas::FijarEurosYPesetas();
        FijarCosteMinimoContrasenas(true);
        limpiar();
        // "ana" has the right C153 and "sinC153" lacks it. Tests change UsuarioActual to pass from
        // one to the other, even while the window is open.
        empresa->usuariosConDerechos({QStringLiteral("C151"), QStringLiteral("C153")}, {QStringLiteral("C153")});
        UsuarioActual = QStringLiteral("ana");
        // The customers' codes are 1, 2 and 9, and the only cash box is 1. Tests rely on the gaps:
        // customer 7 and cash box 9 must not exist. Customer 9 carries a long name for the page
        // size test.
        empresa->insertar(QStringLiteral("Clientes"), {{"Codigo", 1}, {"Razon Social", "Ana García"}});
        empresa->insertar(QStringLiteral("Clientes"), {{"Codigo", 9}, {"Razon Social", "Peluquería y Estética Centro S.L."}});
        empresa->insertar(QStringLiteral("Clientes"), {{"Codigo", 2}, {"Razon Social", "Tarjetas S.L."}});
        empresa->insertar(QStringLiteral("Cajas"), {{"Codigo", 1}, {"Nombre", "Caja Principal"}});
        // Nothing is really opened: the destination is noted in abiertos, and true is returned as
        // if it had worked.
        FijarEjecutarShell([this](const QString& destino, const QString&) {
            abiertos << destino;
            return true;
        });
    }
    void TearDown() override
    {
        ventana.reset();
        // The shell function captures the fixture itself, so it is dropped here, before the
        // fixture is destroyed, and after the window that could still call it.
        FijarEjecutarShell({});
        OlvidarVentanas();
        limpiar();
        pruebas::FijarEurosYPesetas();
        // Saving the general page changes this shared number, 9 in one of the tests, so the
        // default is put back for the tests that follow.
        CopiasAConservar = kCopiasAConservarPorDefecto;
        ConEmpresaActual::TearDown();
    }
    static void limpiar()
    {
        for (const char* s : {"Opciones", "OpcionesTPV"})
            BorrarConfiguracion(QString::fromLatin1(s));
        // Saved configurations are files and not settings, so their folder is removed as well.
        // Otherwise a "Verano.reg" from an earlier run would change the counts and raise the
        // replacement question.
        QDir(CarpetaConfiguraciones()).removeRecursively();
    }
    frmOpcionesGenerales& abrir()
    {
        ventana = std::make_unique<frmOpcionesGenerales>();
        ventana->show();
        QApplication::processEvents();
        return *ventana;
    }
    // Pages are changed through the category list, as the user does it, so the link between the
    // list and the pages is used as well.
    void pagina(int n) { ventana->lvCategorias->setCurrentItem(ventana->lvCategorias->topLevelItem(n)); }
    bool marcada() const { return accion(ventana->toolFichero, "guardar")->isEnabled(); }
    void pulsar(const char* clave) { accion(ventana->toolFichero, clave)->trigger(); }
    // Finds a tick box by name among the controls of one page, for those that are not members of
    // the window.
    QCheckBox* casilla(int pagina, const char* nombre)
    {
        return ventana->controles(pagina).casilla(QString::fromUtf8(nombre));
    }
    // Every setting of both sections, to compare before and after.
    static QStringList ajustes()
    {
        QStringList r;
        for (const ValorConfiguracion& v : LeerTodaConfiguracion())
            if (v.seccion.startsWith(QLatin1String("Opciones")))
                r << v.seccion + QLatin1Char('\\') + v.clave + QLatin1Char('=') + v.valor;
        return r;
    }
    std::unique_ptr<frmOpcionesGenerales> ventana;
    QStringList abiertos;
};

TEST_F(VentanaOpciones, OpensOnTheGeneralPageWithNineCategoriesAndNoChangeMarked)
{
    abrir();
    EXPECT_EQ(ventana->windowTitle(), "Configuración");
    ASSERT_EQ(ventana->lvCategorias->topLevelItemCount(), 9);
    EXPECT_EQ(ventana->lvCategorias->headerItem()->text(0), "Categoria");
    EXPECT_EQ(ventana->lvCategorias->topLevelItem(1)->text(0), "Región / País");
    EXPECT_EQ(ventana->tabFichero->count(), 9);
    EXPECT_EQ(ventana->tabFichero->currentIndex(), kPaginaGeneral);
    EXPECT_FALSE(marcada());
    EXPECT_FALSE(accion(ventana->toolFichero, "cancelar")->isEnabled());
    // Choosing a category shows its page.
    ventana->lvCategorias->setCurrentItem(ventana->lvCategorias->topLevelItem(kPaginaSms));
    EXPECT_EQ(ventana->tabFichero->currentIndex(), kPaginaSms);
    // A fresh store: the three "No"-rule switches ticked, the copies 5.
    EXPECT_TRUE(ventana->chkCopiasSeguridad->isChecked());
    EXPECT_TRUE(ventana->chkEnvioCorreoCierre->isChecked());
    EXPECT_TRUE(ventana->chkOcultarListado->isChecked());
    EXPECT_FALSE(ventana->chkCabecera->isChecked());
    EXPECT_EQ(ventana->txtNumeroCopias->text(), "5");
    // The users of the users database for the closing's mail.
    EXPECT_GE(ventana->cmbUsuarios->findText("ana"), 0);
    // Closing without a change asks nothing.
    ventana->close();
    EXPECT_TRUE(dialogos().preguntas().empty());
}

TEST_F(VentanaOpciones, TheSmsWindowOpensItOnTheSmsPageAsTheMenuOpensItOnTheFirst)
{
    RegistrarVentanasEmpresa();
    AperturaVentana datos;
    datos.modal = true;
    // The text in modeloTexto is what selects the starting page; with "SMS" the window must open
    // there.
    datos.modeloTexto = QStringLiteral("SMS");
    // The value -1 is no page, so it makes the final check fail if the window never appeared.
    int pagina = -1;
    // The call that opens the window is modal and returns only when it closes. The check is
    // therefore scheduled beforehand, and it runs inside the modal loop, reads the page and closes
    // the window.
    QTimer::singleShot(50, [&pagina] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = dynamic_cast<frmOpcionesGenerales*>(w); v && v->isVisible()) {
                pagina = v->tabFichero->currentIndex();
                v->close();
            }
    });
    ASSERT_TRUE(AbrirVentanaRegistrada(QStringLiteral("frmOpcionesGenerales"), datos));
    EXPECT_EQ(pagina, kPaginaSms);
}

TEST_F(VentanaOpciones, AnEditMarksTheChangeCancelarRestoresTheStoredValuesAndClosingAsks)
{
    GuardarConfiguracion("Opciones", "ComprobarNIF", "Si");
    abrir();
    QCheckBox* nif = casilla(kPaginaGeneral, "chkNIF");
    ASSERT_TRUE(nif->isChecked());
    // The stored value is "Si", so this click unticks the box. Cancelling has to tick it again
    // from the store and not merely clear the mark.
    nif->click();
    EXPECT_TRUE(marcada());
    pulsar("cancelar");
    EXPECT_TRUE(nif->isChecked());
    EXPECT_FALSE(marcada());

    // A text edited marks too; the close question: Cancel keeps the window
    // and the edit, No closes and stores nothing.
    ventana->bdCampo[7]->setText("IGIC");
    EXPECT_TRUE(marcada());
    // Cancel makes close() return false, so the window and its text are still there for the next
    // answer.
    dialogos().responder(Respuesta::Cancelar);
    EXPECT_FALSE(ventana->close());
    EXPECT_EQ(dialogos().textos(),
              QStringList{"La configuración actual ha sufrido modificaciones. ¿Desea guardar los cambios?"});
    EXPECT_EQ(dialogos().preguntas().back().titulo, "Configuración");
    EXPECT_EQ(ventana->bdCampo[7]->text(), "IGIC");
    // The earlier question and its answer are cleared, so that the next close() is judged on its
    // own.
    dialogos().reiniciar();
    dialogos().responder(Respuesta::No);
    EXPECT_TRUE(ventana->close());
    // An empty result means that the key was never written, since this test stored nothing under
    // it.
    EXPECT_EQ(LeerConfiguracion("Opciones", "TextoImpuesto1"), QString());

    // Yes saves and closes.
    abrir();
    ventana->bdCampo[7]->setText("IGIC");
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Si);
    EXPECT_TRUE(ventana->close());
    EXPECT_EQ(LeerConfiguracion("Opciones", "TextoImpuesto1"), "IGIC");
}

TEST_F(VentanaOpciones, SavingStoresEveryPageAndClearsTheMarkAndWithoutC153StoresNothing)
{
    abrir();
    casilla(kPaginaGeneral, "chkNIF")->click();
    ventana->txtNumeroCopias->setText("9");
    ventana->bdCampo[6]->setText("SalonAna");
    // The list is taken after the edits, so it also shows that editing alone writes nothing to the
    // store.
    const QStringList antes = ajustes();

    // The user changes while the window is open with edits in it, so the refusal has to come from
    // a check made at the time of saving.
    UsuarioActual = QStringLiteral("sinC153");
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(ventana->guarda_configuracion());
    EXPECT_EQ(dialogos().textos(), QStringList{"El usuario actual sinC153 no tiene acceso a esta opción."});
    EXPECT_EQ(dialogos().preguntas().back().icono, Icono::Critico);
    EXPECT_EQ(ajustes(), antes);
    EXPECT_TRUE(marcada());
    // Answering Yes to the close question without the right closes without storing.
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Si);
    // Two answers are needed, in this order: Yes to the question about saving, then the acceptance
    // of the refusal message it leads to. Lacking the right does not keep the window open, unlike
    // a refused value, which does.
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_TRUE(ventana->close());
    EXPECT_EQ(ajustes(), antes);

    abrir();
    UsuarioActual = QStringLiteral("ana");
    casilla(kPaginaGeneral, "chkNIF")->click();
    ventana->txtNumeroCopias->setText("9");
    ventana->bdCampo[6]->setText("SalonAna");
    dialogos().reiniciar();
    // The key is sent to a field of the window, which needs the focus, and the window has to take
    // it from there as the order to save.
    ventana->txtNumeroCopias->setFocus();
    QTest::keyClick(ventana->txtNumeroCopias, Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(dialogos().preguntas().empty());
    EXPECT_FALSE(marcada());
    EXPECT_EQ(LeerConfiguracion("Opciones", "ComprobarNIF"), "Si");
    EXPECT_EQ(LeerConfiguracion("Opciones", "num_copias_automaticas"), "9");
    // Saving must also refresh the shared variable, so that the new number applies without
    // restarting.
    EXPECT_EQ(CopiasAConservar, 9);
    EXPECT_EQ(LeerConfiguracion("Opciones", "RemitenteSMS"), "SalonAna");
    // Every page written whole: the region's defaults, the company's settings.
    EXPECT_EQ(LeerConfiguracion("Opciones", "TextoImpuesto1"), "IVA");
    EXPECT_EQ(LeerConfiguracion("Opciones", "ChkLeyEsp"), "0");
    EXPECT_EQ(LeerConfiguracion("OpcionesTPV", "CopiasSeguridadAutomaticas"), "Si");
}

TEST_F(VentanaOpciones, AValueThatCannotBeStoredIsRefusedOnItsPageAndNothingIsStored)
{
    // Each row breaks one rule and names the page where the refusal must leave the user. The end
    // "07:30" is a valid time by itself; it is refused because the start shown by default is
    // "08:00". The text expected is a part of the message, not the whole.
    const struct {
        const char* nombre;
        std::function<void(frmOpcionesGenerales&)> editar;
        int pagina;
        const char* aviso;
    } casos[] = {
        {"copies that are no number", [](frmOpcionesGenerales& v) { v.txtNumeroCopias->setText("muchas"); },
         kPaginaGeneral, "El número de copias de seguridad a conservar debe ser un número entero de 1 a 999"},
        {"a ratio of 0", [](frmOpcionesGenerales& v) { v.bdCampo[11]->setText("0"); }, kPaginaRegion,
         "El campo «Relación Principal - Secundaria» debe ser un número mayor que 0"},
        {"an hour that is no time", [](frmOpcionesGenerales& v) { v.TxtHi[0]->setText("25:00"); }, kPaginaRegion,
         "La hora de inicio de la agenda «25:00» no es una hora válida"},
        {"an end before the start", [](frmOpcionesGenerales& v) { v.TxtHi[1]->setText("07:30"); }, kPaginaRegion,
         "debe ser anterior a la de fin"},
        {"an interval of 0", [](frmOpcionesGenerales& v) { v.txtIntervalo->setText("0"); }, kPaginaRegion,
         "El intervalo de la agenda en minutos debe ser un número entero de 1 a 99"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        abrir();
        // These two edits surround the refused field. If pages were stored one by one as they were
        // checked, one of them would show up in the settings compared below.
        casilla(kPaginaGeneral, "chkNIF")->click(); // an edit of an earlier page
        ventana->bdCampo[4]->setText("usuario");      // and of a later one
        c.editar(*ventana);
        // The change is marked explicitly, so the later checks of the mark and of the close
        // question do not depend on which control was edited.
        ventana->marcar_cambio();
        const QStringList antes = ajustes();
        // The ratio is a shared variable used beyond this window, so a refused save must leave it
        // as it was too.
        const double relacion = CambioMonedaSecundaria;
        dialogos().reiniciar();
        dialogos().responder(Respuesta::Aceptar);
        EXPECT_FALSE(ventana->guarda_configuracion());
        ASSERT_EQ(dialogos().textos().size(), 1u);
        EXPECT_TRUE(dialogos().textos().front().contains(QString::fromUtf8(c.aviso)))
            << dialogos().textos().front().toStdString();
        EXPECT_EQ(ventana->tabFichero->currentIndex(), c.pagina);
        // The mark has to stay after a refusal, because the edits are still there and still
        // unsaved.
        EXPECT_TRUE(marcada());
        EXPECT_EQ(ajustes(), antes);
        EXPECT_DOUBLE_EQ(CambioMonedaSecundaria, relacion);
        // Yes to the close question with a refused value keeps the window open.
        dialogos().reiniciar();
        dialogos().responder(Respuesta::Si);
        // The second answer is for the refusal, which appears again because Yes tries the same
        // save.
        dialogos().responder(Respuesta::Aceptar);
        EXPECT_FALSE(ventana->close());
        dialogos().reiniciar();
        // The window is destroyed without closing it, since its refused value would raise the
        // question again. The next row then opens with the stored values.
        ventana.reset();
    }
}

TEST_F(VentanaOpciones, TheCompanyPageShowsTheRecordItsNamesAndStoresItThenReloadsTheSharedOptions)
{
    // The record mixes codes that exist with one that does not: customer 1 and cash box 1 must
    // show their names, and customer 7 must show the "NO EXISTE" text.
    empresa->bd().Execute(QStringLiteral("UPDATE [Datos Empresa] SET [Moneda Principal] = 1, [Dual] = True, "
                                         "[Cliente Tickets] = 1, [Cliente Tarjeta] = 7, [Caja Recibos] = 1"));
    GuardarConfiguracion("Opciones", "ChkLeyEsp", "1");
    // The name of the second currency is stored before opening, because it goes into the currency
    // list, a field's label and the caption of the dual switch. All three are checked below.
    GuardarConfiguracion("Opciones", "TextoMonedaSecundaria", "Bolivares");
    abrir();
    EXPECT_EQ(ventana->comMonedaPrincipal->currentText(), "Bolivares");
    EXPECT_EQ(ventana->controles(kPaginaEmpresa).etiqueta("bdCampo17")->text(), "Bolivares:");
    EXPECT_EQ(ventana->chkDual->text(), "Información Dual (Bolivares y Euros)");
    EXPECT_TRUE(ventana->chkDual->isChecked());
    EXPECT_EQ(ventana->etiNombre[21]->text(), "Ana García");
    EXPECT_EQ(ventana->etiNombre[25]->text(), " ¡¡ NO EXISTE !! ");
    EXPECT_EQ(ventana->etiNombre[22]->text(), "Caja Principal");
    EXPECT_EQ(ventana->etiNombre[23]->text(), " ¡¡ NO EXISTE !! ");
    EXPECT_EQ(ventana->bdCampo[0]->text(), "3000");
    // "Desactivar Importe minimo " stored ticked: the amounts' frame opens disabled.
    EXPECT_TRUE(ventana->ChkLeyEsp->isChecked());
    EXPECT_FALSE(ventana->FrmLeyesp->isEnabled());
    // Disabling the frame has to reach the fields inside it, which Qt does for the children of a
    // disabled widget.
    EXPECT_FALSE(ventana->bdCampo[300]->isEnabled());
    EXPECT_EQ(ventana->bdCampo[301]->text(), "01");
    EXPECT_FALSE(marcada());

    // Choosing the other currency recaptions the dual switch and marks a change.
    ventana->comMonedaPrincipal->setCurrentIndex(1);
    // The signal is sent by hand because changing the index from code does not send it, and the
    // caption is expected to follow the user's choice.
    emit ventana->comMonedaPrincipal->activated(1);
    EXPECT_EQ(ventana->chkDual->text(), "Información Dual (Euros y Bolivares)");
    EXPECT_TRUE(marcada());
    ventana->bdCampo[25]->setText("2");
    // The field is emptied to show what a save does with nothing typed: a "0" is stored, not an
    // empty text.
    ventana->bdCampo[28]->clear();
    ventana->comEstado->setCurrentIndex(1);
    ventana->chkRiesgo->click();
    ASSERT_TRUE(ventana->guarda_configuracion());
    // The row is read from the database file itself and not from the window. The second entry of
    // the currency list, index 1, is stored as currency 2.
    EXPECT_EQ(pruebas::Filas(empresa->ruta("01.MDB"),
                             "SELECT [Moneda Principal], [Cliente Tarjeta], [Estado], [Avisar Riesgo] FROM [Datos Empresa]"),
              QStringList{"2|2|Pendiente|false"});
    EXPECT_EQ(LeerConfiguracion("Opciones", "DecimalesCantidadTicket"), "0");
    // The shared options read the stored row again.
    EXPECT_EQ(MonedaPrincipal, 2);
    EXPECT_EQ(CodigoClienteTarjeta, 2);
    EXPECT_EQ(EstadoInicialRecibos, "Pendiente");
    EXPECT_FALSE(AvisarRiesgo);
}

TEST_F(VentanaOpciones, ACodeLeftThatDoesNotExistOffersItsCreationAndAnUnupdatableRecordIsReported)
{
    abrir();
    pagina(kPaginaEmpresa);
    // The check runs when the field is left, so the field needs the focus first and the code is
    // typed while it has it. Moving to field 23 triggers the question, whose answer must already
    // be queued.
    ventana->bdCampo[22]->setFocus();
    ventana->bdCampo[22]->setText("9");
    dialogos().responder(Respuesta::No);
    ventana->bdCampo[23]->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(dialogos().textos(), QStringList{"El código 9 no existe.\n¿Desea darlo de alta?"});
    EXPECT_EQ(ventana->etiNombre[22]->text(), " ¡¡ NO EXISTE !! ");

    // The record cannot be updated: the save says so and stays marked; the
    // pages before it stay stored.
    ventana->bdCampo[22]->setText("1");
    ventana->bdCampo[7]->setText("IGIC");
    // Renaming the table makes the update of the record fail. The region page is stored earlier in
    // the same save, so "IGIC" stays written although the save as a whole reports failure.
    pruebas::RenombrarTabla(empresa->bd(), empresa->ruta("01.MDB"), "Datos Empresa", "Datos Apartados");
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(ventana->guarda_configuracion());
    EXPECT_EQ(dialogos().textos().size(), 1u);
    EXPECT_TRUE(marcada());
    EXPECT_EQ(LeerConfiguracion("Opciones", "TextoImpuesto1"), "IGIC");
    EXPECT_EQ(pruebas::Filas(empresa->ruta("01.MDB"), "SELECT [Caja Recibos] FROM [Datos Apartados]"), QStringList{"1"});
    // With the table back under its name, the same window can save. This shows why the mark had to
    // survive the failure: the user may simply try again.
    pruebas::RenombrarTabla(empresa->bd(), empresa->ruta("01.MDB"), "Datos Apartados", "Datos Empresa");
    dialogos().reiniciar();
    EXPECT_TRUE(ventana->guarda_configuracion());
    EXPECT_EQ(pruebas::Filas(empresa->ruta("01.MDB"), "SELECT [Caja Recibos] FROM [Datos Empresa]"), QStringList{"1"});
}

TEST_F(VentanaOpciones, TheCompanyPasswordIsNeverShownAndTheFrameSetsOrRemovesIt)
{
    // The hash is kept so that it can be compared with the stored text later. If an untouched save
    // hashed the password again, the two would no longer be equal.
    const QString guardada = CifrarContrasena("antigua");
    empresa->bd().Execute(QStringLiteral("UPDATE [Datos Empresa] SET [Contraseña] = ?"), {guardada});
    // Reads the database file on each call, so it gives what the last save really wrote. An empty
    // text means that there is no password.
    const auto almacenada = [this] {
        return pruebas::Filas(empresa->ruta("01.MDB"), "SELECT [Contraseña] FROM [Datos Empresa]").value(0);
    };
    abrir();
    // The tick says that a password exists, and the box stays empty so that neither it nor its
    // hash is shown.
    EXPECT_TRUE(ventana->chkContraseña->isChecked());
    EXPECT_EQ(ventana->bdCampo[26]->text(), QString());
    EXPECT_TRUE(ventana->bdCampo[26]->isEnabled());
    EXPECT_EQ(ventana->bdCampo[26]->echoMode(), QLineEdit::Password);
    // Saved untouched: the hash stays as it was.
    ventana->marcar_cambio();
    ASSERT_TRUE(ventana->guarda_configuracion());
    EXPECT_EQ(almacenada(), guardada);

    // Different texts in the frame are refused and emptied.
    ventana->cmdContra_Click();
    // isHidden() tells whether the frame itself was hidden. isVisible() would also depend on its
    // page being in front, and this test does not bring it there.
    EXPECT_FALSE(ventana->frmCambioContra->isHidden());
    ventana->txtContra1->setText("nueva");
    ventana->txtContra2->setText("otra");
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Aceptar);
    ventana->CmdConfirmar_Click();
    EXPECT_EQ(dialogos().textos(), QStringList{"No Coinciden las contraseñas"});
    EXPECT_EQ(ventana->txtContra1->text(), QString());
    // After a mismatch the frame stays open, so the user can type again without starting over.
    EXPECT_FALSE(ventana->frmCambioContra->isHidden());
    // Shown in clear, one text is enough.
    ventana->ChkMostrar->click();
    // With the text readable there is no need to repeat it, so the second box disappears and the
    // confirmation must no longer compare against it.
    EXPECT_EQ(ventana->txtContra1->echoMode(), QLineEdit::Normal);
    EXPECT_TRUE(ventana->txtContra2->isHidden());
    ventana->txtContra1->setText("nueva");
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Aceptar);
    ventana->CmdConfirmar_Click();
    EXPECT_EQ(dialogos().textos(), QStringList{"La contraseña ha sido modificada"});
    EXPECT_TRUE(ventana->frmCambioContra->isHidden());
    EXPECT_TRUE(marcada());
    ASSERT_TRUE(ventana->guarda_configuracion());
    // The stored text is a hash and cannot be compared with "nueva", so it goes through the
    // function that checks a password against it.
    EXPECT_TRUE(ContrasenaCorrecta(almacenada(), "nueva"));
    EXPECT_FALSE(almacenada().contains("nueva"));
    QFile ajustesGuardados(FicheroConfiguracion());
    ASSERT_TRUE(ajustesGuardados.open(QIODevice::ReadOnly));
    // The settings file must hold neither the password nor its hash, because the hash belongs to
    // the company's record alone.
    const QByteArray textoAjustes = ajustesGuardados.readAll();
    EXPECT_FALSE(textoAjustes.contains("nueva"));
    EXPECT_FALSE(textoAjustes.contains(almacenada().toUtf8()));
    ventana->ChkMostrar->click();

    // Unticking and ticking again empties the box: saving then removes the password.
    ventana->chkContraseña->click();
    EXPECT_FALSE(ventana->bdCampo[26]->isEnabled());
    // Ticking again leaves the box empty and enabled, which looks like the opening state but means
    // something else: the user has cleared the password, so the next save stores an empty text.
    ventana->chkContraseña->click();
    EXPECT_TRUE(ventana->bdCampo[26]->isEnabled());
    EXPECT_EQ(ventana->bdCampo[26]->text(), QString());
    ASSERT_TRUE(ventana->guarda_configuracion());
    EXPECT_EQ(almacenada(), QString());

    // The frame's cancel turns the password off on the page.
    empresa->bd().Execute(QStringLiteral("UPDATE [Datos Empresa] SET [Contraseña] = ?"), {guardada});
    // The hash was written straight to the database behind the window, so "cancelar" is used to
    // load it again before the frame is tried.
    pulsar("cancelar");
    ventana->cmdContra_Click();
    ventana->CmdCancelar_Click();
    EXPECT_FALSE(ventana->chkContraseña->isChecked());
    ASSERT_TRUE(ventana->guarda_configuracion());
    EXPECT_EQ(almacenada(), QString());
}

TEST_F(VentanaOpciones, TheSmsPasswordShowsAsKeptAndIsStoredSealedNeverInTheClear)
{
    GuardarSecreto("Opciones", "ContraseñaSMS", "guardada-1");
    abrir();
    pagina(kPaginaSms);
    QLineEdit* clave = ventana->bdCampo[5];
    // The box is empty and only the "(guardada)" hint shows that a password is kept, so the stored
    // text never reaches a control.
    EXPECT_EQ(clave->text(), QString());
    EXPECT_EQ(clave->placeholderText(), "(guardada)");
    EXPECT_EQ(clave->echoMode(), QLineEdit::Password);
    EXPECT_EQ(ventana->bdCampo[3]->maxLength(), 9);
    EXPECT_EQ(ventana->bdCampo[6]->maxLength(), 16);
    // Saving with the box empty must keep the earlier password. The window is marked by hand
    // because nothing has been edited.
    ventana->marcar_cambio();
    ASSERT_TRUE(ventana->guarda_configuracion());
    EXPECT_EQ(LeerSecreto("Opciones", "ContraseñaSMS"), "guardada-1");
    QTest::keyClicks(clave, "tecleada-2");
    ASSERT_TRUE(ventana->guarda_configuracion());
    EXPECT_EQ(LeerSecreto("Opciones", "ContraseñaSMS"), "tecleada-2");
    // The raw bytes of the settings file are searched, since LeerSecreto gives the clear text back
    // and could not show how it is kept.
    QFile fichero(FicheroConfiguracion());
    ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));
    EXPECT_FALSE(fichero.readAll().contains("tecleada-2"));

    // The service's page opens only when it is a web address.
    GuardarConfiguracion("Opciones", "PaginaSMS", "https://sms.example.com/alta");
    ventana->btnUsuarioContraseña->click();
    // A path to a program takes the place of the address. The button must show a message and pass
    // nothing to the shell, so abiertos still holds only the first destination.
    GuardarConfiguracion("Opciones", "PaginaSMS", "/usr/bin/programa");
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Aceptar);
    ventana->btnUsuarioContraseña->click();
    EXPECT_EQ(abiertos, QStringList{"https://sms.example.com/alta"});
    EXPECT_EQ(dialogos().textos().size(), 1u);
}

TEST_F(VentanaOpciones, TheAgendaHoursStayLockedUntilAcceptedAndAnHourLeftThatIsNoTimeIsTold)
{
    abrir();
    pagina(kPaginaRegion);
    EXPECT_EQ(ventana->TxtHi[0]->text(), "08:00");
    EXPECT_FALSE(ventana->TxtHi[0]->isEnabled());
    EXPECT_FALSE(ventana->txtIntervalo->isEnabled());
    // Accepting unlocks the hours without counting as a change, since no value has been edited
    // yet.
    ventana->Check1->click();
    EXPECT_FALSE(marcada());
    ventana->Check1->click();
    EXPECT_TRUE(ventana->TxtHi[1]->isEnabled()); // unticking locks nothing again
    // Typing: digits and ":" only.
    ventana->TxtHi[0]->setFocus();
    ventana->TxtHi[0]->clear();
    // The full stop is dropped as it is typed, so "8.30" arrives as "830". That text has only
    // allowed characters but is no time, which is just what the check on leaving the field has to
    // catch.
    QTest::keyClicks(ventana->TxtHi[0], "8.30");
    EXPECT_EQ(ventana->TxtHi[0]->text(), "830");
    EXPECT_TRUE(marcada());
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Aceptar);
    // Leaving the field raises the message, which only informs: the wrong text stays in the field
    // for the user to correct.
    ventana->TxtHi[1]->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(dialogos().textos(), QStringList{"Introduce una hora valida 08:00"});
    EXPECT_EQ(ventana->TxtHi[0]->text(), "830");
    ventana->TxtHi[0]->setText("9:15");
    ventana->TxtHi[1]->setText("20:00");
    ventana->txtIntervalo->setText("30");
    ASSERT_TRUE(ventana->guarda_configuracion());
    // An hour without its leading zero is accepted and stored as typed, "9:15" and not "09:15".
    EXPECT_EQ(LeerConfiguracion("Opciones", "AgendaHoraInicio"), "9:15");
    EXPECT_EQ(LeerConfiguracion("Opciones", "AgendaHorafin"), "20:00");
    EXPECT_EQ(LeerConfiguracion("Opciones", "AgendaIntervalo"), "30");
}

TEST_F(VentanaOpciones, TheListHeadersWindowStoresItsChoiceWhateverTheOptionsWindowDoes)
{
    // For these settings a stored text counts as ticked, even "No": the second box opens ticked
    // and the dialog writes the value back as "Si". A box with nothing stored opens unticked, and
    // leaving it so writes an empty text.
    GuardarConfiguracion("Opciones", "DomicilioCabeceraEmpresa", "No");
    abrir();
    // The action is prepared first because the link opens the dialog modally and returns only once
    // it has closed.
    alAbrirse<frmCabeceras>([](frmCabeceras& v) {
        EXPECT_FALSE(v.chkCabecera[0]->isChecked());
        EXPECT_TRUE(v.chkCabecera[1]->isChecked());
        v.chkCabecera[4]->click();
    });
    emit ventana->etiCampo[0]->linkActivated(QStringLiteral("#"));
    // The dialog stores its own choice, so the options window has nothing new to save and must
    // stay unmarked.
    EXPECT_FALSE(marcada());
    EXPECT_EQ(LeerConfiguracion("Opciones", "RazonSocialCabeceraEmpresa"), QString());
    EXPECT_EQ(LeerConfiguracion("Opciones", "DomicilioCabeceraEmpresa"), "Si");
    EXPECT_EQ(LeerConfiguracion("Opciones", "NIFCabeceraEmpresa"), "Si");
    // Escape moves on instead of closing without storing.
    frmCabeceras cabeceras;
    cabeceras.show();
    cabeceras.chkCabecera[0]->setFocus();
    // In a plain QDialog, Escape rejects the dialog and hides it. Here it must stay visible, and
    // the choice is stored when the dialog is closed.
    QTest::keyClick(cabeceras.chkCabecera[0], Qt::Key_Escape);
    EXPECT_TRUE(cabeceras.isVisible());
    cabeceras.chkCabecera[0]->click();
    cabeceras.close();
    EXPECT_EQ(LeerConfiguracion("Opciones", "RazonSocialCabeceraEmpresa"), "Si");
}

TEST_F(VentanaOpciones, TheWindowsKeysSaveReloadCloseSearchAndOpenTheSecondSeriesSwitch)
{
    QStringList abiertas;
    RegistrarVentana(QStringLiteral("frmModoB"), [&abiertas](const AperturaVentana& d) {
        abiertas << (d.modal ? QStringLiteral("frmModoB modal") : QStringLiteral("frmModoB"));
    });
    // The search returns a choice only for the customers' table. A field that asked for another
    // table would get no result and keep its text.
    RegistrarBuscador([](const PeticionBusqueda& p) {
        ResultadoBusqueda r;
        r.Eleccion = p.tabla == QLatin1String("Clientes");
        r.Resultado1 = QStringLiteral("1");
        r.Resultado2 = QStringLiteral("Ana García");
        return r;
    });
    empresa->insertar(QStringLiteral("Cajas"), {{"Codigo", 3}, {"Nombre", "Caja Pagos"}});
    abrir();
    pagina(kPaginaRegion);
    ventana->bdCampo[7]->setFocus();
    QTest::keyClick(ventana->bdCampo[7], Qt::Key_F10, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(abiertas, QStringList{"frmModoB modal"});
    // Ctrl+C in a text field reloads instead of copying.
    casilla(kPaginaGeneral, "chkNIF")->click();
    // A text field would normally take Ctrl+C as copy, so the window has to get hold of the key
    // first. The tick set just before disappears, which shows that the stored values were loaded
    // again.
    QTest::keyClick(ventana->bdCampo[7], Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(marcada());
    EXPECT_FALSE(casilla(kPaginaGeneral, "chkNIF")->isChecked());
    // F4 in a customer code field searches the customers.
    pagina(kPaginaEmpresa);
    ventana->bdCampo[25]->setFocus();
    QTest::keyClick(ventana->bdCampo[25], Qt::Key_F4);
    QApplication::processEvents();
    EXPECT_EQ(ventana->bdCampo[25]->text(), "1");
    EXPECT_EQ(ventana->etiNombre[25]->text(), "Ana García");
    EXPECT_TRUE(marcada());
    // The on-screen keyboard edits the field left last, and nothing before one was left.
    RegistrarTeclado([](int, const QString& texto) { return std::optional<QString>(texto + "-T"); });
    const QString carpeta = ventana->bdCampo[29]->text();
    // A second window in which no field has been left yet: its keyboard button has no field to
    // edit and must not mark a change.
    frmOpcionesGenerales otra;
    otra.btnTeclado_Click();
    EXPECT_FALSE(otra.Modificado());
    // Field 29 gets the focus and loses it to field 21, which makes 29 the field left last. The
    // button must edit that one, although 21 has the focus by then.
    ventana->bdCampo[29]->setFocus();
    ventana->bdCampo[21]->setFocus();
    ventana->btnTeclado_Click();
    EXPECT_EQ(ventana->bdCampo[29]->text(), carpeta + "-T");
    ventana->bdCampo[29]->setText(carpeta);
    // F4 elsewhere does nothing; Ctrl+S closes (the edit answered No).
    ventana->bdCampo[29]->setFocus();
    QTest::keyClick(ventana->bdCampo[29], Qt::Key_F4);
    EXPECT_EQ(ventana->bdCampo[29]->text(), "IMAGENES");
    dialogos().reiniciar();
    dialogos().responder(Respuesta::No);
    QTest::keyClick(ventana->bdCampo[29], Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(ventana->isVisible());
}

TEST_F(VentanaOpciones, TheCloudFolderIsStoredAtOnceForAUserWithTheRightAndACancelledChoiceStoresNothing)
{
    pruebas::CarpetaTemporal nube;
    abrir();
    // The copies folder is a shared variable that TearDown does not restore, so the test keeps the
    // old value and puts it back at the end.
    const QString copiasAntes = CarpetaCopias;
    // A cancelled choice must change none of the three: the setting, the shared folder and the
    // change mark.
    dialogos().responder(Respuesta::Cancelar);
    ventana->cmdExaminar_Click();
    EXPECT_EQ(LeerConfiguracion("Opciones", "DirectorioNube"), QString());
    EXPECT_EQ(CarpetaCopias, copiasAntes);
    EXPECT_FALSE(marcada());

    dialogos().reiniciar();
    // The queued answer carries the folder, standing for the one the user would pick in the
    // dialog.
    dialogos().responder(Respuesta::Aceptar, nube.ruta());
    ventana->cmdExaminar_Click();
    EXPECT_EQ(dialogos().preguntas().back().texto, "Seleccione una carpeta:");
    EXPECT_EQ(ventana->bdCampo[1]->text(), nube.ruta());
    // The setting is checked without any save, because the choice is stored as soon as it is made.
    // That is also why "cancelar" cannot undo it.
    EXPECT_EQ(LeerConfiguracion("Opciones", "DirectorioNube"), nube.ruta());
    EXPECT_EQ(CarpetaCopias, nube.ruta());
    // It stays stored after "cancelar".
    pulsar("cancelar");
    EXPECT_EQ(LeerConfiguracion("Opciones", "DirectorioNube"), nube.ruta());
    CarpetaCopias = copiasAntes;
}

TEST_F(VentanaOpciones, SavedConfigurationsAreSavedListedLoadedAndDeletedFromTheirPage)
{
    abrir();
    // Stored after the window opened, so the page does not know of it. Finding "IGIC" in the saved
    // file later shows that a configuration is taken from the store and not from the controls.
    GuardarConfiguracion("Opciones", "TextoImpuesto1", "IGIC");
    // No selection: load and delete say so.
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Aceptar);
    dialogos().responder(Respuesta::Aceptar);
    ventana->CmdCargarConf_Click();
    ventana->CmdEliminarConf_Click();
    EXPECT_EQ(dialogos().textos(), (QStringList{"Seleccione en la lista la configuración que desea cargar.",
                                                "Seleccione en la lista la configuración que desea eliminar."}));
    // The proposed name is the day's date; a cancelled name saves nothing.
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Cancelar);
    ventana->CmdGuardarConf_Click();
    EXPECT_EQ(dialogos().preguntas().front().valorInicial, Hoy().toString("yyyy-MM-dd"));
    EXPECT_EQ(ventana->FileRegistro->count(), 0);
    dialogos().reiniciar();
    // The colon makes this name unusable for a file, so a message follows and the list stays
    // empty. The second answer is for that message.
    dialogos().responderTexto("a:b");
    dialogos().responder(Respuesta::Aceptar);
    ventana->CmdGuardarConf_Click();
    EXPECT_EQ(ventana->FileRegistro->count(), 0);
    dialogos().reiniciar();
    dialogos().responderTexto("Verano");
    dialogos().responder(Respuesta::Aceptar);
    ventana->CmdGuardarConf_Click();
    const QString fichero = QDir::toNativeSeparators(QDir(CarpetaConfiguraciones()).filePath("Verano.reg"));
    EXPECT_EQ(dialogos().textos().back(), "Archivo reg creado en :" + fichero);
    ASSERT_EQ(ventana->FileRegistro->count(), 1);
    EXPECT_EQ(ventana->FileRegistro->item(0)->text(), "Verano.reg");
    // A name already used is replaced only when the user says so.
    GuardarConfiguracion("Opciones", "TextoImpuesto2", "Otro");
    dialogos().reiniciar();
    dialogos().responderTexto("Verano");
    dialogos().responder(Respuesta::No);
    ventana->CmdGuardarConf_Click();
    EXPECT_EQ(dialogos().textos().back(), "Ya existe la configuración «Verano». ¿Desea reemplazarla?");
    QStringList guardados;
    for (const ClaveRegistro& c : LeerTextoFicheroRegistro(pruebas::Bytes(fichero)))
        for (const auto& [nombre, valor] : c.valores)
            if (nombre.startsWith("TextoImpuesto"))
                guardados << nombre + "=" + valor;
    EXPECT_EQ(guardados, QStringList{"TextoImpuesto1=IGIC"});

    // Loading: the right, the question, then the values; the window closes.
    GuardarConfiguracion("Opciones", "TextoImpuesto1", "IVA");
    ventana->FileRegistro->setCurrentRow(0);
    UsuarioActual = QStringLiteral("sinC153");
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Aceptar);
    ventana->CmdCargarConf_Click();
    EXPECT_EQ(dialogos().textos(), QStringList{"El usuario actual sinC153 no tiene acceso a esta opción."});
    UsuarioActual = QStringLiteral("ana");
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Cancelar);
    ventana->CmdCargarConf_Click();
    EXPECT_EQ(LeerConfiguracion("Opciones", "TextoImpuesto1"), "IVA");
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Aceptar);
    // A double click on the entry must do the same as the load button, including the question.
    emit ventana->FileRegistro->itemDoubleClicked(ventana->FileRegistro->item(0));
    EXPECT_EQ(dialogos().textos(),
              QStringList{"¿Desea Cargar esta configuración?\r\nSe cerrara el programa para cargar la nueva configuración"});
    EXPECT_EQ(LeerConfiguracion("Opciones", "TextoImpuesto1"), "IGIC");
    // The closing may still be waiting in the event queue, so pending events run before the window
    // is checked.
    QApplication::processEvents();
    EXPECT_FALSE(ventana->isVisible());

    // Deleting.
    abrir();
    ventana->FileRegistro->setCurrentRow(0);
    dialogos().reiniciar();
    // Deleting asks for confirmation, so the answer is queued first. Both the list and the file on
    // disk are then checked.
    dialogos().responder(Respuesta::Aceptar);
    ventana->CmdEliminarConf_Click();
    EXPECT_EQ(ventana->FileRegistro->count(), 0);
    EXPECT_FALSE(QFileInfo::exists(fichero));
}

TEST_F(VentanaOpciones, AForeignFileIsRefusedBeforeAnythingIsStoredAndTheWindowStaysOpen)
{
    QDir().mkpath(CarpetaConfiguraciones());
    QFile ajena(QDir(CarpetaConfiguraciones()).filePath("ajena.reg"));
    ASSERT_TRUE(ajena.open(QIODevice::WriteOnly));
    // The acceptable section comes first and the foreign one second. Values stored while reading
    // would leave "IGIC" behind, so equal settings afterwards show that the whole file is checked
    // before anything is written.
    ajena.write("REGEDIT4\r\n[" + RaizConfiguracion().toUtf8() + "\\Opciones]\r\n\"TextoImpuesto1\"=\"IGIC\"\r\n"
                "[HKEY_LOCAL_MACHINE\\Software\\Otro]\r\n\"A\"=\"1\"\r\n");
    ajena.close();
    abrir();
    const QStringList antes = ajustes();
    ventana->FileRegistro->setCurrentRow(0);
    // One answer accepts the question about loading and the other the message that refuses the
    // file, which explains the two texts expected.
    dialogos().responder(Respuesta::Aceptar);
    dialogos().responder(Respuesta::Aceptar);
    ventana->CmdCargarConf_Click();
    ASSERT_EQ(dialogos().textos().size(), 2u);
    EXPECT_TRUE(dialogos().textos().back().contains("HKEY_LOCAL_MACHINE\\Software\\Otro"));
    EXPECT_TRUE(dialogos().textos().back().endsWith("No se ha cargado nada de la configuración."));
    EXPECT_EQ(ajustes(), antes);
    // A successful load closes the window, possibly through the event queue, so the queue is
    // emptied before checking that it is still open.
    QApplication::processEvents();
    EXPECT_TRUE(ventana->isVisible());
}

// Each page as a salon sees it, in a window of the size it takes on a
// screen of 1024 × 768 (pictures written when BRV_CAPTURAS names a folder).
TEST_F(VentanaOpciones, EveryPageFitsTheScreen)
{
    // The longest name a customer may have beside its code.
    empresa->bd().Execute(QStringLiteral("UPDATE [Datos Empresa] SET [Cliente Tickets] = 9"));
    abrir();
    // The password frame is normally hidden and takes up room on its page, so it is shown to
    // measure the page at its fullest.
    ventana->frmCambioContra->show();
    EXPECT_LE(ventana->frameGeometry().width(), 1024);
    // 30 pixels are set aside for the title bar, so the content may take up to 768 - 30 = 738. The
    // same 30 is the height at which the picture is drawn below.
    EXPECT_LE(ventana->height() + 30, 768);
    EXPECT_LE(ventana->minimumSizeHint().width(), 1024);
    EXPECT_LE(ventana->minimumSizeHint().height(), 738);
    const QString carpeta = qEnvironmentVariable("BRV_CAPTURAS");
    for (int i = 0; i < kNumeroPaginasConfiguracion; ++i) {
        ventana->lvCategorias->setCurrentItem(ventana->lvCategorias->topLevelItem(i));
        QApplication::processEvents();
        // Only buttons the user can see on the page in front are measured; 48 pixels is the least
        // height accepted for a finger.
        for (QPushButton* b : ventana->tabFichero->currentWidget()->findChildren<QPushButton*>())
            if (b->isVisibleTo(ventana.get()))
                EXPECT_GE(b->height(), 48) << b->objectName().toStdString();
        // Without a folder only the picture is skipped; the measurements above have already been
        // made for this page.
        if (carpeta.isEmpty())
            continue;
        QImage pantalla(1024, 768, QImage::Format_RGB32);
        pantalla.fill(QColor(58, 80, 110));
        QPainter p(&pantalla);
        // The window is centred across the screen: one 1000 pixels wide would start at (1024 -
        // 1000) / 2 = 12. The painting ends before the image is saved, so that the file holds the
        // finished picture.
        p.drawPixmap((1024 - ventana->width()) / 2, 30, ventana->grab());
        p.end();
        pantalla.save(QDir(carpeta).filePath(QStringLiteral("opciones_%1.png").arg(i)));
    }
    // The list headers' dialog, with its title whole and its button for a finger.
    frmCabeceras cabeceras(ventana.get());
    cabeceras.show();
    QApplication::processEvents();
    EXPECT_GE(cabeceras.btnAceptar->height(), 48);
    // A dialog narrower than its title would show it cut, so the width is compared with the one
    // the title needs.
    EXPECT_GE(cabeceras.width(), AnchoTituloVentana(cabeceras.windowTitle()));
    if (!carpeta.isEmpty())
        cabeceras.grab().save(QDir(carpeta).filePath(QStringLiteral("cabeceras.png")));
    cabeceras.close();
}

} // namespace
