/*
 * Plays the server's half of a POP3 conversation through Qt signals, without a thread of its own.
 * The constructor listens on a free loopback port and passes accepted sockets to atender, which
 * greets and then answers line by line as bytes arrive.
 */
#include "Pop3Falso.h"

#include <QTcpSocket>

#include <memory>

namespace pruebas {

Pop3Falso::Pop3Falso()
{
    servidor_.listen(QHostAddress::LocalHost, 0);
    connect(&servidor_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* s = servidor_.nextPendingConnection())
            atender(s);
    });
}

void Pop3Falso::atender(QTcpSocket* s)
{
    // Held by the lambda below, so buffer and user name belong to one connection and last as long
    // as it does.
    auto pendiente = std::make_shared<QByteArray>();
    auto usuario = std::make_shared<QByteArray>();
    connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    s->write("+OK POP3 falso listo\r\n");
    connect(s, &QTcpSocket::readyRead, this, [this, s, pendiente, usuario] {
        *pendiente += s->readAll();
        qsizetype fin;
        // One read may bring half a line or several; an unfinished line waits for the next
        // readyRead.
        while ((fin = pendiente->indexOf("\r\n")) >= 0) {
            const QByteArray linea = pendiente->left(fin);
            pendiente->remove(0, fin + 2);
            ordenes << linea;
            const QByteArray orden = linea.left(4).toUpper();
            if (orden == "CAPA") {
                // No capability list: the client falls back to USER and PASS.
                s->write("-ERR sin CAPA\r\n");
            } else if (orden == "USER") {
                *usuario = linea.mid(5);
                s->write("+OK\r\n");
            } else if (orden == "PASS") {
                dentro = QString::fromUtf8(*usuario) == usuarioValido && QString::fromUtf8(linea.mid(5)) == claveValida;
                s->write(dentro ? "+OK buzon abierto\r\n" : "-ERR credenciales no validas\r\n");
            } else if (orden == "QUIT") {
                s->write("+OK adios\r\n");
                s->disconnectFromHost();
            } else {
                s->write("+OK\r\n");
            }
        }
    });
}

} // namespace pruebas
