/*
 * Makes libcurl easy handles that share one set of address, certificate and time-out rules.
 * IniciarConsulta checks the address, takes a handle from NuevoCurl, fills it through
 * PrepararTransferencia and returns it for the caller to complete and perform. One atomic flag,
 * off by default, decides both whether loopback HTTP passes the address check and which protocols
 * the handle accepts.
 */
#include "platform/net/CurlSeguro.h"

#include "platform/net/Descarga.h"

#include <atomic>

namespace brv::net {

namespace {
std::atomic<bool> httpLocalEnPruebas{false};
} // namespace

void PermitirHttpLocalEnPruebas(bool permitir) { httpLocalEnPruebas = permitir; }

namespace interno {

Curl NuevoCurl()
{
    // A function-local static is initialised once even when threads arrive together; a failed
    // start is remembered, so later calls return an empty handle too.
    static const bool iniciado = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!iniciado)
        return Curl();
    return Curl(curl_easy_init());
}

bool DireccionAdmitida(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString esquema = url.scheme().toLower();
    if (esquema == QLatin1String("https"))
        return true;
    // The host is compared as text, so "localhost" is refused even with the flag on; the port is
    // not looked at.
    return esquema == QLatin1String("http") && httpLocalEnPruebas && url.host() == QLatin1String("127.0.0.1");
}

void PrepararTransferencia(CURL* c, const AjustesTransferencia& a, char* error)
{
    // DireccionAdmitida sees only the first address; this list is what limits the protocol of the
    // redirects libcurl follows.
    const char* protocolos = httpLocalEnPruebas ? "http,https" : "https";
    curl_easy_setopt(c, CURLOPT_URL, a.url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, protocolos);
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, protocolos);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!a.ficheroCA.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, a.ficheroCA.constData());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(a.segundosConexion));
    // Less than 1 byte per second during segundosSinAvance seconds ends the transfer with
    // CURLE_OPERATION_TIMEDOUT; a slow one that keeps moving has no overall limit here.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, long(a.segundosSinAvance));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "Brinvaloto");
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
}

Curl IniciarConsulta(const QUrl& url, const AjustesTransferencia& a, char* error, QString& descripcion, bool soloHttps)
{
    const QString host = url.host();
    if (!DireccionAdmitida(url) || (soloHttps && url.scheme().toLower() != QLatin1String("https"))) {
        descripcion = QStringLiteral("La dirección del servicio «%1» no es válida: solo se admite HTTPS.")
                          .arg(host.isEmpty() ? url.scheme() : host);
        return Curl();
    }
    Curl curl = NuevoCurl();
    if (!curl) {
        descripcion = QStringLiteral("No se pudo iniciar la conexión con «%1».").arg(host);
        return Curl();
    }
    PrepararTransferencia(curl.get(), a, error);
    return curl;
}

QString DescripcionFallo(CURLcode rc, const QString& host, const QString& detalle)
{
    return rc == CURLE_OPERATION_TIMEDOUT ? QStringLiteral("El servidor «%1» no respondió a tiempo.").arg(host)
                                          : QStringLiteral("No se pudo conectar con «%1»: %2").arg(host, detalle);
}

} // namespace interno

} // namespace brv::net
