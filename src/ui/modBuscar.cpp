/*
 * Turns a table name and search criteria into a filled, sortable list of records. EntradaBusqueda
 * describes the columns and the fields they read, PrepararConsultaBusqueda turns that description
 * and the criteria into parameterised SQL, and ModeloBusqueda runs the SQL and holds the rows for
 * a Qt view. The two base fields come first in both the columns and the SELECT, and the loading
 * code relies on that shared order. Preparar has to hand the model its columns before Cargar,
 * because rows are sized and filled from them. Cells keep typed values, or a text joined at load,
 * and formatting waits until a cell is shown.
 */
#include "ui/modBuscar.h"

#include "core/ModClaves.h"
#include "core/ModGlobales.h"
#include "core/modFormatos.h"
#include "core/modRutinasGenerales.h"
#include "printing/modImportes.h"
#include "printing/modTotalesDocumento.h"

#include <QCollator>
#include <QHash>

#include <algorithm>

namespace brv {
namespace {

const QString kTickets = QStringLiteral("Cabecera Tickets de Venta");
const QString kFacturas = QStringLiteral("Cabecera Facturas de Venta");
// The trailing blank is part of the prefix, so cutting it off leaves a clean name: "Cabecera
// Facturas de Venta" becomes "Facturas de Venta".
const QString kCabecera = QStringLiteral("Cabecera ");

// Exact, case-sensitive match against the sales headers. The answer decides both the catalogue
// columns and whether models 100 and 101 get the ticket layout, so a table added here changes
// both.
bool EsCabeceraVenta(const QString& t)
{
    static const QStringList ventas{
        QStringLiteral("Cabecera Presupuestos de Venta"), QStringLiteral("Cabecera Facturas ProForma"),
        QStringLiteral("Cabecera Pedidos de Clientes"),   QStringLiteral("Cabecera Albaranes de Venta"),
        kFacturas, kTickets, QStringLiteral("Cabecera Notas de Venta")};
    return ventas.contains(t);
}

// Purchase counterpart of EsCabeceraVenta. A purchase header shows its supplier instead of a
// customer and has no wide ticket layout.
bool EsCabeceraCompra(const QString& t)
{
    static const QStringList compras{
        QStringLiteral("Cabecera Pedidos a Proveedores"), QStringLiteral("Cabecera Albaranes de Compra"),
        QStringLiteral("Cabecera Facturas de Compra"), QStringLiteral("Cabecera Notas de Compra")};
    return compras.contains(t);
}

// Base recipe for the other column builders: whatever is not set here keeps the default of
// ColumnaBusqueda, and callers then change the content or format of the copy they get.
ColumnaBusqueda Columna(const QString& titulo, int ancho, const QString& campo, bool derecha = false)
{
    ColumnaBusqueda c;
    c.titulo = titulo;
    c.anchoTwips = ancho;
    c.campo = campo;
    c.derecha = derecha;
    return c;
}

// The field holds only the code. The table and name field given here tell Cargar which master
// table to read so that it can show code and name together in one cell.
ColumnaBusqueda CodigoNombre(const QString& titulo, int ancho, const QString& campo, const QString& tabla,
                             const QString& campoNombre)
{
    ColumnaBusqueda c = Columna(titulo, ancho, campo);
    c.contenido = ContenidoCelda::CodigoNombre;
    c.tablaNombre = tabla;
    c.campoNombre = campoNombre;
    return c;
}

// The column names "Numero" as its field so that the document number gets into the SELECT. Cargar
// does not show that number: it uses it to match each row with its calculated total.
ColumnaBusqueda Total(int ancho)
{
    ColumnaBusqueda c = Columna(QStringLiteral("Total"), ancho, QStringLiteral("Numero"), true);
    c.contenido = ContenidoCelda::TotalDocumento;
    return c;
}

// The extra columns of the catalogue's tables, after the two base columns,
// and the final widths of the base columns.
void AnadirColumnasCatalogo(EntradaCatalogo& e, const QString& tabla)
{
    // The first two columns must already exist, since the widths below are written into positions
    // 0 and 1. A table that matches no branch keeps just those two, with the widths
    // EntradaBusqueda gave them.
    auto& c = e.columnas;
    auto anchos = [&c](int a1, int a2) {
        c[0].anchoTwips = a1;
        c[1].anchoTwips = a2;
    };
    if (tabla == QLatin1String("Articulos")) {
        ColumnaBusqueda precio = Columna(QStringLiteral("PVP1 con IVA"), 1200, QStringLiteral("PVP 1"), true);
        // The stored price is without tax. Cargar adds the tax from the rate of the row's "Tipo
        // Impuesto", so that field has to be read as well.
        precio.contenido = ContenidoCelda::PrecioConIva;
        precio.formato = FormatoColumna::Tipo;
        precio.tipo = MonedaPrincipal;
        ColumnaBusqueda stock = Columna(QStringLiteral("Stock"), 600, QStringLiteral("Stock"), true);
        stock.formato = FormatoColumna::Tipo;
        stock.tipo = 3;
        c.push_back(precio);
        c.push_back(stock);
        c.push_back(Columna(QStringLiteral("Ubicacion"), 1050, QStringLiteral("Ubicacion")));
        // "Tipo Impuesto" has no column of its own and would not be read unless it were listed
        // here. The fields that do have a column are not added again by EntradaBusqueda.
        e.camposLeidos = {QStringLiteral("Ubicacion"), QStringLiteral("Stock"), QStringLiteral("PVP 1"),
                          QStringLiteral("Tipo Impuesto")};
        anchos(1200, 2300);
    } else if (tabla == QLatin1String("Clientes") || tabla == QLatin1String("Proveedores")) {
        c.push_back(Columna(QStringLiteral("Domicilio"), 1400, QStringLiteral("Domicilio")));
        c.push_back(Columna(QStringLiteral("Telefono 1"), 1050, QStringLiteral("Telefono 1")));
        c.push_back(Columna(QStringLiteral("Poblacion"), 1050, QStringLiteral("Poblacion")));
        anchos(700, 2300);
    } else if (tabla == QLatin1String("Representantes")) {
        // The title carries the accent and the field name does not. The field name is what is
        // looked up in the table, so the two texts are not interchangeable.
        c.push_back(Columna(QStringLiteral("% Comisión"), 1000, QStringLiteral("Comision"), true));
        c.push_back(Columna(QStringLiteral("Aplicar Comisión"), 1400, QStringLiteral("Aplicar Comision")));
        anchos(900, 2700);
    } else if (tabla == QLatin1String("Formas de Pago")) {
        c.push_back(Columna(QStringLiteral("Nombre"), 3300, QStringLiteral("Nombre")));
        anchos(1000, 1300);
    } else if (EsCabeceraVenta(tabla)) {
        c.push_back(CodigoNombre(QStringLiteral("Cliente"), 2700, QStringLiteral("Cliente"), QStringLiteral("Clientes"),
                                 QStringLiteral("Razon Social")));
        c.push_back(Total(1400));
        // Only tickets and invoices show the issue number, which joins two fields: "SerieE" is the
        // column's field, and "NumeroE" must be listed by hand because no column names it.
        if (tabla == kTickets || tabla == kFacturas) {
            ColumnaBusqueda emision = Columna(QStringLiteral("Emision"), 1400, QStringLiteral("SerieE"), true);
            emision.contenido = ContenidoCelda::Emision;
            c.push_back(emision);
            e.camposLeidos = {QStringLiteral("SerieE"), QStringLiteral("NumeroE")};
        }
        anchos(1000, 1100);
        // Narrows the customer column, created above with 2700, to 1100 for all sales headers. The
        // supplier column of purchase headers keeps its 2700.
        c[2].anchoTwips = 1100;
    } else if (EsCabeceraCompra(tabla)) {
        c.push_back(CodigoNombre(QStringLiteral("Proveedor"), 2700, QStringLiteral("Proveedor"),
                                 QStringLiteral("Proveedores"), QStringLiteral("Razon Social")));
        c.push_back(Total(1400));
        anchos(1000, 1100);
    } else if (tabla == QLatin1String("Recibos de Clientes") || tabla == QLatin1String("Cobros de Notas de Venta")
               || tabla == QLatin1String("Pagos a Proveedores") || tabla == QLatin1String("Pagos de Notas de Compra")
               || tabla == QLatin1String("Pagos a Representantes") || tabla == QLatin1String("Pagos a Empleados")) {
        // One row per payment table: whose code it stores, in which master table that code is
        // found and which field there holds the name. The outer condition and this list must name
        // the same tables, otherwise a table would get its due date without the column of the
        // person.
        struct Quien {
            const char* tabla;
            const char* campo;
            const char* maestro;
            const char* nombre;
        };
        static const Quien quienes[] = {
            {"Recibos de Clientes", "Cliente", "Clientes", "Razon Social"},
            {"Cobros de Notas de Venta", "Cliente", "Clientes", "Razon Social"},
            {"Pagos a Proveedores", "Proveedor", "Proveedores", "Razon Social"},
            {"Pagos de Notas de Compra", "Proveedor", "Proveedores", "Razon Social"},
            {"Pagos a Representantes", "Representante", "Representantes", "Nombre"},
            {"Pagos a Empleados", "Empleado", "Empleados", "Nombre"},
        };
        for (const Quien& q : quienes)
            if (tabla == QLatin1String(q.tabla)) {
                // The field name doubles as the column title, for example "Cliente" for "Recibos
                // de Clientes".
                const QString campo = QString::fromUtf8(q.campo);
                c.push_back(CodigoNombre(campo, 2700, campo, QString::fromUtf8(q.maestro),
                                         QString::fromUtf8(q.nombre)));
            }
        c.push_back(Columna(QStringLiteral("Vencimiento"), 1100, QStringLiteral("Vencimiento")));
        anchos(1000, 1400);
    } else if (tabla == QLatin1String("Ingresos") || tabla == QLatin1String("Gastos")) {
        ColumnaBusqueda importe = Columna(QStringLiteral("Importe"), 1400, QStringLiteral("Importe"), true);
        // Each row is formatted by its own currency. That is why "Moneda" is among the fields read
        // below although no column shows it: Cargar stores it per row and texto uses it.
        importe.formato = FormatoColumna::TipoPorFila;
        c.push_back(importe);
        c.push_back(Columna(QStringLiteral("Causante"), 2700, QStringLiteral("Causante")));
        e.camposLeidos = {QStringLiteral("Importe"), QStringLiteral("Causante"), QStringLiteral("Moneda")};
        anchos(1000, 1100);
    } else if (tabla == QLatin1String("Telefonos")) {
        c.push_back(Columna(QStringLiteral("Correo"), 1500, QStringLiteral("Correo")));
        c.push_back(Columna(QStringLiteral("Letra"), 300, QStringLiteral("Letra")));
        anchos(2000, 1200);
    }
}

// The ticket screen's layouts: parked tickets (100) and a ticket taken in (101).
void AnadirColumnasTickets(EntradaCatalogo& e, const QString& tabla)
{
    // Works on the two base columns that EntradaBusqueda has already added. Only the title of the
    // first one changes, its field stays the caller's. The second one is formatted as a date, so
    // the caller's second field has to hold one.
    auto& c = e.columnas;
    c[0].titulo = QStringLiteral("Ticket");
    c[0].anchoTwips = 1900;
    c[1].anchoTwips = 2100;
    c[1].formato = FormatoColumna::FechaCorta;
    ColumnaBusqueda hora = Columna(QStringLiteral("Hora"), 1450, QStringLiteral("Hora"));
    hora.formato = FormatoColumna::HoraCorta;
    c.push_back(hora);
    c.push_back(CodigoNombre(QStringLiteral("Puesto"), 2500, QStringLiteral("Puesto"), QStringLiteral("Puestos"),
                             QStringLiteral("Nombre")));
    c.push_back(CodigoNombre(QStringLiteral("Cliente"), 2400, QStringLiteral("Cliente"), QStringLiteral("Clientes"),
                             QStringLiteral("Razon Social")));
    c.push_back(Total(1900));
    c.push_back(Columna(QStringLiteral("Notas"), 3000, QStringLiteral("Notas")));
    e.camposLeidos = {QStringLiteral("Cliente"), QStringLiteral("Hora"), QStringLiteral("Puesto"),
                      QStringLiteral("Notas")};
    if (tabla == kTickets)
        e.camposLeidos << QStringLiteral("SerieE") << QStringLiteral("NumeroE");
}


// A till that reads as a number is passed as a number and anything else as text: "3" gives the
// number 3, "A1" stays "A1".
QVariant ValorCaja(const QString& caja)
{
    if (const auto n = LeerNumeroRegional(caja))
        return *n;
    return caja;
}

// Code → name of a master table, read once per fill.
QHash<QString, QString> LeerNombres(dao::Database& bd, const QString& tabla, const QString& campoNombre)
{
    // An empty result is a valid answer here. With the table or its name field absent, the list
    // still loads and each code appears with the kNoExiste text in place of a name.
    QHash<QString, QString> r;
    if (!bd.existeTabla(tabla, Qt::CaseSensitive))
        return r;
    const dao::TableDef def = bd.TableDefinition(tabla);
    if (def.Fields.empty() || !def.campo(campoNombre))
        return r;
    // The code is taken to be the first field of the master table, whatever it is called, so the
    // order of the fields in that table matters.
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT [%1],[%2] FROM [%3]")
                                             .arg(def.Fields.front().Name, def.campo(campoNombre)->Name, def.Name),
                                         dao::dbOpenSnapshot);
    // Keys are stored as formatted text because Cargar formats the code of each row in the same
    // way before looking it up. Changing the formatting on one side alone would make the names
    // vanish. If a code appears twice, the later row wins.
    for (; !rs.Eof(); rs.MoveNext())
        r.insert(FormatearValor(rs.value(0)), FormatearValor(rs.value(1)));
    return r;
}

// Tax code to percentage. Without the table the result is empty, and Cargar then counts the rate
// as 0 and shows the price without tax.
QHash<qint64, double> LeerTiposIva(dao::Database& bd)
{
    QHash<qint64, double> r;
    const QString tabla = QStringLiteral("Tipos de Impuestos");
    if (!bd.existeTabla(tabla, Qt::CaseSensitive))
        return r;
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT [Codigo],[IVA] FROM [Tipos de Impuestos]"),
                                         dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        r.insert(rs.value(0).toLongLong(), rs.value(1).toDouble());
    return r;
}

} // namespace

