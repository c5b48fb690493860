/*
 * Feeds a ListaImprimible to Qt views. setLista swaps the whole list inside a model reset, so
 * attached views drop their old indexes, and data and headerData then answer from it on request.
 * Cells give their text and their column's alignment; other roles come back empty.
 */
#include "compliance/ModeloLista.h"

namespace brv {
namespace {

Qt::Alignment alineacionQt(Alineacion a)
{
    switch (a) {
    case Alineacion::Derecha:
        return Qt::AlignRight | Qt::AlignVCenter;
    case Alineacion::Centro:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case Alineacion::Izquierda:
        break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

} // namespace

ModeloLista::ModeloLista(QObject* padre) : QAbstractTableModel(padre) {}

void ModeloLista::setLista(ListaImprimible lista)
{
    beginResetModel();
    lista_ = std::move(lista);
    endResetModel();
}

// The row is checked here, while the column is left to the row's own texto. The visor's line grid
// holds rows with no texts at all for missing line numbers.
QString ModeloLista::texto(int fila, int columna) const
{
    if (fila < 0 || fila >= lista_.filas.size())
        return {};
    return lista_.filas[fila].texto(columna);
}

int ModeloLista::rowCount(const QModelIndex& padre) const
{
    // A valid parent is a cell, and a table's cells have no children, so both counts must be 0
    // there.
    return padre.isValid() ? 0 : int(lista_.filas.size());
}

int ModeloLista::columnCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : int(lista_.columnas.size());
}

QVariant ModeloLista::data(const QModelIndex& indice, int rol) const
{
    if (!indice.isValid())
        return {};
    if (rol == Qt::DisplayRole)
        return texto(indice.row(), indice.column());
    if (rol == Qt::TextAlignmentRole && indice.column() < lista_.columnas.size())
        return static_cast<int>(alineacionQt(lista_.columnas[indice.column()].alineacion));
    return {};
}

QVariant ModeloLista::headerData(int seccion, Qt::Orientation orientacion, int rol) const
{
    if (orientacion != Qt::Horizontal || seccion < 0 || seccion >= lista_.columnas.size())
        return QAbstractTableModel::headerData(seccion, orientacion, rol);
    if (rol == Qt::DisplayRole)
        return lista_.columnas[seccion].titulo;
    if (rol == Qt::TextAlignmentRole)
        return static_cast<int>(alineacionQt(lista_.columnas[seccion].alineacion));
    return {};
}

} // namespace brv
