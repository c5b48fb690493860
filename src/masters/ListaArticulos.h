#pragma once
// The list page of the article window: every article as one row with its
// reference, description, family ("code - name", or the code with the
// not-found mark), stock, last purchase price and price 1 with VAT. Rows hold
// typed values, read in one joined scan of the articles with their families
// and tax types; texts are made only for the rows on screen, and a header
// click sorts by the typed value (numbers as numbers).

#include "platform/dao/Dao.h"

#include <QAbstractTableModel>
#include <QString>

#include <vector>

namespace brv {

struct FilaListaArticulo {
    QString referencia, descripcion;
    qint32 familia = 0;
    QString nombreFamilia;
    bool familiaExiste = false;
    double stock = 0, ultimoPrecio = 0, pvp1ConIva = 0;
};

class ModeloListaArticulos : public QAbstractTableModel {
public:
    enum Columna { Referencia, Descripcion, Familia, Stock, UltimoPrecio, PVP1ConIva, NumColumnas };

    explicit ModeloListaArticulos(QObject* padre = nullptr);

    // Replaces the rows by every article, ordered by reference or by
    // description (then reference) as the window walks its table. Raises the
    // database's error when the scan fails.
    void CargarListaArticulos(dao::Database& bd, bool porDescripcion);
    bool cargada() const { return cargada_; }

    // The window's own save and delete keep the rows in step: the article's
    // row read again (added at the end when new, removed when gone), or removed.
    void actualizarFila(dao::Database& bd, const QString& referencia);
    void quitarFila(const QString& referencia);

    const FilaListaArticulo& fila(int i) const { return filas_[std::size_t(i)]; }
    // The first row of that reference (without case); -1 when none.
    int filaDeReferencia(const QString& referencia) const;
    // The column that carries the order mark and its direction.
    int columnaOrden() const { return columnaOrden_; }
    Qt::SortOrder orden() const { return orden_; }
    // A header click: descending when the column is ascending, else ascending.
    void ordenarPorColumna(int columna);

    // The text a cell shows.
    QString texto(int fila, int columna) const;
    // The width of a column in twips.
    static int anchoTwips(int columna);

    int rowCount(const QModelIndex& padre = QModelIndex()) const override;
    int columnCount(const QModelIndex& padre = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;
    void sort(int columna, Qt::SortOrder orden = Qt::AscendingOrder) override;

private:
    std::vector<FilaListaArticulo> filas_;
    bool cargada_ = false;
    int columnaOrden_ = Referencia;
    Qt::SortOrder orden_ = Qt::AscendingOrder;
};

// The joined scan both the list and its floor read: reference, description,
// family code, family name (Null when none), stock, last purchase price,
// price 1 and the tax type's rate (Null when none).
QString ConsultaListaArticulos(bool porDescripcion);

} // namespace brv
