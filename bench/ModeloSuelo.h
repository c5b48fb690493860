#pragma once
// The floor's side of a list benchmark: plain rows under a table model that
// shows nothing, so a bare view over it costs what a view costs and no more.

#include <QAbstractTableModel>

#include <vector>

namespace bench {

template <class Fila, int Columnas>
class ModeloSuelo : public QAbstractTableModel {
public:
    std::vector<Fila> filas;
    void poner(std::vector<Fila> f)
    {
        beginResetModel();
        filas = std::move(f);
        endResetModel();
    }
    int rowCount(const QModelIndex& = QModelIndex()) const override { return int(filas.size()); }
    int columnCount(const QModelIndex& = QModelIndex()) const override { return Columnas; }
    QVariant data(const QModelIndex&, int) const override { return {}; }
};

} // namespace bench
