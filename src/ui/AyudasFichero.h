#pragma once
// What the record and document windows share of their widgets: when the
// window becomes the active one (its opening properties are applied then),
// the status-bar hint of the toolbar button under the pointer, and the list
// of every record with the shown one's row selected. Which delivery of a key
// the window acts on is EntregaTeclaVentana (core/ventanas/ControlesComunes.h).

#include <QObject>

#include <functional>

class QEvent;
class QLineEdit;
class QTableView;
class QToolBar;
class QVariant;
class QWidget;

namespace brv {

// Calls `alActivar` (queued, once the event is over) each time `ventana`
// becomes the active window: as a child of the main window's MDI area, each
// time its frame becomes the active one; as a window of its own, at each
// activation, except the return from a message box or an input box of its
// own, which gives the activation back without it counting as a new one
// (other windows, a search or the keyboard, do count).
class ActivacionVentana : public QObject {
public:
    ActivacionVentana(QWidget* ventana, std::function<void()> alActivar);
    // Whether the activation now running is the return from a modal dialog
    // that came up over the window (a search, the on-screen keyboard, the
    // notes): the focus is then back on the control that opened it.
    bool VueltaDeDialogo() const { return vueltaDeDialogo_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // Runs the window's activation once the event is over.
    void activarEnCola();
    // Notes, once the window has lost the activation, what took it.
    void alDesactivar();

    QWidget* ventana_;
    std::function<void()> alActivar_;
    QObject* marco_ = nullptr; // the MDI frame, when the window is shown in one
    bool volverDeCuadro_ = false;
    bool vueltaDeDialogo_ = false;
};

// The hint of the toolbar button under the pointer (its status tip) while
// the pointer moves over `barra`; moving into any other control of
// `ventana` clears the status-bar message. For a window's event filter on
// mouse-move and enter events; answers nothing and stops nothing.
void PistaBarraVentana(QWidget* ventana, QToolBar* barra, QObject* objeto, QEvent* evento);

// The on-screen keyboard over a field: opened on its text; an accepted text
// goes into the field, which gets the focus back before it passes on to
// the next control, as if the user had typed it and pressed Tab.
void TeclearEnCampo(QLineEdit* campo);

class ModeloListaFichero;

// The list view `lvLista` over its model: whole rows chosen one at a time,
// nothing edited in place, rows of one height, column headers that sort.
void PrepararListaFichero(QTableView* lista, ModeloListaFichero* modelo);
// Selects and shows the row of the record with that key; with no such row,
// nothing stays selected.
void SeleccionarFilaLista(QTableView* lista, ModeloListaFichero& modelo, const QVariant& clave);

} // namespace brv
