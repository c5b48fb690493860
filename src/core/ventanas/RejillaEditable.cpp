#include "core/ventanas/RejillaEditable.h"

#include "core/ventanas/ControlesComunes.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>

namespace brv {

DelegadoRejilla::DelegadoRejilla(RejillaEditable* rejilla) : QStyledItemDelegate(rejilla), rejilla_(rejilla) {}

QWidget* DelegadoRejilla::createEditor(QWidget* padre, const QStyleOptionViewItem&, const QModelIndex& indice) const
{
    auto* editor = new QLineEdit(padre);
    editor->setObjectName(QStringLiteral("txtEdit"));
    editor->setFrame(false);
    const auto& columnas = rejilla_->columnas();
    if (indice.column() >= 0 && size_t(indice.column()) < columnas.size())
        editor->setMaxLength(columnas[size_t(indice.column())].longitudMaxima);
    connect(editor, &QLineEdit::textEdited, rejilla_, &RejillaEditable::textoEditorCambiado);
    return editor;
}

void DelegadoRejilla::setEditorData(QWidget* editor, const QModelIndex& indice) const
{
    auto* linea = static_cast<QLineEdit*>(editor);
    QString texto = rejilla_->textoInicial_ ? *rejilla_->textoInicial_ : indice.data(Qt::EditRole).toString();
    rejilla_->textoInicial_.reset();
    if (linea->maxLength() > 0 && texto.size() > linea->maxLength())
        texto.truncate(linea->maxLength());
    linea->setText(texto); // the caret ends after the text
    rejilla_->editorAbierto(linea, indice);
    emit rejilla_->textoEditorCambiado(texto);
}

bool DelegadoRejilla::eventFilter(QObject* objeto, QEvent* evento)
{
    auto* editor = qobject_cast<QLineEdit*>(objeto);
    if (editor && evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        switch (tecla->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            rejilla_->avanzarTrasEnter();
            return true;
        case Qt::Key_Escape:
            emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (rejilla_->flechasCambianFila()) {
                const int fila = rejilla_->currentRow();
                const int columna = rejilla_->currentColumn();
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                const int destino = tecla->key() == Qt::Key_Up ? fila - 1 : fila + 1;
                if (destino >= 0 && destino < rejilla_->rowCount())
                    rejilla_->setCurrentCell(destino, columna);
            }
            return true; // otherwise they stay inside the text box
        default:
            break;
        }
    }
    return QStyledItemDelegate::eventFilter(objeto, evento);
}

RejillaEditable::RejillaEditable(std::vector<ColumnaRejilla> columnas, int filas, QWidget* padre)
    : QTableWidget(filas, int(columnas.size()), padre), columnas_(std::move(columnas))
{
    setItemDelegate(new DelegadoRejilla(this));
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

void RejillaEditable::vaciar()
{
    for (int f = 0; f < rowCount(); ++f)
        for (int c = 0; c < columnCount(); ++c)
            fijarTextoCelda(f, c, QString());
}

void RejillaEditable::abrirEditor(const std::optional<QString>& inicial)
{
    const QModelIndex actual = currentIndex();
    if (!actual.isValid())
        return;
    const int c = actual.column();
    if (c < 0 || size_t(c) >= columnas_.size() || columnas_[size_t(c)].longitudMaxima <= 0)
        return;
    if (!item(actual.row(), c))
        fijarTextoCelda(actual.row(), c, QString());
    textoInicial_ = inicial;
    edit(actual);
    textoInicial_.reset();
    // The caret after the text, nothing selected: the next key adds to it.
    if (editor_)
        editor_->end(false);
}

void RejillaEditable::confirmarEdicion()
{
    if (QLineEdit* e = editor_) {
        commitData(e);
        closeEditor(e, QAbstractItemDelegate::NoHint);
    }
}

void RejillaEditable::keyPressEvent(QKeyEvent* evento)
{
    const auto m = evento->modifiers();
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
        if (t.size() == 1 && t.at(0).unicode() > 32 && t.at(0).isPrint()) {
            abrirEditor(t);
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
        setCurrentIndex(i);
        abrirEditor();
    }
}

void RejillaEditable::editorAbierto(QLineEdit* editor, const QModelIndex& indice)
{
    editor_ = editor;
    editada_ = indice;
}

void RejillaEditable::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint pista)
{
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
    setFocus();
    const int c = currentColumn();
    if (c < columnCount() - 1)
        setCurrentCell(currentRow(), c + 1);
    else
        emit enterEnUltimaColumna();
}

} // namespace brv
