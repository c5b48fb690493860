/*
 * Takes a stored ticket into the one on screen in two stages that share the same check. At picking
 * time LeerTicketAIncluir runs comprobarIncluir and copies the lines, and CopiarLineaIncluida
 * writes each copied line as grid text. At saving time ReducirTicketIncluido checks again,
 * compares the stored lines with that copy and then writes. The copy in TicketAIncluir therefore
 * serves twice: as the source of the grid rows and as the proof that nothing changed in between.
 */
#include "pos/IncluirTicket.h"

#include "compliance/ModControlLog.h"
#include "core/modFormatos.h"
#include "platform/Errores.h"
#include "platform/dao/Dao.h"
#include "pos/GuardarTicket.h"
#include "pos/LineasTicket.h"
#include "pos/modTicketPantalla.h"

namespace brv {

namespace {

// The state of the picked ticket that decides whether it may be taken in.
RechazoIncluir comprobarIncluir(dao::Database& bd, qint64 numero, qint64 enPantalla)
{
    if (numero == enPantalla)
        return RechazoIncluir::MismoTicket;
    // The TicketBAI columns exist once the company has TicketBAI's upgrade steps.
    const QString cabecera = QStringLiteral("Cabecera Tickets de Venta");
    // Both columns must exist before either is selected, because a query naming a missing column
    // fails. When one is absent, the issued test rests on the legal series alone.
    const bool conTbai = bd.TableDefinition(cabecera).campo(QStringLiteral("SignatureValue"))
                         && bd.TableDefinition(cabecera).campo(QStringLiteral("QrLabel"));
    dao::Recordset t = bd.OpenRecordset(QStringLiteral("SELECT [SerieE], [Facturado]")
                                            + (conTbai ? QStringLiteral(", [SignatureValue], [QrLabel]") : QString())
                                            + QStringLiteral(" FROM [") + cabecera + QStringLiteral("] WHERE [Numero]=?"),
                                        {numero}, dao::dbOpenSnapshot);
    if (t.Eof()) {
        t.Close();
        return RechazoIncluir::NoExiste;
    }
    // Positions follow the SELECT: 0 series, 1 invoiced, 2 and 3 the TicketBAI texts. conTbai is
    // tested first so that 2 and 3 are not read from a two-column result. A null reads as empty
    // text and so counts as not issued.
    const bool emitido = !t.value(0).toString().isEmpty()
                         || (conTbai && (!t.value(2).toString().isEmpty() || !t.value(3).toString().isEmpty()));
    const bool facturado = t.value(1).toBool();
    t.Close();
    // A ticket that is both issued and invoiced is reported as issued, since this test comes
    // first.
    if (emitido)
        return RechazoIncluir::Emitido;
    if (facturado)
        return RechazoIncluir::Facturado;
    // The flag alone does not settle it: a ticket whose Facturado is false is still refused when a
    // sales invoice holds a row for it.
    dao::Recordset f = bd.OpenRecordset(
        QStringLiteral("SELECT [Numero Factura] FROM [Tickets en Facturas de Venta] WHERE [Numero Ticket]=?"), {numero},
        dao::dbOpenSnapshot);
    const bool enFactura = !f.Eof();
    f.Close();
    return enFactura ? RechazoIncluir::Facturado : RechazoIncluir::Ninguno;
}

// The order by Linea matters to ReducirTicketIncluido, which compares two of these lists position
// by position and keeps the front one as the surviving line.
std::vector<LineaIncluida> leerLineasIncluir(dao::Database& bd, qint64 numero)
{
    std::vector<LineaIncluida> lineas;
    dao::Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT [Linea], [Articulo], [Descripcion], [Talla], [Color], [Coste], [Cantidad], [Precio], "
                       "[Descuento], [IVA] FROM [Lineas Tickets de Venta] WHERE [Numero]=? ORDER BY [Linea]"),
        {numero}, dao::dbOpenSnapshot);
    // The values are matched by position, so the SELECT list and the fields of LineaIncluida must
    // keep the same order.
    for (; !rs.Eof(); rs.MoveNext())
        lineas.push_back({rs.value(0).toInt(), rs.value(1).toString(), rs.value(2).toString(), rs.value(3).toString(),
                          rs.value(4).toString(), rs.value(5).toDouble(), rs.value(6).toDouble(),
                          rs.value(7).toDouble(), rs.value(8).toDouble(), rs.value(9).toDouble()});
    rs.Close();
    return lineas;
}

} // namespace

LecturaIncluir LeerTicketAIncluir(dao::Database& bd, qint64 numero, qint64 enPantalla)
{
    LecturaIncluir l;
    l.rechazo = comprobarIncluir(bd, numero, enPantalla);
    // A refusal leaves the ticket at number 0 with no lines, so test permitido() before using it.
    // Camarero is not filled here either; it stays 0 until set, and the log row takes it from
    // there.
    if (!l.permitido())
        return l;
    l.ticket.Numero = numero;
    l.ticket.Lineas = leerLineasIncluir(bd, numero);
    return l;
}

