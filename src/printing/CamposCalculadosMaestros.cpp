// Calculated fields of customers, suppliers, sales agents, zones, employees,
// tills, tables and families.
//
// A record's figures come from walks over its documents (each totalled by
// the totals engine) and over its paid instalments (each in the main
// currency). A balance combines its terms after rounding each one to the main
// currency's decimals, as each term's text shows it; within one request a
// walk that several terms need runs once.

#include "printing/CamposCalculadosMaestros.h"

#include "printing/CamposCalculadosComun.h"
#include "printing/modCamposCalculados.h"
#include "schema/ClasesDocumento.h"

#include <algorithm>
#include <map>

namespace brv {
namespace {

using namespace campos;

// A source of documents of the record and the field names it answers
// (nullptr where it answers none of that kind).
struct FuenteDocumentos {
    // Both the document kind handed to SumarDocumentos as a selection's `clase` and, through its
    // position in the list, the key under which PeticionMaestro keeps the result.
    const char* clase;
    const char* cuenta;
    const char* importe;
    // Named only by the two sources of the sales agents; elsewhere it stays null and the
    // commission summed by the walk is not offered as a field.
    const char* comision = nullptr;
    // Named only by the tickets of customers, whose balance subtracts what each ticket collected
    // from the ticket totals.
    const char* cobrado = nullptr;
};

// A source of records of an instalment or cash table; `pagados` keeps only
// those whose Estado is "Pagado".
struct FuenteEfectos {
    const char* tabla;
    const char* cuenta;
    const char* importe;
    // Income and expense records of a till set this to false, so they all count whatever their
    // Estado; the other sources keep the default and leave unpaid records out of both the count
    // and the sum.
    bool pagados = true;
};

// The first or last invoice of the record.
struct Extremo {
    const char* fecha;
    const char* importe;
    const char* comision;  // nullptr: not offered
    // Passed on to DocumentoPorFecha: true asks for the latest document by date, false for the
    // earliest.
    bool ultimo;
};

// A term of the balance: a field of the same record and its sign.
struct Termino {
    // Must be spelled exactly as an importe, comision or cobrado name of a source in the same
    // Maestro. The balance dereferences the result of the lookup without testing it, so a name
    // that matches no source would be undefined behaviour, not a zero term.
    const char* campo;
    // 1 adds the term and -1 subtracts it; it multiplies the amount after that has been rounded.
    int signo;
};

// What a master table answers: its documents and instalments, selected by a
// condition on the record's key (alias M, one ? for the key), its first and
// last invoice and its balance.
struct Maestro {
    const char* tabla;
    // Holds exactly one placeholder, because each selection built from it binds the key alone.
    // Pagados appends an AND to it, so a condition with an OR at its top level would need its own
    // parentheses.
    QString donde;
    std::vector<FuenteDocumentos> documentos;
    std::vector<FuenteEfectos> efectos;
    // Read only by extremo(), which is reached only through an entry of `extremos`; it may be null
    // only while that list is empty, as for tills and tables.
    const char* claseExtremos = nullptr;
    std::vector<Extremo> extremos;
    // When empty, "Saldo Actual" is not a field of the table and the request ends with the empty
    // text, not with a zero amount.
    std::vector<Termino> saldo;
};

// Adds no placeholder, so the parameter list made for `donde` serves the longer condition
// unchanged.
QString Pagados(const QString& donde) { return donde + QStringLiteral(" AND M.[Estado]='Pagado'"); }

// Adding a master table or a field of these kinds means adding data here; PeticionMaestro
// interprets the entries. The returned list is static, so a request can hold a reference to one of
// its elements.
const std::vector<Maestro>& Maestros()
{
    // Documents and instalments carry the customer, not the zone, so the zone is reached through
    // the customer record. The documents therefore follow the zone the customer has now: moving a
    // customer to another zone moves all of its figures too.
    static const QString zona = QStringLiteral(
        "M.[Cliente] IN (SELECT C.[Codigo] FROM [Clientes] AS C INNER JOIN [Zonas] AS Z ON C.[Zona]=Z.[Codigo] "
        "WHERE Z.[Codigo]=?)");
    // Sources that customers and zones share, and the first and last invoice.
    const FuenteDocumentos facturas{"Facturas de Venta", "Nº Total Facturas", "Importe Total Facturas"};
    const FuenteDocumentos notas{"Notas de Venta", "Nº Total Notas", "Importe Total Notas"};
    const std::vector<FuenteEfectos> cobros = {
        {"Recibos de Clientes", "Nº Total Recibos", "Importe Total Recibos"},
        {"Cobros de Notas de Venta", "Nº Total Cobros de Notas", "Importe Total Cobros de Notas"}};
    const std::vector<Extremo> primeraYUltima = {{"Fecha Ultima Factura", "Importe Ultima Factura", nullptr, true},
                                                 {"Fecha Primera Factura", "Importe Primera Factura", nullptr, false}};
    // The signs give each balance its meaning. For a customer with invoices 1000, receipts 600,
    // notes 200, note collections 50, and tickets of 80 fully collected, it is 1000 - 600 + 200 -
    // 50 + 80 - 80 = 550. For a till, money coming in adds and money going out subtracts; its
    // ticket totals are offered as fields but are not a term of its balance.
    static const std::vector<Maestro> maestros = {
        {"Clientes",
         QStringLiteral("M.[Cliente]=?"),
         {facturas, notas,
          {"Tickets de Venta", "Nº Total Tickets", "Importe Total Tickets", nullptr, "Importe Cobrado de Tickets"}},
         cobros,
         "Facturas de Venta",
         primeraYUltima,
         {{"Importe Total Facturas", 1},
          {"Importe Total Recibos", -1},
          {"Importe Total Notas", 1},
          {"Importe Total Cobros de Notas", -1},
          {"Importe Total Tickets", 1},
          {"Importe Cobrado de Tickets", -1}}},
        {"Proveedores",
         QStringLiteral("M.[Proveedor]=?"),
         {{"Facturas de Compra", "Nº Total Facturas", "Importe Total Facturas"},
          {"Notas de Compra", "Nº Total Notas", "Importe Total Notas"}},
         {{"Pagos a Proveedores", "Nº Total Pagos", "Importe Total Pagos"},
          {"Pagos de Notas de Compra", "Nº Total Pagos de Notas", "Importe Total Pagos de Notas"}},
         "Facturas de Compra",
         primeraYUltima,
         {{"Importe Total Facturas", 1},
          {"Importe Total Pagos", -1},
          {"Importe Total Notas", 1},
          {"Importe Total Pagos de Notas", -1}}},
        {"Representantes",
         QStringLiteral("M.[Representante]=?"),
         {{"Facturas de Venta", "Nº Total Facturas", "Importe Total Facturas", "Importe Comisiones Facturas"},
          {"Notas de Venta", "Nº Total Notas", "Importe Total Notas", "Importe Comisiones Notas"}},
         {{"Pagos a Representantes", "Nº Total Pagos", "Importe Total Pagos"}},
         "Facturas de Venta",
         {{"Fecha Ultima Factura", "Importe Ultima Factura", "Comision Ultima Factura", true}},
         {{"Importe Comisiones Facturas", 1}, {"Importe Comisiones Notas", 1}, {"Importe Total Pagos", -1}}},
        {"Zonas",
         zona,
         {facturas, notas},
         cobros,
         "Facturas de Venta",
         primeraYUltima,
         {{"Importe Total Facturas", 1},
          {"Importe Total Notas", 1},
          {"Importe Total Recibos", -1},
          {"Importe Total Cobros de Notas", -1}}},
        {"Cajas",
         QStringLiteral("M.[Caja]=?"),
         {{"Tickets de Venta", "Nº Total Tickets", "Importe Total Tickets"}},
         {{"Recibos de Clientes", "Nº Total Recibos", "Importe Total Recibos"},
          {"Ingresos", "Nº Total Ingresos", "Importe Total Ingresos", false},
          {"Pagos a Proveedores", "Nº Total Pagos a Proveedores", "Importe Total Pagos a Proveedores"},
          {"Pagos a Representantes", "Nº Total Pagos a Representantes", "Importe Total Pagos a Representantes"},
          {"Pagos a Empleados", "Nº Total Pagos a Empleados", "Importe Total Pagos a Empleados"},
          {"Gastos", "Nº Total Gastos", "Importe Total Gastos", false},
          {"Cobros de Notas de Venta", "Nº Total Cobros Notas Venta", "Importe Total Cobros Notas Venta"},
          {"Pagos de Notas de Compra", "Nº Total Pagos Notas Compra", "Importe Total Pagos Notas Compra"}},
         nullptr,
         {},
         {{"Importe Total Recibos", 1},
          {"Importe Total Ingresos", 1},
          {"Importe Total Cobros Notas Venta", 1},
          {"Importe Total Pagos a Proveedores", -1},
          {"Importe Total Pagos a Representantes", -1},
          {"Importe Total Pagos a Empleados", -1},
          {"Importe Total Gastos", -1},
          {"Importe Total Pagos Notas Compra", -1}}},
        {"Mesas",
         QStringLiteral("M.[Mesa]=?"),
         {{"Tickets de Venta", "Nº Total Tickets", "Importe Total Tickets"}},
         {},
         nullptr,
         {},
         {}},
    };
    return maestros;
}

// One request on a master record; each walk runs at most once.
class PeticionMaestro {
public:
    // Keeps references to all three arguments, so the object must not outlive them;
    // CalcularCampoMaestro uses it as a temporary within a single expression.
    PeticionMaestro(const Contexto& c, const Maestro& m, const QVariant& clave) : c_(c), m_(m), clave_(clave) {}

