#include "apoyo/ServidorTls.h"

#include "apoyo/ServidorHttp.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <stdexcept>

namespace pruebas {

namespace {

SSL_CTX* contexto(void* p) { return static_cast<SSL_CTX*>(p); }

// Reads one PEM object with the given OpenSSL reader; the caller owns the result and must free it
// with the function for its type. Text that does not parse throws, so the constructor fails before
// any thread exists.
template <class T, class F>
T* leerPem(const QByteArray& pem, F lector)
{
    BIO* b = BIO_new_mem_buf(pem.constData(), int(pem.size()));
    T* r = lector(b, nullptr, nullptr, nullptr);
    BIO_free(b);
    if (!r)
        throw std::runtime_error("PEM no válido");
    return r;
}

QString nombreComun(X509* c)
{
    char cn[256] = {};
    X509_NAME_get_text_by_NID(X509_get_subject_name(c), NID_commonName, cn, sizeof cn);
    return QString::fromUtf8(cn);
}

} // namespace

ServidorTls::ServidorTls(const QByteArray& certificadoPem, const QByteArray& clavePem,
                         const QByteArray& autoridadClientesPem)
{
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    X509* cert = leerPem<X509>(certificadoPem, PEM_read_bio_X509);
    EVP_PKEY* clave = leerPem<EVP_PKEY>(clavePem, PEM_read_bio_PrivateKey);
    SSL_CTX_use_certificate(ctx, cert);
    SSL_CTX_use_PrivateKey(ctx, clave);
    // Without an authority the server asks clients for no certificate, and ultimoCliente() stays
    // empty.
    if (!autoridadClientesPem.isEmpty()) {
        X509* autoridad = leerPem<X509>(autoridadClientesPem, PEM_read_bio_X509);
        X509_STORE_add_cert(SSL_CTX_get_cert_store(ctx), autoridad);
        // A client without a certificate of that authority is refused in the handshake.
        SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT, nullptr);
        X509_free(autoridad);
    }
    // The context holds its own references to the certificate and key, so these are released here.
    X509_free(cert);
    EVP_PKEY_free(clave);
    ctx_ = ctx;

    escucha_ = EscucharEnLocal(puerto_);
    hilo_ = std::thread([this] { atender(); });
}

ServidorTls::~ServidorTls()
{
    // The thread uses both the socket and the context, so it is stopped and joined before either
    // is released.
    parar_ = true;
    hilo_.join();
    ::close(escucha_);
    SSL_CTX_free(contexto(ctx_));
}

// Applies to requests recorded from now on. cabecerasExtra goes in verbatim just before
// Content-Length, so each header in it must end with "\r\n".
void ServidorTls::responder(int codigo, const QByteArray& cuerpo, const QByteArray& cabecerasExtra)
{
    std::lock_guard<std::mutex> g(mutex_);
    codigo_ = codigo;
    respuesta_ = cuerpo;
    cabecerasExtra_ = cabecerasExtra;
}

QString ServidorTls::url(const QString& ruta) const { return QStringLiteral("https://127.0.0.1:%1%2").arg(puerto_).arg(ruta); }

QByteArray ServidorTls::ultimaRuta() const
{
    std::lock_guard<std::mutex> g(mutex_);
    return ultimaRuta_;
}

QList<QByteArray> ServidorTls::rutas() const
{
    std::lock_guard<std::mutex> g(mutex_);
    return rutas_;
}

QByteArray ServidorTls::ultimoCuerpo() const
{
    std::lock_guard<std::mutex> g(mutex_);
    return ultimoCuerpo_;
}

QByteArray ServidorTls::ultimasCabeceras() const
{
    std::lock_guard<std::mutex> g(mutex_);
    return ultimasCabeceras_;
}

QString ServidorTls::ultimoCliente() const
{
    std::lock_guard<std::mutex> g(mutex_);
    return ultimoCliente_;
}

