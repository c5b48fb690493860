#pragma once
// Small pieces shared by the windows of this folder: touch-sized buttons,
// twips to pixels, text of a code or name control whatever its kind, and
// the key preview of a window (it sees every key before its controls).

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QAbstractItemModel;
class QComboBox;
class QIcon;
class QKeyEvent;
class QToolBar;
class QPushButton;
class QWidget;

namespace brv {

// 15 twips are one pixel at 96 dpi.
inline int TwipsAPixeles(int twips) { return twips / 15; }

// A button big enough for a finger on a 1024×768 touch screen.
QPushButton* CrearBotonTactil(const QString& texto, QWidget* padre, int ancho = 110, int alto = 72);
// The picture of a keypad's backspace key (48 by 32): a left-pointing key with a cross.
QIcon IconoTeclaBorrar();

// A combo box over a list of tens of thousands of rows (the customers):
// its list is a view whose rows have one height and whose width is not
// measured over every row; it shows `caracteres` characters and 15 rows.
QComboBox* CrearComboListaGrande(QWidget* padre, const QString& nombre, QAbstractItemModel* modelo,
                                 int caracteres = 30);

// The text of a label, line edit, button or combo box; "" for anything else.
QString TextoControl(const QWidget* control);
void FijarTextoControl(QWidget* control, const QString& texto);

// A toolbar button told apart by its key ("guardar", "salir"...), with its
// caption, tooltip and the hint for the status bar.
struct BotonBarra {
    const char* clave;
    const char* texto;
    const char* consejo;
    const char* pista;
};
// The record windows' toolbar "toolFichero": each button calls `pulsado`
// with its key; each action's object name is its key. A button without a
// key stands for a separator. Every button is at least 56 × 48 pixels, a
// finger's size.
QToolBar* CrearBarraFichero(QWidget* padre, std::initializer_list<BotonBarra> botones,
                            std::function<void(const QString&)> pulsado);

// Whether a key press delivered to `objeto` is the delivery `ventana` acts
// on: the press is for the window or one of its controls (a window shown
// inside the main window's MDI area included), and this is its first
// delivery: to the focused control, or to the window when none of its
// controls has the focus. A key that no control takes travels up to the
// parents; this acts on it once.
bool EntregaTeclaVentana(const QWidget* ventana, const QObject* objeto);

// Gives a window every key before its controls. The handler gets each key
// pressed while the focus is inside the window, once, and returns true to
// swallow it (the focused control then never sees it).
class VistaPreviaTeclado : public QObject {
public:
    VistaPreviaTeclado(QWidget* ventana, std::function<bool(QKeyEvent*)> manejador);
    ~VistaPreviaTeclado() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QPointer<QWidget> ventana_;
    std::function<bool(QKeyEvent*)> manejador_;
};

// The spin buttons beside a number field: "−" and "+", each a finger's
// width, that never take the focus; `paso` gets -1 or +1.
QWidget* CrearFlechasCampo(QWidget* padre, const QString& nombre, int alto, std::function<void(int paso)> paso);

// Fills the combo with the installed printers, each shown as its name, " en "
// and where the print system sends its jobs (the name alone when it does not
// say), with the name as the item's data. Gives the position of the
// program's printer among them, -1 when it is not one of them.
int LlenarComboImpresoras(QComboBox* combo);
// A window's printer list and its set-up button: the list filled as above
// with the program's printer chosen; when that printer is not installed the
// first one is chosen and becomes the program's printer. Without printers
// the list stays empty and the button disabled.
void MostrarImpresorasVentana(QComboBox* lista, QWidget* propiedades);
// The printer chosen in such a list becomes the program's printer.
void FijarImpresoraDeLista(const QComboBox* lista);

// Moves the focus to the next (or previous) control of the window, as a Tab
// (or Shift+Tab) keystroke would.
void MoverFoco(QWidget* desde, bool siguiente);

} // namespace brv
