#pragma once
// The main window as the forms reach it: its client area to centre a form
// in, and the message line of its status bar (the first panel, which shows
// the hint under the pointer).

#include <QString>

class QMainWindow;
class QWidget;

namespace brv {

// The main window, set once by the main window itself at its load.
void FijarFormularioPrincipal(QMainWindow* ventana);
QMainWindow* FormularioPrincipal();

// Moves the form to the middle of the main window's client area (the MDI
// area when there is one); its size is kept. Nothing when centrar is false
// or there is no main window.
void CentrarFormulario(QWidget* ventana, bool centrar = true);

// The message line of the main window's status bar.
void MostrarMensajeEstado(const QString& texto);
void BorrarMensajeEstado();
QString MensajeEstado();

} // namespace brv
