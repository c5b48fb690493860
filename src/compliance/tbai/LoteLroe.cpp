#include "compliance/tbai/LoteLroe.h"

#include "compliance/tbai/AjustesTbai.h"
#include "compliance/tbai/AlmacenTbai.h"
#include "compliance/tbai/RegistroTbai.h"
#include "compliance/tbai/encoding/Base64Coder.h"
#include "compliance/tbai/encoding/JsonConverter.h"
#include "core/ModGlobales.h"
#include "core/Dialogos.h"
#include "core/Reloj.h"
#include "core/modErrores.h"
#include "platform/Errores.h"
#include "platform/dao/Dao.h"
#include "platform/net/ConsultaHttp.h"
#include "platform/net/EnvioHttps.h"
#include "platform/xml/DocumentoXml.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <map>
#include <optional>

namespace brv {

namespace {

const QString kEspacio140 = QStringLiteral(
    "https://www.batuz.eus/fitxategiak/batuz/LROE/esquemas/LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AltaPeticion_V1_0_2.xsd");
const QString kEspacio240 = QStringLiteral(
    "https://www.batuz.eus/fitxategiak/batuz/LROE/esquemas/LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AltaPeticion_V1_0_2.xsd");

[[noreturn]] void fallarLote(const QString& texto) { throw ErrorNumerado(kErrorTbai, texto); }

QString textoMiembro(const QVariant& v) { return v.toString(); }

// A member of a dictionary that holds a dictionary.
const Dictionary& hijo(const Dictionary& d, const char* clave)
{
    const ObjetoDiccionario h = ComoDiccionario(d.Item(QString::fromLatin1(clave)));
    if (!h)
        fallarLote(QStringLiteral("La petición LROE no tiene «%1».").arg(QString::fromLatin1(clave)));
    return *h;
}

// The value a member stands for now: a column is read.
QString valorActual(const QVariant& v)
{
    if (v.metaType() == QMetaType::fromType<CampoReferencia>()) {
        const CampoReferencia c = v.value<CampoReferencia>();
        return c.leer ? c.leer().toString() : QString();
    }
    return v.toString();
}

// A column of the company's one row, read when it is asked for.
CampoReferencia columnaEmpresa(dao::Database bd, const QString& columna)
{
    return {[bd, columna]() mutable {
        QVariant v;
        bd.PrimeraFila(QStringLiteral("SELECT TOP 1 [") + columna + QStringLiteral("] FROM [Datos Empresa]"), {},
                       [&](const dao::FilaLeida& f) { v = f.value(0); });
        return v;
    }};
}

struct EmpresaLroe {
    QString anio;
    QString nif;
};

EmpresaLroe leerEmpresa(dao::Database& bd)
{
    EmpresaLroe e;
    bool nulos[2] = {true, true};
    const bool hay = bd.PrimeraFila(QStringLiteral("SELECT TOP 1 [Año], [NIF] FROM [Datos Empresa]"), {},
                                    [&](const dao::FilaLeida& f) {
                                        nulos[0] = f.esNulo(0);
                                        nulos[1] = f.esNulo(1);
                                        e.anio = f.texto(0).trimmed();
                                        e.nif = f.texto(1).trimmed();
                                    });
    if (!hay)
        fallarLote(QStringLiteral("No hay datos de la empresa: no se puede preparar el lote LROE."));
    if (nulos[0] || e.anio.isEmpty())
        fallarLote(QStringLiteral("La empresa no tiene año de ejercicio: no se puede preparar el lote LROE."));
    if (nulos[1] || e.nif.isEmpty())
        fallarLote(QStringLiteral("La empresa no tiene NIF: no se puede preparar el lote LROE."));
    return e;
}

// Model 140 for a natural person's income, 240 for a legal entity's
// invoices: the person type in force, the company's tax number deciding
// while none was chosen.
QString modeloDe(const AjustesTbai& a, const QString& nifEmpresa)
{
    return a.personaFisica(nifEmpresa) ? QStringLiteral("140") : QStringLiteral("240");
}

QString carpetaEspera(const dao::Database& bd, bool tickets)
{
    return CarpetaTbai(bd) + (tickets ? QStringLiteral("/Tickets") : QStringLiteral("/Facturas"));
}

// The activity heading a model 140 submission carries: up to seven digits.
void comprobarEpigrafe(const QString& modelo, const QString& epigrafe)
{
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,7}$"));
    if (modelo == QLatin1String("140") && !digitos.match(epigrafe).hasMatch())
        fallarLote(QStringLiteral("Para el modelo 140 hay que indicar el epígrafe de la actividad (hasta 7 cifras) en la "
                              "configuración de TicketBAI."));
}

bool esComodin(const QString& patron) { return patron.contains(QLatin1Char('*')) || patron.contains(QLatin1Char('?')); }

// ---------------------------------------------------------------- the answer

QString cabecera(const net::ResultadoHttp& r, const char* nombre)
{
    for (const auto& [n, v] : r.cabecerasRespuesta)
        if (n == nombre)
            return QString::fromUtf8(v).trimmed();
    return QString();
}

// A header name as an element of the answer's head file: the service's own
// "eus-" headers as they come (lower case), the rest in their usual form
// ("Date", "Content-Type").
QString nombreElemento(const QByteArray& cabeceraHttp)
{
    static const QRegularExpression valido(QStringLiteral("^[A-Za-z_][A-Za-z0-9._-]*$"));
    QString n = QString::fromLatin1(cabeceraHttp);
    if (!valido.match(n).hasMatch() || n.startsWith(QLatin1String("xml"), Qt::CaseInsensitive))
        return QString();
    if (n.startsWith(QLatin1String("eus-")))
        return n;
    QStringList partes = n.split(QLatin1Char('-'));
    for (QString& p : partes)
        if (!p.isEmpty())
            p[0] = p[0].toUpper();
    return partes.join(QLatin1Char('-'));
}

QByteArray cabeceraRespuestaXml(const net::ResultadoHttp& r)
{
    xml::DocumentoXml doc = xml::DocumentoXml::Nuevo(QStringLiteral("CabeceraRespuesta"));
    for (const auto& [n, v] : r.cabecerasRespuesta) {
        const QString elemento = nombreElemento(n);
        if (!elemento.isEmpty())
            doc.raiz().anadir(elemento, QString::fromUtf8(v).trimmed());
    }
    return doc.texto();
}

// What the office said of one record of the submission.
struct RegistroRespuesta {
    QString serie, numero, fecha, ticketBai;
    QString estado, codigo, descripcion;
};

// The root of the answer to a submission of that model, and its
// namespace, as its *AltaRespuesta schema names them.
QString raizRespuesta(const QString& modelo)
{
    return modelo == QLatin1String("140") ? QStringLiteral("LROEPF140IngresosConFacturaConSGAltaRespuesta")
                                          : QStringLiteral("LROEPJ240FacturasEmitidasConSGAltaRespuesta");
}
QString espacioRespuesta(const QString& modelo)
{
    return modelo == QLatin1String("140")
               ? QStringLiteral("https://www.batuz.eus/fitxategiak/batuz/LROE/esquemas/"
                                "LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AltaRespuesta_V1_0_2.xsd")
               : QStringLiteral("https://www.batuz.eus/fitxategiak/batuz/LROE/esquemas/"
                                "LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AltaRespuesta_V1_0_1.xsd");
}

QString textoEn(const xml::NodoXml& desde, const char* ruta)
{
    const xml::NodoXml n = desde.unico(QString::fromLatin1(ruta));
    return n ? n.texto().trimmed() : QString();
}

// The records of the answer's body where its schema puts them: the root of
// the model's answer in its namespace, its one Registros, each Registro
// there with its one Identificador and its one SituacionRegistro, these
// unqualified as the schema declares them. A body of another shape or
// namespace tells nothing of any record; an entry naming a value twice,
// nothing of that value. Nothing (no list) for a body that is not the
// model's answer; an empty list for an empty body or one that lists no record.
std::optional<std::vector<RegistroRespuesta>> registrosRespuesta(const QByteArray& cuerpo, const QString& modelo)
{
    std::vector<RegistroRespuesta> r;
    if (cuerpo.trimmed().isEmpty())
        return r;
    try {
        const xml::DocumentoXml doc = xml::DocumentoXml::DesdeTexto(cuerpo);
        if (doc.raiz().nombreLocal() != raizRespuesta(modelo) || doc.raiz().uriEspacio() != espacioRespuesta(modelo))
            return std::nullopt;
        const xml::NodoXml registros = doc.raiz().unico(QStringLiteral("Registros"));
        if (!registros.uriEspacio().isEmpty())
            return std::nullopt;
        for (const xml::NodoXml& reg : registros.hijos(QStringLiteral("Registro"))) {
            if (!reg.uriEspacio().isEmpty())
                continue;
            RegistroRespuesta e;
            const xml::NodoXml id = reg.unico(QStringLiteral("Identificador"));
            e.serie = textoEn(id, "IDFactura/SerieFactura");
            e.numero = textoEn(id, "IDFactura/NumFactura");
            e.fecha = textoEn(id, "IDFactura/FechaExpedicionFactura");
            e.ticketBai = textoEn(id, "TicketBai").simplified().remove(QLatin1Char(' '));
            // A record named by itself: its series and number are inside it.
            if (e.numero.isEmpty() && !e.ticketBai.isEmpty())
                try {
                    const xml::DocumentoXml tbai = xml::DocumentoXml::DesdeTexto(BytesFromBase64(e.ticketBai));
                    e.serie = textoEn(tbai.raiz(), "Factura/CabeceraFactura/SerieFactura");
                    e.numero = textoEn(tbai.raiz(), "Factura/CabeceraFactura/NumFactura");
                    e.fecha = textoEn(tbai.raiz(), "Factura/CabeceraFactura/FechaExpedicionFactura");
                } catch (const ErrorNumerado&) {
                    // Not a record: this entry is matched by its place.
                }
            const xml::NodoXml s = reg.unico(QStringLiteral("SituacionRegistro"));
            e.estado = textoEn(s, "EstadoRegistro");
            e.codigo = textoEn(s, "CodigoErrorRegistro");
            e.descripcion = textoEn(s, "DescripcionErrorRegistroES");
            r.push_back(e);
        }
    } catch (const ErrorNumerado&) {
        // A body that is not XML tells nothing of each record.
        return std::nullopt;
    }
    return r;
}

// The state a record is left in by the answer, and why.
struct Desenlace {
    QString estado = kTbaiPendiente;
    QString motivo;
};

QString errorRegistro(const RegistroRespuesta& e)
{
    QString t = e.codigo;
    if (!e.descripcion.isEmpty())
        t += (t.isEmpty() ? QString() : QStringLiteral(": ")) + e.descripcion;
    return t.isEmpty() ? e.estado : t;
}

const QString kSinEstado = QStringLiteral("La respuesta de Hacienda no indica el estado del registro.");

// The outcome of each record of a submission the office answered: accepted
// ("Correcto", or "AceptadoConErrores" with its errors kept), refused
// ("Incorrecto" or "Anulado": kept with the office's code and text, and
// never sent again), or still waiting (the submission failed or was
// refused whole, the answer gives the record no state, or a state that is
// none of the four its schema lists).
std::vector<Desenlace> desenlaces(const ParteLroe& parte, const QString& lote, const QString& modelo,
                                  const net::ResultadoHttp& http)
{
    const QString tipo = cabecera(http, "eus-bizkaia-n3-tipo-respuesta");
    const QString codigo = cabecera(http, "eus-bizkaia-n3-codigo-respuesta");
    const QString mensaje = cabecera(http, "eus-bizkaia-n3-mensaje-respuesta");
    QString general;
    if (!http.aceptado())
        general = http.descripcion;
    else if (tipo.isEmpty())
        general = QStringLiteral("La respuesta de Hacienda no es una respuesta LROE: no indica su tipo.");
    else
        general = QStringLiteral("LROE %1").arg(tipo);
    if (!codigo.isEmpty())
        general += QStringLiteral(" (%1)").arg(codigo);
    if (!mensaje.isEmpty())
        general += QStringLiteral(": ") + mensaje;

    std::vector<Desenlace> d(parte.registros.size());
    if (!http.aceptado() || tipo.isEmpty()) {
        for (Desenlace& x : d)
            x.motivo = general;
        return d;
    }
    const std::optional<std::vector<RegistroRespuesta>> leida = registrosRespuesta(http.cuerpo, modelo);
    if (!leida) {
        // An answer of another kind or namespace accepts nothing.
        for (Desenlace& x : d)
            x.motivo = general + QStringLiteral(": la respuesta de Hacienda no es la respuesta LROE del modelo ") + modelo
                       + QLatin1Char('.');
        return d;
    }
    const std::vector<RegistroRespuesta>& respuesta = *leida;
    std::vector<bool> usado(respuesta.size(), false);
    const bool porPosicion = respuesta.size() == parte.registros.size();
    for (size_t i = 0; i < parte.registros.size(); ++i) {
        const RegistroLroe& r = parte.registros[i];
        const RegistroRespuesta* e = nullptr;
        for (size_t k = 0; k < respuesta.size() && !e; ++k) {
            const RegistroRespuesta& c = respuesta[k];
            // Its series and number, and the year of its date where it gives one.
            const bool porId = !c.numero.isEmpty() && c.numero == QString::number(r.numeroE) && c.serie == r.serie
                               && (c.fecha.isEmpty() || c.fecha.right(4).toInt() == r.ejercicio);
            if (!usado[k] && porId) {
                e = &c;
                usado[k] = true;
            }
        }
        // Entries without an identifier we know stand in the order sent.
        if (!e && porPosicion && !usado[i] && respuesta[i].numero.isEmpty()) {
            e = &respuesta[i];
            usado[i] = true;
        }
        Desenlace& x = d[i];
        if (!e) {
            // A submission the office took whole, listing no record, took
            // each of its records; one that lists records tells only of those.
            if (tipo == QLatin1String("Correcto") && respuesta.empty()) {
                x.estado = kTbaiAceptado;
                x.motivo = QStringLiteral("Lote LROE ") + lote;
            } else {
                x.motivo = general + QStringLiteral(": ") + kSinEstado;
            }
        } else if (e->estado == QLatin1String("Correcto")) {
            x.estado = kTbaiAceptado;
            x.motivo = QStringLiteral("Lote LROE ") + lote;
        } else if (e->estado == QLatin1String("AceptadoConErrores")) {
            x.estado = kTbaiAceptado;
            x.motivo = QStringLiteral("Lote LROE %1, aceptado con errores: %2").arg(lote, errorRegistro(*e));
        } else if (e->estado.isEmpty()) {
            x.motivo = general + QStringLiteral(": ") + kSinEstado;
        } else if (e->estado == QLatin1String("Incorrecto") || e->estado == QLatin1String("Anulado")) {
            x.estado = kTbaiRechazado;
            x.motivo = QStringLiteral("LROE %1: %2").arg(e->estado, errorRegistro(*e));
        } else {
            x.motivo = QStringLiteral("%1: la respuesta de Hacienda da al registro el estado «%2», que no es de "
                                      "aceptación ni de rechazo; sigue pendiente de envío.")
                           .arg(general, e->estado);
        }
    }
    return d;
}


void crearCarpeta(const QString& ruta)
{
    if (!QDir().mkdir(ruta))
        fallarLote(QStringLiteral("No se ha podido crear la carpeta del lote LROE «%1».").arg(QDir::toNativeSeparators(ruta)));
}

// The send itself, on a thread of its own while the screen keeps painting.
net::ResultadoHttp enviarPost(const net::PeticionPost& post)
{
    net::ResultadoHttp r;
    if (QCoreApplication::instance())
        net::EsperarAtendiendoEventos([&] { r = net::EnviarPost(post); });
    else
        r = net::EnviarPost(post);
    return r;
}

bool loteEnCurso = false;

} // namespace

