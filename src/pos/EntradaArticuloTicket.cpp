#include "pos/EntradaArticuloTicket.h"

#include "core/AjustesFormato.h"
#include "core/modFormatos.h"
#include "platform/Errores.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace brv {
namespace {

// The sale price of the ticket's level; levels outside 2 to 9 read the first.
double PvpDelNivel(const ArticuloTicket& a, int nivelPrecio)
{
    const int nivel = nivelPrecio < 2 || nivelPrecio > 9 ? 1 : nivelPrecio;
    return a.pvp[size_t(nivel - 1)];
}

// The read of each field of the discount grid, written once for the process:
// every entry hands the connection the same text, by which it finds the
// statement it keeps prepared. Row and column are single digits, as
// CampoTablaDescuentos checks.
const QString& ConsultaCampoDescuentos(qint32 filaCliente, qint32 columnaArticulo)
{
    static const std::array<QString, 100> consultas = [] {
        std::array<QString, 100> r;
        for (int f = 0; f < 10; ++f)
            for (int c = 0; c < 10; ++c)
                r[size_t(f * 10 + c)] =
                    QStringLiteral("SELECT [") + CampoTablaDescuentos(f, c) + QStringLiteral("] FROM [Tabla Descuentos]");
        return r;
    }();
    return consultas[size_t(filaCliente * 10 + columnaArticulo)];
}

} // namespace

bool StockBajoMinimo(const ArticuloTicket& a, double cantidad, int tipoCantidad)
{
    if (!a.avisarStock)
        return false;
    // The quantity as the grid shows it, rounded as the formatter rounds.
    const double queda = a.stock - Redondear(cantidad, std::max(0, DecimalesDeTipo(tipoCantidad)));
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
    // An article without offer (code 0) looks up no offer at all.
    // The columns are read by their place in this list, which the names
    // below follow, so no column is looked up by its name.
    enum Columna {
        cReferencia, cDescripcionCorta, cDescripcion, cPrecioMedioCompra, cUltimoPrecioCompra, cMinimoVender, cStock,
        cStockMinimo, cNoAvisarStock, cPreguntarPrecio, cTipoImpuesto, cOferta, cTablaDescuento, cPvp1,
        cTipoLeido = cPvp1 + 9, cIvaTipo, cOfertaLeida, cOfertaValidez, cOfertaDesde, cOfertaHasta,
        cOfertaDiaSemana, cOfertaImporte, cOfertaCantidad1, cOfertaCantidad2, cOfertaDescuento, cRecargoTipo
    };
    std::optional<ArticuloTicket> r;
    bd.PrimeraFila(
        QStringLiteral("SELECT A.[Referencia], A.[Descripcion Corta], A.[Descripcion], A.[Precio Medio Compra], "
                       "A.[Ultimo Precio Compra], A.[Minimo Vender], A.[Stock], A.[Stock Minimo], A.[No Avisar Stock], "
                       "A.[Preguntar Precio], "
                       "A.[Tipo Impuesto], A.[Oferta], A.[Tabla Descuento], A.[PVP 1], A.[PVP 2], A.[PVP 3], "
                       "A.[PVP 4], A.[PVP 5], A.[PVP 6], A.[PVP 7], A.[PVP 8], A.[PVP 9], "
                       "T.[Codigo] AS [Tipo Leido], T.[IVA] AS [IVA Tipo], O.[Codigo] AS [Oferta Leida], "
                       "O.[Validez] AS [Oferta Validez], O.[Desde] AS [Oferta Desde], O.[Hasta] AS [Oferta Hasta], "
                       "O.[Dia Semana] AS [Oferta Dia Semana], O.[Importe] AS [Oferta Importe], "
                       "O.[Cantidad 1] AS [Oferta Cantidad 1], O.[Cantidad 2] AS [Oferta Cantidad 2], "
                       "O.[Descuento] AS [Oferta Descuento], T.[Recargo] AS [Recargo Tipo] "
                       "FROM ([Articulos] AS A LEFT JOIN [Tipos de Impuestos] AS T ON A.[Tipo Impuesto] = T.[Codigo]) "
                       "LEFT JOIN [Ofertas] AS O ON O.[Codigo] = NULLIF(A.[Oferta], 0) WHERE A.[Referencia]=?"),
        {referencia}, [&r](const dao::FilaLeida& f) {
            const auto fecha = [&f](int c) {
                const QVariant v = f.value(c);
                const QDate d = v.isNull() ? QDate() : v.toDate();
                return d == FechaCero() ? QDate() : d;
            };
            ArticuloTicket& a = r.emplace();
            a.referencia = f.texto(cReferencia);
            a.descripcionCorta = f.texto(cDescripcionCorta);
            a.descripcion = f.texto(cDescripcion);
            a.precioMedioCompra = f.doble(cPrecioMedioCompra);
            a.ultimoPrecioCompra = f.doble(cUltimoPrecioCompra);
            a.minimoVender = f.doble(cMinimoVender);
            a.stock = f.doble(cStock);
            a.stockMinimo = f.doble(cStockMinimo);
            a.avisarStock = !f.siNo(cNoAvisarStock);
            a.preguntarPrecio = f.siNo(cPreguntarPrecio);
            a.tipoImpuesto = qint32(f.doble(cTipoImpuesto));
            a.oferta = qint32(f.doble(cOferta));
            a.tablaDescuento = qint32(f.doble(cTablaDescuento));
            for (int n = 0; n < 9; ++n)
                a.pvp[size_t(n)] = f.doble(cPvp1 + n);
            if (!f.esNulo(cTipoLeido)) {
                a.ivaTipoImpuesto = f.doble(cIvaTipo);
                a.recargoTipoImpuesto = f.doble(cRecargoTipo);
            }
            if (a.oferta != 0 && !f.esNulo(cOfertaLeida)) {
                OfertaArticulo o;
                o.validez = f.siNo(cOfertaValidez);
                o.desde = fecha(cOfertaDesde);
                o.hasta = fecha(cOfertaHasta);
                o.diaSemana = int(f.doble(cOfertaDiaSemana));
                o.importe = f.doble(cOfertaImporte);
                o.cantidad1 = f.doble(cOfertaCantidad1);
                o.cantidad2 = f.doble(cOfertaCantidad2);
                o.descuento = f.doble(cOfertaDescuento);
                a.ofertaArticulo = o;
            }
        });
    return r;
}

