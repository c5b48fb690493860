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
// - A column without a maximum length is not edited, nor a cell the grid's
//   celdaEditable turns down.
// - A column may be edited with a drop-down list instead (ListaRejilla):
//   opened by a blank, Enter, Backspace or a double click it shows the
//   cell's text when that is one of its entries, its first entry for an
//   empty cell, and otherwise the text it showed last; a printable key
//   opens it on the text it showed last. Its keys are the text box's.
// - A column may filter the keys typed in its text box (and, with
//   filtrarAlAbrir, the key that opens it: a refused key opens the box on
//   the cell's text) and turn the box's text into the cell's (textoAlGuardar).

#include <QStyledItemDelegate>
#include <QStringList>
#include <QTableWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLineEdit;

namespace brv {

// A drop-down list that edits columns: its entries and the text it showed
// last. One list may serve several columns and several grids.
struct ListaRejilla {
    QString nombre;       // the editor's object name ("comColor")
    QStringList valores;
    QString ultimo;       // what a printable key opens it on
    // New entries; the list then shows the first.
    void fijarValores(const QStringList& v)
    {
        valores = v;
        ultimo = valores.value(0);
    }
};

struct ColumnaRejilla {
    QString titulo;
    int anchoTwips = 1500;
    int longitudMaxima = 0; // 0: the column is not edited (unless it has a list)
    Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignVCenter;
    std::shared_ptr<ListaRejilla> lista{}; // edited with this list instead of a text box
    // The key filter of the text box: the character to type for a typed one,
    // 0 to drop it, given the text as it stands without its selection.
    std::function<int(int tecla, const QString& texto)> filtro{};
    bool filtrarAlAbrir = false;
    // The cell's text for the box's text (a number normalised); as typed when unset.
    std::function<QString(const QString&)> textoAlGuardar{};
};

class RejillaEditable;

class DelegadoRejilla : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit DelegadoRejilla(RejillaEditable* rejilla);
    QWidget* createEditor(QWidget* padre, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override;
    void setEditorData(QWidget* editor, const QModelIndex& indice) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override;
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

    // Whether a cell may be edited, asked before an editor opens on it.
    std::function<bool(int fila, int columna)> celdaEditable;

    // Opens the editor on the current cell: with the cell's text, or with
    // `inicial` in its place (a list: with the text it showed last).
    void abrirEditor(const std::optional<QString>& inicial = std::nullopt);
    // Writes an open edit into its cell and closes the editor.
    void confirmarEdicion();
    // The text box while a cell is being edited with one; nullptr otherwise.
    QLineEdit* editor() const;
    // The open editor, text box or list; nullptr when none is open.
    QWidget* editorAbierto() const { return editor_; }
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
    void alAbrirEditor(QWidget* editor, const QModelIndex& indice);
    const ColumnaRejilla* columna(int c) const;
    void editorCerrado();
    void avanzarTrasEnter();

    std::vector<ColumnaRejilla> columnas_;
    bool flechasCambianFila_ = false;
    std::optional<QString> textoInicial_;
    QWidget* editor_ = nullptr;
    QPersistentModelIndex editada_;
};

} // namespace brv
