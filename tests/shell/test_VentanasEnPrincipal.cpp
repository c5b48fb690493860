// The windows as the program opens them, through the main window's menu
// commands, offscreen on a 1024 × 768 screen: the keys each window gives a
// meaning to stay that window's (its own effect happens and no command of
// the main window runs), Ctrl+S and Alt with a letter included, which the
// main window's menus also use; typing after a search from a page of a
// record window lands in that page; and what a salon saves in the company
// window takes effect at once, for the bank's remittance and in the main
// window's title.

#include "accounting/ventanas/RegistroContabilidad.h"
#include "agenda/ventanas/RegistroAgenda.h"
#include "cash/ventanas/RegistroCaja.h"
#include "company/ventanas/RegistroEmpresa.h"
#include "company/ventanas/frmOpcionesGenerales.h"
#include "core/BasesEmpresa.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/ventanas/frmMensaje.h"
#include "masters/ventanas/RegistroMaestros.h"
#include "platform/settings/Configuracion.h"
#include "pos/ventanas/RegistroPos.h"
#include "printing/ventanas/RegistroImpresion.h"
#include "purchases/ventanas/RegistroCompras.h"
#include "reports/ventanas/RegistroInformes.h"
#include "sales/ventanas/RegistroVentas.h"
#include "schema/modActualizaciones.h"
#include "shell/ApoyoShell.h"
#include "shell/Arranque.h"
#include "shell/Comandos.h"
#include "shell/Sesion.h"
#include "shell/frmBrinvaloto.h"
#include "treasury/Sepa1914.h"
#include "treasury/ventanas/RegistroTesoreria.h"
#include "ui/VentanaDocumento.h"
#include "ui/VentanaFichero.h"
#include "ui/frmBuscar.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace brv;

namespace {

// Every question answered No (nothing is saved on the way out), every
// other box Aceptar; what was asked is kept.
class DialogosNo : public ProveedorDialogos {
public:
    DialogosNo() { anterior_ = InstalarProveedorDialogos(std::make_unique<Reenvio>(this)); }
    ~DialogosNo() override { InstalarProveedorDialogos(std::move(anterior_)); }
    RespuestaDialogo mostrar(const PeticionDialogo& p) override
    {
        textos << p.texto;
        const bool pregunta = p.botones == Botones::SiNo || p.botones == Botones::SiNoCancelar;
        return {pregunta ? Respuesta::No : Respuesta::Aceptar, p.valorInicial};
    }
    QStringList textos;

private:
    struct Reenvio : ProveedorDialogos {
        explicit Reenvio(DialogosNo* d) : d_(d) {}
        RespuestaDialogo mostrar(const PeticionDialogo& p) override { return d_->mostrar(p); }
        DialogosNo* d_;
    };
    std::unique_ptr<ProveedorDialogos> anterior_;
};

class VentanasEnPrincipal : public pruebas::ConShell {
protected:
    void SetUp() override
    {
        ConShell::SetUp();
        {
            const pruebas::DialogosAceptarTodo aceptar;
            ActualizarEstructuraBaseDatos();
        }
        empresa->insertar(QStringLiteral("Clientes"), {{"Codigo", 1}, {"Razon Social", "Ana García"}});
        empresa->insertar(QStringLiteral("Clientes"), {{"Codigo", 2}, {"Razon Social", "Bea López"}});
        empresa->insertar(QStringLiteral("Proveedores"), {{"Codigo", 1}, {"Razon Social", "Cosméticos Norte"}});
        empresa->insertar(QStringLiteral("Proveedores"), {{"Codigo", 2}, {"Razon Social", "Distribuciones Sur"}});
        InstalarVentanasComunes();
        InstalarDialogosBusqueda();
        RegistrarVentanasCaja();
        RegistrarVentanasTesoreria();
        RegistrarVentanasEmpresa();
        RegistrarVentanasMaestros();
        RegistrarVentanasPos();
        RegistrarVentanasVentas();
        RegistrarVentanasCompras();
        RegistrarVentanasImpresion();
        RegistrarVentanasInformes();
        RegistrarVentanasAgenda();
        RegistrarVentanasContabilidad();
        RegistrarVentanasShell();

        principal = std::make_unique<frmBrinvaloto>();
        MostrarMenusPrincipales(); // the menus of an open company
        principal->show();
        QApplication::processEvents();
        // Every command of the main window is recorded instead of run; the
        // one a test opens a window with runs for real.
        for (const Comando& c : TablaComandos())
            if (!c.separador() && !c.submenu)
                grabar(c.nombre);
        // A modal window that comes up is noted and closed; a search dialog
        // is answered with its first row when a test asks for a choice.
        QObject::connect(&vigia, &QTimer::timeout, [this] {
            // Left up for a moment first, as a user takes a moment to answer.
            QWidget* modal = QApplication::activeModalWidget();
            const bool recienLlegado = modal != visto_;
            visto_ = modal;
            if (modal && !recienLlegado) {
                visto_ = nullptr;
                modales << modal->windowTitle();
                // As a window manager does, the window under the box is active again once it is gone.
                const QPointer<QWidget> debajo = modal->parentWidget() ? modal->parentWidget()->window() : nullptr;
                auto* busqueda = qobject_cast<frmBuscar*>(modal);
                if (elegirEnBusqueda && busqueda && busqueda->Registros().rowCount() > 0) {
                    busqueda->lvRegistros->setCurrentIndex(busqueda->Registros().index(0, 0));
                    QTest::mouseClick(busqueda->btnSeleccionar, Qt::LeftButton);
                } else {
                    modal->close();
                }
                if (debajo)
                    debajo->activateWindow();
            }
        });
        vigia.start(20);
    }
    void TearDown() override
    {
        vigia.stop();
        principal.reset();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->close();
        QApplication::processEvents();
        ConShell::TearDown();
    }

