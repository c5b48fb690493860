#pragma once
// The three history lists, without their windows: the ticket-operation log
// (Logusuarios), the document snapshots (Historico_Cabecera) and the user
// accesses (LogControlModificaciones). Each is read for a range of whole
// days and its filters, with every value bound as a parameter, and comes
// back as the columns and shown texts of its window's list.

#include "core/ListaImprimible.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace dao {
class Database;
}

namespace brv {

enum class ClaseHistorico { LogTickets, Documentos, Accesos };

// What differs between the three windows, besides their filters.
struct DefinicionHistorico {
    QString caption;          // window caption, also the export file's name
    QString tabla;
    QString tituloImpresion;  // first heading line of the printed list
};
const DefinicionHistorico& Definicion(ClaseHistorico clase);

// The filters; each window uses its own.
struct FiltroHistorico {
    QDate desde;                          // first day of the range
    QDate hasta;                          // last day of the range, whole
    int operacion = 0;                    // log: the operation code, 0 for all
    std::optional<qint32> camarero;       // log: the employee's code
    std::optional<QString> tipoDocumento; // snapshots: the document kind
    std::optional<qint32> numero;         // snapshots: the document number
    std::optional<QString> evento;        // accesses: the event
    std::optional<QString> usuario;       // accesses: the user
};

// The operation names by code, 0 ("Todos") to 8; the log's operation filter
// offers codes 0 to 7.
const QStringList& NombresOperacion();
constexpr int kOperacionesFiltro = 8;
// The name of an operation code; "" for a code without one.
QString NombreOperacion(int codigo);

// The rows of a list and, for the log, the sum of its totals.
struct ResultadoHistorico {
    ListaImprimible lista;         // columns and rows as the window shows them
    std::optional<double> suma;    // log with rows: sum of Total
    QString textoTotal;            // the sum as shown ("" without one)
};

// The columns of a list with no rows (titles, widths in twips, alignment).
ListaImprimible ColumnasHistorico(ClaseHistorico clase);

// Reads the list for the filters on `bd`, in the window's order. The log's
// list ends, when it has rows, with a row of "-----" and a row of the sum,
// both in the last column. A failed query is thrown.
ResultadoHistorico CargarHistorico(dao::Database& bd, ClaseHistorico clase, const FiltroHistorico& filtro);

// The entries of the filters: "Todos" followed by each distinct value of the
// column (kinds of snapshots, events and users of the accesses), and for the
// log "X - Todos" followed by "code - name" of each employee.
QStringList ValoresFiltroHistorico(dao::Database& bd, const QString& tabla, const QString& columna);
QStringList EntradasCamareros();

// The first and last day of the month of `dia`.
QDate PrimerDiaMes(const QDate& dia);
QDate UltimoDiaMes(const QDate& dia);

} // namespace brv
