/*
 * Supplies the credit window with its lists and the customer's warning, and stores the finished
 * entry. GuardarAbonoCliente runs the checks, the numbered ticket row and the price level update
 * inside one transaction, so an exception from any of them undoes the whole. The reading functions
 * change nothing and can be called in any order.
 */
#include "pos/AbonosClientes.h"

#include "core/LimitesValores.h"
#include "core/ModNumeracion.h"
#include "core/modFormatos.h"
#include "platform/dao/Dao.h"
#include "pos/modTicketPantalla.h"

namespace brv {

QStringList CajasAbono(dao::Database& bd)
{
    return LeerListaCodigos(bd, QStringLiteral("SELECT [Codigo], [Nombre] FROM [Cajas] ORDER BY [Codigo]"));
}

QStringList FormasPagoAbono(dao::Database& bd)
{
    // The two fixed names come first whatever the table holds, so the list is never empty.
    QStringList formas{kFormaPagoEfectivo, kFormaPagoTarjeta};
    dao::Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT [Nombre] FROM [Formas de Pago] WHERE [Mostrar en TPV]=True ORDER BY [Codigo]"),
        dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        formas.append(FormatearValor(rs.value(0)));
    rs.Close();
    return formas;
}

qint32 CodigoRecordadoAbono(const QString& ajuste)
{
    return ajuste.trimmed().isEmpty() ? 1 : ConvertirTextoALong(ajuste);
}

QString AvisoClienteAbono(dao::Database& bd, qint32 codigo)
{
    dao::Recordset rs =
        bd.OpenRecordset(QStringLiteral("SELECT [Aviso] FROM [Clientes] WHERE [Codigo]=?"), {codigo}, dao::dbOpenSnapshot);
    // A missing customer has no current record to read, so Eof is tested before the value is
    // touched.
    const QString aviso = rs.Eof() ? QString() : rs.value(0).toString();
    rs.Close();
    return aviso;
}

namespace {

// What the entry must hold before anything is written.
void comprobarAbono(dao::Database& bd, const AbonoCliente& a)
{
    // The amount and date are checked first because they need no query; the till and customer are
    // then looked up in the database.
    ExigirCifra(a.Importe, ClaseCifra::Importe, QStringLiteral("El importe del abono"), false);
    if (!a.Momento.isValid() || !FechaValida(a.Momento.date()))
        throw DatoNoValido(QStringLiteral("La fecha del abono no es válida."));
    if (!ExisteCodigo(bd, QStringLiteral("Cajas"), a.Caja))
        throw DatoNoValido(QStringLiteral("La caja %1 no existe.").arg(a.Caja));
    if (!ExisteCodigo(bd, QStringLiteral("Clientes"), a.Cliente))
        throw DatoNoValido(QStringLiteral("El cliente %1 no existe.").arg(a.Cliente));
}

} // namespace

qint64 GuardarAbonoCliente(dao::Database& bd, const AbonoCliente& a)
{
    return bd.Transaccion([&] {
        // Checked inside the transaction, so the till and customer are verified in the same unit
        // of work that uses them.
        comprobarAbono(bd, a);
        const QTime hora = a.Momento.time();
        // The numbering service takes the till's code as text and hands over the new row; the
        // callback fills in the fields other than the number.
        const QString numero = TomarNumeroTicket(bd, QString::number(a.Caja), [&](dao::Recordset& rs) {
            rs.setValue(QStringLiteral("Personas"), 1);
            // Date and time of day live in separate columns: the date is stored at midnight, and
            // the time on the fixed day FechaCero(). An entry at 14:35:20.450 keeps 14:35:20 in
            // Hora, without the milliseconds.
            rs.setValue(QStringLiteral("Fecha"), QDateTime(a.Momento.date(), QTime(0, 0)));
            rs.setValue(QStringLiteral("Hora"), QDateTime(FechaCero(), QTime(hora.hour(), hora.minute(), hora.second())));
            rs.setValue(QStringLiteral("Moneda"), a.Moneda);
            rs.setValue(QStringLiteral("Cliente"), a.Cliente);
            rs.setValue(QStringLiteral("Caja"), a.Caja);
            rs.setValue(QStringLiteral("Puesto"), 0);
            rs.setValue(QStringLiteral("Cuenta"), true);
            // The column holds ten characters, as the ticket save writes it.
            rs.setValue(QStringLiteral("Forma de Pago"), a.FormaPago.left(10));
            // The amount is stored only here, as the ticket has no lines from which a total could
            // come.
            rs.setValue(QStringLiteral("Entrega"), a.Importe);
            rs.setValue(QStringLiteral("Observaciones"), QString());
            rs.setValue(QStringLiteral("Notas"), QStringLiteral("Abono"));
            rs.setValue(QStringLiteral("Descuento PP"), 0);
            rs.setValue(QStringLiteral("Aplazado"), false);
            // Not invoiced and not closed: the closing list and the Z run
            // take exactly the tickets whose Facturado is No.
            rs.setValue(QStringLiteral("Facturado"), false);
        });
        // Runs after the row is stored and in the same transaction, so a failure here also takes
        // back the ticket and its number.
        bd.Execute(QStringLiteral("UPDATE [Clientes] SET [Tarifa]=? WHERE [Codigo]=?"), {a.Tarifa, a.Cliente});
        return numero.toLongLong();
    });
}

} // namespace brv
