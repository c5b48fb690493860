/*
 * Adds up what the tickets sold of one supplier's articles and lays the result out as a text grid.
 * The supplier's references are read first and fix the row order; the ticket lines then fill those
 * rows through a map from reference to index, and the totals come last, from the filled rows. An
 * article whose quantity is not above zero stays in the list but is left out of both the totals
 * and the grid: the two apply the same test and must keep agreeing.
 */
#include "reports/ArticulosProveedor.h"

#include "core/AjustesFormato.h"
#include "core/modFormatos.h"
#include "platform/dao/Dao.h"
#include "reports/ParteDiario.h"

#include <QHash>
#include <QLocale>

namespace brv {

ListadoArticulosVendidos ListarArticulosVendidos(dao::Database& bd, qint32 proveedor, const QDate& desde,
                                                 const QDate& hasta, const AvanceArticulos& avance)
{
    ListadoArticulosVendidos l;
    QHash<QString, size_t> posicion;
    bd.CadaFila(QStringLiteral("SELECT [Referencia] FROM [Articulos] WHERE [Proveedor 1] = ? ORDER BY [Referencia]"),
                {QVariant(proveedor)}, [&](const dao::FilaLeida& f) {
                    // The size before the push is the index of the row about to be added; an index
                    // stays good while the vector grows.
                    posicion.insert(f.texto(0), l.articulos.size());
                    l.articulos.push_back({f.texto(0), QString(), 0, 0});
                });
    l.hayArticulos = !l.articulos.empty();
    if (!l.hayArticulos)
        return l;
    if (avance)
        avance(10);
    // Every ticket of the range, whatever its state; a line counts where its
    // article is exactly one of the supplier's references.
    bd.CadaFila(QStringLiteral("SELECT M.[Articulo], M.[Descripcion], M.[Cantidad], M.[Precio], M.[Descuento] "
                               "FROM [Cabecera Tickets de Venta] AS C INNER JOIN [Lineas Tickets de Venta] AS M "
                               "ON M.[Numero] = C.[Numero] WHERE C.[Fecha] >= ? AND C.[Fecha] < ? "
                               "AND M.[Articulo] IN (SELECT [Referencia] FROM [Articulos] WHERE [Proveedor 1] = ?) "
                               "ORDER BY C.[Numero], M.[Linea]"),
                {QDateTime(desde, QTime(0, 0)), QDateTime(hasta.addDays(1), QTime(0, 0)), QVariant(proveedor)},
                [&](const dao::FilaLeida& f) {
                    const auto it = posicion.constFind(f.texto(0));
                    if (it == posicion.constEnd())
                        return;
                    ArticuloVendido& a = l.articulos[*it];
                    a.Descripcion = f.texto(1);
                    a.Cantidad += f.doble(2);
                    // The discount is a percentage: 3 units at 10 with 20 give 3 × 10 × 0.8 = 24.
                    // No line is rounded before it is added.
                    a.Importe += f.doble(2) * f.doble(3) * (1.0 - f.doble(4) / 100.0);
                });
    for (const ArticuloVendido& a : l.articulos) {
        if (a.Cantidad <= 0)
            continue;
        l.cantidad += a.Cantidad;
        l.base += a.Importe;
    }
    if (avance)
        avance(100);
    return l;
}

QString CantidadSinFormato(double v)
{
    // The shortest digits that read back as the same double, so 2.50 gives "2.5" before the point
    // becomes the program's separator.
    QString t = QString::number(v, 'g', QLocale::FloatingPointShortest);
    return t.replace(QLatin1Char('.'), AjustesFormato().separadorDecimal);
}

QList<QStringList> RejillaArticulosVendidos(const ListadoArticulosVendidos& l)
{
    QList<QStringList> r;
    r << QStringList{QStringLiteral("Referencia"), QStringLiteral("Descripción"), QStringLiteral("Cantidad"),
                     QStringLiteral("Base Imponible")};
    // A supplier without articles gets the title row alone; one whose articles sold nothing still
    // gets a TOTAL row.
    if (!l.hayArticulos)
        return r;
    for (const ArticuloVendido& a : l.articulos)
        if (a.Cantidad > 0)
            r << QStringList{a.Referencia, a.Descripcion, CantidadSinFormato(a.Cantidad), formato(a.Importe, false)};
    r << QStringList{QStringLiteral("TOTAL"), QStringLiteral("-"), CantidadSinFormato(l.cantidad),
                     formato(l.base, false)};
    return r;
}

QString FechaInicialPropuesta(const QDate& hoy)
{
    // The month is not padded: any day of March 2024 gives "01/3/2024".
    return QStringLiteral("01/%1/%2").arg(hoy.month()).arg(hoy.year());
}

QString FechaFinalPropuesta(const QDate& hoy)
{
    return QStringLiteral("%1/%2/%3").arg(hoy.daysInMonth()).arg(hoy.month()).arg(hoy.year());
}

} // namespace brv
