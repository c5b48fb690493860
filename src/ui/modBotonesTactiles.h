#pragma once
// The rules of the touch button grids (articles, families and any later
// grid of painted buttons): where the k-th button of a list goes over pages
// of rows by columns with "previous" and "next" cells between the pages,
// the size and place of a cell in twips at the screen's scale, the two-line
// split of a caption, and where each caption line is printed on a button.
// Nothing here needs a window, so every rule is tested on its own.

#include <QRect>
#include <QString>

#include <optional>

namespace brv {

// A grid's cell geometry in twips at the design size.
struct GeometriaRejillaTactil {
    int filas = 0;
    int columnas = 0;
    int alto = 0;
    int ancho = 0;
    int pasoFila = 0;
    int pasoColumna = 0;
    int margen = 0; // the first cell's distance from the top and left edges
    int celdas() const { return filas * columnas; }
};

// Article buttons: 4 rows by 7 columns of 1100 x 1300 twips.
inline constexpr GeometriaRejillaTactil kRejillaArticulos{4, 7, 1300, 1100, 1380, 1170, 60};
// Family buttons: 3 rows by 4 columns of 1100 x 1200 twips.
inline constexpr GeometriaRejillaTactil kRejillaFamilias{3, 4, 1200, 1100, 1280, 1160, 60};

// Page and cell of a grid, rows from 0 at the top and columns from 1 at the left.
struct CeldaTactil {
    int pagina = 0;
    int fila = 0;
    int columna = 1;
    bool operator==(const CeldaTactil&) const = default;
};

// The cell of the k-th button (k from 1). Page 0 holds the first
// `celdas − 1` buttons and keeps its last cell for the "next" cell; every
// later page begins with its "previous" cell, holds `celdas − 2` buttons and
// keeps its last cell for its "next" cell. Pages grow as far as the list
// goes, so every button has a cell of its own.
CeldaTactil CeldaBotonTactil(const GeometriaRejillaTactil& g, int k);
// The number of the first button of page p (p from 1); the page boundary's
// arrows are drawn when this button is placed.
int PrimerBotonPagina(const GeometriaRejillaTactil& g, int pagina);
// Pages needed for n buttons (at least 1).
int PaginasBotonesTactiles(const GeometriaRejillaTactil& g, int n);
// The cell of the "next" arrow of a page (its last cell) and of the
// "previous" arrow of a page (its first cell).
CeldaTactil CeldaFlechaSiguiente(const GeometriaRejillaTactil& g, int pagina);
CeldaTactil CeldaFlechaAnterior(const GeometriaRejillaTactil& g, int pagina);

// Size and place in twips of a cell at the screen's scale factors: each
// product of a factor and a design distance is cut to whole twips before it
// is multiplied by the row or column, so all cells lie equally apart.
QRect CajaCeldaTactil(const GeometriaRejillaTactil& g, double factorAncho, double factorAlto, int fila, int columna);

// The two lines of a button caption: at most 12 characters stay on one
// line; a longer text is cut after the last blank among its first 12
// characters (the blank ends the first line) or after the 12th character,
// and the rest, however long, is the second line.
QString PrimeraLineaBoton(const QString& texto);
QString SegundaLineaBoton(const QString& texto);

// Where the caption lines start, in the button's own units: x centred, y
// either around the middle (centrada) or ending on the bottom edge. With an
// empty second line only the first is printed.
struct PosicionTextoBoton {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
PosicionTextoBoton ColocarTextoBoton(double anchoBoton, double altoBoton, double ancho1, double alto1, double ancho2,
                                     double alto2, bool dosLineas, bool centrada);

// The look of one button as its record stores it. A look field that holds
// no value is absent and leaves that property of the button as it was.
struct AspectoBotonTactil {
    QString texto;    // the caption, split over two lines
    QString etiqueta; // what a press hands on (an article's reference, a family's code)
    QString ayuda;    // the tooltip
    std::optional<quint32> colorFondo;
    std::optional<quint32> colorTexto;
    std::optional<QString> fuente;
    std::optional<double> tamano;
    std::optional<bool> negrita, cursiva, subrayado;
    QString archivoImagen; // empty: no picture
    bool centrada = false; // caption centred also over a picture
};

} // namespace brv
