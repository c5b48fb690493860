#pragma once
// A TCP link to a local peer (a device connector program): connect, send
// bytes, and hear what arrives as it arrives. Events come through the
// event loop of the thread that owns the link; nothing here waits.

#include <QByteArray>
#include <QObject>
#include <QString>

class QTcpSocket;

namespace brv {

class EnlaceTcp : public QObject {
    Q_OBJECT
public:
    enum class Estado { Cerrado, Conectando, Conectado };

    explicit EnlaceTcp(QObject* padre = nullptr);
    ~EnlaceTcp() override;

    // Closes whatever was open and starts connecting; the outcome comes as
    // conectado() or error() followed by cerrado().
    void conectar(const QString& direccion, quint16 puerto);
    // Closes the link; cerrado() is not sent for a close asked for here.
    void cerrar();
    // False when the link is not connected or the bytes cannot be queued.
    bool enviar(const QByteArray& bytes);
    Estado estado() const;
    // The peer's address as the socket reports it.
    QString direccionRemota() const;

signals:
    void conectado();
    void datos(const QByteArray& bytes);
    // The peer closed the link, or a connection attempt failed.
    void cerrado();
    void error(const QString& descripcion);

private:
    QTcpSocket* socket_;
    bool cerrandoAqui_ = false;
};

} // namespace brv
