#pragma once
// What the list windows of the reports share: their keys (F5, F8, F9,
// Ctrl+S, Ctrl+F, Enter and Escape). Their printer list and print set-up
// are the common controls' (`MostrarImpresorasVentana`,
// `FijarImpresoraDeLista`, `ElegirImpresoraPrograma`).

#include <functional>

class QKeyEvent;
class QString;
class QWidget;

namespace brv {

// A key of a list window: F5, F8 and F9 run "pantalla", "impresora" and
// "seleccion"; Ctrl+S closes the window; Ctrl+F does nothing; Enter and
// Escape move to the next and previous control. True when the key was taken.
bool TeclaVentanaListado(QKeyEvent* tecla, QWidget* ventana, const std::function<void(const QString&)>& orden);

} // namespace brv
