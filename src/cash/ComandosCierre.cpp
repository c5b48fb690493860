/*
 * Decides what the closing window's commands may do and what they tell the user, and puts the
 * closing list on the screen. Settings and the Cashlogy reply arrive as text and become a flag, a
 * class of reply or a message. For a highlight, MotivoNoDestacar is asked first,
 * TotalDestacadoTicket then gives the amount, and the list's destacar shows its text. The proxy
 * keeps highlights by source row, so sorting does not detach them from their tickets.
 */
#include "cash/ComandosCierre.h"

#include "cash/devices/Cashlogy.h"
#include "compliance/v10.h"
#include "platform/Errores.h"
#include "printing/modImportes.h"

namespace brv {

QString TextoConfirmarCierre()
{
    return QString(13, QLatin1Char(' ')) + QStringLiteral("¿Desea Cerrar la caja? \r\nUna vez Cerrada, no se puede deshacer");
}

// Spaces around the number are ignored: " 0 " starts unticked, "-1" ticked, and "1.5" throws. A
// text of spaces alone counts as empty.
bool ImprimirZInicial(const QString& ajuste)
{
    const QString t = ajuste.trimmed();
    if (t.isEmpty())
        return true;
    bool ok = false;
    const int valor = t.toInt(&ok);
    if (!ok)
        throw ErrorNumerado(13, QStringLiteral("No coinciden los tipos: Opciones\\ImprimirZ vale «%1».").arg(ajuste));
    return valor != 0;
}

bool PasoLroeTickets(const QString& foral)
{
    bool ok = false;
    // Read as a decimal number, so "1" and "1.0" both turn the step on.
    const double valor = foral.trimmed().toDouble(&ok);
    return ok && valor == 1;
}

RespuestaCierreCashlogy ClasificarRespuestaCierreCashlogy(const QString& respuesta)
{
    if (respuesta.isEmpty())
        return RespuestaCierreCashlogy::Esperando;
    if (respuesta == QLatin1String("WR:LEVEL"))
        return RespuestaCierreCashlogy::Cerrar;
    // These two texts stand for the state of the link. They must be tested before the final
    // return, which would otherwise report them as replies of the machine.
    if (respuesta == EstadoSinRespuesta || respuesta == EstadoEnlacePerdido)
        return RespuestaCierreCashlogy::SinRespuesta;
    return RespuestaCierreCashlogy::Rechazada;
}

QString TextoCierreCashlogyNoHecho(const QString& respuesta)
{
    // An empty reply classes as still waiting, but once the closing has been given up it means no
    // answer, so it is added here.
    if (ClasificarRespuestaCierreCashlogy(respuesta) == RespuestaCierreCashlogy::SinRespuesta || respuesta.isEmpty())
        return QStringLiteral("El cajón Cashlogy no ha respondido a la orden de cierre.\nLa caja no se ha cerrado.");
    return QStringLiteral("El cajón Cashlogy ha respondido «") + respuesta +
           QStringLiteral("» a la orden de cierre.\nLa caja no se ha cerrado.");
}

QString MotivoNoDestacar(dao::Database& bd, const FilaCierreCaja& fila)
{
    // Comes before the series lookup, which would otherwise search the tickets for the number of
    // another kind of document.
    if (fila.clase != ClaseFilaCierre::Ticket)
        return QStringLiteral("Sólo se puede destacar un ticket de venta.");
    if (serieDocumento(bd, fila.numero, QStringLiteral("Tickets de Venta")))
        return QStringLiteral("Este ticket ya ha sido emitido: no se puede destacar.");
    return {};
}

// Makes no check of its own that the ticket may be highlighted; the caller asks MotivoNoDestacar
// first.
double TotalDestacadoTicket(dao::Database& bd, qint32 numero, const AjustesImportes& ajustes)
{
    const QString total = QStringLiteral("Total Destacado");
    return TotalNombrado(calcula_documento_cierre_caja(bd, numero, QStringLiteral("Tickets de Venta"), ajustes, {}, true),
                         total, ajustes)
        .valor;
}

// ---- The list on the screen -------------------------------------------------

ListaCierrePantalla::ListaCierrePantalla(ModeloCierreCaja* fuente, QObject* padre) : QSortFilterProxyModel(padre)
{
    setSourceModel(fuente);
    // Sorting compares the source model's text, so "10" comes before "9" and a highlight does not
    // move its row.
    setSortRole(Qt::DisplayRole);
    setSortLocaleAware(false);
    // A rebuilt list keeps the order last chosen.
    setDynamicSortFilter(true);
    // Highlights are keyed by source row number, and after a reset the same number may be another
    // document.
    connect(fuente, &QAbstractItemModel::modelReset, this, [this] { destacados_.clear(); });
}

void ListaCierrePantalla::destacar(int filaFuente, const QString& total)
{
    if (total.isEmpty())
        destacados_.remove(filaFuente);
    else
        destacados_.insert(filaFuente, total);
    // The source model has not changed and announces nothing, so the proxy itself reports the
    // cells to repaint, at their place in the current order.
    const QModelIndex desde = mapFromSource(sourceModel()->index(filaFuente, ccVacia));
    const QModelIndex hasta = mapFromSource(sourceModel()->index(filaFuente, ccBase0));
    emit dataChanged(desde, hasta);
}

int ListaCierrePantalla::filaFuente(int filaPantalla) const
{
    if (filaPantalla < 0 || filaPantalla >= rowCount())
        return -1;
    return mapToSource(index(filaPantalla, 0)).row();
}

QVariant ListaCierrePantalla::data(const QModelIndex& indice, int rol) const
{
    if (indice.isValid() && (indice.column() == ccVacia || indice.column() == ccBase0)) {
        // The screen row is mapped back first, because destacados_ holds source rows. Other roles,
        // and rows without a mark, fall through to the base class.
        const int f = mapToSource(indice).row();
        const auto marca = destacados_.constFind(f);
        if (marca != destacados_.constEnd()) {
            if (rol == Qt::DisplayRole)
                return indice.column() == ccVacia ? kMarcaDestacado : marca.value();
            if (rol == Qt::TextAlignmentRole && indice.column() == ccBase0)
                return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        }
    }
    return QSortFilterProxyModel::data(indice, rol);
}

// Clicking columns 3, 3, 3, 5 gives ascending, descending, ascending, ascending. The initial
// column of -1 matches no header, so the first click sorts ascending.
void OrdenColumnaCierre::pulsar(int nueva)
{
    if (nueva == columna && orden == Qt::AscendingOrder) {
        orden = Qt::DescendingOrder;
        return;
    }
    columna = nueva;
    orden = Qt::AscendingOrder;
}

} // namespace brv