// A field name written into SQL: only a field of the table's own definition.
QString NombreCampoSql(const dao::TableDef& def, const QString& campo)
{
    // Names cannot be bound as parameters, so they are checked before they enter the SQL text. A
    // closing bracket is refused because it would end the bracketed name early. Callers may use
    // the field straight after this call, since a field that does not exist has already thrown.
    if (campo.isEmpty() || campo.contains(QLatin1Char(']')) || !def.campo(campo))
        throw ErrorNumerado(dao::errElementoNoEncontrado, QStringLiteral("El campo \"") + campo
                                                              + QStringLiteral("\" no existe en la tabla \"")
                                                              + def.Name + QStringLiteral("\""));
    // Writes the name as the definition spells it, not as the caller passed it.
    return QLatin1Char('[') + def.campo(campo)->Name + QLatin1Char(']');
}

// A typed range value taken by its field's type.
QVariant ValorRangoCampo(const dao::Field& campo, const QString& texto, bool hasta)
{
    switch (campo.Type) {
    case dao::dbText:
    case dao::dbMemo:
        return texto;
    case dao::dbDate: {
        // Text that is not a date throws error 13 with the field's name, so no query is run with a
        // half-understood range.
        const auto f = LeerFechaRegional(texto);
        if (!f)
            throw ErrorNumerado(13, QStringLiteral("\"") + texto + QStringLiteral("\" no es una fecha válida para ")
                                        + campo.Name);
        // A day typed without its time covers the whole day at the end of the range.
        if (hasta && f->time() == QTime(0, 0))
            return QDateTime(f->date(), QTime(23, 59, 59));
        // Reached by a lower bound, or by an upper bound typed with a time of day. An upper bound
        // of exactly midnight looks the same as a bare day and was already moved to 23:59:59.
        return *f;
    }
    default: {
        // Every type other than text, memo and date comes here, yes/no fields included, so their
        // bounds must be written as numbers, such as "-1" or "0".
        const auto n = LeerNumeroRegional(texto);
        if (!n)
            throw ErrorNumerado(13, QStringLiteral("\"") + texto + QStringLiteral("\" no es un número válido para ")
                                        + campo.Name);
        return *n;
    }
    }
}

