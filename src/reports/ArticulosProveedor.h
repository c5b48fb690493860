#pragma once
// What a salon sold, at the point of sale, of one supplier's articles over
// a range of days: for every article whose first supplier it is, the
// quantity and the taxable base (quantity × price × (1 − discount)) of its
// ticket lines in the tickets of the range, one row per article whose
// quantity is above zero, then the total row. The total quantity is the
// exact sum of the rows shown.
//
// The lines are read in one query joined to their tickets and matched to
// the articles by their exact reference.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace dao {
class Database;
}

namespace brv {

struct ArticuloVendido {
    QString Referencia;
    QString Descripcion; // of the last ticket line read
    double Cantidad = 0;
    double Importe = 0;
};

struct ListadoArticulosVendidos {
    std::vector<ArticuloVendido> articulos; // every article of the supplier, in reference order
    bool hayArticulos = false;
    double cantidad = 0; // of the rows shown
    double base = 0;
};

using AvanceArticulos = std::function<void(int porcentaje)>;

// A failed read is thrown.
ListadoArticulosVendidos ListarArticulosVendidos(dao::Database& bd, qint32 proveedor, const QDate& desde,
                                                 const QDate& hasta, const AvanceArticulos& avance = {});

// The grid: the title row ("Referencia", "Descripción", "Cantidad", "Base
// Imponible"), the articles sold and, when the supplier has articles, the
// row "TOTAL", "-", quantity, base.
QList<QStringList> RejillaArticulosVendidos(const ListadoArticulosVendidos& l);

// A quantity as plain number text: no fixed decimals, no thousands separator.
QString CantidadSinFormato(double v);

// The first and last day of the current month, as the window proposes them.
QString FechaInicialPropuesta(const QDate& hoy);
QString FechaFinalPropuesta(const QDate& hoy);

} // namespace brv