    // Looks the name up among the documents, then the instalments, then the first and last
    // invoice, and last the balance; the first match answers. nullopt means that the table has no
    // such field, while a known field with nothing to show gives a text.
    std::optional<QString> campo(const QString& campo)
    {
        for (size_t i = 0; i < m_.documentos.size(); ++i) {
            const FuenteDocumentos& f = m_.documentos[i];
            if (Es(campo, f.cuenta))
                return ComoCuenta(documentos(i).cuenta);
            // Safe to dereference: importe() searches the same list for the same three names, so a
            // name matched here is found there as well.
            if (Es(campo, f.importe) || Es(campo, f.comision) || Es(campo, f.cobrado))
                return c_.comoImporte(*importe(campo));
        }
        for (size_t i = 0; i < m_.efectos.size(); ++i) {
            if (Es(campo, m_.efectos[i].cuenta))
                return ComoCuenta(efectos(i).cuenta);
            if (Es(campo, m_.efectos[i].importe))
                return c_.comoImporte(efectos(i).importe);
        }
        for (const Extremo& e : m_.extremos)
            if (Es(campo, e.fecha) || Es(campo, e.importe) || Es(campo, e.comision))
                return extremo(e, campo);
        // The balance is recognised by name here because it belongs to no single source; it is
        // built from the amounts of several.
        if (!m_.saldo.empty() && campo == QLatin1String("Saldo Actual")) {
            // Every walk the balance needs, in one query for the documents
            // and one for the instalments.
            std::vector<size_t> docs, efs;
            // Translates each term into the position of the source that answers it. The same
            // position may be collected twice, for instance for the totals and the collected
            // amount of tickets; cargar() drops the repeat.
            for (const Termino& t : m_.saldo) {
                const QString termino = QString::fromUtf8(t.campo);
                for (size_t i = 0; i < m_.documentos.size(); ++i) {
                    const FuenteDocumentos& f = m_.documentos[i];
                    if (Es(termino, f.importe) || Es(termino, f.comision) || Es(termino, f.cobrado))
                        docs.push_back(i);
                }
                for (size_t i = 0; i < m_.efectos.size(); ++i)
                    if (Es(termino, m_.efectos[i].importe))
                        efs.push_back(i);
            }
            // Has to come before the sum. Without it the result would be the same, but each
            // importe() call below would start a query of its own.
            cargar(docs, efs);
            double saldo = 0;
            // Rounding each term first makes the balance agree with the printed figures. With two
            // decimals, two terms of 10.004 give 10.00 + 10.00 = 20.00, whereas rounding only
            // their sum, 20.008, would show 20.01.
            for (const Termino& t : m_.saldo)
                saldo += t.signo * c_.importe(*importe(QString::fromUtf8(t.campo)));
            return c_.comoImporte(saldo);
        }
        return std::nullopt;
    }

private:
    // An amount field of the record, unrounded.
    std::optional<double> importe(const QString& campo)
    {
        for (size_t i = 0; i < m_.documentos.size(); ++i) {
            const FuenteDocumentos& f = m_.documentos[i];
            if (Es(campo, f.importe))
                return documentos(i).total;
            if (Es(campo, f.comision))
                return documentos(i).comision;
            if (Es(campo, f.cobrado))
                return documentos(i).cobrado;
        }
        for (size_t i = 0; i < m_.efectos.size(); ++i)
            if (Es(campo, m_.efectos[i].importe))
                return efectos(i).importe;
        // Counts, dates and the amounts of the first and last invoice end here too, since they are
        // not amounts of a source; none of them can serve as a term of the balance.
        return std::nullopt;
    }

