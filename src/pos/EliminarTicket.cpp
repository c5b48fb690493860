/*
 * Decides whether a stored ticket may be deleted and, if so, removes it with its effect on stock.
 * The check turns the ticket's header and any invoice link into one refusal reason, which the
 * message function words for the screen. The deletion repeats that check inside its transaction,
 * so an answer obtained earlier by the screen is never relied on.
 */
#include "pos/EliminarTicket.h"

#include "compliance/ModControlLog.h"
#include "core/modFormatos.h"
#include "platform/dao/Dao.h"
#include "pos/GuardarTicket.h"
#include "schema/ClasesDocumento.h"

namespace brv {

ComprobacionEliminarTicket ComprobarEliminarTicket(dao::Database& bd, qint64 numero)
{
    ComprobacionEliminarTicket c;
    dao::Recordset t = bd.OpenRecordset(QStringLiteral("SELECT [SerieE], [Facturado], [Aplazado] FROM [Cabecera Tickets de Venta] "
                                                       "WHERE [Numero]=?"),
                                        {numero}, dao::dbOpenSnapshot);
    if (t.Eof()) {
        t.Close();
        c.rechazo = RechazoEliminarTicket::NoExiste;
        return c;
    }
    // A null series reads as an empty text, so it counts as not issued.
    const bool emitido = !t.value(0).toString().isEmpty();
    const bool facturado = t.value(1).toBool();
    const bool aplazado = t.value(2).toBool();
    t.Close();
    if (emitido) {
        c.rechazo = RechazoEliminarTicket::Emitido;
        return c;
    }
    // The document class is tested in the join and not in the WHERE, so a link still blocks the
    // deletion when no invoice header matches; only the date then comes back null. With several
    // links the lowest invoice number is reported.
    dao::Recordset f = bd.OpenRecordset(QStringLiteral("SELECT E.[Numero Factura], F.[Fecha] FROM [Tickets en Facturas de Venta] AS E "
                                                       "LEFT JOIN [Cabecera Facturas de Venta] AS F ON F.[Numero]=E.[Numero Factura] "
                                                       "AND E.[Clase Documento]=? "
                                                       "WHERE E.[Numero Ticket]=? ORDER BY E.[Numero Factura]"),
                                        {kClaseFacturaDefecto, numero}, dao::dbOpenSnapshot);
    // The link is looked at before the invoiced mark because it can name the invoice to the user.
    // A ticket is left permitted only with no series, no link, no invoiced mark and the parked
    // mark set.
    if (!f.Eof()) {
        c.rechazo = RechazoEliminarTicket::EnFactura;
        c.factura = f.value(0).toInt();
        c.fechaFactura = FormatearValor(f.value(1));
    } else if (facturado) {
        c.rechazo = RechazoEliminarTicket::Facturado;
    } else if (!aplazado) {
        // A finished sale stays on the record whatever its series.
        c.rechazo = RechazoEliminarTicket::Terminado;
    }
    f.Close();
    return c;
}

QString TextoRechazoEliminarTicket(const ComprobacionEliminarTicket& c)
{
    switch (c.rechazo) {
    case RechazoEliminarTicket::Ninguno:
        return QString();
    case RechazoEliminarTicket::NoExiste:
        return QStringLiteral("El ticket ya no existe.");
    case RechazoEliminarTicket::Emitido:
        return QStringLiteral("Este documento ya ha sido emitido, no se puede alterar");
    case RechazoEliminarTicket::EnFactura:
        return QStringLiteral("Este ticket está incluído en la factura de venta nº ") + QString::number(c.factura)
               + QStringLiteral("\ncorrespondiente a un cierre de caja del día ") + c.fechaFactura
               + QStringLiteral(".\nPara poder eliminar este ticket ha de eliminar primero dicha factura.");
    case RechazoEliminarTicket::Facturado:
        return QStringLiteral("Imposible eliminar un ticket ya facturado.");
    case RechazoEliminarTicket::Terminado:
        return QStringLiteral("Este ticket está terminado y cobrado: no se puede eliminar.\n"
                              "Para corregirlo, haga un ticket de devolución.");
    }
    // Reached only by a value outside the enumeration.
    return QString();
}

ComprobacionEliminarTicket EliminarTicketGuardado(dao::Database& bd, qint64 numero, qint32 camarero,
                                                  int decimalesCantidad, double totalTicket)
{
    return bd.Transaccion([&]() -> ComprobacionEliminarTicket {
        const ComprobacionEliminarTicket c = ComprobarEliminarTicket(bd, numero);
        // Returning the refusal here ends the transaction body before anything has been written.
        if (!c.permitido())
            return c;
        dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT [Articulo], [Cantidad], [Talla], [Color] FROM "
                                                            "[Lineas Tickets de Venta] WHERE [Numero]=? ORDER BY [Linea]"),
                                             {numero}, dao::dbOpenSnapshot);
        // The lines must be read before they are deleted, as they are the source of the stock to
        // give back. The quantity returned is the one rounded for display, not the raw stored
        // figure.
        for (; !rs.Eof(); rs.MoveNext())
            MoverStockLineaTicket(bd, rs.value(0).toString(),
                                  CantidadTicketMostrada(rs.value(1).toDouble(), decimalesCantidad),
                                  rs.value(2).toString(), rs.value(3).toString(), true);
        rs.Close();
        // Lines go before their header, so at no step does a line exist without its ticket.
        bd.Execute(QStringLiteral("DELETE FROM [Lineas Tickets de Venta] WHERE [Numero]=?"), {numero});
        bd.Execute(QStringLiteral("DELETE FROM [Cabecera Tickets de Venta] WHERE [Numero]=?"), {numero});
        // The log row comes last but still inside the transaction body, so an error thrown while
        // writing it also undoes the stock movements and both deletions.
        registrarLogTicket(LogTicketEliminado(camarero, qint32(numero), totalTicket));
        return c;
    });
}

} // namespace brv
