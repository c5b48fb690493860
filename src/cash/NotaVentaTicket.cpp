/*
 * Moves the lines numbered 2 and up of a sales ticket into a new sales note and takes them off the
 * ticket, inside one transaction callback. The header flags are checked first, then the lines are
 * read into memory, a numbered note header is created, the lines are written and logged one at a
 * time, and a single DELETE clears them from the ticket. The callback fills the result by
 * reference, so a refusal is an early return with mensaje set and hecho still false.
 */
#include "cash/NotaVentaTicket.h"

#include "compliance/ModControlLog.h"
#include "core/ModNumeracion.h"
#include "core/modFormatos.h"
#include "platform/Errores.h"

#include <vector>

namespace brv {

// The quotient is left unrounded, so adding the VAT again gives the rounded price back: 12.10 at
// 21 % gives 10.00, while 10.00 at 21 % gives 8.2644... A rate of 0 returns the rounded price.
double PrecioSinIvaNota(double precio, double iva, int decimales)
{
    return Redondear(precio, decimales) / (iva / 100.0 + 1.0);
}

namespace {

// Values stay as QVariant so that a null in a ticket line reaches the note as null; only the price
// is converted when it is written.
struct LineaMovida {
    qint32 linea = 0;
    QVariant articulo, descripcion, coste, cantidad, precio, descuento, iva;
};

// Why the ticket may not give its lines away; empty when it may.
QString MotivoTicketIntocable(dao::Recordset& cab, qint32 ticket)
{
    // Null and 0 read as no and other integers as yes, so a flag stored as 1 or -1 and a series
    // number go through the same test.
    const auto sino = [&cab](const char* campo) {
        const QVariant v = cab(QString::fromUtf8(campo));
        return !v.isNull() && v.toInt() != 0;
    };
    if (sino("Emitida") || sino("NumeroE"))
        return QStringLiteral("El ticket nº %1 está emitido: sus líneas no se pueden pasar a una nota de venta.")
            .arg(ticket);
    // Reached only when the ticket is not issued; one that is both issued and closed gets the
    // first message.
    if (sino("Facturado"))
        return QStringLiteral("El ticket nº %1 ya está incluido en un cierre de caja o en una factura: sus líneas no se "
                              "pueden pasar a una nota de venta.")
            .arg(ticket);
    return {};
}

} // namespace

ResultadoNotaVenta PasarTicketANotaVenta(dao::Database& bd, qint32 ticket, qint32 cliente, const QDate& fecha,
                                         const AjustesImportes& aj)
{
    ResultadoNotaVenta r;
    const int decimales = aj.decimalesMoneda(aj.MonedaPrincipal);
    bd.Transaccion([&] {
        dao::Recordset cab = bd.OpenRecordset(QStringLiteral("SELECT [Emitida],[NumeroE],[Facturado] FROM "
                                                             "[Cabecera Tickets de Venta] WHERE [Numero]=?"),
                                              {ticket}, dao::dbOpenSnapshot);
        if (cab.Eof()) {
            r.mensaje = QStringLiteral("No existe el ticket nº %1.").arg(ticket);
            return;
        }
        r.mensaje = MotivoTicketIntocable(cab, ticket);
        cab.Close();
        if (!r.mensaje.isEmpty())
            return;

        std::vector<LineaMovida> lineas;
        // The condition Linea>=2 has to match the DELETE at the end, or lines would be deleted
        // without a copy or copied and left behind. The order read here decides the numbering in
        // the note.
        dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT [Linea],[Articulo],[Descripcion],[Coste],[Cantidad],"
                                                            "[Precio],[Descuento],[IVA] FROM [Lineas Tickets de Venta] "
                                                            "WHERE [Numero]=? AND [Linea]>=2 ORDER BY [Linea]"),
                                             {ticket}, dao::dbOpenSnapshot);
        // Values are placed by position: the column order of the SELECT, these indexes and the
        // member order of LineaMovida must change together.
        for (; !rs.Eof(); rs.MoveNext())
            lineas.push_back({rs.value(0).toInt(), rs.value(1), rs.value(2), rs.value(3), rs.value(4), rs.value(5),
                              rs.value(6), rs.value(7)});
        rs.Close();

        // The callback fills only the other header fields; the number comes back as text and
        // becomes the key of the lines below.
        const QString numero = TomarNumeroDocumento(bd, QStringLiteral("Cabecera Notas de Venta"), [&](dao::Recordset& n) {
            n.setValue(QStringLiteral("Fecha"), fecha.isValid() ? fecha.startOfDay() : FechaCero().startOfDay());
            n.setValue(QStringLiteral("Cliente"), cliente);
            n.setValue(QStringLiteral("Observaciones"), QStringLiteral("Procede del ticket nº %1").arg(ticket));
            n.setValue(QStringLiteral("Representante"), 0);
            n.setValue(QStringLiteral("Comision"), 0);
            n.setValue(QStringLiteral("Aplicar Comision"), QStringLiteral("Total"));
            n.setValue(QStringLiteral("Forma de Pago"), 0);
            n.setValue(QStringLiteral("Fecha Caducidad"), FechaCero().startOfDay());
            n.setValue(QStringLiteral("Realizado por"), QString());
            n.setValue(QStringLiteral("Facturado"), false);
            n.setValue(QStringLiteral("Documento"), QString());
            n.setValue(QStringLiteral("Tipo Portes"), QStringLiteral("D"));
            n.setValue(QStringLiteral("Moneda"), aj.MonedaPrincipal);
        });
        r.nota = numero.toInt();
        // Leaves before the line table is opened and before the DELETE: hecho is true and lineas
        // stays 0.
        if (lineas.empty()) {
            r.hecho = true;
            return;
        }

        dao::Recordset ln = bd.OpenRecordset(QStringLiteral("Lineas Notas de Venta"), dao::dbOpenTable);
        int n = 0;
        for (const LineaMovida& l : lineas) {
            ln.AddNew();
            ln.setValue(QStringLiteral("Numero"), r.nota);
            ln.setValue(QStringLiteral("Linea"), ++n);
            ln.setValue(QStringLiteral("Articulo"), l.articulo);
            ln.setValue(QStringLiteral("Descripcion"), l.descripcion);
            ln.setValue(QStringLiteral("Coste"), l.coste);
            ln.setValue(QStringLiteral("Cantidad"), l.cantidad);
            ln.setValue(QStringLiteral("Precio"), PrecioSinIvaNota(l.precio.toDouble(), l.iva.toDouble(), decimales));
            ln.setValue(QStringLiteral("Descuento"), l.descuento);
            ln.setValue(QStringLiteral("IVA"), l.iva);
            ln.setValue(QStringLiteral("RE"), 0);
            ln.Update();
            // The line leaves the ticket: on the log with its price and amount.
            const double precio = l.precio.toDouble();
            // The log takes the ticket's own price, before VAT is removed: 12.10 with a quantity
            // of 2 is logged as 12.10 and 24.20.
            registrarLogTicket(LogLineaEliminada(0, ticket, l.articulo.toString(),
                                                 l.descripcion.toString() +
                                                     QStringLiteral(" (a la nota de venta nº %1)").arg(r.nota),
                                                 precio, Redondear(precio * l.cantidad.toDouble(), decimales)));
        }
        ln.Close();
        // Left until the loop has copied and logged the lines; an exception in the loop skips it.
        bd.Execute(QStringLiteral("DELETE FROM [Lineas Tickets de Venta] WHERE [Numero]=? AND [Linea]>=2"), {ticket});
        r.lineas = n;
        r.hecho = true;
    });
    return r;
}

} // namespace brv