    // Returns a reference into the map, which stays valid when later walks add other entries.
    // cargar() either stores the entry or throws, so at() finds it.
    const SumaDocumentos& documentos(size_t i)
    {
        cargar({i}, {});
        return docs_.at(i);
    }

    const SumaEfectos& efectos(size_t i)
    {
        cargar({}, {i});
        return efectos_.at(i);
    }

    // Runs the walks of these sources that have not run yet.
    void cargar(const std::vector<size_t>& docs, const std::vector<size_t>& efs)
    {
        // The two lists grow in step: selecciones[j] is the query for the source at position
        // faltan[j].
        std::vector<size_t> faltan;
        std::vector<Seleccion> selecciones;
        for (size_t i : docs)
            if (!docs_.count(i) && std::find(faltan.begin(), faltan.end(), i) == faltan.end()) {
                faltan.push_back(i);
                selecciones.push_back({QString::fromUtf8(m_.documentos[i].clase), m_.donde, {clave()}});
            }
        if (!selecciones.empty()) {
            const std::vector<SumaDocumentos> sumas = SumarDocumentos(c_, selecciones);
            // Relies on SumarDocumentos giving one result for each selection, in the order they
            // were passed.
            for (size_t j = 0; j < faltan.size(); ++j)
                docs_[faltan[j]] = sumas[j];
        }
        // Both lists are reused for the instalments, so they must be emptied first; a leftover
        // position would file a sum under the wrong source.
        faltan.clear();
        selecciones.clear();
        for (size_t i : efs)
            if (!efectos_.count(i) && std::find(faltan.begin(), faltan.end(), i) == faltan.end()) {
                const FuenteEfectos& f = m_.efectos[i];
                faltan.push_back(i);
                selecciones.push_back({QString::fromUtf8(f.tabla), f.pagados ? Pagados(m_.donde) : m_.donde, {clave()}});
            }
        if (!selecciones.empty()) {
            const std::vector<SumaEfectos> sumas = SumarEfectos(c_, selecciones);
            for (size_t j = 0; j < faltan.size(); ++j)
                efectos_[faltan[j]] = sumas[j];
        }
    }

