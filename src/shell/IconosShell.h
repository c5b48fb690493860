#pragma once
// The shell's own pictures, drawn at run time: the toolbar and shortcut
// buttons, the user and company buttons and the main window's background.

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

#include <vector>

class QGridLayout;
class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

namespace brv {

// The picture of a toolbar key ("articulos") or shortcut name ("Artículos"),
// and of "usuario", "empresa_activa", "empresa", "presencia" and "nueva".
QPixmap DibujoShell(const QString& clave, int lado);
QIcon IconoShell(const QString& clave);

// The red "Salir" picture button (the program's own button control), as
// tall as a finger needs.
QPushButton* BotonSalirTactil(QWidget* padre);
// A button that creates something (a green cross), as tall as a finger needs.
QPushButton* BotonCrearTactil(QWidget* padre, const QString& texto);
// The foot of the log-in and company windows: the create button at the
// left, "Salir" at the right.
void PieTactil(QWidget* ventana, QWidget* cuerpo, QWidget* crear, QWidget* salir);

// A picture button with its caption under the picture and a label under the
// button, placed as item `posicion` of a grid of rows of `porFila`.
struct BotonEtiquetado {
    QToolButton* boton;
    QLabel* etiqueta;
};
BotonEtiquetado BotonConEtiqueta(QGridLayout* rejilla, int posicion, int porFila, const QString& texto,
                                 const QIcon& icono, QSize tamano, int ladoIcono, const QString& etiqueta);

// Deletes the buttons and labels of a grid and empties both lists.
void BorrarBotones(std::vector<QToolButton*>& botones, std::vector<QLabel*>& etiquetas);

// The back colour of the main window's client area.
inline QColor ColorFondoPrincipal() { return QColor(229, 37, 153); }

} // namespace brv
