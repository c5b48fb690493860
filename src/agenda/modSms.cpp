/*
 * Sends a text through one of two SMS gateways and asks for the account's balance. EnviarSms and
 * PedirSaldoSms take the same path: ServidorSms gives the address, the gateway's own builder makes
 * the request, ConsultarPasarelaSms sends it, and the matching reader interprets the answer. The
 * labsMobile flag of CuentaSms chooses address, builder and reader, so it must suit the account's
 * user name. The other functions count a text's messages and prepare telephone numbers.
 */
#include "agenda/modSms.h"

#include "platform/settings/Configuracion.h"
#include "platform/xml/DocumentoXml.h"

namespace brv {

namespace {

const QString kRespuestaIlegible = QStringLiteral("La respuesta de la pasarela de SMS no se puede leer.");

// The element under LabsMobile's top-level "response", when the answer is
// a document of that shape and names it once.
std::optional<QString> valorLabsMobile(const net::ResultadoHttp& r, const QString& nombre)
{
    if (!r.aceptado())
        return std::nullopt;
    // An exception while the body is read, as for text that is not XML, becomes "no value", so the
    // callers have a single failure to handle.
    try {
        const xml::DocumentoXml doc = xml::DocumentoXml::DesdeTexto(r.cuerpo);
        const xml::NodoXml raiz = doc.raiz();
        if (!raiz || raiz.nombreLocal() != QLatin1String("response"))
            return std::nullopt;
        const xml::NodoXml nodo = raiz.unico(nombre);
        if (!nodo)
            return std::nullopt;
        return nodo.texto().trimmed();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

ContadoresSms ContarSms(int longitud)
{
    ContadoresSms c;
    if (longitud <= 160) {
        c.caracteres = longitud;
        c.restantes = 160 - longitud;
    } else {
        const int exceso = longitud - 160;
        // Adding 152 rounds up: 161 characters exceed by 1, and 153 / 153 adds one message, making
        // two, with 1 character in the last and 152 left.
        c.mensajes = 1 + (exceso + 152) / 153;
        // A remainder of 0 means a full last message, not an empty one: 313 characters exceed by
        // 153, giving two messages, 153 used and 0 left.
        c.caracteres = exceso % 153 == 0 ? 153 : exceso % 153;
        c.restantes = 153 - c.caracteres;
    }
    c.totales = longitud;
    c.totalesRestantes = kMaximoTextoSms - longitud;
    return c;
}

QString SoloDigitos(const QString& texto)
{
    QString r;
    for (const QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            r += c;
    return r;
}

bool EsCuentaLabsMobile(const QString& usuario) { return usuario.contains(QLatin1Char('@')); }

QString ListaDestinatariosSms(const QStringList& filas, bool labsMobile)
{
    QStringList numeros;
    for (const QString& fila : filas) {
        if (fila.trimmed().isEmpty())
            continue;
        // "600112233" becomes "34600112233" for LabsMobile. "600 112 233" has eleven characters
        // and goes as typed, as does a number that already carries its prefix.
        const bool nueveCifras = fila.size() == 9 && SoloDigitos(fila) == fila;
        numeros << (labsMobile && nueveCifras ? QStringLiteral("34") + fila : fila);
    }
    return numeros.join(QLatin1Char(','));
}

QString ServidorSms(bool labsMobile)
{
    return LeerConfiguracion(QStringLiteral("Opciones"),
                             labsMobile ? QStringLiteral("ServidorLabsMobile") : QStringLiteral("ServidorSMS"));
}

ResultadoEnvioSms LeerEnvioLabsMobile(const net::ResultadoHttp& respuesta)
{
    ResultadoEnvioSms r;
    r.pedido = true;
    if (!respuesta.aceptado()) {
        r.motivo = respuesta.descripcion;
        return r;
    }
    const std::optional<QString> codigo = valorLabsMobile(respuesta, QStringLiteral("code"));
    if (!codigo) {
        r.motivo = kRespuestaIlegible;
        return r;
    }
    bool numero = false;
    // toInt also gives 0 for text that is no number, so numero must be true as well. It is read
    // second because toInt sets it.
    r.enviado = codigo->toInt(&numero) == 0 && numero;
    if (!r.enviado) {
        r.motivo = QStringLiteral("La pasarela no ha aceptado el mensaje (código %1").arg(*codigo);
        if (const auto texto = valorLabsMobile(respuesta, QStringLiteral("message")); texto && !texto->isEmpty())
            r.motivo += QStringLiteral(": ") + *texto;
        r.motivo += QStringLiteral(").");
    }
    return r;
}

ResultadoEnvioSms LeerEnvioApiv2(const net::ResultadoHttp& respuesta)
{
    ResultadoEnvioSms r;
    r.pedido = true;
    r.enviado = respuesta.aceptado();
    if (!r.enviado)
        r.motivo = respuesta.descripcion;
    return r;
}

std::optional<QString> LeerSaldoLabsMobile(const net::ResultadoHttp& respuesta)
{
    return valorLabsMobile(respuesta, QStringLiteral("messages"));
}

std::optional<QString> LeerSaldoApiv2(const net::ResultadoHttp& respuesta)
{
    if (!respuesta.aceptado())
        return std::nullopt;
    const QStringList campos = QString::fromUtf8(respuesta.cuerpo).split(QLatin1Char('|'));
    // Guards at(3), which needs four fields: "a|b|c|25" gives "25". Further fields are ignored.
    if (campos.size() < 4)
        return std::nullopt;
    return campos.at(3);
}

ResultadoEnvioSms EnviarSms(const CuentaSms& cuenta, const QString& texto, const QStringList& destinatarios,
                            const net::LimitesSms& limites)
{
    ResultadoEnvioSms r;
    const QString lista = ListaDestinatariosSms(destinatarios, cuenta.labsMobile);
    if (texto.isEmpty())
        r.motivo = QStringLiteral("Escriba el texto del mensaje.");
    else if (lista.isEmpty())
        r.motivo = QStringLiteral("No hay ningún destinatario: escriba al menos un número de teléfono.");
    else if (cuenta.remitente.trimmed().isEmpty())
        r.motivo = QStringLiteral("Falta el remitente del mensaje.");
    // The first check that fails gives the reason, and pedido stays false. Blank rows were already
    // left out of lista, so a list of nothing else counts as empty.
    if (!r.motivo.isEmpty())
        return r;
    const QString servidor = ServidorSms(cuenta.labsMobile);
    // The builders take the sender in different places: last for LabsMobile, before the text for
    // APIv2. The arguments are all QString, so a swap could go unnoticed by the compiler.
    QUrl url = net::UrlPeticionSms(
        cuenta.labsMobile
            ? net::PeticionEnvioLabsMobile(servidor, cuenta.usuario, cuenta.contrasena, texto, lista, cuenta.remitente)
            : net::PeticionEnvioApiv2(servidor, cuenta.usuario, cuenta.contrasena, cuenta.remitente, texto, lista));
    const net::ResultadoHttp respuesta = net::ConsultarPasarelaSms(url, limites);
    // The URL was built with the password, so it is emptied once the answer is in; the readers
    // need only respuesta.
    url.clear();
    return cuenta.labsMobile ? LeerEnvioLabsMobile(respuesta) : LeerEnvioApiv2(respuesta);
}

std::optional<QString> PedirSaldoSms(const CuentaSms& cuenta, const net::LimitesSms& limites)
{
    const QString servidor = ServidorSms(cuenta.labsMobile);
    QUrl url = net::UrlPeticionSms(cuenta.labsMobile
                                       ? net::PeticionSaldoLabsMobile(servidor, cuenta.usuario, cuenta.contrasena)
                                       : net::PeticionSaldoApiv2(servidor, cuenta.usuario, cuenta.contrasena));
    // Nothing is asked with an invalid URL; the caller gets the same empty result as for an answer
    // without a balance.
    if (!url.isValid())
        return std::nullopt;
    const net::ResultadoHttp respuesta = net::ConsultarPasarelaSms(url, limites);
    url.clear();
    return cuenta.labsMobile ? LeerSaldoLabsMobile(respuesta) : LeerSaldoApiv2(respuesta);
}

QStringList TelefonosSuscritosSms(dao::Database& empresa)
{
    QStringList r;
    empresa.CadaFila(QStringLiteral("SELECT [Telefono 2] FROM [Clientes] WHERE [Publicidad] = True"), {},
                     [&r](const dao::FilaLeida& f) {
                         // Stripping the separators lets ListaDestinatariosSms recognise nine
                         // digits: "600 112 233" becomes "600112233" and can take the prefix
                         // there. Customers who share a number each add it.
                         const QString numero = SoloDigitos(f.texto(0));
                         if (!numero.isEmpty())
                             r << numero;
                     });
    return r;
}

} // namespace brv
