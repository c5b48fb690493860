/*
 * Copies what a view shows into a ListaImprimible, a plain description with font, columns and
 * rows. ListaDeVista works on any item view and gets its sizes through a Geometria, which hides
 * the differences between tables, trees and other views. ListaDeRejilla reads the items of a table
 * widget directly and takes its first row as titles. Both turn pixels into twips with the same
 * helper, and neither changes the view.
 */
#include "core/ventanas/ListasVentana.h"

#include "platform/print/Superficie.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTableWidget>
#include <QTreeView>

namespace brv {
namespace {

// Twips per pixel at the screen's resolution (15 at 96 dpi).
int twips(const QWidget* w, int pixeles)
{
    // An inch has 1440 twips, so 100 pixels are 1500 twips at 96 dpi and 1200 at 120 dpi. The
    // fallback to 96 avoids dividing by zero.
    const int ppp = w->logicalDpiX() > 0 ? w->logicalDpiX() : 96;
    return pixeles * 1440 / ppp;
}

Alineacion alineacionDe(const QVariant& v)
{
    if (!v.isValid())
        return Alineacion::Izquierda;
    // Tested bit by bit, so a vertical flag combined with the horizontal one does not matter:
    // Qt::AlignCenter holds the AlignHCenter bit and counts as centred.
    const auto a = Qt::Alignment(v.toInt());
    if (a & Qt::AlignRight)
        return Alineacion::Derecha;
    if (a & Qt::AlignHCenter)
        return Alineacion::Centro;
    return Alineacion::Izquierda;
}

// Column and row measurements of one view. The functions hold a bare pointer to the view, so they
// must not outlive it.
struct Geometria {
    std::function<bool(int)> oculta;
    std::function<int(int)> ancho;
    std::function<int(int)> alto;
};

// Tables and trees offer these measurements without a common base method, hence the casts. Other
// views have no columns to hide, and each model column is given the view's whole width.
Geometria geometriaDe(const QAbstractItemView* vista)
{
    if (auto* t = qobject_cast<const QTableView*>(vista))
        return {[t](int c) { return t->isColumnHidden(c); }, [t](int c) { return t->columnWidth(c); },
                [t](int f) { return t->rowHeight(f); }};
    if (auto* t = qobject_cast<const QTreeView*>(vista))
        return {[t](int c) { return t->isColumnHidden(c); }, [t](int c) { return t->columnWidth(c); },
                [t](int f) { return t->visualRect(t->model()->index(f, 0)).height(); }};
    return {[](int) { return false; }, [vista](int) { return vista->width(); },
            [vista](int f) { return vista->sizeHintForRow(f); }};
}

} // namespace

ListaImprimible ListaDeVista(const QAbstractItemView* vista)
{
    ListaImprimible lista;
    lista.fuente = vista->font().family();
    lista.tamanoFuente = vista->font().pointSizeF();
    const QAbstractItemModel* modelo = vista->model();
    if (!modelo)
        return lista;
    const Geometria g = geometriaDe(vista);
    // The row loop reuses this list, so each row's texts match lista.columnas one to one even with
    // hidden columns in between.
    QList<int> visibles;
    for (int c = 0; c < modelo->columnCount(); ++c) {
        if (g.oculta(c))
            continue;
        visibles << c;
        ColumnaLista col;
        col.titulo = modelo->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        col.ancho = twips(vista, g.ancho(c));
        QVariant a = modelo->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole);
        // When the header states no alignment, the cell of the first row decides; an empty model
        // leaves the column on the left.
        if (!a.isValid() && modelo->rowCount() > 0)
            a = modelo->index(0, c).data(Qt::TextAlignmentRole);
        col.alineacion = alineacionDe(a);
        lista.columnas << col;
    }
    const QItemSelectionModel* seleccion = vista->selectionModel();
    // rowCount() without a parent counts top-level rows, so the children of a tree's rows are not
    // listed.
    for (int f = 0; f < modelo->rowCount(); ++f) {
        FilaLista fila;
        for (int c : visibles)
            fila.textos << modelo->index(f, c).data(Qt::DisplayRole).toString();
        // True only when the row is selected across its whole width, not for a single selected
        // cell.
        fila.seleccionada = seleccion && seleccion->isRowSelected(f, QModelIndex());
        const int alto = g.alto(f);
        // A view may give no height for a row, for instance 0 from an empty rectangle or -1 from a
        // size hint; the row then keeps the default of FilaLista.
        if (alto > 0)
            fila.alto = twips(vista, alto);
        lista.filas << fila;
    }
    return lista;
}

ListaImprimible ListaDeRejilla(const QTableWidget* rejilla)
{
    ListaImprimible lista;
    lista.fuente = rejilla->font().family();
    lista.tamanoFuente = rejilla->font().pointSizeF();
    const auto texto = [rejilla](int f, int c) {
        const QTableWidgetItem* item = rejilla->item(f, c);
        return item ? item->text() : QString();
    };
    for (int c = 0; c < rejilla->columnCount(); ++c) {
        ColumnaLista col;
        col.titulo = rejilla->rowCount() > 0 ? texto(0, c) : QString();
        col.ancho = twips(rejilla, rejilla->columnWidth(c));
        // Row 0 holds titles, so the alignment is read from row 1, the first with data. Without
        // such a row or item the column goes to the left.
        const QTableWidgetItem* primera = rejilla->rowCount() > 1 ? rejilla->item(1, c) : nullptr;
        col.alineacion = primera ? alineacionDe(primera->data(Qt::TextAlignmentRole)) : Alineacion::Izquierda;
        // Centred columns are listed as left-aligned here, unlike in ListaDeVista.
        if (col.alineacion == Alineacion::Centro)
            col.alineacion = Alineacion::Izquierda;
        lista.columnas << col;
    }
    // Starts after the titles: a grid of 5 rows gives 4 data rows, and one of a single row gives
    // none.
    for (int f = 1; f < rejilla->rowCount(); ++f) {
        FilaLista fila;
        for (int c = 0; c < rejilla->columnCount(); ++c)
            fila.textos << texto(f, c);
        fila.alto = twips(rejilla, rejilla->rowHeight(f));
        lista.filas << fila;
    }
    return lista;
}

} // namespace brv
