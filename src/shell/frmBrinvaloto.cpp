#include "shell/frmBrinvaloto.h"

#include "core/BasesEmpresa.h"
#include "core/Dialogos.h"
#include "core/ModGlobales.h"
#include "core/Reloj.h"
#include "core/Rutas.h"
#include "core/modArranque.h"
#include "core/modAyuda.h"
#include "core/modErrores.h"
#include "core/ventanas/AbrirFicha.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "platform/Errores.h"
#include "platform/settings/Configuracion.h"
#include "schema/modActualizaciones.h"
#include "shell/Comandos.h"
#include "shell/IconosShell.h"
#include "shell/Reparacion.h"
#include "shell/guardainet.h"
#include "shell/Sesion.h"
#include "shell/frmAccesosDirectos.h"
#include "shell/frmSeleccionEmpresa.h"
#include "shell/frmSeleccionUsuario.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProcess>
#include <QProgressDialog>
#include <QScreen>
#include <QShortcutEvent>
#include <QStatusBar>
#include <QTabBar>
#include <QThread>
#include <QTimer>
#include <QToolBar>

#include <map>

namespace brv {

namespace {

// Runs a step of the activation; a failure is shown and the next step runs.
template <typename Fn> void paso(Fn&& fn)
{
    try {
        fn();
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

// Gives the window's own control whose caption underlines that letter what
// Alt and the letter give it: its page to a tab, a click to a button, the
// focus to a caption's field. False when no visible, enabled control of
// the window has it.
bool ActivarMnemonicoVentana(QWidget* ventana, const QKeySequence& tecla)
{
    const auto usable = [ventana](const QWidget* w) { return w->isVisibleTo(ventana) && w->isEnabled(); };
    for (QTabBar* pestanas : ventana->findChildren<QTabBar*>())
        if (usable(pestanas))
            for (int i = 0; i < pestanas->count(); ++i)
                if (pestanas->isTabEnabled(i) && QKeySequence::mnemonic(pestanas->tabText(i)) == tecla) {
                    pestanas->setCurrentIndex(i);
                    return true;
                }
    for (QAbstractButton* boton : ventana->findChildren<QAbstractButton*>())
        if (usable(boton) && QKeySequence::mnemonic(boton->text()) == tecla) {
            boton->animateClick();
            return true;
        }
    for (QLabel* rotulo : ventana->findChildren<QLabel*>())
        if (usable(rotulo) && rotulo->buddy() && usable(rotulo->buddy())
            && QKeySequence::mnemonic(rotulo->text()) == tecla) {
            rotulo->buddy()->setFocus(Qt::ShortcutFocusReason);
            return true;
        }
    return false;
}

} // namespace

std::function<void()>& frmBrinvaloto::IniciarOtraCopia()
{
    static std::function<void()> iniciar = [] {
        QProcess::startDetached(QCoreApplication::applicationFilePath(), {});
    };
    return iniciar;
}

frmBrinvaloto::frmBrinvaloto(QWidget* padre) : QMainWindow(padre)
{
    setObjectName(QStringLiteral("frmBrinvaloto"));
    mdiArea = new QMdiArea(this);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(mdiArea);
    setWindowTitle(TituloAplicacion());
    setWindowIcon(IconoShell(QStringLiteral("usuario")));
    resize(1024, 768);

    crearMenus();
    crearBarra();
    crearEstado();

    FijarFormularioPrincipal(this);
    MenusVentanaPrincipal = this;
    IniciarAplicacion([](bool) { MostrarMenusNotas(); });
    SalirRegistro = false;
    OcultarMenusPrincipales();
    QCoreApplication::processEvents();
    ponerFondo();
    descargarFondo();

    FijarContenedorFichas([this](QWidget* ventana) {
        QMdiSubWindow* marco = mdiArea->addSubWindow(ventana);
        marco->setAttribute(Qt::WA_DeleteOnClose);
        // A window that closes itself ("Salir", Escape) takes its frame with
        // it, so no empty grey frame is left behind in the main window.
        connect(ventana, &QObject::destroyed, marco, &QMdiSubWindow::close, Qt::QueuedConnection);
        ventana->show();
        CentrarFormulario(ventana);
    });
    // The shortcut panel is a child of the area too, so the area hands it
    // the activation (and raises it) when the active window closes, or when
    // a click on one of its buttons presses it: the window the user was in
    // is put back on top, and the panel stays beneath the windows over it.
    connect(mdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
        if (!accesos || !sub || sub->widget() != accesos)
            return;
        QTimer::singleShot(0, this, [this] { devolverActivacion(); });
    });
    instalarRutinas();
    mdiArea->viewport()->setMouseTracking(true);
    mdiArea->viewport()->installEventFilter(this);
}

frmBrinvaloto::~frmBrinvaloto()
{
    if (hiloFondo_) {
        cancelarFondo_ = true;
        hiloFondo_->wait();
        delete hiloFondo_;
    }
    FijarContenedorFichas({});
    OlvidarRutinasComandos();
    if (MenusVentanaPrincipal == this)
        MenusVentanaPrincipal = nullptr;
}

QString frmBrinvaloto::Caption() const { return windowTitle(); }

void frmBrinvaloto::setCaption(const QString& texto) { setWindowTitle(texto); }

void frmBrinvaloto::setVisibleControl(const QString& nombre, bool visible)
{
    if (QAction* accion = findChild<QAction*>(nombre)) {
        accion->setVisible(visible);
        return;
    }
    if (QWidget* control = findChild<QWidget*>(nombre)) {
        control->setVisible(visible);
        return;
    }
    throw ErrorNumerado(730, QStringLiteral("El control '") + nombre + QStringLiteral("' no existe."));
}

// ---- Construction ---------------------------------------------------------

void frmBrinvaloto::crearMenus()
{
    std::map<QString, QMenu*> menus;
    for (const MenuPrincipal& m : MenusBarra()) {
        QMenu* menu = menuBar()->addMenu(m.caption);
        menu->menuAction()->setObjectName(m.nombre);
        menus[m.nombre] = menu;
    }
    menuVentana_ = menus[QStringLiteral("mnuVentana")];
    for (const Comando& c : TablaComandos()) {
        const auto it = menus.find(c.menu);
        if (it == menus.end())
            continue; // a command without a menu item
        QMenu* menu = it->second;
        if (c.submenu) {
            QMenu* sub = menu->addMenu(c.caption);
            sub->menuAction()->setObjectName(c.nombre);
            menus[c.nombre] = sub;
            continue;
        }
        QAction* accion = c.separador() ? menu->addSeparator() : menu->addAction(c.caption);
        accion->setObjectName(c.nombre);
        if (c.separador())
            continue;
        if (!c.atajo.isEmpty())
            accion->setShortcut(QKeySequence(c.atajo));
        const QString nombre = c.nombre;
        connect(accion, &QAction::triggered, this, [nombre] { EjecutarComando(nombre); });
    }
    connect(menuVentana_, &QMenu::aboutToShow, this, [this] { actualizarMenuVentana(); });
    // Alt and a letter that a menu and the active window both underline.
    menuBar()->installEventFilter(this);
}

void frmBrinvaloto::actualizarMenuVentana()
{
    for (QAction* a : menuVentana_->actions())
        if (a->property("listaVentanas").toBool())
            delete a;
    const QList<QMdiSubWindow*> ventanas = mdiArea->subWindowList();
    bool primera = true;
    int n = 0;
    for (QMdiSubWindow* sub : ventanas) {
        if (accesos && sub->widget() == accesos)
            continue;
        if (primera) {
            menuVentana_->addSeparator()->setProperty("listaVentanas", true);
            primera = false;
        }
        QAction* a = menuVentana_->addAction(QStringLiteral("&%1 %2").arg(++n).arg(sub->windowTitle()));
        a->setProperty("listaVentanas", true);
        a->setCheckable(true);
        a->setChecked(sub == mdiArea->activeSubWindow());
        connect(a, &QAction::triggered, this, [this, sub] { mdiArea->setActiveSubWindow(sub); });
    }
}

void frmBrinvaloto::crearBarra()
{
    toolAlquiler = addToolBar(QStringLiteral("Barra de herramientas"));
    toolAlquiler->setObjectName(QStringLiteral("toolAlquiler"));
    toolAlquiler->setMovable(false);
    toolAlquiler->setIconSize(QSize(32, 32));
    toolAlquiler->setMouseTracking(true);
    toolAlquiler->installEventFilter(this);
    for (const BotonBarra& b : BotonesBarra()) {
        if (b.separador()) {
            toolAlquiler->addSeparator();
            continue;
        }
        QAction* a = toolAlquiler->addAction(IconoShell(b.clave), b.tooltip);
        a->setObjectName(QStringLiteral("tool_") + b.clave);
        a->setProperty("Key", b.clave);
        a->setToolTip(b.tooltip);
        const QString clave = b.clave;
        const QString ayuda = b.ayuda;
        connect(a, &QAction::triggered, this, [clave] { EjecutarBotonBarra(clave); });
        connect(a, &QAction::hovered, this, [ayuda] {
            if (ayuda.isEmpty())
                BorrarMensajeEstado();
            else
                MostrarMensajeEstado(ayuda);
        });
    }
}

void frmBrinvaloto::crearEstado()
{
    statusBar()->setObjectName(QStringLiteral("PanelMensaje"));
    panelTexto2 = new QLabel(statusBar());
    panelTexto2->setObjectName(QStringLiteral("PanelMensaje2"));
    panelTexto2->setMinimumWidth(160);
    auto* fecha = new QLabel(statusBar());
    auto* hora = new QLabel(statusBar());
    statusBar()->addPermanentWidget(panelTexto2);
    statusBar()->addPermanentWidget(fecha);
    statusBar()->addPermanentWidget(hora);
    auto refrescar = [fecha, hora] {
        const QDateTime ahora = Ahora();
        fecha->setText(ahora.toString(QStringLiteral("dd-MM-yyyy")));
        hora->setText(ahora.toString(QStringLiteral("HH:mm")));
    };
    refrescar();
    auto* reloj = new QTimer(this);
    connect(reloj, &QTimer::timeout, this, refrescar);
    reloj->start(15000);
}

void frmBrinvaloto::ponerFondo()
{
    mdiArea->setBackground(ColorFondoPrincipal());
    QPixmap fondo;
    const QScreen* pantalla = QGuiApplication::primaryScreen();
    const QSize tam = pantalla ? pantalla->size() : QSize(1024, 768);
    if (tam.height() > 600 && tam.width() > 800) {
        const QString propio = RutaEnDatos(QStringLiteral("fondobrin10.jpg"));
        fondo.load(QFile::exists(propio) ? propio : RutaEnDatos(QStringLiteral("fondo1024.jpg")));
    }
    const QString elegido = LeerConfiguracion(QStringLiteral("Instalación"), QStringLiteral("FondoPantalla"));
    if (!elegido.isEmpty()) {
        fondo = QPixmap();
        if (QFile::exists(elegido))
            fondo.load(elegido);
    }
    if (!fondo.isNull())
        mdiArea->setBackground(QBrush(fondo.scaled(tam, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)));
}

void frmBrinvaloto::instalarRutinas()
{
    FijarRutinaComando(QStringLiteral("mnuEmpSeleccion"), [this] { mnuEmpSeleccion_Click(); });
    FijarRutinaComando(QStringLiteral("mnuSelUsuario"), [this] { mnuSelUsuario_Click(); });
    FijarRutinaComando(QStringLiteral("mnuFicSalir"), [this] { mnuFicSalir_Click(); });
    FijarRutinaComando(QStringLiteral("mnuFicCopiasSeguridad"), [this] { mnuFicCopiasSeguridad_Click(); });
    FijarRutinaComando(QStringLiteral("mnuVenOrganizar"), [this] { mnuVenOrganizar_Click(); });
    FijarRutinaComando(QStringLiteral("mnuVenCascada"), [this] { Arrange(0); });
    FijarRutinaComando(QStringLiteral("mnuVenMosaicoHorizontal"), [this] { Arrange(1); });
    FijarRutinaComando(QStringLiteral("mnuVenMosaicoVertical"), [this] { Arrange(2); });
    FijarRutinaComando(QStringLiteral("mnuAyuInformacion"), [this] { MostrarAyuda(objectName()); });
    FijarRutinaComando(QStringLiteral("mnuHerReparar"), [this] {
        if (cerrarHijas(false))
            repararBD();
    });
}

void frmBrinvaloto::descargarFondo()
{
    if (!FondoPorDescargar(Ahora().date()))
        return;
    hiloFondo_ = QThread::create([this] { DescargarFondoPantalla(&cancelarFondo_); });
    connect(hiloFondo_, &QThread::finished, this, [this] {
        hiloFondo_->deleteLater();
        hiloFondo_ = nullptr;
        if (!cancelarFondo_)
            ponerFondo();
    });
    hiloFondo_->start();
}

// ---- Activation ------------------------------------------------------------

void frmBrinvaloto::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (!activadaUnaVez_)
        QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

void frmBrinvaloto::Form_Activate()
{
    if (activando_ || saliendo_)
        return;
    activando_ = true;
    const bool primera = !activadaUnaVez_;
    activadaUnaVez_ = true;
    RestablecerPuntero();
    paso([this] {
        if (UsuarioActual.isEmpty()) {
            if (!seleccionUsuario_)
                seleccionUsuario_ = new frmSeleccionUsuario(this);
            seleccionUsuario_->exec();
            QCoreApplication::processEvents();
        }
    });
    if (UsuarioActual == kNingunUsuario) {
        activando_ = false;
        // Asked once: answering No leaves the company menu, whose change of
        // user resumes the start.
        if (!salidaPreguntada_) {
            salidaPreguntada_ = true;
            close();
        }
        return;
    }
    if (!FicheroEmpresa.isEmpty()) {
        activando_ = false;
        return;
    }
    if (PedirEmpresaAlIniciar) {
        paso([this] {
            frmSeleccionEmpresa seleccion(this);
            seleccion.exec();
            QCoreApplication::processEvents();
        });
        if (!FicheroEmpresa.isEmpty())
            abrirEmpresaEnPantalla();
    }
    activando_ = false;
    // The ticket screen at start: once, not again at every return to the
    // window (a refused right or a missing shift would come back forever).
    if (primera && LeerConfiguracion(QStringLiteral("OpcionesTPV"), QStringLiteral("AbrirTicketsInicio")) == QLatin1String("Si"))
        EjecutarComando(QStringLiteral("mnuVenTickets"));
}

void frmBrinvaloto::abrirEmpresaEnPantalla()
{
    paso([] { MostrarMenusPrincipales(); });
    paso([this] {
        accesos = new frmAccesosDirectos;
        QMdiSubWindow* marco = mdiArea->addSubWindow(accesos, Qt::SubWindow | Qt::FramelessWindowHint);
        marco->setAttribute(Qt::WA_DeleteOnClose);
        marco->show();
        marco->adjustSize();
        accesos->Colocar();
    });
    paso([this] {
        QProgressDialog progreso(QStringLiteral("Actualizando la base de datos de la empresa..."), QString(), 0, 1, this);
        progreso.setWindowTitle(TituloPrograma());
        progreso.setWindowModality(Qt::WindowModal);
        progreso.setCancelButton(nullptr);
        progreso.setMinimumDuration(0);
        ActualizarEstructuraBaseDatos([&progreso](int hechos, int total) {
            progreso.setMaximum(total);
            progreso.setValue(hechos);
            QCoreApplication::processEvents();
        });
    });
}

// ---- Commands of the window ------------------------------------------------

void frmBrinvaloto::mnuEmpSeleccion_Click()
{
    if (Mensaje(TextoCambioEmpresa(), Botones::AceptarCancelar, Icono::Pregunta, QStringLiteral("Confirmar Cambio empresa"))
        != Respuesta::Aceptar)
        return;
    QCoreApplication::processEvents();
    Reiniciar();
}

void frmBrinvaloto::Reiniciar()
{
    SalirRegistro = true;
    reiniciar_ = true;
    close();
}

void frmBrinvaloto::mnuSelUsuario_Click()
{
    if (!seleccionUsuario_)
        seleccionUsuario_ = new frmSeleccionUsuario(this);
    seleccionUsuario_->exec();
    // After a cancelled first log-in this resumes the start.
    if (FicheroEmpresa.isEmpty() && UsuarioActual != kNingunUsuario)
        Form_Activate();
}

void frmBrinvaloto::mnuFicSalir_Click() { close(); }

void frmBrinvaloto::mnuHerReparar_Click() { EjecutarComando(QStringLiteral("mnuHerReparar")); }

void frmBrinvaloto::repararBD() { brv::repararBD(Caption()); }

void frmBrinvaloto::mnuVenOrganizar_Click() { cerrarHijas(false); }

void frmBrinvaloto::mnuFicCopiasSeguridad_Click()
{
    // The backup works on a quiet company: every other window is closed
    // first, each through its own close; one that stays open stops here.
    if (!cerrarHijas(false))
        return;
    AperturaVentana datos;
    datos.modal = true;
    if (!VentanaRegistrada(QStringLiteral("frmCopiaSeguridad"))) {
        Comando c = *BuscarComando(QStringLiteral("mnuFicCopiasSeguridad"));
        c.ventana = QStringLiteral("frmCopiaSeguridad");
        Mensaje(TextoComandoNoDisponible(c), Botones::Aceptar, Icono::Informacion);
        return;
    }
    AbrirVentanaRegistrada(QStringLiteral("frmCopiaSeguridad"), datos);
}

void frmBrinvaloto::devolverActivacion()
{
    QMdiSubWindow* activa = mdiArea->activeSubWindow();
    if (!accesos || !activa || activa->widget() != accesos)
        return;
    const QList<QMdiSubWindow*> historia = mdiArea->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = historia.rbegin(); it != historia.rend(); ++it)
        if ((*it)->widget() != accesos && (*it)->isVisible() && !(*it)->isMinimized()) {
            mdiArea->setActiveSubWindow(*it);
            return;
        }
}

void frmBrinvaloto::Arrange(int modo)
{
    QList<QMdiSubWindow*> ventanas;
    for (QMdiSubWindow* sub : mdiArea->subWindowList())
        if (!(accesos && sub->widget() == accesos) && !sub->isMinimized() && sub->isVisible())
            ventanas << sub;
    if (ventanas.isEmpty())
        return;
    QRect zona = mdiArea->viewport()->rect();
    if (accesos && accesos->isVisible())
        zona.setLeft(accesos->parentWidget()->geometry().right() + 1);
    const int n = int(ventanas.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* sub = ventanas[i];
        sub->showNormal();
        if (modo == 0) {
            const int paso = 28;
            const QSize tam(zona.width() * 2 / 3, zona.height() * 2 / 3);
            sub->setGeometry(QRect(zona.topLeft() + QPoint(paso * i, paso * i), tam).intersected(zona));
        } else if (modo == 1) {
            const int alto = zona.height() / n;
            sub->setGeometry(zona.left(), zona.top() + alto * i, zona.width(), alto);
        } else {
            const int ancho = zona.width() / n;
            sub->setGeometry(zona.left() + ancho * i, zona.top(), ancho, zona.height());
        }
    }
    if (modo == 0)
        mdiArea->setActiveSubWindow(ventanas.last());
}

bool frmBrinvaloto::cerrarHijas(bool tambienPanel)
{
    QList<QMdiSubWindow*> ventanas = mdiArea->subWindowList(QMdiArea::StackingOrder);
    for (auto it = ventanas.rbegin(); it != ventanas.rend(); ++it) {
        QMdiSubWindow* sub = *it;
        if (accesos && sub->widget() == accesos) {
            if (!tambienPanel)
                continue;
            accesos = nullptr;
        }
        if (!sub->close())
            return false;
    }
    // Free windows of the program (customers, shifts, options ...).
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == this || !w->isVisible() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip
            || w->windowType() == Qt::Desktop)
            continue;
        if (!w->close())
            return false;
    }
    return true;
}