    // Finds the document first and then totals just that one. Nothing is kept, so asking for the
    // date and the amount in two requests searches twice.
    QString extremo(const Extremo& e, const QString& campo)
    {
        const QString clase = QString::fromUtf8(m_.claseExtremos);
        const std::optional<DocumentoExtremo> d = DocumentoPorFecha(c_, {clase, m_.donde, {clave()}}, e.ultimo);
        // A record without invoices shows an empty text for its amounts as well, not a formatted
        // zero.
        if (!d)
            return {};
        if (Es(campo, e.fecha))
            return ComoFecha(d->fecha);
        if (Es(campo, e.comision))
            return c_.comoImporte(ComisionDe(c_, d->numero, clase));
        // Only the amount is left here, because the caller has already matched the field against
        // the three names of `e`.
        return c_.comoImporte(TotalDe(c_, d->numero, clase));
    }

    const Contexto& c_;
    const Maestro& m_;
    const QVariant& clave_;
    // The key as a query value; converted only once a query runs.
    qint32 clave() const { return ClaveNumerica(clave_); }
    // Keyed by the position in m_.documentos. The presence of a key, not the value, says that the
    // walk has run, so a record with no documents keeps its zero sums and is not queried again.
    std::map<size_t, SumaDocumentos> docs_;
    std::map<size_t, SumaEfectos> efectos_;
};

// Employees: ticket lines sold by the employee, paid payments to the
// employee, and the first and last ticket of which the employee is the
// ticket's own employee.
QString CampoEmpleado(const Contexto& c, const QVariant& claveEmpleado, const QString& campo)
{
    // A lambda so that the key is converted only when a query needs it; an unknown field name
    // returns without touching the key.
    const auto clave = [&] { return ClaveNumerica(claveEmpleado); };
    const bool ventas = campo == QStringLiteral("Nº Articulos Vendidos") ||
                        campo == QLatin1String("Importe Articulos Vendidos") ||
                        campo == QLatin1String("Importe Comisiones");
    const bool pagos = campo == QStringLiteral("Nº Total Pagos") || campo == QLatin1String("Importe Total Pagos");
    const bool saldo = campo == QLatin1String("Saldo Actual");
    // Works on the lines as stored, without the totals engine, rounding or currency conversion.
    // Two units at 10 with a 10 % discount and a 5 % commission add 2 * 10 * 0.9 = 18 to the
    // amount and 18 * 0.05 = 0.9 to the commission. With no lines the sums are null and read as 0.
    const auto venta = [&] {
        dao::Recordset rs = c.bd.OpenRecordset(
            QStringLiteral("SELECT Sum(M.[Cantidad]) AS SumaStock, "
                           "Sum(M.[Cantidad]*M.[Precio]*(1-M.[Descuento]/100.0)) AS SumaImporte, "
                           "Sum(M.[Cantidad]*M.[Precio]*(1-M.[Descuento]/100.0)*(M.[Comision]/100.0)) AS SumaComision "
                           "FROM [Lineas Tickets de Venta] AS M WHERE M.[Empleado]=?"),
            {clave()}, dao::dbOpenSnapshot);
        // Read by position, so these must follow the order of the columns in the SELECT.
        struct {
            double stock, importe, comision;
        } r{rs.value(0).toDouble(), rs.value(1).toDouble(), rs.value(2).toDouble()};
        return r;
    };
    const auto pagado = [&] {
        return SumarEfectos(c, {{QStringLiteral("Pagos a Empleados"), Pagados(QStringLiteral("M.[Empleado]=?")),
                                 {clave()}}})
            .front();
    };
    if (ventas) {
        const auto v = venta();
        // Rounded twice, and the order matters: with two quantity decimals 3.4996 becomes 3.50 and
        // then 4, though rounding it directly would give 3. Halves go to the even number, so 2.50
        // shows as 2.
        if (campo == QStringLiteral("Nº Articulos Vendidos"))
            return ComoCuenta(RedondearAPar(c.cantidad(v.stock)));
        return c.comoImporte(campo == QLatin1String("Importe Comisiones") ? v.comision : v.importe);
    }
    if (pagos) {
        const SumaEfectos p = pagado();
        return campo == QStringLiteral("Nº Total Pagos") ? ComoCuenta(p.cuenta) : c.comoImporte(p.importe);
    }
    // Commission earned on ticket lines less the payments marked as paid, each rounded before
    // subtracting, as in the balances of the other tables.
    if (saldo)
        return c.comoImporte(c.importe(venta().comision) - c.importe(pagado().importe));

    // Hides the Extremo of the enclosing namespace inside this function; this one has no
    // commission, and its document kind is always the sales ticket.
    struct Extremo {
        const char* fecha;
        const char* importe;
        bool ultimo;
    };
    for (const Extremo& e : {Extremo{"Fecha Primer Ticket", "Importe Primer Ticket", false},
                             Extremo{"Fecha Ultimo Ticket", "Importe Ultimo Ticket", true}}) {
        if (!Es(campo, e.fecha) && !Es(campo, e.importe))
            continue;
        // Filters on the employee of the ticket header, while venta() filters on the employee of
        // each line; someone may have sold lines and still have no first or last ticket here.
        const std::optional<DocumentoExtremo> d =
            DocumentoPorFecha(c, {kTicketsVenta, QStringLiteral("M.[Empleado]=?"), {clave()}}, e.ultimo);
        if (!d)
            return {};
        return Es(campo, e.fecha) ? ComoFecha(d->fecha) : c.comoImporte(TotalDe(c, d->numero, kTicketsVenta));
    }
    return {};
}

// Families: lines of the family's articles on invoices, delivery notes and
// notes (tickets do not count). Quantities keep their decimals from one kind
// to the next.
QString CampoFamilia(const Contexto& c, const QVariant& clave, const QString& campo)
{
    struct Grupo {
        const char* cantidad;
        const char* importe;
        std::vector<const char*> clases;
    };
    // The balance below picks these groups by index, so their order is part of its formula: 0
    // sales, 1 purchases, 2 sales notes, 3 purchase notes.
    static const Grupo grupos[] = {
        {"Stock Vendido", "Importe Vendido", {"Facturas de Venta", "Albaranes de Venta"}},
        {"Stock Comprado", "Importe Comprado", {"Facturas de Compra", "Albaranes de Compra"}},
        {"Stock Notas Venta", "Importe Notas Venta", {"Notas de Venta"}},
        {"Stock Notas Compra", "Importe Notas Compra", {"Notas de Compra"}},
    };
    // The `true` selects the lines by the article's family instead of by the article. Nothing is
    // cached: each call reads the lines of its group again.
    const auto sumar = [&](const Grupo& g) { return SumarGrupo(c, g.clases, true, ClaveNumerica(clave)); };
    for (const Grupo& g : grupos) {
        if (Es(campo, g.cantidad))
            return c.comoUnidades(sumar(g).cantidad);
        if (Es(campo, g.importe))
            return c.comoImporte(sumar(g).importe);
    }
    // Sales and sales notes less purchases and purchase notes: 500 sold, 100 in sales notes, 300
    // bought and 50 in purchase notes give 500 + 100 - 300 - 50 = 250.
    if (campo == QLatin1String("Saldo Actual"))
        return c.comoImporte(c.importe(sumar(grupos[0]).importe) + c.importe(sumar(grupos[2]).importe) -
                             c.importe(sumar(grupos[1]).importe) - c.importe(sumar(grupos[3]).importe));
    const bool venta = campo == QLatin1String("Fecha Ultima Venta");
    if (venta || campo == QLatin1String("Fecha Ultima Compra")) {
        const auto ultima = [&](const char* clase) {
            return LineaMasReciente(c, QString::fromUtf8(clase), true, ClaveNumerica(clave));
        };
        // On equal dates the invoice line is kept, since MasReciente takes the delivery note only
        // when it is later or there is no invoice date.
        const UltimaLinea l = venta ? MasReciente(ultima("Facturas de Venta"), ultima("Albaranes de Venta"))
                                    : MasReciente(ultima("Facturas de Compra"), ultima("Albaranes de Compra"));
        return l.fecha.isValid() ? l.fecha.toString(QStringLiteral("dd-MM-yyyy")) : QString();
    }
    return {};
}

} // namespace

// Chooses the branch by table name. Articles go to their own function with the key as text,
// because their key is a reference; the other branches turn it into a number. An unknown table and
// an unknown field both give the empty text, so the caller cannot tell them apart.
QString CalcularCampoMaestro(dao::Database& bd, const AjustesImportes& ajustes, const QString& tabla,
                             const QVariant& clave, const QString& campo)
{
    const Contexto c{bd, ajustes};
    if (tabla == QLatin1String("Articulos"))
        return CalcularCampoArticulo(bd, ajustes, clave.toString(), campo);
    if (tabla == QLatin1String("Empleados"))
        return CampoEmpleado(c, clave, campo);
    if (tabla == QLatin1String("Familias"))
        return CampoFamilia(c, clave, campo);
    // The tables that differ only in their data share this path; employees and families were
    // handled above because their figures come from document lines.
    for (const Maestro& m : Maestros())
        if (tabla == QLatin1String(m.tabla))
            return PeticionMaestro(c, m, clave).campo(campo).value_or(QString());
    return {};
}

} // namespace brv
