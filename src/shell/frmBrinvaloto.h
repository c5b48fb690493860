#pragma once
// The main window: a multiple-document window whose client area holds the
// program's windows, with the menu bar, the toolbar, the shortcut panel and
// the status bar. Its activation leads through log-in and company
// selection; its closing runs the exit sequence. It is the main form the
// other windows reach (FormularioPrincipal) and answers the logic's
// requests for its caption and menus (MenusVentanaPrincipal). Every menu,
// toolbar and panel command runs through the command table by name.

#include "core/MenusPrincipales.h"

#include <QMainWindow>

#include <atomic>
#include <functional>

class QAction;
class QKeyEvent;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QThread;
class QToolBar;

namespace brv {

class frmAccesosDirectos;
class frmSeleccionUsuario;

class frmBrinvaloto : public QMainWindow, public MenusPrincipales {
public:
    // The load: start values, hidden company menus, background.
    explicit frmBrinvaloto(QWidget* padre = nullptr);
    ~frmBrinvaloto() override;

    QString Caption() const override;
    void setCaption(const QString& texto) override;
    // A menu (action) or toolbar of that name; error 730 when there is none.
    void setVisibleControl(const QString& nombre, bool visible) override;
    bool ReiniciarPrograma() override
    {
        Reiniciar();
        return true;
    }
    bool SalirPrograma() override
    {
        SalirRegistro = true;
        close();
        return true;
    }

    // Log-in, company, menus, shortcut panel, upgrade, ticket screen at start.
    void Form_Activate();

    // True while the window is being closed to restart the program: the
    // exit sequence asks no question.
    bool SalirRegistro = false;

    // Starts the second copy of the program on a change of company (tests
    // replace it).
    static std::function<void()>& IniciarOtraCopia();

    QMdiArea* mdiArea;
    QToolBar* toolAlquiler;
    QLabel* panelTexto2;   // the status bar's second text panel
    frmAccesosDirectos* accesos = nullptr;

    // Commands handled by the window itself.
    void mnuEmpSeleccion_Click();
    // Closes the program and starts it again once the exit (and its backup)
    // is over: for the change of company, a company just created, a
    // settings file just loaded.
    void Reiniciar();
    void mnuSelUsuario_Click();
    void mnuFicSalir_Click();
    void mnuFicCopiasSeguridad_Click();
    void mnuVenOrganizar_Click();
    void Arrange(int modo); // 0 cascade, 1 tile horizontally, 2 tile vertically
    // The database repair: the command (right C141, the other windows closed
    // first) and the repair itself.
    void mnuHerReparar_Click();
    void repararBD();

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    // A key that is one of the menus' shortcuts, pressed while a window of
    // the work area is active, is first that window's: the shortcut waits,
    // the key goes to the window, and only when neither the window nor its
    // controls take it does it come back here and run the menu's command.
    bool event(QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void crearMenus();
    void crearBarra();
    void crearEstado();
    void ponerFondo();
    void actualizarMenuVentana();
    void abrirEmpresaEnPantalla();
    bool cerrarHijas(bool tambienPanel);
    // With the shortcut panel active, the last window active before it takes
    // the activation back (and is drawn above the panel again).
    void devolverActivacion();
    void instalarRutinas();
    // The menu command whose shortcut the key is, when it may run now.
    QAction* accionDeAtajo(const QKeyEvent* tecla) const;
    // The window of the work area that is active, if any.
    QMdiSubWindow* ventanaHijaActiva() const;
    // Fetches the background picture on a thread of its own when it is due,
    // and shows it once it has arrived.
    void descargarFondo();

    QMenu* menuVentana_ = nullptr;
    bool activando_ = false;
    bool activadaUnaVez_ = false;
    bool salidaPreguntada_ = false;
    bool reenviandoTecla_ = false; // a held-back key is on its way through the active window
    bool saliendo_ = false;
    bool reiniciar_ = false; // the exit ends in a new copy of the program
    frmSeleccionUsuario* seleccionUsuario_ = nullptr;
    QThread* hiloFondo_ = nullptr;
    std::atomic<bool> cancelarFondo_{false};
};

} // namespace brv
