#include "reports/lists/ModeloListado.h"

#include "core/modFormatos.h"

#include <QCollator>

#include <algorithm>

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

void ModeloListado::fijar(std::vector<ColumnaListado> columnas, std::vector<FilaListado> filas)
{
    beginResetModel();
    columnas_ = std::move(columnas);
    filas_ = std::move(filas);
    endResetModel();
}

QString ModeloListado::texto(int fila, int columna) const
{
    if (fila < 0 || size_t(fila) >= filas_.size())
        return {};
    return filas_[size_t(fila)].textos.value(columna);
}

void ModeloListado::fijarIconos(const QVariant& ascendente, const QVariant& descendente)
{
    iconos_[0] = ascendente;
    iconos_[1] = descendente;
}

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
    return padre.isValid() ? 0 : int(filas_.size());
}

int ModeloListado::columnCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : int(columnas_.size());
}

QVariant ModeloListado::data(const QModelIndex& indice, int rol) const
{
    if (!indice.isValid() || size_t(indice.row()) >= filas_.size() || size_t(indice.column()) >= columnas_.size())
        return {};
    if (rol == Qt::DisplayRole)
        return filas_[size_t(indice.row())].textos.value(indice.column());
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
    espanol.setNumericMode(false);
    const auto menor = [&](const FilaListado& a, const FilaListado& b) {
        return CompararValores(a.valores.value(columna), b.valores.value(columna), espanol) < 0;
    };
    emit layoutAboutToBeChanged();
    if (orden == Qt::AscendingOrder)
        std::stable_sort(filas_.begin(), filas_.end(), menor);
    else
        std::stable_sort(filas_.begin(), filas_.end(),
                         [&](const FilaListado& a, const FilaListado& b) { return menor(b, a); });
    emit layoutChanged();
}

} // namespace brv
