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

} // namespace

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
    if (rs.Eof())
        throw ErrorNumerado(3021, QStringLiteral("La tabla de descuentos está vacía: no se puede poner el descuento "
                                                 "del artículo."));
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
    if (a.avisarStock)
        l.avisoStock = a.stock - ConvertirTextoADouble(FormatearValor(q, 6)) < a.stockMinimo;

    const std::optional<double> iva = TipoIvaLineaTicket(
        c.regimen, c.regimen == QLatin1String("E") ? std::nullopt : IvaTipoImpuesto(bd, a.tipoImpuesto));
    if (!iva)
        throw ErrorNumerado(3021, QStringLiteral("El artículo %1 no tiene un tipo de impuesto válido (%2): revise su "
                                                 "ficha antes de venderlo.")
                                      .arg(a.referencia)
                                      .arg(a.tipoImpuesto));
    l.iva = FormatearValor(*iva);

    const int nivel = c.nivelPrecio < 2 || c.nivelPrecio > 9 ? 1 : c.nivelPrecio;
    const std::optional<OfertaArticulo> oferta = a.oferta != 0 ? LeerOfertaArticulo(bd, a.oferta) : std::nullopt;
    double precio = PrecioConOfertaEIva(a.pvp[size_t(nivel - 1)], oferta, c.ahora, q, *iva);
    if (codigo.importeBascula)
        precio = *codigo.importeBascula;
    l.precioValor = precio;
    l.precio = precioEnCelda.isEmpty() ? FormatearValor(precio, c.monedaPrincipal) : precioEnCelda;
    l.descuento = FormatearValor(DescuentoTablaDescuentos(bd, c.filaDescuentoCliente, a.tablaDescuento), 4);
    return l;
}

} // namespace brv
