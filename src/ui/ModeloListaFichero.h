#pragma once
// The rows of a record window's list `lvLista`: one row per record of the
// table, in key order, each with its key and the values of the list's
// columns.
//
// A table of a hundred thousand records opens at once: the list reads the
// count of the records with the rows at its end (a record window opens on
// its last record), the keys of the others (one walk of the key's index)
// when one of them is first needed, and the values of any other row only
// when the view first shows it, a block of rows at a time by their keys.
// The view's scroll bar spans every record from the start; a row the user
// scrolls to, seeks or clicks is read then.
// A sort asks the table for the keys in the column's order; printing or
// exporting the list reads every row, shown or not.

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
    // is the code, " ¡¡ NO EXISTE !! " when no row has it. Read with the
    // row, through a join.
    QString tablaNombre{};
    QString campoNombre{};
    QString claveNombre = QStringLiteral("Codigo");
    // A value shown with a second one after it, "first - second" (a legal
    // series and its number), or empty while the first is: the second
    // column, read with the row. An empty `campo` reads nothing (a kind
    // whose table lacks the column shows the column empty).
    QString campoUnido{};
};

class ModeloListaFichero : public QAbstractTableModel {
public:
    explicit ModeloListaFichero(QObject* padre = nullptr);

    void fijarColumnas(std::vector<ColumnaFichero> columnas);
    const std::vector<ColumnaFichero>& descripcionColumnas() const { return columnas_; }

    // Replaces the rows by the table's, in the order of `campoClave`: the
    // last rows now, the others' keys and values as they are needed.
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
    // A cell's text; a row not read yet is read now (with its block).
    QString texto(int fila, int columna) const;
    // A row written by the window: appended at the end with these values,
    // or those of row `fila` replaced.
    void anadirFila(const QVariant& clave, const QVariantList& valores);
    void reemplazarFila(int fila, const QVariant& clave, const QVariantList& valores);
    void quitarFila(int fila);
    // How many rows hold their values so far (the others are read when asked for).
    int filasLeidas() const;

    int rowCount(const QModelIndex& padre = QModelIndex()) const override;
    int columnCount(const QModelIndex& padre = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;
    // Orders every row by the column's values (numbers by value, dates by
    // day, texts in Spanish order; equal values by key), as the table gives
    // them. A table that cannot be read leaves the order as it was and says why.
    void sort(int columna, Qt::SortOrder orden = Qt::AscendingOrder) override;
    // Typing in the list seeks by the key's shown text without reading the
    // rows it passes over; other columns are matched as any model does.
    QModelIndexList match(const QModelIndex& inicio, int rol, const QVariant& valor, int cuantos = 1,
                          Qt::MatchFlags opciones = Qt::MatchFlags(Qt::MatchStartsWith | Qt::MatchWrap)) const override;

private:
    class IndiceClaves;
    // One text of a value as the list shows it.
    QString textoCelda(const QVariant& valor, int columna, const QVariant& tipo = QVariant()) const;
    int columnas() const { return int(columnas_.size()); }
    int ancho() const { return columnas() + 1; }
    bool esClave(int columna) const;
    // The values of row `fila` (its key first), read with its block when not yet read.
    const QVariant* celdas(int fila) const;
    void leerBloque(int bloque) const;
    // The columns of a row's read and the tables they come from.
    void prepararLectura();
    // Keeps the values of a row read from the table in `destino` (ancho() of them).
    void guardarFila(const dao::FilaLeida& fila, QVariant* destino) const;
    int nuevaRanura(const QVariant& clave) const;
    // The keys of every record, in an order ("M.[Codigo]", say), from the table.
    std::vector<QVariant> leerClaves(const QString& orden);
    // The keys of the rows before the first one known, read when one of them is needed.
    void completarClaves() const;
    const QVariant& claveEn(int fila) const;
    // Takes out the rows of records that had gone when the keys were read.
    void quitarFilasSinClave();
    void tratarFalloLectura(const std::exception& e) const;

    std::vector<ColumnaFichero> columnas_;
    dao::Database bd_;
    QString tabla_, campoClave_;
    QString selectFilas_; // SELECT … FROM … of a block's rows, before its WHERE
    QString selectConCuenta_; // the same with the table's count as its last column
    int columnasFila_ = 0;    // the columns of a row's read (the count's position)
    bool conNombres_ = false;
    bool conUnidos_ = false;
    std::vector<size_t> deClave_; // columns that show the key itself

    // Every row's key, in the order shown; those before primeraConocida_
    // are read when one of them is first needed.
    mutable std::vector<QVariant> claves_;
    mutable int primeraConocida_ = 0;
    // Per row, where its values are in celdas_ (in blocks of ancho()), -1 until read.
    mutable std::vector<int> ranura_;
    mutable std::vector<QVariant> celdas_;
    mutable bool falloPendiente_ = false; // a failed read is being told; no other is told meanwhile
    mutable int ultimaFila_ = -1; // the row last looked up: the next lookup usually lands beside it
};

} // namespace brv
