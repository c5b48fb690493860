/*
 * Downloads a file over libcurl and checks files against an expected SHA-256 digest.
 * DescargarFichero validates the request, opens a temporary file beside the destination and lets
 * libcurl call recibirDatos and informarAvance while curl_easy_perform blocks. Both callbacks
 * reach the same Recepcion on the caller's stack, which carries the file, the progress function
 * and the write-failure mark. Success ends in a rename to the final name; failures after the
 * temporary file is opened go through one shared clean-up at the end. The digest is not checked by
 * the download: the caller asks for it with HuellaCoincide.
 */
#include "platform/net/Descarga.h"

#include "platform/net/CurlSeguro.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <filesystem>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace brv::net {

namespace {

struct Recepcion {
    QFile* fichero = nullptr;
    const AvanceDescarga* avance = nullptr;
    bool fallo = false;
};

size_t recibirDatos(char* datos, size_t tamano, size_t n, void* usuario)
{
    auto* r = static_cast<Recepcion*>(usuario);
    const qint64 total = qint64(tamano * n);
    if (r->fichero->write(datos, total) != total) {
        // Lets DescargarFichero tell a failed disk write from a network failure and report the
        // file's own error text.
        r->fallo = true;
        return 0; // the library stops with a write error
    }
    return size_t(total);
}

int informarAvance(void* usuario, curl_off_t total, curl_off_t recibidos, curl_off_t, curl_off_t)
{
    auto* r = static_cast<Recepcion*>(usuario);
    // The pointer can lead to an empty std::function, the default argument of DescargarFichero,
    // and calling that would throw; hence both tests. A non-zero return makes curl_easy_perform
    // end with CURLE_ABORTED_BY_CALLBACK.
    if (r->avance && *r->avance && !(*r->avance)(qint64(recibidos), qint64(total)))
        return 1; // cancelled
    return 0;
}

void sincronizarFichero(QFile& f)
{
    // Qt's own buffer has to reach the system first, because fsync only pushes to disk what the
    // system already holds.
    f.flush();
#ifndef Q_OS_WIN
    ::fsync(f.handle());
#endif
}

} // namespace

QString NombreFicheroDeUrl(const QString& url)
{
    const QString ruta = QUrl(url).path();
    // The query is not part of the path: an address ending in /v2/app.zip?x=1 gives "app.zip", and
    // one ending in a slash gives "".
    return ruta.section(QLatin1Char('/'), -1);
}

ResultadoDescarga DescargarFichero(const PeticionDescarga& p, const AvanceDescarga& avance)
{
    ResultadoDescarga r;
    if (!interno::DireccionAdmitida(p.url)) {
        r.descripcion = QStringLiteral("La dirección «%1» no es válida: solo se descargan ficheros por HTTPS.")
                            .arg(p.url.toDisplayString());
        return r;
    }
    if (p.destino.isEmpty()) {
        r.descripcion = QStringLiteral("No se ha indicado dónde guardar el fichero descargado.");
        return r;
    }
    interno::Curl curl = interno::NuevoCurl();
    if (!curl) {
        r.descripcion = QStringLiteral("No se pudo iniciar la descarga.");
        return r;
    }
    // Written beside the destination and renamed over it once complete.
    const QString temporal = p.destino + QStringLiteral(".descargando");
    QFile fichero(temporal);
    // Truncating drops whatever an interrupted attempt left under the same temporary name.
    if (!fichero.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        r.descripcion = QStringLiteral("No se puede escribir el fichero «%1»: %2").arg(temporal, fichero.errorString());
        return r;
    }
    Recepcion recepcion{&fichero, &avance, false};
    char error[CURL_ERROR_SIZE] = {};
    CURL* c = curl.get();
    interno::PrepararTransferencia(c, {p.url.toEncoded(), QFile::encodeName(p.ficheroCA), p.segundosConexion,
                                       p.segundosSinAvance},
                                   error);
    // Statuses of 400 and above become CURLE_HTTP_RETURNED_ERROR, so a server's error page is not
    // saved as the requested file.
    curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, recibirDatos);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &recepcion);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, informarAvance);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &recepcion);
    // Progress reporting is off by default in libcurl; without this line informarAvance would not
    // be called and the caller could not cancel.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);

    const CURLcode rc = curl_easy_perform(c);
    long codigo = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &codigo);
    r.codigoHttp = int(codigo);
    if (rc == CURLE_OK && !recepcion.fallo) {
        sincronizarFichero(fichero);
        fichero.close();
        std::error_code ec;
        // Replaces an existing destination in one step, which QFile::rename refuses to do. The
        // file is closed beforehand because Windows does not normally rename an open one.
        std::filesystem::rename(std::filesystem::path(QFile::encodeName(temporal).toStdString()),
                                std::filesystem::path(QFile::encodeName(p.destino).toStdString()), ec);
        if (!ec) {
            r.descargado = true;
            return r;
        }
        r.descripcion = QStringLiteral("No se pudo guardar el fichero «%1»: %2")
                            .arg(p.destino, QString::fromLocal8Bit(ec.message().c_str()));
    } else if (recepcion.fallo) {
        r.descripcion = QStringLiteral("No se pudo escribir el fichero «%1»: %2").arg(temporal, fichero.errorString());
    } else if (rc == CURLE_HTTP_RETURNED_ERROR) {
        r.descripcion = QStringLiteral("El servidor respondió con el código %1 a «%2».")
                            .arg(r.codigoHttp)
                            .arg(p.url.toDisplayString());
    } else if (rc == CURLE_ABORTED_BY_CALLBACK) {
        r.descripcion = QStringLiteral("Descarga cancelada.");
    } else if (rc == CURLE_OPERATION_TIMEDOUT) {
        r.descripcion = QStringLiteral("La descarga de «%1» superó el tiempo de espera.").arg(p.url.toDisplayString());
    } else {
        // The buffer stays empty when libcurl has no detail to give; the general text for the code
        // is used then.
        const QString detalle = error[0] ? QString::fromUtf8(error) : QString::fromUtf8(curl_easy_strerror(rc));
        r.descripcion = QStringLiteral("No se pudo descargar «%1»: %2").arg(p.url.toDisplayString(), detalle);
    }
    // A failed rename also arrives here, so no partial or unplaced temporary file is meant to stay
    // behind.
    fichero.close();
    QFile::remove(temporal);
    return r;
}

QString HuellaSha256(const QString& fichero)
{
    QFile f(fichero);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash h(QCryptographicHash::Sha256);
    // Reads the device in blocks to its end, so a large file is not held in memory; a read error
    // gives "" instead of a partial digest.
    if (!h.addData(&f))
        return QString();
    return QString::fromLatin1(h.result().toHex());
}

bool HuellaCoincide(const QString& fichero, const QString& esperada)
{
    const QString e = esperada.trimmed().toLower();
    // SHA-256 has 32 bytes, written as 64 hexadecimal digits. Only lower case needs testing
    // because the text was lowered above, as HuellaSha256 also writes it.
    if (e.size() != 64 || e.contains(QRegularExpression(QStringLiteral("[^0-9a-f]"))))
        return false;
    if (!QFileInfo(fichero).isFile())
        return false;
    const QString real = HuellaSha256(fichero);
    return !real.isEmpty() && real == e;
}

} // namespace brv::net