// ---------------------------------------------------------------- the request

ObjetoDiccionario PeticionLore(dao::Database& bd, const DatosEnvioLore& datos)
{
    const AjustesTbai ajustes = AjustesTbai::Leer();
    const EmpresaLroe empresa = leerEmpresa(bd);
    auto peticion = std::make_shared<Dictionary>();
    peticion->Add(QStringLiteral("FircheroFirma"), datos.certificado.isEmpty() ? ajustes.FicheroFirma : datos.certificado);
    // "ClaveFirma" is not part of it: the password stays in the sealed store.
    peticion->Add(QStringLiteral("ruta"), datos.carpeta);
    peticion->Add(QStringLiteral("NombreFichero"), datos.nombreFichero);
    peticion->Add(QStringLiteral("Epigrafe"), datos.epigrafe);
    peticion->Add(QStringLiteral("UrlEnvio"), datos.url);
    peticion->Add(QStringLiteral("Modelo"), datos.modelo);
    peticion->Add(QStringLiteral("Capitulo"), datos.capitulo);
    peticion->Add(QStringLiteral("Subcapitulo"), datos.subcapitulo);
    peticion->Add(QStringLiteral("Operacion"), datos.operacion);
    peticion->Add(QStringLiteral("apa"), datos.apartado);
    peticion->Add(QStringLiteral("Ejercicio"), datos.ejercicio);

    auto tavun = std::make_shared<Dictionary>();
    tavun->Add(QStringLiteral("con"), QStringLiteral("LROE"));
    tavun->Add(QStringLiteral("apa"), datos.apartado);
    auto inte = std::make_shared<Dictionary>();
    inte->Add(QStringLiteral("nif"), rellenarCeros(normalizarIdentificador(empresa.nif), 9).left(9));
    if (ajustes.personaFisica(empresa.nif)) {
        inte->Add(QStringLiteral("nrs"), ComoValor(columnaEmpresa(bd, QStringLiteral("NombreF"))));
        inte->Add(QStringLiteral("ap1"), ComoValor(columnaEmpresa(bd, QStringLiteral("1apellido"))));
        inte->Add(QStringLiteral("ap2"), ComoValor(columnaEmpresa(bd, QStringLiteral("2apellido"))));
    } else {
        inte->Add(QStringLiteral("nrs"), ComoValor(columnaEmpresa(bd, QStringLiteral("Razon Social"))));
    }
    tavun->Add(QStringLiteral("inte"), ComoValor(inte));
    auto drs = std::make_shared<Dictionary>();
    drs->Add(QStringLiteral("mode"), datos.modelo);
    drs->Add(QStringLiteral("ejer"), datos.ejercicio);
    tavun->Add(QStringLiteral("drs"), ComoValor(drs));
    peticion->Add(QStringLiteral("Tavun"), ComoValor(tavun));
    return peticion;
}

