#pragma once
// A customer's ticket history: every line of every ticket of the customer,
// newest ticket date first, one fixed-width text row of 80 characters per
// line (date, family, description, unit price), closed by a summary row with
// the sum of the lines' amounts; and the detail of one ticket (its payments,
// total, change and lines).
//
// No sale is left out: a line whose article is not in "Articulos", or whose
// article's family is not in "Familias" (a free-text line, an article since
// deleted), is listed with an empty family and counted in the sum. The sum
// adds what each line charged (quantity × price less its discount, in the
// main currency, as the totals engine works a line out), not its unit price.
// Every read that fails throws, so that the window says so instead of
// showing a short list.

#include "platform/dao/Dao.h"
#include "printing/modTotales.h"

#include <QAbstractListModel>
#include <QDate>

#include <optional>
#include <vector>

namespace brv {

// The width of each part of a row, in characters.
inline constexpr int kAnchoFamiliaHistorico = 20;
inline constexpr int kAnchoDescripcionHistorico = 30;
inline constexpr int kAnchoPrecioHistorico = 11;

struct LineaHistorico {
    qint32 numero = 0; // the ticket
    QDate fecha;
    QString familia;     // "" when the article or its family is missing
    QString descripcion;
    double precio = 0;   // the unit price as stored
    double importe = 0;  // what the line charged, in the main currency
};

struct HistoricoCliente {
    std::vector<LineaHistorico> lineas; // newest ticket date first
    double suma = 0;                    // of the lines' amounts
};

// The lines of the customer's tickets: newest date first, then the newest
// ticket of a day, each ticket's lines in their order.
HistoricoCliente LeerHistoricoCliente(dao::Database& bd, const AjustesImportes& ajustes, qint32 cliente);

// The row of one line: the date "dd-mm-yyyy", " - ", the first 20 characters
// of the family, " - ", the last 30 of the description, " - ", the price in
// the main currency's format right-aligned in 11 (a longer one is written
// whole).
QString FilaHistorico(const LineaHistorico& linea);
// The summary row: that date, "Historico", "Resumen" and the sum, laid out alike.
QString FilaResumenHistorico(const QDate& hoy, double suma);

// The rows of lstHistorico: one per line, then the summary row (none when
// there is no line). Each row's text is made when the list shows it.
class ModeloHistoricoClientes : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void Poner(HistoricoCliente historico, const QDate& hoy);
    void Vaciar();

    int rowCount(const QModelIndex& padre = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;

    const HistoricoCliente& Historico() const { return historico_; }
    // The text of a row, as the list shows it.
    QString Texto(int fila) const;
    // The ticket of the line shown in the row; nothing for the summary row.
    std::optional<qint32> NumeroTicket(int fila) const;

private:
    HistoricoCliente historico_;
    QString resumen_;
};

// One line of a ticket as the detail grid shows it.
struct LineaDetalleTicket {
    QString articulo;
    QString descripcion;
    QString cantidad; // in the amount format
    QString precio;
    QString total;    // quantity × price, before the line's discount
};

// The detail of one ticket, every value as its label shows it.
struct DetalleTicket {
    QString numero;
    QString fecha;      // the not-found mark when the ticket is not there
    QString formaPago1;
    QString entrega1;
    QString formaPago2;
    QString entrega2;   // "" when nothing was given with it
    QString total;
    QString cambio;     // "" when the payments match the total
    std::vector<LineaDetalleTicket> lineas;
};

// Reads the ticket: its header, its total from the totals engine and its
// lines in their order. The change is what the shown payments add up to
// less the shown total (negative when less was given).
DetalleTicket LeerDetalleTicket(dao::Database& bd, const AjustesImportes& ajustes, qint32 numero);

} // namespace brv
