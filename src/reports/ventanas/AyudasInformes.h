#pragma once
// What the list windows of the reports share: the printer list with its
// set-up button, the choice of the program's printer from it, the print
// set-up, and the keys of the list windows (F5, F8, F9, Ctrl+S, Ctrl+F,
// Enter and Escape).

#include <functional>

class QComboBox;
class QKeyEvent;
class QPushButton;
class QString;
class QWidget;

namespace brv {

// Empties the list and disables the button; with printers installed, lists
// them, shows the program's printer (the first one when it is not among
// them, which then becomes the program's) and enables the button.
void LlenarImpresorasListado(QComboBox* comImpresora, QPushButton* btnPropiedades);
// The chosen entry becomes the program's printer.
void ElegirImpresoraListado(const QComboBox* comImpresora);
// The print set-up of the program's printer: what is chosen there stays
// for every later print.
void PropiedadesImpresoraListado();

// A key of a list window: F5, F8 and F9 run "pantalla", "impresora" and
// "seleccion"; Ctrl+S closes the window; Ctrl+F does nothing; Enter and
// Escape move to the next and previous control. True when the key was taken.
bool TeclaVentanaListado(QKeyEvent* tecla, QWidget* ventana, const std::function<void(const QString&)>& orden);

} // namespace brv