QString CarpetaLotesLroe(const dao::Database& bd, bool tickets)
{
    return CarpetaTbai(bd) + QStringLiteral("/Lore/") + (tickets ? QStringLiteral("Tickets") : QStringLiteral("Facturas"));
}

QString FicheroEnvioLroe(const QString& modelo)
{
    return QStringLiteral("TAVUNE_") + QString(modelo).replace(QLatin1Char('.'), QLatin1Char('_'))
           + QStringLiteral("_envio.xml");
}

// ---------------------------------------------------------------- files

void copiarFicherosPatron(const QString& patron, const QString& origen, const QString& destino, bool mover)
{
    copiarFicherosPatron(QStringList{patron}, origen, destino, mover);
}

void copiarFicherosPatron(const QStringList& patrones, const QString& origen, const QString& destino, bool mover)
{
    // Names as the file system of the records' first home compares them:
    // without regard to letter case. Exact names are looked up, patterns matched.
    QSet<QString> exactos;
    QList<QRegularExpression> comodines;
    for (const QString& p : patrones) {
        if (esComodin(p))
            comodines << QRegularExpression(QRegularExpression::wildcardToRegularExpression(p),
                                            QRegularExpression::CaseInsensitiveOption);
        else
            exactos.insert(p.toLower());
    }
    const QStringList nombres = QDir(origen).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& nombre : nombres) {
        bool coincide = exactos.contains(nombre.toLower());
        for (qsizetype i = 0; !coincide && i < comodines.size(); ++i)
            coincide = comodines[i].match(nombre).hasMatch();
        if (!coincide)
            continue;
        const QString de = origen + QLatin1Char('/') + nombre;
        const QString a = destino + QLatin1Char('/') + nombre;
        if (QFileInfo::exists(a))
            fallarLote(QStringLiteral("No se copia «%1»: ya hay un fichero con ese nombre en «%2».")
                       .arg(nombre, QDir::toNativeSeparators(destino)));
        QFile f(de);
        if (!f.copy(a))
            fallarLote(QStringLiteral("No se ha podido copiar «%1» a «%2»: %3")
                       .arg(nombre, QDir::toNativeSeparators(destino), f.errorString()));
        if (QFileInfo(a).size() != QFileInfo(de).size()) {
            QFile::remove(a);
            fallarLote(QStringLiteral("La copia de «%1» no ha quedado entera.").arg(nombre));
        }
        if (mover && !QFile::remove(de))
            fallarLote(QStringLiteral("No se ha podido quitar «%1» de «%2».").arg(nombre, QDir::toNativeSeparators(origen)));
    }
}

