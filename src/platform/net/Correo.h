#pragma once
// Outgoing mail over SMTP. The connection is TLS whenever the account asks
// for it, and the server's certificate is always verified: implicit TLS on
// port 465, a required STARTTLS upgrade on any other port. The progress is
// reported as the server's replies and the names of the commands sent;
// neither the password nor the authentication exchange is ever reported.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace brv::net {

// How the client proves who it is; the values are the positions kept in the account.
enum class AutenticacionSmtp { Ninguna = 0, PopAntesDeSmtp = 1, Login = 2, Plain = 3 };

struct CuentaCorreo {
    QString servidor;
    int puerto = 25;
    // The POP3 port of the same host, for logging in there before the mail
    // (without TLS; with implicit TLS the POP3 log-in goes to port 995).
    int puertoPop = 110;
    bool ssl = false;
    AutenticacionSmtp autenticacion = AutenticacionSmtp::Ninguna;
    QString usuario;
    QString contrasena;
    // Certificate authorities to trust instead of the system's (a test's own CA); empty: the system's.
    QString ficheroCA;
    int segundosEspera = 30;
};

// A file sent with a message, read before the connection opens.
struct AdjuntoCorreo {
    QString nombre;    // the file's name, without its folder
    QByteArray tipo;   // its MIME type ("application/pdf")
    QByteArray datos;
};

struct MensajeCorreo {
    QString remitente;
    QStringList destinatarios;
    QString asunto;
    QString texto;
    // The text is an HTML document: sent as text/html in base64, so that a
    // document written on one long line keeps to the mail's line limit.
    bool html = false;
    // Copies: named in the message's "Cc:" header.
    QStringList copias;
    // Blind copies: receivers of the envelope alone, named nowhere in the message.
    QStringList copiasOcultas;
    // Each one a part of its own, in base64.
    std::vector<AdjuntoCorreo> adjuntos;
};

// The files at those paths as attachments, read now; nothing, with the
// reason in `motivo`, when one of them is missing or cannot be read.
std::optional<std::vector<AdjuntoCorreo>> LeerAdjuntosCorreo(const QStringList& rutas, QString& motivo);

struct ResultadoCorreo {
    bool enviado = false;
    int numero = 0;       // the mail library's error number, or the server's reply code
    QString descripcion;  // why it was not sent
};

using AvisoCorreo = std::function<void(const QString&)>;

// Sends the message and answers whether it went; `aviso` receives each
// progress text as it happens (it runs on the calling thread).
ResultadoCorreo EnviarCorreo(const CuentaCorreo& cuenta, const MensajeCorreo& mensaje, const AvisoCorreo& aviso = {});

// The message as it travels (headers and body, lines ended by CR LF).
QByteArray ComponerMensaje(const MensajeCorreo& mensaje);

} // namespace brv::net
