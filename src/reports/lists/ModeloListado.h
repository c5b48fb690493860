#pragma once
// The model behind the list window's two views: the built list's columns
// (heading, alignment, sort mark) and its rows, each cell's text as shown
// and the figure it shows. A click on a heading sorts by the figures (a
// number by its value, a date by its day, a text in Spanish order).

#include "reports/lists/ConstruirListado.h"

#include <QAbstractTableModel>

namespace brv {

class ModeloListado : public QAbstractTableModel {
public:
    explicit ModeloListado(QObject* padre = nullptr) : QAbstractTableModel(padre) {}

    void fijar(std::vector<ColumnaListado> columnas, CeldasListado celdas);
    void vaciar() { fijar({}, CeldasListado()); }
    const std::vector<ColumnaListado>& columnas() const { return columnas_; }
    // A cell of the row shown at `fila` ("" and null outside the list).
    QString texto(int fila, int columna) const;
    QVariant valor(int fila, int columna) const;
    // The list as the output routines take it, its rows in the order shown.
    ListaImprimible lista(const FuenteListado& fuente) const;

    // The pictures of the two header marks (1 ascending, 2 descending).
    void fijarIconos(const QVariant& ascendente, const QVariant& descendente);
    // The mark of a heading: 0 none, 1, 2.
    void fijarIcono(int columna, int icono);
    int icono(int columna) const;

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;
    void sort(int columna, Qt::SortOrder orden = Qt::AscendingOrder) override;

private:
    bool dentro(int fila, int columna) const;

    std::vector<ColumnaListado> columnas_;
    CeldasListado celdas_;
    std::vector<size_t> orden_; // the row shown k-th is celdas_'s orden_[k]
    QVariant iconos_[2];
};

} // namespace brv
