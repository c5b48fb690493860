#pragma once
// The preview of a sheet loaded for import, as a table model: its column
// names as the horizontal header, the sheet's row numbers as the vertical
// one, each data cell as the import shows it (TextoCelda).

#include "accounting/import/ImportarExternos.h"

#include <QAbstractTableModel>

namespace brv::importacion {

class ModeloHojaOrigen : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit ModeloHojaOrigen(QObject* padre = nullptr) : QAbstractTableModel(padre) {}

    // Shows another sheet (or none).
    void mostrar(HojaOrigen hoja);
    const HojaOrigen& hoja() const { return hoja_; }

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;

private:
    HojaOrigen hoja_;
};

} // namespace brv::importacion
