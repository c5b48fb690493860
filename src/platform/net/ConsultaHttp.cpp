/*
 * Performs one GET with libcurl, keeping a bounded part of the answer, and lets blocking work run
 * without freezing the caller. ConsultarHttp holds its thread until the transfer ends;
 * EsperarAtendiendoEventos moves a job to a worker and runs an event loop meanwhile. Neither calls
 * the other: a caller combines them.
 */
#include "platform/net/ConsultaHttp.h"

#include "platform/net/CurlSeguro.h"

#include <QEventLoop>
#include <QFile>
#include <QMetaObject>

#include <thread>

namespace brv::net {

namespace {

constexpr qsizetype kMaximoRespuestaHttp = 64 * 1024;

size_t guardarRespuestaHttp(char* datos, size_t tamano, size_t n, void* usuario)
{
    auto* cuerpo = static_cast<QByteArray*>(usuario);
    const size_t total = tamano * n;
    // With 60 KiB already held, a block of 16 KiB adds only 4 KiB and the rest is dropped.
    const qsizetype cabe = std::min<qsizetype>(qsizetype(total), kMaximoRespuestaHttp - cuerpo->size());
    if (cabe > 0)
        cuerpo->append(datos, cabe);
    // Claiming the whole block keeps libcurl going; a smaller count would end the transfer with a
    // write error.
    return total;
}

} // namespace

ResultadoHttp ConsultarHttp(const PeticionHttp& p)
{
    ResultadoHttp r;
    const QString host = p.url.host();
    char error[CURL_ERROR_SIZE] = {};
    interno::Curl curl = interno::IniciarConsulta(
        p.url, {p.url.toEncoded(), QFile::encodeName(p.ficheroCA), p.segundosConexion, p.segundosSinAvance}, error,
        r.descripcion);
    if (!curl)
        return r;
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    // The query may carry credentials: it is never handed on to another address.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, guardarRespuestaHttp);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &r.cuerpo);
    const CURLcode rc = curl_easy_perform(c);
    long codigo = 0;
    // A transfer cut after its status line leaves a code here while respondido stays false, so
    // aceptado() is false even for 200.
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &codigo);
    r.codigoHttp = int(codigo);
    if (rc == CURLE_OK) {
        r.respondido = true;
        if (!r.aceptado())
            r.descripcion = QStringLiteral("El servidor «%1» respondió con el código %2.").arg(host).arg(r.codigoHttp);
        return r;
    }
    // The library's own text of the failure (it never carries the query).
    r.descripcion = interno::DescripcionFallo(rc, host, QString::fromUtf8(curl_easy_strerror(rc)));
    return r;
}

void EsperarAtendiendoEventos(const std::function<void()>& trabajo)
{
    QEventLoop bucle;
    std::exception_ptr fallo;
    std::thread hilo([&] {
        try {
            trabajo();
        } catch (...) {
            fallo = std::current_exception();
        }
        // Being queued, the quit waits for the loop even when the work ends before exec() starts;
        // a direct call would then be lost.
        QMetaObject::invokeMethod(&bucle, &QEventLoop::quit, Qt::QueuedConnection);
    });
    bucle.exec();
    // The join comes before fallo is read and before bucle, which the worker uses, goes out of
    // scope.
    hilo.join();
    if (fallo)
        std::rethrow_exception(fallo);
}

} // namespace brv::net
