#pragma once
// The rows of a record window's list `lvLista`: one row per record of the
// table, in key order, each with its key and the values of the list's
// columns. A plain table model, so a list of tens of thousands of records
// fills in one scan, and values become text only for the rows on screen.

#include "platform/dao/Dao.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

namespace brv {

// A column of the list: its title, the table column it shows, its width in
// twips, and, for numeric codes, the digits to pad to with zeros (0: none).
struct ColumnaFichero {
    QString titulo;
    QString campo;
    int anchoTwips = 1500;
    int ceros = 0;
    // The list column whose value, row by row, is the FormatearValor kind of
    // this one (an amount in its record's currency); -1 for none.
    int columnaTipo = -1;
    bool derecha = false; // right-aligned (amounts)
    // A code shown with the name it has in another table, "code. name": the
    // name is `campoNombre` of the row of `tablaNombre` whose `claveNombre`
    // is the code, " ¡¡ NO EXISTE !! " when no row has it. Read in the
    // list's own scan.
    QString tablaNombre{};
    QString campoNombre{};
    QString claveNombre = QStringLiteral("Codigo");
    // A value shown with a second one after it, "first - second" (a legal
    // series and its number), or empty while the first is: the second
    // column, read in the same scan. An empty `campo` reads nothing (a kind
    // whose table lacks the column shows the column empty).
    QString campoUnido{};
};

class ModeloListaFichero : public QAbstractTableModel {
public:
    explicit ModeloListaFichero(QObject* padre = nullptr);

    void fijarColumnas(std::vector<ColumnaFichero> columnas);
    const std::vector<ColumnaFichero>& descripcionColumnas() const { return columnas_; }

    // Replaces the rows by the table's, in the order of `campoClave`.
    void cargar(dao::Database& bd, const QString& tabla, const QString& campoClave);

    // The shown texts of a record's values (one per column, in column order).
    QStringList textos(const QVariantList& valores) const;
    // The value of a code column with its name: "code. name", or the code
    // and the missing mark when the name's row does not exist.
    static QString TextoCodigoNombre(const QVariant& codigo, const QVariant& nombre, bool existe);
    // The text of a value with its second one: "F25 - 12", "" while the
    // first is empty or null; whole numbers as plain digits.
    static QString TextoUnido(const QVariant& primero, const QVariant& segundo);

    int filaDeClave(const QVariant& clave) const; // -1 when absent; text keys compare without case
    QVariant clave(int fila) const;
    QString texto(int fila, int columna) const;
    void anadirFila(const QVariant& clave, const QVariantList& valores);
    void reemplazarFila(int fila, const QVariant& clave, const QVariantList& valores);
    void quitarFila(int fila);

    int rowCount(const QModelIndex& padre = QModelIndex()) const override;
    int columnCount(const QModelIndex& padre = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;
    void sort(int columna, Qt::SortOrder orden = Qt::AscendingOrder) override;

private:
    // One text of a value as the list shows it.
    QString textoCelda(const QVariant& valor, int columna, const QVariant& tipo = QVariant()) const;

    int columnas() const { return int(columnas_.size()); }

    std::vector<ColumnaFichero> columnas_;
    int ancho() const { return columnas() + 1; }
    // One block per row: the key, then the value of each column. Texts are
    // made only for the rows the view draws.
    std::vector<QVariant> celdas_;
    mutable int ultimaFila_ = -1; // the row last looked up: the next lookup usually lands beside it
};

} // namespace brv
