#pragma once
// The in-cell editor of an editable grid: one text box laid over the grid's
// current cell, opened by a key or a double click, whose text goes into the
// cell it was editing whenever the current cell is about to change (moves
// made by code included) or the owner commits it. The owner decides, by
// hooks, which keys open it and what they let through, what a special key
// does, how a text is written into a cell and what follows when the editor
// loses the focus; the editor's loss of focus is handled before the grid's
// focus arrival, so a follow-up still sees the column being edited.

#include <QModelIndex>
#include <QObject>

#include <functional>
#include <optional>

class QKeyEvent;
class QLineEdit;
class QTableView;

namespace brv {

class EditorCeldaRejilla : public QObject {
    Q_OBJECT
public:
    // Lays the editor (hidden) over `rejilla`'s cells.
    explicit EditorCeldaRejilla(QTableView* rejilla, QObject* padre = nullptr);

    QLineEdit* Editor() const { return editor_; }
    QTableView* Rejilla() const { return rejilla_; }
    bool Abierto() const;

    // Opens the editor on the current cell, taking at most `largo`
    // characters when typed: a code from 0 to 32 opens it on the cell's text
    // with the caret at the end; any other code makes that one character
    // its whole text. Then it is shown over the cell and takes the focus.
    void Abrir(int codigo, int largo);
    // Shows the editor with this text over the current cell, focused.
    void MostrarTexto(const QString& texto);
    // The editor's text into `celda` (by textoCelda), and the editor hidden.
    // A text the hook refuses leaves the cell as it was.
    void Confirmar(const QModelIndex& celda);
    // Hidden without writing its text anywhere.
    void Ocultar();

    // Hooks, all optional.
    // The text that goes into the cell; nothing refuses the text (the hook
    // says why) and the cell keeps its value.
    std::function<std::optional<QString>(const QModelIndex& celda, const QString& texto)> textoCelda;
    // A key pressed on the grid; true when it was handled.
    std::function<bool(QKeyEvent* tecla)> teclaRejilla;
    std::function<void()> dobleClicRejilla;
    std::function<void()> focoRejilla;
    // A key pressed in the editor before it types anything; true when handled.
    std::function<bool(QKeyEvent* tecla)> teclaEditor;
    // A typed character code through the column's filter (0 drops it).
    std::function<int(int tecla, const QString& textoSinSeleccion)> filtroEditor;
    std::function<void()> cambioEditor;
    // The editor lost the focus to another control of its window.
    std::function<void()> salidaEditor;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void colocar();

    QTableView* rejilla_;
    QLineEdit* editor_;
    bool ocultando_ = false; // the grid takes the focus of an editor being hidden
};

} // namespace brv
