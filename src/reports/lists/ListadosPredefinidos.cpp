/*
 * Holds the ready-made lists as a constant table and lays one over a definition.
 * aplica_listado_predefinido finds the entry by d.modelo, then sets the caption, ticks catalogue
 * entries by name, fills selection rows with bounds worked out from the environment passed in, and
 * sets order and sums. The definition must already carry its catalogue, fields, tax rates and
 * tabla2, because names are looked up there and those it lacks are skipped. Lookups compare
 * exactly, so the spelling in the table must equal the catalogue's, accents and case included.
 */
#include "reports/lists/ListadosPredefinidos.h"

#include "core/modFormatos.h"
#include "core/modRutinasGenerales.h"

namespace brv {
namespace {

using L = LimitePredefinido;
using C = LimiteCalculado;
// A bound with fixed text. Only the pointer is stored, so the argument must outlive the table, as
// string literals do.
constexpr L F(const char* texto) { return {C::Fijo, texto}; }
constexpr L kHoy{C::Hoy, ""};

// The rows and fields that several lists share.
const std::vector<const char*> kClientes = {"Codigo", "Razon Social", "Poblacion", "Telefono 1"};
// Takes the first list by value, so the shared one is left as it is: kClientes with {"Zona"} gives
// a new list of five names.
std::vector<const char*> Con(std::vector<const char*> a, std::initializer_list<const char*> b)
{
    a.insert(a.end(), b);
    return a;
}
// Shared rows start with the row index, 0 here, which also decides where the field is looked up:
// row 3 uses the calculated fields, other rows the table's own. The last number goes to the row's
// longitud.
const FilaPredefinida kFamilia{0, "Familia", F("0"), F("99"), 2};
// Equal bounds narrow the range to a single value, here documents marked "No".
const FilaPredefinida kNoFacturado{0, "Facturado", F("No"), F("No"), 2};
// Both ends are today, so the list covers one day; 10 is the length of a dd-mm-yyyy date.
const FilaPredefinida kFechaHoy{0, "Fecha", kHoy, kHoy, 10};
const FilaPredefinida kMes{0, "Vencimiento", {C::PrimeroDelMes, ""}, {C::FinDelMes, ""}, 10};
const FilaPredefinida kPendiente{0, "Estado", F("Pendiente"), F("Pendiente"), 15};
// Shared by 8502 to 8505, whose entries differ only in number: the caption is made from the
// definition's tabla2.
const std::vector<const char*> kPendientesVenta = {"Numero", "Fecha", "Cliente", "Facturado", "Total"};
const std::vector<const char*> kPendientesCompra = {"Numero", "Fecha", "Proveedor", "Facturado", "Total"};
// Serves 8506 and 8509, which list amounts still to be collected, and also the customer tickets of
// 8207, so a change here touches all three.
const std::vector<const char*> kCobro = {"Numero", "Fecha", "Cliente", "Total", "Total Cobrado", "Pendiente Cobro"};
const std::vector<const char*> kPago = {"Numero", "Fecha", "Proveedor", "Total", "Total Pagado", "Pendiente Pago"};
const std::vector<const char*> kBeneficio = {"Numero", "Fecha", "Cliente", "Suma Neto", "Coste", "Beneficio"};
const std::vector<const char*> kRecibos = {"Numero Recibo", "Importe", "Cliente", "Factura", "Vencimiento", "Estado"};
const std::vector<const char*> kPagos = {"Numero Pago", "Importe", "Proveedor", "Factura", "Vencimiento", "Estado"};
// Used for the cash list 8801 and also for the card list 8804; their payment row tells them apart.
const std::vector<const char*> kEfectivo = {"Numero", "Fecha", "Hora", "Cliente", "Forma de Pago", "Total",
                                            "Pendiente Cobro"};
const std::vector<GrupoTasas> kIva = {GrupoTasas::BasesIva, GrupoTasas::CuotasIva};

constexpr auto Fijo = CaptionPredefinido::Fijo;

} // namespace

// Entries are filled by position: number, caption kind, caption, names, rate groups, rows, order,
// sums, ranking. Of two neighbouring {} the first is the rate groups and the second the rows. The
// order is nullptr where none is set, as in 8209 and the rankings 8901 to 8904.
const std::vector<ListadoPredefinido>& ListadosPredefinidos()
{
    // Built once, on the first call, and kept until the program ends, so pointers into it stay
    // valid. The build copies the shared lists above, so the first call must come after this
    // file's namespace constants are initialised, which holds for calls made from main onwards.
    static const std::vector<ListadoPredefinido> t = {
        // Articles and stock.
        {8101, Fijo, "Inventario valorado por coste promedio",
         {"Referencia", "Descripcion", "Ubicacion", "Stock", "Coste Promedio", "Valor Promedio"}, {}, {}, "Referencia",
         true, false},
        {8102, Fijo, "Inventario valorado por último precio coste",
         {"Referencia", "Descripcion", "Stock", "Ultimo Precio Compra", "Valor Ultimo"}, {}, {}, "Referencia", true,
         false},
        {8103, Fijo, "Ubicación de Artículos",
         {"Referencia", "Descripcion", "Ubicacion", "Stock", "PVP 1", "PVP 2", "Ultimo Precio Compra"}, {}, {},
         "Ubicacion", false, false},
        {8104, Fijo, "Tarifas de Precios",
         {"Referencia", "Descripcion", "Ubicacion", "Stock", "PVP 1", "PVP 2", "PVP 3", "PVP 4", "PVP 5", "PVP 6"}, {},
         {}, "Referencia", false, false},
        {8105, Fijo, "Artículos bajo mínimo por Familia",
         {"Referencia", "Descripcion", "Familia", "Stock", "Stock Minimo", "Ultimo Precio Compra"}, {}, {kFamilia},
         "Referencia", false, false},
        {8106, Fijo, "Artículos bajo mínimo por Proveedor",
         {"Referencia", "Descripcion", "Proveedor 1", "Stock", "Stock Minimo", "Ultimo Precio Compra"}, {},
         {{0, "Proveedor 1", F("0"), F("999999"), 6}}, "Referencia", false, false},
        {8107, Fijo, "Artículos sobre máximo por Familia",
         {"Referencia", "Descripcion", "Familia", "Stock", "Stock Maximo", "PVP 1", "PVP 2", "PVP 3"}, {}, {kFamilia},
         "Referencia", false, false},
        {8108, Fijo, "Beneficio de Artículos por Familia", {"Referencia", "Descripcion", "Familia", "Beneficio Actual"},
         {}, {kFamilia}, "Referencia", true, false},
        {8110, Fijo, "Artículos Caducados",
         {"Referencia", "Descripcion", "Stock", "Ultimo Precio Compra", "Valor Ultimo"}, {},
         {{0, "Fecha Caducidad", F("01-01-1990"), {C::Ayer, ""}, 10}}, "Referencia", true, false},
        {8111, Fijo, "Precios Local", {"Referencia", "Descripcion", "Stock", "PVP Barra", "PVP Mesa", "PVP Terraza"}, {},
         {}, "Referencia", false, false},
        {8113, Fijo, "Artículos con Stock",
         {"Referencia", "Descripcion", "Familia", "Stock", "Stock Minimo", "PVP 1"}, {},
         {{0, "Stock", F("0.1"), F("999999999999"), 14}}, "Referencia", false, false},
        // Customers, suppliers and employees.
        {8201, Fijo, "Clientes Deudores", Con(kClientes, {"Saldo Actual"}), {},
         {{3, "Saldo Actual", F("1"), F("999999999"), 9}}, "Codigo", true, false},
        {8202, Fijo, "Clientes que superan su Riesgo Máximo", Con(kClientes, {"Riesgo", "Saldo Actual"}), {}, {},
         "Codigo", false, false},
        {8203, Fijo, "Grandes Clientes", Con(kClientes, {"Saldo Actual", "Importe Total Facturas"}), {},
         {{3, "Importe Total Facturas", F("3005"), F("999999999"), 9}}, "Codigo", false, false},
        {8204, Fijo, "Tarifas de Clientes", Con(kClientes, {"Tarifa"}), {}, {{0, "Tarifa", F("1"), F("9"), 1}},
         "Tarifa", false, false},
        {8205, Fijo, "Clientes por Forma de Pago", Con(kClientes, {"Forma de Pago"}), {},
         {{0, "Forma de Pago", F("0"), F("99"), 2}}, "Forma de Pago", false, false},
        {8206, Fijo, "Clientes por Zona", Con(kClientes, {"Zona"}), {}, {{0, "Zona", F("0"), F("99"), 2}}, "Zona",
         false, false},
        {8301, Fijo, "Proveedores Acreedores", Con(kClientes, {"Saldo Actual"}), {},
         {{3, "Saldo Actual", F("1"), F("999999999"), 9}}, "Codigo", true, false},
        {8302, Fijo, "Proveedores que hemos superado su Riesgo", Con(kClientes, {"Riesgo", "Saldo Actual"}), {}, {},
         "Codigo", false, false},
        {8303, Fijo, "Grandes Proveedores", Con(kClientes, {"Saldo Actual", "Importe Total Facturas"}), {},
         {{3, "Importe Total Facturas", F("3005"), F("999999999"), 9}}, "Codigo", false, false},
        {8304, Fijo, "Proveedores por Forma de Pago", Con(kClientes, {"Forma de Pago"}), {},
         {{0, "Forma de Pago", F("0"), F("99"), 2}}, "Forma de Pago", false, false},
        {8402, Fijo, "Situación de Empleados",
         {"Codigo", "Nombre", "Saldo Actual", "Importe Articulos Vendidos", "Importe Comisiones",
          "Importe Total Pagos"},
         {}, {}, "Codigo", true, false},
        // Sales documents.
        {8501, Fijo, "Libro de Facturas Emitidas",
         {"Numero", "Fecha", "Cliente", "Base Imponible", "Importe IVA", "Importe RE", "Total"}, {}, {}, "Numero", true,
         false},
        {8502, CaptionPredefinido::Pendientes, "", kPendientesVenta, {}, {kNoFacturado}, "Numero", true, false},
        {8503, CaptionPredefinido::Pendientes, "", kPendientesVenta, {}, {kNoFacturado}, "Numero", true, false},
        {8504, CaptionPredefinido::Pendientes, "", kPendientesVenta, {}, {kNoFacturado}, "Numero", true, false},
        {8505, CaptionPredefinido::Pendientes, "", kPendientesVenta, {}, {kNoFacturado}, "Numero", true, false},
        {8506, Fijo, "Facturas Pendientes de Cobro", kCobro, {}, {{3, "Pendiente Cobro", F("1"), F("999999999"), 9}},
         "Numero", true, false},
        {8507, CaptionPredefinido::Beneficio, "", kBeneficio, {}, {}, "Numero", true, false},
        {8508, CaptionPredefinido::Beneficio, "", kBeneficio, {}, {}, "Numero", true, false},
        {8509, Fijo, "Notas de Venta Pendientes de Cobro", kCobro, {},
         {{3, "Pendiente Cobro", F("1"), F("999999999"), 9}}, "Numero", true, false},
        {8510, Fijo, "Facturas Emitidas con desglose de IVA y RE", {"Numero", "Fecha", "Cliente", "Total"},
         {GrupoTasas::BasesIva, GrupoTasas::CuotasIva, GrupoTasas::RecargosDe0_5_1_4}, {}, "Numero", true, false},
        // Purchase documents.
        {8601, Fijo, "Libro de Facturas Recibidas",
         {"Numero", "Fecha", "Proveedor", "Base Imponible", "Importe IVA", "Total"}, {}, {}, "Numero", true, false},
        {8602, CaptionPredefinido::Pendientes, "", kPendientesCompra, {}, {kNoFacturado}, "Numero", true, false},
        {8603, CaptionPredefinido::Pendientes, "", kPendientesCompra, {}, {kNoFacturado}, "Numero", true, false},
        {8604, Fijo, "Facturas de Compra Pendientes de Pago", kPago, {},
         {{3, "Pendiente Pago", F("1"), F("999999999"), 9}}, "Numero", true, false},
        {8605, Fijo, "Notas de Compra Pendientes de Pago", kPago, {},
         {{3, "Pendiente Pago", F("1"), F("999999999"), 9}}, "Numero", true, false},
        {8606, Fijo, "Facturas Recibidas con desglose de IVA y RE", {"Numero", "Fecha", "Proveedor", "Total"}, kIva, {},
         "Numero", true, false},
        // Receipts, payments and tills.
        {8701, Fijo, "Situación de Cajas", {"Codigo", "Nombre", "Saldo Actual"}, {}, {}, "Codigo", true, false},
        {8702, Fijo, "Recibos de Clientes Mensual", kRecibos, {}, {kMes}, "Vencimiento", true, false},
        {8703, Fijo, "Recibos de Clientes Pendientes", kRecibos, {}, {kPendiente}, "Vencimiento", true, false},
        {8704, Fijo, "Pagos a Proveedores Mensual", kPagos, {}, {kMes}, "Vencimiento", true, false},
        {8705, Fijo, "Pagos a Proveedores Pendientes", kPagos, {}, {kPendiente}, "Vencimiento", true, false},
        // Tickets.
        {8207, Fijo, "Tickets de Clientes", kCobro, {},
         {{0, "Cliente", {C::TrasClienteTarjeta, ""}, F("999999"), 6}}, "Numero", true, false},
        {8208, Fijo, "Personas por Fecha", {"Numero", "Fecha", "Cliente", "Total", "Personas"}, {}, {kFechaHoy},
         "Numero", true, false},
        {8209, Fijo, "Reservas para hoy", {"Numero", "Fecha", "Hora", "Nombre", "Mesa"}, {}, {kFechaHoy}, nullptr,
         false, false},
        {8210, Fijo, "Tickets con desglose de IVA", {"Numero", "Fecha", "Cliente", "Total"}, kIva, {}, "Numero", true,
         false},
        {8801, Fijo, "Tickets en Efectivo", kEfectivo, {},
         {kFechaHoy, {1, "Forma de Pago", F("Efectivo"), F("Efectivo"), 10}}, "Numero", true, false},
        {8802, Fijo, "Tickets por Empleado", {"Numero", "Fecha", "Hora", "Cliente", "Empleado", "Total"}, {},
         {kFechaHoy, {1, "Empleado", F("0"), F("999999"), 6}}, "Numero", true, false},
        {8803, Fijo, "Tickets por Caja", {"Numero", "Fecha", "Hora", "Cliente", "Caja", "Total"}, {},
         {kFechaHoy, {1, "Caja", F("0"), F("99"), 2}}, "Numero", true, false},
        {8804, Fijo, "Tickets de Tarjeta", kEfectivo, {},
         {kFechaHoy, {1, "Forma de Pago", F("Tarjeta"), F("Tarjeta"), 10}}, "Numero", true, false},
        {8805, Fijo, "Histórico de Cierres de Caja", {"Numero", "Fecha", "Cliente", "Total", "Tickets Incluidos"}, {},
         {{0, "Cierre Caja", F("-1"), F("-1"), 2}}, "Numero", true, false},
        {8806, Fijo, "Tickets por Puesto", {"Numero", "Fecha", "Hora", "Puesto", "Empleado", "Total"}, {},
         {kFechaHoy, {1, "Puesto", F("0"), F("999999"), 6}}, "Numero", true, false},
        // Rankings.
        {8901, Fijo, "Artículos más Vendidos",
         {"Referencia", "Descripcion", "Stock", "Stock Vendido", "Importe Total Ventas"}, {},
         {{3, "Stock Vendido", F("1"), F("999999999"), 9}}, nullptr, true, true},
        {8902, Fijo, "Clientes que más compran",
         {"Codigo", "Razon Social", "Nº Total Facturas", "Importe Total Facturas"}, {},
         {{3, "Importe Total Facturas", F("1"), F("999999999"), 9}}, nullptr, true, true},
        {8903, Fijo, "Proveedores a los que más se compra",
         {"Codigo", "Razon Social", "Nº Total Facturas", "Importe Total Facturas"}, {},
         {{3, "Importe Total Facturas", F("1"), F("999999999"), 9}}, nullptr, true, true},
        {8904, Fijo, "Artículos más Comprados",
         {"Referencia", "Descripcion", "Stock", "Stock Comprado", "Importe Total Compras"}, {},
         {{3, "Stock Comprado", F("1"), F("999999999"), 9}}, nullptr, true, true},
    };
    return t;
}

// A linear search that returns the first match, so a repeated number would hide the later entry.
// The pointer belongs to the static table and must not be deleted.
const ListadoPredefinido* BuscarListadoPredefinido(int modelo)
{
    for (const ListadoPredefinido& p : ListadosPredefinidos())
        if (p.modelo == modelo)
            return &p;
    return nullptr;
}

// Turns a bound into the text of a selection row. With hoy at 5 February 2024, Hoy gives
// 05-02-2024, PrimeroDelMes 01-2-2024 and FinDelMes 29-2-2024. The date is passed in, so bounds
// worked out from one entorno agree even if midnight passes.
QString TextoLimite(const LimitePredefinido& limite, const EntornoPredefinido& entorno)
{
    const QDate& hoy = entorno.hoy;
    const QString mes = FormatearValor(hoy.month());
    const QString anio = FormatearValor(hoy.year());
    switch (limite.clase) {
    case LimiteCalculado::Fijo: return QString::fromUtf8(limite.texto);
    case LimiteCalculado::Hoy: return FormatearValor(hoy);
    // addDays crosses month and year ends: on 1 March 2024 it gives 29 February.
    case LimiteCalculado::Ayer: return FormatearValor(hoy.addDays(-1));
    case LimiteCalculado::PrimeroDelMes: return QStringLiteral("01-") + mes + QLatin1Char('-') + anio;
    case LimiteCalculado::FinDelMes:
        // The day count needs the year as well as the month, since February has 28 or 29 days.
        return FormatearValor(DiasDelMes(hoy.month(), hoy.year())) + QLatin1Char('-') + mes + QLatin1Char('-') + anio;
    // Starts the range just past that customer: code 5 gives "6", so 8207 leaves out code 5 and
    // those below.
    case LimiteCalculado::TrasClienteTarjeta: return FormatearValor(entorno.codigoClienteTarjeta + 1);
    }
    return {};
}

// Gives candidates, not a checked selection: names absent from the catalogue may be among them,
// and aplica_listado_predefinido passes over those by walking the catalogue itself.
QStringList NombresPredefinidos(const ListadoPredefinido& p, const DefinicionListado& d)
{
    QStringList nombres;
    for (const char* c : p.campos)
        nombres << QString::fromUtf8(c);
    // Names that depend on the rates in d cannot be written in the table, so they are built here.
    // With three rates in d.tasas.iva, BasesIva and CuotasIva together add six names.
    for (GrupoTasas g : p.tasas) {
        switch (g) {
        case GrupoTasas::BasesIva:
            for (double t : d.tasas.iva)
                nombres << NombreTasa(QStringLiteral("Base"), t);
            break;
        case GrupoTasas::CuotasIva:
            for (double t : d.tasas.iva)
                nombres << NombreTasa(QStringLiteral("IVA"), t);
            break;
        case GrupoTasas::RecargosDe0_5_1_4:
            // By rate, whatever the decimal separator makes of the name.
            for (double t : {0.5, 1.0, 4.0})
                nombres << NombreTasa(QStringLiteral("RE"), t);
            break;
        }
    }
    return nombres;
}

// Lays the entry over d and undoes little: ticks, rows and an order set before stay unless the
// entry sets them itself. The caption and ordenFijo are replaced each time a list is found.
void aplica_listado_predefinido(DefinicionListado& d, const EntornoPredefinido& entorno)
{
    const ListadoPredefinido* p = BuscarListadoPredefinido(d.modelo);
    if (!p)
        return;
    switch (p->clase) {
    // Captions hold accented letters, as in "Artículos Caducados", so the bytes are read as UTF-8;
    // Latin-1 would garble them.
    case CaptionPredefinido::Fijo: d.caption = QString::fromUtf8(p->caption); break;
    case CaptionPredefinido::Pendientes: d.caption = d.tabla2 + QStringLiteral(" Pendientes"); break;
    case CaptionPredefinido::Beneficio:
        // Section 0 to 0 is the text before the first space, so a tabla2 of "Facturas de Venta"
        // gives "Beneficio obtenido en Facturas".
        d.caption = QStringLiteral("Beneficio obtenido en ") + d.tabla2.section(QLatin1Char(' '), 0, 0);
        break;
    }
    const QStringList nombres = NombresPredefinidos(*p, d);
    // Walks the catalogue because elegidos is indexed by catalogue position. The order of names in
    // the table entry therefore has no effect on the flags.
    for (qsizetype i = 0; i < d.catalogo.size(); ++i)
        if (nombres.contains(d.catalogo[i]))
            d.elegidos[size_t(i)] = true;
    for (const FilaPredefinida& f : p->filas) {
        const QString campo = QString::fromUtf8(f.campo);
        const QStringList& ofrecidos = f.fila == 3 ? d.calculados : d.camposTabla;
        // Skipped before the row is touched, so an unknown field does not leave a row active with
        // a name that cannot be listed.
        if (!ofrecidos.contains(campo))
            continue;
        // For 8801 with today at 5 February 2024, row 0 becomes Fecha from 05-02-2024 to
        // 05-02-2024 and row 1 Forma de Pago from Efectivo to Efectivo, provided the table offers
        // both fields.
        FilaSeleccion& fila = d.filas[size_t(f.fila)];
        fila.activa = true;
        fila.campo = campo;
        fila.longitud = f.longitud;
        fila.desde = TextoLimite(f.desde, entorno);
        fila.hasta = TextoLimite(f.hasta, entorno);
    }
    // The null test comes first: an entry without an order keeps the one the definition has.
    if (p->orden && d.camposTabla.contains(QString::fromUtf8(p->orden)))
        d.orden = QString::fromUtf8(p->orden);
    // Only switches sums on; an entry with false leaves the flag as it was.
    if (p->sumas)
        d.sumas = true;
    // Assigned either way, so a list that is no ranking clears a fixed order left from before.
    d.ordenFijo = p->ranking;
}

} // namespace brv
