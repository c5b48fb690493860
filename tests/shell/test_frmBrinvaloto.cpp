// The main window, the log-in and company windows and the shortcut panel,
// offscreen; modal windows are driven by a script that acts on each one as
// it comes up.

#include "apoyo/DialogosGuion.h"
#include "apoyo/Entorno.h"
#include "core/BasesEmpresa.h"
#include "core/ClavesInstalacion.h"
#include "core/ModGlobales.h"
#include "core/Rutas.h"
#include "core/ventanas/AbrirFicha.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "platform/Errores.h"
#include "platform/settings/Configuracion.h"
#include "schema/BasesIniciales.h"
#include "schema/modActualizaciones.h"
#include "compliance/frmSerieFacturas.h"
#include "shell/Arranque.h"
#include "shell/ApoyoShell.h"
#include "shell/Comandos.h"
#include "shell/frmAccesosDirectos.h"
#include "shell/frmBrinvaloto.h"
#include "shell/frmSeleccionEmpresa.h"
#include "shell/frmSeleccionUsuario.h"

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <deque>
#include <map>

using namespace brv;
using pruebas::AjusteTemporal;

namespace {

// Acts on modal windows as they come up, in order, by object name.
class GuionVentanas {
public:
    // The timer fires inside whatever event loop is running, including the nested one of a modal
    // exec(). That is how a step can act while the test itself is still blocked in the call that
    // opened the window. The polling every 10 ms starts with construction, so the object must be
    // alive before that call.
    GuionVentanas()
    {
        QObject::connect(&reloj_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            // Only the front step is compared. A modal window with another name is left alone and
            // nothing is popped, so windows have to be queued in the order in which they come up.
            if (!modal || pasos_.empty() || modal->objectName() != pasos_.front().first)
                return;
            // Popping destroys the queue's element, so the action is first moved into a local that
            // lives until the call returns. The step also counts as done from here on, before it
            // has acted.
            auto accion = std::move(pasos_.front().second);
            pasos_.pop_front();
            accion(modal);
        });
        reloj_.start(10);
    }
    // Steps for the same window name may be queued more than once; each use takes one. The action
    // runs later, so anything it captures by reference must still exist when the window opens.
    void cuando(const QString& ventana, std::function<void(QWidget*)> accion)
    {
        pasos_.emplace_back(ventana, std::move(accion));
    }
    // True once the last step has been started, and also when nothing was ever queued. Tests check
    // it after the modal call to prove that the expected windows really appeared.
    bool terminado() const { return pasos_.empty(); }

private:
    QTimer reloj_;
    std::deque<std::pair<QString, std::function<void(QWidget*)>>> pasos_;
};

// Reads each action's own visible flag, so the menu need not be open nor the main window shown.
// Separators come out as "-", which lets a test catch one left dangling at the end of a menu.
QStringList visiblesDe(QMenu* menu)
{
    QStringList v;
    for (QAction* a : menu->actions())
        if (a->isVisible())
            v << (a->isSeparator() ? QString("-") : a->text());
    return v;
}

// The result of findChild is used unchecked, so the name must be that of an existing action; one
// without a submenu gives a null menu.
QMenu* menuDe(frmBrinvaloto& v, const char* nombre) { return v.findChild<QAction*>(nombre)->menu(); }

class VentanaPrincipal : public pruebas::ConShell {
protected:
    // The base set-up goes first so that these two globals have the last word. The tests of this
    // fixture therefore start with the B series switched on, and one that needs it off has to say
    // so itself.
    void SetUp() override
    {
        ConShell::SetUp();
        PedirEmpresaAlIniciar = true;
        ModoBActivo = true;
    }
};

