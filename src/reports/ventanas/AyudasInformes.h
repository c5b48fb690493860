#pragma once
// What the list windows of the reports share: their keys (F5, F8, F9,
// Ctrl+S, Ctrl+F, Enter and Escape), their font choice and the style of
// their check boxes. Their printer list and print set-up are the common
// controls' (`MostrarImpresorasVentana`, `FijarImpresoraDeLista`,
// `ElegirImpresoraPrograma`).

#include <QFont>
#include <QString>

#include <functional>
#include <optional>

class QKeyEvent;
class QWidget;

namespace brv {

// Check boxes a finger can tick.
QString EstiloCasillasListado();

// The font dialog over `ventana`, starting at `actual`: the font chosen,
// nothing when it was cancelled.
std::optional<QFont> ElegirFuenteListado(QWidget* ventana, const QFont& actual);

// A key of a list window: F5, F8 and F9 run "pantalla", "impresora" and
// "seleccion"; Ctrl+S closes the window; Ctrl+F does nothing; Enter and
// Escape move to the next and previous control. True when the key was taken.
bool TeclaVentanaListado(QKeyEvent* tecla, QWidget* ventana, const std::function<void(const QString&)>& orden);

} // namespace brv