std::optional<QString> ArticuloDeCodigoBarras(dao::Database& bd, const QString& codigo)
{
    if (codigo.isEmpty() || !bd.existeTabla(QStringLiteral("Articulos por Codigos de Barras")))
        return std::nullopt;
    std::optional<QString> articulo;
    bd.PrimeraFila(QStringLiteral("SELECT [Articulo] FROM [Articulos por Codigos de Barras] WHERE [Codigo Barras]=? "
                                  "ORDER BY [Articulo]"),
                   {codigo}, [&articulo](const dao::FilaLeida& f) { articulo = f.texto(0); });
    return articulo;
}

double DescuentoTablaDescuentos(dao::Database& bd, qint32 filaCliente, qint32 columnaArticulo)
{
    ComprobarCeldaTablaDescuentos(filaCliente, columnaArticulo);
    // Every entry asks the grid for a figure that seldom changes: each
    // figure read is kept with the data version the connection had then,
    // and given again while the version stays (nothing written through the
    // connection, no commit of another station met by a read since).
    struct DescuentoLeido {
        std::optional<dao::VersionDatos> version;
        double valor = 0;
    };
    thread_local std::array<DescuentoLeido, 100> leidos;
    DescuentoLeido& leido = leidos[size_t(filaCliente * 10 + columnaArticulo)];
    if (leido.version && *leido.version == bd.VersionLeida())
        return leido.valor;
    // A grid without its row holds no discount yet (the upgrade gives every
    // company its row of zeros; a company built before it has none).
    double descuento = 0;
    try {
        bd.PrimeraFila(ConsultaCampoDescuentos(filaCliente, columnaArticulo), {},
                       [&descuento](const dao::FilaLeida& f) { descuento = f.doble(0); });
    } catch (const dao::ErrorDao&) {
        leido.version.reset();
        // The grid's layout is looked at only when the read fails, not on
        // every entry: a grid without the field is told as such, any other
        // failure goes on as it came.
        const QString campo = CampoTablaDescuentos(filaCliente, columnaArticulo);
        if (bd.existeTabla(QStringLiteral("Tabla Descuentos")) &&
            !bd.TableDefinition(QStringLiteral("Tabla Descuentos")).campo(campo))
            throw ErrorNumerado(3265, QStringLiteral("La tabla de descuentos no tiene el campo %1.").arg(campo));
        throw;
    }
    leido.version = bd.VersionLeida();
    leido.valor = descuento;
    return descuento;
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
    r.articulo = std::move(*a);
    return r;
}

