/*
 * Plays the server's half of an SMTP conversation through Qt signals and records what the client
 * sends. Accepted sockets reach atender, which greets in clear or after the TLS handshake and then
 * reads line by line, the session's state deciding whether a line is a command, a log-in answer or
 * message text. The recorded fields belong to the server, not to the connection, so a second
 * client adds to or replaces what the first one left.
 */
#include "SmtpFalso.h"

#include <QSslSocket>

#include <memory>

namespace pruebas {

namespace {

// What the next line means: a command, the user or password of AUTH LOGIN, the single answer of
// AUTH PLAIN, or a line of the message.
enum class Estado { Orden, LoginUsuario, LoginClave, Plain, Datos };

struct Sesion {
    Estado estado = Estado::Orden;
    QByteArray pendiente;
};

// Decodes from base64 to text; it does not encode.
QString base64(const QByteArray& t)
{
    return QString::fromUtf8(QByteArray::fromBase64(t.trimmed()));
}

} // namespace

void SmtpFalso::Servidor::incomingConnection(qintptr descriptor)
{
    // The stock QTcpServer would create a plain QTcpSocket. An QSslSocket starts out in clear and
    // can switch to TLS later, and the casts in atender depend on this type.
    auto* s = new QSslSocket(this);
    s->setSocketDescriptor(descriptor);
    addPendingConnection(s);
}

SmtpFalso::SmtpFalso(quint16 puertoPedido)
{
    servidor_.listen(QHostAddress::LocalHost, puertoPedido);
    connect(&servidor_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* s = servidor_.nextPendingConnection())
            atender(s);
    });
}

void SmtpFalso::cifrar(QSslSocket* s)
{
    // Certificate and key must be in place before the handshake starts.
    s->setLocalCertificate(certificado);
    s->setPrivateKey(clavePrivada);
    connect(s, &QSslSocket::encrypted, this, [this] { cifrado = true; });
    s->startServerEncryption();
}

void SmtpFalso::atender(QTcpSocket* s)
{
    ++conexiones;
    auto sesion = std::make_shared<Sesion>();
    connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    if (tlsImplicito && !certificado.isNull()) {
        // The greeting is the first thing said inside the encrypted channel.
        auto* ssl = static_cast<QSslSocket*>(s);
        connect(ssl, &QSslSocket::encrypted, s, [s] { s->write("220 falso ESMTP listo\r\n"); });
        cifrar(ssl);
    } else {
        s->write("220 falso ESMTP listo\r\n");
    }
    auto comprobar = [this, s] {
        s->write(usuarioVisto == usuarioValido && claveVista == claveValida ? "235 2.7.0 Autenticado\r\n"
                                                                            : "535 5.7.8 Credenciales no validas\r\n");
    };
    connect(s, &QTcpSocket::readyRead, this, [this, s, sesion, comprobar] {
        sesion->pendiente += s->readAll();
        qsizetype fin;
        while ((fin = sesion->pendiente.indexOf("\r\n")) >= 0) {
            const QByteArray linea = sesion->pendiente.left(fin);
            sesion->pendiente.remove(0, fin + 2);
            switch (sesion->estado) {
            case Estado::Datos:
                if (linea == ".") {
                    sesion->estado = Estado::Orden;
                    s->write("250 2.0.0 Aceptado\r\n");
                } else {
                    // Undoes SMTP's dot stuffing: a client sends ".hola" as "..hola" so that it is
                    // not taken for the closing dot.
                    mensaje += (linea.startsWith("..") ? linea.mid(1) : linea) + "\r\n";
                }
                continue;
            case Estado::LoginUsuario:
                usuarioVisto = base64(linea);
                sesion->estado = Estado::LoginClave;
                s->write("334 UGFzc3dvcmQ6\r\n");
                continue;
            case Estado::LoginClave:
                claveVista = base64(linea);
                sesion->estado = Estado::Orden;
                comprobar();
                continue;
            case Estado::Plain: {
                // The answer is three parts split by null bytes: an identity, the user and the
                // password. Any other count leaves both empty.
                const QList<QByteArray> partes = QByteArray::fromBase64(linea.trimmed()).split('\0');
                usuarioVisto = partes.size() == 3 ? QString::fromUtf8(partes[1]) : QString();
                claveVista = partes.size() == 3 ? QString::fromUtf8(partes[2]) : QString();
                sesion->estado = Estado::Orden;
                comprobar();
                continue;
            }
            case Estado::Orden:
                break;
            }
            const QByteArray orden = linea.toUpper();
            if (orden.startsWith("EHLO")) {
                // STARTTLS is offered while there is a certificate and the channel is still in
                // clear; after the upgrade the client greets again and no longer sees it.
                s->write(certificado.isNull() || cifrado ? "250-falso\r\n250-AUTH LOGIN PLAIN\r\n250 8BITMIME\r\n"
                                                         : "250-falso\r\n250-STARTTLS\r\n250-AUTH LOGIN PLAIN\r\n250 8BITMIME\r\n");
            } else if (orden == "STARTTLS" && !certificado.isNull()) {
                s->write("220 2.0.0 Listo para TLS\r\n");
                // The 220 has to leave in clear before the handshake begins.
                s->flush();
                cifrar(static_cast<QSslSocket*>(s));
            } else if (orden.startsWith("HELO")) {
                s->write("250 falso\r\n");
            } else if (orden.startsWith("AUTH LOGIN")) {
                metodo = QStringLiteral("LOGIN");
                const QByteArray inicial = linea.mid(10).trimmed();
                if (inicial.isEmpty()) {
                    sesion->estado = Estado::LoginUsuario;
                    s->write("334 VXNlcm5hbWU6\r\n");
                } else {
                    usuarioVisto = base64(inicial);
                    sesion->estado = Estado::LoginClave;
                    s->write("334 UGFzc3dvcmQ6\r\n");
                }
            } else if (orden.startsWith("AUTH PLAIN")) {
                metodo = QStringLiteral("PLAIN");
                const QByteArray inicial = linea.mid(10).trimmed();
                sesion->estado = Estado::Plain;
                if (inicial.isEmpty()) {
                    s->write("334 \r\n");
                } else {
                    // Puts the answer given on the command line back at the head of the buffer, so
                    // the loop reads it next in state Plain, as if it had come on its own line.
                    sesion->pendiente.prepend(inicial + "\r\n");
                }
            } else if (orden.startsWith("MAIL FROM:")) {
                remitente = QString::fromUtf8(linea.mid(10).trimmed());
                s->write("250 2.1.0 OK\r\n");
            } else if (orden.startsWith("RCPT TO:")) {
                destinatarios << QString::fromUtf8(linea.mid(8).trimmed());
                s->write(rechazoDestinatario.isEmpty() ? QByteArray("250 2.1.5 OK\r\n") : rechazoDestinatario + "\r\n");
            } else if (orden == "DATA") {
                sesion->estado = Estado::Datos;
                s->write("354 Adelante\r\n");
            } else if (orden == "QUIT") {
                s->write("221 Adios\r\n");
                s->disconnectFromHost();
            } else {
                s->write("250 OK\r\n");
            }
        }
    });
}

} // namespace pruebas