// ---------------------------------------------------------------- the submissions

PartesLroe::PartesLroe(const Dictionary& peticion)
{
    modelo_ = textoMiembro(peticion.Item(QStringLiteral("Modelo")));
    const bool fisica = modelo_ == QLatin1String("140");
    const QString epigrafe = textoMiembro(peticion.Item(QStringLiteral("Epigrafe")));
    comprobarEpigrafe(modelo_, epigrafe);
    ruta_ = textoMiembro(peticion.Item(QStringLiteral("ruta")));
    capitulo_ = textoMiembro(peticion.Item(QStringLiteral("Capitulo")));
    subcapitulo_ = textoMiembro(peticion.Item(QStringLiteral("Subcapitulo")));
    operacion_ = textoMiembro(peticion.Item(QStringLiteral("Operacion")));
    const Dictionary& inte = hijo(hijo(peticion, "Tavun"), "inte");
    nif_ = valorActual(inte.Item(QStringLiteral("nif")));
    nombre_ = valorActual(inte.Item(QStringLiteral("nrs")));
    if (fisica)
        nombre_ = valorActual(inte.Item(QStringLiteral("ap1"))) + QLatin1Char(' ')
                  + valorActual(inte.Item(QStringLiteral("ap2"))) + QLatin1Char(' ') + nombre_;
    nombre_ = nombre_.simplified().left(120);
    grupo_ = fisica ? "Ingresos" : "FacturasEmitidas";
    abre_ = fisica ? "<Ingreso><TicketBai>" : "<FacturaEmitida><TicketBai>";
    // The heading is digits only (checked above): nothing in it to escape.
    cierra_ = fisica ? "</TicketBai><Renta><DetalleRenta><Epigrafe>" + epigrafe.toLatin1()
                           + "</Epigrafe></DetalleRenta></Renta></Ingreso>"
                     : QByteArray("</TicketBai></FacturaEmitida>");
}