// Each end of the text gets a wildcard unless the match is tied to that end. With "sol": Empieza
// gives "sol*", Termina gives "*sol", and any other value gives "*sol*". Wildcards the user typed
// are left in place.
QString PatronCoincidencia(const QString& texto, Coincidencia coincidencia)
{
    QString patron = texto;
    if (coincidencia != Coincidencia::Empieza)
        patron.prepend(QLatin1Char('*'));
    if (coincidencia != Coincidencia::Termina)
        patron.append(QLatin1Char('*'));
    return patron;
}


// Lists of these models open already filtered: PrepararConsultaBusqueda applies their range or
// search even on the first load, where the other models show the whole table.
bool EsVarianteEspecial(int modelo) { return modelo == 100 || modelo == 101 || modelo == 200; }

QString TextoTablaInexistente(const QString& tabla)
{
    return QStringLiteral("La tabla \"") + tabla
           + QStringLiteral("\" todavía no existe en la base de datos de la empresa, así que no hay nada que buscar en ella.");
}

// The base columns go in first because the functions that add the rest write to positions 0 and 1.
// The fields to read are gathered after that, once all columns are known.
EntradaCatalogo EntradaBusqueda(const QString& tabla, int modelo, const QString& campo1, const QString& campo2)
{
    EntradaCatalogo e;
    e.columnas.push_back(Columna(campo1, 1000, campo1));
    e.columnas.push_back(Columna(campo2, 3700, campo2));
    e.nombreMostrado = tabla.startsWith(kCabecera) ? tabla.mid(kCabecera.size()) : tabla;
    e.masculino = EsMasculino(tabla);
    // This name selects the kind of document whose totals are calculated. For tables that are not
    // headers it is not set here, and Cargar calculates no totals when it is empty.
    if (tabla.startsWith(kCabecera))
        e.claseDocumento = e.nombreMostrado;

    // The layout depends on model and table together. Model 200 on articles keeps just the two
    // base columns, made wide. Models 100 and 101 on a table that is not a sales header get the
    // ordinary catalogue columns, though the title and range set further down still apply.
    if (modelo == 200 && tabla == QLatin1String("Articulos")) {
        e.ampliada = true;
        e.ensancheTwips = 6000;
        e.columnas[0].anchoTwips = 3200;
        e.columnas[1].anchoTwips = 9000;
    } else if ((modelo == 100 || modelo == 101) && EsCabeceraVenta(tabla)) {
        e.ampliada = true;
        e.ensancheTwips = 8000;
        e.mostrarCaja = true;
        AnadirColumnasTickets(e, tabla);
    } else {
        AnadirColumnasCatalogo(e, tabla);
    }
    // Every field a cell reads, after the two base fields, in column order.
    for (size_t i = 2; i < e.columnas.size(); ++i) {
        // The base fields are skipped because the query selects them anyway, ahead of this list.
        // "Numero", needed for totals, is often one of them, and Cargar looks for it from the
        // first position.
        const QString& campo = e.columnas[i].campo;
        if (!e.camposLeidos.contains(campo) && campo != campo1 && campo != campo2)
            e.camposLeidos << campo;
    }
    // Each variant filters on one field with the same text as both ends of the range. Once in the
    // query's BETWEEN, equal ends keep only the rows that hold exactly that value.
    if (modelo == 100) {
        e.tituloVariante = QStringLiteral("Puestos Ocupados");
        e.campoRango = QStringLiteral("Aplazado");
        e.desde = e.hasta = QStringLiteral("-1");
    } else if (modelo == 101) {
        e.tituloVariante = QStringLiteral("Incluir Ticket");
        e.campoRango = QStringLiteral("Facturado");
        e.desde = e.hasta = QStringLiteral("0");
    } else if (modelo == 200) {
        e.tituloVariante = QStringLiteral("Asignar Artículo");
        e.campoRango = QStringLiteral("Mostrar en Agenda");
        e.desde = e.hasta = QStringLiteral("-1");
    }
    return e;
}

