/*
 * Lets a sales document's line reuse the ticket's article rules: the customer's terms become a
 * ticket entry context, the ticket functions resolve, price and check, and their results are
 * copied into the document's own structures. Introducir serves a newly entered code and
 * ComprobarCantidad a changed quantity; both build the context anew on each call, so the object
 * keeps nothing between calls except opciones_.
 */
#include "sales/EntradaArticulosVenta.h"

#include "core/AjustesFormato.h"
#include "core/ModGlobales.h"
#include "core/modFormatos.h"

#include <algorithm>

namespace brv {
namespace {

DatosStockArticulo DatosStock(const ArticuloTicket& a)
{
    DatosStockArticulo s;
    s.AvisarStock = a.avisarStock;
    s.MinimoVenderArticulo = a.minimoVender;
    s.StockMinimoArticulo = a.stockMinimo;
    s.StockArticulo = a.stock;
    return s;
}

} // namespace

ContextoEntradaTicket ContextoEntradaDocumento(const ContextoPreciosDocumento& p, const OpcionesEntradaVenta& o)
{
    ContextoEntradaTicket c;
    c.nivelPrecio = p.TarifaCliente;
    c.filaDescuentoCliente = p.TablaDescuentoCliente;
    c.regimen = p.RegimenImpuestosCliente;
    // Offers hold by the document's date.
    c.ahora = p.fecha.startOfDay();
    c.monedaPrincipal = MonedaPrincipal;
    c.preciosConIva = false;
    c.conRecargo = true;
    c.tipoCantidad = 3;
    c.descripcionCorta = false;
    c.descuentoSinClase = false;
    c.costeUltimaCompra = o.costeUltimaCompra;
    return c;
}

std::optional<ArticuloLineaDocumento> EntradaArticulosVenta::Introducir(dao::Database& bd, const QString& codigo,
                                                                        const ContextoPreciosDocumento& contexto) const
{
    // A document takes no weighing-scale labels: the scale stays off.
    std::optional<CodigoResuelto> resuelto;
    // By reference only, the code goes straight to the article read and the second member of
    // CodigoResuelto stays empty. Either way an unknown code leaves resuelto empty and the caller
    // gets nullopt.
    if (!opciones_.soloReferencia)
        resuelto = ResolverCodigoTicket(bd, codigo, AjustesBascula{});
    else if (std::optional<ArticuloTicket> a = LeerArticuloTicket(bd, codigo))
        resuelto = CodigoResuelto{std::move(*a), std::nullopt};
    if (!resuelto)
        return std::nullopt;
    const ContextoEntradaTicket c = ContextoEntradaDocumento(contexto, opciones_);
    const LineaArticuloPreparada l = PrepararLineaArticulo(bd, *resuelto, QString(), QString(), c);
    ArticuloLineaDocumento a;
    a.referencia = l.referencia;
    a.descripcion = l.descripcion;
    a.coste = l.costeValor;
    a.cantidad = l.cantidadValor;
    // Rounds to the currency's decimals, with a negative count taken as 0: at two decimals 12.346
    // gives 12.35, at -1 it gives 12.
    a.precio = Redondear(l.precioValor, std::max(0, DecimalesDeTipo(c.monedaPrincipal)));
    a.descuento = l.descuentoValor;
    a.iva = l.ivaValor;
    a.recargo = l.recargoValor;
    a.stock = DatosStock(resuelto->articulo);
    a.avisoStock = l.avisoStock;
    a.tituloAviso = TituloAvisoStock(resuelto->articulo);
    return a;
}

CantidadLineaDocumento EntradaArticulosVenta::ComprobarCantidad(dao::Database& bd, const QString& referencia,
                                                                const QString& cantidad,
                                                                const ContextoPreciosDocumento& contexto) const
{
    // Prices of a document are without VAT: the offer's price adds none.
    const ComprobacionCantidadLinea r =
        ComprobarCantidadLinea(bd, referencia, cantidad, 0.0, ContextoEntradaDocumento(contexto, opciones_));
    CantidadLineaDocumento d;
    // With no such article the result goes back as constructed, without an exception and with no
    // stock, price or warning filled in.
    if (!r.articulo)
        return d;
    d.stock = DatosStock(*r.articulo);
    d.cantidad = r.cantidadValor;
    d.precio = r.precioValor;
    d.avisoStock = r.avisoStock;
    d.tituloAviso = TituloAvisoStock(*r.articulo);
    return d;
}

} // namespace brv