    void grabar(const QString& nombre)
    {
        FijarRutinaComando(nombre, [this, nombre] { comandos << nombre; });
    }

    // Opens the window of a menu command as the program does, and answers it
    // (the widget inside its frame for a child of the main window).
    QWidget* abrir(const QString& comando)
    {
        principal->activateWindow();
        QApplication::processEvents();
        const QList<QMdiSubWindow*> hijasAntes = principal->mdiArea->subWindowList();
        const QWidgetList libresAntes = QApplication::topLevelWidgets();
        FijarRutinaComando(comando, {});
        const bool abierta = EjecutarComando(comando);
        grabar(comando);
        if (!abierta)
            return nullptr;
        QTest::qWait(80); // the activation runs once the window is up
        for (QMdiSubWindow* m : principal->mdiArea->subWindowList())
            if (!hijasAntes.contains(m))
                return m->widget();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!libresAntes.contains(w) && w->isVisible() && w->windowType() != Qt::ToolTip)
                return w;
        return nullptr;
    }

    // The key pressed where a salon's keyboard sends it: the focused
    // control, or the active window when no control has the focus.
    static void pulsar(const QString& tecla)
    {
        const QKeyCombination k = QKeySequence(tecla)[0];
        QWidget* destino = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        ASSERT_NE(destino, nullptr) << tecla.toStdString();
        QTest::keyClick(destino, k.key(), k.keyboardModifiers());
        QTest::qWait(60);
    }

    void cerrarTodo()
    {
        for (QMdiSubWindow* m : principal->mdiArea->subWindowList())
            m->close();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != principal.get() && w->isVisible() && w->windowType() != Qt::ToolTip)
                w->close();
        QTest::qWait(30);
    }

    std::unique_ptr<frmBrinvaloto> principal;
    QStringList comandos; // main-window commands that ran
    QStringList modales;  // the titles of the modal windows that came up
    bool elegirEnBusqueda = false;
    QTimer vigia;
    QPointer<QWidget> visto_; // the modal window seen at the watcher's last turn
};

QString nombreEmpresa(dao::Database& bd)
{
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT [Nombre] FROM [Datos Empresa]"));
    const QString n = rs.Eof() ? QString() : rs.value(0).toString();
    rs.Close();
    return n;
}

// One key in one window: what the user did first, and what the key must do there.
struct CasoTecla {
    const char* comando; // the menu command that opens the window
    const char* tecla;
    const char* efecto;  // what the salon sees
    std::function<void(QWidget*)> antes;
    std::function<bool(QWidget*, const QStringList& modales)> hecho; // the window is null once it closed
};

