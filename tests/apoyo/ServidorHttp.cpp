/*
 * Serves canned HTTP replies from one thread that takes connections in turn. The test's thread
 * fills the path tables while atender() looks them up, so both do it under mutex_; the stop flag,
 * the pause and the request count are atomics. Each connection carries one request and is closed
 * after its reply.
 */
#include "apoyo/ServidorHttp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace pruebas {

int EscucharEnLocal(quint16& puerto)
{
    const int escucha = ::socket(AF_INET, SOCK_STREAM, 0);
    int uno = 1;
    ::setsockopt(escucha, SOL_SOCKET, SO_REUSEADDR, &uno, sizeof uno);
    sockaddr_in dir{};
    dir.sin_family = AF_INET;
    dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one; getsockname below then tells which.
    dir.sin_port = 0;
    ::bind(escucha, reinterpret_cast<sockaddr*>(&dir), sizeof dir);
    ::listen(escucha, 8);
    socklen_t largo = sizeof dir;
    ::getsockname(escucha, reinterpret_cast<sockaddr*>(&dir), &largo);
    puerto = ntohs(dir.sin_port);
    return escucha;
}

ServidorHttp::ServidorHttp()
{
    escucha_ = EscucharEnLocal(puerto_);
    // Started last, since atender() polls escucha_ from its first turn.
    hilo_ = std::thread([this] { atender(); });
}

ServidorHttp::~ServidorHttp()
{
    // The flag goes up before the join, or the thread would never end; the socket is closed only
    // once nobody polls it.
    parar_ = true;
    hilo_.join();
    ::close(escucha_);
}

void ServidorHttp::fichero(const QByteArray& ruta, const QByteArray& cuerpo)
{
    std::lock_guard<std::mutex> g(mutex_);
    ficheros_[ruta] = cuerpo;
}

void ServidorHttp::redirigir(const QByteArray& ruta, const QByteArray& destino)
{
    std::lock_guard<std::mutex> g(mutex_);
    redirecciones_[ruta] = destino;
}

QString ServidorHttp::url(const QString& ruta) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(puerto_).arg(ruta);
}

void ServidorHttp::atender()
{
    while (!parar_) {
        pollfd p{escucha_, POLLIN, 0};
        // The short wait lets the loop see parar_ about every 50 ms even when no client comes.
        if (::poll(&p, 1, 50) <= 0)
            continue;
        const int c = ::accept(escucha_, nullptr, nullptr);
        if (c < 0)
            continue;
        QByteArray peticion;
        char trozo[2048];
        // The request head, read for at most two seconds.
        for (int vueltas = 0; vueltas < 40 && !peticion.contains("\r\n\r\n"); ++vueltas) {
            pollfd q{c, POLLIN, 0};
            if (::poll(&q, 1, 50) <= 0)
                continue;
            const ssize_t n = ::recv(c, trozo, sizeof trozo, 0);
            if (n <= 0)
                break;
            peticion.append(trozo, n);
        }
        // From "GET /a.bin?v=2 HTTP/1.1", destino is "/a.bin?v=2" and ruta "/a.bin"; an empty
        // request gives two empty values and so a 404.
        const QByteArray destino = peticion.split(' ').value(1);
        const QByteArray ruta = destino.split('?').value(0);
        QByteArray respuesta;
        {
            std::lock_guard<std::mutex> g(mutex_);
            ultima_ = destino;
            ++peticiones_;
            // A path present in both tables is served as a file.
            if (auto f = ficheros_.find(ruta); f != ficheros_.end()) {
                respuesta = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: "
                            + QByteArray::number(f->second.size()) + "\r\nConnection: close\r\n\r\n" + f->second;
            } else if (auto r = redirecciones_.find(ruta); r != redirecciones_.end()) {
                respuesta = "HTTP/1.1 302 Found\r\nLocation: " + r->second
                            + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            } else {
                respuesta = "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nNot Found";
            }
        }
        qsizetype enviado = 0;
        // Without a pause the whole reply is offered at once; with one, 150000 bytes go as 65536,
        // 65536 and 18928.
        const qsizetype trozoMax = pausa_ > 0 ? 65536 : respuesta.size();
        while (enviado < respuesta.size() && !parar_) {
            const size_t cuanto = size_t(std::min(trozoMax, respuesta.size() - enviado));
            // MSG_NOSIGNAL turns a client that hung up into an error return instead of a SIGPIPE
            // that would end the test process.
            const ssize_t n = ::send(c, respuesta.constData() + enviado, cuanto, MSG_NOSIGNAL);
            if (n <= 0)
                break;
            enviado += n;
            if (pausa_ > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(pausa_));
        }
        ::close(c);
    }
}

} // namespace pruebas
