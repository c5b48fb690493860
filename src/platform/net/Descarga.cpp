#include "platform/net/Descarga.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <curl/curl.h>

#include <atomic>
#include <filesystem>
#include <memory>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace brv::net {

namespace {

std::atomic<bool> httpLocalEnPruebas{false};

void iniciarCurlDescarga()
{
    static const bool iniciado = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)iniciado;
}

struct CurlDescarga {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};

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
        r->fallo = true;
        return 0; // the library stops with a write error
    }
    return size_t(total);
}

int informarAvance(void* usuario, curl_off_t total, curl_off_t recibidos, curl_off_t, curl_off_t)
{
    auto* r = static_cast<Recepcion*>(usuario);
    if (r->avance && *r->avance && !(*r->avance)(qint64(recibidos), qint64(total)))
        return 1; // cancelled
    return 0;
}

// Whether the address may be fetched: HTTPS, or (tests only) plain HTTP to 127.0.0.1.
bool direccionAdmitida(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString esquema = url.scheme().toLower();
    if (esquema == QLatin1String("https"))
        return true;
    return esquema == QLatin1String("http") && httpLocalEnPruebas && url.host() == QLatin1String("127.0.0.1");
}

void sincronizarFichero(QFile& f)
{
    f.flush();
#ifndef Q_OS_WIN
    ::fsync(f.handle());
#endif
}

} // namespace

void PermitirHttpLocalEnPruebas(bool permitir) { httpLocalEnPruebas = permitir; }

QString NombreFicheroDeUrl(const QString& url)
{
    const QString ruta = QUrl(url).path();
    return ruta.section(QLatin1Char('/'), -1);
}

ResultadoDescarga DescargarFichero(const PeticionDescarga& p, const AvanceDescarga& avance)
{
    ResultadoDescarga r;
    if (!direccionAdmitida(p.url)) {
        r.descripcion = QStringLiteral("La dirección «%1» no es válida: solo se descargan ficheros por HTTPS.")
                            .arg(p.url.toDisplayString());
        return r;
    }
    if (p.destino.isEmpty()) {
        r.descripcion = QStringLiteral("No se ha indicado dónde guardar el fichero descargado.");
        return r;
    }
    iniciarCurlDescarga();
    std::unique_ptr<CURL, CurlDescarga> curl(curl_easy_init());
    if (!curl) {
        r.descripcion = QStringLiteral("No se pudo iniciar la descarga.");
        return r;
    }
    // Written beside the destination and renamed over it once complete.
    const QString temporal = p.destino + QStringLiteral(".descargando");
    QFile fichero(temporal);
    if (!fichero.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        r.descripcion = QStringLiteral("No se puede escribir el fichero «%1»: %2").arg(temporal, fichero.errorString());
        return r;
    }
    Recepcion recepcion{&fichero, &avance, false};
    char error[CURL_ERROR_SIZE] = {};
    const QByteArray direccion = p.url.toEncoded();
    const QByteArray ca = QFile::encodeName(p.ficheroCA);
    const char* protocolos = httpLocalEnPruebas ? "http,https" : "https";
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, direccion.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, protocolos);
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, protocolos);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!p.ficheroCA.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(p.segundosConexion));
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, long(p.segundosSinAvance));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "Brinvaloto");
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, recibirDatos);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &recepcion);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, informarAvance);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &recepcion);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);

    const CURLcode rc = curl_easy_perform(c);
    long codigo = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &codigo);
    r.codigoHttp = int(codigo);
    if (rc == CURLE_OK && !recepcion.fallo) {
        sincronizarFichero(fichero);
        fichero.close();
        std::error_code ec;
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
        const QString detalle = error[0] ? QString::fromUtf8(error) : QString::fromUtf8(curl_easy_strerror(rc));
        r.descripcion = QStringLiteral("No se pudo descargar «%1»: %2").arg(p.url.toDisplayString(), detalle);
    }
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
    if (!h.addData(&f))
        return QString();
    return QString::fromLatin1(h.result().toHex());
}

bool HuellaCoincide(const QString& fichero, const QString& esperada)
{
    const QString e = esperada.trimmed().toLower();
    if (e.size() != 64 || e.contains(QRegularExpression(QStringLiteral("[^0-9a-f]"))))
        return false;
    if (!QFileInfo(fichero).isFile())
        return false;
    const QString real = HuellaSha256(fichero);
    return !real.isEmpty() && real == e;
}

} // namespace brv::net