TEST_F(VentanaPrincipal, IsTheMainFormAndAnswersForItsCaptionAndMenus)
{
    {
        frmBrinvaloto ventana;
        EXPECT_EQ(FormularioPrincipal(), &ventana);
        // An ASSERT, because the lines below call through this pointer and could not go on if it
        // were null.
        ASSERT_EQ(MenusVentanaPrincipal, &ventana);
        EXPECT_EQ(CambioMonedaSecundaria, 166.386); // the load set the start values

        MenusVentanaPrincipal->setCaption("Brinvaloto. Empresa: Salon Centro");
        EXPECT_EQ(ventana.windowTitle(), QString("Brinvaloto. Empresa: Salon Centro"));
        MostrarMensajeEstado("Listo");
        EXPECT_EQ(MensajeEstado(), QString("Listo"));
        // An unknown control name has to raise error 730 instead of being passed over in silence;
        // ADD_FAILURE marks the path on which nothing was thrown.
        try {
            MenusVentanaPrincipal->setVisibleControl("mnuNoExiste", true);
            ADD_FAILURE() << "no error";
        } catch (const ErrorNumerado& e) {
            EXPECT_EQ(e.numero(), 730);
        }
    }
    // The window was destroyed at the end of the block above. Both globals must be null by now, or
    // later code would reach a dead window through them.
    EXPECT_EQ(MenusVentanaPrincipal, nullptr);
    EXPECT_EQ(FormularioPrincipal(), nullptr);
}

TEST_F(VentanaPrincipal, BeforeACompanyOnlyTheCompanyMenuShowsItsFiveCommands)
{
    frmBrinvaloto ventana;
    // The window is never shown in this test, yet the list is complete, because it is built from
    // the flags of the actions. Five commands and one separator make the six entries.
    EXPECT_EQ(visiblesDe(menuDe(ventana, "mnuEmpresa")),
              QStringList({"&Selección de Empresa", "Crear &Nueva Empresa", "Eli&minar Empresa",
                           "Selección de Usuario", "-", "&Salir"}));
    for (const char* m : {"mnuFichero", "mnuVentas", "mnuCompras", "mnuTesoreria", "mnuListados", "mnuInformes",
                          "mnuUtilidades", "mnuVentana", "mnuAyuda"})
        EXPECT_FALSE(ventana.findChild<QAction*>(m)->isVisible()) << m;
    // isHidden() gives the toolbar's own state. isVisible() would be no use here, since it stays
    // false for any child as long as the main window is not shown.
    EXPECT_TRUE(ventana.toolAlquiler->isHidden());

    MostrarMenusPrincipales();
    EXPECT_TRUE(ventana.findChild<QAction*>("mnuVentas")->isVisible());
    EXPECT_FALSE(ventana.toolAlquiler->isHidden());
}

TEST_F(VentanaPrincipal, SecondSeriesItemsFollowTheSwitch)
{
    frmBrinvaloto ventana;
    MostrarMenusPrincipales();
    // Each change of the flag is followed by MostrarMenusNotas(), which brings the menus in line
    // with it. With the flag off, the purchases list must also end without a separator: the last
    // "-" goes away together with "&Notas de Compra".
    ModoBActivo = false;
    MostrarMenusNotas();
    EXPECT_EQ(visiblesDe(menuDe(ventana, "mnuCompras")),
              QStringList({"&Pedidos a Proveedores", "&Albaranes de Compra", "-", "&Facturas de Compra",
                           "Facturas R&ectificativas de Compra", "&Registrar Albaranes de Compra"}));
    EXPECT_FALSE(visiblesDe(menuDe(ventana, "mnuTesoreria")).contains("Cobros de Notas de &Venta"));
    ModoBActivo = true;
    MostrarMenusNotas();
    EXPECT_EQ(visiblesDe(menuDe(ventana, "mnuCompras")).last(), QString("&Notas de Compra"));
    EXPECT_TRUE(visiblesDe(menuDe(ventana, "mnuVentas")).contains("&Notas de Venta"));
}

