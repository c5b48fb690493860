#pragma once
// The figures of the document shown in a document window: its header row
// as typed values, and its lines as the model of the line grid. The window
// shows them formatted at the edge; the totals are worked out from these
// values by the one totals engine, never read back from a shown text.

#include "ui/LogicaDocumento.h"

#include "platform/dao/Dao.h"
#include "printing/modLineasAlbaran.h"
#include "printing/modTotales.h"

#include <QAbstractTableModel>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <vector>

namespace brv {

// The header of the shown document: every column of its row, by name.
class ModeloCabeceraDocumento {
public:
    // Every column of the recordset's current row.
    void cargar(const dao::Recordset& rs);
    void vaciar();

    QVariant valor(const QString& columna) const { return valores_.value(columna); }
    void fijar(const QString& columna, const QVariant& valor) { valores_.insert(columna, valor); }
    const QVariantMap& valores() const { return valores_; }

    // The document's currency code (`Moneda`).
    int moneda() const { return valor(QStringLiteral("Moneda")).toInt(); }
    // What the totals engine reads of the header.
    CabeceraTotales cabeceraTotales() const;

private:
    QVariantMap valores_;
};

// What a row of the line grid stands for.
enum class ClaseFilaLinea {
    Linea,      // a line of the document, typed in place
    Referencia, // a line that stands for a whole delivery note: stored as it
                // is (its article names the note), shown as the note's heading
    Detalle,    // a line of that delivery note, shown under its heading:
                // never edited, never stored, never counted again in the totals
};

// The delivery note a reference line names, or nothing when there is none.
using ExpansionAlbaranes = std::function<std::optional<AlbaranReferenciado>(const QVariant& articulo)>;

// The lines of the shown document, one row each, as the line grid shows
// them. Each cell holds its typed value; the amount column is worked out
// from the row by the engine's line routine.
class ModeloLineasDocumento : public QAbstractTableModel {
public:
    explicit ModeloLineasDocumento(QObject* padre = nullptr);

    void fijarColumnas(std::vector<ColumnaLinea> columnas);
    const std::vector<ColumnaLinea>& columnas() const { return columnas_; }
    // The company figures and the document's currency the rows are shown in.
    void fijarMoneda(int moneda, const AjustesImportes& ajustes);
    int moneda() const { return moneda_; }
    const AjustesImportes& ajustes() const { return ajustes_; }

    // One blank line.
    void vaciar();
    // The rows of a lines recordset in ascending `Linea`: each line in the
    // row of its number, a missing number leaving its row blank; a number
    // outside 1 to kFilasMaximas follows the lines before it. No line is
    // left out. With `expandir`, a delivery-note reference line shows the
    // note's heading and has the note's lines under it (rows of their own,
    // which push the later lines down); a note that is missing or has no
    // lines leaves its reference row empty.
    void cargar(dao::Recordset& rs, const ExpansionAlbaranes& expandir = {});
    static constexpr int kFilasMaximas = 32767;

    // The column of that role, -1 when the grid has none.
    int columnaDe(PapelColumna papel) const;
    QVariant valor(int fila, int columna) const;
    void fijarValor(int fila, int columna, const QVariant& valor);
    bool filaVacia(int fila) const;
    ClaseFilaLinea claseFila(int fila) const;
    // A line typed in place (not a reference nor a note's line).
    bool filaEditable(int fila) const { return claseFila(fila) == ClaseFilaLinea::Linea; }
    // A row that is a line of the document to store: not blank, not a note's line.
    bool filaGuardada(int fila) const;
    // The rows a row belongs with, [first, past the last): a reference line
    // and its note's lines are one; any other row stands alone.
    std::pair<int, int> grupoDeFila(int fila) const;
    // A blank row before `fila` (at the end for rowCount()); the grid never
    // holds fewer than one row, so removing the only one leaves it blank.
    void insertarFila(int fila);
    void quitarFila(int fila);
    // Removes the rows of grupoDeFila(fila) (keeping one blank row at least).
    void quitarGrupo(int fila);

    // The line of a row as the totals engine takes it, and those of every
    // row stored (a reference line brings its note's lines through the
    // engine's own source, so the rows shown under it are not given again).
    LineaTotales lineaTotales(int fila) const;
    std::vector<LineaTotales> lineasTotales() const;
    // The amount of a row: its net, as the engine adds it.
    double importe(int fila) const;

    int rowCount(const QModelIndex& padre = QModelIndex()) const override;
    int columnCount(const QModelIndex& padre = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    // A typed text into a cell, read by the column's format.
    bool setData(const QModelIndex& indice, const QVariant& valor, int rol = Qt::EditRole) override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

private:
    // What the grid knows of a row beyond its cells.
    struct InfoFila {
        ClaseFilaLinea clase = ClaseFilaLinea::Linea;
        int moneda = 0;      // the currency of its figures; 0: the document's
        QString encabezado;  // a reference line's heading
    };
    std::vector<QVariant> filaVaciaNueva() const;
    double numero(int fila, PapelColumna papel) const;
    int monedaFila(int fila) const;

    std::vector<ColumnaLinea> columnas_;
    std::vector<std::vector<QVariant>> filas_;
    std::vector<InfoFila> info_; // one per row
    std::array<int, 12> papeles_{};
    int moneda_ = 2;
    AjustesImportes ajustes_;
};

} // namespace brv