VentanaFichero* ficha(QWidget* w) { return qobject_cast<VentanaFichero*>(w); }
frmOpcionesGenerales* opciones(QWidget* w) { return qobject_cast<frmOpcionesGenerales*>(w); }
VentanaDocumento* documento(QWidget* w) { return qobject_cast<VentanaDocumento*>(w); }
bool cerrada(QWidget* w, const QStringList&) { return !w; }
// Types a new name over the record's name, as a salon does.
std::function<void(QWidget*)> escribirNombre(const char* nuevo)
{
    return [nuevo](QWidget* w) {
        QLineEdit* nombre = ficha(w)->bdCampo[1];
        nombre->setFocus();
        nombre->selectAll();
        QTest::keyClicks(nombre, QString::fromUtf8(nuevo));
    };
}

TEST_F(VentanasEnPrincipal, EachWindowKeepsItsOwnKeysInsideTheMainWindow)
{
    const auto modal = [](const char* titulo) {
        return [titulo](QWidget*, const QStringList& m) {
            return std::any_of(m.begin(), m.end(), [titulo](const QString& t) { return t.startsWith(QString::fromUtf8(titulo)); });
        };
    };
    // A switch of the options' first page, turned over.
    bool cabeceraAntes = false;
    const auto marcarCabecera = [&](QWidget* w) {
        cabeceraAntes = opciones(w)->chkCabecera->isChecked();
        opciones(w)->chkCabecera->click();
    };
    const CasoTecla casos[] = {
        // The company record: its toolbar's keys and its pages' underlined letters.
        {"mnuFicEmpresas", "Ctrl+S", "closes the window", {}, cerrada},
        {"mnuFicEmpresas", "Ctrl+G", "stores the changed name", escribirNombre("Salon Nuevo"),
         [this](QWidget* w, const QStringList&) {
             return w && !ficha(w)->Modificado() && nombreEmpresa(empresa->bd()) == "Salon Nuevo";
         }},
        {"mnuFicEmpresas", "Ctrl+C", "puts the stored name back", escribirNombre("Salon Otro"),
         [](QWidget* w, const QStringList&) {
             return w && !ficha(w)->Modificado() && ficha(w)->bdCampo[1]->text() == "Salon Nuevo";
         }},
        {"mnuFicEmpresas", "Ctrl+Z", "shows the record as stored now",
         [this](QWidget*) { empresa->bd().Execute("UPDATE [Datos Empresa] SET [Nombre]='Salon Sur'"); },
         [](QWidget* w, const QStringList&) { return w && ficha(w)->bdCampo[1]->text() == "Salon Sur"; }},
        {"mnuFicEmpresas", "Alt+E", "shows the «Estadísticas» page, not the «Empresa» menu", {},
         [](QWidget* w, const QStringList&) { return w && ficha(w)->tabFichero->currentIndex() == 1; }},
        // The options: save, reload, close and the second series' switch.
        {"mnuUtiOpcionesGenerales", "Ctrl+S", "closes the window", {}, cerrada},
        {"mnuUtiOpcionesGenerales", "Ctrl+G", "stores the change", marcarCabecera,
         [&](QWidget* w, const QStringList&) {
             return w && !opciones(w)->Modificado() && opciones(w)->chkCabecera->isChecked() != cabeceraAntes;
         }},
        {"mnuUtiOpcionesGenerales", "Ctrl+C", "throws the change away", marcarCabecera,
         [&](QWidget* w, const QStringList&) {
             return w && !opciones(w)->Modificado() && opciones(w)->chkCabecera->isChecked() == cabeceraAntes;
         }},
        {"mnuUtiOpcionesGenerales", "Ctrl+Shift+F10", "opens the second series' switch", {}, modal("Documentos serie B")},
        // The record windows' shared keys, in a free window and in a child of the main window.
        {"mnuFicClientes", "Ctrl+S", "closes the window", {}, cerrada},
        {"mnuFicClientes", "Ctrl+D", "starts a new customer", {},
         [](QWidget* w, const QStringList&) { return w && ficha(w)->EnAlta(); }},
        {"mnuFicClientes", "F10", "opens the customer's notes", {}, modal("Anotaciones")},
        {"mnuFicClientes", "Ctrl+B", "opens the search", {}, modal("Buscar Clientes")},
        {"mnuFicProveedores", "Ctrl+S", "closes the window", {}, cerrada},
        {"mnuFicProveedores", "Ctrl+D", "starts a new supplier", {},
         [](QWidget* w, const QStringList&) { return w && ficha(w)->EnAlta(); }},
        {"mnuFicProveedores", "Ctrl+Left", "shows the previous supplier", {},
         [](QWidget* w, const QStringList&) { return w && ficha(w)->bdCampo[0]->text() == "1"; }},
        {"mnuFicProveedores", "F12", "takes the focus to the list", {},
         [](QWidget* w, const QStringList&) { return w && QApplication::focusWidget() == ficha(w)->lvLista; }},
        {"mnuFicProveedores", "Alt+V", "shows the «Varios» page, not the «Ventas» menu", {},
         [](QWidget* w, const QStringList&) { return w && ficha(w)->tabFichero->currentIndex() == 2; }},
        // The documents.
        {"mnuVenPresupuestos", "Ctrl+S", "closes the window", {}, cerrada},
        {"mnuVenPresupuestos", "Ctrl+D", "starts a new quote", {},
         [](QWidget* w, const QStringList&) { return w && documento(w)->AnadiendoDocumento(); }},
        {"mnuVenPresupuestos", "F12", "shows the list page", {},
         [](QWidget* w, const QStringList&) { return w && documento(w)->tabLista->currentIndex() == 1; }},
        {"mnuVenFacturas", "Ctrl+S", "closes the window", {}, cerrada},
        {"mnuComAlbaranes", "Ctrl+S", "closes the window", {}, cerrada},
    };
    for (const CasoTecla& c : casos) {
        SCOPED_TRACE(std::string(c.comando) + " " + c.tecla + ": " + c.efecto);
        const DialogosNo no;
        comandos.clear();
        modales.clear();
        const QPointer<QWidget> ventana = abrir(QString::fromUtf8(c.comando));
        ASSERT_NE(ventana.data(), nullptr);
        if (c.antes)
            c.antes(ventana);
        pulsar(QString::fromUtf8(c.tecla));
        EXPECT_TRUE(c.hecho(ventana, modales)) << "modal windows: " << modales.join(", ").toStdString()

                                               << "; boxes: " << no.textos.join(" | ").toStdString();
        EXPECT_EQ(comandos, QStringList()) << "a command of the main window ran";
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu of the main window opened";
        if (QApplication::activePopupWidget())
            QApplication::activePopupWidget()->close();
        cerrarTodo();
    }
}

