/*
 * Builds the sheets that pass customers, suppliers, journal entries, instalments, VAT registers
 * and invoice listings to an accounting package (a3 or ContaSol), and writes each one as an .xls
 * file. GenerarHoja checks the folder, has ConstruirHoja pick the builder and hands the table to
 * EscribirLibroXls. A builder reads its rows, makes a small record of each and runs it through a
 * list of column rules, with the header as the table's first row. The settings arrive by position
 * in DatosHojas::campo: 0 to 10 follow CamposOpcionesHojas, and 11 to 14 hold the invoice ranges
 * of the listings.
 */
#include "accounting/sheets/HojasEnlace.h"

#include "accounting/contaplus/EnlaceContaplus.h"
#include "compliance/tbai/DetallesTbai.h"
#include "core/ModGlobales.h"
#include "core/Reloj.h"
#include "core/Rutas.h"
#include "core/modFormatos.h"
#include "platform/Errores.h"
#include "platform/office/ConvertirPdf.h"
#include "platform/settings/Configuracion.h"
#include "printing/modImportes.h"
#include "printing/modTotalesDocumento.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <memory>
#include <type_traits>
#include <vector>

namespace brv::hojas {
namespace {

// A subaccount that does not fit its level, or an entry that does not balance.
constexpr int kErrorSubcuenta = 6;
constexpr int kErrorDescuadre = 5;

// Fills the cell when a party is not in its table, so a missing name or tax number shows in the
// sheet instead of stopping it.
const QString kNoExiste = QStringLiteral(" ¡¡ NO EXISTE !! ");
const QString kVentas = QStringLiteral("Facturas de Venta");
const QString kCompras = QStringLiteral("Facturas de Compra");

// ---- Cells -----------------------------------------------------------------------

QVariant texto(const QVariant& v) { return v.isNull() ? QVariant(QString()) : QVariant(FormatearValor(v)); }
// Turns integers such as an invoice number or a line order into a double, so numeric cells share
// one variant type.
QVariant numero(double v) { return v; }
// Wraps a value with its number format in a single variant, so that formatted cells pass through
// the column rules like plain ones.
template <class T>
QVariant conFormato(const T& v, const char* formato)
{
    return QVariant::fromValue(CeldaConFormato(v, formato));
}
// A rate as the tax tables keep it (single precision) read as its decimal value.
double tasa(double v) { return Redondear(v, 4); }

// A column of a sheet: its header and the rule that gives a row's value.
template <class Fila>
struct Columna {
    QString titulo;
    // May be empty: fila then leaves the cell blank, which is how hojaIva treats the columns it
    // has no rule for.
    std::function<QVariant(const Fila&)> valor;
};
template <class Fila>
using Columnas = std::vector<Columna<Fila>>;

// A column whose value is always the same.
template <class Fila>
Columna<Fila> fija(const QString& titulo, const QVariant& v = QVariant())
{
    // The rule holds its own copy of v, so the column can outlive the caller's variable. With no v
    // given the cell is an empty variant.
    return {titulo, [v](const Fila&) { return v; }};
}

// Builds the header row and pads it with blanks up to ancho; a longer list is not cut.
// hojaMaestros gives two titles and a width of 12, so ten blank cells follow.
template <class Fila>
QList<QVariant> cabecera(const Columnas<Fila>& columnas, int ancho)
{
    QList<QVariant> r;
    for (const Columna<Fila>& c : columnas)
        r << QVariant(c.titulo);
    while (r.size() < ancho)
        r << QVariant();
    return r;
}

// Runs the rules in column order for one record. The caller must pass the same ancho as to
// cabecera, or the rows and the header end at different columns.
template <class Fila>
QList<QVariant> fila(const Columnas<Fila>& columnas, const Fila& f, int ancho)
{
    QList<QVariant> r;
    r.reserve(std::max(ancho, int(columnas.size())));
    for (const Columna<Fila>& c : columnas)
        r << (c.valor ? c.valor(f) : QVariant());
    while (r.size() < ancho)
        r << QVariant();
    return r;
}

// ---- Reading ---------------------------------------------------------------------

// The rows of a table with the columns named, in the order the database
// keeps them (no sort, as the packages' sheets list them).
struct Registro {
    // One list of names shared by all the rows of a read, so a row adds only its values.
    std::shared_ptr<const QStringList> nombres;
    QVariantList valores;
    // Finds the value by the position of its name. A name that was not read gives position -1, for
    // which value() returns an empty variant, so a misspelt field shows as a blank cell and raises
    // no error.
    QVariant operator()(const char* nombre) const { return valores.value(nombres->indexOf(QString::fromUtf8(nombre))); }
};
std::vector<Registro> leerTabla(dao::Database& bd, const QString& tabla, const QStringList& campos)
{
    const auto nombres = std::make_shared<const QStringList>(campos);
    QStringList entre;
    // The brackets allow field names with spaces or hyphens, such as [Codigo Postal] and [E-Mail].
    for (const QString& c : campos)
        entre << QLatin1Char('[') + c + QLatin1Char(']');
    std::vector<Registro> filas;
    bd.CadaFila(QStringLiteral("SELECT %1 FROM [%2]").arg(entre.join(QLatin1Char(',')), tabla), {},
                [&](const dao::FilaLeida& f) {
                    Registro r{nombres, {}};
                    // The SELECT lists the fields in the order of campos, so value i belongs to
                    // name i. Registro depends on that match.
                    for (int i = 0; i < f.FieldCount(); ++i)
                        r.valores << f.value(i);
                    filas.push_back(std::move(r));
                });
    return filas;
}

// Runs `fn`, naming the record in what it throws: `quien` is the name, or
// what makes it when something is thrown (a sheet of many rows makes none).
template <class Quien, class Fn>
auto nombrando(const Quien& quien, Fn&& fn)
{
    // Only ErrorNumerado is caught; other exceptions pass through unchanged. The error number is
    // kept and the name goes in front of the text, as in "La factura de venta 12: no tiene
    // cliente".
    try {
        return fn();
    } catch (const ErrorNumerado& e) {
        QString nombre;
        if constexpr (std::is_invocable_v<const Quien&>)
            nombre = quien();
        else
            nombre = quien;
        throw ErrorNumerado(e.numero(), nombre + QStringLiteral(": ") + e.descripcion());
    }
}

// The subaccount of the party an invoice or instalment names (root field
// 1 for customers, 2 for suppliers); a document that names none is refused.
QString subcuentaParte(const DatosHojas& d, bool proveedor, const QVariant& codigo)
{
    // A null, an empty and an all-blank code are treated alike. The check comes before calSubcu,
    // so the message speaks of the missing party and not of a subaccount.
    if (codigo.isNull() || FormatearValor(codigo).trimmed().isEmpty())
        throw ErrorNumerado(kErrorSubcuenta, proveedor ? QStringLiteral("no tiene proveedor") : QStringLiteral("no tiene cliente"));
    return calSubcu(d.campo[6], d.campo[proveedor ? 2 : 1], FormatearValor(codigo));
}

// Party lookups: the value of a field of the customer or supplier, or the
// not-found mark.
QVariant dePersona(contaplus::PersonasEnlace& personas, bool proveedor, const QVariant& codigo,
                   QVariant contaplus::PersonaEnlace::*campo)
{
    // The pointer to member lets one function serve the name, the tax number and the postal code.
    // A party that exists with the field empty gives an empty text; only a party that is not found
    // gives the mark.
    const std::optional<contaplus::PersonaEnlace> p = personas.buscar(proveedor, codigo);
    return p ? texto(*p.*campo) : QVariant(kNoExiste);
}

// An invoice of a selection: its number, header columns and totals.
struct Factura {
    qint32 numero = 0;
    // In the order in which the builder asked for them. The builders read them by position: 0 is
    // the date and 1 the party, while the meaning of 2 onwards depends on the sheet.
    QVariantList columnas;
    TotalesDocumento totales;
};

// Collects the documents of one class that match donde, with their totals worked out by
// CalcularTotalesDocumentos. The question marks in donde take their values from parametros, in
// order.
std::vector<Factura> leerFacturas(dao::Database& bd, const QString& clase, const AjustesImportes& ajustes,
                                  const QString& donde, const QVariantList& parametros, const QStringList& columnas)
{
    SeleccionDocumentos s;
    s.donde = donde;
    s.parametros = parametros;
    s.columnas = columnas;
    std::vector<Factura> r;
    CalcularTotalesDocumentos(bd, clase, ajustes, s, [&r, n = columnas.size()](const TotalesSeleccionado& t) {
        Factura f{t.numero, {}, t.totales};
        // The values come back by index in the order of columnas, so changing that list in a
        // builder also changes the positions it has to read.
        for (int i = 0; i < n; ++i)
            f.columnas << t.columna(i);
        r.push_back(std::move(f));
    });
    return r;
}

// The purchase header's withholding percentage column, when the company has it.
bool conRetencion(dao::Database& bd)
{
    // Callers ask this before adding Retencion to the query. Without the column its position in
    // columnas stays unfilled, value() gives an empty variant and the percentage reads as 0.
    return bd.Definicion(QStringLiteral("Cabecera Facturas de Compra"))->campo(QStringLiteral("Retencion")) != nullptr;
}

std::vector<Factura> facturasPorFecha(dao::Database& bd, bool compra, const DatosHojas& d, const QStringList& columnas)
{
    // The upper bound is the last second of the final day, so an invoice whose date also carries a
    // time on that day is still inside the range.
    return leerFacturas(bd, compra ? kCompras : kVentas, d.ajustes, QStringLiteral("M.[Fecha] BETWEEN ? AND ?"),
                        {QDateTime(d.desde, QTime(0, 0)), QDateTime(d.hasta, QTime(23, 59, 59))}, columnas);
}

// ---- Figures ---------------------------------------------------------------------

struct Importe {
    // The amount travels with its number of decimals, so that later rounding and formatting follow
    // the currency and not a fixed two places.
    double valor = 0;
    int decimales = 2;
};
// Converts an amount from the document's currency to the main one. The figures taken from an
// invoice's totals go through here before they are compared or written.
Importe enPrincipal(const AjustesImportes& a, double v, int moneda)
{
    const ImporteMostrado m = EnMonedaPrincipal(a, v, moneda);
    return {m.valor, m.decimales};
}
// The invoice's total in the main currency, rounded to its decimals as
// every other amount of the sheets.
Importe total(const AjustesImportes& a, const TotalesDocumento& t) { return enPrincipal(a, t.imp_total, t.moneda_documento); }
// An amount grouped with its decimals, as the program shows amounts.
QVariant agrupado(const Importe& i) { return conFormato(i.valor, FormatoImporte(i.decimales)); }
// An amount in the general format, for the columns that are not shown grouped.
QVariant plano(double v) { return conFormato(v, kFormatoGeneral); }

// The withholding of a purchase invoice: its base by the header's
// percentage, to the cent.
double retencion(const Importe& base, const QVariant& porcentaje)
{
    // tasa goes first because a percentage held in single precision is not exact: 15.1 reads as
    // about 15.1000004 and is brought back to 15.1. A base of 200.00 at 15 per cent gives 30.00.
    return Redondear(base.valor * tasa(porcentaje.toDouble()) / 100, base.decimales);
}

// The date forms: a3 shows dates as the program's short date, ContaSol month first.
QVariant fecha(const DatosHojas& d, const QVariant& v)
{
    const QDate f = v.toDate();
    // An invalid date and the program's zero date both stand for no date and give an empty text.
    if (!f.isValid() || f == FechaCero())
        return QString();
    // The cell receives the date itself; the package decides only the format that goes with it.
    return conFormato(f, d.paquete == Paquete::ContaSol ? "mm/dd/yyyy" : "dd/mm/yyyy");
}
// For the instalments and the invoice listings, which use day first whatever the package.
QVariant fechaCorta(const QVariant& v)
{
    const QDate f = v.toDate();
    if (!f.isValid() || f == FechaCero())
        return QString();
    return conFormato(f, "dd/mm/yyyy");
}

// A slot of the breakdown as the sheets read it: a VAT rate with the
// surcharge its lines carry, amounts in the main currency.
struct Tramo {
    double tipo = 0, base = 0, cuota = 0, tipoRecargo = 0, cuotaRecargo = 0;
    int decimales = 2;
};
// Turns an invoice's breakdown into slots, keeping the order of FilasDesglose. hojaIva relies on
// that order when it looks for a zero rate in the first place.
std::vector<Tramo> tramos(const AjustesImportes& a, const TotalesDocumento& t)
{
    std::vector<Tramo> r;
    for (const FilaDesglose& f : FilasDesglose(t.desglose, false)) {
        // A breakdown row with no VAT part has no base or rate to show, so it makes no slot.
        if (!f.iva)
            continue;
        Tramo s;
        s.tipo = tasa(f.iva->tipo);
        const Importe base = enPrincipal(a, f.iva->base, t.moneda_documento);
        s.base = base.valor;
        // The slot keeps the decimals of its base only; its VAT and surcharge amounts are
        // formatted with the same count.
        s.decimales = base.decimales;
        s.cuota = enPrincipal(a, f.iva->cuota, t.moneda_documento).valor;
        // Without a surcharge its rate and amount stay at 0, which the VAT register then treats as
        // nothing to show.
        if (f.recargo) {
            s.tipoRecargo = tasa(f.recargo->tipo);
            s.cuotaRecargo = enPrincipal(a, f.recargo->cuota, t.moneda_documento).valor;
        }
        r.push_back(s);
    }
    return r;
}

// ---- Masters: CLI, PRO, MAE --------------------------------------------------------

struct Maestro {
    // The subaccount is formed before the column rules run, so that an error in it is raised under
    // nombrando and carries the party's name.
    Registro r;
    QString subcuenta;
};

// Builds the customer or the supplier sheet from a single read of its table. Most filler columns
// are titled with the spreadsheet letter they fall on: for customers the bank columns take M to Q
// and the next filler is R. Adding or removing a column therefore puts every later letter out of
// step.
std::optional<TablaHoja> hojaPersonas(dao::Database& bd, const DatosHojas& d, bool proveedor)
{
    const bool a3 = d.paquete == Paquete::A3;
    const QStringList campos{QStringLiteral("Codigo"),     QStringLiteral("Titular"),      QStringLiteral("NIF"),
                             QStringLiteral("Domicilio"),  QStringLiteral("Codigo Postal"), QStringLiteral("Poblacion"),
                             QStringLiteral("Provincia"),  QStringLiteral("Telefono 1"),   QStringLiteral("Fax"),
                             QStringLiteral("Telefono 2"), QStringLiteral("Banco"),        QStringLiteral("Entidad"),
                             QStringLiteral("Sucursal"),   QStringLiteral("DC"),           QStringLiteral("Cuenta"),
                             QStringLiteral("Pais"),       QStringLiteral("Persona Contacto"), QStringLiteral("E-Mail"),
                             QStringLiteral("Razon Social"), QStringLiteral("IBAN"),       QStringLiteral("BIC")};
    const std::vector<Registro> filas =
        leerTabla(bd, proveedor ? QStringLiteral("Proveedores") : QStringLiteral("Clientes"), campos);
    // No value means there is nothing to write: GenerarHoja then reports sinDatos and creates no
    // file.
    if (filas.empty())
        return std::nullopt;
    using C = Columna<Maestro>;
    // The rule keeps the pointer and not the text, so nombre must be a string literal or something
    // else that lives as long as the columns.
    auto campo = [](const char* nombre) { return [nombre](const Maestro& m) { return texto(m.r(nombre)); }; };
    auto letra = [](const char* l) { return fija<Maestro>(QString::fromLatin1(l)); };
    const QVariant cero = numero(0), uno = numero(1);
    // The customers' name and address cut to 100 characters and their postal
    // code with its zeros on the left (8001 is 08001); the suppliers' as stored.
    auto corto = [proveedor](const char* nombre) {
        return [nombre, proveedor](const Maestro& m) {
            const QString t = texto(m.r(nombre)).toString();
            return QVariant(proveedor ? t : t.left(100));
        };
    };
    Columnas<Maestro> cols{
        C{QStringLiteral("CODIGO"), [](const Maestro& m) { return QVariant(m.subcuenta); }},
        C{QStringLiteral("NOMBRE"), corto("Titular")},
        C{QStringLiteral("CIF"), campo("NIF")},
        letra("D"),
        C{QStringLiteral("DOMICILIO"), corto("Domicilio")},
        letra("F"),
        C{QStringLiteral("CP"), [proveedor](const Maestro& m) {
              const QString cp = texto(m.r("Codigo Postal")).toString();
              // Only short customer codes are padded; five characters or more stay as they are,
              // and an empty customer code becomes 00000.
              return QVariant(!proveedor && cp.size() < 5 ? cp.rightJustified(5, QLatin1Char('0')) : cp);
          }},
        C{QStringLiteral("POBLACION"), campo("Poblacion")},
        C{QStringLiteral("PROVINCIA"), campo("Provincia")},
        C{QStringLiteral("TELEFONO"), campo("Telefono 1")},
        C{QStringLiteral("FAX"), campo("Fax")},
        C{QStringLiteral("MOVIL"), campo("Telefono 2")},
    };
    // Both sheets have these five columns, but at different places: M to Q for customers and W to
    // AA for suppliers. That is why they are added by a call.
    auto banco = [&] {
        for (const auto& [t, n] : {std::pair{"BANCO", "Banco"}, {"ENTIDAD", "Entidad"}, {"OFICINA", "Sucursal"},
                                   {"DC", "DC"}, {"CUENTA", "Cuenta"}})
            cols.push_back(C{QString::fromLatin1(t), campo(n)});
    };
    auto contacto = [&] {
        cols.push_back(C{QStringLiteral("PERSONA CONTACTO"), campo("Persona Contacto")});
        cols.push_back(C{QStringLiteral("E-MAIL"), campo("E-Mail")});
    };
    auto letras = [&](std::initializer_list<const char*> ls) {
        for (const char* l : ls)
            cols.push_back(letra(l));
    };
    // From column M on the two sheets differ until NOMBRE COMERCIAL, which falls on AE in both.
    // Each branch must add the same number of columns to keep it there: 18 in either case. PAIS
    // has only its title for customers, while suppliers take it from the record.
    if (!proveedor) {
        banco();
        letras({"R"});
        cols.push_back(fija<Maestro>(QStringLiteral("S"), cero));
        cols.push_back(fija<Maestro>(QStringLiteral("PAIS")));
        contacto();
        letras({"W", "X", "Y", "Z", "AA", "AB", "AC", "AD"});
    } else {
        letras({"M"});
        cols.push_back(fija<Maestro>(QStringLiteral("N"), cero));
        cols.push_back(C{QStringLiteral("PAIS"), campo("Pais")});
        contacto();
        letras({"R", "S", "T", "U", "V"});
        banco();
        letras({"AB", "AC", "AD"});
    }
    cols.push_back(C{QStringLiteral("NOMBRE COMERCIAL"), campo("Razon Social")});
    cols.push_back(proveedor ? fija<Maestro>(QStringLiteral("AF"), cero) : letra("AF"));
    letras({"AG"});
    cols.push_back(fija<Maestro>(QStringLiteral("AH"), cero));
    cols.push_back(C{QStringLiteral("IBAN"), campo("IBAN")});
    letras({"AJ"});
    for (const auto& [l, v] : {std::pair{"AK", uno}, {"AL", cero}, {"AM", uno}, {"AN", uno}, {"AO", cero}, {"AP", cero}})
        cols.push_back(fija<Maestro>(QString::fromLatin1(l), v));
    if (proveedor) {
        letras({"BIC"});
    } else if (!a3) {
        // a3's customer sheet ends at AP.
        cols.push_back(fija<Maestro>(QStringLiteral("AQ"), cero));
        cols.push_back(C{QStringLiteral("AR"), campo("BIC")});
    }
    // The width follows from the list: 42 columns for a3's customers, 44 for ContaSol's and 43 for
    // suppliers.
    const int ancho = int(cols.size());
    const QString& raiz = d.campo[proveedor ? 2 : 1];
    TablaHoja t{cabecera(cols, ancho)};
    // One party whose subaccount cannot be formed stops the whole sheet, since the error leaves
    // this loop; its message names the party by code.
    for (const Registro& r : filas) {
        const QString codigo = FormatearValor(r("Codigo"));
        const Maestro m{r, nombrando((proveedor ? QStringLiteral("El proveedor ") : QStringLiteral("El cliente ")) + codigo,
                                     [&] { return calSubcu(d.campo[6], raiz, codigo); })};
        t << fila(cols, m, ancho);
    }
    return t;
}

// Puts both masters in one table, customers first and suppliers after them, with the subaccount
// and the name. The subaccounts are formed with the same roots and level as in hojaPersonas, so
// the sheets agree.
std::optional<TablaHoja> hojaMaestros(dao::Database& bd, const DatosHojas& d)
{
    using C = Columna<Maestro>;
    const Columnas<Maestro> cols{C{QStringLiteral("CODIGO"), [](const Maestro& m) { return QVariant(m.subcuenta); }},
                                 C{QStringLiteral("NOMBRE"), [](const Maestro& m) { return texto(m.r("Razon Social")); }}};
    // Two columns have rules; the other ten are blank in the header and in the rows.
    constexpr int ancho = 12;
    TablaHoja t{cabecera(cols, ancho)};
    for (const bool proveedor : {false, true}) {
        const QStringList campos{QStringLiteral("Codigo"), QStringLiteral("Razon Social")};
        for (const Registro& r : leerTabla(bd, proveedor ? QStringLiteral("Proveedores") : QStringLiteral("Clientes"), campos)) {
            const QString codigo = FormatearValor(r("Codigo"));
            const Maestro m{r, nombrando((proveedor ? QStringLiteral("El proveedor ") : QStringLiteral("El cliente ")) + codigo,
                                         [&] { return calSubcu(d.campo[6], d.campo[proveedor ? 2 : 1], codigo); })};
            t << fila(cols, m, ancho);
        }
    }
    // Only the header is there, so neither table had a row.
    if (t.size() == 1)
        return std::nullopt;
    return t;
}

// ---- Journal: APU ------------------------------------------------------------------

struct Apunte {
    QVariant fecha;
    // The place of the line within its own entry, from 1; it starts again with each invoice.
    int orden = 0;
    QString cuenta, comentario;
    qint32 documento = 0;
    // The side the amount goes to; the column of the other side receives 0.
    bool debe = true;
    double importe = 0;
    const char* formato = kFormatoGeneral; // the amount's number format
};

// The lines of one invoice's entry: the party against the sales or
// purchase account and the tax, from the engine's figures in the main
// currency. Each figure is rounded on its own, so the entry may be off by
// half a cent a figure: that is squared on the account line; a larger
// difference (expenses or carriage, which no line carries) is refused.
std::vector<Apunte> asientoFactura(const DatosHojas& d, const Factura& f, bool compra, const QVariant& porcentaje)
{
    const TotalesDocumento& t = f.totales;
    const AjustesImportes& a = d.ajustes;
    const QString numero = FormatearValor(f.numero);
    const Importe tot = total(a, t);
    const Importe iva = enPrincipal(a, t.imp_iva, t.moneda_documento);
    const Importe re = enPrincipal(a, t.imp_re, t.moneda_documento);
    // Not constant, unlike the figures above: the rounding difference is added to it once the
    // entry has passed the check.
    Importe base = enPrincipal(a, t.imp_baseim, t.moneda_documento);
    // Worked out on the base before it is squared, so a cent of rounding does not alter the
    // withholding. Sales have none.
    const double ret = compra ? retencion(base, porcentaje) : 0;
    const QString parte = subcuentaParte(d, compra, f.columnas.value(1));
    const char* fmtTotal = FormatoImporte(tot.decimales);
    // a3 writes amounts as the program shows them; ContaSol the sales lines as plain numbers.
    const char* fmt = (!compra && d.paquete == Paquete::ContaSol) ? kFormatoGeneral : fmtTotal;

    // What the rounded parts lack to reach the rounded total. With a total of 121.01, a base of
    // 100.00 and VAT of 21.00 it is 0.01.
    const double diferencia = Redondear(tot.valor - base.valor - iva.valor - re.valor, base.decimales);
    // Half a unit of the last decimal for each of three figures, plus a trifle for binary
    // fractions. With two decimals that is 0.015, so a difference of 0.01 is accepted and one of
    // 0.02 is refused.
    const double margen = 0.5 * std::pow(10.0, -base.decimales) * 3 + 1e-9;
    if (std::fabs(diferencia) > margen) {
        // Serves only the message: when there are expenses or carriage the user is told their
        // amount, since they are a likely cause of the difference.
        const double gastos = enPrincipal(a, t.imp_gastos + t.imp_portes, t.moneda_documento).valor;
        throw ErrorNumerado(kErrorDescuadre,
                            QStringLiteral("El asiento de la factura %1 no cuadra: el total es %2 y la base con sus "
                                           "impuestos %3")
                                    .arg(numero, FormatearDecimales(tot.valor, tot.decimales),
                                         FormatearDecimales(base.valor + iva.valor + re.valor, base.decimales)) +
                                (gastos != 0 ? QStringLiteral(" (los gastos y portes, %1, no llevan impuesto)")
                                                   .arg(FormatearDecimales(gastos, base.decimales))
                                             : QString()));
    }
    // In the example above the base goes from 100.00 to 100.01, and with the 21.00 of VAT it now
    // makes the 121.01 of the party's line.
    base.valor = Redondear(base.valor + diferencia, base.decimales);

    const QString comentario = compra ? QStringLiteral("Su Fra. Num: ") + numero : QStringLiteral("Ntra. Fra. Num:") + numero;
    std::vector<Apunte> r;
    // The order number comes from the lines already in r, so the calls below fix both the
    // numbering and the order in the sheet.
    auto apunte = [&](const QString& cuenta, bool debe, double importe, const char* formato, const QString& texto) {
        r.push_back({fecha(d, f.columnas.value(0)), int(r.size()) + 1, cuenta, texto, f.numero, debe, importe, formato});
    };
    // A sale debits the customer and credits the rest; a purchase the other way round.
    // The supplier is owed the total less what is withheld.
    apunte(parte, !compra, Redondear(tot.valor - ret, tot.decimales), fmt, comentario);
    // The tax settings hold only a root, so the subaccount is formed with code 1: field 3 for the
    // VAT of sales, 4 for that of purchases and 5 for the surcharge. This line is written even
    // when the VAT is 0.
    apunte(calSubcu(d.campo[6], d.campo[compra ? 4 : 3], QStringLiteral("1")), compra, iva.valor, fmt, comentario);
    // Fields 7 and 8 hold whole subaccounts and are used as they stand, without calSubcu.
    apunte(d.campo[compra ? 8 : 7], compra, base.valor, fmt, comentario);
    if (re.valor != 0)
        apunte(calSubcu(d.campo[6], d.campo[5], QStringLiteral("1")), compra, re.valor, fmt, comentario);
    // For a purchase with a base of 200.00, VAT of 42.00 and 30.00 withheld, the supplier is
    // credited with 212.00 and this line credits 30.00. Together they match the 242.00 debited to
    // VAT and purchases.
    if (ret > 0)
        apunte(d.campo[10], false, ret, kFormatoGeneral, QStringLiteral("Su Fra. Num:") + numero);
    return r;
}

// Writes the entries of the invoices in the date range, all the sales first and then the
// purchases. An invoice that does not balance or names no party stops the sheet with an error, so
// no partial journal is returned.
std::optional<TablaHoja> hojaApuntes(dao::Database& bd, const DatosHojas& d)
{
    using C = Columna<Apunte>;
    const QVariant cero = numero(0);
    // Makes the rule of both amount columns: the line's amount appears in the column of its own
    // side and a 0 in the other.
    auto importe = [](bool debe) {
        return [debe](const Apunte& a) { return a.debe == debe ? conFormato(a.importe, a.formato) : numero(0); };
    };
    const Columnas<Apunte> cols{
        fija<Apunte>(QStringLiteral("DIARIO"), numero(1)),
        C{QStringLiteral("FECHA"), [](const Apunte& a) { return a.fecha; }},
        fija<Apunte>(QStringLiteral("ASIENTO"), cero),
        C{QStringLiteral("ORDEN"), [](const Apunte& a) { return numero(a.orden); }},
        C{QStringLiteral("CUENTA"), [](const Apunte& a) { return QVariant(a.cuenta); }},
        fija<Apunte>(QStringLiteral("F")),
        C{QStringLiteral("COMENTARIO"), [](const Apunte& a) { return QVariant(a.comentario); }},
        C{QStringLiteral("DOCUMENTO"), [](const Apunte& a) { return numero(a.documento); }},
        C{QStringLiteral("IMPORTE DEBE"), importe(true)},
        C{QStringLiteral("IMPORTE HABER"), importe(false)},
        fija<Apunte>(QStringLiteral("MONEDA"), QStringLiteral("E")),
        fija<Apunte>(QStringLiteral("PUNTEO"), cero),
    };
    const int ancho = int(cols.size());
    TablaHoja t{cabecera(cols, ancho)};
    for (const bool compra : {false, true}) {
        QStringList columnas{QStringLiteral("Fecha"), compra ? QStringLiteral("Proveedor") : QStringLiteral("Cliente")};
        // When Retencion is not asked for, position 2 read below is empty and counts as 0 per
        // cent; for a sale asientoFactura ignores it.
        const bool conRet = compra && conRetencion(bd);
        if (conRet)
            columnas << QStringLiteral("Retencion");
        for (const Factura& f : facturasPorFecha(bd, compra, d, columnas)) {
            const QString quien = (compra ? QStringLiteral("La factura de compra ") : QStringLiteral("La factura de venta ")) +
                                  FormatearValor(f.numero);
            // The lines of an invoice are all built before the first is added to the table.
            // nombrando returns them by value, and the loop keeps them until it ends.
            for (const Apunte& a : nombrando(quien, [&] { return asientoFactura(d, f, compra, f.columnas.value(2)); }))
                t << fila(cols, a, ancho);
        }
    }
    return t; // written with the header alone when no invoice is in the range
}

// ---- Instalments: EFC, EFP -----------------------------------------------------------

// An instalment as the sheet reads it: its number, party, description,
// invoice, due date and amount, then the party's code and name as their
// table holds them (both null when no record has that code).
enum CampoEfecto { kNumero, kParte, kDescripcion, kFactura, kVencimiento, kImporte, kCodigoParte, kNombreParte };
struct Efecto {
    // Read through CampoEfecto, so the enumeration must follow the order of the columns in the
    // SELECT of hojaEfectos. A column added to one has to be added to the other.
    QVariantList v;
    QString subcuenta;
    QVariant nombre;
};

// Builds the sheet of customers' receipts or, with pagos, of payments to suppliers. It takes the
// whole table, with no date range, and converts no currency: the amounts are only rounded to the
// main currency's decimals.
std::optional<TablaHoja> hojaEfectos(dao::Database& bd, const DatosHojas& d, bool pagos)
{
    // The party's name is read with its instalment, found by the party's
    // key, in one pass over the table in the order it keeps its rows (the
    // instalments are the outer side of the join, so the order is theirs).
    const QString sql =
        QStringLiteral("SELECT E.[%1],E.[%2],E.[Descripcion],E.[Factura],E.[Vencimiento],E.[Importe],P.[Codigo],"
                       "P.[Razon Social] FROM [%3] AS E LEFT JOIN [%4] AS P ON P.[Codigo]=E.[%2]")
            .arg(pagos ? QStringLiteral("Numero Pago") : QStringLiteral("Numero Recibo"),
                 pagos ? QStringLiteral("Proveedor") : QStringLiteral("Cliente"),
                 pagos ? QStringLiteral("Pagos a Proveedores") : QStringLiteral("Recibos de Clientes"),
                 pagos ? QStringLiteral("Proveedores") : QStringLiteral("Clientes"));
    std::vector<QVariantList> filas;
    bd.CadaFila(sql, {}, [&](const dao::FilaLeida& f) {
        QVariantList v;
        v.reserve(f.FieldCount());
        for (int i = 0; i < f.FieldCount(); ++i)
            v << f.value(i);
        filas.push_back(std::move(v));
    });
    // The join keeps instalments without a party, so an empty result means that there are no
    // instalments at all.
    if (filas.empty())
        return std::nullopt;
    using C = Columna<Efecto>;
    const QString cuenta = d.campo[pagos ? 9 : 7];
    // Read once, so that column M has the same date in all the rows even if midnight passes while
    // the sheet is built.
    const QDate hoy = Hoy();
    const int decimales = d.ajustes.decimalesMoneda(d.ajustes.MonedaPrincipal);
    // Leaves a text as it is and turns other values into numbers, so an invoice reference kept as
    // text is not forced into a number; a null gives an empty text.
    auto comoEsta = [](const QVariant& v) { return v.isNull() ? QVariant(QString()) : (v.typeId() == QMetaType::QString ? v : numero(v.toDouble())); };
    Columnas<Efecto> cols{
        C{QStringLiteral("A"), [](const Efecto& e) { return numero(e.v.value(kNumero).toDouble()); }},
        C{QStringLiteral("B"), [](const Efecto& e) { return fechaCorta(e.v.value(kVencimiento)); }},
        C{QStringLiteral("C"), [](const Efecto& e) { return QVariant(e.subcuenta); }},
        C{QStringLiteral("D"), [](const Efecto& e) { return QVariant(e.nombre.toString().left(50)); }},
        C{QStringLiteral("E"), [](const Efecto& e) { return QVariant(texto(e.v.value(kDescripcion)).toString().left(50)); }},
        C{QStringLiteral("F"), [comoEsta](const Efecto& e) { return comoEsta(e.v.value(kFactura)); }},
        fija<Efecto>(QStringLiteral("G"), cuenta),
        fija<Efecto>(QStringLiteral("H")),
        C{QStringLiteral("I"), [](const Efecto& e) { return fechaCorta(e.v.value(kVencimiento)); }},
        C{QStringLiteral("J"), [decimales](const Efecto& e) { return plano(Redondear(e.v.value(kImporte).toDouble(), decimales)); }},
        fija<Efecto>(QStringLiteral("K")),
        fija<Efecto>(QStringLiteral("L")),
        fija<Efecto>(QStringLiteral("M"), fechaCorta(hoy)),
    };
    // Titles without values that bring the sheet to 18 columns, A to R.
    for (const char* l : {"N", "O", "P", "Q", "R"})
        cols.push_back(fija<Efecto>(QString::fromLatin1(l)));
    const int ancho = int(cols.size());
    TablaHoja t{cabecera(cols, ancho)};
    // One more than the instalments, for the header.
    t.reserve(qsizetype(filas.size()) + 1);
    // Not a constant reference, because each row is moved into its Efecto to avoid a copy; filas
    // is left with spent rows.
    for (QVariantList& v : filas) {
        Efecto e{std::move(v), {}, {}};
        // Refers to the value inside e.v, so it has to be taken after the move from v and is valid
        // only while e.v keeps its contents.
        const QVariant& codigo = e.v.at(kParte);
        e.subcuenta = nombrando(
            [&] { return (pagos ? QStringLiteral("El pago ") : QStringLiteral("El recibo ")) + FormatearValor(e.v.at(kNumero)); },
            [&] { return subcuentaParte(d, pagos, codigo); });
        // The not-found mark when no record has the code (or there is none).
        e.nombre = codigo.isNull() || e.v.at(kCodigoParte).isNull() ? QVariant(kNoExiste) : texto(e.v.at(kNombreParte));
        t << fila(cols, e, ancho);
    }
    return t;
}

// ---- VAT registers: IVR, IVS ---------------------------------------------------------

struct Registrada {
    int orden = 0;
    // Not owned: it points into the list of invoices that hojaIva holds unchanged while it makes
    // the rows.
    const Factura* f = nullptr;
    QString subcuenta;
    QVariant nombre, nif;
    std::vector<std::optional<Tramo>> grupos; // three, an empty one for a free slot
    Importe total;
};

// Splits a header written as one text at its bars, so that the long lists of titles stay readable.
QStringList partes(const char* cabecera) { return QString::fromUtf8(cabecera).split(QLatin1Char('|')); }

// Builds the register of VAT on sales or, with compra, on purchases, with one row for each
// invoice. Many of its columns stay blank, so the titles are listed first and rules are then
// attached by title to those that carry a value.
std::optional<TablaHoja> hojaIva(dao::Database& bd, const DatosHojas& d, bool compra)
{
    const bool contasol = d.paquete == Paquete::ContaSol;
    const bool conRet = compra && conRetencion(bd);
    // Fecha, the party, then the sales header's name or the purchase header's withholding.
    QStringList columnas{QStringLiteral("Fecha"), compra ? QStringLiteral("Proveedor") : QStringLiteral("Cliente")};
    if (!compra)
        columnas << QStringLiteral("Razon Social");
    else if (conRet)
        columnas << QStringLiteral("Retencion");
    const std::vector<Factura> facturas = facturasPorFecha(bd, compra, d, columnas);
    if (facturas.empty())
        return std::nullopt;

    const QStringList titulos =
        compra ? partes("CODIIVA|LIBRO|DIARI.FECHA|CUENTA|DOCUMENTO|NOMBRE|DNI|T.OPERA|I|BASE1|BASE2|BASE3|%IVA1|%IVA2|"
                        "%IVA3|%RE1|%RE2|%RE3|IMPIVA1|IMPIVA2|IMPIVA1|IMPRE1|IMPRE2|IMPRE3|TOTAL|Z|AA|AB|AC|AD|AE|AF|AG|"
                        "AH|AI|AJ|AK|AL|AM|AN|AO|AP|AQ|AR|347|% RETENCION|IMP. RETENCION|AV|AW|IFAFECHA.FAC|AY|AZ|BA|"
                        "CALAVE_OP|ID_FISCAL|BD|BE|BF|BG|BH|BI")
               : partes("CODIIVA|LIBRO|DIARI.FECHA|CUENTA|DOCUMENTO|NOMBRE|DNI|T.OPERA|BASE1|BASE2|BASE3|%IVA1|%IVA2|"
                        "%IVA3|%RE1|%RE2|%RE3|IMPIVA1|IMPIVA2|IMPIVA1|IMPRE1|IMPRE2|IMPRE3|TOTAL|Y|Z|AA|AB|AC|AD|AE|AF|"
                        "AG|AH|AI|AJ|AK|AL|AM|AN|AO|AP|347|AR|AS|AT|AU|IVAFECHA.FAC|AW|CLAVE_OP|ID_FISCAL|AZ|BA|BB|BC|"
                        "BD|BE|BF|BG|BH|BI");
    // What a group column holds when its value is zero or its slot free.
    auto ceroGrupo = [contasol](bool esIva1Repercutido) {
        // ContaSol receives 0 and a3 an empty text. The exception is the first rate column of the
        // sales register, which is left empty for ContaSol too.
        return contasol && !esIva1Repercutido ? numero(0) : QVariant(QString());
    };
    using R = Registrada;
    // One place for each title. Those that get no rule remain empty functions, which fila writes
    // as blank cells.
    std::vector<std::function<QVariant(const R&)>> reglas(size_t(titulos.size()));
    // Sets the rule of the first column with this title, or of the one veces places further on.
    // That offset reaches a repeated title: the third VAT amount is the second IMPIVA1, two places
    // after the first. The title must be in the list, so titles that differ between the two
    // registers are chosen by compra before the call.
    auto en = [&](const char* titulo, int veces, std::function<QVariant(const R&)> regla) {
        const int i = int(titulos.indexOf(QString::fromUtf8(titulo)));
        Q_ASSERT(i >= 0);
        reglas[size_t(i) + size_t(veces)] = std::move(regla);
    };
    en("CODIIVA", 0, [](const R& r) { return numero(r.orden); });
    en("LIBRO", 0, [](const R&) { return numero(1); });
    // Holding d by reference is enough, because the rules run only within this function.
    en("DIARI.FECHA", 0, [&d](const R& r) { return fecha(d, r.f->columnas.value(0)); });
    en("CUENTA", 0, [](const R& r) { return QVariant(r.subcuenta); });
    en("DOCUMENTO", 0, [](const R& r) { return numero(r.f->numero); });
    en("NOMBRE", 0, [](const R& r) { return r.nombre; });
    en("DNI", 0, [](const R& r) { return r.nif; });
    en("T.OPERA", 0, [](const R&) { return numero(0); });
    // Attaches the five columns of each of the three groups: base, rate, surcharge rate, VAT
    // amount and surcharge amount. Group g + 1 gives the number in the title, so g = 0 serves
    // BASE1.
    for (int g = 0; g < 3; ++g) {
        const QByteArray n = QByteArray::number(g + 1);
        auto grupo = [g](const R& r) { return r.grupos[size_t(g)]; };
        // The first base of ContaSol's sales register is written in the general format; the other
        // bases are grouped.
        const bool base1Plano = contasol && !compra && g == 0;
        // The rule copies what it uses, since grupo and base1Plano end with this turn of the loop
        // and the rules run later, once the rows are made.
        en(("BASE" + n).constData(), 0, [=](const R& r) {
            const auto s = grupo(r);
            if (!s || s->base == 0)
                return ceroGrupo(false);
            return base1Plano ? plano(s->base) : agrupado({s->base, s->decimales});
        });
        en(("%IVA" + n).constData(), 0, [=](const R& r) {
            const auto s = grupo(r);
            // A slot in use shows its rate even when that is 0. The other columns of the group
            // treat a zero like a free slot.
            return s ? numero(s->tipo) : ceroGrupo(!compra && g == 0);
        });
        en(("%RE" + n).constData(), 0, [=](const R& r) {
            const auto s = grupo(r);
            return s && s->tipoRecargo != 0 ? numero(s->tipoRecargo) : ceroGrupo(false);
        });
        // The third VAT amount is headed as the first.
        en(g == 2 ? "IMPIVA1" : ("IMPIVA" + n).constData(), g == 2 ? 2 : 0, [=](const R& r) {
            const auto s = grupo(r);
            return s && s->cuota != 0 ? agrupado({s->cuota, s->decimales}) : ceroGrupo(false);
        });
        en(("IMPRE" + n).constData(), 0, [=](const R& r) {
            const auto s = grupo(r);
            return s && s->cuotaRecargo != 0 ? agrupado({s->cuotaRecargo, s->decimales}) : ceroGrupo(false);
        });
    }
    // Taken from the invoice's own totals and not added up from the groups, so it still covers a
    // slot that the groups leave out.
    en("TOTAL", 0, [](const R& r) { return agrupado(r.total); });
    en("347", 0, [](const R&) { return numero(1); });
    en(compra ? "IFAFECHA.FAC" : "IVAFECHA.FAC", 0, [&d](const R& r) { return fecha(d, r.f->columnas.value(0)); });
    en(compra ? "CALAVE_OP" : "CLAVE_OP", 0, [](const R&) { return numero(0); });
    en("ID_FISCAL", 0, [](const R&) { return numero(1); });
    if (compra) {
        en("% RETENCION", 0, [](const R& r) { return plano(tasa(r.f->columnas.value(2).toDouble())); });
        en("IMP. RETENCION", 0, [&d](const R& r) {
            // The same base and rounding as in asientoFactura, so the register and the journal
            // show the same withholding for an invoice.
            const Importe base = enPrincipal(d.ajustes, r.f->totales.imp_baseim, r.f->totales.moneda_documento);
            return agrupado({retencion(base, r.f->columnas.value(2)), base.decimales});
        });
    }
    // The table of columns the rules above fill.
    Columnas<R> cols;
    // Titles and rules are joined by position, which is why reglas has exactly the size of
    // titulos.
    for (qsizetype i = 0; i < titulos.size(); ++i)
        cols.push_back({titulos[i], reglas[size_t(i)]});
    const int ancho = int(cols.size());

    contaplus::PersonasEnlace personas(bd);
    TablaHoja t{cabecera(cols, ancho)};
    t.reserve(qsizetype(facturas.size()) + 1);
    int orden = 0;
    for (const Factura& f : facturas) {
        const QString quien = (compra ? QStringLiteral("La factura de compra ") : QStringLiteral("La factura de venta ")) +
                              FormatearValor(f.numero);
        R r;
        r.orden = ++orden;
        r.f = &f;
        r.subcuenta = nombrando(quien, [&] { return subcuentaParte(d, compra, f.columnas.value(1)); });
        // Position 2 is the name on a sale but the percentage on a purchase, so a supplier's name
        // has to come from its table. A customer's is the one written on the invoice, even if the
        // customer's record has changed since.
        r.nombre = compra ? dePersona(personas, true, f.columnas.value(1), &contaplus::PersonaEnlace::razonSocial)
                          : texto(f.columnas.value(2));
        r.nif = dePersona(personas, compra, f.columnas.value(1), &contaplus::PersonaEnlace::nif);
        // The groups: three slots from the first whose rate is not 0.
        const std::vector<Tramo> s = tramos(d.ajustes, f.totales);
        // With the rates 0, 10 and 21 the start is 1, so the groups are 10, 21 and a free one.
        // Only a zero rate in the first place is passed over; with 10 and 21 alone the start is 0.
        const size_t inicio = !s.empty() && s[0].tipo == 0 ? 1 : 0;
        r.grupos.reserve(3);
        // Always adds three entries, because the column rules index grupos from 0 to 2 without
        // checking its size.
        for (size_t g = 0; g < 3; ++g)
            r.grupos.push_back(inicio + g < s.size() ? std::optional<Tramo>(s[inicio + g]) : std::nullopt);
        r.total = total(d.ajustes, f.totales);
        t << fila(cols, r, ancho);
    }
    return t;
}

// ---- Invoice listings: ventas, compras (a3) -------------------------------------------

struct Listada {
    const Factura* f = nullptr;
    // The slot shown in the current row. It is replaced for each row of the invoice, while the
    // other fields stay the same.
    Tramo s;
    QString subcuenta;
    QVariant nif, cp, nombre;
    Importe total;
};

// Lists the invoices in a range of numbers, with a row for each VAT slot, so an invoice with two
// rates takes two rows. On sales the TOTAL column holds the total of the whole invoice in each of
// them; on purchases it is worked out from the row.
std::optional<TablaHoja> listado(dao::Database& bd, const DatosHojas& d, bool compra)
{
    // These four fields lie beyond the eleven stored settings, so the caller has to fill them in
    // for the listings.
    const QString& desde = d.campo[compra ? 13 : 11];
    const QString& hasta = d.campo[compra ? 14 : 12];
    bool bien1 = false, bien2 = false;
    // The whole text must be a number once the outer blanks are removed, so an empty field or
    // "12a" is refused.
    const qint32 n1 = desde.trimmed().toInt(&bien1), n2 = hasta.trimmed().toInt(&bien2);
    if (!bien1 || !bien2)
        throw ErrorNumerado(13, compra ? QStringLiteral("Indique los números de la primera y la última factura de compra")
                                       : QStringLiteral("Indique los números de la primera y la última factura de venta"));
    QStringList columnas{QStringLiteral("Fecha"), compra ? QStringLiteral("Proveedor") : QStringLiteral("Cliente"),
                         QStringLiteral("Observaciones")};
    // The positions from 3 on depend on the side: on a purchase 3 is the supplier's invoice and 4
    // the withholding, on a sale 3 is the postal code and 4 the name. The withholding goes last
    // because it may be missing, and then no other position moves.
    if (compra) {
        columnas << QStringLiteral("Su Factura");
        if (conRetencion(bd))
            columnas << QStringLiteral("Retencion");
    } else {
        columnas << QStringLiteral("Codigo Postal") << QStringLiteral("Razon Social");
    }
    const std::vector<Factura> facturas = leerFacturas(bd, compra ? kCompras : kVentas, d.ajustes,
                                                       QStringLiteral("M.[Numero] BETWEEN ? AND ?"), {n1, n2}, columnas);
    if (facturas.empty())
        return std::nullopt;
    using C = Columna<Listada>;
    auto base = [](const Listada& l) { return agrupado({l.s.base, l.s.decimales}); };
    auto tipo = [](const Listada& l) { return plano(l.s.tipo); };
    auto comun = [](const Listada& l) { return fechaCorta(l.f->columnas.value(0)); };
    auto num = [](const Listada& l) { return numero(l.f->numero); };
    Columnas<Listada> cols;
    if (!compra) {
        cols = {C{QStringLiteral("FECHA   "), comun},
                C{QStringLiteral("NUMERO   "), num},
                C{QStringLiteral("DNI/CIF "), [](const Listada& l) { return l.nif; }},
                C{QStringLiteral("CODIGO POSTAL "), [](const Listada& l) { return texto(l.f->columnas.value(3)); }},
                C{QStringLiteral("CLIENTE    "), [](const Listada& l) { return texto(l.f->columnas.value(4)); }},
                C{QStringLiteral("Cod Cliente    "), [](const Listada& l) { return QVariant(l.subcuenta); }},
                C{QStringLiteral("BASE IMPONIBLE   "), base},
                C{QStringLiteral("%IVA   "), tipo},
                C{QStringLiteral("IVA   "), [](const Listada& l) {
                      // A sale without VAT shows 0 here; the purchase listing leaves the cell
                      // empty.
                      return l.s.cuota == 0 ? numero(0) : agrupado({l.s.cuota, l.s.decimales});
                  }},
                C{QStringLiteral("TOTAL "), [](const Listada& l) { return agrupado(l.total); }},
                C{QStringLiteral("Observaciones"), [](const Listada& l) { return texto(l.f->columnas.value(2)); }}};
    } else {
        // The withholding of the row's base, to the cent; the total its base
        // and VAT less that withholding.
        auto ret = [](const Listada& l) { return retencion({l.s.base, l.s.decimales}, l.f->columnas.value(4)); };
        cols = {C{QStringLiteral("FECHA "), comun},
                C{QStringLiteral("NUMERO "), num},
                C{QStringLiteral("Su Factura "), [](const Listada& l) { return texto(l.f->columnas.value(3)); }},
                C{QStringLiteral("DNI/CIF "), [](const Listada& l) { return l.nif; }},
                C{QStringLiteral("CODIGO POSTAL "), [](const Listada& l) { return l.cp; }},
                C{QStringLiteral("PROVEEDOR "), [](const Listada& l) { return l.nombre; }},
                C{QStringLiteral("BASE IMPONIBLE "), base},
                C{QStringLiteral("%IVA "), tipo},
                C{QStringLiteral("IVA "), [](const Listada& l) {
                      return l.s.cuota == 0 ? QVariant(QString()) : agrupado({l.s.cuota, l.s.decimales});
                  }},
                C{QStringLiteral(" %RETENION "), [](const Listada& l) { return plano(tasa(l.f->columnas.value(4).toDouble())); }},
                C{QStringLiteral(" RETENCION "), [ret](const Listada& l) { return plano(ret(l)); }},
                C{QStringLiteral("TOTAL "), [ret](const Listada& l) {
                      // A base of 200.00 with 42.00 of VAT and 15 per cent withheld gives 200.00 +
                      // 42.00 - 30.00 = 212.00.
                      return plano(Redondear(l.s.base + l.s.cuota - ret(l), l.s.decimales));
                  }},
                C{QStringLiteral(" OBSERVACIONES"), [](const Listada& l) { return texto(l.f->columnas.value(2)); }}};
    }
    // The rest of the width is blank: 50 cells after the 11 sales columns and 48 after the 13
    // purchase columns.
    constexpr int ancho = 61;
    contaplus::PersonasEnlace personas(bd);
    TablaHoja t{cabecera(cols, ancho)};
    for (const Factura& f : facturas) {
        Listada l;
        l.f = &f;
        l.total = total(d.ajustes, f.totales);
        const QVariant codigo = f.columnas.value(1);
        l.nif = dePersona(personas, compra, codigo, &contaplus::PersonaEnlace::nif);
        if (compra) {
            l.cp = dePersona(personas, true, codigo, &contaplus::PersonaEnlace::codigoPostal);
            l.nombre = dePersona(personas, true, codigo, &contaplus::PersonaEnlace::razonSocial);
        } else {
            // A copy of its own, since rellenarSub pads the code it is given in place.
            QString c = FormatearValor(codigo);
            l.subcuenta = rellenarSub(d.campo[6], d.campo[1], c);
        }
        for (const Tramo& s : tramos(d.ajustes, f.totales)) {
            // A slot with no base makes no row, so an invoice whose bases are all 0 does not
            // appear, and the table may end up with its header alone.
            if (s.base == 0)
                continue;
            l.s = s;
            t << fila(cols, l, ancho);
        }
    }
    return t;
}

} // namespace

// ---- Settings ------------------------------------------------------------------------

const std::array<CampoHojas, 11>& CamposOpcionesHojas()
{
    // The order is part of the contract: the builders read these settings by index, such as 1 and
    // 2 for the party roots, 6 for the level and 7 to 10 for whole subaccounts. Moving an entry
    // would send amounts to other accounts. The folder has no default here because
    // LeerOpcionesHojas works it out.
    static const std::array<CampoHojas, 11> campos{{
        {"", "Directorio", "", 100},
        {"Cuenta Clientes:", "Clientes", "430", 3},
        {"Cuenta Proveedores:", "Proveedores", "400", 3},
        {"I.V.A. Repercutido:", "IVA Repercutido", "477", 3},
        {"I.V.A. Soportado:", "IVA Soportado", "472", 3},
        {"Recargo Equivalencia:", "Recargo", "475", 3},
        {"Nivel Subcuenta:", "Nivel", "8", 2},
        {"Subcuenta Ventas:", "Ventas", "70000001", 12},
        {"Subcuenta Compras:", "Compras", "60000001", 12},
        {"Subcuenta Tesorería:", "Tesoreria", "57000001", 12},
        {"Subcuenta Retenciones:", "Retencion", "47510001", 12},
    }};
    return campos;
}

// Each package has its own section, so its accounts and folder are kept apart from the other's.
QString SeccionHojas(Paquete paquete)
{
    return paquete == Paquete::A3 ? QStringLiteral("a3") : QStringLiteral("ContaSol");
}

// Reads the settings in the order of CamposOpcionesHojas, ready to fill the first eleven positions
// of campo.
std::array<QString, 11> LeerOpcionesHojas(Paquete paquete)
{
    std::array<QString, 11> v;
    for (size_t i = 0; i < v.size(); ++i) {
        const CampoHojas& c = CamposOpcionesHojas()[i];
        v[i] = LeerConfiguracion(SeccionHojas(paquete), QString::fromUtf8(c.clave));
        // A setting that reads as empty takes its default, so a field cannot be kept blank:
        // clearing it brings the default back at the next reading.
        if (v[i].isEmpty()) {
            if (i == 0) {
                // The program folder, without a closing separator.
                const QString programa = RutaAplicacion.isEmpty() ? CarpetaDatos() : RutaAplicacion;
                v[i] = QDir::toNativeSeparators(QDir::cleanPath(programa));
            } else {
                v[i] = QString::fromUtf8(c.defecto);
            }
        }
    }
    return v;
}

// Stores the values as they come, empty ones included; defaults are applied only on reading. The
// array must be in the order of CamposOpcionesHojas, as LeerOpcionesHojas returns it.
void EscribirOpcionesHojas(Paquete paquete, const std::array<QString, 11>& valores)
{
    for (size_t i = 0; i < valores.size(); ++i)
        GuardarConfiguracion(SeccionHojas(paquete), QString::fromUtf8(CamposOpcionesHojas()[i].clave), valores[i]);
}

// ---- Subaccounts ---------------------------------------------------------------------

QString calSubcu(const QString& nivel, const QString& raiz, const QString& codigo)
{
    // The number at the start of the text: "8", "10 dígitos"; "" is 0.
    int digitos = 0;
    // Reads "10 dígitos" as 1, then 10, and stops at the blank; a text that does not begin with a
    // digit gives 0. Stopping once the number is over 1000 keeps a long run of digits from
    // overflowing: the largest result is 10009.
    for (const QChar c : nivel) {
        if (!c.isDigit() || digitos > 1000)
            break;
        digitos = digitos * 10 + c.digitValue();
    }
    return contaplus::FormarSubcuenta(raiz, QString::number(digitos), codigo);
}

// Puts zeros between prefix and code until both together have the digits of the level. With level
// 8, prefix 430 and code 25 there are 8 - 2 - 3 = 3 zeros, so the result is 43000025. The caller's
// codigo is changed too and ends as 00025.
QString rellenarSub(const QString& nivel, const QString& prefijo, QString& codigo)
{
    const qint32 digitos = ConvertirTextoALong(nivel);
    const qsizetype ceros = digitos - codigo.size() - prefijo.size();
    // When prefix and code already exceed the level the count is negative, and they are joined
    // without padding or error; the result is then longer than the level.
    if (ceros >= 0)
        codigo = QString(ceros, QLatin1Char('0')) + codigo;
    return prefijo + codigo;
}

// ---- Sheets --------------------------------------------------------------------------

QString FicheroHoja(Hoja hoja)
{
    // Indexed by the value of Hoja, so the names must stay in the order of the enumeration, and a
    // new sheet needs its name here.
    static const char* const nombres[] = {"CLI.xls", "PRO.xls", "MAE.xls", "APU.xls",    "EFC.xls",
                                          "EFP.xls", "IVR.xls", "IVS.xls", "ventas.xls", "compras.xls"};
    return QString::fromLatin1(nombres[int(hoja)]);
}

const char* FormatoImporte(int decimales)
{
    static const char* const formatos[] = {"#,##0", "#,##0.0", "#,##0.00", "#,##0.000", "#,##0.0000", "#,##0.00000",
                                           "#,##0.000000"};
    // A count outside 0 to 6 takes the nearest format instead of reading past the list. The text
    // is static, so the pointer that an Apunte keeps stays valid.
    return formatos[std::clamp(decimales, 0, 6)];
}

// Makes the table in memory without touching the disk. No value means that there are no records to
// send; the journal is the exception and always returns at least its header. Errors in a record
// leave as ErrorNumerado.
std::optional<TablaHoja> ConstruirHoja(dao::Database& bd, Hoja hoja, const DatosHojas& d)
{
    switch (hoja) {
    case Hoja::Clientes: return hojaPersonas(bd, d, false);
    case Hoja::Proveedores: return hojaPersonas(bd, d, true);
    case Hoja::Maestros: return hojaMaestros(bd, d);
    case Hoja::Apuntes: return hojaApuntes(bd, d);
    case Hoja::EfectosCobrar: return hojaEfectos(bd, d, false);
    case Hoja::EfectosPagar: return hojaEfectos(bd, d, true);
    case Hoja::IvaRepercutido: return hojaIva(bd, d, false);
    case Hoja::IvaSoportado: return hojaIva(bd, d, true);
    case Hoja::ListadoVentas: return listado(bd, d, false);
    case Hoja::ListadoCompras: return listado(bd, d, true);
    }
    return std::nullopt;
}

bool EscribirLibroXls(const QString& ruta, const TablaHoja& celdas, QString* motivo)
{
    // The folder and the intermediate workbook in it are removed when this object goes out of
    // scope, whichever return is taken.
    QTemporaryDir trabajo;
    if (!trabajo.isValid()) {
        if (motivo)
            *motivo = QStringLiteral("no se pudo crear una carpeta temporal");
        return false;
    }
    // Keeps the base name of the target, so CLI.xls is first written as CLI.xlsx.
    const QString libro = trabajo.filePath(QFileInfo(ruta).completeBaseName() + QStringLiteral(".xlsx"));
    QString error;
    // The conversion runs only if the first workbook was written, so error holds the reason of the
    // step that failed. Callers that do not want it may pass a null motivo.
    if (!EscribirHojaXlsx(libro, celdas, &error) || !convertirLibroXls(libro, ruta, &error)) {
        if (motivo)
            *motivo = error;
        return false;
    }
    return true;
}

// Ends in one of three ways: escrito when the file is there, sinDatos when there was nothing to
// send, or a text in motivo that says why it was not written. Errors thrown while the table is
// built are not caught here, so the caller must handle them.
ResultadoHoja GenerarHoja(dao::Database& bd, Hoja hoja, const DatosHojas& d,
                          const std::function<bool(const QString&)>& reemplazar, TablaHoja* celdas)
{
    ResultadoHoja r;
    const QString carpeta = d.campo[0].trimmed();
    const QString nombre = FicheroHoja(hoja);
    // Filled in before the checks, so the result names the file even when nothing is written;
    // without a folder it is the bare file name.
    r.ruta = carpeta.isEmpty() ? nombre : QDir::toNativeSeparators(QDir(carpeta).filePath(nombre));
    if (carpeta.isEmpty()) {
        r.motivo = QStringLiteral("No se ha escrito %1: falta la carpeta de enlace.").arg(nombre);
        return r;
    }
    // Checked before the table is built, so a wrong folder costs no reading of the database. The
    // folder is not created.
    if (!QFileInfo(carpeta).isDir()) {
        r.motivo = QStringLiteral("No se ha escrito %1: no existe la carpeta %2.").arg(nombre, QDir::toNativeSeparators(carpeta));
        return r;
    }
    std::optional<TablaHoja> t = ConstruirHoja(bd, hoja, d);
    if (!t) {
        r.sinDatos = true;
        return r;
    }
    // Handed over before the file is written, so the caller has the table even if the file is then
    // not replaced or fails.
    if (celdas)
        *celdas = *t;
    // The question comes only once there is a table to write. Without a reemplazar function an
    // existing file is left alone, as if the answer had been no.
    if (QFileInfo::exists(r.ruta) && !(reemplazar && reemplazar(r.ruta))) {
        r.motivo = QStringLiteral("No se ha escrito %1: ya existe y no se ha reemplazado.").arg(r.ruta);
        return r;
    }
    QString motivo;
    if (!EscribirLibroXls(r.ruta, *t, &motivo)) {
        r.motivo = QStringLiteral("No se ha escrito %1: %2").arg(r.ruta, motivo);
        return r;
    }
    r.escrito = true;
    return r;
}

} // namespace brv::hojas
