#include "pos/EntradaArticuloTicket.h"

#include "core/modFormatos.h"
#include "platform/Errores.h"

#include <cmath>

namespace brv {
namespace {

double NumeroEntrada(const dao::Recordset& rs, const QString& campo)
{
    if (!rs.hasField(campo))
        return 0;
    const QVariant v = rs(campo);
    return v.isNull() ? 0 : v.toDouble();
}

bool SiNoEntrada(const dao::Recordset& rs, const QString& campo)
{
    return rs.hasField(campo) && rs(campo).toBool();
}

QString TextoEntrada(const dao::Recordset& rs, const QString& campo)
{
    return rs.hasField(campo) ? rs(campo).toString() : QString();
}

QDate FechaEntrada(const dao::Recordset& rs, const QString& campo)
{
    if (!rs.hasField(campo) || rs(campo).isNull())
        return {};
    const QDate d = rs(campo).toDate();
    return d == FechaCero() ? QDate() : d;
}

// The offer of the current record, its fields named with `prefijo`.
OfertaArticulo OfertaDe(const dao::Recordset& rs, const QString& prefijo)
{
    OfertaArticulo o;
    o.validez = SiNoEntrada(rs, prefijo + QStringLiteral("Validez"));
    o.desde = FechaEntrada(rs, prefijo + QStringLiteral("Desde"));
    o.hasta = FechaEntrada(rs, prefijo + QStringLiteral("Hasta"));
    o.diaSemana = int(NumeroEntrada(rs, prefijo + QStringLiteral("Dia Semana")));
    o.importe = NumeroEntrada(rs, prefijo + QStringLiteral("Importe"));
    o.cantidad1 = NumeroEntrada(rs, prefijo + QStringLiteral("Cantidad 1"));
    o.cantidad2 = NumeroEntrada(rs, prefijo + QStringLiteral("Cantidad 2"));
    o.descuento = NumeroEntrada(rs, prefijo + QStringLiteral("Descuento"));
    return o;
}

// The sale price of the ticket's level; levels outside 2 to 9 read the first.
double PvpDelNivel(const ArticuloTicket& a, int nivelPrecio)
{
    const int nivel = nivelPrecio < 2 || nivelPrecio > 9 ? 1 : nivelPrecio;
    return a.pvp[size_t(nivel - 1)];
}

} // namespace

bool StockBajoMinimo(const ArticuloTicket& a, double cantidad)
{
    if (!a.avisarStock)
        return false;
    const double queda = a.stock - ConvertirTextoADouble(FormatearValor(cantidad, 6));
    return float(queda) < float(a.stockMinimo);
}

QString TituloAvisoStock(const ArticuloTicket& a)
{
    return QStringLiteral("Artículo ") + a.referencia + QStringLiteral(" - ") + a.descripcion;
}

QString RegimenImpuestosCliente(dao::Database& bd, qint32 cliente)
{
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT [Impuestos] FROM [Clientes] WHERE [Codigo]=?"),
                                         {cliente}, dao::dbOpenForwardOnly);
    const QString regimen = rs.Eof() ? QString() : rs.value(0).toString().trimmed();
    return regimen.isEmpty() ? QStringLiteral("I") : regimen;
}