// Every window that a menu opens beside the others, and that gives Ctrl+S
// a meaning (closing it, in every one of them), keeps it: the program
// never asks to quit from there. Only the user-access list, the import
// window, the annual listing of large operations and the remittance
// window bind no key of their own; from them the main window's "Salir"
// takes it, as it does with no window open. The key does the same with
// the focus where the window puts it and on a list that cannot be typed
// in, which would take the key's character for its search by first letters.
TEST_F(VentanasEnPrincipal, CtrlSNeverQuitsFromAWindowThatGivesItAMeaning)
{
    const std::set<QString> sinCtrlS = {"FrmHistoricoEntrada", "frmImportacionDatos", "frmListados347",
                                        "frmEmisionRecibos"};
    // The first list of the window that the user can reach and not type in.
    const auto listaFija = [](QWidget* w) -> QComboBox* {
        for (QComboBox* lista : w->findChildren<QComboBox*>())
            if (!lista->isEditable() && lista->isVisible() && lista->isEnabled()
                && lista->focusPolicy() != Qt::NoFocus)
                return lista;
        return nullptr;
    };
    QStringList abiertas, conLista;
    for (const Comando& c : TablaComandos()) {
        // A creation of a company and the modal windows are no windows beside
        // the others; a window that several commands open is tried once.
        if (c.separador() || c.submenu || c.ventana.isEmpty() || c.apertura.modal || c.nombre == "mnuEmpCrearNueva"
            || abiertas.contains(c.ventana))
            continue;
        SCOPED_TRACE(c.nombre.toStdString() + " → " + c.ventana.toStdString());
        const bool propia = !sinCtrlS.count(c.ventana);
        bool cerrada = false; // by the key, with the focus where the window puts it
        for (const bool enLista : {false, true}) {
            SCOPED_TRACE(enLista ? "on a list" : "where the focus is");
            const DialogosNo no;
            comandos.clear();
            const QPointer<QWidget> ventana = abrir(c.nombre);
            if (!ventana)
                break; // the custom list asks for its file first, and none is chosen
            abiertas << c.ventana;
            if (enLista) {
                QComboBox* lista = listaFija(ventana);
                if (!lista)
                    break;
                lista->setFocus();
                ASSERT_EQ(QApplication::focusWidget(), lista) << lista->objectName().toStdString();
                conLista << c.ventana;
            }
            pulsar(QStringLiteral("Ctrl+S"));
            EXPECT_EQ(comandos, propia ? QStringList() : QStringList({"mnuFicSalir"}));
            if (enLista)
                EXPECT_EQ(!ventana, cerrada) << "the window closes on a list as it does elsewhere";
            cerrada = !ventana;
            cerrarTodo();
        }
    }
    // Not a count: windows whose lists took the key on their own are among those tried.
    for (const char* v : {"frmEmisionRecibos", "frmModificar", "FrmHistoricoEntrada", "frmImportacionDatos"})
        EXPECT_TRUE(conLista.contains(QString::fromUtf8(v))) << v;
    // Not a count: the windows of a salon's day are among those tried.
    for (const char* v : {"frmEmpresas", "frmClientes", "frmArticulos", "frmDocVentas", "frmFacVentas", "frmDocCompras",
                          "frmRecibosPagos", "frmListados", "frmEtiquetas", "frmOpcionesGenerales", "frmEmisionRecibos",
                          "FrmHistoricoEntrada"})
        EXPECT_TRUE(abiertas.contains(QString::fromUtf8(v))) << v;

    // With no window open the key is the main window's.
    comandos.clear();
    principal->activateWindow();
    QApplication::processEvents();
    pulsar(QStringLiteral("Ctrl+S"));
    EXPECT_EQ(comandos, QStringList({"mnuFicSalir"}));
}