// ---- Exit ---------------------------------------------------------------------

void frmBrinvaloto::closeEvent(QCloseEvent* e)
{
    if (saliendo_) {
        e->accept();
        return;
    }
    PasosSalida pasos;
    pasos.SalirRegistro = SalirRegistro;
    pasos.cerrarVentanas = [this] { return cerrarHijas(true); };
    pasos.cerrarCashlogy = [] {
        // The cash machine's link registers its closing under this name.
        if (VentanaRegistrada(QStringLiteral("CerrarCashlogy")))
            AbrirVentanaRegistrada(QStringLiteral("CerrarCashlogy"), AperturaVentana{});
    };
    // The new copy starts only once this one has made its backup, so the
    // two never work on the company file while it is being archived.
    if (reiniciar_)
        pasos.despues = [] { IniciarOtraCopia()(); };
    if (!SecuenciaSalida(pasos)) {
        SalirRegistro = false;
        reiniciar_ = false;
        e->ignore();
        return;
    }
    saliendo_ = true;
    e->accept();
    QCoreApplication::quit();
}

// ---- Keys ---------------------------------------------------------------------

QAction* frmBrinvaloto::accionDeAtajo(const QKeyEvent* tecla) const
{
    const QKeySequence pulsada(tecla->keyCombination());
    for (const Comando& c : TablaComandos()) {
        if (c.atajo.isEmpty() || QKeySequence(c.atajo) != pulsada)
            continue;
        QAction* accion = findChild<QAction*>(c.nombre);
        if (accion && accion->isEnabled() && accion->isVisible())
            return accion;
    }
    return nullptr;
}