// Collects fields, conditions and parameters separately and joins them at the end. Parameters are
// bound by position, so each condition with a question mark must add its values at the same step
// and in the same order.
ConsultaBusqueda PrepararConsultaBusqueda(const dao::TableDef& def, const EntradaCatalogo& entrada,
                                          const CriteriosBusqueda& k)
{
    ConsultaBusqueda q;
    // These two have to stay first: Cargar reads columns 0 and 1 by position, and the final ORDER
    // BY uses the first. Unlike the catalogue fields below, a base field missing from the table
    // throws.
    QStringList campos{NombreCampoSql(def, k.Campo1), NombreCampoSql(def, k.Campo2)};
    // A catalogue field that this database does not have yet (a column a
    // later upgrade adds) is left out: its cells stay empty.
    for (const QString& c : entrada.camposLeidos)
        if (def.campo(c))
            campos << NombreCampoSql(def, c);
    QStringList condiciones;
    const bool esTelefonos = k.tabla == QLatin1String("Telefonos");
    // On the first load an ordinary model gets neither range nor search text. The till conditions
    // further down are outside this block and can still apply.
    if (!(k.primeraCarga && !EsVarianteEspecial(k.modelo))) {
        // "Telefonos" has no range filter: in selection mode it is listed without this condition.
        if (k.modo == ModoBusqueda::Seleccion && !esTelefonos) {
            const QString campo = NombreCampoSql(def, k.campoSeleccion);
            // NombreCampoSql has just thrown if the field does not exist, so there is a field to
            // dereference here. Its type decides how the two typed bounds are read.
            const dao::Field& f = *def.campo(k.campoSeleccion);
            condiciones << campo + QStringLiteral(" BETWEEN ? AND ?");
            q.parametros << ValorRangoCampo(f, k.desde, false) << ValorRangoCampo(f, k.hasta, true);
        } else if (k.modo == ModoBusqueda::Busqueda) {
            const QString patron = PatronCoincidencia(k.texto, k.coincidencia);
            condiciones << NombreCampoSql(def, k.campoBusqueda) + QStringLiteral(" LIKE ?");
            q.parametros << patron;
            // The two flags add opposite conditions on "Compuesto", so setting both finds nothing.
            // They act only in search mode and need that field in the table.
            if (k.NoCompuestos)
                condiciones << NombreCampoSql(def, QStringLiteral("Compuesto")) + QStringLiteral(" = 0");
            if (k.SoloCompuestos)
                condiciones << NombreCampoSql(def, QStringLiteral("Compuesto")) + QStringLiteral(" <> 0");
        }
    }
    // Parked tickets must also be uninvoiced. This comes on top of the range on "Aplazado" that
    // the catalogue entry proposes for this model.
    if (k.modelo == 100) {
        condiciones << NombreCampoSql(def, QStringLiteral("Facturado")) + QStringLiteral(" = 0");
        // A workstation that never used a till has none to restrict to: every
        // parked ticket is listed.
        if (k.soloCajaActual && !k.ultimaCaja.trimmed().isEmpty()) {
            condiciones << NombreCampoSql(def, QStringLiteral("Caja")) + QStringLiteral(" = ?");
            q.parametros << ValorCaja(k.ultimaCaja.trimmed());
        }
    }
    // An explicit till restricts the tickets table in every mode and model. It is joined with AND
    // to the restriction to the current till, so when both are present a ticket has to meet both.
    if (!k.caja.isEmpty() && k.tabla == kTickets) {
        condiciones << NombreCampoSql(def, QStringLiteral("Caja")) + QStringLiteral(" = ?");
        q.parametros << ValorCaja(k.caja);
    }
    q.sql = QStringLiteral("SELECT ") + campos.join(QLatin1Char(',')) + QStringLiteral(" FROM [") + def.Name
            + QLatin1Char(']');
    // The count query is written only when there are no conditions, so it takes no parameters and
    // counts the same rows as the main query. With conditions it stays empty and Cargar simply
    // reserves nothing.
    if (!condiciones.isEmpty())
        q.sql += QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "));
    else
        q.sqlCuenta = QStringLiteral("SELECT Count(*) FROM [") + def.Name + QLatin1Char(']');
    q.sql += QStringLiteral(" ORDER BY ") + campos.front();
    return q;
}

