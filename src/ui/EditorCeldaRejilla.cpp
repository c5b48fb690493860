/*
 * Lays one line edit, a child of the table's viewport, over the current cell for typing. A single
 * event filter watches editor, table and viewport and hands keys, focus changes and double clicks
 * to callbacks, each of which may be left unset. Text reaches the model through Confirmar, which
 * also runs when the current cell changes; Ocultar alone drops it. The table needs its model
 * before construction, because the selection model is connected there.
 */
#include "ui/EditorCeldaRejilla.h"

#include <QAbstractItemModel>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

namespace brv {

EditorCeldaRejilla::EditorCeldaRejilla(QTableView* rejilla, QObject* padre)
    : QObject(padre), rejilla_(rejilla), editor_(new QLineEdit(rejilla->viewport()))
{
    editor_->setObjectName(QStringLiteral("txtEdit"));
    editor_->hide();
    editor_->installEventFilter(this);
    rejilla_->installEventFilter(this);
    rejilla_->viewport()->installEventFilter(this);
    rejilla_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The text goes into the cell being left, before the move takes effect
    // for anything that reads the grid afterwards.
    connect(rejilla_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex&, const QModelIndex& anterior) {
                // The cell left is passed on because the table's current index is already the new
                // one.
                if (Abierto() && anterior.isValid())
                    Confirmar(anterior);
            });
    connect(editor_, &QLineEdit::textChanged, this, [this] {
        if (cambioEditor)
            cambioEditor();
    });
}

// Asks for the editor's own hidden flag, not its visibility, so an edit still counts as open while
// the whole window is hidden.
bool EditorCeldaRejilla::Abierto() const { return !editor_->isHidden(); }

void EditorCeldaRejilla::colocar()
{
    const QRect celda = rejilla_->visualRect(rejilla_->currentIndex());
    editor_->setGeometry(celda.isValid() ? celda : QRect(0, 0, 100, 24));
    editor_->show();
    editor_->raise();
    editor_->setFocus(Qt::OtherFocusReason);
}

void EditorCeldaRejilla::Abrir(int codigo, int largo)
{
    // The limit comes before the text because setText cuts to it; a length of 0 or less means
    // 32767.
    editor_->setMaxLength(largo > 0 ? largo : 32767);
    // Codes 0 to 32 open the cell with its present text; another code replaces it, so 65 starts
    // the edit with "A".
    if (codigo >= 0 && codigo <= 32)
        editor_->setText(rejilla_->currentIndex().data(Qt::DisplayRole).toString());
    else
        editor_->setText(QString(QChar(codigo)));
    editor_->setCursorPosition(editor_->text().size());
    colocar();
}

void EditorCeldaRejilla::MostrarTexto(const QString& texto)
{
    editor_->setText(texto);
    editor_->setCursorPosition(texto.size());
    colocar();
}

void EditorCeldaRejilla::Confirmar(const QModelIndex& celda)
{
    if (!Abierto())
        return;
    const QString tecleado = editor_->text();
    // Closed before the callback and the model run, so a cell change they cause finds no open
    // editor and does not commit twice.
    Ocultar();
    // A textoCelda that answers nothing leaves the cell as it was.
    const std::optional<QString> texto = textoCelda ? textoCelda(celda, tecleado) : tecleado;
    if (texto && celda.isValid())
        rejilla_->model()->setData(celda, *texto, Qt::EditRole);
}

void EditorCeldaRejilla::Ocultar()
{
    // Hidden without a follow-up. The focus it had goes to the grid first,
    // quietly: hiding a focused editor would let Qt look for the next
    // control, and the grid answers that by stepping its cursor one cell on.
    const QSignalBlocker b(editor_);
    // Without its filter the editor's loss of focus does not reach salidaEditor; ocultando_ does
    // the same for focoRejilla on the table's side.
    editor_->removeEventFilter(this);
    if (editor_->hasFocus()) {
        ocultando_ = true;
        rejilla_->setFocus(Qt::OtherFocusReason);
        ocultando_ = false;
    }
    editor_->hide();
    editor_->installEventFilter(this);
}

bool EditorCeldaRejilla::eventFilter(QObject* objeto, QEvent* evento)
{
    const QEvent::Type tipo = evento->type();
    if (objeto == editor_) {
        if (tipo == QEvent::KeyPress) {
            auto* tecla = static_cast<QKeyEvent*>(evento);
            if (teclaEditor && teclaEditor(tecla))
                return true;
            const QString texto = tecla->text();
            if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)
                return true; // Enter's work is done by teclaEditor; it never types
            if (texto.size() == 1 && filtroEditor && !(tecla->modifiers() & Qt::ControlModifier)) {
                // The filter judges the text as it stands once the key has replaced the selection:
                // "1234" with "23" selected is passed as "14".
                QString sinSeleccion = editor_->text();
                if (editor_->hasSelectedText())
                    sinSeleccion.remove(editor_->selectionStart(), editor_->selectedText().size());
                const int filtrada = filtroEditor(texto.at(0).unicode(), sinSeleccion);
                if (filtrada == 0)
                    return true;
                // A changed character is inserted by hand and the key swallowed; an unchanged one
                // goes on to the editor as usual.
                if (filtrada != texto.at(0).unicode()) {
                    editor_->insert(QString(QChar(filtrada)));
                    return true;
                }
            }
        } else if (tipo == QEvent::FocusOut) {
            const auto razon = static_cast<QFocusEvent*>(evento)->reason();
            // A dialog or menu opened over the window keeps the edit as it is.
            if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason && salidaEditor)
                salidaEditor();
        }
        return false;
    }
    if (objeto == rejilla_) {
        // The callback's answer decides whether the table still sees the key: true keeps it from
        // moving the cursor.
        if (tipo == QEvent::KeyPress && teclaRejilla)
            return teclaRejilla(static_cast<QKeyEvent*>(evento));
        if (tipo == QEvent::FocusIn && focoRejilla && !ocultando_) {
            const auto razon = static_cast<QFocusEvent*>(evento)->reason();
            if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason)
                focoRejilla();
        }
        return false;
    }
    if (objeto == rejilla_->viewport() && tipo == QEvent::MouseButtonDblClick && dobleClicRejilla) {
        dobleClicRejilla();
        return true;
    }
    return false;
}

} // namespace brv
