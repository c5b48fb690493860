#pragma once
// Window helpers: printing a window as it looks, drop-down lists that
// scroll sideways over long entries, and the font of a toolbar.

#include <QFont>
#include <QString>

class QComboBox;
class QToolBar;
class QWidget;

namespace brv {

// Prints the window as it looks (the active window when none is given) at
// the top left corner of a page of the program's printer, at its natural
// size. When that printer cannot print, the page goes to a PDF file named
// after the window, and the user is told which printer it wanted and where
// the file is.
void ImprimirVentana(QWidget* ventana = nullptr);

// The width in pixels of the text in the combo box's font, less 50.
int MedirTextoCombo(const QComboBox* combo, const QString& texto);
// Widens the drop-down list so that its widest entry shows whole when the
// combo box itself is narrower than that entry.
void AjustarDesplegableCombo(QComboBox* combo);

// Gives the toolbar and its buttons the font; false when there is no toolbar.
bool AplicarFuenteBarraHerramientas(QToolBar* barra, const QFont& fuente);

} // namespace brv
