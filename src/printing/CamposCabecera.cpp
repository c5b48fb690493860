// The header names of the print-format catalogue (CamposDocumento.h).

#include "printing/CamposDocumento.h"

#include "core/ModClaves.h"
#include "core/ModGlobales.h"
#include "core/modFormatos.h"
#include "core/modImporteVencimientos.h"
#include "platform/settings/Configuracion.h"
#include "printing/TextosPdf.h"
#include "printing/TotalesEmpresaAbierta.h"
#include "printing/modImportes.h"
#include "schema/ClasesDocumento.h"

#include <QHash>

namespace brv {
namespace {

// Goes in the argument of FormatearValor that elsewhere carries a currency number, and is used
// here for postal codes.
constexpr int FormatoCincoCifras = 99;

// A field of a positioned record; null when the record or the field is missing.
QVariant campoDe(const std::optional<dao::Recordset>& rs, const QString& campo)
{
    // An absent record, one not positioned, an unknown column and a read that raises all give the
    // same null as an empty column. Callers that must tell them apart ask hasField first.
    if (!rs || rs->Eof() || rs->Bof() || !rs->hasField(campo))
        return QVariant();
    try {
        return (*rs)(campo);
    } catch (const ErrorNumerado&) {
        return QVariant();
    }
}

QString cortar20SiTicket(const RegistrosCabecera& r, const QString& texto)
{
    // A name of 26 characters prints its first 20 on a ticket and stays whole on a page.
    return r.ticket && texto.size() > 20 ? texto.left(20) : texto;
}

// A master record's field through the code that the header holds.
QString porCodigo(const RegistrosCabecera& r, const QString& campoCodigo, const QString& tabla, const QString& campo)
{
    // Without this test a null code would be formatted as text and searched for in the master
    // table. The code travels as text, so the header's value first goes through FormatearValor.
    if (!r.cabeceraEncontrada() || !r.cabecera->hasField(campoCodigo))
        return QString();
    return LeerCampoTabla(tabla, FormatearValor(campoDe(r.cabecera, campoCodigo)), campo, false, false);
}

// One step from the header to a master table. For "Nombre Caja" the header's "Caja" holds the
// code, "Cajas" is the table searched, and "Nombre" is the column that prints.
struct Busqueda {
    QString campoCodigo;  // in the header
    QString tabla;
    QString campo;
};

// The company's names and the columns of "Datos Empresa" they read, in the
// order a format designer offers them.
constexpr std::pair<const char*, const char*> kEmpresa[] = {
    {"Nombre Empresa", "Nombre"}, {"Razon Social Empresa", "Razon Social"},
    {"Actividad Empresa", "Actividad"}, {"Domicilio Empresa", "Domicilio"},
    {"Codigo Postal Empresa", "Codigo Postal"}, {"Poblacion Empresa", "Poblacion"},
    {"Provincia Empresa", "Provincia"}, {"Pais Empresa", "Pais"},
    {"Telefono 1 Empresa", "Telefono 1"}, {"Telefono 2 Empresa", "Telefono 2"},
    {"Fax Empresa", "Fax"}, {"E-Mail Empresa", "E-Mail"}, {"Web Empresa", "Web"},
    {"NIF Empresa", "NIF"}, {"Afiliacion Empresa", "Afiliacion"},
    {"Registro Mercantil Empresa", "Registro Mercantil"}, {"Observaciones Empresa", "Observaciones"},
};

// The columns a customer's and a supplier's names read alike ("Fax Cliente",
// "Fax Proveedor"), then the customer's own names, in the designer's order.
constexpr const char* kComunesClienteProveedor[] = {"Razon Social", "Domicilio", "Codigo Postal", "Poblacion",
                                                    "Provincia",    "Pais",      "Telefono 1",    "Telefono 2",
                                                    "Fax",          "E-Mail",    "Web",           "NIF"};
// A pair added here is both printed and offered, because busquedas and NombresCamposCliente read
// this same table. The second text must be the exact column name in "Clientes".
constexpr std::pair<const char*, const char*> kSoloCliente[] = {
    {"Zona Cliente", "Zona"},
    {"Persona Contacto Cliente", "Persona Contacto"},
    {"Telefono Contacto Cliente", "Telefono Contacto"},
    {"Banco Cliente", "Banco"},
    {"Domicilio Banco Cliente", "Domicilio Banco"},
    {"Poblacion Banco Cliente", "Poblacion Banco"},
    {"Provincia Banco Cliente", "Provincia Banco"},
    {"Entidad Banco Cliente", "Entidad"},
    {"Sucursal Banco Cliente", "Sucursal"},
    {"DC Banco Cliente", "DC"},
    {"Cuenta Banco Cliente", "Cuenta"},
};

const QHash<QString, QString>& camposEmpresa()
{
    // Built on the first call and kept for the life of the program. A QHash does not keep
    // insertion order, so NombresCamposEmpresa walks the array itself.
    static const QHash<QString, QString> m = [] {
        QHash<QString, QString> e;
        for (const auto& [nombre, campo] : kEmpresa)
            e.insert(QString::fromUtf8(nombre), QString::fromUtf8(campo));
        return e;
    }();
    return m;
}

const QHash<QString, Busqueda>& busquedas()
{
    static const QHash<QString, Busqueda> m = [] {
        QHash<QString, Busqueda> b;
        const QString cli = QStringLiteral("Clientes");
        const QString pro = QStringLiteral("Proveedores");
        // Each shared column gives two entries: "Fax" becomes "Fax Cliente", found through the
        // header's "Cliente" in "Clientes", and "Fax Proveedor", found through "Proveedor" in
        // "Proveedores".
        for (const char* c : kComunesClienteProveedor) {
            const QString campo = QString::fromUtf8(c);
            b.insert(campo + QStringLiteral(" Cliente"), {QStringLiteral("Cliente"), cli, campo});
            b.insert(campo + QStringLiteral(" Proveedor"), {QStringLiteral("Proveedor"), pro, campo});
        }
        for (const auto& [nombre, campo] : kSoloCliente)
            b.insert(QString::fromUtf8(nombre), {QStringLiteral("Cliente"), cli, QString::fromUtf8(campo)});
        b.insert(QStringLiteral("Nombre Caja"), {QStringLiteral("Caja"), QStringLiteral("Cajas"), QStringLiteral("Nombre")});
        // The first text serves twice: after "Nombre " it forms the element's name, and alone it
        // is the header column with the code. "Mesa" thus gives "Nombre Mesa", read from "Mesas"
        // through the header's "Mesa".
        const std::pair<const char*, const char*> nombres[] = {
            {"Empleado", "Empleados"}, {"Mesa", "Mesas"}, {"Tipo de Trabajo", "Tipos de Trabajos"},
            {"Representante", "Representantes"}, {"Forma de Pago", "Formas de Pago"},
        };
        for (const auto& [codigo, tabla] : nombres)
            b.insert(QStringLiteral("Nombre ") + QString::fromUtf8(codigo),
                     {QString::fromUtf8(codigo), QString::fromUtf8(tabla), QStringLiteral("Nombre")});
        return b;
    }();
    return m;
}

// The table of the employees that a header's "Dependiente" names: one of
// its own when the company has it, else the employees'.
QString tablaDependientes()
{
    // Asked again on each call, not cached like the maps above, because the answer depends on the
    // company open at that moment.
    const QString propia = QStringLiteral("Dependientes");
    return BaseDatosEmpresaAbierta.isOpen() && BaseDatosEmpresaAbierta.existeTabla(propia) ? propia
                                                                                            : QStringLiteral("Empleados");
}

// The look-ups that only some engines know, by the switch that turns them on.
std::optional<Busqueda> busquedaOpcional(const QString& nombre, const OpcionesCabecera& o)
{
    // With its switch off a name matches nothing here. TextoCampoCabecera then tries the fixed
    // look-ups and, last of all, a header column of that very name.
    const QString cliente = QStringLiteral("Cliente"), clientes = QStringLiteral("Clientes");
    if (o.titularCliente && nombre == QLatin1String("Titular Cliente"))
        return Busqueda{cliente, clientes, QStringLiteral("Titular")};
    if (o.obra && nombre == QLatin1String("Nombre Obra"))
        return Busqueda{QStringLiteral("Obra"), QStringLiteral("Obras"), QStringLiteral("Nombre")};
    if (o.obra && nombre == QLatin1String("Observaciones Obra"))
        return Busqueda{QStringLiteral("Obra"), QStringLiteral("Obras"), QStringLiteral("Observaciones")};
    if (o.titularProveedor && nombre == QLatin1String("Titular Proveedor"))
        return Busqueda{QStringLiteral("Proveedor"), QStringLiteral("Proveedores"), QStringLiteral("Titular")};
    if (o.nombreDependiente && nombre == QLatin1String("Nombre Dependiente"))
        return Busqueda{QStringLiteral("Dependiente"), tablaDependientes(), QStringLiteral("Nombre")};
    if (o.cuentaBancaria && nombre == QLatin1String("IBAN Banco Cliente"))
        return Busqueda{cliente, clientes, QStringLiteral("IBAN")};
    // The column is the name without its ending: "Campo Libre 2 cliente" reads "Campo Libre 2".
    // The ending is compared and removed in lower case, unlike the "Cliente" of the other names.
    if (o.camposLibresCliente
        && (nombre == QLatin1String("Campo Libre 1 cliente") || nombre == QLatin1String("Campo Libre 2 cliente")
            || nombre == QLatin1String("Campo Libre 3 cliente")))
        return Busqueda{cliente, clientes, QString(nombre).remove(QStringLiteral(" cliente"))};
    return std::nullopt;
}

// The picture fields: the party's own picture.
std::optional<Busqueda> busquedaImagen(const QString& nombre)
{
    // These look-ups all read "Archivo Imagen". TextoCampoCabecera asks for them only with
    // o.imagenes on, and puts the result in the field's imagen, leaving its texto empty.
    if (nombre == QLatin1String("Imagen Cliente"))
        return Busqueda{QStringLiteral("Cliente"), QStringLiteral("Clientes"), QStringLiteral("Archivo Imagen")};
    if (nombre == QLatin1String("Imagen Proveedor"))
        return Busqueda{QStringLiteral("Proveedor"), QStringLiteral("Proveedores"), QStringLiteral("Archivo Imagen")};
    if (nombre == QLatin1String("Imagen Dependiente"))
        return Busqueda{QStringLiteral("Dependiente"), tablaDependientes(), QStringLiteral("Archivo Imagen")};
    if (nombre == QLatin1String("Imagen Representante"))
        return Busqueda{QStringLiteral("Representante"), QStringLiteral("Representantes"),
                        QStringLiteral("Archivo Imagen")};
    return std::nullopt;
}

// The names that print nothing when the party's name stands for none.
bool seBlanquea(const QString& nombre)
{
    // A name outside this list, such as "Nombre Mesa" or "Nombre Forma de Pago", prints the
    // placeholder as it is stored, even with blanquearNinguno on.
    static const QStringList nombres = {
        QStringLiteral("Nombre Caja"),          QStringLiteral("Razon Social Cliente"),
        QStringLiteral("Zona Cliente"),         QStringLiteral("Razon Social Proveedor"),
        QStringLiteral("Titular Proveedor"),    QStringLiteral("Nombre Dependiente"),
        QStringLiteral("Nombre Tipo de Trabajo"), QStringLiteral("Nombre Representante"),
    };
    return nombres.contains(nombre);
}

QString blanqueado(const QString& texto)
{
    // The whole text must match, letter case included: "0 - [Ninguno]" would be kept.
    return texto == QLatin1String("[Ninguno]") || texto == QLatin1String("[Ninguna]") ? QString() : texto;
}

// The customer's loyalty balance as an amount of the main currency; the
// empty text when the customer or the column does not exist.
QString saldoFidelizacion(const RegistrosCabecera& r)
{
    if (!r.cabeceraEncontrada() || !r.cabecera->hasField(QStringLiteral("Cliente")))
        return QString();
    // The column is looked for before it is read, since a company's table may lack it. A failure
    // while opening, seeking or reading ends in the same empty text as a customer not found.
    try {
        dao::Recordset clientes = BaseDatosEmpresaAbierta.OpenRecordset(QStringLiteral("Clientes"), dao::dbOpenTable);
        if (!clientes.hasField(QStringLiteral("fidelizacion")))
            return QString();
        // Seek works on the current index, so the index has to be chosen first. Index 0 is taken
        // to be the one on the customer's code.
        clientes.setIndex(0);
        clientes.Seek(QStringLiteral("="), campoDe(r.cabecera, QStringLiteral("Cliente")));
        if (clientes.NoMatch())
            return QString();
        return FormatearValor(clientes(QStringLiteral("fidelizacion")), MonedaPrincipal);
    } catch (const ErrorNumerado&) {
        return QString();
    }
}

// The customer's whole account (IBAN's country and check digits, bank,
// branch, control digits and number) in groups of four.
QString cuentaParaImprimir(const RegistrosCabecera& r)
{
    // The parts are joined in this order before grouping: "ES12", "3456", "7890", "12" and
    // "3456789012" give the groups ES12, 3456, 7890, 1234, 5678 and 9012. The groups do not follow
    // the parts, and an empty part shifts the ones after it.
    QString cuenta;
    for (const char* c : {"IBAN", "Entidad", "Sucursal", "DC", "Cuenta"})
        cuenta += porCodigo(r, QStringLiteral("Cliente"), QStringLiteral("Clientes"), QString::fromUtf8(c));
    return agruparCuatro(cuenta);
}

// The printers' own names, which another engine reads as header columns or
// does not know.
bool esNombreApagado(const QString& nombre, const OpcionesCabecera& o)
{
    // True means switched off. Both the fixed look-ups and campoDocumento ask this, so a name
    // switched off is left to the header's own columns.
    if (nombre == QLatin1String("Numero") || nombre == QLatin1String("Hora"))
        return !o.numeroYHora;
    if (nombre == QLatin1String("Numero (3 digitos)") || nombre == QLatin1String("Nombre Mesa"))
        return !o.nombresTicket;
    return nombre == QLatin1String("Nombre Empleado") && !o.nombreEmpleado;
}

// TicketBAI is on (tBai\Activar "1").
bool ticketBaiActivado()
{
    // Read from the settings on each call, so a change takes effect with the next element. Any
    // text other than "1" counts as off.
    return LeerConfiguracion(QStringLiteral("tBai"), QStringLiteral("Activar")) == QLatin1String("1");
}

// "F24 - 37": the legal series and number the document was issued under;
// nothing while it is not issued.
std::optional<QString> numeroLegal(const RegistrosCabecera& r)
{
    // Needs a header record that was found, as r.cabecera is used directly; TextoCampoCabecera
    // makes sure of it before campoDocumento runs. A null "NumeroE" is what marks a document as
    // not issued.
    if (!r.cabecera->hasField(QStringLiteral("NumeroE")))
        return std::nullopt;
    const QVariant numeroE = campoDe(r.cabecera, QStringLiteral("NumeroE"));
    if (numeroE.isNull())
        return std::nullopt;
    return FormatearValor(campoDe(r.cabecera, QStringLiteral("SerieE"))) + QStringLiteral(" - ")
           + QString::number(numeroE.toLongLong());
}

QString numeroDocumento(const RegistrosCabecera& r)
{
    // For sales invoices and sales tickets with a "NumeroE" column, the legal number comes first,
    // then the TicketBAI number, then "Borrador"; their internal number is not printed. Where the
    // column does not exist, control falls through to NumeroInterno at the end.
    const bool conSerie = r.fichero == QLatin1String("Facturas de Venta") || r.fichero == QLatin1String("Tickets de Venta");
    if (conSerie && r.cabecera->hasField(QStringLiteral("NumeroE"))) {
        if (const std::optional<QString> legal = numeroLegal(r))
            return *legal;
        if (const std::optional<QString> tbai = NumeroTicketBai(r))
            return *tbai;
        return QStringLiteral("Borrador");
    }
    // An issued rectifying invoice is known by its legal number. One not
    // issued yet is a draft under TicketBAI, where an invoice handed out
    // without its record would be one the office never hears of; without
    // TicketBAI it is known by its own number.
    if (r.fichero == kRectificativasVenta) {
        if (const std::optional<QString> legal = numeroLegal(r))
            return *legal;
        if (ticketBaiActivado())
            return QStringLiteral("Borrador");
    }
    return NumeroInterno(campoDe(r.cabecera, QStringLiteral("Numero")));
}

QString importeEnEuros(const RegistrosCabecera& r, bool desdeSuMoneda)
{
    const QVariant importe = campoDe(r.cabecera, QStringLiteral("Importe"));
    const int moneda = campoDe(r.cabecera, QStringLiteral("Moneda")).toInt();
    // Passing through the formatted text and back makes the conversion start from the figure as it
    // prints in its own currency, not from the raw double.
    double v = ConvertirTextoADouble(FormatearValor(importe.isNull() ? importe : QVariant(importe.toDouble()), moneda));
    // An amount held in the other currency is first brought to the main one,
    // so that the figure shown is the amount's own value in the other currency.
    if (desdeSuMoneda && (moneda == 1 || moneda == 2) && moneda != MonedaPrincipal)
        v = ImporteAMonedaPrincipal(AjustesCifrasEmpresa(), v, moneda);
    // The rate counts units of currency 1 for one of currency 2. With a rate of 100, 2500 in main
    // currency 1 prints as 25 in currency 2, and 25 in main currency 2 prints as 2500 in currency
    // 1.
    if (MonedaPrincipal == 1)
        return FormatearValor(QVariant(v / CambioMonedaSecundaria), 2);
    return FormatearValor(QVariant(v * CambioMonedaSecundaria), 1);
}

// The field that each name of the document reads; a header without it
// prints the empty text.
const QHash<QString, QString>& campoNecesario()
{
    // "Numero Pagina" and "Importe Parte" are not listed because they are worked out without
    // reading a header column.
    static const QHash<QString, QString> m = {
        {"Numero", "Numero"}, {"Numero (3 digitos)", "Numero"}, {"Hora", "Hora"},
        {"Tipo Portes", "Tipo Portes"}, {"Codigo Postal", "Codigo Postal"}, {"Importe", "Importe"},
        {"Importe en Letra", "Importe"}, {"Importe en Euros", "Importe"},
    };
    return m;
}

// The names that read the header record alone; empty when it was not found.
std::optional<QString> campoDocumento(const RegistrosCabecera& r, const QString& nombre, const OpcionesCabecera& o)
{
    // The two empty answers differ: nullopt means the name is not handled here and the caller goes
    // on searching, while an empty text means it is handled and prints nothing.
    if (esNombreApagado(nombre, o))
        return std::nullopt;
    auto campo = [&](const char* c) { return campoDe(r.cabecera, QString::fromUtf8(c)); };
    if (const auto it = campoNecesario().constFind(nombre);
        it != campoNecesario().cend() && !r.cabecera->hasField(it.value()))
        return QString();
    if (nombre == QLatin1String("Numero"))
        return numeroDocumento(r);
    if (nombre == QLatin1String("Numero (3 digitos)")) {
        const QString t = FormatearValor(campo("Numero"));
        // 1234 prints as "234", and 37 stays "37" without zeros in front.
        return t.size() > 3 ? t.right(3) : t;
    }
    if (nombre == QLatin1String("Hora")) {
        const QVariant h = campo("Hora");
        return h.isNull() ? QString() : h.toDateTime().time().toString(QStringLiteral("HH:mm:ss"));
    }
    // Only "P" prints PAGADOS; any other value, null included, prints DEBIDOS.
    if (nombre == QLatin1String("Tipo Portes"))
        return campo("Tipo Portes").toString() == QLatin1String("P") ? QStringLiteral("PAGADOS") : QStringLiteral("DEBIDOS");
    if (nombre == QLatin1String("Codigo Postal"))
        return FormatearValor(campo("Codigo Postal"), FormatoCincoCifras);
    if (nombre == QLatin1String("Numero Pagina"))
        return FormatearValor(QVariant(int(PaginaActual)));
    if (nombre == QLatin1String("Importe")) {
        const QVariant importe = campo("Importe");
        return importe.isNull() ? QString() : FormatearValor(QVariant(importe.toDouble()), campo("Moneda").toInt());
    }
    if (nombre == QLatin1String("Importe en Letra")) {
        const QVariant importe = campo("Importe");
        if (importe.isNull())
            return QString();
        return QLatin1Char('#') + ImporteEnLetra(importe.toDouble(), campo("Moneda").toInt()) + QLatin1Char('#');
    }
    if (nombre == QLatin1String("Importe en Euros"))
        return importeEnEuros(r, o.importeEnEurosDesdeSuMoneda);
    if (nombre == QLatin1String("Importe Parte")) {
        // The amount is worked out from the document's number, and only for a format on work
        // orders whose table exists in the open company; otherwise the element prints empty.
        const QString partes = QStringLiteral("Partes de Trabajo");
        if (r.fichero != partes || !BaseDatosEmpresaAbierta.isOpen() || !BaseDatosEmpresaAbierta.existeTabla(partes))
            return QString();
        return PrecioEnMonedaPrincipal(r.numeroDocumento, partes, QString());
    }
    return std::nullopt;
}

} // namespace

QString NumeroInterno(const QVariant& numero)
{
    // 2400037 gives "24/00037", and 123 is filled up to "0000123" and gives "00/00123". The two
    // cuts cover the whole number up to seven digits. A null counts as 0 and gives "00/00000".
    const QString siete = QStringLiteral("%1").arg(numero.toLongLong(), 7, 10, QLatin1Char('0'));
    return siete.left(2) + QLatin1Char('/') + siete.right(5);
}

std::optional<QString> NumeroTicketBai(const RegistrosCabecera& r)
{
    // Can be called without a header record, since campo then answers null. The stored value goes
    // through a whole number, so "00037" comes out as "37".
    const QVariant tbai = r.campo(QStringLiteral("NumFacturaTBAI"));
    if (!ticketBaiActivado() || tbai.isNull() || tbai.toString().isEmpty())
        return std::nullopt;
    return QString::number(tbai.toLongLong());
}

std::optional<QString> TablaCabeceraFormato(const QString& fichero)
{
    // A name that is no document class still works when the open company has a table spelt exactly
    // like it, letter case included. With nullopt no header record is opened, and only names that
    // need none can print.
    if (BuscarClaseDocumento(fichero))
        return CabeceraDocumento(fichero);
    if (!fichero.isEmpty() && BaseDatosEmpresaAbierta.isOpen()
        && BaseDatosEmpresaAbierta.existeTabla(fichero, Qt::CaseSensitive))
        return fichero;
    return std::nullopt;
}

RegistrosCabecera AbrirRegistrosCabecera(const QString& fichero, bool ticket, qint32 numero)
{
    // The other overload takes the table directly, for a caller that already knows it or wants
    // none.
    return AbrirRegistrosCabecera(fichero, ticket, numero, TablaCabeceraFormato(fichero));
}

RegistrosCabecera AbrirRegistrosCabecera(const QString& fichero, bool ticket, qint32 numero,
                                         const std::optional<QString>& tabla)
{
    RegistrosCabecera r;
    r.fichero = fichero;
    r.ticket = ticket;
    r.numeroDocumento = numero;
    dao::Database& bd = BaseDatosEmpresaAbierta;
    try {
        // Company and header are opened in separate try blocks, so a failure in one does not lose
        // the other. A table just opened stands on its first row, which is the one used for the
        // company.
        dao::Recordset empresa = bd.OpenRecordset(QStringLiteral("Datos Empresa"), dao::dbOpenTable);
        if (!empresa.Eof())
            r.empresa = empresa;
    } catch (const ErrorNumerado&) {
        // No company record: the company names print empty.
    }
    if (tabla) {
        try {
            dao::Recordset cabecera = bd.OpenRecordset(*tabla, dao::dbOpenTable);
            // The index must be set before Seek, which searches on it; index 0 is taken to be the
            // one on the document's number.
            cabecera.setIndex(0);
            cabecera.Seek(QStringLiteral("="), numero);
            // Stored only on a match, so a header that is present already stands on the document's
            // own record and later reads need no search.
            if (!cabecera.NoMatch())
                r.cabecera = cabecera;
        } catch (const ErrorNumerado&) {
            // No header record: the names that read it print empty.
        }
    }
    return r;
}

QVariant RegistrosCabecera::campo(const QString& nombre) const { return campoDe(cabecera, nombre); }

// Gives 0 when the header or its currency is absent, because a null QVariant converts to 0.
int RegistrosCabecera::moneda() const { return campo(QStringLiteral("Moneda")).toInt(); }

// Tries the sources in a fixed order and stops at the first that knows the name: company,
// pictures, loyalty balance, bank account, look-ups in master tables, names worked out from the
// header, and lastly the header's own columns. The company names come before any test of the
// header, so they print even when the document was not found.
TextoCampo TextoCampoCabecera(const RegistrosCabecera& r, const QString& nombreElemento, const OpcionesCabecera& o)
{
    TextoCampo t;
    // Two other spellings that a format may hold, one of them a letter short. Each is accepted
    // only with its own switch and then follows the path of the full name.
    const bool alias = (o.aliasRegMercantil && nombreElemento == QLatin1String("Reg. Mercantil Empresa"))
                       || (o.aliasRegistroMercantil && nombreElemento == QLatin1String("Registro Mercantil Empres"));
    const QString nombre = alias ? QStringLiteral("Registro Mercantil Empresa") : nombreElemento;
    try {
        if (const auto it = camposEmpresa().constFind(nombre); it != camposEmpresa().cend()) {
            const QVariant v = campoDe(r.empresa, it.value());
            t.texto = nombre == QLatin1String("Codigo Postal Empresa") && o.codigoPostalEmpresaCinco
                          ? FormatearValor(v, FormatoCincoCifras)
                          : FormatearValor(v);
            return t;
        }
        if (o.imagenes) {
            if (const std::optional<Busqueda> b = busquedaImagen(nombre)) {
                t.imagen = porCodigo(r, b->campoCodigo, b->tabla, b->campo);
                return t;
            }
        }
        if (o.saldoFidelizacion && nombre == QLatin1String("Saldo Fidelizacion")) {
            t.texto = saldoFidelizacion(r);
            return t;
        }
        if (o.cuentaBancaria && nombre == QLatin1String("CC Para Imprimir Cliente")) {
            t.texto = cuentaParaImprimir(r);
            return t;
        }
        std::optional<Busqueda> b = busquedaOpcional(nombre, o);
        // A name switched off must skip this table too: "Nombre Mesa" without nombresTicket then
        // goes on to a header column called that, if there is one.
        if (!b && !esNombreApagado(nombre, o))
            if (const auto it = busquedas().constFind(nombre); it != busquedas().cend())
                b = it.value();
        if (b) {
            t.texto = porCodigo(r, b->campoCodigo, b->tabla, b->campo);
            // Among the names looked up by code, this is the one marked as memo, so
            // CabeceraEnPagina cuts it into several lines and prints the others on one.
            t.memo = nombre == QLatin1String("Observaciones Obra");
            // Without a code the text is already empty and must stay so; the postal code branch
            // would otherwise format a number made from no text.
            const bool conCodigo = r.cabeceraEncontrada() && r.cabecera->hasField(b->campoCodigo);
            if (nombre == QLatin1String("Codigo Postal Cliente") || nombre == QLatin1String("Codigo Postal Proveedor")) {
                if (conCodigo)
                    t.texto = FormatearValor(QVariant(ConvertirTextoALong(t.texto)), FormatoCincoCifras);
            } else if (nombre == QLatin1String("Zona Cliente")) {
                // The zone takes two steps: the customer's row gives the zone's code, and this
                // second look-up changes it for the name in "Zonas".
                if (conCodigo)
                    t.texto = LeerCampoTabla(QStringLiteral("Zonas"), t.texto, QStringLiteral("Nombre"), true, true);
            } else if ((nombre == QLatin1String("Razon Social Cliente") && o.razonSocialCortada)
                       || nombre == QLatin1String("Nombre Empleado") || nombre == QLatin1String("Nombre Mesa")
                       || nombre == QLatin1String("Nombre Dependiente")) {
                // The customer's name is cut only where razonSocialCortada asks for it; employee,
                // table and "Dependiente" names are cut on each ticket.
                t.texto = cortar20SiTicket(r, t.texto);
            }
            // Comes after the cut to 20 characters, which the nine-character placeholders pass
            // whole, so the comparison still finds them.
            if (o.blanquearNinguno && seBlanquea(nombre))
                t.texto = blanqueado(t.texto);
            return t;
        }
        // What follows uses r.cabecera directly, so a document that was not found has to leave
        // here with the empty text.
        if (!r.cabeceraEncontrada())
            return t;
        // Even an empty answer ends the search: the element was recognised and has nothing to
        // print.
        if (const auto texto = campoDocumento(r, nombre, o)) {
            t.texto = *texto;
            return t;
        }
        // The last resort lets a format name a header column that no table above lists. The
        // column's type decides whether the text is wrapped as a memo.
        if (r.cabecera->hasField(nombre)) {
            t.texto = FormatearValor(campoDe(r.cabecera, nombre));
            t.memo = r.cabecera->FieldInfo(nombre).Type == dao::dbMemo;
        }
    } catch (const std::exception&) {
        // A value that cannot be read prints as the empty text.
        t = TextoCampo();
    }
    // A name that no source knows also arrives here with the empty text, so an unknown element in
    // a format does not stop the rest of the header.
    return t;
}

QStringList NombresCamposEmpresa()
{
    // The names come from the same array that camposEmpresa reads, so each one offered can be
    // printed. The alternative spellings accepted by TextoCampoCabecera are not offered.
    QStringList n;
    for (const auto& [nombre, campo] : kEmpresa)
        n << QString::fromUtf8(nombre);
    return n;
}

QStringList NombresCamposCliente()
{
    // Shared columns come first and the customer's own names after them. Names that depend on a
    // switch, such as "Titular Cliente" or "IBAN Banco Cliente", are not among them.
    QStringList n;
    for (const char* c : kComunesClienteProveedor)
        n << QString::fromUtf8(c) + QStringLiteral(" Cliente");
    for (const auto& [nombre, campo] : kSoloCliente)
        n << QString::fromUtf8(nombre);
    return n;
}

QStringList NombresCamposProveedor()
{
    // The name is built just as busquedas builds its key, with a blank before "Proveedor"; if the
    // two differed, an element offered here would find no look-up when printed.
    QStringList n;
    for (const char* c : kComunesClienteProveedor)
        n << QString::fromUtf8(c) + QStringLiteral(" Proveedor");
    return n;
}

} // namespace brv
