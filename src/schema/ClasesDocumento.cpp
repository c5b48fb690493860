#include "schema/ClasesDocumento.h"

#include "platform/dao/Dao.h"

namespace brv {

const std::vector<ClaseDocumento>& ClasesDocumento()
{
    static const std::vector<ClaseDocumento> clases = {
        {"Tickets de Venta", LadoDocumento::Ventas, {}, {}},
        {"Presupuestos de Venta", LadoDocumento::Ventas, {}, {}},
        {"Facturas ProForma", LadoDocumento::Ventas, {}, {}},
        {"Pedidos de Clientes", LadoDocumento::Ventas, {}, {}},
        {"Albaranes de Venta", LadoDocumento::Ventas, {}, {}},
        {"Facturas de Venta", LadoDocumento::Ventas, "Recibos de Clientes", "Numero Recibo"},
        {"Notas de Venta", LadoDocumento::Ventas, "Cobros de Notas de Venta", "Numero Cobro"},
        {"Facturas Rectificativas de Venta", LadoDocumento::Ventas, "Recibos de Clientes", "Numero Recibo"},
        {"Pedidos a Proveedores", LadoDocumento::Compras, {}, {}},
        {"Albaranes de Compra", LadoDocumento::Compras, {}, {}},
        {"Facturas de Compra", LadoDocumento::Compras, "Pagos a Proveedores", "Numero Pago"},
        {"Notas de Compra", LadoDocumento::Compras, "Pagos de Notas de Compra", "Numero Pago"},
        {"Facturas Rectificativas de Compra", LadoDocumento::Compras, "Pagos a Proveedores", "Numero Pago"},
    };
    return clases;
}

const ClaseDocumento* BuscarClaseDocumento(const QString& nombre)
{
    for (const ClaseDocumento& c : ClasesDocumento())
        if (c.nombre == nombre)
            return &c;
    return nullptr;
}

QString CabeceraDocumento(const QString& clase) { return QStringLiteral("Cabecera ") + clase; }
QString LineaDocumento(const QString& clase) { return QStringLiteral("Lineas ") + clase; }

// The kind named `raiz` + " de Venta" or " de Compra", on the side of `clase`.
static QString claseDelLado(const QString& clase, const QString& raiz)
{
    const ClaseDocumento* c = BuscarClaseDocumento(clase);
    if (!c)
        return {};
    return raiz + (c->lado == LadoDocumento::Ventas ? QStringLiteral(" de Venta") : QStringLiteral(" de Compra"));
}

QString ClaseAlbaranDelLado(const QString& clase) { return claseDelLado(clase, QStringLiteral("Albaranes")); }
QString ClaseFacturaDelLado(const QString& clase) { return claseDelLado(clase, QStringLiteral("Facturas")); }

bool TablaConClaseFactura(const QString& tabla)
{
    return tabla == QLatin1String("Recibos de Clientes") || tabla == QLatin1String("Tickets en Facturas de Venta")
           || tabla == QLatin1String("Pagos a Proveedores");
}

namespace {

FilasDeDocumento FilasPorNumero(const QString& tabla, const QString& columna, const QString& clase, qint32 numero,
                                const QString& alias)
{
    const QString a = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    FilasDeDocumento f{tabla, a + QLatin1Char('[') + columna + QStringLiteral("]=?"), {numero}};
    if (TablaConClaseFactura(tabla)) {
        f.donde += QStringLiteral(" AND ") + a + QLatin1Char('[') + kCampoClaseFactura + QStringLiteral("]=?");
        f.parametros << clase;
    }
    return f;
}

} // namespace

FilasDeDocumento EfectosDeDocumento(const QString& clase, qint32 numero, const QString& alias)
{
    const ClaseDocumento* c = BuscarClaseDocumento(clase);
    if (!c || c->tablaEfectos.isEmpty())
        return {};
    return FilasPorNumero(c->tablaEfectos, QStringLiteral("Factura"), clase, numero, alias);
}

FilasDeDocumento TicketsDeFactura(const QString& clase, qint32 numero, const QString& alias)
{
    return FilasPorNumero(QStringLiteral("Tickets en Facturas de Venta"), QStringLiteral("Numero Factura"), clase,
                          numero, alias);
}

QString CondicionTicketEnCifras(const QString& alias)
{
    // The cancelling ticket is marked invoiced and linked to nothing, while
    // a ticket a closing or an invoice took is linked: its text is looked
    // at only for a marked ticket without a link. A ticket's links to an
    // invoice are looked for only when the file has any (worked out once
    // for the whole statement): a file whose tickets no invoice ever took
    // totals years of tickets without a look-up each. Every look-up reads
    // the links' index alone, never their rows.
    return QStringLiteral("NOT (EXISTS (SELECT 1 FROM [Tickets en Facturas de Venta] AS TFX WHERE TFX.[Numero Factura]>0 "
                          "OR TFX.[Numero Factura]<0) AND EXISTS (SELECT 1 FROM [Tickets en Facturas de Venta] AS TFV "
                          "WHERE TFV.[Numero Ticket]=%1.[Numero] AND TFV.[Numero Factura]<>0)) AND (%1.[Facturado]=0 OR "
                          "%1.[Facturado] IS NULL OR %1.[Documento] IS NULL OR %1.[Documento] NOT LIKE '%2*' OR EXISTS (SELECT 1 FROM "
                          "[Tickets en Facturas de Venta] AS TFC WHERE TFC.[Numero Ticket]=%1.[Numero]))")
        .arg(alias, kDocumentoAnulaTicket);
}

QSet<qint32> TicketsFueraDeCifras(dao::Database& bd, const QString& donde, const QVariantList& parametros)
{
    QSet<qint32> fuera;
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT M.[Numero] FROM [Cabecera Tickets de Venta] AS M "
                                                        "WHERE (%1) AND NOT (%2)")
                                             .arg(donde, CondicionTicketEnCifras(QStringLiteral("M"))),
                                         parametros, dao::dbOpenForwardOnly);
    for (; !rs.Eof(); rs.MoveNext())
        fuera.insert(rs.value(0).toInt());
    return fuera;
}

} // namespace brv
