/*
 * Works out the unit price of a ticket line from values the caller has already read, keeping no
 * state between calls. A scale label gives the article and its amount directly; otherwise the
 * level price passes through the offer in force and then the VAT. Settings that cannot be used
 * raise an ErrorNumerado, while an ordinary "does not apply" comes back as an empty optional or
 * false.
 */
#include "pos/PrecioLineaTicket.h"

#include "core/modFormatos.h"
#include "platform/Errores.h"

#include <cmath>

namespace brv {

std::optional<EtiquetaBascula> LeerEtiquetaBascula(const QString& codigo, const AjustesBascula& a)
{
    if (!a.activa || a.longitud <= 0 || codigo.size() != a.longitud)
        return std::nullopt;
    // Positions count from 1: with a label of 13, position 8 and length 5 end at 12 and fit.
    const auto parteValida = [&a](int pos, int lon) { return pos >= 1 && lon >= 1 && pos - 1 + lon <= a.longitud; };
    // Checked only once the scale is on and the length matches, so a wrong layout does not stop
    // other codes from being entered.
    if (!parteValida(a.posArticulo, a.longArticulo) || !parteValida(a.posImporte, a.longImporte) || a.decimales < 0 ||
        a.decimales > a.longImporte)
        throw ErrorNumerado(5, QStringLiteral("La configuración de la báscula no es válida: revise las posiciones, "
                                              "longitudes y decimales de la etiqueta."));
    const QString articulo = codigo.mid(a.posArticulo - 1, a.longArticulo);
    if (!a.articulos.contains(articulo))
        return std::nullopt;
    const QString campo = codigo.mid(a.posImporte - 1, a.longImporte);
    EtiquetaBascula e;
    e.articulo = articulo;
    // The decimals have no separator in the label: "01234" with 2 decimals is 12 plus 34 / 100,
    // that is 12.34.
    e.importe = ConvertirTextoASingle(campo.left(a.longImporte - a.decimales));
    if (a.decimales > 0)
        e.importe += ConvertirTextoASingle(campo.right(a.decimales)) / std::pow(10.0, a.decimales);
    return e;
}

bool OfertaVigente(const OfertaArticulo& o, const QDateTime& ahora)
{
    // A dated offer is judged by its dates alone; its weekday is not looked at.
    if (o.validez) {
        if (o.desde.isNull() || o.hasta.isNull())
            return false;
        const QDate hoy = ahora.date();
        return o.desde <= hoy && hoy <= o.hasta;
    }
    return o.diaSemana == 0 || o.diaSemana == ahora.date().dayOfWeek();
}

std::optional<double> TipoIvaLineaTicket(const QString& regimen, const std::optional<double>& ivaTipoImpuesto)
{
    if (regimen == QLatin1String("E"))
        return 0.0;
    return ivaTipoImpuesto;
}

// The order matters: fixed price, quantity offer, discount, VAT. For 3 units at the price of 2, a
// price of 10, 10 percent off and 21 percent VAT: 2 * 10 / 3 = 6.67, then 6, then 7.26.
double PrecioConOfertaEIva(double pvp, const std::optional<OfertaArticulo>& oferta, const QDateTime& ahora,
                           double cantidad, double iva)
{
    double p = pvp;
    if (oferta && OfertaVigente(*oferta, ahora)) {
        if (oferta->importe != 0)
            p = oferta->importe;
        // The lower price holds for the whole quantity once it reaches cantidad1, not just for
        // full groups.
        if (oferta->cantidad1 != 0 && oferta->cantidad2 != 0 && cantidad >= oferta->cantidad1)
            p = oferta->cantidad2 * p / oferta->cantidad1;
        if (oferta->descuento != 0)
            p -= oferta->descuento * p / 100;
    }
    return p + iva * p / 100;
}

void ComprobarCeldaTablaDescuentos(qint32 filaCliente, qint32 columnaArticulo)
{
    if (filaCliente < 0 || filaCliente > 9 || columnaArticulo < 0 || columnaArticulo > 9)
        throw ErrorNumerado(3265, QStringLiteral("La tabla de descuentos no tiene la fila %1 y columna %2.")
                                      .arg(filaCliente)
                                      .arg(columnaArticulo));
}

QString CampoTablaDescuentos(qint32 filaCliente, qint32 columnaArticulo)
{
    // Has to come first: adding to '0' gives a digit only for 0 to 9.
    ComprobarCeldaTablaDescuentos(filaCliente, columnaArticulo);
    const QChar campo[] = {QLatin1Char('C'), QLatin1Char(char('0' + filaCliente)), QLatin1Char(char('0' + columnaArticulo))};
    return QString(campo, 3);
}

} // namespace brv