// ---- the model

ModeloBusqueda::ModeloBusqueda(QObject* padre) : QAbstractTableModel(padre) {}

// Sets the columns and drops all rows, because rows are stored with a fixed number of cells and
// old ones would not fit the new columns. The reset tells the views that the structure itself has
// changed.
void ModeloBusqueda::Preparar(const std::vector<ColumnaBusqueda>& columnas, bool casillas)
{
    beginResetModel();
    columnas_ = columnas;
    casillas_ = casillas;
    filas_.vaciar(columnas_.size());
    marcador_ = false;
    endResetModel();
}

void ModeloBusqueda::Vaciar()
{
    beginResetModel();
    filas_.vaciar(columnas_.size());
    marcador_ = false;
    endResetModel();
}

// Replaces the contents with a single row whose first cell is the kNinguno text. The flag marks it
// as a message and not a record: texto shows it unformatted, data gives it no check box and sort
// leaves it alone.
void ModeloBusqueda::AnadirMarcador()
{
    beginResetModel();
    filas_.vaciar(columnas_.size());
    filas_.celda(filas_.anadir(), 0) = kNinguno;
    marcador_ = true;
    endResetModel();
}

// Fills a separate set of rows and puts it into the model in one reset at the end, so views keep
// the previous rows while reading goes on. Columns must come from Preparar and the query from the
// same catalogue entry, or the fields will not be found.
void ModeloBusqueda::Cargar(dao::Database& bd, const EntradaCatalogo& entrada, const ConsultaBusqueda& consulta)
{
    // The names and totals that cells look up, each read once.
    std::vector<QHash<QString, QString>> nombres(columnas_.size());
    QHash<qint64, double> iva;
    bool hayTotales = false;
    for (size_t c = 0; c < columnas_.size(); ++c) {
        if (columnas_[c].contenido == ContenidoCelda::CodigoNombre)
            nombres[c] = LeerNombres(bd, columnas_[c].tablaNombre, columnas_[c].campoNombre);
        if (columnas_[c].contenido == ContenidoCelda::PrecioConIva)
            iva = LeerTiposIva(bd);
        hayTotales |= columnas_[c].contenido == ContenidoCelda::TotalDocumento;
    }

    // One walk forward: the rows go straight into the model.
    dao::Recordset rs = bd.OpenRecordset(consulta.sql, consulta.parametros, dao::dbOpenForwardOnly);
    QStringList leidos;
    for (int i = 0; i < rs.FieldCount(); ++i)
        leidos << rs.FieldName(i);
    // Position in the query of a field (from `desde` on), -1 when not read.
    auto buscarCampo = [&leidos](const QString& campo, int desde) {
        // Case is ignored because the query returns names as the table spells them, which may
        // differ from the catalogue.
        for (int i = desde; i < leidos.size(); ++i)
            if (leidos[i].compare(campo, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    // Base columns are 0 and 1; the others read their field after them.
    std::vector<int> posicion(columnas_.size(), -1);
    // Base columns are taken by position, whatever they are called. The others are searched from
    // position 2 on, and -1 marks a field the query left out, whose cells stay empty.
    for (size_t c = 0; c < columnas_.size(); ++c)
        posicion[c] = c < 2 ? int(c) : buscarCampo(columnas_[c].campo, 2);
    // These helper fields are searched from position 0 because one of them may itself be a base
    // field, as "Numero" can be for documents.
    const int posTipo = buscarCampo(QStringLiteral("Tipo Impuesto"), 0);
    const int posMoneda = buscarCampo(QStringLiteral("Moneda"), 0);
    const int posNumeroE = buscarCampo(QStringLiteral("NumeroE"), 0);
    const int posNumero = buscarCampo(QStringLiteral("Numero"), 0);

    Filas filas;
    filas.vaciar(columnas_.size());
    std::vector<qint32> numeros;
    // The count serves only to reserve memory. Records added or removed between the two queries do
    // no harm, since the loop below goes by the recordset's end. A negative count becomes 0 before
    // the conversion to an unsigned size, which would otherwise ask for a huge block.
    if (!consulta.sqlCuenta.isEmpty()) {
        dao::Recordset cuenta = bd.OpenRecordset(consulta.sqlCuenta, dao::dbOpenForwardOnly);
        if (!cuenta.Eof()) {
            const auto n = size_t(std::max<qint64>(0, cuenta.value(0).toLongLong()));
            filas.reservar(n);
            if (hayTotales)
                numeros.reserve(n);
        }
    }
    try {
        for (; !rs.Eof(); rs.MoveNext()) {
            const size_t f = filas.anadir();
            for (size_t c = 0; c < columnas_.size(); ++c) {
                const ColumnaBusqueda& col = columnas_[c];
                QVariant v = posicion[c] >= 0 ? rs.value(posicion[c]) : QVariant();
                QVariant& celda = filas.celda(f, c);
                switch (col.contenido) {
                case ContenidoCelda::Campo:
                    celda = std::move(v);
                    break;
                case ContenidoCelda::PrecioConIva: {
                    // A price of 10 with a rate of 21 gives 10 + 10 * 21 / 100 = 12.1. An unknown
                    // tax code counts as 0 and leaves the price as stored, while a null price
                    // gives an empty cell and not a zero.
                    const double pvp = v.toDouble();
                    const double tipo = posTipo >= 0 ? iva.value(rs.value(posTipo).toLongLong(), 0.0) : 0.0;
                    celda = v.isNull() ? QVariant() : QVariant(pvp + pvp * tipo / 100.0);
                    break;
                }
                case ContenidoCelda::CodigoNombre: {
                    if (posicion[c] < 0)
                        break;
                    // Gives texts such as "12 - " followed by the name. A code missing from the
                    // master table keeps its number and gets kNoExiste, so the broken reference
                    // stays visible in the list.
                    const QString codigo = FormatearValor(v);
                    const auto it = nombres[c].constFind(codigo);
                    celda = codigo + QStringLiteral(" - ") + (it != nombres[c].constEnd() ? *it : kNoExiste);
                    break;
                }
                case ContenidoCelda::TotalDocumento:
                    break; // filled below, from one pass over the documents
                case ContenidoCelda::Emision:
                    // Series and number joined, as in "A - 15". A document with no series gets an
                    // empty text, whatever its number.
                    celda = v.isNull() ? QVariant(QString())
                                              : QVariant(FormatearValor(v) + QStringLiteral(" - ")
                                                         + FormatearValor(posNumeroE >= 0 ? rs.value(posNumeroE)
                                                                                          : QVariant()));
                    break;
                }
            }
            if (posMoneda >= 0)
                filas.moneda[f] = rs.value(posMoneda).toInt();
            // Exactly one number is added per row, 0 when the query has none, because the totals
            // step below pairs the two lists by index.
            if (hayTotales)
                numeros.push_back(posNumero >= 0 ? rs.value(posNumero).toInt() : 0);
        }
    } catch (...) {
        // A failure halfway leaves the rows read so far in the model, without totals, and then
        // passes the error on. The caller therefore has to expect both an exception and a partly
        // filled list.
        beginResetModel();
        filas_ = std::move(filas);
        marcador_ = false;
        endResetModel();
        throw;
    }

    // An empty list must not go further: the smallest and largest number would be read from the
    // end of an empty vector.
    if (hayTotales && !numeros.empty() && !entrada.claseDocumento.isEmpty()) {
        // Totals are asked for by number range, not one by one. With documents 3, 8 and 90 listed,
        // everything from 3 to 90 is calculated and the numbers not listed are never looked up.
        const auto [menor, mayor] = std::minmax_element(numeros.begin(), numeros.end());
        const AjustesImportes ajustes = AjustesImportesEmpresa();
        // Every listed document totalled in one pass over its headers and lines.
        QHash<qint32, ImporteMostrado> totales;
        for (const auto& [numero, t] : CalcularTotalesDocumentos(bd, entrada.claseDocumento, ajustes, *menor, *mayor))
            totales.insert(numero, TotalNombrado(t, QStringLiteral("Total"), ajustes));
        // Stands in for a listed document that the calculation did not return, such as a header
        // without a result. It also supplies the number of decimals for the column.
        const ImporteMostrado cero = TotalNombrado(TotalesDocumento{}, QStringLiteral("Total"), ajustes);
        for (size_t c = 0; c < columnas_.size(); ++c)
            if (columnas_[c].contenido == ContenidoCelda::TotalDocumento) {
                // Changes the model's own copy of the column, which texto later reads to format
                // the amounts. A new call to Preparar replaces it.
                columnas_[c].tipo = cero.decimales;
                for (size_t i = 0; i < filas.size(); ++i) {
                    const ImporteMostrado m = totales.value(numeros[i], cero);
                    filas.celda(i, c) = m.vacio ? QVariant() : QVariant(m.valor);
                }
            }
    }

    beginResetModel();
    filas_ = std::move(filas);
    marcador_ = false;
    endResetModel();
}

// Single source of displayed text: data, marcadas and Seleccion all go through it. A position
// outside the table gives an empty text instead of an error.
QString ModeloBusqueda::texto(int fila, int columna) const
{
    if (fila < 0 || fila >= rowCount() || columna < 0 || columna >= columnCount())
        return QString();
    const QVariant& v = filas_.celda(size_t(fila), size_t(columna));
    const ColumnaBusqueda& col = columnas_[size_t(columna)];
    // The message row has to skip the column formats, which would try to read its text as a number
    // or a date.
    if (marcador_)
        return v.toString();
    switch (col.formato) {
    case FormatoColumna::General:
        break;
    case FormatoColumna::Tipo:
        return FormatearValor(v, col.tipo);
    case FormatoColumna::TipoPorFila:
        return FormatearValor(v, filas_.moneda[size_t(fila)]);
    case FormatoColumna::FechaCorta:
        return v.isNull() ? QString() : v.toDateTime().toString(QStringLiteral("dd-MM-yy"));
    case FormatoColumna::HoraCorta:
        return v.isNull() ? QString() : v.toDateTime().toString(QStringLiteral("HH:mm"));
    }
    // Only columns with the General format get this far. Totals use the amount format with the
    // decimals found by Cargar, and a null total shows as blank, not as zero.
    if (col.contenido == ContenidoCelda::TotalDocumento)
        return v.isNull() ? QString() : FormatearImporte(v.toDouble(), col.tipo);
    return FormatearValor(v);
}

bool ModeloBusqueda::marcada(int fila) const
{
    return fila >= 0 && fila < rowCount() && filas_.marcada[size_t(fila)];
}

// Does nothing when the list was prepared without check boxes. Only the first column is announced
// as changed, since that is where the box is drawn.
void ModeloBusqueda::marcar(int fila, bool marca)
{
    if (fila < 0 || fila >= rowCount() || !casillas_)
        return;
    filas_.marcada[size_t(fila)] = marca;
    emit dataChanged(index(fila, 0), index(fila, 0), {Qt::CheckStateRole});
}

// Returns the first column as displayed, not the stored value, in the current row order, so
// sorting changes the order of the result.
QStringList ModeloBusqueda::marcadas() const
{
    QStringList r;
    for (int i = 0; i < rowCount(); ++i)
        if (filas_.marcada[size_t(i)])
            r << texto(i, 0);
    return r;
}

// Marks take precedence: if any row is marked, the given row is ignored. With no marks the list
// always has one entry, which is an empty text when the row is out of range, so callers cannot
// rely on an empty list to detect "nothing chosen".
QStringList ModeloBusqueda::Seleccion(int fila) const
{
    const QStringList r = marcadas();
    return r.isEmpty() ? QStringList{texto(fila, 0)} : r;
}

// A valid parent means a cell, and cells of a flat table have no children, so Qt expects 0 there.
int ModeloBusqueda::rowCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : int(filas_.size()); }

int ModeloBusqueda::columnCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : int(columnas_.size());
}

QVariant ModeloBusqueda::data(const QModelIndex& i, int rol) const
{
    if (!i.isValid())
        return {};
    switch (rol) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return texto(i.row(), i.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter
                                   | (columnas_[size_t(i.column())].derecha ? Qt::AlignRight : Qt::AlignLeft));
    // Returning nothing, instead of an unchecked state, is what keeps the view from drawing a box
    // in the other columns, in lists without marks and on the message row.
    case Qt::CheckStateRole:
        if (casillas_ && i.column() == 0 && !marcador_)
            return filas_.marcada[size_t(i.row())] ? Qt::Checked : Qt::Unchecked;
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags ModeloBusqueda::flags(const QModelIndex& i) const
{
    // The check mark is shown, and a click anywhere on the row toggles it
    // (the window does that), so the box itself takes no click of its own.
    return QAbstractTableModel::flags(i);
}

QVariant ModeloBusqueda::headerData(int seccion, Qt::Orientation o, int rol) const
{
    if (o != Qt::Horizontal || seccion < 0 || seccion >= columnCount())
        return QAbstractTableModel::headerData(seccion, o, rol);
    if (rol == Qt::DisplayRole)
        return columnas_[size_t(seccion)].titulo;
    if (rol == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter
                                   | (columnas_[size_t(seccion)].derecha ? Qt::AlignRight : Qt::AlignLeft));
    return {};
}

// Sorts a list of row numbers first and then rebuilds the rows in that order, so the cells are
// compared while still in place and each row is moved once.
void ModeloBusqueda::sort(int columna, Qt::SortOrder sentido)
{
    if (columna < 0 || columna >= columnCount() || marcador_)
        return;
    // Spanish collation puts accented letters and ñ where a Spanish reader expects them, and upper
    // and lower case count as equal.
    QCollator colacion(QLocale(QLocale::Spanish, QLocale::Spain));
    colacion.setCaseSensitivity(Qt::CaseInsensitive);
    const size_t c = size_t(columna);
    // Cells that hold a display text built at fill (code and name) compare as
    // that text; the others by their typed value.
    std::vector<int> orden(filas_.size());
    for (size_t i = 0; i < orden.size(); ++i)
        orden[i] = int(i);
    // Rows that compare equal keep their previous order in both directions, so sorting by name and
    // then by town leaves the names in order within each town.
    std::stable_sort(orden.begin(), orden.end(), [&](int a, int b) {
        const int r = CompararValores(filas_.celda(size_t(a), c), filas_.celda(size_t(b), c), colacion);
        return sentido == Qt::AscendingOrder ? r < 0 : r > 0;
    });
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    Filas nuevas;
    nuevas.vaciar(filas_.columnas);
    std::vector<int> lugar(filas_.size());
    for (size_t i = 0; i < orden.size(); ++i) {
        const size_t de = size_t(orden[i]);
        // The inverse of the order list: from old row to new row. If the order is 2, 0, 1, then
        // old row 2 goes to 0, old row 0 to 1 and old row 1 to 2.
        lugar[de] = int(i);
        const size_t a = nuevas.anadir();
        for (size_t k = 0; k < filas_.columnas; ++k)
            nuevas.celda(a, k) = std::move(filas_.celda(de, k));
        // Currency and mark are kept beside the cells and must travel with them, or amounts would
        // be formatted by another row's currency and marks would jump to other records.
        nuevas.moneda[a] = filas_.moneda[de];
        nuevas.marcada[a] = filas_.marcada[de];
    }
    filas_ = std::move(nuevas);
    // The highlighted row stays on the same record after the sort.
    const QModelIndexList antes = persistentIndexList();
    QModelIndexList despues;
    // The persistent indexes still carry the old row numbers at this point, which is why they can
    // be translated through the inverse list. The translation must come before layoutChanged, when
    // views start using the new positions.
    for (const QModelIndex& i : antes)
        despues << index(lugar[size_t(i.row())], i.column());
    changePersistentIndexList(antes, despues);
    emit layoutChanged();
}

} // namespace brv
