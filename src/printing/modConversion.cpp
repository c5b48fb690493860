/*
 * Turns a stored document into a new one of a chosen kind. ConvertirDocumento deals with the user:
 * it asks before repeating a conversion, calls EscribirConversion and shows the outcome.
 * EscribirConversion reads the source, refuses what cannot be converted and then, inside one
 * transaction, passes a single Conversion through the steps. The header comes first because it
 * yields the number the rest use, and the receipts follow the lines because they are calculated
 * from the stored invoice. The row finally added to Documentos Convertidos is what later
 * conversions consult so that stock is not moved twice.
 */
#include "printing/modConversion.h"
#include "printing/modLineasAlbaran.h"

#include "core/Dialogos.h"
#include "core/ModGlobales.h"
#include "core/ModNumeracion.h"
#include "core/ModStock.h"
#include "core/Reloj.h"
#include "core/RegistroVentanas.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/modImporteVencimientos.h"
#include "printing/modImportes.h"
#include "printing/modPreciosCompra.h"
#include "printing/modRecibosFormaPago.h"
#include "printing/modTotalesDocumento.h"
#include "schema/ClasesDocumento.h"

#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace brv {

namespace {

// These texts are data as well as constants: they are compared with the kinds callers pass, used
// to find table names and stored in Documentos Convertidos and in the source's mark. Changing one
// would stop it from matching rows already written.
const QString kFacturasVenta = QStringLiteral("Facturas de Venta");
const QString kNotasVenta = QStringLiteral("Notas de Venta");
const QString kAlbaranesVenta = QStringLiteral("Albaranes de Venta");
const QString kFacturasCompra = QStringLiteral("Facturas de Compra");
const QString kAlbaranesCompra = QStringLiteral("Albaranes de Compra");
const QString kPedidosProveedores = QStringLiteral("Pedidos a Proveedores");
const QString kConvertidos = QStringLiteral("Documentos Convertidos");

// Stored in [Movimiento Stock] and searched for there by StockYaMovido, besides being passed to
// MoverStockCompuesto, so the spelling has to stay the same.
const QString kMenos = QStringLiteral("menos");
const QString kMas = QStringLiteral("mas");

using Fila = QVariantMap;

// Every column gets an entry even when its value is null, so contains() on the result tells
// whether the table has the column, not whether it is filled. EscribirCabecera relies on that.
Fila LeerFila(const dao::Recordset& rs)
{
    Fila f;
    for (const QString& campo : rs.FieldNames())
        f.insert(campo, rs(campo));
    return f;
}

// Copies all the rows into memory and closes the recordset, so the caller can write to the same
// tables while it walks the result.
std::vector<Fila> LeerFilas(dao::Database& bd, const QString& sql, const QVariantList& parametros)
{
    std::vector<Fila> filas;
    dao::Recordset rs = bd.OpenRecordset(sql, parametros, dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        filas.push_back(LeerFila(rs));
    rs.Close();
    return filas;
}

// Table and column names are built into the SQL text and must come from code; only the value
// travels as a parameter. If several rows match, the first one is taken.
std::optional<Fila> LeerPorClave(dao::Database& bd, const QString& tabla, const QString& clave, const QVariant& valor)
{
    std::vector<Fila> filas =
        LeerFilas(bd, QStringLiteral("SELECT * FROM [%1] WHERE [%2]=?").arg(tabla, clave), {valor});
    if (filas.empty())
        return std::nullopt;
    return filas.front();
}

// Null and an unreadable value count as 0, as the numbers of the screens do.
double Numero(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

// QString::number ignores the locale, so 1250 is "1250" with no thousands separator. The marks and
// the delivery note references are matched as text and need that fixed form.
QString Digitos(qint64 n) { return QString::number(n); }

QDateTime SoloFecha(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

// How the lines of one conversion are written.
enum class ModoLineas {
    Referencia,       // one line that stands for the whole delivery note
    Copia,            // every line copied
    PedidoProveedor,  // every line copied at the article's last purchase price, no discount
};

struct PlanLineas {
    ModoLineas modo = ModoLineas::Copia;
    QString stock;        // kMenos, kMas, or empty: no stock move
    bool precios = false; // the articles' purchase and sale prices follow the lines
};

// A kind that is not registered counts as not being a purchase.
bool EsClaseCompras(const QString& clase)
{
    const ClaseDocumento* c = BuscarClaseDocumento(clase);
    return c && c->lado == LadoDocumento::Compras;
}

// Decides by destination first and source second. An invoice made from its own side's delivery
// note only refers to the note, whose lines moved the stock already, while the same invoice made
// from an order or a quotation copies the lines and moves the stock itself. The move given here is
// the intended one; EscribirLineas drops it if the source's lines have already moved that way.
PlanLineas PlanDeLineas(const QString& origen, const QString& destino)
{
    if (destino == kFacturasVenta || destino == kNotasVenta) {
        if (origen == kAlbaranesVenta)
            return {ModoLineas::Referencia, {}, false};
        return {ModoLineas::Copia, kMenos, false};
    }
    if (destino == kAlbaranesVenta)
        return {ModoLineas::Copia, kMenos, false};
    if (destino == kFacturasCompra) {
        if (origen == kAlbaranesCompra)
            return {ModoLineas::Referencia, {}, false};
        return {ModoLineas::Copia, kMas, true};
    }
    if (destino == kAlbaranesCompra)
        return {ModoLineas::Copia, kMas, true};
    // Only a source outside purchasing has its prices replaced, since they are sale prices. A
    // supplier order made from a purchase document falls through to the plain copy and keeps them.
    if (destino == kPedidosProveedores && !EsClaseCompras(origen))
        return {ModoLineas::PedidoProveedor, {}, false};
    return {ModoLineas::Copia, {}, false};
}

// The way the lines of a document of that kind moved the stock when it was
// written, as far as the document kinds that move stock go.
QString StockMovidoPorClase(const QString& clase)
{
    // Tickets appear here although Destinos() does not offer them: they can still be the source of
    // a conversion, and their lines have already left the stock.
    if (clase == kTicketsVenta || clase == kAlbaranesVenta || clase == kFacturasVenta || clase == kNotasVenta)
        return kMenos;
    if (clase == kAlbaranesCompra || clase == kFacturasCompra)
        return kMas;
    return {};
}

// The header fields copied from the source, in order, with the side of the
// new document for which each is written.
enum class LadoCampo { Todos, Ventas, Compras };
struct CampoCopiado {
    const char* nombre;
    LadoCampo lado;
};
// A sales field is skipped for a purchase destination and the other way round. A supplier order
// made from a customer order therefore takes Observaciones and Moneda but neither Cliente nor
// Domicilio, and its Proveedor keeps the default if the source header has no such column.
constexpr CampoCopiado kCamposCabecera[] = {
    {"Cliente", LadoCampo::Ventas},         {"Proveedor", LadoCampo::Compras},
    {"Observaciones", LadoCampo::Todos},    {"Representante", LadoCampo::Ventas},
    {"Comision", LadoCampo::Ventas},        {"Aplicar Comision", LadoCampo::Ventas},
    {"Forma de Pago", LadoCampo::Todos},    {"Fecha Caducidad", LadoCampo::Ventas},
    {"Realizado por", LadoCampo::Ventas},   {"Razon Social", LadoCampo::Ventas},
    {"Domicilio", LadoCampo::Ventas},       {"Codigo Postal", LadoCampo::Ventas},
    {"Poblacion", LadoCampo::Ventas},       {"Provincia", LadoCampo::Ventas},
    {"Pais", LadoCampo::Ventas},            {"Telefono", LadoCampo::Ventas},
    {"Notas", LadoCampo::Ventas},           {"Transportista", LadoCampo::Todos},
    {"Tipo Portes", LadoCampo::Todos},      {"Descuento PP", LadoCampo::Todos},
    {"Gastos", LadoCampo::Todos},           {"Portes", LadoCampo::Todos},
    {"Moneda", LadoCampo::Todos},
};

// One conversion being written.
struct Conversion {
    // The connection, settings and destination are references and must outlive this object.
    // EscribirConversion fills the members by position, so their order cannot change without
    // changing that initialiser too.
    dao::Database& bd;
    const AjustesConversion& aj;
    QString origen;
    qint32 numeroOrigen = 0;
    const DestinoConversion& destino;
    Fila cabecera;             // the source header
    std::vector<Fila> lineas;  // the source lines, in Linea order
    qint32 numero = 0;         // the new document's number
    QStringList avisos;

    int monedaDocumento() const
    {
        // Only 1 and 2 are accepted as currencies. A null, a 0 or a missing column counts as the
        // main currency, so amounts are then left unconverted.
        const int m = cabecera.value(QStringLiteral("Moneda")).toInt();
        return m == 1 || m == 2 ? m : aj.importes.MonedaPrincipal;
    }
    int decimalesPrincipal() const { return aj.importes.decimalesMoneda(aj.importes.MonedaPrincipal); }
};

// -- New number and header ---------------------------------------------------

void EscribirCabecera(Conversion& c, qint32 numeroPedido)
{
    const QString tabla = CabeceraDocumento(c.destino.clase);
    const QString numero = TomarNumeroYGuardar(
        c.bd, tabla,
        [&] {
            // The requested number is used only if no header has it; 0 means that none was
            // requested. If 50 is asked for and already exists, the document gets the next number
            // instead of an error, so callers must read the number from the result.
            if (numeroPedido != 0) {
                dao::Recordset rs = c.bd.OpenRecordset(
                    QStringLiteral("SELECT [Numero] FROM [%1] WHERE [Numero]=?").arg(tabla), {numeroPedido},
                    dao::dbOpenSnapshot);
                const bool libre = rs.Eof();
                rs.Close();
                if (libre)
                    return Digitos(numeroPedido);
            }
            return SiguienteNumeroDocumento(c.bd, tabla, 0);
        },
        [&](dao::Recordset& rs) {
            // The new document is dated today; the source's date is not among the copied fields.
            rs.setValue(QStringLiteral("Fecha"), SoloFecha(Hoy()));
            for (const CampoCopiado& campo : kCamposCabecera) {
                const QString nombre = QString::fromLatin1(campo.nombre);
                if (campo.lado == LadoCampo::Ventas && c.destino.compras)
                    continue;
                if (campo.lado == LadoCampo::Compras && !c.destino.compras)
                    continue;
                // A field that either header lacks keeps its default.
                if (!c.cabecera.contains(nombre) || !rs.hasField(nombre))
                    continue;
                rs.setValue(nombre, c.cabecera.value(nombre));
            }
            // The marks tell what became of a document, so the new one starts without them
            // whatever the source carries.
            rs.setValue(QStringLiteral("Facturado"), false);
            rs.setValue(QStringLiteral("Documento"), QString());
        });
    c.numero = numero.toInt();
}

// -- Lines, stock and prices -------------------------------------------------

struct DatosArticulo {
    bool moverStock = false;  // its "No Actualizar Stock" is off
    double ultimoPrecioCompra = 0;
};

// Answers nothing for a line without an article and for a reference that is not in Articulos. Such
// lines are still copied, but they move no stock and set no prices.
std::optional<DatosArticulo> LeerArticulo(dao::Database& bd, const QVariant& referencia)
{
    if (referencia.isNull() || referencia.toString().isEmpty())
        return std::nullopt;
    std::optional<Fila> f = LeerPorClave(bd, QStringLiteral("Articulos"), QStringLiteral("Referencia"),
                                         referencia.toString());
    if (!f)
        return std::nullopt;
    DatosArticulo a;
    const QVariant noActualizar = f->value(QStringLiteral("No Actualizar Stock"));
    // A null flag leaves the stock alone, just as a set one does; only an explicit false lets it
    // move.
    a.moverStock = !noActualizar.isNull() && !noActualizar.toBool();
    a.ultimoPrecioCompra = Numero(f->value(QStringLiteral("Ultimo Precio Compra")));
    return a;
}

// The article's own stock and, for a composite article, its components'
// stock, moved in place.
void MoverStock(Conversion& c, const QString& referencia, double cantidad, const QString& direccion)
{
    // The quantity keeps its own sign, so a return reverses the move: -3 with "menos" adds 3. Nz
    // makes a null stock count as 0, without which the sum would stay null; 5 units sold from a
    // null stock leave -5.
    const double signo = direccion == kMas ? 1.0 : -1.0;
    c.bd.Execute(QStringLiteral("UPDATE [Articulos] SET [Stock]=Nz([Stock],0)+? WHERE [Referencia]=?"),
                 {signo * cantidad, referencia});
    // The components get the unsigned direction and the original quantity, not the signed product,
    // so the sign is not applied twice.
    MoverStockCompuesto(c.bd, referencia, cantidad, direccion);
}

// The price of a supplier-order line made from a sales document: the
// article's last purchase price (main currency) in the order's currency.
double PrecioPedidoProveedor(const Conversion& c, const std::optional<DatosArticulo>& articulo)
{
    if (!articulo)
        return 0;
    const AjustesImportes& aj = c.aj.importes;
    const double precio = articulo->ultimoPrecioCompra;
    const int moneda = c.monedaDocumento();
    if (moneda == aj.MonedaPrincipal)
        return precio;
    // The rate multiplies towards currency 1 and divides towards currency 2. With a rate of 2 and
    // a last price of 10, an order in currency 1 under main currency 2 gets 20, and one in
    // currency 2 under main currency 1 gets 5.
    return moneda == 1 ? precio * aj.CambioMonedaSecundaria : precio / aj.CambioMonedaSecundaria;
}

// Which way the stock of the source's lines already moved in that
// direction, if it did: the source itself is a kind that moves it, or an
// earlier conversion of the source moved it.
QString StockYaMovido(const Conversion& c, const QString& direccion)
{
    if (StockMovidoPorClase(c.origen) == direccion)
        return QStringLiteral("%1 nº %2").arg(c.origen, Digitos(c.numeroOrigen));
    const std::vector<Fila> anteriores = LeerFilas(
        c.bd,
        QStringLiteral("SELECT [Clase Destino], [Numero Destino] FROM [%1] WHERE [Clase Origen]=? AND "
                       "[Numero Origen]=? AND [Movimiento Stock]=? ORDER BY [Fecha], [Numero Destino]")
            .arg(kConvertidos),
        {c.origen, c.numeroOrigen, direccion});
    if (anteriores.empty())
        return {};
    // Several earlier conversions may have matched; the oldest is the one named.
    const Fila& f = anteriores.front();
    return QStringLiteral("%1 nº %2").arg(f.value(QStringLiteral("Clase Destino")).toString(),
                                          Digitos(f.value(QStringLiteral("Numero Destino")).toInt()));
}

// Writes the new lines; answers the way they moved the stock ("" for none).
QString EscribirLineas(Conversion& c)
{
    const PlanLineas plan = PlanDeLineas(c.origen, c.destino.clase);
    dao::Recordset rs = c.bd.OpenRecordset(LineaDocumento(c.destino.clase), dao::dbOpenTable);

    if (plan.modo == ModoLineas::Referencia) {
        rs.AddNew();
        rs.setValue(QStringLiteral("Numero"), c.numero);
        rs.setValue(QStringLiteral("Linea"), 1);
        // A number joined to the prefix, such as "ALBARAN125", is what marks the line as a
        // reference; the calculated cost of an invoice reads the note number back from the eighth
        // character on. The amounts are 0 because they belong to the note's own lines.
        rs.setValue(QStringLiteral("Articulo"), QStringLiteral("ALBARAN") + Digitos(c.numeroOrigen));
        rs.setValue(QStringLiteral("Descripcion"), QString());
        for (const char* campo : {"Coste", "Cantidad", "Precio", "Descuento", "IVA", "RE"})
            rs.setValue(QString::fromLatin1(campo), 0);
        rs.Update();
        rs.Close();
        return {};
    }

    QString stock = plan.stock;
    // Decided once for the whole document, before any line is written. The current conversion is
    // noted only at the end, so it cannot find itself here.
    if (!stock.isEmpty()) {
        const QString movido = StockYaMovido(c, stock);
        if (!movido.isEmpty()) {
            c.avisos << QStringLiteral("Las existencias de estas líneas ya se movieron con %1: no se mueven otra vez.")
                            .arg(movido);
            stock.clear();
        }
    }

    std::vector<CompraLinea> compras;
    for (const Fila& linea : c.lineas) {
        const QVariant referencia = linea.value(QStringLiteral("Articulo"));
        // The article is looked up only if stock, purchase prices or the supplier price need it; a
        // plain copy skips one query per line.
        const bool leerArticulo = !stock.isEmpty() || plan.precios || plan.modo == ModoLineas::PedidoProveedor;
        const std::optional<DatosArticulo> articulo =
            leerArticulo ? LeerArticulo(c.bd, referencia) : std::nullopt;

        rs.AddNew();
        rs.setValue(QStringLiteral("Numero"), c.numero);
        // Precio and Descuento are missing from this list because their values depend on the mode
        // and are set further down.
        for (const char* campo : {"Linea", "Articulo", "Descripcion", "Coste", "Cantidad", "IVA", "RE"})
            rs.setValue(QString::fromLatin1(campo), linea.value(QString::fromLatin1(campo)));

        // Rounded only for the stock move and the price average; the new line keeps the quantity
        // exactly as the source has it.
        const double cantidad =
            Redondear(Numero(linea.value(QStringLiteral("Cantidad"))), c.aj.importes.NumDecimalesCantidades);
        const bool mueve = !stock.isEmpty() && articulo && articulo->moverStock;
        if (mueve)
            MoverStock(c, referencia.toString(), cantidad, stock);
        // The prices as a purchase typed in the window sets them; a line
        // whose stock did not move here takes no part in the average.
        if (plan.precios && articulo)
            compras.push_back({referencia.toString(), mueve ? cantidad : 0.0,
                               ImporteAMonedaPrincipal(c.aj.importes,
                                                       PrecioNetoCompra(Numero(linea.value(QStringLiteral("Precio"))),
                                                                        Numero(linea.value(QStringLiteral("Descuento")))),
                                                       c.monedaDocumento())});

        if (plan.modo == ModoLineas::PedidoProveedor) {
            rs.setValue(QStringLiteral("Precio"), PrecioPedidoProveedor(c, articulo));
            rs.setValue(QStringLiteral("Descuento"), 0);
        } else {
            rs.setValue(QStringLiteral("Precio"), linea.value(QStringLiteral("Precio")));
            rs.setValue(QStringLiteral("Descuento"), linea.value(QStringLiteral("Descuento")));
        }
        rs.Update();
    }
    rs.Close();
    // Applied once, after the loop, with the purchases of all the lines together. The supplier
    // comes from the source header and the prices are already net and in the main currency.
    if (!compras.empty()) {
        AjustesPreciosCompra precios;
        precios.preciosVenta = c.aj.ActualizarPreciosVenta;
        precios.importes = c.aj.importes;
        AplicarPreciosCompra(c.bd, ConvertirTextoALong(FormatearValor(c.cabecera.value(QStringLiteral("Proveedor")))),
                             compras, precios);
    }
    return stock;
}

// -- Receipts of a new sales invoice -------------------------------------------

void EscribirRecibos(Conversion& c)
{
    const AjustesImportes& aj = c.aj.importes;

    const QVariant codigoForma = c.cabecera.value(QStringLiteral("Forma de Pago"));
    const qint32 forma = ConvertirTextoALong(FormatearValor(codigoForma));
    if (forma == 0)
        return;

    // The amounts come from the total of the invoice just written, in the
    // main currency, so the receipts add up to exactly what the invoice says.
    const TotalesDocumento totales = CalcularTotalesDocumento(c.bd, c.numero, c.destino.clase, aj);
    if (!totales.existe)
        throw ErrorNumerado(3021, QStringLiteral("No se encuentra la factura nº %1 para calcular sus recibos.")
                                      .arg(Digitos(c.numero)));
    const ImporteMostrado total = TotalNombrado(totales, QStringLiteral("Total"), aj);
    if (total.vacio)
        throw ErrorNumerado(5, QStringLiteral("La empresa no tiene moneda principal: no se pueden calcular los recibos"));

    const QVariant codigoCliente = c.cabecera.value(QStringLiteral("Cliente"));
    const QDate hoy = Hoy();
    PeticionRecibosFormaPago p;
    p.formaPago = forma;
    p.cliente = ConvertirTextoALong(FormatearValor(codigoCliente));
    p.fecha = hoy;
    p.total = total.valor;
    p.decimales = aj.decimalesMoneda(aj.MonedaPrincipal);
    const RecibosFormaPago recibos = GenerarRecibosFormaPago(c.bd, p);
    // A refusal is not an error: the reason reaches the user through avisos and the rest of the
    // conversion goes on.
    if (recibos.rechazado()) {
        c.avisos << recibos.motivo + QStringLiteral(" La factura nº %1 queda sin recibos.").arg(Digitos(c.numero));
        return;
    }
    // The receipts are still written in this case; the warning only explains why the last one
    // differs from its percentage.
    if (!recibos.aviso.isEmpty())
        c.avisos << QStringLiteral("Los porcentajes de los pagos de la forma de pago %1 suman %2%, no el 100%: "
                                   "el último recibo de la factura nº %3 recoge la diferencia con el total.")
                        .arg(FormatearValor(codigoForma), FormatearValor(Redondear(recibos.sumaPorcentajes, 6)),
                             Digitos(c.numero));

    EmisionRecibos e;
    e.maquina = FormatearValor(c.cabecera.value(QStringLiteral("Maquina")));
    e.cliente = codigoCliente.isNull() ? 0 : codigoCliente.toInt();
    e.caja = c.aj.CodigoCajaRecibos;
    e.lugar = LugarLibramientoEmpresa(c.bd);
    e.fechaLibramiento = hoy;
    e.descripcion = DescripcionRecibos(c.destino.clase, Digitos(c.numero), hoy.toString(QStringLiteral("dd-MM-yyyy")));
    e.estado = c.aj.EstadoInicialRecibos;
    // The total is in the main currency, and so are the receipts.
    e.moneda = aj.MonedaPrincipal;
    e.codigoPostalCero = true;
    GrabarRecibosDocumento(c.bd, c.destino.clase, c.numero, recibos, e);
}

// -- Marks ---------------------------------------------------------------------

void MarcarOrigen(Conversion& c)
{
    const QString documento = QStringLiteral("En ") + c.destino.clase + QStringLiteral(" nº ") + Digitos(c.numero);
    const QString tabla = CabeceraDocumento(c.origen);
    // A copy within the same kind, such as an invoice made from an invoice, does not invoice its
    // source, so Facturado is left as it was.
    if (c.origen != c.destino.clase)
        c.bd.Execute(QStringLiteral("UPDATE [%1] SET [Facturado]=?, [Documento]=? WHERE [Numero]=?").arg(tabla),
                     {true, documento, c.numeroOrigen});
    else
        c.bd.Execute(QStringLiteral("UPDATE [%1] SET [Documento]=? WHERE [Numero]=?").arg(tabla),
                     {documento, c.numeroOrigen});
}

void AnotarConversion(Conversion& c, const QString& stock)
{
    // The new document's number was free, so a row already naming it is
    // left from a document of that number that no longer exists.
    OlvidarConversion(c.bd, c.destino.clase, c.numero);
    // The stock value may be empty, which records the conversion without counting it as a stock
    // move in StockYaMovido.
    c.bd.Execute(QStringLiteral("INSERT INTO [%1] ([Clase Destino], [Numero Destino], [Clase Origen], "
                                "[Numero Origen], [Fecha], [Movimiento Stock]) VALUES (?, ?, ?, ?, ?, ?)")
                     .arg(kConvertidos),
                 {c.destino.clase, c.numero, c.origen, c.numeroOrigen, Ahora(), stock});
}

// The list is built once and lives until the program ends, so the pointers BuscarDestinoConversion
// gives out, and the reference held in Conversion, stay valid. The articles carry a space on both
// sides because they are joined directly between two words of the final message.
const std::vector<DestinoConversion>& Destinos()
{
    static const std::vector<DestinoConversion> destinos = {
        {QStringLiteral("Presupuestos de Venta"), false, QStringLiteral(" el "), false, QStringLiteral("frmDocVentas")},
        {QStringLiteral("Facturas ProForma"), false, QStringLiteral(" la "), false, QStringLiteral("frmDocVentas")},
        {QStringLiteral("Pedidos de Clientes"), false, QStringLiteral(" el "), false, QStringLiteral("frmDocVentas")},
        {kAlbaranesVenta, false, QStringLiteral(" el "), false, QStringLiteral("frmDocVentas")},
        {kFacturasVenta, false, QStringLiteral(" la "), true, QStringLiteral("frmFacVentas")},
        {kNotasVenta, false, QStringLiteral(" el "), true, QStringLiteral("frmFacVentas")},
        {kPedidosProveedores, true, QStringLiteral(" el "), false, QStringLiteral("frmDocCompras")},
        {kAlbaranesCompra, true, QStringLiteral(" el "), false, QStringLiteral("frmDocCompras")},
        {kFacturasCompra, true, QStringLiteral(" el "), true, QStringLiteral("frmFacCompras")},
        {QStringLiteral("Notas de Compra"), true, QStringLiteral(" el "), true, QStringLiteral("frmFacCompras")},
    };
    return destinos;
}

} // namespace

AjustesConversion AjustesConversionEmpresa()
{
    AjustesConversion a;
    a.importes = AjustesImportesEmpresa();
    a.ActualizarPreciosVenta = ActualizarPreciosVenta;
    a.CodigoCajaRecibos = CodigoCajaRecibos;
    a.EstadoInicialRecibos = EstadoInicialRecibos;
    return a;
}

// Answers null for a kind that cannot be a destination, tickets among them, even though it may
// serve as a source.
const DestinoConversion* BuscarDestinoConversion(const QString& clase)
{
    for (const DestinoConversion& d : Destinos())
        if (d.clase == clase)
            return &d;
    return nullptr;
}

// Splits the total so that the parts add up to it exactly: every part but the last is rounded from
// its percentage, and the last takes what is left, its own percentage unread. With 2 decimals,
// 10.00 at 33.33, 33.33 and 33.34 gives 3.33, 3.33 and 3.34. No percentages give no parts.
std::vector<double> RepartirPlazos(double total, const std::vector<double>& porcentajes, int decimales)
{
    std::vector<double> importes;
    if (porcentajes.empty())
        return importes;
    const double signo = total < 0 ? -1.0 : 1.0;
    double restante = Redondear(total, decimales);
    for (size_t i = 0; i + 1 < porcentajes.size(); ++i) {
        double importe = Redondear(total * porcentajes[i] / 100.0, decimales);
        // Worked in the sign of the total: never below 0, never above what is left.
        importe = signo * std::clamp(signo * importe, 0.0, signo * restante);
        importes.push_back(importe);
        // Rounding after each subtraction keeps binary fractions from building up in the part left
        // for last.
        restante = Redondear(restante - importe, decimales);
    }
    importes.push_back(restante);
    return importes;
}

QDate VencimientoPlazo(const QDate& fecha, int dias, const std::optional<int>& diaPago1,
                       const std::optional<int>& diaPago2)
{
    const QDate vencimiento = fecha.addDays(dias);
    // The payment days count only if both are given and at least one is not 0; otherwise the due
    // date is simply fecha plus dias calendar days.
    if (diaPago1 && diaPago2 && (*diaPago1 != 0 || *diaPago2 != 0))
        return AjustarVencimientoDiasPago(vencimiento, *diaPago1, *diaPago2);
    return vencimiento;
}

// Removes the note that a document came from a conversion, and with it the record of its stock
// move. It does nothing when there is no such row.
void OlvidarConversion(dao::Database& bd, const QString& claseDestino, qint32 numeroDestino)
{
    bd.Execute(QStringLiteral("DELETE FROM [%1] WHERE [Clase Destino]=? AND [Numero Destino]=?").arg(kConvertidos),
               {claseDestino, numeroDestino});
}

// Joins two sources, the conversion rows and the mark in the source header, and lists each
// document once. An unregistered source kind gives an empty list before any table name is built
// from it.
QStringList ConversionesAnteriores(dao::Database& bd, const QString& claseOrigen, qint32 numeroOrigen,
                                   const QString& claseDestino)
{
    QStringList anteriores;
    if (!BuscarClaseDocumento(claseOrigen))
        return anteriores;
    for (const Fila& f : LeerFilas(bd,
                                   QStringLiteral("SELECT [Numero Destino] FROM [%1] WHERE [Clase Origen]=? AND "
                                                  "[Numero Origen]=? AND [Clase Destino]=? ORDER BY [Numero Destino]")
                                       .arg(kConvertidos),
                                   {claseOrigen, numeroOrigen, claseDestino}))
        anteriores << claseDestino + QStringLiteral(" nº ") + Digitos(f.value(QStringLiteral("Numero Destino")).toInt());

    // Documents converted before the record existed, or marked by the invoicing of delivery notes.
    const std::optional<Fila> cabecera =
        LeerPorClave(bd, CabeceraDocumento(claseOrigen), QStringLiteral("Numero"), numeroOrigen);
    if (cabecera) {
        const QString marca = cabecera->value(QStringLiteral("Documento")).toString();
        const QString prefijo = QStringLiteral("En ") + claseDestino + QStringLiteral(" nº ");
        if (marca.startsWith(prefijo)) {
            // "En " is 3 characters long, so the mark "En Facturas de Venta nº 12" becomes
            // "Facturas de Venta nº 12", the same form as the entries above, and the duplicate
            // test works.
            const QString texto = marca.mid(3);
            if (!anteriores.contains(texto))
                anteriores << texto;
        }
    }
    return anteriores;
}

// Reports through estado and avisos and leaves the messages to its caller. Each refusal returns
// before EscribirCabecera runs, so a transaction that ends with one of them has no new document in
// it.
ResultadoConversion EscribirConversion(dao::Database& bd, const QString& claseOrigen, qint32 numeroOrigen,
                                       const QString& claseDestino, qint32 numeroNuevo,
                                       const AjustesConversion& ajustes)
{
    using Estado = ResultadoConversion::Estado;
    return bd.Transaccion([&]() -> ResultadoConversion {
        ResultadoConversion r;
        if (!BuscarClaseDocumento(claseOrigen)) {
            r.estado = Estado::OrigenNoEncontrado;
            return r;
        }
        const std::optional<Fila> cabecera =
            LeerPorClave(bd, CabeceraDocumento(claseOrigen), QStringLiteral("Numero"), numeroOrigen);
        if (!cabecera) {
            r.estado = Estado::OrigenNoEncontrado;
            return r;
        }
        std::vector<Fila> lineas =
            LeerFilas(bd, QStringLiteral("SELECT * FROM [%1] WHERE [Numero]=? ORDER BY [Linea]").arg(LineaDocumento(claseOrigen)),
                      {numeroOrigen});
        // Checked before a number is taken, so an empty source does not leave a header without
        // lines behind.
        if (lineas.empty()) {
            r.estado = Estado::OrigenSinLineas;
            return r;
        }
        const DestinoConversion* destino = BuscarDestinoConversion(claseDestino);
        if (!destino) {
            r.estado = Estado::DestinoDesconocido;
            return r;
        }
        // An invoiced delivery note goes into no other invoice or note; into
        // its side's invoices its stored mark refuses it too.
        if (claseOrigen == ClaseAlbaranDelLado(claseOrigen)) {
            const bool factura = destino->clase == ClaseFacturaDelLado(claseOrigen);
            // The true passed for an invoice of the note's own side, and the empty option passed
            // otherwise, select between the two checks described above. An empty motivo means that
            // the conversion may go on.
            r.motivo = MotivoAlbaranFacturado(bd, claseOrigen, numeroOrigen, factura ? std::optional<bool>(true) : std::nullopt,
                                              TextoAlbaranFacturado(claseOrigen, RechazoAlbaran::Facturar));
            if (!r.motivo.isEmpty()) {
                r.estado = Estado::Rechazado;
                return r;
            }
        }

        // The destination is held by reference, which works because it points into the static
        // list; the header and lines are owned by the object.
        Conversion c{bd, ajustes, claseOrigen, numeroOrigen, *destino, *cabecera, std::move(lineas), 0, {}};
        EscribirCabecera(c, numeroNuevo);
        const QString stock = EscribirLineas(c);
        // Only sales invoices get receipts here; every other kind skips this step.
        if (destino->clase == kFacturasVenta)
            EscribirRecibos(c);
        if (destino->marcaOrigen)
            MarcarOrigen(c);
        // Comes last because it stores the stock move that EscribirLineas really made.
        AnotarConversion(c, stock);

        r.estado = Estado::Escrito;
        r.numero = c.numero;
        r.avisos = c.avisos;
        return r;
    });
}

// Gives back the same result it has told the user about, so a caller can tell a cancelled, refused
// or failed conversion from one that was written, and only the last brings a document number.
ResultadoConversion ConvertirDocumento(const QString& claseOrigen, qint32 numeroOrigen, const QString& claseDestino,
                                       qint32 numeroNuevo)
{
    using Estado = ResultadoConversion::Estado;
    ResultadoConversion r;
    try {
        dao::Database& bd = BaseDatosEmpresaAbierta;
        // An unknown destination skips the question and goes on to EscribirConversion, which
        // reports it with its own state.
        if (BuscarDestinoConversion(claseDestino)) {
            const QStringList anteriores = ConversionesAnteriores(bd, claseOrigen, numeroOrigen, claseDestino);
            if (!anteriores.isEmpty()) {
                QString pregunta = QStringLiteral("Este documento ya se convirtió en ") +
                                   anteriores.join(QStringLiteral(", ")) +
                                   QStringLiteral(".\n¿Desea convertirlo otra vez?");
                // Added only for a destination whose lines would move stock. It is just a notice:
                // EscribirLineas makes its own check when it writes.
                if (!PlanDeLineas(claseOrigen, claseDestino).stock.isEmpty())
                    pregunta += QStringLiteral("\nLas existencias no se moverán otra vez.");
                if (!PreguntaSiNo(pregunta, QStringLiteral("Convertir Documento"))) {
                    r.estado = Estado::Cancelado;
                    return r;
                }
            }
        }
        r = EscribirConversion(bd, claseOrigen, numeroOrigen, claseDestino, numeroNuevo, AjustesConversionEmpresa());
    } catch (const std::exception& e) {
        MostrarError(e);
        // Clears the result before setting the state, so a failure never carries a number or
        // warnings with it.
        r = {};
        r.estado = Estado::Error;
        return r;
    }

    switch (r.estado) {
    case Estado::OrigenNoEncontrado:
        Mensaje(QStringLiteral("No se ha encontrado el documento que se quiere convertir: no se ha generado ningún documento."),
                Botones::Aceptar, Icono::Exclamacion);
        return r;
    case Estado::OrigenSinLineas:
        Mensaje(QStringLiteral("El documento no tiene líneas: no se ha generado ningún documento."), Botones::Aceptar,
                Icono::Exclamacion);
        return r;
    case Estado::DestinoDesconocido:
        Mensaje(QStringLiteral("No se puede convertir un documento en ") + claseDestino + QLatin1Char('.'),
                Botones::Aceptar, Icono::Exclamacion);
        return r;
    case Estado::Rechazado:
        Mensaje(r.motivo, Botones::Aceptar, Icono::Informacion);
        return r;
    // Cancelled and failed conversions have returned already, so what gets past here is a written
    // document.
    default:
        break;
    }

    // The warnings come before the closing question, because answering yes to it opens another
    // window.
    if (!r.avisos.isEmpty())
        Mensaje(r.avisos.join(QLatin1Char('\n')), Botones::Aceptar, Icono::Exclamacion);

    // Cannot be null at this point: EscribirConversion reaches the written state only after
    // finding this same kind in the list.
    const DestinoConversion* destino = BuscarDestinoConversion(claseDestino);
    const QString texto = QStringLiteral("Proceso terminado con éxito.\nSe ha generado") + destino->articulo +
                          destino->clase + QStringLiteral(" con número ") + Digitos(r.numero) +
                          QStringLiteral(".\n¿Desea comprobarlo ahora?");
    if (Mensaje(texto, Botones::SiNo, Icono::Pregunta, QStringLiteral("Nuevo Documento")) == Respuesta::Si)
        AbrirFichaRegistro(destino->ventana, Digitos(r.numero), destino->clase);
    return r;
}

} // namespace brv