void PartesLroe::anadir(const RegistroLroe& registro, QByteArrayView firmado)
{
    // One submission open per year; a full one gives way to a new one.
    auto abierta = abiertas_.find(registro.ejercicio);
    if (abierta == abiertas_.end() || partes_[abierta->second].registros.size() >= size_t(kMaximoRegistrosLroe)) {
        abrir(registro.ejercicio);
        abierta = abiertas_.insert_or_assign(registro.ejercicio, partes_.size() - 1).first;
    }
    ParteLroe& p = partes_[abierta->second];
    if (p.registros.empty()) {
        // Room for a full submission of records like the first: only what is
        // written is ever touched, and the text is never moved as it grows.
        const qsizetype porRegistro = (firmado.size() + 2) / 3 * 4 + abre_.size() + cierra_.size();
        p.peticion.reserve(p.peticion.size() + porRegistro * kMaximoRegistrosLroe * 5 / 4);
    }
    p.registros.push_back(registro);
    p.peticion.append(abre_);
    Base64Anadir(p.peticion, firmado);
    p.peticion.append(cierra_);
}

void PartesLroe::abrir(int ejercicio)
{
    const bool fisica = modelo_ == QLatin1String("140");
    xml::DocumentoXml doc = xml::DocumentoXml::Nuevo(
        fisica ? QStringLiteral("LROEPF140IngresosConFacturaConSGAltaPeticion")
               : QStringLiteral("LROEPJ240FacturasEmitidasConSGAltaPeticion"),
        fisica ? kEspacio140 : kEspacio240, fisica ? QStringLiteral("lrpficfcsgap") : QStringLiteral("lrpjfecsgap"));
    xml::NodoXml cab = doc.raiz().anadir(QStringLiteral("Cabecera"));
    cab.anadir(QStringLiteral("Modelo"), modelo_);
    cab.anadir(QStringLiteral("Capitulo"), capitulo_);
    cab.anadir(QStringLiteral("Subcapitulo"), subcapitulo_);
    cab.anadir(QStringLiteral("Operacion"), operacion_);
    cab.anadir(QStringLiteral("Version"), QStringLiteral("1.0"));
    cab.anadir(QStringLiteral("Ejercicio"), QString::number(ejercicio));
    xml::NodoXml obligado = cab.anadir(QStringLiteral("ObligadoTributario"));
    obligado.anadir(QStringLiteral("NIF"), nif_);
    obligado.anadir(QStringLiteral("ApellidosNombreRazonSocial"), nombre_);
    doc.raiz().anadir(QString::fromLatin1(grupo_));
    // The records go in as written bytes between the head and the tail of
    // this document: Base64 needs no escaping, and a submission of a
    // thousand records is not built node by node.
    const QByteArray texto = doc.texto();
    const QByteArray vacio = "<" + grupo_ + "/>";
    const qsizetype donde = texto.lastIndexOf(vacio);
    if (donde < 0)
        fallarLote(QStringLiteral("No se ha podido escribir la petición LROE."));
    ParteLroe p;
    p.ejercicio = ejercicio;
    p.carpeta = partes_.empty() ? ruta_ : ruta_ + QStringLiteral("_%1").arg(partes_.size() + 1);
    p.peticion.append(texto.constData(), donde).append('<').append(grupo_).append('>');
    partes_.push_back(std::move(p));
    colas_.push_back("</" + grupo_ + ">" + texto.mid(donde + vacio.size()));
}