TEST_F(VentanaPrincipal, TheSwitchWindowShowsAndHidesExactlyTheTwelveSeriesItems)
{
    frmBrinvaloto ventana;
    RegistrarVentanasShell();
    MostrarMenusPrincipales();
    // Takes a snapshot of every named action and its visible flag, to be compared before and after
    // the window. Actions without a name are skipped, since they would all fall on the same key of
    // the map.
    auto visibilidad = [&ventana] {
        std::map<QString, bool> v;
        for (QAction* a : ventana.findChildren<QAction*>())
            if (!a->objectName().isEmpty())
                v[a->objectName()] = a->isVisible();
        return v;
    };
    // Two of the twelve are the separators mnuVenSepara2 and mnuComSepara2, which have to come and
    // go with the notes items.
    const QStringList doce = {"mnuFicCobrosNotas", "mnuFicPagosNotas", "mnuVenSepara2", "mnuVenNotas",
                              "mnuComSepara2", "mnuComNotas", "mnuLisNotasVenta", "mnuLisNotasCompra",
                              "mnuLisCobrosNotas", "mnuLisPagosNotas", "mnuInfVenNotasPend", "mnuInfComNotasPend"};
    // The option is in sight in Utilidades, with Ctrl+Shift+F10 as its shortcut.
    QAction* opcion = ventana.findChild<QAction*>("mnuUtiModoB");
    ASSERT_NE(opcion, nullptr);
    EXPECT_TRUE(opcion->isVisible());
    EXPECT_EQ(opcion->shortcut(), QKeySequence("Ctrl+Shift+F10"));
    EXPECT_TRUE(visiblesDe(menuDe(ventana, "mnuUtilidades")).contains("Documentos serie &B ..."));

    struct Caso {
        const char* nombre;
        bool marcar;       // what the user leaves ticked
        bool porAceptar;   // "&Aceptar" rather than the close box
        bool visibles;
        const char* escrito;
    };
    // The close box does not cancel: the tick is what counts, however the window is left. So the
    // second row, ticked and closed by its box, expects "Si" and visible items just as the fourth
    // does.
    const Caso casos[] = {
        {"unticked, closed by its close box", false, false, false, "No"},
        {"ticked, closed by its close box", true, false, true, "Si"},
        {"unticked, Aceptar", false, true, false, "No"},
        {"ticked, Aceptar", true, true, true, "Si"},
    };
    AjusteTemporal modo("Opciones", "ModoB", "");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Taken anew in every round, because the rounds build on one another: the second ends with
        // the items shown, so the third starts from there and has to hide them.
        const auto antes = visibilidad();
        GuionVentanas guion;
        bool abiertaMarcada = true;
        guion.cuando("frmModoB", [&](QWidget* w) {
            auto* caja = w->findChild<QCheckBox*>("chkModoB");
            abiertaMarcada = caja->isChecked();
            caja->setChecked(c.marcar);
            if (c.porAceptar)
                w->findChild<QPushButton*>("btnAceptar")->click();
            else
                w->close();
        });
        // Read before the window opens, since leaving the window writes the setting again. From
        // the second round on it is what the round before saved: "No", then "Si", then "No", so
        // the box must open unticked, ticked and unticked.
        const QString guardado = LeerConfiguracion("Opciones", "ModoB");
        // Returns only when the window has been closed by the script, so the checks below already
        // see the final state.
        opcion->trigger();
        EXPECT_TRUE(guion.terminado());
        EXPECT_EQ(abiertaMarcada, guardado == "Si");
        EXPECT_EQ(LeerConfiguracion("Opciones", "ModoB"), QString(c.escrito));
        EXPECT_EQ(ModoBActivo, c.visibles);
        const auto despues = visibilidad();
        // The twelve must match the case, and all other named actions must be as they were before
        // this round. With at(), a name that was not in the first snapshot throws instead of
        // passing unnoticed.
        for (const auto& [nombre, visible] : despues) {
            if (doce.contains(nombre))
                EXPECT_EQ(visible, c.visibles) << nombre.toStdString();
            else
                EXPECT_EQ(visible, antes.at(nombre)) << nombre.toStdString();
        }
    }
}

