#pragma once
// The three lists the line editors offer on F4 about one article: its nine
// sale prices, the discount percentages of the customer's discount table
// for the article discount types 1 to 5, and its sizes and colours with
// their stock. The article reference is always a bound parameter.

#include <QString>
#include <QStringList>

#include <vector>

namespace dao {
class Database;
}

namespace brv {

// The text of the single row of an empty list.
inline const QString FilaNinguno = QStringLiteral("[Ninguno]");

struct ColumnaTarifa {
    QString titulo;
    int anchoTwips = 0;
    bool derecha = false;
};

struct ListaTarifaDescuento {
    QString prefijoTitulo;               // the caption before "reference - description"
    std::vector<ColumnaTarifa> columnas; // empty for a list number no opener uses
    std::vector<QStringList> filas;
    int preseleccion = -1;               // the row selected in advance (list 2)
};

// The caption and columns of list "1", "2" or "3"; no columns for any other.
ListaTarifaDescuento PrepararListaTarifa(const QString& modelo);

// Fills the rows of the list. For list 2 the discount table is the
// customer's (Clientes), or the supplier's (Proveedores) when
// `codigoProveedor` is set; table 0, none or one outside 1 to 9 reads the
// table 1. A database error is raised with the rows added so far kept; a
// list left without rows then holds the single row "[Ninguno]" (the caller
// adds it after an error too, through CompletarListaVacia).
void CargarFilasTarifa(dao::Database& bd, const QString& modelo, const QString& refArticulo, qint32 codigo,
                       bool codigoProveedor, ListaTarifaDescuento& lista);
void CompletarListaVacia(ListaTarifaDescuento& lista);

} // namespace brv