std::vector<ParteLroe> PartesLroe::terminar()
{
    for (size_t k = 0; k < partes_.size(); ++k)
        partes_[k].peticion.append(colas_[k]);
    colas_.clear();
    abiertas_.clear();
    return std::move(partes_);
}

std::vector<ParteLroe> PrepararPartesLroe(dao::Database& bd, bool tickets, const Dictionary& peticion)
{
    PartesLroe partes(peticion);
    // A day of tickets passes through here: each signed record is taken as
    // the bytes the store holds and written into its submission at once.
    // The invoices' batch takes both invoice kinds.
    const QString claseFactura = tickets ? kClaseTicketsTbai : kClaseRectificativasTbai;
    bd.CadaFila(QStringLiteral("SELECT [ID], [Clase], [Numero], [SerieE], [NumeroE], [FechaExpedicion], "
                               "[RegistroFirmado] FROM [RegistrosTbai] WHERE [Estado]=? AND [Clase] IN (?, ?) "
                               "AND [Territorio]=? ORDER BY [ID]"),
                {kTbaiPendiente, tickets ? kClaseTicketsTbai : kClaseFacturasTbai, claseFactura,
                 int(firma::Territorio::Bizkaia)},
                [&](const dao::FilaLeida& f) {
                    RegistroLroe x;
                    x.id = qint32(f.doble(0));
                    x.clase = f.texto(1);
                    x.numero = qint32(f.doble(2));
                    x.serie = f.texto(3);
                    x.numeroE = qint32(f.doble(4));
                    x.ejercicio = f.texto(5).right(4).toInt();  // "dd-mm-yyyy"
                    partes.anadir(x, f.textoUtf8(6));
                });
    return partes.terminar();
}