TEST_F(VentanaPrincipal, TheToolbarHoldsItsButtonsInOrderWithTheirHelp)
{
    frmBrinvaloto ventana;
    QStringList claves;
    // The whole bar is reduced to one string of keys with "|" for separators, so a button that is
    // missing, added or moved shows up in a single comparison.
    for (QAction* a : ventana.toolAlquiler->actions())
        claves << (a->isSeparator() ? QString("|") : a->property("Key").toString());
    EXPECT_EQ(claves.join(' '), QString("empresas | articulos familias clientes proveedores empleados puestos | "
                                        "ticketsventa partediario presupuestosventa albaranesventa facturasventa | "
                                        "albaranescompra facturascompra | cajas recibosclientes pagosproveedores | "
                                        "telefonos agenda calculadora | ayuda salir | asistencia"));
    QAction* articulos = ventana.findChild<QAction*>("tool_articulos");
    articulos->hover();
    EXPECT_EQ(MensajeEstado(), QString("Fichero de Artículos."));
    // This button has no status text of its own. Hovering over it after "articulos" must therefore
    // clear the line, or the help of the previous button would stay on view.
    ventana.findChild<QAction*>("tool_partediario")->hover();
    EXPECT_EQ(MensajeEstado(), QString());
    EXPECT_EQ(ventana.findChild<QAction*>("tool_telefonos")->toolTip(), QString("Telefonos"));
}

// A child window with unsaved changes whose save question is answered Cancel.
class VentanaQueNoCierra : public QWidget {
public:
    // Counts the attempts to close, so a test can tell a refused close from one that was never
    // tried.
    int preguntas = 0;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        ++preguntas;
        // Ignoring the event makes close() return false, just as a Cancel in a save question
        // would.
        e->ignore();
    }
};

TEST_F(VentanaPrincipal, TheExitClosesEveryChildThroughItsOwnCloseAndACancelStopsIt)
{
    frmBrinvaloto ventana;
    ventana.show();
    auto* reacia = new VentanaQueNoCierra;
    auto* docil = new QWidget;
    docil->setAttribute(Qt::WA_DeleteOnClose);
    ventana.mdiArea->addSubWindow(reacia)->show();
    ventana.mdiArea->addSubWindow(docil)->show();
    QPointer<QWidget> docilViva = docil;

    // Yes to the exit question lets the children be asked. One of them refuses, so close() must
    // return false and the main window must stay up.
    dialogos().responder(Respuesta::Si);
    EXPECT_FALSE(ventana.close());
    EXPECT_EQ(reacia->preguntas, 1);
    EXPECT_TRUE(ventana.isVisible());
    QCoreApplication::processEvents();
    EXPECT_FALSE(ventana.mdiArea->subWindowList().isEmpty());

    // No to the question keeps everything as it was.
    dialogos().responder(Respuesta::No);
    EXPECT_FALSE(ventana.close());
    // Still 1: after a No the children are not even asked to close.
    EXPECT_EQ(reacia->preguntas, 1);
    // The log-out was written each time, before the question.
    EXPECT_EQ(eventos().size(), 2u);
    // Deleting the subwindow takes its child with it and sends no close event, which this child
    // would refuse for ever.
    delete reacia->parentWidget();
}

TEST_F(VentanaPrincipal, AChangeOfCompanyStartsTheNewCopyOnlyAfterTheBackup)
{
    int copias = 0;
    bool copiaHecha = false;
    // IniciarOtraCopia() returns a reference to a replaceable function. The original is kept and
    // put back below, since the replacement captures locals of this test by reference and must not
    // outlive them.
    const auto anterior = frmBrinvaloto::IniciarOtraCopia();
    frmBrinvaloto::IniciarOtraCopia() = [&] {
        ++copias;
        // The backup folder is looked at in the very moment the new copy would start. A backup
        // made only afterwards would leave copiaHecha false, and that is how the test proves the
        // order.
        copiaHecha = !QDir(RutaEnDatos("COPIAS")).entryList({"01_*"}).isEmpty();
    };
    {
        frmBrinvaloto ventana;
        ventana.show();
        // Cancel must leave the window open and start nothing, so the count is still 0 before the
        // second try.
        dialogos().responder(Respuesta::Cancelar);
        EXPECT_TRUE(EjecutarComando("mnuEmpSeleccion"));
        EXPECT_TRUE(ventana.isVisible());
        EXPECT_EQ(copias, 0);

        dialogos().responder(Respuesta::Aceptar); // no exit question follows
        // The command is accepted with and without the "_Click" ending. The last question recorded
        // must still be the one about changing company, which shows that the exit question was not
        // asked on top of it.
        EXPECT_TRUE(EjecutarComando("mnuEmpSeleccion_Click"));
        EXPECT_FALSE(ventana.isVisible());
        EXPECT_EQ(dialogos().preguntas().back().titulo, QString("Confirmar Cambio empresa"));
    }
    frmBrinvaloto::IniciarOtraCopia() = anterior;
    EXPECT_EQ(copias, 1);
    EXPECT_TRUE(copiaHecha);
}

