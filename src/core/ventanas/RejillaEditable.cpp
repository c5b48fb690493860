/*
 * A table whose cells are edited under the rules of their columns. A key or a double click reaches
 * abrirEditor, which checks the cell and leaves the starting text in textoInicial_; the delegate
 * then creates the editor, fills it and reports it back through alAbrirEditor. While it is open,
 * the delegate's eventFilter handles Enter, Esc, the vertical arrows and the column's character
 * filter. setModelData writes the text to the cell, and the grid's closeEditor forgets the editor.
 * The grid and its delegate share textoInicial_, editor_ and editada_, so changes to one side must
 * respect the other.
 */
#include "core/ventanas/RejillaEditable.h"

#include "core/ventanas/ControlesComunes.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>

namespace brv {

DelegadoRejilla::DelegadoRejilla(RejillaEditable* rejilla) : QStyledItemDelegate(rejilla), rejilla_(rejilla) {}

QWidget* DelegadoRejilla::createEditor(QWidget* padre, const QStyleOptionViewItem&, const QModelIndex& indice) const
{
    const ColumnaRejilla* columna = rejilla_->columna(indice.column());
    // A column with a list gets a combo box and any other a line edit. setEditorData relies on
    // this when it takes the list of a combo's column without checking it.
    if (columna && columna->lista) {
        auto* lista = new QComboBox(padre);
        lista->setObjectName(columna->lista->nombre);
        lista->addItems(columna->lista->valores);
        lista->setMaxVisibleItems(15);
        connect(lista, &QComboBox::currentTextChanged, rejilla_, &RejillaEditable::textoEditorCambiado);
        return lista;
    }
    auto* editor = new QLineEdit(padre);
    editor->setObjectName(QStringLiteral("txtEdit"));
    editor->setFrame(false);
    if (columna)
        editor->setMaxLength(columna->longitudMaxima);
    // textEdited reports typing but not setText, so setEditorData announces the opening text
    // itself.
    connect(editor, &QLineEdit::textEdited, rejilla_, &RejillaEditable::textoEditorCambiado);
    return editor;
}

void DelegadoRejilla::setEditorData(QWidget* editor, const QModelIndex& indice) const
{
    const std::optional<QString> inicial = rejilla_->textoInicial_;
    // Used once: if Qt fills the same editor again, because the cell's data changed, it has to
    // start from the cell and not from the key that opened it.
    rejilla_->textoInicial_.reset();
    if (auto* lista = qobject_cast<QComboBox*>(editor)) {
        const ColumnaRejilla* columna = rejilla_->columna(indice.column());
        ListaRejilla& l = *columna->lista;
        // The cell's own text when it is an entry (letter case counts), the
        // first entry for an empty cell; otherwise the text it showed last.
        const QString celda = indice.data(Qt::EditRole).toString();
        QString texto = l.ultimo;
        // Opened by typing a character, the combo starts at the last choice committed and the
        // character itself is not used.
        if (!inicial) {
            if (celda.isEmpty())
                texto = l.valores.value(0);
            else if (l.valores.contains(celda, Qt::CaseSensitive))
                texto = celda;
        }
        // The items were added in the order of valores, so the index serves for both. A text that
        // is not an entry falls back to the first.
        const int i = l.valores.indexOf(texto);
        lista->setCurrentIndex(i >= 0 ? i : 0);
        rejilla_->alAbrirEditor(lista, indice);
        emit rejilla_->textoEditorCambiado(lista->currentText());
        return;
    }
    auto* linea = static_cast<QLineEdit*>(editor);
    QString texto = inicial ? *inicial : indice.data(Qt::EditRole).toString();
    // Cut here so that the signal below carries the same text that the box shows.
    if (linea->maxLength() > 0 && texto.size() > linea->maxLength())
        texto.truncate(linea->maxLength());
    linea->setText(texto); // the caret ends after the text
    // Registered before the signal is sent, so a slot connected to it already finds the open
    // editor.
    rejilla_->alAbrirEditor(linea, indice);
    emit rejilla_->textoEditorCambiado(texto);
}

void DelegadoRejilla::setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const
{
    const ColumnaRejilla* columna = rejilla_->columna(indice.column());
    QString texto;
    if (auto* lista = qobject_cast<QComboBox*>(editor)) {
        texto = lista->currentText();
        // Remembered for the whole column: the next combo opened on a cell whose text is no entry
        // starts here.
        if (columna && columna->lista)
            columna->lista->ultimo = texto;
    } else if (auto* linea = qobject_cast<QLineEdit*>(editor)) {
        texto = linea->text();
        // The column may rewrite the text on its way to the cell; the editor itself is not
        // changed.
        if (columna && columna->textoAlGuardar)
            texto = columna->textoAlGuardar(texto);
    } else {
        QStyledItemDelegate::setModelData(editor, modelo, indice);
        return;
    }
    modelo->setData(indice, texto, Qt::EditRole);
}

// Sees the editor's keys before the editor does. Returning true swallows the key; whatever is not
// decided here goes on to the base delegate.
bool DelegadoRejilla::eventFilter(QObject* objeto, QEvent* evento)
{
    auto* editor = qobject_cast<QWidget*>(objeto);
    const bool esEditor = qobject_cast<QLineEdit*>(objeto) || qobject_cast<QComboBox*>(objeto);
    if (editor && esEditor && evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        switch (tecla->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The order counts: the text is committed while the editor is still open, then the
            // editor closes, and only then does the current cell move.
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            rejilla_->avanzarTrasEnter();
            return true;
        case Qt::Key_Escape:
            // Closed without a commit, so the cell keeps the text it had.
            emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (rejilla_->flechasCambianFila()) {
                // Read before the commit, since code that reacts to the changed cell could move
                // the current one.
                const int fila = rejilla_->currentRow();
                const int columna = rejilla_->currentColumn();
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                const int destino = tecla->key() == Qt::Key_Up ? fila - 1 : fila + 1;
                // Up on row 0 gives -1 and Down on the last row gives rowCount(): the edit is
                // still committed and closed, but the current cell stays.
                if (destino >= 0 && destino < rejilla_->rowCount())
                    rejilla_->setCurrentCell(destino, columna);
            }
            return true; // otherwise they stay inside the editor
        default:
            break;
        }
        auto* linea = qobject_cast<QLineEdit*>(objeto);
        const ColumnaRejilla* columna = rejilla_->columna(rejilla_->editada_.column());
        const QString texto = tecla->text();
        // Only single characters from the space upwards are filtered, and none with Ctrl held, so
        // editing keys and shortcuts keep working.
        if (linea && columna && columna->filtro && texto.size() == 1 && texto.at(0).unicode() >= 32
            && !(tecla->modifiers() & Qt::ControlModifier)) {
            // The typed character will replace the selection, so the filter judges the text that
            // will remain around it.
            QString sinSeleccion = linea->text();
            if (linea->hasSelectedText())
                sinSeleccion.remove(linea->selectionStart(), linea->selectedText().size());
            // The filter's answer is a character code. 0 refuses the key, the same code lets the
            // line edit insert it as usual, and a different one is inserted instead: if ',' came
            // back for '.', the comma would go in.
            const int queda = columna->filtro(texto.at(0).unicode(), sinSeleccion);
            if (queda == 0)
                return true;
            if (queda != texto.at(0).unicode()) {
                linea->insert(QString(QChar(queda)));
                return true;
            }
        }
    }
    return QStyledItemDelegate::eventFilter(objeto, evento);
}

// The base class is built before columnas_, so the size is read before the vector is moved away.
RejillaEditable::RejillaEditable(std::vector<ColumnaRejilla> columnas, int filas, QWidget* padre)
    : QTableWidget(filas, int(columnas.size()), padre), columnas_(std::move(columnas))
{
    setItemDelegate(new DelegadoRejilla(this));
    // Qt opens no editor on its own, which leaves abrirEditor and its checks as the way in.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    verticalHeader()->setVisible(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(32);
    for (size_t c = 0; c < columnas_.size(); ++c) {
        auto* cabecera = new QTableWidgetItem(columnas_[c].titulo);
        cabecera->setTextAlignment(Qt::AlignCenter);
        setHorizontalHeaderItem(int(c), cabecera);
        setColumnWidth(int(c), TwipsAPixeles(columnas_[c].anchoTwips));
    }
    vaciar();
}

QString RejillaEditable::textoCelda(int fila, int columna) const
{
    const QTableWidgetItem* i = item(fila, columna);
    return i ? i->text() : QString();
}

// Makes the item when the cell has none yet and gives it the column's alignment then; an existing
// item only changes its text.
void RejillaEditable::fijarTextoCelda(int fila, int columna, const QString& texto)
{
    QTableWidgetItem* i = item(fila, columna);
    if (!i) {
        i = new QTableWidgetItem;
        if (columna >= 0 && size_t(columna) < columnas_.size())
            i->setTextAlignment(columnas_[size_t(columna)].alineacion);
        setItem(fila, columna, i);
    }
    i->setText(texto);
}

// Also called by the constructor, where it creates the item of every cell. The rows stay, only
// their texts go.
void RejillaEditable::vaciar()
{
    for (int f = 0; f < rowCount(); ++f)
        for (int c = 0; c < columnCount(); ++c)
            fijarTextoCelda(f, c, QString());
}

// Null for a column outside the grid, including the -1 that stands for no current cell, so callers
// test the result.
const ColumnaRejilla* RejillaEditable::columna(int c) const
{
    return c >= 0 && size_t(c) < columnas_.size() ? &columnas_[size_t(c)] : nullptr;
}

// Null while nothing is being edited, and also when the open editor is a combo box.
QLineEdit* RejillaEditable::editor() const
{
    return qobject_cast<QLineEdit*>(editor_);
}

// Opens the current cell on `inicial`, or on its own text when there is none. Nothing happens
// without a current cell, in a column with neither a list nor a positive maximum length, or when
// celdaEditable refuses the cell.
void RejillaEditable::abrirEditor(const std::optional<QString>& inicial)
{
    const QModelIndex actual = currentIndex();
    if (!actual.isValid())
        return;
    const int c = actual.column();
    const ColumnaRejilla* col = columna(c);
    if (!col || (col->longitudMaxima <= 0 && !col->lista))
        return;
    if (celdaEditable && !celdaEditable(actual.row(), c))
        return;
    if (!item(actual.row(), c))
        fijarTextoCelda(actual.row(), c, QString());
    // edit() calls setEditorData before it returns, and the text is picked up there. The reset
    // afterwards covers the case where no editor opened, so the text cannot leak into a later
    // edit.
    textoInicial_ = inicial;
    edit(actual);
    textoInicial_.reset();
    // The caret after the text, nothing selected: the next key adds to it.
    if (QLineEdit* e = editor())
        e->end(false);
}

void RejillaEditable::confirmarEdicion()
{
    // A local copy is needed because closeEditor clears editor_. Without an open editor this does
    // nothing.
    if (QWidget* e = editor_) {
        commitData(e);
        closeEditor(e, QAbstractItemDelegate::NoHint);
    }
}

void RejillaEditable::keyPressEvent(QKeyEvent* evento)
{
    const auto m = evento->modifiers();
    // Combinations with Ctrl or Alt are left to the table. The keypad flag is admitted so that
    // digits from the numeric keypad open the cell too.
    if (state() != QAbstractItemView::EditingState
        && (m == Qt::NoModifier || m == Qt::ShiftModifier || m == Qt::KeypadModifier)) {
        switch (evento->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
        case Qt::Key_Backspace:
            abrirEditor();
            evento->accept();
            return;
        default:
            break;
        }
        const QString t = evento->text();
        // The space, code 32, is left out because it was handled above as a key that opens the
        // cell on its own text.
        if (t.size() == 1 && t.at(0).unicode() > 32 && t.at(0).isPrint()) {
            const ColumnaRejilla* col = columna(currentColumn());
            if (col && col->filtro && col->filtrarAlAbrir && !col->lista) {
                // A refused key opens the box on the cell's text.
                const int queda = col->filtro(t.at(0).unicode(), textoCelda(currentRow(), currentColumn()));
                // With "12" in the cell, an accepted 5 opens the box on "5" alone, while a refused
                // key opens it on "12".
                abrirEditor(queda == 0 ? std::nullopt : std::optional<QString>(QString(QChar(queda))));
            } else {
                abrirEditor(t);
            }
            evento->accept();
            return;
        }
    }
    QTableWidget::keyPressEvent(evento);
}

void RejillaEditable::mouseDoubleClickEvent(QMouseEvent* evento)
{
    const QModelIndex i = indexAt(evento->position().toPoint());
    if (i.isValid()) {
        // Made current first, because abrirEditor works on the current cell.
        setCurrentIndex(i);
        abrirEditor();
    }
}

void RejillaEditable::alAbrirEditor(QWidget* editor, const QModelIndex& indice)
{
    editor_ = editor;
    editada_ = indice;
}

void RejillaEditable::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint pista)
{
    // Forgotten before the base class acts, since a closing hint may open the next editor at once,
    // and clearing afterwards would wipe that one's registration.
    if (editor == editor_)
        editorCerrado();
    QTableWidget::closeEditor(editor, pista);
}

void RejillaEditable::editorCerrado()
{
    editor_ = nullptr;
    editada_ = QPersistentModelIndex();
}

void RejillaEditable::avanzarTrasEnter()
{
    // Brings the focus back from the closed editor, so the next key reaches the grid.
    setFocus();
    const int c = currentColumn();
    // With 4 columns, Enter in column 2 moves to column 3, and in column 3 it sends the signal and
    // leaves the next step to whoever listens.
    if (c < columnCount() - 1)
        setCurrentCell(currentRow(), c + 1);
    else
        emit enterEnUltimaColumna();
}

} // namespace brv
