#pragma once
// The editable grid: a QTableWidget whose cells are typed into through an
// in-cell editor, driven by column descriptions.
//
// - Double click, or Enter, Space or Backspace on a cell, opens the editor
//   with the cell's text and the caret at its end; a printable key opens it
//   holding only that character.
// - In the editor, Enter commits and moves one column right (the row never
//   changes; on the last column the grid signals enterEnUltimaColumna);
//   Escape drops the edit; with flechasCambianFila, Up and Down commit and
//   move one row.
// - Moving to another cell, by click or by code, first commits the open edit
//   into the cell it belongs to.
// - A column without a maximum length is not edited.

#include <QStyledItemDelegate>
#include <QTableWidget>

#include <optional>
#include <vector>

class QLineEdit;

namespace brv {

struct ColumnaRejilla {
    QString titulo;
    int anchoTwips = 1500;
    int longitudMaxima = 0; // 0: the column is not edited
    Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignVCenter;
};

class RejillaEditable;

class DelegadoRejilla : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit DelegadoRejilla(RejillaEditable* rejilla);
    QWidget* createEditor(QWidget* padre, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override;
    void setEditorData(QWidget* editor, const QModelIndex& indice) const override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    RejillaEditable* rejilla_;
};

class RejillaEditable : public QTableWidget {
    Q_OBJECT
public:
    RejillaEditable(std::vector<ColumnaRejilla> columnas, int filas, QWidget* padre = nullptr);

    const std::vector<ColumnaRejilla>& columnas() const { return columnas_; }
    // Up and Down in the editor commit and move one row.
    void setFlechasCambianFila(bool si) { flechasCambianFila_ = si; }
    bool flechasCambianFila() const { return flechasCambianFila_; }

    QString textoCelda(int fila, int columna) const;
    void fijarTextoCelda(int fila, int columna, const QString& texto);
    // Empties every cell.
    void vaciar();

    // Opens the editor on the current cell: with the cell's text, or with
    // `inicial` in its place.
    void abrirEditor(const std::optional<QString>& inicial = std::nullopt);
    // Writes an open edit into its cell and closes the editor.
    void confirmarEdicion();
    // The editor while a cell is being edited; nullptr otherwise.
    QLineEdit* editor() const { return editor_; }
    // The cell the open editor belongs to.
    QModelIndex celdaEditada() const { return editada_; }

signals:
    // Every change of the editor's text, including the text it opens with.
    void textoEditorCambiado(const QString& texto);
    // Enter in the editor on the last column, after the commit.
    void enterEnUltimaColumna();

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint pista) override;

private:
    friend class DelegadoRejilla;
    void editorAbierto(QLineEdit* editor, const QModelIndex& indice);
    void editorCerrado();
    void avanzarTrasEnter();

    std::vector<ColumnaRejilla> columnas_;
    bool flechasCambianFila_ = false;
    std::optional<QString> textoInicial_;
    QLineEdit* editor_ = nullptr;
    QPersistentModelIndex editada_;
};

} // namespace brv