std::optional<ArticuloTicket> LeerArticuloTicket(dao::Database& bd, const QString& referencia)
{
    if (referencia.isEmpty())
        return std::nullopt;
    // Only the fields the entry uses (the article record is wide), with the
    // tax type and the offer joined in: one read per entry instead of three.
    dao::Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT A.[Referencia], A.[Descripcion Corta], A.[Descripcion], A.[Precio Medio Compra], "
                       "A.[Minimo Vender], A.[Stock], A.[Stock Minimo], A.[No Avisar Stock], A.[Preguntar Precio], "
                       "A.[Tipo Impuesto], A.[Oferta], A.[Tabla Descuento], A.[PVP 1], A.[PVP 2], A.[PVP 3], "
                       "A.[PVP 4], A.[PVP 5], A.[PVP 6], A.[PVP 7], A.[PVP 8], A.[PVP 9], "
                       "T.[Codigo] AS [Tipo Leido], T.[IVA] AS [IVA Tipo], O.[Codigo] AS [Oferta Leida], "
                       "O.[Validez] AS [Oferta Validez], O.[Desde] AS [Oferta Desde], O.[Hasta] AS [Oferta Hasta], "
                       "O.[Dia Semana] AS [Oferta Dia Semana], O.[Importe] AS [Oferta Importe], "
                       "O.[Cantidad 1] AS [Oferta Cantidad 1], O.[Cantidad 2] AS [Oferta Cantidad 2], "
                       "O.[Descuento] AS [Oferta Descuento] "
                       "FROM ([Articulos] AS A LEFT JOIN [Tipos de Impuestos] AS T ON A.[Tipo Impuesto] = T.[Codigo]) "
                       "LEFT JOIN [Ofertas] AS O ON A.[Oferta] = O.[Codigo] WHERE A.[Referencia]=?"),
        {referencia}, dao::dbOpenForwardOnly);
    if (rs.Eof())
        return std::nullopt;
    ArticuloTicket a;
    a.referencia = rs(QStringLiteral("Referencia")).toString();
    a.descripcionCorta = TextoEntrada(rs, QStringLiteral("Descripcion Corta"));
    a.descripcion = TextoEntrada(rs, QStringLiteral("Descripcion"));
    a.precioMedioCompra = NumeroEntrada(rs, QStringLiteral("Precio Medio Compra"));
    a.minimoVender = NumeroEntrada(rs, QStringLiteral("Minimo Vender"));
    a.stock = NumeroEntrada(rs, QStringLiteral("Stock"));
    a.stockMinimo = NumeroEntrada(rs, QStringLiteral("Stock Minimo"));
    a.avisarStock = !SiNoEntrada(rs, QStringLiteral("No Avisar Stock"));
    a.preguntarPrecio = SiNoEntrada(rs, QStringLiteral("Preguntar Precio"));
    a.tipoImpuesto = qint32(NumeroEntrada(rs, QStringLiteral("Tipo Impuesto")));
    a.oferta = qint32(NumeroEntrada(rs, QStringLiteral("Oferta")));
    a.tablaDescuento = qint32(NumeroEntrada(rs, QStringLiteral("Tabla Descuento")));
    for (int n = 1; n <= 9; ++n)
        a.pvp[size_t(n - 1)] = NumeroEntrada(rs, QStringLiteral("PVP %1").arg(n));
    if (!rs(QStringLiteral("Tipo Leido")).isNull())
        a.ivaTipoImpuesto = NumeroEntrada(rs, QStringLiteral("IVA Tipo"));
    if (a.oferta != 0 && !rs(QStringLiteral("Oferta Leida")).isNull())
        a.ofertaArticulo = OfertaDe(rs, QStringLiteral("Oferta "));
    return a;
}

std::optional<QString> ArticuloDeCodigoBarras(dao::Database& bd, const QString& codigo)
{
    if (codigo.isEmpty() || !bd.existeTabla(QStringLiteral("Articulos por Codigos de Barras")))
        return std::nullopt;
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT [Articulo] FROM [Articulos por Codigos de Barras] "
                                                        "WHERE [Codigo Barras]=? ORDER BY [Articulo]"),
                                         {codigo}, dao::dbOpenForwardOnly);
    if (rs.Eof())
        return std::nullopt;
    return rs.value(0).toString();
}

double DescuentoTablaDescuentos(dao::Database& bd, qint32 filaCliente, qint32 columnaArticulo)
{
    const QString campo = CampoTablaDescuentos(filaCliente, columnaArticulo);
    if (!bd.TableDefinition(QStringLiteral("Tabla Descuentos")).campo(campo))
        throw ErrorNumerado(3265, QStringLiteral("La tabla de descuentos no tiene el campo %1.").arg(campo));
    dao::Recordset rs =
        bd.OpenRecordset(QStringLiteral("SELECT [%1] FROM [Tabla Descuentos]").arg(campo), {}, dao::dbOpenForwardOnly);
    // A grid without its row holds no discount yet (the upgrade gives every
    // company its row of zeros; a company built before it has none).
    if (rs.Eof())
        return 0;
    return NumeroEntrada(rs, campo);
}

