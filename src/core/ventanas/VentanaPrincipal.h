#pragma once
// The main window as the forms reach it: its client area to centre a form
// in, and the message line of its status bar (the first panel, which shows
// the hint under the pointer).

#include <QPoint>
#include <QSize>
#include <QString>

#include <initializer_list>

class QMainWindow;
class QObject;
class QWidget;

namespace brv {

// The main window, set once by the main window itself at its load.
void FijarFormularioPrincipal(QMainWindow* ventana);
QMainWindow* FormularioPrincipal();

// Room a window manager takes for a free window's title bar, and for the
// border at its sides and bottom.
inline constexpr int kAltoBarraTitulo = 40;
inline constexpr int kBordeVentana = 4;
// The width a free window needs for a window manager's title bar to show
// its title whole: the title in 11 points bold (a window manager's usual
// title font), beside the room of the window's icon and buttons.
int AnchoTituloVentana(const QString& titulo);

// Moves the form to the middle of the main window's client area (the MDI
// area when there is one); its size is kept. A form of its own that does not
// fit there is kept whole on its screen, its title bar included. Nothing when
// centrar is false or there is no main window.
void CentrarFormulario(QWidget* ventana, bool centrar = true);

// What a free window's frame adds to its size on the screen: as the window
// manager draws it once the window is shown; before that (or with no
// window manager) room for a title bar and borders.
QSize MarcoVentanaLibre(const QWidget* ventana);
// The size, made small enough for the window to lie whole on the available
// part of its screen with its frame.
QSize TamanoEnPantalla(const QWidget* ventana, QSize tam);
// Moves a free window's frame to `sitio`, drawn back as far as needed for
// the whole frame, title bar and buttons included, to lie on the available
// part of its screen (a touch dialog that places itself against another
// window or a button).
void ColocarEnPantalla(QWidget* ventana, QPoint sitio);

// Brings the form to the front of the main window (its frame the active one
// of the MDI area) and gives the focus back to `foco` when it can take it,
// else to the form's first control that can: after the form was closed to
// commands or a box was answered, the focus may have gone to another window
// (the shortcut panel), which would then cover the form.
void TraerAlFrente(QWidget* ventana, QWidget* foco = nullptr);

// The message line of the main window's status bar.
void MostrarMensajeEstado(const QString& texto);
void BorrarMensajeEstado();
QString MensajeEstado();
// Clears the message line whenever the pointer moves over any of these
// widgets (a scroll area counts with its viewport). The watcher belongs to
// `dueno`.
void BorrarMensajeEstadoAlPasar(QObject* dueno, std::initializer_list<QWidget*> zonas);

} // namespace brv