// The page of a tab control that holds the widget.
int paginaDe(const QTabWidget* pestanas, const QWidget* w)
{
    for (int i = 0; i < pestanas->count(); ++i)
        if (pestanas->widget(i)->isAncestorOf(w))
            return i;
    return -1;
}

// A search opened with F4 from a code field on a page of a record window,
// cancelled or answered: the focus comes back to that page, to the field
// itself when the search was cancelled and past it when a row was chosen,
// so what the user types next lands where the user sees it and never in a
// field of a hidden page (the customer's name, overwritten three times in
// a row on a salon's day).
TEST_F(VentanasEnPrincipal, TypingAfterASearchLandsOnThePageTheUserSees)
{
    empresa->insertar(QStringLiteral("Formas de Pago"), {{"Codigo", 3}, {"Nombre", "Contado"}});
    empresa->insertar(QStringLiteral("Salones"), {{"Codigo", 1}, {"Nombre", "Salón Principal"}});
    empresa->insertar(QStringLiteral("Puestos"), {{"Codigo", 1}, {"Nombre", "Sillón 1"}, {"Salon", 1}});
    struct Caso {
        const char* comando;
        int campo; // the code field whose search F4 opens
        const char* ficha;
    };
    const Caso casos[] = {
        {"mnuFicClientes", 24, "the customer's payment method on «Datos Comerciales»"},
        {"mnuFicProveedores", 24, "the supplier's payment method on «Datos Comerciales»"},
        {"mnuFicPuestos", 7, "the station's salon"},
    };
    for (const Caso& c : casos)
        for (const bool elegir : {false, true}) {
            SCOPED_TRACE(std::string(c.ficha) + (elegir ? ", a row chosen" : ", cancelled"));
            const DialogosNo no;
            elegirEnBusqueda = elegir;
            modales.clear();
            VentanaFichero* v = ficha(abrir(QString::fromUtf8(c.comando)));
            ASSERT_NE(v, nullptr);
            QLineEdit* campo = v->bdCampo[size_t(c.campo)];
            const int pagina = paginaDe(v->tabFichero, campo);
            ASSERT_GE(pagina, 0);
            const QString nombre = v->bdCampo[1]->text();
            // The page chosen by a touch on its tab, the field by a touch on it.
            QTabBar* pestanas = v->tabFichero->tabBar();
            QTest::mouseClick(pestanas, Qt::LeftButton, {}, pestanas->tabRect(pagina).center());
            QTest::mouseClick(campo, Qt::LeftButton, {}, campo->rect().center());
            ASSERT_EQ(QApplication::focusWidget(), campo);
            pulsar("F4");
            QTest::qWait(100);
            ASSERT_FALSE(modales.isEmpty()) << "the search came up";
            QWidget* foco = QApplication::focusWidget();
            ASSERT_NE(foco, nullptr);
            EXPECT_TRUE(foco->isVisible()) << foco->objectName().toStdString();
            EXPECT_EQ(v->tabFichero->currentIndex(), pagina);
            if (elegir) {
                EXPECT_EQ(campo->text().toStdString(), c.campo == 7 ? "1" : "3");
                EXPECT_NE(foco, campo) << "a choice moves on past the field";
            } else {
                EXPECT_EQ(foco, campo) << "a cancel gives the focus back to the field";
            }
            QTest::keyClicks(foco, "9");
            EXPECT_EQ(v->bdCampo[1]->text().toStdString(), nombre.toStdString()) << "the name on its own page is untouched";
            cerrarTodo();
        }
    elegirEnBusqueda = false;
}

