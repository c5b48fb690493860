#pragma once
// A grid as a report or history window shows it, described for printing and
// export: rows and columns counted from 0, the first FixedRows rows being
// the column headings; per cell its text, font and optional picture; per
// column its width in twips (0 for a hidden column), its alignment and
// whether equal texts merge downwards; per row whether equal texts merge
// rightwards; the minimum row height in twips and the grid line width in
// pixels.
//
// Column alignments keep the grid's values: 0 to 2 left, 3 to 5 centred,
// 6 to 8 right (each at top, centre or bottom), 9 general.

#include <QFont>
#include <QImage>
#include <QString>

#include <vector>

namespace brv {

struct ListaImprimible;

struct CeldaRejilla {
    QString texto;
    QFont fuente;
    QImage imagen; // none when null
};

class RejillaFlex {
public:
    // A grid of empty cells in the given font, columns 1440 twips wide.
    RejillaFlex(int filas, int columnas, int filasFijas = 1, const QFont& fuente = QFont());

    int Rows() const { return filas_; }
    int Cols() const { return columnas_; }
    int FixedRows() const { return filasFijas_; }

    // Cells, rows and columns outside the grid raise ErrorNumerado 9.
    const CeldaRejilla& Celda(int fila, int columna) const;
    CeldaRejilla& Celda(int fila, int columna);
    const QString& TextMatrix(int fila, int columna) const { return Celda(fila, columna).texto; }
    void setTextMatrix(int fila, int columna, const QString& texto) { Celda(fila, columna).texto = texto; }

    double ColWidth(int columna) const;
    void setColWidth(int columna, double twips);
    int ColAlignment(int columna) const;
    void setColAlignment(int columna, int alineacion);
    bool MergeCol(int columna) const;
    void setMergeCol(int columna, bool si);
    bool MergeRow(int fila) const;
    void setMergeRow(int fila, bool si);

    double RowHeightMin = 0;
    int GridLineWidth = 1;

private:
    int filas_;
    int columnas_;
    int filasFijas_;
    std::vector<CeldaRejilla> celdas_;
    std::vector<double> anchos_;
    std::vector<int> alineaciones_;
    std::vector<bool> mergeCol_;
    std::vector<bool> mergeRow_;
};

// The grid of a list window's contents (see core/ventanas/ListasVentana.h):
// one fixed row of column titles, then the rows, in the list's font, with
// the columns' widths and alignments.
RejillaFlex RejillaDeLista(const ListaImprimible& lista);

} // namespace brv
