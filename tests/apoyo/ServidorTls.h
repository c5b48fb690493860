#pragma once
// A small HTTPS server for tests, on 127.0.0.1, that stands in for a tax
// office: it presents a server certificate, demands a client certificate
// issued by the authority it trusts, reads one POST per connection and
// answers it with a fixed status and body, or keeps silent (reads the
// request and never answers). Without an authority for clients it asks for
// no client certificate (a web service that any client may call). It counts
// the requests it read, keeps the path of each and the last one's body and
// client name. It runs on a thread of its
// own and stops when the object goes away.

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <mutex>
#include <thread>

namespace pruebas {

class ServidorTls {
public:
    // The server's certificate and key (PEM) and the authority whose client
    // certificates it accepts (PEM; empty: no client certificate asked).
    ServidorTls(const QByteArray& certificadoPem, const QByteArray& clavePem, const QByteArray& autoridadClientesPem);
    ~ServidorTls();
    ServidorTls(const ServidorTls&) = delete;
    ServidorTls& operator=(const ServidorTls&) = delete;

    void responder(int codigo, const QByteArray& cuerpo, const QByteArray& cabecerasExtra = QByteArray());
    void callar(bool silencio) { silencio_ = silencio; }

    quint16 puerto() const { return puerto_; }
    // "https://127.0.0.1:<port>" + path.
    QString url(const QString& ruta) const;

    int peticiones() const { return peticiones_; }
    int apretonesFallidos() const { return apretonesFallidos_; }  // TLS handshakes refused
    QByteArray ultimaRuta() const;
    QList<QByteArray> rutas() const;  // the path and query of every request read, in order
    QByteArray ultimoCuerpo() const;
    QByteArray ultimasCabeceras() const;
    QString ultimoCliente() const;  // CN of the last client certificate

private:
    void atender();
    void atenderConexion(int fd);
    int escucha_ = -1;
    quint16 puerto_ = 0;
    void* ctx_ = nullptr;  // SSL_CTX
    std::atomic<bool> parar_{false};
    std::atomic<bool> silencio_{false};
    std::atomic<int> peticiones_{0};
    std::atomic<int> apretonesFallidos_{0};
    mutable std::mutex mutex_;
    int codigo_ = 200;
    QByteArray respuesta_;
    QByteArray cabecerasExtra_;
    QByteArray ultimaRuta_;
    QList<QByteArray> rutas_;
    QByteArray ultimoCuerpo_;
    QByteArray ultimasCabeceras_;
    QString ultimoCliente_;
    std::thread hilo_;
};

} // namespace pruebas