// A new salon: its company record holds no legal name and no tax number
// yet. Typed and saved in the company window, they are the creditor's in
// the first remittance at once, without a restart; the title takes the new
// name and keeps the user, after that save and after one of the options.
TEST_F(VentanasEnPrincipal, TheSavedCompanyDataReachTheRemittanceAndTheTitleWithoutARestart)
{
    empresa->bd().Execute("UPDATE [Datos Empresa] SET [Razon Social]=NULL, [NIF]=NULL");
    const DialogosNo no;
    ASSERT_TRUE(AbrirEmpresa({"1", "Salon Centro", "2024", "01.MDB"}, "Selección de Empresa"));
    EXPECT_EQ(principal->windowTitle().toStdString(),
              (TituloAplicacion() + ". Usuario: ana. Empresa: 1 - Salon Centro").toStdString());

    QWidget* ventana = abrir("mnuFicEmpresas");
    ASSERT_NE(ventana, nullptr);
    const auto escribir = [&](int indice, const QString& texto) {
        QLineEdit* campo = ficha(ventana)->bdCampo[size_t(indice)];
        campo->setFocus();
        campo->selectAll();
        for (const QChar c : texto)
            QTest::sendKeyEvent(QTest::Click, campo, c.unicode() < 128 ? Qt::Key(QChar(c).toUpper().unicode()) : Qt::Key_unknown,
                                QString(c), Qt::NoModifier);
    };
    escribir(1, "Salón Alba");
    escribir(2, "Peluquería Alba S.L.");
    escribir(13, "B95123456");
    pulsar("Ctrl+G");
    ASSERT_FALSE(ficha(ventana)->Modificado()) << no.textos.join(" | ").toStdString();
    const QString titulo = TituloAplicacion() + ". Usuario: ana. Empresa: 1 - Salón Alba";
    EXPECT_EQ(principal->windowTitle().toStdString(), titulo.toStdString());

    // The first remittance, the creditor's data as the remittance window takes them.
    AcreedorRemesa acreedor;
    acreedor.formato = kFormato1914;
    acreedor.fechaCobro = QDate(2026, 2, 2);
    acreedor.iban = "ES91";
    acreedor.entidad = "2100";
    acreedor.sucursal = "0418";
    acreedor.dc = "45";
    acreedor.cuenta = "0200051332";
    acreedor.nombre = EmpresaRazonSocial;
    acreedor.codigoComercial = "000";
    const FicheroRemesa f = ConstruirRemesaSepa(BaseDatosEmpresaAbierta, acreedor, {}, EmpresaNIF,
                                                QDateTime(QDate(2026, 1, 30), QTime(9, 0)), MonedaPrincipal,
                                                CambioMonedaSecundaria);
    EXPECT_EQ(f.errores.join('\n').toStdString(), "");
    ASSERT_GE(f.registros.size(), 1);
    // The creditor identifier: "ES", the check digits of "B95123456ES00"
    // with its letters as numbers (B 11, E 14, S 28): 1195123456142800 mod 97
    // is 18, so 98 − 18 = 80; then the business code 000 and the tax number.
    EXPECT_EQ(f.registros[0].mid(10, 35).trimmed().toStdString(), "ES80000B95123456");
    // The legal name, not the short one, in the characters a bank file takes.
    EXPECT_EQ(f.registros[0].mid(45, 70).trimmed().toStdString(), "Peluqueria Alba S.L.");

    QWidget* configuracion = abrir("mnuUtiOpcionesGenerales");
    ASSERT_NE(configuracion, nullptr);
    opciones(configuracion)->chkCabecera->click();
    pulsar("Ctrl+G");
    EXPECT_FALSE(opciones(configuracion)->Modificado());
    EXPECT_EQ(principal->windowTitle().toStdString(), titulo.toStdString());
}

} // namespace
