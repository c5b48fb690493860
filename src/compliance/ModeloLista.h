#pragma once
// A read-only table model over a list described for printing (columns with
// titles, widths and alignment; rows of shown texts), so that a list window
// shows, prints and exports the very same texts.

#include "core/ListaImprimible.h"

#include <QAbstractTableModel>

namespace brv {

class ModeloLista : public QAbstractTableModel {
public:
    explicit ModeloLista(QObject* padre = nullptr);

    // Replaces the columns and rows.
    void setLista(ListaImprimible lista);
    const ListaImprimible& lista() const { return lista_; }
    // The shown text of a cell ("" outside the list).
    QString texto(int fila, int columna) const;

    int rowCount(const QModelIndex& padre = QModelIndex()) const override;
    int columnCount(const QModelIndex& padre = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;

private:
    ListaImprimible lista_;
};

} // namespace brv
