#pragma once
// A printable table: body cells with a text, a font and a picture each, one
// or more header rows, an optional footer row, column widths, alignments and
// merge flags. It draws itself on a drawing surface from the surface's
// current height downwards, page by page, and asks its NewPage handler to
// start each further page.
//
// Lengths (margins, offsets, widths, minimum heights) are in the surface's
// units (the grid printer works in twips); line thicknesses in pixels of
// 15 twips. Rows and columns count from 0. Writing a cell, a column or a
// row with the index -1 writes every element of that dimension.
//
// Faults are raised as ErrorNumerado: 380 for an invalid count, 9 for an
// index outside the stored range (nothing is changed then).

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace brv {

// A cell font that many cells can share; none means the surface's own font.
using FuenteCelda = std::shared_ptr<const QFont>;

// The surface a table is drawn on.
class SalidaTabla {
public:
    virtual ~SalidaTabla() = default;
    // Height of the page.
    virtual double ScaleHeight() const = 0;
    // Current vertical position.
    virtual double CurrentY() const = 0;
    virtual void setCurrentY(double y) = 0;
    // Width and height of a text of one or more lines in the font (nullptr:
    // the surface's font).
    virtual QSizeF MedirTexto(const QString& texto, const QFont* fuente) const = 0;
    // A horizontal line grosor pixels wide.
    virtual void Linea(double x1, double x2, double y, int grosor, const QColor& color) = 0;
    // A text centred vertically in the rectangle and clipped to it;
    // alineacion 0 left, 1 centre, 2 right.
    virtual void Texto(const QRectF& rectangulo, const QString& texto, const QFont* fuente, int alineacion) = 0;
    // A picture at its natural size, its top left corner at (x, y), cropped
    // to ancho × alto.
    virtual void Imagen(const QImage& imagen, double x, double y, double ancho, double alto) = 0;
};

// The natural size of a picture, from its own resolution (96 dpi when it
// has none), in twips.
QSizeF TamanoNaturalTwips(const QImage& imagen);

class clsTablePrint {
public:
    clsTablePrint();

    // Raised between two pages while body rows remain: the handler starts a
    // new page on the surface; it sets TopMarginAlreadySet when it placed
    // the current height itself (else the next page starts at MarginTop),
    // and bCancel to stop printing.
    std::function<void(SalidaTabla& objOutput, bool& TopMarginAlreadySet, bool& bCancel, int lLastPrintedRow)>
        NewPage;

    bool PrintHeaderOnEveryPage = false;
    bool CenterMergedHeader = false;
    double RowHeightMin = 0;
    double HeaderRowHeightMin = 0;
    double FooterRowHeightMin = 0;
    bool ResizeCellsToPicHeight = false;

    // Each count write clears every cell, width, alignment and merge flag.
    int Rows() const { return rows_; }
    void setRows(int filas);
    int Cols() const { return cols_; }
    void setCols(int columnas);
    int HeaderRows() const { return headerRows_; }
    void setHeaderRows(int filas);
    // Stored at once; the footer's storage follows it at the next count write.
    bool HasFooter() const { return hasFooter_; }
    void setHasFooter(bool si) { hasFooter_ = si; }

    QString TextMatrix(int fila, int columna) const;
    void setTextMatrix(int fila, int columna, const QString& texto);
    FuenteCelda FontMatrix(int fila, int columna) const;
    void setFontMatrix(int fila, int columna, const FuenteCelda& fuente);
    QImage PictureMatrix(int fila, int columna) const;
    void setPictureMatrix(int fila, int columna, const QImage& imagen);
    // The font of body row 0 of the column; written, the font of every row.
    FuenteCelda ColFont(int columna) const;
    void setColFont(int columna, const FuenteCelda& fuente);

    QString HeaderText(int fila, int columna) const;
    void setHeaderText(int fila, int columna, const QString& texto);
    FuenteCelda HeaderFont(int fila, int columna) const;
    void setHeaderFont(int fila, int columna, const FuenteCelda& fuente);

    QString FooterText(int columna) const;
    void setFooterText(int columna, const QString& texto);
    FuenteCelda FooterFont(int columna) const;
    void setFooterFont(int columna, const FuenteCelda& fuente);

    // 0 left, 1 centre, 2 right.
    int ColAlignment(int columna) const;
    void setColAlignment(int columna, int alineacion);
    double ColWidth(int columna) const;
    void setColWidth(int columna, double ancho);

    // The merge flags take no -1.
    bool MergeCol(int columna) const;
    void setMergeCol(int columna, bool si);
    bool MergeHeaderCol(int columna) const;
    void setMergeHeaderCol(int columna, bool si);
    bool MergeRow(int fila) const;
    void setMergeRow(int fila, bool si);
    bool MergeHeaderRow(int fila) const;
    void setMergeHeaderRow(int fila, bool si);

    double MarginTop = 0;
    double MarginBottom = 0;
    double MarginLeft = 0;
    int LineThickness = 1;
    int HeaderLineThickness = 1;
    int FooterLineThickness = 1;
    double CellXOffset = 0;
    double CellYOffset = 0;

    // The body rows that fit on a whole page between MarginTop and
    // MarginBottom, below the header rows and above the footer when asked.
    int CalcNumRowsPerPage(const SalidaTabla& objOutput, bool bWithHeader) const;
    int CalcNumRowsPerPage(const SalidaTabla& objOutput, bool bWithHeader, bool bWithFooter) const;

    // Prints the table from body row lRowToStart; lStartPage is the number
    // of the first page (the header rows print on page 1 only, unless
    // PrintHeaderOnEveryPage). A table without body rows prints its header
    // and footer. A row that cannot fit on a fresh page prints alone on it,
    // cut at the foot of the page, so printing always ends.
    void DrawTable(SalidaTabla& objOutput, int lRowToStart, int lStartPage);

    // The colour of the body row lines.
    static QColor ColorLineas();

private:
    struct Alturas {
        double cuerpo = 0, cabecera = 0, pie = 0;
    };
    Alturas medirFilas(const SalidaTabla& salida) const;
    void dimensionar();
    int indiceCuerpo(int fila, int columna) const;
    int indiceCabecera(int fila, int columna) const;
    void comprobarPie() const;
    void dibujarImagen(SalidaTabla& salida, const QImage& imagen, const QRectF& celda, int columna) const;

    int rows_ = 5;
    int cols_ = 2;
    int headerRows_ = 1;
    bool hasFooter_ = true;
    bool hayPie_ = false; // footer storage exists
    std::vector<QString> textos_;
    std::vector<FuenteCelda> fuentes_;
    std::vector<QImage> imagenes_;
    std::vector<QString> textosCabecera_;
    std::vector<FuenteCelda> fuentesCabecera_;
    std::vector<QString> textosPie_;
    std::vector<FuenteCelda> fuentesPie_;
    std::vector<int> alineaciones_;
    std::vector<double> anchos_;
    std::vector<bool> mergeCol_, mergeHeaderCol_, mergeRow_, mergeHeaderRow_;
};

} // namespace brv
