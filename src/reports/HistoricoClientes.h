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
//
// The walk-in customer of an old salon has hundreds of thousands of lines:
// the list opens on its tickets and their line counts alone (read from the
// indexes, no texts), reads the texts of a block of rows when the view first
// shows them, and adds up the amounts when the summary row is first shown.
// A read that fails throws, or, once the list is open, is told and leaves
// its rows (or the sum) blank until it is read again.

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
// The rows whose texts are read together.
inline constexpr int kFilasBloqueHistorico = 50;

struct LineaHistorico {
    qint32 numero = 0; // the ticket
    QDate fecha;
    QString familia;     // "" when the article or its family is missing
    QString descripcion;
    double precio = 0;   // the unit price as stored
};

// A ticket of the history and how many lines it has.
struct TicketHistorico {
    qint32 numero = 0;
    int lineas = 0;
};

// The customer's tickets with lines, in the list's order: newest date
// first, then the newest ticket of a day.
std::vector<TicketHistorico> LeerTicketsHistorico(dao::Database& bd, qint32 cliente);
// The lines of these tickets, each ticket's in their order, the tickets in
// the order given.
std::vector<LineaHistorico> LeerLineasHistorico(dao::Database& bd, const std::vector<qint32>& numeros);
// The sum of the amounts of the lines of the customer's tickets numbered up
// to `hastaNumero`, each as the totals engine works it out in the main
// currency; read from the indexes, without the lines' texts.
double SumaHistoricoCliente(dao::Database& bd, const AjustesImportes& ajustes, qint32 cliente, qint32 hastaNumero);

// The row of one line: the date "dd-mm-yyyy", " - ", the first 20 characters
// of the family, " - ", the last 30 of the description, " - ", the price in
// the main currency's format right-aligned in 11 (a longer one is written
// whole).
QString FilaLineaHistorico(const LineaHistorico& linea);
// The summary row: that date, "Historico", "Resumen" and the sum, laid out
// alike; without a sum (it could not be read), the amount is left blank.
QString FilaResumenHistorico(const QDate& hoy, std::optional<double> suma);

// The rows of lstHistorico: one per line, then the summary row (none when
// there is no line). The texts of a block of rows are read when the list
// first shows one of them; the sum when it first shows the summary row.
//
// A customer with few tickets has them counted at once. One with many (the
// walk-in customer) has the first block of rows read at once, newest first,
// and shown; the rest of the tickets are then counted a stretch at a time
// while the window waits for the user, and when the last stretch is in,
// every line's row and the summary row join the list. A stretch that
// cannot be read is told and empties the list, never leaving it short.
class ModeloHistoricoClientes : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // Customers with this many tickets or more are counted a stretch at a
    // time, of this many tickets each.
    static constexpr int kTicketsMuchos = 5000;
    static constexpr int kTicketsTramo = 5000;

    // Replaces the rows by the customer's; throws when the tickets cannot
    // be read (the rows are then left empty).
    void Cargar(dao::Database& bd, const AjustesImportes& ajustes, qint32 cliente, const QDate& hoy);
    void Vaciar();
    // The thresholds above, for a list over a few tickets.
    void FijarTramos(int muchos, int tramo);

    // Whether every ticket is counted (the rows are every line's, the
    // summary row is there).
    bool Completo() const { return completo_; }
    // Counts the stretches left now; false when one could not be read.
    bool TerminarCarga();

    int rowCount(const QModelIndex& padre = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;

    // The lines listed (the rows but the summary), every line once complete.
    int Lineas() const { return completo_ ? lineas_ : int(primeras_.size()); }
    // The text of a row, as the list shows it (read now when not read yet;
    // blank when that read fails).
    QString Texto(int fila) const;
    // The sum of the summary row, read now when not read yet; nothing while
    // not complete, when there is no line, or when the read fails.
    std::optional<double> Suma() const;
    // The ticket of the line shown in the row; nothing for the summary row.
    std::optional<qint32> NumeroTicket(int fila) const;
    // How many line rows hold their texts so far.
    int FilasLeidas() const;

signals:
    // Every ticket is counted, or a stretch failed (the list is then empty).
    void cargaTerminada();

private:
    struct TicketLeido {
        qint32 numero;
        QVariant fecha;
        int lineas;
    };
    // The ticket (its position in tickets_) of a line row.
    size_t ticketDeFila(int fila) const;
    void leerBloque(int bloque) const;
    void tratarFalloLectura(const std::exception& e) const;
    // Reads the next stretch; true when it was the last.
    bool leerTramo();
    void programarTramo();
    // A stretch that could not be read: told, and the list emptied.
    void abandonarCarga(const std::exception& e);
    void ponerTickets(std::vector<TicketHistorico> tickets);

    dao::Database bd_;
    AjustesImportes ajustes_;
    qint32 cliente_ = 0;
    QDate hoy_;
    int muchos_ = kTicketsMuchos, tramo_ = kTicketsTramo;
    bool completo_ = false;
    int generacion_ = 0; // a stretch scheduled for an earlier load reads nothing
    std::vector<LineaHistorico> primeras_; // the first rows, shown while the tickets are counted
    std::vector<TicketLeido> leidos_;      // the stretches read so far, in number order
    std::vector<TicketHistorico> tickets_;
    std::vector<int> primeraFila_; // per ticket, the row of its first line
    int lineas_ = 0;
    qint32 ultimoNumero_ = 0; // the highest ticket listed: the sum takes no ticket made since
    mutable std::vector<std::vector<QString>> bloques_; // the rows' texts, per block; empty until read
    mutable std::optional<double> suma_;
    mutable bool falloPendiente_ = false; // a failed read is being told; no other is told meanwhile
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
