// The header names of the print-format catalogue (CamposDocumento.h).

#include "printing/CamposDocumento.h"

#include "core/ModClaves.h"
#include "core/ModGlobales.h"
#include "core/modFormatos.h"
#include "core/modImporteVencimientos.h"
#include "platform/settings/Configuracion.h"
#include "printing/TotalesEmpresaAbierta.h"
#include "printing/modImportes.h"
#include "schema/ClasesDocumento.h"

#include <QHash>

namespace brv {
namespace {

constexpr int FormatoCincoCifras = 99;

// A field of a positioned record; null when the record or the field is missing.
QVariant campoDe(const std::optional<dao::Recordset>& rs, const QString& campo)
{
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
    return r.ticket && texto.size() > 20 ? texto.left(20) : texto;
}

// A master record's field through the code that the header holds.
QString porCodigo(const RegistrosCabecera& r, const QString& campoCodigo, const QString& tabla, const QString& campo)
{
    if (!r.cabeceraEncontrada() || !r.cabecera->hasField(campoCodigo))
        return QString();
    return LeerCampoTabla(tabla, FormatearValor(campoDe(r.cabecera, campoCodigo)), campo, false, false);
}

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
        for (const char* c : kComunesClienteProveedor) {
            const QString campo = QString::fromUtf8(c);
            b.insert(campo + QStringLiteral(" Cliente"), {QStringLiteral("Cliente"), cli, campo});
            b.insert(campo + QStringLiteral(" Proveedor"), {QStringLiteral("Proveedor"), pro, campo});
        }
        for (const auto& [nombre, campo] : kSoloCliente)
            b.insert(QString::fromUtf8(nombre), {QStringLiteral("Cliente"), cli, QString::fromUtf8(campo)});
        b.insert(QStringLiteral("Nombre Caja"), {QStringLiteral("Caja"), QStringLiteral("Cajas"), QStringLiteral("Nombre")});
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

// The look-ups that only some engines know, by the switch that turns them on.
std::optional<Busqueda> busquedaOpcional(const QString& nombre, const OpcionesCabecera& o)
{
    if (o.titularCliente && nombre == QLatin1String("Titular Cliente"))
        return Busqueda{QStringLiteral("Cliente"), QStringLiteral("Clientes"), QStringLiteral("Titular")};
    if (o.obra && nombre == QLatin1String("Nombre Obra"))
        return Busqueda{QStringLiteral("Obra"), QStringLiteral("Obras"), QStringLiteral("Nombre")};
    if (o.obra && nombre == QLatin1String("Observaciones Obra"))
        return Busqueda{QStringLiteral("Obra"), QStringLiteral("Obras"), QStringLiteral("Observaciones")};
    return std::nullopt;
}

// The printers' own names, which another engine reads as header columns.
bool esNombreImpresora(const QString& nombre)
{
    return nombre == QLatin1String("Numero") || nombre == QLatin1String("Numero (3 digitos)")
           || nombre == QLatin1String("Hora") || nombre == QLatin1String("Nombre Mesa");
}

QString numeroDocumento(const RegistrosCabecera& r)
{
    const bool conSerie = r.fichero == QLatin1String("Facturas de Venta") || r.fichero == QLatin1String("Tickets de Venta");
    if (conSerie && r.cabecera->hasField(QStringLiteral("NumeroE"))) {
        const QVariant numeroE = campoDe(r.cabecera, QStringLiteral("NumeroE"));
        if (!numeroE.isNull())
            return FormatearValor(campoDe(r.cabecera, QStringLiteral("SerieE"))) + QStringLiteral(" - ")
                   + QString::number(numeroE.toLongLong());
        const QVariant tbai = campoDe(r.cabecera, QStringLiteral("NumFacturaTBAI"));
        if (LeerConfiguracion(QStringLiteral("tBai"), QStringLiteral("Activar")) == QLatin1String("1") && !tbai.isNull()
            && !tbai.toString().isEmpty())
            return QString::number(tbai.toLongLong());
        return QStringLiteral("Borrador");
    }
    const QString siete = QStringLiteral("%1").arg(campoDe(r.cabecera, QStringLiteral("Numero")).toLongLong(), 7, 10,
                                                   QLatin1Char('0'));
    return siete.left(2) + QLatin1Char('/') + siete.right(5);
}

QString importeEnEuros(const RegistrosCabecera& r, bool desdeSuMoneda)
{
    const QVariant importe = campoDe(r.cabecera, QStringLiteral("Importe"));
    const int moneda = campoDe(r.cabecera, QStringLiteral("Moneda")).toInt();
    double v = ConvertirTextoADouble(FormatearValor(importe.isNull() ? importe : QVariant(importe.toDouble()), moneda));
    // An amount held in the other currency is first brought to the main one,
    // so that the figure shown is the amount's own value in the other currency.
    if (desdeSuMoneda && (moneda == 1 || moneda == 2) && moneda != MonedaPrincipal)
        v = ImporteAMonedaPrincipal(AjustesCifrasEmpresa(), v, moneda);
    if (MonedaPrincipal == 1)
        return FormatearValor(QVariant(v / CambioMonedaSecundaria), 2);
    return FormatearValor(QVariant(v * CambioMonedaSecundaria), 1);
}

// The field that each name of the document reads; a header without it
// prints the empty text.
const QHash<QString, QString>& campoNecesario()
{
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
    if (!o.nombresImpresora && esNombreImpresora(nombre))
        return std::nullopt;
    auto campo = [&](const char* c) { return campoDe(r.cabecera, QString::fromUtf8(c)); };
    if (const auto it = campoNecesario().constFind(nombre);
        it != campoNecesario().cend() && !r.cabecera->hasField(it.value()))
        return QString();
    if (nombre == QLatin1String("Numero"))
        return numeroDocumento(r);
    if (nombre == QLatin1String("Numero (3 digitos)")) {
        const QString t = FormatearValor(campo("Numero"));
        return t.size() > 3 ? t.right(3) : t;
    }
    if (nombre == QLatin1String("Hora")) {
        const QVariant h = campo("Hora");
        return h.isNull() ? QString() : h.toDateTime().time().toString(QStringLiteral("HH:mm:ss"));
    }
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
        const QString partes = QStringLiteral("Partes de Trabajo");
        if (r.fichero != partes || !BaseDatosEmpresaAbierta.isOpen() || !BaseDatosEmpresaAbierta.existeTabla(partes))
            return QString();
        return PrecioEnMonedaPrincipal(r.numeroDocumento, partes, QString());
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> TablaCabeceraFormato(const QString& fichero)
{
    if (BuscarClaseDocumento(fichero))
        return CabeceraDocumento(fichero);
    if (!fichero.isEmpty() && BaseDatosEmpresaAbierta.isOpen()
        && BaseDatosEmpresaAbierta.existeTabla(fichero, Qt::CaseSensitive))
        return fichero;
    return std::nullopt;
}

RegistrosCabecera AbrirRegistrosCabecera(const QString& fichero, bool ticket, qint32 numero)
{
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
        dao::Recordset empresa = bd.OpenRecordset(QStringLiteral("Datos Empresa"), dao::dbOpenTable);
        if (!empresa.Eof())
            r.empresa = empresa;
    } catch (const ErrorNumerado&) {
        // No company record: the company names print empty.
    }
    if (tabla) {
        try {
            dao::Recordset cabecera = bd.OpenRecordset(*tabla, dao::dbOpenTable);
            cabecera.setIndex(0);
            cabecera.Seek(QStringLiteral("="), numero);
            if (!cabecera.NoMatch())
                r.cabecera = cabecera;
        } catch (const ErrorNumerado&) {
            // No header record: the names that read it print empty.
        }
    }
    return r;
}

QVariant RegistrosCabecera::campo(const QString& nombre) const { return campoDe(cabecera, nombre); }

int RegistrosCabecera::moneda() const { return campo(QStringLiteral("Moneda")).toInt(); }

TextoCampo TextoCampoCabecera(const RegistrosCabecera& r, const QString& nombreElemento, const OpcionesCabecera& o)
{
    TextoCampo t;
    const bool alias = o.aliasRegistroMercantil && (nombreElemento == QLatin1String("Reg. Mercantil Empresa")
                                                    || nombreElemento == QLatin1String("Registro Mercantil Empres"));
    const QString nombre = alias ? QStringLiteral("Registro Mercantil Empresa") : nombreElemento;
    try {
        if (const auto it = camposEmpresa().constFind(nombre); it != camposEmpresa().cend()) {
            const QVariant v = campoDe(r.empresa, it.value());
            t.texto = nombre == QLatin1String("Codigo Postal Empresa") ? FormatearValor(v, FormatoCincoCifras)
                                                                       : FormatearValor(v);
            return t;
        }
        if (const std::optional<Busqueda> b = busquedaOpcional(nombre, o)) {
            t.texto = porCodigo(r, b->campoCodigo, b->tabla, b->campo);
            t.memo = nombre == QLatin1String("Observaciones Obra");
            return t;
        }
        if (const auto it = busquedas().constFind(nombre);
            it != busquedas().cend() && (o.nombresImpresora || !esNombreImpresora(nombre))) {
            const Busqueda& b = it.value();
            t.texto = porCodigo(r, b.campoCodigo, b.tabla, b.campo);
            if (nombre == QLatin1String("Codigo Postal Cliente") || nombre == QLatin1String("Codigo Postal Proveedor")) {
                if (r.cabeceraEncontrada() && r.cabecera->hasField(b.campoCodigo))
                    t.texto = FormatearValor(QVariant(ConvertirTextoALong(t.texto)), FormatoCincoCifras);
            } else if (nombre == QLatin1String("Zona Cliente")) {
                if (r.cabeceraEncontrada() && r.cabecera->hasField(b.campoCodigo))
                    t.texto = LeerCampoTabla(QStringLiteral("Zonas"), t.texto, QStringLiteral("Nombre"), true, true);
            } else if (nombre == QLatin1String("Razon Social Cliente") || nombre == QLatin1String("Nombre Empleado")
                       || nombre == QLatin1String("Nombre Mesa")) {
                t.texto = cortar20SiTicket(r, t.texto);
            }
            return t;
        }
        if (!r.cabeceraEncontrada())
            return t;
        if (const auto texto = campoDocumento(r, nombre, o)) {
            t.texto = *texto;
            return t;
        }
        if (r.cabecera->hasField(nombre)) {
            t.texto = FormatearValor(campoDe(r.cabecera, nombre));
            t.memo = r.cabecera->FieldInfo(nombre).Type == dao::dbMemo;
        }
    } catch (const std::exception&) {
        // A value that cannot be read prints as the empty text.
        t = TextoCampo();
    }
    return t;
}

QStringList NombresCamposEmpresa()
{
    QStringList n;
    for (const auto& [nombre, campo] : kEmpresa)
        n << QString::fromUtf8(nombre);
    return n;
}

QStringList NombresCamposCliente()
{
    QStringList n;
    for (const char* c : kComunesClienteProveedor)
        n << QString::fromUtf8(c) + QStringLiteral(" Cliente");
    for (const auto& [nombre, campo] : kSoloCliente)
        n << QString::fromUtf8(nombre);
    return n;
}

QStringList NombresCamposProveedor()
{
    QStringList n;
    for (const char* c : kComunesClienteProveedor)
        n << QString::fromUtf8(c) + QStringLiteral(" Proveedor");
    return n;
}

} // namespace brv