// ---------------------------------------------------------------- the batch

ResultadoLroe enviarLore(dao::Database& bd, bool tickets, const DatosEnvioLore& datos,
                         const firma::LibreriaFirma& libreria)
{
    const ObjetoDiccionario peticion = PeticionLore(bd, datos);
    const std::vector<ParteLroe> partes = PrepararPartesLroe(bd, tickets, *peticion);
    ResultadoLroe r;
    if (partes.empty())
        return r;
    for (const QString& c :
         {CarpetaTbai(bd) + QStringLiteral("/Lore"), CarpetaLotesLroe(bd, true), CarpetaLotesLroe(bd, false)})
        if (!QDir().mkpath(c))
            fallarLote(QStringLiteral("No se ha podido crear la carpeta «%1».").arg(QDir::toNativeSeparators(c)));
    // A batch of the same second would take the folder of the one before:
    // it stops here, before anything is sent or moved.
    for (const ParteLroe& p : partes)
        if (QFileInfo::exists(p.carpeta))
            fallarLote(QStringLiteral("Ya hay un lote LROE «%1» hecho en este mismo segundo; vuelva a intentarlo en un "
                                  "momento.")
                       .arg(QFileInfo(p.carpeta).fileName()));

    const Dictionary& tavun = hijo(*peticion, "Tavun");
    const ObjetoDiccionario drs = ComoDiccionario(tavun.Item(QStringLiteral("drs")));
    const QString espera = carpetaEspera(bd, tickets);
    int sinEnviar = 0;
    for (const ParteLroe& p : partes)
        sinEnviar += int(p.registros.size());

    const AjustesTbai ajustes = AjustesTbai::Leer();
    UsarCertificadoTbai(ajustes, [&](const firma::Certificado& certificado, const QString&) {
        for (const ParteLroe& p : partes) {
            const QString lote = QFileInfo(p.carpeta).fileName();
            crearCarpeta(p.carpeta);
            for (const char* sub : {"xml", "Envio", "Respuesta"})
                crearCarpeta(p.carpeta + QLatin1Char('/') + QString::fromLatin1(sub));
            r.carpetas << p.carpeta;
            if (!xml::EscribirFicheroEntero(p.carpeta + QStringLiteral("/Envio/") + FicheroEnvioLroe(datos.modelo),
                                            p.peticion))
                fallarLote(QStringLiteral("No se ha podido escribir el envío del lote LROE «%1».").arg(lote));

            drs->setItem(QStringLiteral("ejer"), QString::number(p.ejercicio));
            net::PeticionPost post;
            post.url = QUrl(datos.url, QUrl::StrictMode);
            post.cuerpo = p.peticion;
            post.comprimirGzip = true;
            post.tipoContenido = "application/octet-stream";
            post.cabeceras = {{"eus-bizkaia-n3-version", "1.0"},
                              {"eus-bizkaia-n3-content-type", "application/xml"},
                              {"eus-bizkaia-n3-data", JsonFromValue(peticion->Item(QStringLiteral("Tavun"))).toUtf8()}};
            post.identidad = certificado.identidad();
            post.ficheroCA = libreria.AutoridadesServidor;
            post.segundosConexion = libreria.SegundosConexion;
            post.segundosSinAvance = libreria.SegundosSinAvance;
            post.segundosTotal = libreria.SegundosTotal;
            const net::ResultadoHttp http = enviarPost(post);
            r.enviados += int(p.registros.size());
            sinEnviar -= int(p.registros.size());

            if (http.respondido) {
                const QString respuesta = p.carpeta + QStringLiteral("/Respuesta/") + lote;
                if (!xml::EscribirFicheroEntero(respuesta + QStringLiteral("_respuesta.xml"), cabeceraRespuestaXml(http))
                    || (!http.cuerpo.isEmpty()
                        && !xml::EscribirFicheroEntero(respuesta + QStringLiteral("_body_respuesta.xml"), http.cuerpo)))
                    fallarLote(QStringLiteral("No se ha podido guardar la respuesta del lote LROE «%1».").arg(lote));
            }
            const std::vector<Desenlace> d = desenlaces(p, lote, datos.modelo, http);
            QStringList aceptados;
            bd.Transaccion([&] {
                for (size_t i = 0; i < p.registros.size(); ++i)
                    AnotarEnvioTbai(bd, p.registros[i].id, d[i].estado, d[i].motivo);
            });
            for (size_t i = 0; i < p.registros.size(); ++i) {
                const RegistroLroe& registro = p.registros[i];
                const QString texto = QStringLiteral("Lote %1, %2: %3")
                                          .arg(lote, TextoDocumentoTbai(registro.clase, registro.numero), d[i].motivo);
                if (d[i].estado == kTbaiAceptado) {
                    ++r.aceptados;
                    const QString n = QFileInfo(RutaRegistroTbai(bd, registro.clase, registro.numero)).fileName();
                    aceptados << n << n + QStringLiteral("_signed.xml");
                } else if (d[i].estado == kTbaiRechazado) {
                    ++r.rechazados;
                    r.rechazos << texto;
                } else {
                    ++r.pendientes;
                    if (r.motivo.isEmpty())
                        r.motivo = texto;
                }
            }
            // The accepted records leave the waiting folder for the batch's own.
            if (!aceptados.isEmpty())
                copiarFicherosPatron(aceptados, espera, p.carpeta + QStringLiteral("/xml"), true);
            if (!http.aceptado())
                break;  // the office is not taking submissions now: the rest waits, in order
        }
    });
    r.pendientes += sinEnviar;
    return r;
}