std::optional<CodigoResuelto> ResolverCodigoTicket(dao::Database& bd, const QString& codigo,
                                                  const AjustesBascula& bascula)
{
    CodigoResuelto r;
    QString referencia = codigo;
    if (const auto etiqueta = LeerEtiquetaBascula(codigo, bascula)) {
        referencia = etiqueta->articulo;
        r.importeBascula = etiqueta->importe;
    }
    std::optional<ArticuloTicket> a = LeerArticuloTicket(bd, referencia);
    if (!a) {
        const std::optional<QString> deBarras = ArticuloDeCodigoBarras(bd, referencia);
        if (deBarras)
            a = LeerArticuloTicket(bd, *deBarras);
    }
    if (!a)
        return std::nullopt;
    r.articulo = *a;
    return r;
}

LineaArticuloPreparada PrepararLineaArticulo(dao::Database& bd, const CodigoResuelto& codigo,
                                             const QString& cantidadEnCelda, const QString& precioEnCelda,
                                             const ContextoEntradaTicket& c)
{
    const ArticuloTicket& a = codigo.articulo;
    LineaArticuloPreparada l;
    l.referencia = a.referencia;
    l.descripcion = a.descripcionCorta;
    l.coste = FormatearValor(a.precioMedioCompra, c.monedaPrincipal);
    l.preguntarPrecio = a.preguntarPrecio;

    double q = a.minimoVender != 0 ? a.minimoVender : 1;
    if (cantidadEnCelda.isEmpty())
        l.cantidad = FormatearValor(q, 6);
    else {
        l.cantidad = cantidadEnCelda;
        q = ConvertirTextoASingle(cantidadEnCelda);
    }
    l.avisoStock = StockBajoMinimo(a, q);

    const std::optional<double> iva = TipoIvaLineaTicket(
        c.regimen, a.ivaTipoImpuesto);
    if (!iva)
        throw ErrorNumerado(3021, QStringLiteral("El artículo %1 no tiene un tipo de impuesto válido (%2): revise su "
                                                 "ficha antes de venderlo.")
                                      .arg(a.referencia)
                                      .arg(a.tipoImpuesto));
    l.iva = FormatearValor(*iva);

    double precio = PrecioConOfertaEIva(PvpDelNivel(a, c.nivelPrecio), a.ofertaArticulo, c.ahora, q, *iva);
    if (codigo.importeBascula)
        precio = *codigo.importeBascula;
    l.precioValor = precio;
    l.precio = precioEnCelda.isEmpty() ? FormatearValor(precio, c.monedaPrincipal) : precioEnCelda;
    l.descuento = FormatearValor(DescuentoTablaDescuentos(bd, c.filaDescuentoCliente, a.tablaDescuento), 4);
    return l;
}

ComprobacionCantidadLinea ComprobarCantidadLinea(dao::Database& bd, const QString& referencia,
                                                 const QString& cantidadTecleada, double ivaLinea,
                                                 const ContextoEntradaTicket& c)
{
    ComprobacionCantidadLinea r;
    r.articulo = LeerArticuloTicket(bd, referencia);
    if (!r.articulo)
        return r;
    const ArticuloTicket& a = *r.articulo;
    double q = ConvertirTextoASingle(cantidadTecleada);
    if (a.minimoVender != 0 && float(q) < float(a.minimoVender)) {
        q = a.minimoVender;
        r.cantidad = FormatearValor(q, 6);
    }
    if (const std::optional<OfertaArticulo>& o = a.ofertaArticulo) {
        if (OfertaVigente(*o, c.ahora) && o->cantidad1 != 0 && o->cantidad2 != 0)
            r.precio = FormatearValor(PrecioConOfertaEIva(PvpDelNivel(a, c.nivelPrecio), o, c.ahora, q, ivaLinea),
                                      c.monedaPrincipal);
    }
    r.avisoStock = StockBajoMinimo(a, q);
    return r;
}

} // namespace brv
