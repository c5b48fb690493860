/*
 * Turns the data of an SMS or of a balance query into a GET address and fetches it. The request
 * builders only fill a PeticionSms through one helper; UrlPeticionSms then checks the server and
 * encodes the values, and ConsultarPasarelaSms runs the request on a worker thread. A refused
 * server travels between those two steps as an invalid QUrl.
 */
#include "platform/net/ClienteSms.h"

namespace brv::net {

namespace {

PeticionSms peticion(const QString& servidor, const char* ruta, QList<QPair<QByteArray, QString>> valores,
                     const QByteArray& claveLista = QByteArray())
{
    return {servidor, QByteArray(ruta), std::move(valores), claveLista};
}

} // namespace

PeticionSms PeticionEnvioApiv2(const QString& servidor, const QString& usuario, const QString& contrasena,
                               const QString& remitente, const QString& mensaje, const QString& destino)
{
    return peticion(servidor, "/APIv2/sendsms.php",
                    {{"username", usuario}, {"password", contrasena}, {"remitente", remitente}, {"mensaje", mensaje},
                     {"destino", destino}},
                    "destino");
}

PeticionSms PeticionSaldoApiv2(const QString& servidor, const QString& usuario, const QString& contrasena)
{
    return peticion(servidor, "/APIv2/quotesms.php",
                    {{"username", usuario},
                     {"password", contrasena},
                     {"mensaje", QStringLiteral("prueba")},
                     {"destino", QStringLiteral("666666666")}});
}

PeticionSms PeticionEnvioLabsMobile(const QString& servidor, const QString& usuario, const QString& contrasena,
                                    const QString& mensaje, const QString& msisdn, const QString& remitente)
{
    return peticion(servidor, "/get/send.php",
                    {{"username", usuario}, {"password", contrasena}, {"message", mensaje}, {"msisdn", msisdn},
                     {"sender", remitente}},
                    "msisdn");
}

PeticionSms PeticionSaldoLabsMobile(const QString& servidor, const QString& usuario, const QString& contrasena)
{
    return peticion(servidor, "/get/balance.php", {{"username", usuario}, {"password", contrasena}});
}

QUrl UrlPeticionSms(const PeticionSms& p)
{
    QString base = p.servidor.trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const QUrl servidor(base, QUrl::StrictMode);
    if (!servidor.isValid() || servidor.host().isEmpty() || !servidor.path().isEmpty() || servidor.hasQuery())
        return QUrl();
    QByteArray consulta;
    for (const auto& [clave, valor] : p.valores) {
        if (!consulta.isEmpty())
            consulta += '&';
        // Only the value under claveLista keeps its commas: "600,601" in destino stays as it is,
        // while "a,b" in mensaje becomes "a%2Cb". An empty claveLista equals none of the keys used
        // here, so a balance request has no exempt value.
        consulta += clave + '=' + QUrl::toPercentEncoding(valor, clave == p.claveLista ? QByteArray(",") : QByteArray());
    }
    // The pieces are already percent-encoded, so they are joined as encoded text; encoding them
    // again would turn "%2C" into "%252C".
    return QUrl::fromEncoded(servidor.toEncoded() + p.ruta + '?' + consulta, QUrl::StrictMode);
}

ResultadoHttp ConsultarPasarelaSms(const QUrl& url, const LimitesSms& limites)
{
    ResultadoHttp r;
    if (!url.isValid()) {
        r.descripcion = QStringLiteral("La dirección del servicio de SMS no es válida: escriba «https://» y el "
                                       "nombre del servidor.");
        return r;
    }
    PeticionHttp p;
    p.url = url;
    p.segundosConexion = limites.segundosConexion;
    p.segundosSinAvance = limites.segundosSinAvance;
    p.ficheroCA = limites.ficheroCA;
    // The worker uses r and p by reference, so both must live until it ends; the call returns only
    // then.
    EsperarAtendiendoEventos([&] { r = ConsultarHttp(p); });
    p.url.clear();
    return r;
}

} // namespace brv::net