QMdiSubWindow* frmBrinvaloto::ventanaHijaActiva() const
{
    QMdiSubWindow* activa = mdiArea->activeSubWindow();
    return activa && activa->widget() && activa->isVisible() ? activa : nullptr;
}

bool frmBrinvaloto::event(QEvent* evento)
{
    // The override reaches the main window when no control on its way
    // wanted the key for itself; accepting it holds the menu's shortcut
    // back, and the key comes as a key press instead.
    if (evento->type() == QEvent::ShortcutOverride && ventanaHijaActiva()
        && accionDeAtajo(static_cast<QKeyEvent*>(evento))) {
        // A list that cannot be typed in would take the key's character
        // for its search by first letters and end the key there: the key
        // reaches it without that character (eventFilter).
        if (auto* lista = qobject_cast<QComboBox*>(QApplication::focusWidget()); lista && !lista->isEditable())
            lista->installEventFilter(this);
        evento->accept();
        return true;
    }
    return QMainWindow::event(evento);
}

void frmBrinvaloto::keyPressEvent(QKeyEvent* evento)
{
    QAction* accion = accionDeAtajo(evento);
    QMdiSubWindow* activa = accion ? ventanaHijaActiva() : nullptr;
    if (!accion || !activa) {
        QMainWindow::keyPressEvent(evento);
        return;
    }
    evento->accept();
    // The focus outside the active window (it has no control that takes
    // the focus, or the focus was left on the main window): the key is
    // handed to that window, as if it had come to it. What it leaves comes
    // back up here, and then the menu's command runs.
    const QWidget* foco = QApplication::focusWidget();
    if (!reenviandoTecla_ && !(foco && activa->widget()->isAncestorOf(foco))) {
        reenviandoTecla_ = true;
        QKeyEvent copia(evento->type(), evento->key(), evento->modifiers(), evento->text(), evento->isAutoRepeat(),
                        evento->count());
        QApplication::sendEvent(activa->widget(), &copia);
        reenviandoTecla_ = false;
        return;
    }
    accion->trigger();
}

