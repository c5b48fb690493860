#pragma once
// A mail server for tests, on the loopback address: it speaks enough SMTP
// for a client to log in (AUTH LOGIN and AUTH PLAIN, with or without the
// first answer on the command line) and hand over one message, keeps what
// it was sent, and can refuse the log-in or the receiver. With a certificate
// it offers STARTTLS, or speaks TLS from the first byte when asked to.

#include <QByteArray>
#include <QSslCertificate>
#include <QSslKey>
#include <QStringList>
#include <QTcpServer>

class QSslSocket;

namespace pruebas {

class SmtpFalso : public QObject {
    Q_OBJECT

public:
    // Listens on that loopback port (0: any free one).
    explicit SmtpFalso(quint16 puertoPedido = 0);
    bool escuchando() const { return servidor_.isListening(); }
    QString errorEscucha() const { return servidor_.errorString(); }
    quint16 puerto() const { return servidor_.serverPort(); }

    // The account it accepts.
    QString usuarioValido = QStringLiteral("ana@salon.test");
    QString claveValida = QStringLiteral("clave-correo");
    // With a certificate and key the server offers STARTTLS and upgrades on it.
    QSslCertificate certificado;
    QSslKey clavePrivada;
    // With the certificate, the connection is TLS from the first byte instead.
    bool tlsImplicito = false;
    bool cifrado = false; // the client upgraded to TLS

    // A reply to every RCPT TO instead of "250 OK" (e.g. "550 ...").
    QByteArray rechazoDestinatario;

    // What it saw.
    int conexiones = 0;
    QString metodo;         // "LOGIN", "PLAIN" or "" when no log-in was tried
    QString usuarioVisto;
    QString claveVista;
    QString remitente;
    QStringList destinatarios;
    QByteArray mensaje;

private:
    class Servidor : public QTcpServer {
    protected:
        void incomingConnection(qintptr descriptor) override;
    };
    Servidor servidor_;
    void atender(QTcpSocket* s);
    void cifrar(QSslSocket* s);
};

} // namespace pruebas
