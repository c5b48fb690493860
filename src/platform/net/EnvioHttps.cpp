#include "platform/net/EnvioHttps.h"

#include "platform/net/CurlSeguro.h"
#include "platform/net/Gzip.h"

#include <QFile>

#include <openssl/ssl.h>
#include <openssl/x509.h>

namespace brv::net {

namespace {

struct RecepcionPost {
    QByteArray cuerpo;
    QList<QPair<QByteArray, QByteArray>> cabeceras;
    qsizetype maximo = 0;
    bool demasiadoLarga = false;
};

size_t recibirCuerpo(char* datos, size_t tamano, size_t n, void* usuario)
{
    auto* r = static_cast<RecepcionPost*>(usuario);
    const size_t total = tamano * n;
    if (r->cuerpo.size() + qsizetype(total) > r->maximo) {
        r->demasiadoLarga = true;
        return 0;  // the library stops the transfer with a write error
    }
    r->cuerpo.append(datos, qsizetype(total));
    return total;
}

size_t recibirCabecera(char* datos, size_t tamano, size_t n, void* usuario)
{
    auto* r = static_cast<RecepcionPost*>(usuario);
    const size_t total = tamano * n;
    const QByteArray linea = QByteArray(datos, qsizetype(total)).trimmed();
    if (linea.startsWith("HTTP/")) {
        r->cabeceras.clear();  // a new answer begins (after an interim one)
    } else if (const qsizetype dosPuntos = linea.indexOf(':'); dosPuntos > 0) {
        r->cabeceras.append({linea.left(dosPuntos).trimmed().toLower(), linea.mid(dosPuntos + 1).trimmed()});
    }
    return total;
}

// Puts the client's certificate, its key and its chain on the TLS context
// the transfer is about to use.
CURLcode ponerIdentidad(CURL*, void* contexto, void* usuario)
{
    auto* ctx = static_cast<SSL_CTX*>(contexto);
    const auto* id = static_cast<const IdentidadCliente*>(usuario);
    if (SSL_CTX_use_certificate(ctx, id->certificado) != 1 || SSL_CTX_use_PrivateKey(ctx, id->clave) != 1
        || SSL_CTX_check_private_key(ctx) != 1)
        return CURLE_SSL_CERTPROBLEM;
    if (id->cadena)
        for (int i = 0; i < sk_X509_num(id->cadena); ++i)
            if (SSL_CTX_add1_chain_cert(ctx, sk_X509_value(id->cadena, i)) != 1)
                return CURLE_SSL_CERTPROBLEM;
    return CURLE_OK;
}

} // namespace

ResultadoHttp EnviarPost(const PeticionPost& p)
{
    ResultadoHttp r;
    const QString host = p.url.host();
    char error[CURL_ERROR_SIZE] = {};
    // Plain HTTP is never a way to a tax office, not even in tests.
    interno::Curl curl = interno::IniciarConsulta(
        p.url, {p.url.toEncoded(), QFile::encodeName(p.ficheroCA), p.segundosConexion, p.segundosSinAvance}, error,
        r.descripcion, true);
    if (!curl)
        return r;
    CURL* c = curl.get();
    // The document goes to this address and nowhere else.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(p.segundosTotal));
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    // The body must outlive the transfer: the library reads it in place.
    const QByteArray cuerpo = p.comprimirGzip ? ComprimirGzip(p.cuerpo) : p.cuerpo;
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, cuerpo.constData());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(cuerpo.size()));
    curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");

    interno::ListaCurl cabeceras;
    auto anadir = [&](const QByteArray& linea) { cabeceras.reset(curl_slist_append(cabeceras.release(), linea.constData())); };
    anadir("Content-Type: " + p.tipoContenido);
    anadir("Expect:");  // the body goes at once, without waiting for a "100 Continue"
    if (p.comprimirGzip)
        anadir("Content-Encoding: gzip");
    for (const auto& [nombre, valor] : p.cabeceras)
        anadir(nombre + ": " + valor);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, cabeceras.get());

    if (!p.identidad.vacia()
        && (curl_easy_setopt(c, CURLOPT_SSL_CTX_FUNCTION, ponerIdentidad) != CURLE_OK
            || curl_easy_setopt(c, CURLOPT_SSL_CTX_DATA, &p.identidad) != CURLE_OK)) {
        // A transfer library without OpenSSL could not present the certificate.
        r.descripcion = QStringLiteral("No se puede presentar el certificado al servidor «%1».").arg(host);
        return r;
    }

    RecepcionPost rec;
    rec.maximo = p.maximoRespuesta;
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, recibirCuerpo);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &rec);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, recibirCabecera);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &rec);

    const CURLcode rc = curl_easy_perform(c);
    long codigo = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &codigo);
    if (rc == CURLE_OK) {
        r.respondido = true;
        r.codigoHttp = int(codigo);
        r.cuerpo = std::move(rec.cuerpo);
        r.cabecerasRespuesta = std::move(rec.cabeceras);
        if (!r.aceptado())
            r.descripcion = QStringLiteral("El servidor «%1» respondió con el código %2.").arg(host).arg(r.codigoHttp);
        return r;
    }
    if (rec.demasiadoLarga) {
        r.descripcion = QStringLiteral("La respuesta del servidor «%1» supera el tamaño admitido.").arg(host);
        return r;
    }
    // The library's account names the failed check (an untrusted server, a
    // refused client certificate); it never carries the request's body.
    const QString detalle = error[0] ? QString::fromUtf8(error).trimmed() : QString::fromUtf8(curl_easy_strerror(rc));
    r.descripcion = interno::DescripcionFallo(rc, host, detalle);
    return r;
}

} // namespace brv::net
