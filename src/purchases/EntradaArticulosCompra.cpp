/*
 * Turns a typed code into a purchase line and checks the quantities typed on it afterwards. Both
 * paths read the article afresh from the database through one query that also brings its tax
 * rates, and nothing is kept between calls except the choice of accepting bar codes. The line is
 * then priced from the supplier's code, tax regime and discount table, which come in the context.
 * Amounts are rounded here to the decimals set for their kind before the line is handed back.
 */
#include "purchases/EntradaArticulosCompra.h"

#include "core/ModGlobales.h"
#include "core/modFormatos.h"
#include "platform/Errores.h"
#include "pos/EntradaArticuloTicket.h"
#include "pos/PrecioLineaTicket.h"

#include <algorithm>

namespace brv {

namespace {

// A negative number of decimals counts as none, so figures are then rounded to whole units.
int Decimales(int tipo) { return std::max(0, DecimalesDeTipo(tipo)); }

bool CeldaDescuento(qint32 tabla) { return tabla >= 0 && tabla <= 9; }

} // namespace

std::optional<ArticuloCompra> LeerArticuloCompra(dao::Database& bd, const QString& referencia)
{
    if (referencia.isEmpty())
        return std::nullopt;
    // The columns are read by their place in this list, which the names follow.
    enum Columna {
        // These values must stay in step with the SELECT below. The jumps of 3 leave room for the
        // three slots: suppliers are columns 4 to 6, prices 7 to 9, and the discount table is 10.
        cReferencia, cDescripcion, cUltimoPrecio, cMinimo, cProveedor1, cPrecio1 = cProveedor1 + 3,
        cTablaDescuento = cPrecio1 + 3, cTipoImpuesto, cTipoLeido, cIva, cRecargo
    };
    std::optional<ArticuloCompra> r;
    // The LEFT JOIN keeps an article whose tax type does not exist; an inner join would make it
    // look like an unknown reference.
    bd.PrimeraFila(
        QStringLiteral("SELECT A.[Referencia], A.[Descripcion], A.[Ultimo Precio Compra], A.[Minimo Comprar], "
                       "A.[Proveedor 1], A.[Proveedor 2], A.[Proveedor 3], A.[Precio Compra Proveedor], "
                       "A.[Precio Compra Proveedor 2], A.[Precio Compra Proveedor 3], A.[Tabla Descuento], "
                       "A.[Tipo Impuesto], T.[Codigo] AS [Tipo Leido], T.[IVA] AS [IVA Tipo], "
                       "T.[Recargo] AS [Recargo Tipo] "
                       "FROM [Articulos] AS A LEFT JOIN [Tipos de Impuestos] AS T "
                       "ON T.[Codigo] = Nz(A.[Tipo Impuesto], 0) WHERE A.[Referencia]=?"),
        {referencia}, [&r](const dao::FilaLeida& f) {
            ArticuloCompra& a = r.emplace();
            a.referencia = f.texto(cReferencia);
            a.descripcion = f.texto(cDescripcion);
            a.ultimoPrecioCompra = f.doble(cUltimoPrecio);
            a.minimoComprar = f.doble(cMinimo);
            for (int i = 0; i < 3; ++i) {
                a.proveedores[size_t(i)] = qint32(f.doble(cProveedor1 + i));
                a.preciosProveedor[size_t(i)] = f.doble(cPrecio1 + i);
            }
            a.tablaDescuento = qint32(f.doble(cTablaDescuento));
            a.tipoImpuesto = qint32(f.doble(cTipoImpuesto));
            // The joined code is null when no tax type matched, which leaves both rates unset
            // instead of 0, so a missing type can be told from a zero rate.
            if (!f.esNulo(cTipoLeido)) {
                a.iva = f.doble(cIva);
                a.recargo = f.doble(cRecargo);
            }
        });
    return r;
}

double PrecioCompraArticulo(const ArticuloCompra& a, qint32 proveedor)
{
    // With slots 7, 4, 7 at prices 0, 3 and 5, supplier 7 takes 5 from the third slot, then 0 from
    // the first, and so ends with the last purchase price. Supplier 0 is kept out because it would
    // match a slot holding 0.
    double precio = 0;
    if (proveedor != 0)
        for (int i = 2; i >= 0; --i)
            if (a.proveedores[size_t(i)] == proveedor)
                precio = a.preciosProveedor[size_t(i)];
    return precio == 0 ? a.ultimoPrecioCompra : precio;
}

// Problems end in three ways: an unknown code returns nothing, an article without a usable VAT
// rate throws, and a discount table out of range still gives the line, with a warning and no
// discount.
std::optional<ArticuloLineaDocumento> EntradaArticulosCompra::Introducir(dao::Database& bd, const QString& codigo,
                                                                         const ContextoPreciosDocumento& contexto) const
{
    std::optional<ArticuloCompra> leido = LeerArticuloCompra(bd, codigo);
    // The reference is tried first, so it wins over an equal bar code of another article.
    if (!leido && !soloReferencia_)
        if (const std::optional<QString> deBarras = ArticuloDeCodigoBarras(bd, codigo))
            leido = LeerArticuloCompra(bd, *deBarras);
    if (!leido)
        return std::nullopt;
    const ArticuloCompra& a = *leido;
    const QString& regimen = contexto.RegimenImpuestosCliente;
    // The rates the supplier's regime calls for; an article whose tax type
    // is missing is not bought at made-up rates.
    const std::optional<double> iva = TipoIvaLineaTicket(regimen, a.iva);
    if (!iva)
        throw ErrorNumerado(3021, QStringLiteral("El artículo %1 no tiene un tipo de impuesto válido (%2): revise su "
                                                 "ficha antes de comprarlo.")
                                      .arg(a.referencia)
                                      .arg(a.tipoImpuesto));
    ArticuloLineaDocumento l;
    l.referencia = a.referencia;
    l.descripcion = a.descripcion;
    const int decimalesPrecio = Decimales(MonedaPrincipal);
    l.coste = Redondear(a.ultimoPrecioCompra, decimalesPrecio);
    l.cantidad = Redondear(a.minimoComprar != 0 ? a.minimoComprar : 1, Decimales(3));
    l.precio = Redondear(PrecioCompraArticulo(a, contexto.CodigoParte), decimalesPrecio);
    l.iva = *iva;
    l.recargo = regimen == QLatin1String("R") ? a.recargo.value_or(0) : 0;
    // The discount of the supplier's row and the article's column, when both have one.
    const qint32 fila = contexto.TablaDescuentoCliente;
    const qint32 columna = a.tablaDescuento;
    // A 0 on either side means no discount table, so there is neither discount nor warning. When
    // both numbers are out of range, as with 12 and 15, the warning names the supplier's.
    if (fila != 0 && columna != 0) {
        if (CeldaDescuento(fila) && CeldaDescuento(columna))
            l.descuento = Redondear(DescuentoTablaDescuentos(bd, fila, columna), Decimales(4));
        else if (!CeldaDescuento(fila))
            l.aviso = QStringLiteral("La tabla de descuento %1 del proveedor no existe (van de 0 a 9): la línea "
                                     "queda sin descuento.")
                          .arg(fila);
        else
            l.aviso = QStringLiteral("La tabla de descuento %1 del artículo %2 no existe (van de 0 a 9): la línea "
                                     "queda sin descuento.")
                          .arg(columna)
                          .arg(a.referencia);
    }
    l.stock.MinimoComprarArticulo = a.minimoComprar;
    return l;
}

CantidadLineaDocumento EntradaArticulosCompra::ComprobarCantidad(dao::Database& bd, const QString& referencia,
                                                                 const QString& cantidad,
                                                                 const ContextoPreciosDocumento&) const
{
    CantidadLineaDocumento r;
    const std::optional<ArticuloCompra> a = LeerArticuloCompra(bd, referencia);
    if (!a)
        return r;
    // The minimum is reported even when the typed quantity is enough and is left alone.
    r.stock.emplace().MinimoComprarArticulo = a->minimoComprar;
    // Below the minimum purchase quantity the line takes the minimum, as
    // single-precision figures compare.
    const double q = ConvertirTextoASingle(cantidad);
    // A minimum read as 0.10000000149 and a typed 0.1 are equal as floats, so the quantity is not
    // raised; compared as doubles, it could be.
    if (a->minimoComprar != 0 && float(q) < float(a->minimoComprar))
        r.cantidad = Redondear(a->minimoComprar, Decimales(3));
    return r;
}

} // namespace brv
