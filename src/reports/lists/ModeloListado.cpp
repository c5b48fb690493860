/*
 * Table model that shows a list in an order separate from its storage: celdas_ stays as loaded and
 * orden_ maps each visible row to a stored one. Sorting rearranges only orden_, and texto, valor,
 * data and lista read through it, so the screen and the printable list agree. fijar must be given
 * columns and cells with equal column counts, as bounds are tested against one and the other is
 * then indexed.
 */
#include "reports/lists/ModeloListado.h"

#include "core/modFormatos.h"

#include <QCollator>

#include <algorithm>
#include <numeric>

namespace brv {
namespace {

Qt::Alignment AlineacionQt(Alineacion a)
{
    switch (a) {
    case Alineacion::Derecha: return Qt::AlignRight | Qt::AlignVCenter;
    case Alineacion::Centro: return Qt::AlignHCenter | Qt::AlignVCenter;
    case Alineacion::Izquierda: break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

} // namespace

// The reset pair makes views drop their indexes, since row and column counts may change. The iota
// fill gives 0, 1, 2 and so on, the order as loaded.
void ModeloListado::fijar(std::vector<ColumnaListado> columnas, CeldasListado celdas)
{
    beginResetModel();
    columnas_ = std::move(columnas);
    celdas_ = std::move(celdas);
    orden_.resize(celdas_.filas());
    std::iota(orden_.begin(), orden_.end(), size_t(0));
    endResetModel();
}

bool ModeloListado::dentro(int fila, int columna) const
{
    return fila >= 0 && size_t(fila) < orden_.size() && columna >= 0 && columna < celdas_.columnas();
}

QString ModeloListado::texto(int fila, int columna) const
{
    return dentro(fila, columna) ? celdas_.texto(orden_[size_t(fila)], columna) : QString();
}

QVariant ModeloListado::valor(int fila, int columna) const
{
    return dentro(fila, columna) ? celdas_.valor(orden_[size_t(fila)], columna) : QVariant();
}

ListaImprimible ModeloListado::lista(const FuenteListado& fuente) const
{
    ListaImprimible l;
    l.fuente = fuente.nombre;
    l.tamanoFuente = fuente.tamano;
    for (const ColumnaListado& c : columnas_)
        l.columnas << ColumnaLista{c.titulo, c.ancho, c.alineacion};
    l.filas.reserve(qsizetype(orden_.size()));
    for (size_t f : orden_) {
        FilaLista fila;
        fila.textos = celdas_.textosFila(f);
        l.filas << fila;
    }
    return l;
}

void ModeloListado::fijarIconos(const QVariant& ascendente, const QVariant& descendente)
{
    iconos_[0] = ascendente;
    iconos_[1] = descendente;
}

// Changes only the mark in the header. sort does not call it, so the caller keeps the mark and the
// order in step.
void ModeloListado::fijarIcono(int columna, int icono)
{
    if (columna < 0 || size_t(columna) >= columnas_.size())
        return;
    columnas_[size_t(columna)].icono = icono;
    emit headerDataChanged(Qt::Horizontal, columna, columna);
}

int ModeloListado::icono(int columna) const
{
    return columna >= 0 && size_t(columna) < columnas_.size() ? columnas_[size_t(columna)].icono : 0;
}

int ModeloListado::rowCount(const QModelIndex& padre) const
{
    // A flat table has no child rows, so a valid parent must report none.
    return padre.isValid() ? 0 : int(orden_.size());
}

int ModeloListado::columnCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : int(columnas_.size());
}

QVariant ModeloListado::data(const QModelIndex& indice, int rol) const
{
    if (!indice.isValid() || !dentro(indice.row(), indice.column()))
        return {};
    if (rol == Qt::DisplayRole)
        return celdas_.texto(orden_[size_t(indice.row())], indice.column());
    if (rol == Qt::TextAlignmentRole)
        return int(AlineacionQt(columnas_[size_t(indice.column())].alineacion));
    return {};
}

QVariant ModeloListado::headerData(int seccion, Qt::Orientation orientacion, int rol) const
{
    if (orientacion != Qt::Horizontal || seccion < 0 || size_t(seccion) >= columnas_.size())
        return QAbstractTableModel::headerData(seccion, orientacion, rol);
    const ColumnaListado& c = columnas_[size_t(seccion)];
    if (rol == Qt::DisplayRole)
        return c.titulo;
    if (rol == Qt::TextAlignmentRole)
        return int(AlineacionQt(c.alineacion));
    // Values 1 and 2 pick the ascending and descending icons at positions 0 and 1; other values
    // show no icon.
    if (rol == Qt::DecorationRole && (c.icono == 1 || c.icono == 2))
        return iconos_[c.icono - 1];
    return {};
}

void ModeloListado::sort(int columna, Qt::SortOrder orden)
{
    if (columna < 0 || size_t(columna) >= columnas_.size())
        return;
    QCollator espanol(QLocale(QLocale::Spanish, QLocale::Spain));
    espanol.setCaseSensitivity(Qt::CaseInsensitive);
    // With numeric mode off, digits in text compare one by one: "A10" comes before "A9".
    espanol.setNumericMode(false);
    // Takes stored row numbers, the contents of orden_, and compares the cell values rather than
    // the texts that data shows.
    const auto menor = [&](size_t a, size_t b) {
        return CompararValores(celdas_.valor(a, columna), celdas_.valor(b, columna), espanol) < 0;
    };
    emit layoutAboutToBeChanged();
    // Descending swaps the arguments instead of negating the result, which keeps a valid strict
    // order and leaves equal rows in their current order. With values 5, 3, 5 in rows 0, 1, 2,
    // ascending gives 1, 0, 2 and descending 0, 2, 1.
    if (orden == Qt::AscendingOrder)
        std::stable_sort(orden_.begin(), orden_.end(), menor);
    else
        std::stable_sort(orden_.begin(), orden_.end(), [&](size_t a, size_t b) { return menor(b, a); });
    emit layoutChanged();
}

} // namespace brv