bool frmBrinvaloto::eventFilter(QObject* objeto, QEvent* evento)
{
    // A menu's key on a list that cannot be typed in goes on as a key with
    // no character: the list leaves it, and it reaches the window around
    // the list and then the main window, as from any other control.
    if (evento->type() == QEvent::KeyPress)
        if (auto* lista = qobject_cast<QComboBox*>(objeto); lista && !lista->isEditable()) {
            auto* tecla = static_cast<QKeyEvent*>(evento);
            if (!tecla->text().isEmpty() && accionDeAtajo(tecla)) {
                QKeyEvent sinCaracter(tecla->type(), tecla->key(), tecla->modifiers(), QString(), tecla->isAutoRepeat(),
                                      tecla->count());
                QApplication::sendEvent(lista, &sinCaracter);
                return true;
            }
        }
    // A menu's Alt and letter that a control of the active window underlines
    // too (the supplier window's "&Varios" page and the "&Ventas" menu) is
    // that window's: its control acts and the menu stays closed.
    if (objeto == menuBar() && evento->type() == QEvent::Shortcut) {
        const auto* atajo = static_cast<QShortcutEvent*>(evento);
        if (atajo->isAmbiguous())
            if (QMdiSubWindow* activa = ventanaHijaActiva(); activa && ActivarMnemonicoVentana(activa->widget(), atajo->key()))
                return true;
    }
    if (evento->type() == QEvent::MouseMove) {
        if (objeto == mdiArea->viewport())
            BorrarMensajeEstado();
        else if (objeto == toolAlquiler) {
            // Over a separator or the empty end of the toolbar.
            const auto* raton = static_cast<QMouseEvent*>(evento);
            QAction* a = toolAlquiler->actionAt(raton->position().toPoint());
            if (!a || a->isSeparator())
                BorrarMensajeEstado();
        }
    }
    return QMainWindow::eventFilter(objeto, evento);
}

} // namespace brv