void ServidorTls::atender()
{
    while (!parar_) {
        pollfd p{escucha_, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0)
            continue;
        const int c = ::accept(escucha_, nullptr, nullptr);
        if (c < 0)
            continue;
        // No step may wait for the client longer than this.
        timeval limite{3, 0};
        ::setsockopt(c, SOL_SOCKET, SO_RCVTIMEO, &limite, sizeof limite);
        ::setsockopt(c, SOL_SOCKET, SO_SNDTIMEO, &limite, sizeof limite);
        // Served on this same thread: the next client waits until this one is done.
        atenderConexion(c);
        ::close(c);
    }
}

void ServidorTls::atenderConexion(int fd)
{
    SSL* ssl = SSL_new(contexto(ctx_));
    SSL_set_fd(ssl, fd);
    // A failed handshake counts only in apretonesFallidos_; the request count and the last-request
    // data stay as they were.
    if (SSL_accept(ssl) != 1) {
        ++apretonesFallidos_;
        SSL_free(ssl);
        return;
    }
    QString cliente;
    // This call hands over a reference of its own, hence the X509_free; it gives null when the
    // client showed no certificate.
    if (X509* c = SSL_get1_peer_certificate(ssl)) {
        cliente = nombreComun(c);
        X509_free(c);
    }
    // The request: its head, then as many bytes as Content-Length says.
    QByteArray peticion;
    char trozo[4096];
    qsizetype finCabecera = -1;
    qsizetype largoCuerpo = 0;
    while (true) {
        // The end of the head is searched for until found, and the body length is taken from it
        // once; with no Content-Length it stays 0. "Content-Length: 30\r" gives 30, as mid(15)
        // drops the name and colon and trimmed() the rest.
        if (finCabecera < 0) {
            finCabecera = peticion.indexOf("\r\n\r\n");
            if (finCabecera >= 0) {
                for (const QByteArray& linea : peticion.left(finCabecera).split('\n'))
                    if (linea.toLower().startsWith("content-length:"))
                        largoCuerpo = linea.mid(15).trimmed().toLongLong();
            }
        }
        // With the blank line found at 120 and a length of 30, reading stops at 154 bytes: 120 + 4
        // + 30.
        if (finCabecera >= 0 && peticion.size() >= finCabecera + 4 + largoCuerpo)
            break;
        // A closed connection or the three-second receive limit ends the loop; a body cut short is
        // then recorded as far as it arrived.
        const int n = SSL_read(ssl, trozo, sizeof trozo);
        if (n <= 0)
            break;
        peticion.append(trozo, n);
    }
    // No complete head came, so nothing is recorded or answered.
    if (finCabecera < 0) {
        SSL_free(ssl);
        return;
    }
    QByteArray respuesta;
    {
        std::lock_guard<std::mutex> g(mutex_);
        ++peticiones_;
        ultimaRuta_ = peticion.split(' ').value(1);
        rutas_ << ultimaRuta_;
        ultimasCabeceras_ = peticion.left(finCabecera);
        ultimoCuerpo_ = peticion.mid(finCabecera + 4, largoCuerpo);
        ultimoCliente_ = cliente;
        // Built under the same lock as responder() uses, so code, headers and body belong to one
        // setting.
        respuesta = "HTTP/1.1 " + QByteArray::number(codigo_) + " Respuesta\r\nContent-Type: application/xml\r\n"
                    + cabecerasExtra_ + "Content-Length: " + QByteArray::number(respuesta_.size())
                    + "\r\nConnection: close\r\n\r\n" + respuesta_;
    }
    // The request is already recorded by now, so a test can check it even though the client gets
    // no reply.
    if (silencio_) {
        // Keeps the connection open without a word until the client gives up.
        while (!parar_) {
            pollfd q{fd, POLLIN, 0};
            // What the client still sends is read and dropped; a recv of 0 means it closed its
            // side.
            if (::poll(&q, 1, 50) > 0) {
                char basura[256];
                if (::recv(fd, basura, sizeof basura, MSG_DONTWAIT) == 0 || (q.revents & (POLLHUP | POLLERR)))
                    break;
            }
        }
    } else {
        SSL_write(ssl, respuesta.constData(), int(respuesta.size()));
        SSL_shutdown(ssl);
    }
    SSL_free(ssl);
}

} // namespace pruebas
