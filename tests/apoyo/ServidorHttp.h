#pragma once
// A small HTTP server for tests, on 127.0.0.1: it answers GET requests
// from a table of paths (a body with status 200, or a redirect; a query
// after the path does not change the answer), 404 for any other path, and
// counts the requests it was sent and keeps the last one's target. It runs on a thread
// of its own, so a client may call it synchronously; it stops when the
// object goes away.

#include <QByteArray>
#include <QString>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>

namespace pruebas {

// A socket listening on 127.0.0.1 at a port the system chooses, which it
// writes into `puerto`.
int EscucharEnLocal(quint16& puerto);

class ServidorHttp {
public:
    ServidorHttp();
    ~ServidorHttp();
    ServidorHttp(const ServidorHttp&) = delete;
    ServidorHttp& operator=(const ServidorHttp&) = delete;

    // Serves the body at the path ("/programa.bin").
    void fichero(const QByteArray& ruta, const QByteArray& cuerpo);
    // Answers 302 at the path, pointing to `destino` (a path or a full address).
    void redirigir(const QByteArray& ruta, const QByteArray& destino);

    // Sends bodies in pieces of 64 KiB with this pause between them (a slow line).
    void pausaEntreTrozos(int milisegundos) { pausa_ = milisegundos; }

    quint16 puerto() const { return puerto_; }
    // "http://127.0.0.1:<port>" + path.
    QString url(const QString& ruta) const;
    int peticiones() const { return peticiones_; }
    // The path and query of the last request, as sent.
    QByteArray ultimaPeticion() const
    {
        std::lock_guard<std::mutex> g(mutex_);
        return ultima_;
    }

private:
    void atender();
    int escucha_ = -1;
    quint16 puerto_ = 0;
    std::atomic<bool> parar_{false};
    std::atomic<int> peticiones_{0};
    std::atomic<int> pausa_{0};
    mutable std::mutex mutex_;
    QByteArray ultima_;
    std::map<QByteArray, QByteArray> ficheros_;
    std::map<QByteArray, QByteArray> redirecciones_;
    std::thread hilo_;
};

} // namespace pruebas
