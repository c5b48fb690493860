/*
 * Decides how each column of a line grid behaves and turns texts into the numbers a line keeps.
 * ReglaColumnaDocumento gives a column's rule, and ValorCifraLinea takes from it whether the
 * column holds a figure and of which kind. For boxes, RespuestaCajasValida screens the answer and
 * CantidadCajas works out the quantity. A refused text comes back as an empty optional, with
 * separate functions for the message, whereas PrecioTarifaArticulo throws on a bad rate.
 */
#include "ui/LineasDocumento.h"

#include "core/modFormatos.h"
#include "platform/Errores.h"

#include <cmath>
#include <limits>

namespace brv {

ReglaColumnaLinea ReglaColumnaDocumento(PapelColumna papel)
{
    // The defaults stand for a column without editor, keys or hint, so a case sets only what
    // differs and Otro keeps them as they are.
    ReglaColumnaLinea r;
    // The hint of the columns where F12 ends the entry.
    constexpr int kPistaF12 = 12;
    switch (papel) {
    case PapelColumna::Articulo:
        r.largo = 13;
        r.abreAlTeclear = r.abreConDobleClic = r.f4 = true;
        r.intro = IntroColumna::Abrir;
        r.temporizador = 9;
        break;
    case PapelColumna::Descripcion:
        r.largo = 40;
        r.abreAlTeclear = r.abreConDobleClic = r.f12 = true;
        r.intro = IntroColumna::Abrir;
        r.temporizador = kPistaF12;
        break;
    case PapelColumna::Coste:
        r.intro = IntroColumna::Derecha;
        r.temporizador = kPistaF12;
        break;
    case PapelColumna::Talla:
    case PapelColumna::Color:
        r.f12 = true;
        break;
    case PapelColumna::Importe:
        r.intro = IntroColumna::Derecha;
        r.f12 = true;
        r.temporizador = kPistaF12;
        break;
    case PapelColumna::Cantidad:
    case PapelColumna::IVA:
        r.largo = 14;
        r.abreAlTeclear = r.abreConDobleClic = r.filtroDecimal = r.f12 = true;
        r.intro = IntroColumna::Abrir;
        r.temporizador = kPistaF12;
        break;
    case PapelColumna::Precio:
    case PapelColumna::Descuento:
        r.largo = 14;
        r.abreAlTeclear = r.abreConDobleClic = r.filtroDecimal = r.f4 = true;
        r.intro = IntroColumna::Abrir;
        r.temporizador = papel == PapelColumna::Precio ? 10 : 11;
        break;
    case PapelColumna::RE:
        // Only a double click opens it; Enter hands over to the new-line button.
        r.largo = 14;
        r.abreConDobleClic = r.filtroDecimal = r.f12 = true;
        r.intro = IntroColumna::BotonNuevo;
        r.temporizador = kPistaF12;
        break;
    case PapelColumna::Otro:
        break;
    }
    // The kind of figure is chosen apart from the keys because the groups differ: Cantidad and IVA
    // share a case above, yet one is a quantity and the other a percentage. Columns left to the
    // default keep cifra false, so ValorCifraLinea gives nothing for them.
    switch (papel) {
    case PapelColumna::Cantidad:
        r.cifra = true;
        r.clase = ClaseCifra::Cantidad;
        break;
    case PapelColumna::Precio:
        r.cifra = true;
        r.clase = ClaseCifra::Importe;
        break;
    case PapelColumna::Descuento:
    case PapelColumna::IVA:
    case PapelColumna::RE:
        r.cifra = true;
        r.clase = ClaseCifra::Porcentaje;
        break;
    default:
        break;
    }
    return r;
}

std::optional<double> ValorCifraLinea(PapelColumna papel, const QString& texto, const AjustesImportes& ajustes,
                                      int decimalesPrecio)
{
    const ReglaColumnaLinea regla = ReglaColumnaDocumento(papel);
    if (!regla.cifra)
        return std::nullopt;
    const std::optional<double> v = LeerCifraTecleada(texto, regla.clase);
    if (!v)
        return std::nullopt;
    switch (papel) {
    case PapelColumna::Cantidad: return Redondear(*v, ajustes.NumDecimalesCantidades);
    case PapelColumna::Descuento: return Redondear(*v, ajustes.NumDecimalesDescuento);
    case PapelColumna::Precio: return Redondear(*v, decimalesPrecio);
    default: return *v;
    }
}

QString TextoCifraLineaNoValida(PapelColumna papel, int linea)
{
    switch (papel) {
    // The true goes with the one feminine noun, "La cantidad"; the other subjects are masculine.
    case PapelColumna::Cantidad: return TextoCifraNoValida(QStringLiteral("La cantidad"), true, linea);
    case PapelColumna::Precio: return TextoCifraNoValida(QStringLiteral("El precio"), false, linea);
    case PapelColumna::Descuento: return TextoCifraNoValida(QStringLiteral("El descuento"), false, linea);
    case PapelColumna::IVA: return TextoCifraNoValida(QStringLiteral("El tipo de impuesto"), false, linea);
    case PapelColumna::RE: return TextoCifraNoValida(QStringLiteral("El recargo"), false, linea);
    default: return TextoCifraNoValida(QStringLiteral("El valor"), false, linea);
    }
}

QString PreguntaCajas(const QString& unidades)
{
    return QStringLiteral("Introduzca el número de cajas (1 caja = ") + unidades + QStringLiteral(" unidades): ");
}

bool RespuestaCajasValida(const QString& respuesta)
{
    // Blanks alone pass as an empty answer, which EnteroCajas later counts as 0. Only readability
    // is checked here: a number too large passes and is refused by CantidadCajas.
    return respuesta.trimmed().isEmpty() || LeerNumeroRegional(respuesta).has_value();
}

namespace {

// A whole number as the prompt reads it (an empty text is 0); nothing past
// the range of a long integer.
std::optional<double> EnteroCajas(const QString& texto)
{
    if (texto.trimmed().isEmpty())
        return 0.0;
    const std::optional<double> v = LeerNumeroRegional(texto);
    if (!v)
        return std::nullopt;
    // Fractions are rounded, not refused, with halves going away from zero: 2.5 becomes 3. The
    // range is tested on the rounded value.
    const double r = std::round(*v);
    if (r < double(std::numeric_limits<qint32>::min()) || r > double(std::numeric_limits<qint32>::max()))
        return std::nullopt;
    return r;
}

} // namespace

std::optional<double> CantidadCajas(const QString& unidades, const QString& cajas)
{
    // Each factor is made whole before multiplying, so 2.5 boxes of 12 units count as 3 × 12 = 36.
    const std::optional<double> u = EnteroCajas(unidades);
    const std::optional<double> c = EnteroCajas(cajas);
    if (!u || !c)
        return std::nullopt;
    // Both are below 2^31: the product is exact in a double.
    const double cantidad = *u * *c;
    // Factors within range can still multiply to about 4.6e18, so the product needs a check of its
    // own.
    if (!CifraValida(cantidad, ClaseCifra::Cantidad))
        return std::nullopt;
    return cantidad;
}

QString TextoCantidadCajasNoValida(const QString& unidades, const QString& cajas)
{
    // Passing both texts in one arg call keeps a "%2" typed in cajas from being taken for a
    // placeholder.
    return QStringLiteral("%1 cajas de %2 unidades no es una cantidad válida.").arg(cajas.trimmed(), unidades);
}

// A column name cannot be an SQL parameter, so the rate picks a whole statement and only the
// reference is bound.
std::optional<double> PrecioTarifaArticulo(dao::Database& bd, const QString& referencia, int tarifa)
{
    // This guards the index tarifa - 1 below, and it comes first, so a bad rate throws even when
    // the reference is empty.
    if (tarifa < 1 || tarifa > 9)
        throw ErrorNumerado(5, QStringLiteral("La tarifa ha de estar entre 1 y 9."));
    // The nine statements are distinct texts, each kept prepared on the connection.
    static const QString consultas[9] = {
        QStringLiteral("SELECT [PVP 1] FROM [Articulos] WHERE [Referencia]=?"),
        QStringLiteral("SELECT [PVP 2] FROM [Articulos] WHERE [Referencia]=?"),
        QStringLiteral("SELECT [PVP 3] FROM [Articulos] WHERE [Referencia]=?"),
        QStringLiteral("SELECT [PVP 4] FROM [Articulos] WHERE [Referencia]=?"),
        QStringLiteral("SELECT [PVP 5] FROM [Articulos] WHERE [Referencia]=?"),
        QStringLiteral("SELECT [PVP 6] FROM [Articulos] WHERE [Referencia]=?"),
        QStringLiteral("SELECT [PVP 7] FROM [Articulos] WHERE [Referencia]=?"),
        QStringLiteral("SELECT [PVP 8] FROM [Articulos] WHERE [Referencia]=?"),
        QStringLiteral("SELECT [PVP 9] FROM [Articulos] WHERE [Referencia]=?"),
    };
    std::optional<double> precio;
    if (referencia.isEmpty())
        return precio;
    // precio stays empty unless the callback runs, which is how an unknown reference yields
    // nothing.
    bd.PrimeraFila(consultas[tarifa - 1], {referencia}, [&precio](const dao::FilaLeida& f) { precio = f.doble(0); });
    return precio;
}

} // namespace brv
