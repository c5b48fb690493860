/*
 * Serves a loaded sheet to Qt views: mostrar replaces the whole sheet inside a model reset, and
 * the other methods answer from that stored sheet.
 */
#include "accounting/import/ModeloHojaOrigen.h"

namespace brv::importacion {

void ModeloHojaOrigen::mostrar(HojaOrigen hoja)
{
    beginResetModel();
    hoja_ = std::move(hoja);
    endResetModel();
}

int ModeloHojaOrigen::rowCount(const QModelIndex& padre) const
{
    // A table has no child rows, so a valid parent gets zero here and in columnCount.
    return padre.isValid() ? 0 : int(hoja_.numeroFilas());
}

int ModeloHojaOrigen::columnCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : int(hoja_.columnas.size());
}

QVariant ModeloHojaOrigen::data(const QModelIndex& indice, int rol) const
{
    if (rol != Qt::DisplayRole || !indice.isValid())
        return {};
    return TextoCelda(hoja_.celda(size_t(indice.row()), indice.column()));
}

QVariant ModeloHojaOrigen::headerData(int seccion, Qt::Orientation orientacion, int rol) const
{
    if (rol != Qt::DisplayRole)
        return {};
    if (orientacion == Qt::Horizontal)
        return hoja_.columnas.value(seccion);
    return hoja_.filaHoja(size_t(seccion));
}

} // namespace brv::importacion
