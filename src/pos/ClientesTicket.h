#pragma once
// Every customer of the company as a list the point of sale searches: one
// entry per customer ("code - legal name") in code order, narrowed by the
// words typed (each must appear in the entry, whatever the letter case or
// accents). The list holds the codes and names only, so tens of thousands
// of customers load in a moment and a search runs on each key.

#include <QAbstractListModel>
#include <QString>

#include <vector>

namespace dao {
class Database;
}

namespace brv {

class ModeloClientesTicket : public QAbstractListModel {
    Q_OBJECT
public:
    explicit ModeloClientesTicket(QObject* padre = nullptr);

    // Loads every customer; a failed query is raised and leaves the list empty.
    void Cargar(dao::Database& bd);
    // Adds a customer after the others (the list is not sorted again) and
    // answers its position among all customers.
    int Anadir(qint32 codigo, const QString& nombre);

    // Shows only the customers whose entry holds every word of the text.
    void Filtrar(const QString& texto);
    QString Filtro() const { return filtro_; }

    int rowCount(const QModelIndex& padre = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;

    // All customers, whatever the filter shows.
    int Total() const { return int(clientes_.size()); }
    qint32 Codigo(int posicion) const { return clientes_[size_t(posicion)].codigo; }
    QString Entrada(int posicion) const;
    // The position among all customers of the first one with that code; -1 if none.
    int PosicionDeCodigo(qint32 codigo) const;
    // The position among all customers of a row of the filtered list.
    int PosicionDeFila(int fila) const { return visibles_[size_t(fila)]; }
    // The row of the filtered list showing that position; -1 when filtered out.
    int FilaDePosicion(int posicion) const;

    // The text compared by the search: lower case without accents.
    static QString Plegar(const QString& texto);

private:
    struct Cliente {
        qint32 codigo;
        QString nombre;
        QString clave; // the entry, folded
    };
    std::vector<Cliente> clientes_;
    std::vector<int> visibles_;
    QString filtro_;
};

} // namespace brv
