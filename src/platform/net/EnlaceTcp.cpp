/*
 * Wraps a QTcpSocket and turns its signals into the link's own conectado, datos, error and
 * cerrado. The flag cerrandoAqui_ is raised around closes started here, so that only ends coming
 * from the peer or the network are announced.
 */
#include "platform/net/EnlaceTcp.h"

#include <QHostAddress>
#include <QTcpSocket>

namespace brv {

EnlaceTcp::EnlaceTcp(QObject* padre) : QObject(padre), socket_(new QTcpSocket(this))
{
    connect(socket_, &QTcpSocket::connected, this, &EnlaceTcp::conectado);
    connect(socket_, &QTcpSocket::readyRead, this, [this] {
        // TCP keeps no message boundaries: one datos() may carry part of a message or several, and
        // the receiver must reassemble them.
        const QByteArray b = socket_->readAll();
        if (!b.isEmpty())
            emit datos(b);
    });
    connect(socket_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
        if (cerrandoAqui_)
            return;
        const bool conectando = socket_->state() != QAbstractSocket::ConnectedState;
        emit error(socket_->errorString());
        // A failed attempt never reaches disconnected(): report the end here.
        if (conectando && e != QAbstractSocket::RemoteHostClosedError) {
            socket_->abort();
            emit cerrado();
        }
    });
    connect(socket_, &QTcpSocket::disconnected, this, [this] {
        if (!cerrandoAqui_)
            emit cerrado();
    });
}

EnlaceTcp::~EnlaceTcp()
{
    cerrandoAqui_ = true;
    socket_->abort();
}

void EnlaceTcp::conectar(const QString& direccion, quint16 puerto)
{
    cerrar();
    socket_->connectToHost(direccion, puerto);
}

void EnlaceTcp::cerrar()
{
    cerrandoAqui_ = true;
    // abort() drops unsent bytes and can emit disconnected() before returning, so the flag must be
    // up during the call and down again before the next connection.
    socket_->abort();
    cerrandoAqui_ = false;
}

bool EnlaceTcp::enviar(const QByteArray& bytes)
{
    if (socket_->state() != QAbstractSocket::ConnectedState)
        return false;
    // True means the bytes were queued in the socket, not that the peer received them.
    return socket_->write(bytes) == bytes.size();
}

EnlaceTcp::Estado EnlaceTcp::estado() const
{
    switch (socket_->state()) {
    case QAbstractSocket::ConnectedState: return Estado::Conectado;
    case QAbstractSocket::UnconnectedState: return Estado::Cerrado;
    default: return Estado::Conectando;
    }
}

QString EnlaceTcp::direccionRemota() const
{
    return socket_->peerAddress().toString();
}

} // namespace brv
