/*
 * Names the calculated fields and document entries that a list can offer, gives each a type word,
 * and carries out the operations of a list definition on them. Calculated names are appended to
 * the catalogue after the table's own fields, and from then on position tells whether an entry is
 * calculated while its exact name tells its type. The rate entries have no fixed names: they are
 * written from the definition's tax rates, so the same rates must serve when they are added and
 * when they are recognised. The fixed name tables are built once, at their first use, and shared
 * by all definitions.
 */
#include "reports/lists/DefinicionListado.h"

#include "core/ModGlobales.h"
#include "platform/dao/Dao.h"
#include "printing/modImportes.h"
#include "schema/ClasesDocumento.h"

namespace brv {
namespace {

// The names are decoded as UTF-8 because many hold "Nº"; read as Latin-1 that sign would become
// two characters and the exact comparisons made later would fail.
QStringList Lista(std::initializer_list<const char*> nombres)
{
    QStringList l;
    for (const char* n : nombres)
        l << QString::fromUtf8(n);
    return l;
}

// The calculated fields of each table, in the order the catalogue offers them.
const QHash<QString, QStringList>& CamposCalculados()
{
    // The hash only finds a table by its name; the order that counts is the one inside each list.
    // A name added here also needs its place in one of the three type sets below, or its type word
    // is empty and row 3 reads its bounds as numbers.
    static const QHash<QString, QStringList> tablas = {
        {QStringLiteral("Articulos"),
         Lista({"PVP1 con IVA", "PVP2 con IVA", "PVP3 con IVA", "PVP4 con IVA", "PVP5 con IVA", "PVP6 con IVA",
                "PVP7 con IVA", "PVP8 con IVA", "PVP9 con IVA", "Beneficio Actual", "Stock Vendido",
                "Importe Total Ventas", "Stock Vendido en Compuestos", "Importe Ventas en Compuestos", "Stock Comprado",
                "Importe Total Compras", "Stock Notas Venta", "Importe Notas Venta", "Stock Notas Compra",
                "Importe Notas Compra", "Fecha Ultima Venta", "Ultimo Precio Venta", "Fecha Ultima Compra",
                "Valor Ultimo", "Coste Promedio", "Valor Promedio"})},
        {QStringLiteral("Clientes"),
         Lista({"Saldo Actual", "Nº Total Facturas", "Importe Total Facturas", "Nº Total Recibos",
                "Importe Total Recibos", "Nº Total Tickets", "Importe Total Tickets", "Importe Cobrado de Tickets",
                "Nº Total Notas", "Importe Total Notas", "Nº Total Cobros de Notas", "Importe Total Cobros de Notas",
                "Fecha Ultima Factura", "Importe Ultima Factura", "Fecha Primera Factura", "Importe Primera Factura"})},
        {QStringLiteral("Proveedores"),
         Lista({"Saldo Actual", "Nº Total Facturas", "Importe Total Facturas", "Nº Total Pagos", "Importe Total Pagos",
                "Nº Total Notas", "Importe Total Notas", "Nº Total Pagos de Notas", "Importe Total Pagos de Notas",
                "Fecha Ultima Factura", "Importe Ultima Factura", "Fecha Primera Factura", "Importe Primera Factura"})},
        {QStringLiteral("Representantes"),
         Lista({"Saldo Actual", "Nº Total Facturas", "Importe Total Facturas", "Importe Comisiones Facturas",
                "Nº Total Pagos", "Importe Total Pagos", "Nº Total Notas", "Importe Total Notas",
                "Importe Comisiones Notas", "Fecha Ultima Factura", "Importe Ultima Factura",
                "Comision Ultima Factura"})},
        {QStringLiteral("Familias"),
         Lista({"Saldo Actual", "Stock Vendido", "Importe Vendido", "Stock Comprado", "Importe Comprado",
                "Stock Notas Venta", "Importe Notas Venta", "Stock Notas Compra", "Importe Notas Compra",
                "Fecha Ultima Venta", "Fecha Ultima Compra"})},
        {QStringLiteral("Zonas"),
         Lista({"Saldo Actual", "Nº Total Facturas", "Importe Total Facturas", "Nº Total Recibos",
                "Importe Total Recibos", "Nº Total Notas", "Importe Total Notas", "Nº Total Cobros de Notas",
                "Importe Total Cobros de Notas", "Fecha Ultima Factura", "Importe Ultima Factura",
                "Fecha Primera Factura", "Importe Primera Factura"})},
        {QStringLiteral("Empleados"),
         Lista({"Saldo Actual", "Nº Articulos Vendidos", "Importe Articulos Vendidos", "Importe Comisiones",
                "Nº Total Pagos", "Importe Total Pagos", "Fecha Ultimo Ticket", "Importe Ultimo Ticket",
                "Fecha Primer Ticket", "Importe Primer Ticket"})},
        {QStringLiteral("Puestos"), Lista({"Nº Total Tickets", "Importe Total Tickets"})},
        {QStringLiteral("Cajas"),
         Lista({"Saldo Actual", "Nº Total Tickets", "Importe Total Tickets", "Nº Total Recibos",
                "Importe Total Recibos", "Nº Total Ingresos", "Importe Total Ingresos", "Nº Total Pagos a Proveedores",
                "Importe Total Pagos a Proveedores", "Nº Total Pagos a Representantes",
                "Importe Total Pagos a Representantes", "Nº Total Pagos a Empleados", "Importe Total Pagos a Empleados",
                "Nº Total Gastos", "Importe Total Gastos", "Nº Total Cobros Notas Venta",
                "Importe Total Cobros Notas Venta", "Nº Total Pagos Notas Compra", "Importe Total Pagos Notas Compra"})},
    };
    return tablas;
}

// EntradasDocumento spells these ten names again in its opening and closing groups. A name changed
// in only one of the two places would no longer be recognised as a document total, and
// ConsultaDeListado would sort it elsewhere.
const QStringList& TotalesFijos()
{
    static const QStringList t = Lista({"Suma Bruto", "Dtos. Lineales", "Importe Dto. PP", "Suma Neto",
                                        "Base Imponible", "Importe IVA", "Importe RE", "Gastos", "Portes", "Total"});
    return t;
}

// Names typed "importe", from the tables' calculated fields and from the document entries alike.
// The rate entries cannot be listed here because their names change with the rates, so
// TipoCampoCalculado tests them apart.
const QSet<QString>& NombresImporte()
{
    static const QSet<QString> s = [] {
        QSet<QString> r;
        for (const char* n :
             {"Beneficio Actual", "Importe Total Ventas", "Importe Ventas en Compuestos", "Importe Total Compras",
              "Importe Notas Venta", "Importe Notas Compra", "Ultimo Precio Venta", "Ultimo Precio Compra",
              "Saldo Actual", "Importe Total Facturas", "Importe Total Recibos", "Importe Total Notas",
              "Importe Total Cobros de Notas", "Importe Ultima Factura", "Importe Primera Factura",
              "Importe Total Pagos", "Importe Total Pagos de Notas", "Importe Comisiones Facturas",
              "Importe Comisiones Notas", "Comision Ultima Factura", "Importe Vendido", "Importe Comprado",
              "Saldo Tesoreria", "Importe Total Presupuestos", "Importe Total Facturas Venta",
              "Importe Total Facturas Compra", "Importe Total Tickets", "Importe Cobrado de Tickets",
              "Importe Total Ingresos", "Importe Total Pagos a Proveedores", "Importe Total Pagos a Representantes",
              "Importe Total Pagos a Empleados", "Importe Total Gastos", "Importe Total Notas Venta",
              "Importe Total Notas Compra", "Importe Total Cobros Notas Venta", "Importe Total Pagos Notas Compra",
              "Importe Articulos Vendidos", "Importe Comisiones", "Importe Ultimo Ticket", "Importe Primer Ticket",
              "Valor Ultimo", "Coste Promedio", "Valor Promedio", "Coste", "Beneficio", "Total Cobrado",
              "Pendiente Cobro", "Total Pagado", "Pendiente Pago", "PVP1 con IVA", "PVP2 con IVA", "PVP3 con IVA",
              "PVP4 con IVA", "PVP5 con IVA", "PVP6 con IVA", "PVP7 con IVA", "PVP8 con IVA", "PVP9 con IVA"})
            r.insert(QString::fromUtf8(n));
        return r;
    }();
    return s;
}

// Names typed "cantidad", the stock figures and the "Nº" counts. Row 3 reads their bounds as it
// reads those of amounts, so between the two sets only the type word differs.
const QSet<QString>& NombresCantidad()
{
    static const QSet<QString> s = [] {
        QSet<QString> r;
        for (const char* n :
             {"Stock Vendido", "Stock Vendido en Compuestos", "Stock Comprado", "Stock Notas Venta",
              "Stock Notas Compra", "Nº Total Facturas", "Nº Total Recibos", "Nº Total Notas",
              "Nº Total Cobros de Notas", "Nº Total Pagos", "Nº Total Pagos de Notas", "Nº Total Presupuestos",
              "Nº Total Facturas Venta", "Nº Total Facturas Compra", "Nº Total Tickets", "Nº Total Ingresos",
              "Nº Total Pagos a Proveedores", "Nº Total Pagos a Representantes", "Nº Total Pagos a Empleados",
              "Nº Total Gastos", "Nº Total Notas Venta", "Nº Total Notas Compra", "Nº Total Cobros Notas Venta",
              "Nº Total Pagos Notas Compra", "Personas", "Nº Articulos Vendidos"})
            r.insert(QString::fromUtf8(n));
        return r;
    }();
    return s;
}

// A name in this set changes how row 3 treats it: its bounds are read as dates instead of numbers,
// and longitudDeFila allows them 10 characters instead of 9.
const QSet<QString>& NombresFecha()
{
    static const QSet<QString> s = [] {
        QSet<QString> r;
        for (const char* n : {"Fecha Ultima Venta", "Fecha Ultima Compra", "Fecha Ultima Factura",
                              "Fecha Primera Factura", "Fecha Ultimo Ticket", "Fecha Primer Ticket",
                              "Tickets Incluidos"})
            r.insert(QString::fromUtf8(n));
        return r;
    }();
    return s;
}

} // namespace

TasasListado TasasListado::Empresa()
{
    // The rates are copied at the call, so a definition keeps the ones its entries were named
    // after even if the global ones change later.
    return {TiposIVA, TiposRecargo};
}

QString NombreTasa(const QString& prefijo, double tasa)
{
    // This text is also what identifies the entry later on, so a rate that moves from 21 to 22
    // gives a different entry and the old name is no longer recognised.
    return prefijo + QLatin1Char(' ') + TextoTipo(tasa) + QLatin1Char('%');
}

QStringList EntradasTasas(const TasasListado& tasas)
{
    // Slots are not filtered: one that holds 0 still gives its entry, and two slots with equal
    // rates give the same name twice, of which posicionCatalogo finds the first.
    QStringList r;
    for (double t : tasas.iva)
        r << NombreTasa(QStringLiteral("Base"), t);
    for (double t : tasas.iva)
        r << NombreTasa(QStringLiteral("IVA"), t);
    for (double t : tasas.recargo)
        r << NombreTasa(QStringLiteral("RE"), t);
    return r;
}

namespace {
// Whether the name is one of the fifteen rate entries; the entries are
// only written out for a name that starts as one does.
bool EsEntradaTasa(const QString& nombre, const TasasListado& tasas)
{
    // The blank after each prefix belongs to the test. "Base Imponible" passes it and is turned
    // down only by the full comparison below, while "Importe IVA" stops here.
    if (!nombre.startsWith(QLatin1String("Base ")) && !nombre.startsWith(QLatin1String("IVA "))
        && !nombre.startsWith(QLatin1String("RE ")))
        return false;
    return EntradasTasas(tasas).contains(nombre);
}
} // namespace

bool EsTotalDocumento(const QString& nombre, const TasasListado& tasas)
{
    // "Coste", "Beneficio" and the collected, paid and pending amounts are not totals in this
    // sense, although EntradasDocumento offers them. ConsultaDeListado therefore tells them from
    // table fields by their position.
    return TotalesFijos().contains(nombre) || EsEntradaTasa(nombre, tasas);
}

QStringList CamposCalculadosTabla(const QString& tabla)
{
    // An unknown table gives an empty list, so callers can append the result without a test.
    return CamposCalculados().value(tabla);
}

// Each kind gets its entries by joining shared groups, and the rate entries, where a kind has
// them, go between "Importe RE" and "Gastos". The order of the joins is the order in which the
// entries are offered.
QStringList EntradasDocumento(const QString& clase, const TasasListado& tasas)
{
    const QStringList inicio = Lista({"Suma Bruto", "Dtos. Lineales", "Importe Dto. PP", "Suma Neto",
                                      "Base Imponible", "Importe IVA", "Importe RE"});
    const QStringList portes = Lista({"Gastos", "Portes", "Total"});
    // Kinds are compared exactly, capitals included.
    const auto es = [&clase](std::initializer_list<const char*> clases) {
        for (const char* c : clases)
            if (clase == QLatin1String(c))
                return true;
        return false;
    };
    // The shortest set: 7 opening entries and 3 closing ones, 10 in all, with neither rates nor
    // payments.
    if (es({"Pedidos a Proveedores", "Albaranes de Compra"}))
        return inicio + portes;
    // Here the fifteen rate entries come in: 7 + 15 + 3 + 2 gives 27. Rectifying purchase invoices
    // belong to this group, while the rectifying sales invoices below get no rate entries.
    if (es({"Facturas de Compra", "Notas de Compra", "Facturas Rectificativas de Compra"}))
        return inicio + EntradasTasas(tasas) + portes + Lista({"Total Pagado", "Pendiente Pago"});
    if (es({"Presupuestos de Venta", "Facturas ProForma", "Pedidos de Clientes", "Albaranes de Venta",
            "Facturas Rectificativas de Venta"}))
        return inicio + portes + Lista({"Coste", "Beneficio"});
    // The longest set, 7 + 15 + 3 + 5, or 30 entries.
    if (es({"Facturas de Venta", "Notas de Venta"}))
        return inicio + EntradasTasas(tasas) + portes +
               Lista({"Coste", "Beneficio", "Total Cobrado", "Pendiente Cobro", "Tickets Incluidos"});
    // Tickets take only two of the opening names and leave out "Gastos" and "Portes", so their
    // list is written out instead of using the shared groups: 2 + 15 + 5 gives 22 entries.
    if (clase == kTicketsVenta)
        return Lista({"Base Imponible", "Importe IVA"}) + EntradasTasas(tasas) +
               Lista({"Total", "Coste", "Beneficio", "Total Cobrado", "Pendiente Cobro"});
    return {};
}

QString TipoCampoCalculado(const QString& nombre, const TasasListado& tasas)
{
    // The three sets share no name, so the order of these tests does not affect the result. Keep
    // it so when adding names, since the first match wins.
    if (NombresImporte().contains(nombre) || EsEntradaTasa(nombre, tasas))
        return QStringLiteral("importe");
    if (NombresCantidad().contains(nombre))
        return QStringLiteral("cantidad");
    if (NombresFecha().contains(nombre))
        return QStringLiteral("fecha");
    if (nombre == QLatin1String("Hora"))
        return QStringLiteral("hora");
    return {};
}

bool EsListaDocumentos(const QString& clase)
{
    // Rectifying invoices are left out although they have document entries: their key leads the
    // query only when a chosen total or calculated field calls for it.
    for (const char* c : {"Presupuestos de Venta", "Facturas ProForma", "Pedidos de Clientes", "Albaranes de Venta",
                          "Facturas de Venta", "Notas de Venta", "Pedidos a Proveedores", "Albaranes de Compra",
                          "Facturas de Compra", "Notas de Compra"})
        if (clase == QLatin1String(c))
            return true;
    return false;
}

const QStringList& TablasListables()
{
    // Filled at the first call and kept, so the document kinds are read only once.
    static const QStringList t = [] {
        QStringList r = Lista({"Articulos", "Clientes", "Proveedores", "Empleados", "Puestos", "Representantes",
                               "Familias", "Ofertas", "Formas de Pago", "Tipos de Impuestos", "Zonas",
                               "Fabricaciones", "Cajas", "Recibos de Clientes", "Ingresos",
                               "Cobros de Notas de Venta", "Pagos a Proveedores", "Pagos a Representantes",
                               "Pagos a Empleados", "Gastos", "Pagos de Notas de Compra"});
        // One header table is added for each document kind, after the fixed names, so a new kind
        // becomes listable without a change here.
        for (const ClaseDocumento& c : ClasesDocumento())
            r << CabeceraDocumento(c.nombre);
        return r;
    }();
    return t;
}

QString ClaseDeCabecera(const QString& tabla)
{
    // Works backwards by building the header name of each kind and comparing it, so the naming
    // rule stays in CabeceraDocumento alone.
    for (const ClaseDocumento& c : ClasesDocumento())
        if (CabeceraDocumento(c.nombre) == tabla)
            return c.nombre;
    return {};
}

// The name and its flag must be added together, because the rest of the code pairs catalogo and
// elegidos by index. The entry starts as not chosen, and a name added twice appears twice.
void DefinicionListado::anade_campo_calculado(const QString& nombre)
{
    catalogo << nombre;
    elegidos.push_back(false);
    calculados << nombre;
}

// Call it once `tabla` is set and the table's own fields are in the catalogue, since
// es_campo_calculado goes by position. A second call would append the same names again.
void DefinicionListado::anade_campos_calculados()
{
    for (const QString& c : CamposCalculadosTabla(tabla))
        anade_campo_calculado(c);
}

// With 12 fields in the definition, positions 1 to 11 are the table's own and 12 is the first
// calculated one. The limit is the size of camposDefinicion, not of camposTabla.
bool DefinicionListado::es_campo_calculado(int indice) const
{
    const int propios = int(camposDefinicion.size());
    if (indice > 0)
        return indice >= propios;
    // Only a chosen entry counts here: with 12 fields and a flag set at position 13 the answer is
    // true, and with flags set only below 12 it is false. A negative index also ends up here.
    for (size_t i = 0; i < elegidos.size(); ++i)
        if (elegidos[i] && int(i) >= propios)
            return true;
    return false;
}

QString DefinicionListado::tipo_campo_calculado(const QString& nombre) const
{
    // Uses the definition's own rates, not the company's current ones, so its rate entries are
    // still recognised as amounts.
    return TipoCampoCalculado(nombre, tasas);
}

// Capitals are ignored and the first match is given. The pointer leads into camposDefinicion, so
// it must not be kept once that vector changes or the definition is gone.
const CampoListado* DefinicionListado::campoDefinicion(const QString& nombre) const
{
    for (const CampoListado& c : camposDefinicion)
        if (c.nombre.compare(nombre, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

int DefinicionListado::posicionCatalogo(const QString& nombre) const
{
    // Unlike campoDefinicion, this search tells capitals apart.
    return int(catalogo.indexOf(nombre));
}

QStringList DefinicionListado::elegidosEnOrden() const
{
    QStringList r;
    // The size test lets elegidos be shorter than the catalogue: an entry without a flag counts as
    // not chosen.
    for (qsizetype i = 0; i < catalogo.size(); ++i)
        if (size_t(i) < elegidos.size() && elegidos[size_t(i)])
            r << catalogo[i];
    return r;
}

// The row must be from 0 to 3, as it indexes the array without a check.
int DefinicionListado::longitudDeFila(int fila) const
{
    const FilaSeleccion& f = filas[size_t(fila)];
    // Row 3 ranges over calculated names, which are not in the table's definition, so its length
    // comes from the type word alone.
    if (fila == 3)
        return tipo_campo_calculado(f.campo) == QLatin1String("fecha") ? 10 : 9;
    const CampoListado* c = campoDefinicion(f.campo);
    // An unknown or empty field sets no limit, which is what 0 means for a row's length.
    if (!c)
        return 0;
    switch (c->tipo) {
    // Two characters are enough for "Si", "No" and "-1", all of which LeerLimite reads.
    case dao::dbBoolean: return 2;
    case dao::dbDate: return 10;
    case dao::dbSingle:
    case dao::dbDouble:
    case dao::dbInteger:
    case dao::dbLong: return 9;
    // Text, and every type not named above, is limited by the size the field declares.
    default: return c->tamano;
    }
}

} // namespace brv