TEST_F(VentanaPrincipal, CloseAllKeepsTheShortcutPanel)
{
    frmBrinvaloto ventana;
    ventana.show();
    ventana.accesos = new frmAccesosDirectos;
    ventana.mdiArea->addSubWindow(ventana.accesos)->show();
    ventana.mdiArea->addSubWindow(new QLabel("Artículos"))->show();
    ventana.mdiArea->addSubWindow(new QLabel("Clientes"))->show();
    EXPECT_TRUE(EjecutarComando("mnuVenOrganizar"));
    QCoreApplication::processEvents();
    int visibles = 0;
    // Counting the visible subwindows instead of taking the size of the list gives the right
    // answer even if a closed one has not been removed from the list yet.
    for (QMdiSubWindow* s : ventana.mdiArea->subWindowList())
        visibles += s->isVisible();
    EXPECT_EQ(visibles, 1);
    EXPECT_TRUE(ventana.accesos->isVisible());
}

// The shortcut panel put at the left as a company opens, a document
// window over it and two quick-add windows opened from that one and closed
// again in turn: the document window is active again and drawn at its
// field where it lies over the panel.
TEST_F(VentanaPrincipal, AfterAChildClosesTheActiveChildStaysAboveThePanel)
{
    frmBrinvaloto ventana;
    ventana.show();
    ventana.accesos = new frmAccesosDirectos;
    QMdiSubWindow* panel = ventana.mdiArea->addSubWindow(ventana.accesos, Qt::SubWindow | Qt::FramelessWindowHint);
    panel->show();
    panel->adjustSize();
    ventana.accesos->Colocar();
    QCoreApplication::processEvents();
    // A window with a field, shown the way record windows are.
    auto abrir = [](const QString& titulo, QSize tam) {
        // A bare widget with one field is enough to stand for a record window.
        // MostrarFichaNoModal() puts it into a subwindow of the main window's area, so its
        // parentWidget() is that subwindow.
        auto* w = new QWidget;
        w->setWindowTitle(titulo);
        w->setMinimumSize(tam);
        auto* campo = new QLineEdit(w);
        campo->setObjectName("campo");
        campo->setGeometry(10, 10, 120, 24);
        MostrarFichaNoModal(w);
        QCoreApplication::processEvents();
        return w;
    };
    // Who is drawn at a window's field, as the main window finds it.
    auto dibujado = [&ventana](QWidget* w) {
        // The centre of the field is taken to global coordinates and from there to the main
        // window's, where childAt() gives the topmost widget. If the panel lay over the field, the
        // answer would be something other than the field.
        QLineEdit* campo = w->findChild<QLineEdit*>("campo");
        return ventana.childAt(ventana.mapFromGlobal(campo->mapToGlobal(campo->rect().center())));
    };
    QWidget* factura = abrir("Facturas de Compra", {900, 560});
    // Its field moved to where the window lies over the panel.
    const QRect comun = panel->geometry().intersected(factura->parentWidget()->geometry());
    // Without an overlap the check of who is drawn on top would prove nothing.
    ASSERT_FALSE(comun.isEmpty());
    QLineEdit* campoFactura = factura->findChild<QLineEdit*>("campo");
    QWidget* area = panel->parentWidget();
    // The centre of the overlap goes from the area's coordinates to global ones and then to the
    // document window's. move() sets the top left corner, so the field's own centre is taken off:
    // a field of 120 by 24 has its centre at (59, 11), and a target of (300, 200) puts the corner
    // at (241, 189).
    campoFactura->move(factura->mapFromGlobal(area->mapToGlobal(comun.center())) - campoFactura->rect().center());
    ASSERT_TRUE(comun.contains(area->mapFromGlobal(campoFactura->mapToGlobal(campoFactura->rect().center()))));
    EXPECT_EQ(dibujado(factura), campoFactura);
    QWidget* alta1 = abrir("Formas de Pago", {500, 300});
    QWidget* alta2 = abrir("Formas de Pago", {500, 300});
    EXPECT_EQ(ventana.mdiArea->activeSubWindow()->widget(), alta2);
    // Closed newest first, as a user would leave them. Each one is deleted before the next is
    // closed, so the activation has to pass on every time.
    for (QWidget* alta : {alta2, alta1}) {
        alta->close();
        delete alta;
        // Several passes, because handling one event may post others that are handled only in a
        // later pass.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // What remains is the panel and the document window. The panel must not be the one that gets
    // the activation.
    ASSERT_EQ(ventana.mdiArea->subWindowList().size(), 2);
    ASSERT_NE(ventana.mdiArea->activeSubWindow(), nullptr);
    EXPECT_EQ(ventana.mdiArea->activeSubWindow()->widget(), factura);
    EXPECT_EQ(dibujado(factura), factura->findChild<QLineEdit*>("campo"));
    FijarContenedorFichas({});
}

TEST_F(VentanaPrincipal, ThePanelRunsItsCommandsByNameWithTheirRights)
{
    frmBrinvaloto ventana;
    frmAccesosDirectos panel;
    registrar("frmArticulos");
    registrar("frmControlPresencia");
    UsuarioActual = "luis";
    // Queued before the click because the refusal is a message box that needs its answer at once.
    // Nothing may be added to abiertas when the right is missing.
    dialogos().responder(Respuesta::Aceptar);
    panel.on_toolAccesos_clicked("Artículos");
    EXPECT_TRUE(abiertas.empty());
    EXPECT_EQ(dialogos().textos(), QStringList({"El usuario actual luis no tiene acceso a esta opción."}));
    // The time clock checks no right.
    panel.CmdControlPresencia->click();
    // An ASSERT, as the next lines index the first entry. The same user "luis" who was refused
    // above gets through here.
    ASSERT_EQ(abiertas.size(), 1u);
    EXPECT_EQ(abiertas[0].first, QString("frmControlPresencia"));
    EXPECT_TRUE(abiertas[0].second.modal);
    for (QToolButton* b : panel.toolAccesos) {
        EXPECT_GE(b->width(), 48);
        EXPECT_GE(b->height(), 48);
    }
}

TEST_F(VentanaPrincipal, EveryUserCanBeReachedPastTenAndButtonsFitAFinger)
{
    // The numbers are padded to two digits, from "usuaria01" to "usuaria10", so the tenth is the
    // last of them both by name and by order of creation.
    for (int i = 1; i <= 10; ++i)
        empresa->usuario(QString("usuaria%1").arg(i, 2, 10, QChar('0')), QString(), {});
    frmSeleccionUsuario seleccion;
    GuionVentanas guion;
    guion.cuando("frmSeleccionUsuario", [](QWidget* w) {
        // The cast is unchecked and rests on the object name the script has already compared.
        auto* s = static_cast<frmSeleccionUsuario*>(w);
        // The ten users created above plus the two already there.
        EXPECT_EQ(s->s.size(), 12u);
        auto* zona = s->findChild<QScrollArea*>();
        QToolButton* ultima = s->s.back();
        EXPECT_EQ(ultima->text(), QString("usuaria10"));
        // Scrolls the last button into view and lets the events run before looking. A region that
        // is not empty then proves that a user beyond the first screenful can really be reached.
        zona->ensureWidgetVisible(ultima);
        QCoreApplication::processEvents();
        EXPECT_FALSE(ultima->visibleRegion().isEmpty());
        for (QToolButton* b : s->s) {
            EXPECT_GE(b->width(), 48);
            EXPECT_GE(b->height(), 48);
        }
        EXPECT_GE(s->btnCancelar->height(), 48);
        ultima->click();
    });
    seleccion.exec();
    EXPECT_TRUE(guion.terminado());
    EXPECT_EQ(UsuarioActual, QString("usuaria10"));
}

// A users database that cannot be read is told, and is no empty one: only
// "Salir" is offered, never the creation of a first user with every right.
TEST_F(VentanaPrincipal, AnUnreadableUsersDatabaseIsToldAndOffersNoFirstUser)
{
    // The file stays in place and only its table goes missing, so opening the database and reading
    // the users are told apart: the read is what fails.
    pruebas::RenombrarTabla(empresa->ruta("USUARIOS.MDB"), "Usuarios", "Usuarios apartados");
    frmSeleccionUsuario seleccion;
    GuionVentanas guion;
    guion.cuando("frmSeleccionUsuario", [](QWidget* w) {
        auto* s = static_cast<frmSeleccionUsuario*>(w);
        EXPECT_TRUE(s->s.empty());
        EXPECT_FALSE(s->btnPrimerUsuario->isVisible());
        ASSERT_EQ(s->l.size(), 1u);
        EXPECT_TRUE(s->l[0]->text().startsWith("No se ha podido leer la base de datos de usuarios"));
        s->btnCancelar->click();
    });
    dialogos().responder(Respuesta::Aceptar);
    seleccion.exec();
    EXPECT_TRUE(guion.terminado());
    // Exactly one box: the failure is told once and not repeated for each attempt to read.
    ASSERT_EQ(dialogos().textos().size(), 1);
    EXPECT_TRUE(dialogos().textos()[0].startsWith("Se ha producido el error")) << dialogos().textos()[0].toStdString();
}

TEST_F(VentanaPrincipal, ElevenCompaniesStayInTheListTenGetButtons)
{
    dao::Database modelo = dao::Database::OpenDatabase(FicheroEmpresa);
    // Makes 02.MDB to 11.MDB as copies of the company in use, which gives eleven with the
    // original. The source is closed before the selection window reads the folder.
    for (int i = 2; i <= 11; ++i)
        modelo.CopiaConsistente(RutaEnDatos(QString("%1.MDB").arg(i, 2, 10, QChar('0'))));
    modelo.Close();
    frmSeleccionEmpresa seleccion;
    // With this value the window works as the one for deleting: its caption changes and the button
    // for a new company is not offered.
    seleccion.modelo = 1;
    GuionVentanas guion;
    guion.cuando("frmSeleccionEmpresa", [](QWidget* w) {
        auto* s = static_cast<frmSeleccionEmpresa*>(w);
        EXPECT_EQ(s->windowTitle(), QString("Eliminar Empresa"));
        EXPECT_EQ(s->lvEmpresas->topLevelItemCount(), 11);
        // Every company is in the list, but the buttons stop at ten, so the eleventh can be picked
        // only from the list.
        EXPECT_EQ(s->s.size(), 10u);
        EXPECT_EQ(s->lvEmpresas->topLevelItem(0)->text(3), QString("11.MDB"));
        EXPECT_FALSE(s->btnNueva->isVisible());
        s->btnCancelar->click();
    });
    seleccion.exec();
    EXPECT_TRUE(guion.terminado());
}

TEST(PrimerUso, FromAnEmptyDataFolderToTheInvoiceSeriesWindow)
{
    // This test uses no fixture, so it has to prepare and put back the global state by itself. The
    // data folder is redirected before the first databases are created, so that they land in the
    // temporary one.
    pruebas::CarpetaTemporal datos;
    const QByteArray anterior = qgetenv("BRINVALOTO_DATA");
    qputenv("BRINVALOTO_DATA", datos.ruta().toUtf8());
    pruebas::DialogosGuion::actual().reiniciar();
    CrearBasesIniciales();
    ClaveBaseUsuarios = LeerClaveBaseUsuarios();
    UsuarioActual.clear();
    FicheroEmpresa.clear();
    PedirEmpresaAlIniciar = true;
    RegistrarVentanasShell();

    // The answers are used up in the order given: the first four by the creation of the user, the
    // fifth by that of the company. A new prompt on that path needs its answer at the right place
    // here.
    pruebas::DialogosAceptarTodo respuestas;
    respuestas.responder(Respuesta::Aceptar, "admin");          // first user's name
    respuestas.responder(Respuesta::Aceptar, "Administradora"); // full name
    respuestas.responder(Respuesta::Aceptar, "");               // no password
    respuestas.responder(Respuesta::Aceptar, "");
    respuestas.responder(Respuesta::Aceptar, "Salon Centro");   // the new company
    {
        frmBrinvaloto ventana;
        ventana.show();
        GuionVentanas guion;
        // Pressing the button creates the first user with the scripted answers and returns with
        // the list refreshed, so the one new button can be clicked straight away to log in.
        guion.cuando("frmSeleccionUsuario", [](QWidget* w) {
            auto* s = static_cast<frmSeleccionUsuario*>(w);
            EXPECT_TRUE(s->s.empty());
            s->btnPrimerUsuario->click();
            ASSERT_EQ(s->s.size(), 1u);
            s->s[0]->click();
        });
        guion.cuando("frmSeleccionEmpresa", [](QWidget* w) {
            auto* s = static_cast<frmSeleccionEmpresa*>(w);
            EXPECT_EQ(s->lvEmpresas->topLevelItemCount(), 0);
            s->btnNueva->click();
            ASSERT_EQ(s->s.size(), 1u);
            s->s[0]->click();
        });
        // Runs the log-in and the choice of company to the end before it returns; the checks below
        // rely on both being done.
        ventana.Form_Activate();
        EXPECT_TRUE(guion.terminado());

        EXPECT_EQ(UsuarioActual, QString("admin"));
        EXPECT_EQ(FicheroEmpresa, QString("01.MDB"));
        EXPECT_EQ(ventana.windowTitle(), TituloAplicacion() + ". Usuario: admin. Empresa: 1 - Salon Centro");
        EXPECT_TRUE(ventana.findChild<QAction*>("mnuFichero")->isVisible());
        EXPECT_FALSE(ventana.toolAlquiler->isHidden());
        ASSERT_NE(ventana.accesos, nullptr);
        EXPECT_TRUE(ventana.accesos->isVisible());
        EXPECT_TRUE(ControlarActualizacion("compruLogUser", true));

        ventana.findChild<QAction*>("mnuFicSeries")->trigger();
        QCoreApplication::processEvents();
        // The invoice series window opens as a free window of its own.
        frmSerieFacturas* series = nullptr;
        // The window has no parent, so a search among the main window's children would not find
        // it. The cast gives null for every other top-level window.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<frmSerieFacturas*>(w); s && s->isVisible())
                series = s;
        ASSERT_NE(series, nullptr);
        EXPECT_EQ(series->parentWidget(), nullptr);
        series->close();
        QCoreApplication::processEvents();
        // A new company is upgraded without an error box or a question.
        for (const QString& t : respuestas.textos()) {
            EXPECT_FALSE(t.startsWith("Se ha producido el error")) << t.toStdString();
            EXPECT_FALSE(t.contains("Codigo Del pais")) << t.toStdString();
        }

        // Leaving: the question, then the backup of the new company.
        respuestas.responder(Respuesta::Si);
        EXPECT_TRUE(ventana.close());
    }
    // Checked after the main window is gone, while the data folder still points to the temporary
    // one.
    EXPECT_FALSE(QDir(RutaEnDatos("COPIAS")).entryList({"01_*"}).isEmpty());
    // The registered windows, the user and the company are global, so they are cleared for the
    // tests that follow.
    OlvidarVentanas();
    UsuarioActual.clear();
    FicheroEmpresa.clear();
    qputenv("BRINVALOTO_DATA", anterior);
}

} // namespace
