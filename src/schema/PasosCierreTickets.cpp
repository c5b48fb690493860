// Upgrade step of the till's records: a ticket header keeps the number of
// the cash closing that took it ("Historico", -1 while no closing has), as
// the receipts, payments, income and expenses do, so that a past closing
// and the closing history find exactly the tickets the closing counted. A
// closing's number ranges cannot tell them: a ticket parked before a closing
// and paid after it lies inside that closing's range and was never in it.
//
// The tickets closed before the mark existed get it from the closings that
// took them: each closing, in the order they were made, stamps the tickets
// of its till and of its ticket ranges that a closing took and that no
// earlier closing stamped. Until then a closing took every pending ticket of
// its till, parked ones too, so the ranges of one till's closings never
// shared a closed ticket.

#include "schema/Esquema.h"
#include "schema/HerramientasPasos.h"
#include "schema/Pasos.h"
#include "schema/modActualizaciones.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace brv {

namespace {

// A ticket number stored as text in a closing's range; nothing when the
// text holds no whole number.
std::optional<qint32> NumeroRango(const QVariant& v)
{
    bool ok = false;
    const qint32 n = v.isNull() ? 0 : v.toString().trimmed().toInt(&ok);
    return ok ? std::optional<qint32>(n) : std::nullopt;
}

struct RangoCierre {
    qint32 numero = 0, caja = 0, primero = 0, ultimo = 0;
};

} // namespace

void AnadirCierreTickets(dao::Database& bd)
{
    const QString tickets = QStringLiteral("Cabecera Tickets de Venta");
    if (!pasos::HayTabla(bd, tickets))
        return;
    if (!pasos::AnadirColumna(bd, tickets, esquema::ConDefecto(esquema::Largo(QStringLiteral("Historico")),
                                                               QStringLiteral("-1"))))
        return;
    bd.Execute(QStringLiteral("UPDATE [Cabecera Tickets de Venta] SET [Historico]=-1"));
    // A company without closings, or whose tickets never kept their till and
    // closing mark, has no closed ticket to stamp.
    if (!pasos::HayTabla(bd, QStringLiteral("Histórico Cierres Caja")))
        return;
    for (const char* c : {"Caja", "Facturado", "Documento"})
        if (!pasos::HayColumna(bd, tickets, QString::fromUtf8(c)))
            return;
    std::vector<RangoCierre> cierres;
    {
        dao::Recordset rs = bd.OpenRecordset(
            QStringLiteral("SELECT [Numero], [Caja], [Ticket Inicial Efectivo], [Ticket Final Efectivo], "
                           "[Ticket Inicial Tarjeta], [Ticket Final Tarjeta] FROM [Histórico Cierres Caja] "
                           "ORDER BY [Numero]"),
            dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            std::optional<qint32> primero, ultimo;
            for (int c : {2, 4})
                if (const std::optional<qint32> n = NumeroRango(rs.value(c)))
                    primero = std::min(primero.value_or(*n), *n);
            for (int c : {3, 5})
                if (const std::optional<qint32> n = NumeroRango(rs.value(c)))
                    ultimo = std::max(ultimo.value_or(*n), *n);
            if (primero && ultimo)
                cierres.push_back({rs.value(0).toInt(), rs.value(1).toInt(), *primero, *ultimo});
        }
    }
    const QString sello = SentenciaSelloCierreAnterior();
    for (const RangoCierre& c : cierres)
        bd.Execute(sello, {c.numero, c.caja, c.primero, c.ultimo, QStringLiteral("Cierre caja *")});
}

QString SentenciaSelloCierreAnterior()
{
    // The till is compared as a value (+[Caja]): the ticket numbers find the
    // range at once, where the till's index would walk every ticket the till
    // ever had, once for each closing.
    return QStringLiteral("UPDATE [Cabecera Tickets de Venta] SET [Historico]=? WHERE +[Caja]=? AND "
                          "[Numero] BETWEEN ? AND ? AND [Historico]=-1 AND [Facturado]=True AND [Documento] LIKE ?");
}

bool cierreTickets()
{
    return EjecutarPaso({QStringLiteral("cierreTickets"), ModoPaso::Seguir, true,
                         [](dao::Database& bd) { AnadirCierreTickets(bd); }});
}

} // namespace brv