QString TextoRechazoIncluir(RechazoIncluir rechazo)
{
    switch (rechazo) {
    case RechazoIncluir::Ninguno:
        return QString();
    case RechazoIncluir::NoExiste:
        return QStringLiteral("El ticket ya no existe.");
    case RechazoIncluir::Emitido:
        return QStringLiteral("Este documento ya ha sido emitido, no se puede alterar");
    case RechazoIncluir::Facturado:
        return QStringLiteral("Imposible incluir un ticket ya facturado.");
    case RechazoIncluir::MismoTicket:
        return QStringLiteral("No se puede incluir el ticket que está en pantalla.");
    case RechazoIncluir::YaIncluido:
        return QStringLiteral("Ese ticket ya está incluido en el ticket en pantalla.");
    }
    // The switch has no default, so a compiler can warn when a new reason lacks its text. This
    // return covers a value outside the enumerators.
    return QString();
}

// ColImporte is not filled here. CalcularTotalesPantallaTicket reads quantity, price, discount and
// VAT back from these texts and writes the amount, so it has to run after the copy.
void CopiarLineaIncluida(ModeloRejillaTicket& lineas, int fila, const LineaIncluida& l, int moneda)
{
    lineas.setCelda(fila, ColArticulo, l.Articulo);
    lineas.setCelda(fila, ColDescripcion, l.Descripcion);
    lineas.setCelda(fila, ColCoste, FormatearValor(l.Coste, moneda));
    lineas.setCelda(fila, ColCantidad, FormatearValor(l.Cantidad, 6));
    lineas.setCelda(fila, ColPrecio, FormatearValor(l.Precio, moneda));
    lineas.setCelda(fila, ColDescuento, FormatearValor(l.Descuento, 4));
    lineas.setCelda(fila, ColIva, FormatearValor(l.IVA));
}

void ReducirTicketIncluido(dao::Database& bd, const TicketAIncluir& incluido, qint64 destino, bool enFactura,
                           int decimalesCantidad)
{
    const qint64 numero = incluido.Numero;
    // For an invoice, destino is an invoice number, which may equal the ticket's number by
    // coincidence. Passing 0 keeps that from being taken for the ticket on screen.
    const RechazoIncluir rechazo = comprobarIncluir(bd, numero, enFactura ? 0 : destino);
    if (rechazo != RechazoIncluir::Ninguno)
        throw ErrorNumerado(dao::errGeneral, QStringLiteral("Ticket incluido nº %1: ").arg(numero)
                                                 + TextoRechazoIncluir(rechazo));
    // The comparison covers every field and the number of lines: a quantity changed from 2 to 3,
    // or one line added, stops the save. It stands before the first write.
    if (leerLineasIncluir(bd, numero) != incluido.Lineas)
        throw ErrorNumerado(dao::errGeneral,
                            QStringLiteral("El ticket incluido nº %1 ha cambiado desde que se copió. "
                                           "Elimine sus líneas de la pantalla e inclúyalo de nuevo.")
                                .arg(numero));
    // A ticket without lines is left as it is, with no header change and no log row. This also
    // keeps front() below from being called on an empty list.
    if (incluido.Lineas.empty())
        return;

    // Used for the log row alone, without VAT or rounding: 2 units at 10 with 25 % discount add 2
    // × 10 × 0,75 = 15.
    double total = 0;
    for (const LineaIncluida& l : incluido.Lineas)
        total += l.Cantidad * l.Precio * (1 - l.Descuento / 100);
    if (enFactura) {
        // A sales invoice moves no stock: the picked ticket keeps its lines
        // and their stock, and becomes part of the invoice, as a parked
        // ticket stored as an invoice does.
        EnlazarTicketFactura(bd, numero, destino);
    } else {
        // Works from the copy, which has just been found equal to the stored lines, so the
        // quantities are still known whatever happens to the rows below.
        for (const LineaIncluida& l : incluido.Lineas)
            MoverStockLineaTicket(bd, l.Articulo, CantidadTicketMostrada(l.Cantidad, decimalesCantidad), l.Talla,
                                  l.Color, true);
        const qint32 primera = incluido.Lineas.front().Linea;
        bd.Execute(QStringLiteral("UPDATE [Lineas Tickets de Venta] SET [Precio]=0, [Cantidad]=0 "
                                  "WHERE [Numero]=? AND [Linea]=?"),
                   {numero, primera});
        bd.Execute(QStringLiteral("DELETE FROM [Lineas Tickets de Venta] WHERE [Numero]=? AND [Linea]<>?"),
                   {numero, primera});
    }
    // Runs on both paths, so a ticket linked to an invoice also stops being parked.
    bd.Execute(QStringLiteral("UPDATE [Cabecera Tickets de Venta] SET [Aplazado]=False, [Forma de Pago]=? "
                              "WHERE [Numero]=?"),
               {QStringLiteral("Efectivo"), numero});

    // The row is filed under the picked ticket; the destination appears just in the description.
    // Cantidad is the number of lines, not of units: three lines of 2 units log 3.
    FilaLogTicket fila;
    fila.Operacion = OperacionTicket::Varios;
    fila.Camarero = incluido.Camarero;
    fila.Ticket = qint32(numero);
    fila.Referencia = QStringLiteral(" ");
    fila.Descripcion = (enFactura ? QStringLiteral("Incluido en la factura nº ") : QStringLiteral("Incluido en el ticket nº "))
                       + QString::number(destino);
    fila.Cantidad = double(incluido.Lineas.size());
    fila.Total = total;
    registrarLogTicket(fila);
}

} // namespace brv