ResultadoLroe prepararLore(dao::Database& bd, bool tickets, const firma::LibreriaFirma& libreria)
{
    if (loteEnCurso)
        fallarLote(QStringLiteral("Ya se está enviando un lote LROE: espere a que termine."));
    loteEnCurso = true;
    struct Fin {
        ~Fin() { loteEnCurso = false; }
    } fin;

    const AjustesTbai ajustes = AjustesTbai::Leer();
    const EmpresaLroe empresa = leerEmpresa(bd);
    if (!ajustes.hayCertificado())
        fallarLote(QStringLiteral("No hay ningún certificado de firma con el que enviar el lote LROE.\n")
                   + LugarCertificadoTbai());
    DatosEnvioLore datos;
    datos.certificado = ajustes.FicheroFirma;
    datos.modelo = modeloDe(ajustes, empresa.nif);
    datos.nombreFichero = QStringLiteral("TAVUNE_") + QString(datos.modelo).replace(QLatin1Char('.'), QLatin1Char('_'));
    datos.epigrafe = ajustes.Epigrafe;
    comprobarEpigrafe(datos.modelo, datos.epigrafe);
    datos.url = urlTbai(ajustes, QStringLiteral("Alta"));
    datos.ejercicio = empresa.anio;
    datos.carpeta = CarpetaLotesLroe(bd, tickets) + QLatin1Char('/') + Ahora().toString(QStringLiteral("ddMMyyyyHHmmss"));

    // The record files are on disk before any of them moves to a batch.
    EscribirFicherosTbai(bd);
    return enviarLore(bd, tickets, datos, libreria);
}

ResultadoLroe EjecutarLoteLroe(dao::Database& bd, bool tickets, const firma::LibreriaFirma& libreria, bool avisar)
{
    ResultadoLroe r;
    try {
        r = prepararLore(bd, tickets, libreria);
        QStringList partes;
        if (r.rechazados > 0)
            partes << QStringLiteral("Hacienda ha rechazado %1 registros del lote LROE; quedan guardados con su motivo "
                                     "en el histórico de envíos TicketBAI y no se vuelven a enviar:\n%2")
                          .arg(r.rechazados)
                          .arg(r.rechazos.join(QLatin1Char('\n')));
        if (r.pendientes > 0)
            partes << QStringLiteral("El lote LROE no se ha aceptado entero: quedan %1 registros pendientes, que irán en "
                                     "el próximo lote.\n%2")
                          .arg(r.pendientes)
                          .arg(r.motivo);
        if (!partes.isEmpty())
            throw ErrorNumerado(kErrorTbai, partes.join(QStringLiteral("\n\n")));
        if (avisar && r.enviados == 0)
            Mensaje(tickets ? QStringLiteral("No hay tickets pendientes de enviar.")
                            : QStringLiteral("No hay facturas pendientes de enviar."));
        else if (avisar)
            Mensaje(QStringLiteral("Lote LROE enviado: %1 registros aceptados.").arg(r.aceptados));
    } catch (const std::exception& e) {
        MostrarError(e);
    }
    return r;
}

void ServicioLroeEmpresa::prepararLore(bool tickets) { EjecutarLoteLroe(BaseDatosEmpresaAbierta, tickets, libreria, false); }

void RegistrarLroe()
{
    static ServicioLroeEmpresa servicio;
    RegistrarServicioLroe(&servicio);
}

} // namespace brv
