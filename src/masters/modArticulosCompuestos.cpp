/*
 * Reads, checks and stores the lines and options of a composite article, and adds up its rows for
 * display. The lines live in the table named by kTablaCompuestos and the options in the article's
 * own row, so each has its own reader, while GuardarCompuesto writes both. Saving passes each row
 * that has a reference through MotivoComponenteRechazado before the transaction opens. The totals
 * work on rows in memory and take the currency and its exchange rate from global settings.
 */
#include "masters/modArticulosCompuestos.h"

#include "core/ModGlobales.h"
#include "core/modFormatos.h"
#include "masters/modArticulos.h"

namespace brv {

std::vector<LineaCompuestoGuardada> LeerLineasCompuesto(dao::Database& bd, const QString& compuesto)
{
    std::vector<LineaCompuestoGuardada> lineas;
    dao::Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT [Linea], [Referencia], [Descripcion], [Cantidad], [Precio] FROM [%1] "
                       "WHERE [Articulo]=? ORDER BY [Linea]")
            .arg(kTablaCompuestos),
        {compuesto}, dao::dbOpenForwardOnly);
    // Values are read by position, so the SELECT's column order must follow the field order of
    // LineaCompuestoGuardada and the LineaCompuesto inside it.
    for (; !rs.Eof(); rs.MoveNext())
        lineas.push_back({rs.value(0).toInt(),
                          {rs.value(1).toString(), rs.value(2).toString(), rs.value(3).toDouble(), rs.value(4).toDouble()}});
    rs.Close();
    return lineas;
}

OpcionesCompuesto LeerOpcionesCompuesto(dao::Database& bd, const QString& compuesto)
{
    OpcionesCompuesto o;
    dao::Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT [Detalle Componentes], [PrecioPorArticulo], [ActualizarPrecioPorArticulo] FROM [%1] "
                       "WHERE [Referencia]=?")
            .arg(kTablaArticulos),
        {compuesto}, dao::dbOpenForwardOnly);
    // The braces fill the three flags in declaration order, which the SELECT's columns must match.
    if (!rs.Eof())
        o = {rs.value(0).toBool(), rs.value(1).toBool(), rs.value(2).toBool()};
    rs.Close();
    return o;
}

QString MotivoComponenteRechazado(dao::Database& bd, const QString& compuesto, const QString& referencia)
{
    // Case is ignored, so "ab1" is refused inside composite "AB1". This needs no query and
    // therefore comes first.
    if (referencia.compare(compuesto, Qt::CaseInsensitive) == 0)
        return QStringLiteral("Un artículo compuesto no puede llevarse a sí mismo como componente: %1").arg(referencia);
    dao::Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT [Compuesto] FROM [%1] WHERE [Referencia]=?").arg(kTablaArticulos), {referencia},
        dao::dbOpenForwardOnly);
    // A reference with no article row gives false here and is accepted as a component.
    const bool esCompuesto = !rs.Eof() && rs.value(0).toBool();
    rs.Close();
    if (esCompuesto)
        return QStringLiteral("El artículo %1 es compuesto y no puede ser componente de otro compuesto.").arg(referencia);
    return {};
}

QString GuardarCompuesto(dao::Database& bd, const QString& compuesto, const std::vector<LineaCompuesto>& filas,
                         const OpcionesCompuesto& opciones)
{
    // Text-only rows have no article to check and pass straight through. Checking every row before
    // the first write lets a refusal return without anything to undo.
    for (const LineaCompuesto& f : filas) {
        if (f.referencia.isEmpty())
            continue;
        // A reference of exactly 25 characters passes; one of 26 is refused.
        if (f.referencia.size() > kLargoReferenciaComponente)
            return QStringLiteral("La referencia %1 tiene más de %2 caracteres.").arg(f.referencia).arg(kLargoReferenciaComponente);
        const QString motivo = MotivoComponenteRechazado(bd, compuesto, f.referencia);
        if (!motivo.isEmpty())
            return motivo;
    }
    bd.Transaccion([&] {
        bd.Execute(QStringLiteral("UPDATE [%1] SET [Detalle Componentes]=?, [PrecioPorArticulo]=?, "
                                  "[ActualizarPrecioPorArticulo]=? WHERE [Referencia]=?")
                       .arg(kTablaArticulos),
                   {opciones.detalleComponentes, opciones.precioPorArticulo, opciones.actualizarPrecioPorArticulo,
                    compuesto});
        // The old lines go first, so a row removed from the grid does not survive and the new
        // numbers cannot meet old ones.
        bd.Execute(QStringLiteral("DELETE FROM [%1] WHERE [Articulo]=?").arg(kTablaCompuestos), {compuesto});
        for (std::size_t i = 0; i < filas.size(); ++i) {
            const LineaCompuesto& f = filas[i];
            // A row holding just a quantity or a price also counts as empty and is not stored.
            if (f.vacia())
                continue;
            bd.Execute(QStringLiteral("INSERT INTO [%1] ([Articulo],[Linea],[Referencia],[Descripcion],[Cantidad],[Precio]) "
                                      "VALUES (?,?,?,?,?,?)")
                           .arg(kTablaCompuestos),
                       {compuesto, int(i + 1), f.referencia, f.descripcion, f.cantidad, f.precio});
        }
    });
    return {};
}

QString FormatoCantidadCompuesto(double cantidad)
{
    return FormatearDecimales(cantidad, 4);
}

// Each row adds an entry to importes, even an empty one, so importes[i] belongs to filas[i]. Rows
// of 2 × 1.5 and 3 × 4 give amounts 3 and 12, quantity 5 and total 15.
TotalesCompuesto CalcularTotalesCompuesto(const std::vector<LineaCompuesto>& filas)
{
    TotalesCompuesto t;
    for (const LineaCompuesto& f : filas) {
        const double importe = f.cantidad * f.precio;
        t.importes.push_back(importe);
        t.cantidad += f.cantidad;
        t.importe += importe;
    }
    t.textoCantidad = FormatoCantidadCompuesto(t.cantidad);
    t.textoImporte = FormatearValor(t.importe, MonedaPrincipal);
    // The text is read back so that the conversion starts from the rounded figure the user sees,
    // not from the hidden decimals of t.importe.
    const double mostrado = ConvertirTextoADouble(t.textoImporte);
    // The rate is applied in opposite directions: with a shown total of 15 and a rate of 2, the
    // result is 7.5 when the main currency is 1, and 30 otherwise. The last argument picks the
    // other currency's format.
    t.textoSegundaMoneda = MonedaPrincipal == 1 ? FormatearValor(mostrado / CambioMonedaSecundaria, 2)
                                                 : FormatearValor(mostrado * CambioMonedaSecundaria, 1);
    return t;
}

} // namespace brv
