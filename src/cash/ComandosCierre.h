#pragma once
// The rules of the closing window's commands that need no window: the
// confirmation of the closing, the settings its commands read (the Z report
// choice and the LROE step), what a Cashlogy machine's reply to the closing
// command means, the highlight of one ticket of the list, and the list in
// the window's order for the screen.
//
// The highlight is a mark on the screen and nothing more: its total ("Total
// Destacado", which leaves the ticket's first line out) is refused for
// issued tickets, and it never reaches a figure, a print, a saved list or
// a stored total. The list is printed and saved from the closing's own rows.

#include "cash/ModeloCierreCaja.h"
#include "platform/dao/Dao.h"

#include <QHash>
#include <QSortFilterProxyModel>
#include <QString>

namespace brv {

// ---- Confirmation -----------------------------------------------------------

inline const QString kTituloConfirmarCierre = QStringLiteral("Confirmar Cierre de Caja");
// "¿Desea Cerrar la caja?" and the warning that a closing cannot be undone.
QString TextoConfirmarCierre();

// ---- Settings of the commands -----------------------------------------------

// Opciones\ImprimirZ as the Z check box starts: empty means ticked,
// otherwise the stored number (0 unticked). A text that is no whole number
// throws: the window's load stops there, as with any load failure.
bool ImprimirZInicial(const QString& ajuste);
// tBai\foral: the LROE batch of the tickets follows a closing only for the
// number 1. Empty, any other number and a text that is no number skip it.
bool PasoLroeTickets(const QString& foral);

// ---- The Cashlogy closing ---------------------------------------------------

enum class RespuestaCierreCashlogy {
    Esperando,    // nothing yet
    Cerrar,       // "WR:LEVEL": the closing goes ahead
    Rechazada,    // any other reply of the machine
    SinRespuesta, // the link got no reply in its time, or lost the link
};
RespuestaCierreCashlogy ClasificarRespuestaCierreCashlogy(const QString& respuesta);
// What the user is told when the machine did not let the till close: its
// reply named, or that it did not answer.
QString TextoCierreCashlogyNoHecho(const QString& respuesta);
inline const QString kCashlogyNoIniciado = QStringLiteral("cajón no iniciado espere a que se conecte ");

// ---- Highlight of a ticket --------------------------------------------------

inline const QString kMarcaDestacado = QStringLiteral("Destacado");
// Why that row of the list cannot be highlighted; "" when it can. Only
// ticket rows carry a ticket's total, and an issued ticket (one that
// carries a legal series) is refused. A database failure is raised.
QString MotivoNoDestacar(dao::Database& bd, const FilaCierreCaja& fila);
// The highlighted total of a ticket, in the main currency.
double TotalDestacadoTicket(dao::Database& bd, qint32 numero, const AjustesImportes& ajustes);

// ---- The list as the window shows it ----------------------------------------

// The closing list for the screen: sorted by one column as text (numbers
// and dates by their characters), and with the highlight of some rows in
// the two columns after "Descripción" (the mark, then the total). The rows
// of the closing and their figures stay in the source model untouched; a
// rebuilt list drops every highlight.
class ListaCierrePantalla : public QSortFilterProxyModel {
public:
    explicit ListaCierrePantalla(ModeloCierreCaja* fuente, QObject* padre = nullptr);

    // Highlights the source row with that total text; drops it when given "".
    void destacar(int filaFuente, const QString& total);
    bool destacada(int filaFuente) const { return destacados_.contains(filaFuente); }
    // The source row of a row on the screen; -1 for none.
    int filaFuente(int filaPantalla) const;

    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;

private:
    QHash<int, QString> destacados_;
};

// The sort order that a click on a column header gives: the first click on
// a column sorts it ascending, each further click on it reverses the order.
struct OrdenColumnaCierre {
    int columna = -1;
    Qt::SortOrder orden = Qt::AscendingOrder;
    void pulsar(int nueva);
};

} // namespace brv
