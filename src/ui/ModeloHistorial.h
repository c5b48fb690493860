#pragma once
// The model behind a history list: each row's texts as shown, the value it
// sorts by in each column (the number or the date, not the text), and the
// figure it came from. A click on a column header sorts by that column's
// values, descending when it was ascending.

#include <QAbstractTableModel>
#include <QStringList>
#include <QVariantList>

#include <vector>

namespace brv {

class ModeloHistorial : public QAbstractTableModel {
    Q_OBJECT

public:
    struct Fila {
        QStringList textos;
        QVariantList claves; // sort values, one per column (a missing one sorts as its text)
        int origen = -1;     // position of the row's figure in the tab's data; -1 none
    };

    explicit ModeloHistorial(QObject* padre = nullptr) : QAbstractTableModel(padre) {}

    // `numericas`, when given, names the columns whose texts are whole
    // numbers: a row without a sort value there sorts by its text's number.
    void fijarColumnas(const QStringList& titulos, const std::vector<bool>& derecha,
                       const std::vector<bool>& numericas = {});
    void fijarFilas(std::vector<Fila> filas);
    // The rows set come already sorted by that column: a click on its header
    // then sorts the other way.
    void ordenadaPor(int columna, Qt::SortOrder orden)
    {
        columnaOrden_ = columna;
        orden_ = orden;
    }
    void vaciar() { fijarFilas({}); }
    const Fila& fila(int r) const { return filas_[size_t(r)]; }
    int columnaOrden() const { return columnaOrden_; }

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override;
    void sort(int columna, Qt::SortOrder orden = Qt::AscendingOrder) override;

private:
    QStringList titulos_;
    std::vector<bool> derecha_;
    std::vector<bool> numericas_;
    std::vector<Fila> filas_;
    int columnaOrden_ = -1;
    Qt::SortOrder orden_ = Qt::AscendingOrder;
};

} // namespace brv