LineaArticuloPreparada PrepararLineaArticulo(dao::Database& bd, const CodigoResuelto& codigo,
                                             const QString& cantidadEnCelda, const QString& precioEnCelda,
                                             const ContextoEntradaTicket& c)
{
    const ArticuloTicket& a = codigo.articulo;
    const int decimalesPrecio = std::max(0, DecimalesDeTipo(c.monedaPrincipal));
    LineaArticuloPreparada l;
    l.referencia = a.referencia;
    l.descripcion = c.descripcionCorta ? a.descripcionCorta : a.descripcion;
    const double coste = c.costeUltimaCompra ? a.ultimoPrecioCompra : a.precioMedioCompra;
    l.coste = FormatearValor(coste, c.monedaPrincipal);
    l.costeValor = Redondear(coste, decimalesPrecio);
    l.preguntarPrecio = a.preguntarPrecio;

    double q = a.minimoVender != 0 ? a.minimoVender : 1;
    if (cantidadEnCelda.isEmpty())
        l.cantidad = FormatearValor(q, c.tipoCantidad);
    else {
        l.cantidad = cantidadEnCelda;
        q = ConvertirTextoASingle(cantidadEnCelda);
    }
    l.cantidadValor = Redondear(q, std::max(0, DecimalesDeTipo(c.tipoCantidad)));
    l.avisoStock = StockBajoMinimo(a, q, c.tipoCantidad);

    const std::optional<double> iva = TipoIvaLineaTicket(
        c.regimen, a.ivaTipoImpuesto);
    if (!iva)
        throw ErrorNumerado(3021, QStringLiteral("El artículo %1 no tiene un tipo de impuesto válido (%2): revise su "
                                                 "ficha antes de venderlo.")
                                      .arg(a.referencia)
                                      .arg(a.tipoImpuesto));
    l.iva = FormatearValor(*iva);
    l.ivaValor = *iva;
    // The surcharge goes with the VAT of a customer in regime "R" only.
    l.recargoValor = c.conRecargo && c.regimen == QLatin1String("R") ? a.recargoTipoImpuesto.value_or(0) : 0;
    l.recargo = FormatearValor(l.recargoValor);

    double precio = PrecioConOfertaEIva(PvpDelNivel(a, c.nivelPrecio), a.ofertaArticulo, c.ahora, q,
                                        c.preciosConIva ? *iva : 0);
    if (codigo.importeBascula)
        precio = *codigo.importeBascula;
    l.precioValor = precio;
    l.precio = precioEnCelda.isEmpty() ? FormatearValor(precio, c.monedaPrincipal) : precioEnCelda;
    const bool conClases = c.filaDescuentoCliente != 0 && a.tablaDescuento != 0;
    l.descuentoValor = c.descuentoSinClase || conClases
                           ? DescuentoTablaDescuentos(bd, c.filaDescuentoCliente, a.tablaDescuento)
                           : 0.0;
    l.descuento = FormatearValor(l.descuentoValor, 4);
    l.descuentoValor = Redondear(l.descuentoValor, std::max(0, DecimalesDeTipo(4)));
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
        r.cantidad = FormatearValor(q, c.tipoCantidad);
        r.cantidadValor = Redondear(q, std::max(0, DecimalesDeTipo(c.tipoCantidad)));
    }
    if (const std::optional<OfertaArticulo>& o = a.ofertaArticulo) {
        if (OfertaVigente(*o, c.ahora) && o->cantidad1 != 0 && o->cantidad2 != 0) {
            const double precio = PrecioConOfertaEIva(PvpDelNivel(a, c.nivelPrecio), o, c.ahora, q, ivaLinea);
            r.precio = FormatearValor(precio, c.monedaPrincipal);
            r.precioValor = Redondear(precio, std::max(0, DecimalesDeTipo(c.monedaPrincipal)));
        }
    }
    r.avisoStock = StockBajoMinimo(a, q, c.tipoCantidad);
    return r;
}

} // namespace brv
