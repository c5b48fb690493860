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
                                         {cliente}, dao::dbOpenSnapshot);
    const QString regimen = rs.Eof() ? QString() : rs.value(0).toString().trimmed();
    return regimen.isEmpty() ? QStringLiteral("I") : regimen;
}

std::optional<ArticuloTicket> LeerArticuloTicket(dao::Database& bd, const QString& referencia)
{
    if (referencia.isEmpty())
        return std::nullopt;
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT * FROM [Articulos] WHERE [Referencia]=?"), {referencia},
                                         dao::dbOpenSnapshot);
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
    return a;
}

std::optional<QString> ArticuloDeCodigoBarras(dao::Database& bd, const QString& codigo)
{
    if (codigo.isEmpty() || !bd.existeTabla(QStringLiteral("Articulos por Codigos de Barras")))
        return std::nullopt;
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT [Articulo] FROM [Articulos por Codigos de Barras] "
                                                        "WHERE [Codigo Barras]=? ORDER BY [Articulo]"),
                                         {codigo}, dao::dbOpenSnapshot);
    if (rs.Eof())
        return std::nullopt;
    return rs.value(0).toString();
}

std::optional<double> IvaTipoImpuesto(dao::Database& bd, qint32 tipo)
{
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT [IVA] FROM [Tipos de Impuestos] WHERE [Codigo]=?"),
                                         {tipo}, dao::dbOpenSnapshot);
    if (rs.Eof())
        return std::nullopt;
    return rs.value(0).isNull() ? 0.0 : rs.value(0).toDouble();
}

std::optional<OfertaArticulo> LeerOfertaArticulo(dao::Database& bd, qint32 codigo)
{
    if (!bd.existeTabla(QStringLiteral("Ofertas")))
        return std::nullopt;
    const QString clave = bd.TableDefinition(QStringLiteral("Ofertas")).Fields.at(0).Name;
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT * FROM [Ofertas] WHERE [%1]=?").arg(clave), {codigo},
                                         dao::dbOpenSnapshot);
    if (rs.Eof())
        return std::nullopt;
    OfertaArticulo o;
    o.validez = SiNoEntrada(rs, QStringLiteral("Validez"));
    o.desde = FechaEntrada(rs, QStringLiteral("Desde"));
    o.hasta = FechaEntrada(rs, QStringLiteral("Hasta"));
    o.diaSemana = int(NumeroEntrada(rs, QStringLiteral("Dia Semana")));
    o.importe = NumeroEntrada(rs, QStringLiteral("Importe"));
    o.cantidad1 = NumeroEntrada(rs, QStringLiteral("Cantidad 1"));
    o.cantidad2 = NumeroEntrada(rs, QStringLiteral("Cantidad 2"));
    o.descuento = NumeroEntrada(rs, QStringLiteral("Descuento"));
    return o;
}

double DescuentoTablaDescuentos(dao::Database& bd, qint32 filaCliente, qint32 columnaArticulo)
{
    if (!bd.existeTabla(QStringLiteral("Tabla Descuentos")))
        return 0;
    const QString campo = CampoTablaDescuentos(filaCliente, columnaArticulo);
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT * FROM [Tabla Descuentos]"), {}, dao::dbOpenSnapshot);
    // A grid without its row holds no discount yet (the upgrade gives every
    // company its row of zeros; a company built before it has none).
    if (rs.Eof())
        return 0;
    if (!rs.hasField(campo))
        throw ErrorNumerado(3265, QStringLiteral("La tabla de descuentos no tiene el campo %1.").arg(campo));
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
        c.regimen, c.regimen == QLatin1String("E") ? std::nullopt : IvaTipoImpuesto(bd, a.tipoImpuesto));
    if (!iva)
        throw ErrorNumerado(3021, QStringLiteral("El artículo %1 no tiene un tipo de impuesto válido (%2): revise su "
                                                 "ficha antes de venderlo.")
                                      .arg(a.referencia)
                                      .arg(a.tipoImpuesto));
    l.iva = FormatearValor(*iva);

    const std::optional<OfertaArticulo> oferta = a.oferta != 0 ? LeerOfertaArticulo(bd, a.oferta) : std::nullopt;
    double precio = PrecioConOfertaEIva(PvpDelNivel(a, c.nivelPrecio), oferta, c.ahora, q, *iva);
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
    if (a.oferta != 0) {
        const std::optional<OfertaArticulo> o = LeerOfertaArticulo(bd, a.oferta);
        if (o && OfertaVigente(*o, c.ahora) && o->cantidad1 != 0 && o->cantidad2 != 0)
            r.precio = FormatearValor(PrecioConOfertaEIva(PvpDelNivel(a, c.nivelPrecio), o, c.ahora, q, ivaLinea),
                                      c.monedaPrincipal);
    }
    r.avisoStock = StockBajoMinimo(a, q);
    return r;
}

} // namespace brv
