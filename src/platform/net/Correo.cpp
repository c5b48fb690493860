/*
 * Builds a MIME message and hands it to an SMTP server through libcurl, after a POP3 log-in when
 * the account asks for one. EnviarCorreo checks the account and the texts first, then opens the
 * connections, composes the message and runs the transfer. One Envio is shared by both
 * connections: libcurl's callbacks read the outgoing bytes from it and report progress through it.
 * Failures come back as a ResultadoCorreo, and attachments must already be in memory by then.
 */
#include "platform/net/Correo.h"

#include "platform/net/CurlSeguro.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QUrl>
#include <QUuid>

#include <curl/curl.h>

#include <cstring>
#include <memory>

namespace brv::net {

namespace {

void iniciarCurl()
{
    // The static local makes the first call alone initialise libcurl, even when several threads
    // arrive together.
    static const bool iniciado = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)iniciado;
}

// State that libcurl's callbacks reach through a raw pointer, so it must outlive every transfer
// that uses it. During the POP3 log-in datos is still empty; only the SMTP transfer reads it.
struct Envio {
    QByteArray datos;
    // How many bytes of datos libcurl has already taken; it stays between 0 and datos.size().
    qsizetype leido = 0;
    // Borrowed from the caller of EnviarCorreo, not owned.
    const AvisoCorreo* aviso = nullptr;
    QByteArray pendiente; // a reply line not yet complete
};

// Hands libcurl the next piece of the message. With 100000 bytes and a buffer of 65536, successive
// calls return 65536, 34464 and then 0, which libcurl takes as the end of the mail.
size_t leerMensaje(char* destino, size_t tamano, size_t n, void* usuario)
{
    auto* e = static_cast<Envio*>(usuario);
    const qsizetype libre = qsizetype(tamano * n);
    const qsizetype quedan = e->datos.size() - e->leido;
    const qsizetype copia = std::min(libre, quedan);
    std::memcpy(destino, e->datos.constData() + e->leido, size_t(copia));
    e->leido += copia;
    return size_t(copia);
}

void avisar(const Envio& e, const QString& texto)
{
    // Both the pointer and the function behind it may be empty, since the caller's aviso is
    // optional; blank texts are dropped.
    if (e.aviso && *e.aviso && !texto.isEmpty())
        (*e.aviso)(texto);
}

// The progress: every reply line of the server, and of what goes out only
// the command's name, so that no credential reaches the log.
int seguir(CURL*, curl_infotype tipo, char* datos, size_t n, void* usuario)
{
    auto* e = static_cast<Envio*>(usuario);
    if (tipo == CURLINFO_HEADER_IN) {
        e->pendiente.append(datos, qsizetype(n));
        qsizetype fin;
        // A block may hold several lines or end inside one: from "250-SIZE\r\n250 O" the first
        // line is reported and "250 O" waits in pendiente for the rest.
        while ((fin = e->pendiente.indexOf('\n')) >= 0) {
            avisar(*e, QString::fromUtf8(e->pendiente.left(fin)).trimmed());
            e->pendiente.remove(0, fin + 1);
        }
    } else if (tipo == CURLINFO_HEADER_OUT) {
        const QByteArray linea = QByteArray(datos, qsizetype(n)).trimmed();
        // Everything after the first blank is cut off, so "AUTH PLAIN abc" is reported as ">
        // AUTH".
        const qsizetype blanco = linea.indexOf(' ');
        const QByteArray orden = linea.left(blanco < 0 ? linea.size() : blanco).toUpper();
        static const QByteArrayList conocidas = {"EHLO", "HELO", "AUTH", "MAIL", "RCPT", "DATA", "QUIT", "STARTTLS",
                                                 "USER", "PASS", "NOOP", "CAPA", "STLS"};
        // The client's later lines in an AUTH exchange carry encoded credentials with no command
        // in front; the list keeps such a line from being reported as if it were a command. A
        // command added to the list must hold nothing private in its first word.
        if (conocidas.contains(orden))
            avisar(*e, QStringLiteral("> ") + QString::fromLatin1(orden));
    }
    return 0;
}

struct LiberarCurl {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
// The server's address as the mail library takes it; empty when the server
// name is not a host name (a path, a user part or blanks are refused).
QByteArray direccion(const char* esquema, const QString& servidor, int puerto)
{
    const QString host = servidor.trimmed();
    // These characters would let the text reach beyond the host part of the address: "host/x" and
    // "user@host" are refused here, before QUrl sees them.
    if (host.isEmpty() || host.contains(QRegularExpression(QStringLiteral("[\\s/@?#\\\\]"))))
        return {};
    QUrl u;
    u.setScheme(QString::fromLatin1(esquema));
    u.setHost(host, QUrl::StrictMode);
    u.setPort(puerto);
    if (!u.isValid() || u.host().isEmpty())
        return {};
    return u.toEncoded();
}

bool sinSaltos(const QString& t)
{
    return !t.contains(QLatin1Char('\r')) && !t.contains(QLatin1Char('\n'));
}

// A header text: ASCII as it stands, anything else as UTF-8 in base64.
QByteArray cabecera(const QString& t)
{
    // "Hola" goes out unchanged, while "Año" becomes "=?UTF-8?B?QcOxbw==?=". Line breaks count as
    // ASCII and pass through, so EnviarCorreo must have refused them before.
    bool ascii = true;
    for (QChar c : t)
        ascii = ascii && c.unicode() < 128;
    if (ascii)
        return t.toLatin1();
    return "=?UTF-8?B?" + t.toUtf8().toBase64() + "?=";
}

ResultadoCorreo fallo(int numero, const QString& descripcion)
{
    return {false, numero, descripcion};
}

// Settings shared by the mail and the POP log-in: time limits, TLS checks, progress.
void comunes(CURL* c, const CuentaCorreo& cuenta, Envio& envio, char* error)
{
    // libcurl keeps the address of this buffer and writes the failure text there, so it must last
    // as long as the handle.
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    // Keeps libcurl from using signals for its timeouts, which would affect the whole process when
    // other threads are running.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(cuenta.segundosEspera));
    // The limit for the whole transfer, not for a pause: with the default of 30 seconds,
    // connecting may take 30 and everything together 120. A large attachment on a slow line has to
    // fit in that time.
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(cuenta.segundosEspera) * 4);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 demands that the certificate names the host; PEER above checks only who issued
    // it.
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!cuenta.ficheroCA.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, cuenta.ficheroCA.toLocal8Bit().constData());
    // libcurl calls the debug function only in verbose mode, so progress reports depend on this
    // option.
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, seguir);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &envio);
}

// Translates the end of a transfer. The text in the error buffer is preferred because it is more
// specific; the generic text for the code is used when the buffer is empty.
ResultadoCorreo resultado(CURL* c, CURLcode r, const char* error)
{
    if (r == CURLE_OK)
        return {true, 0, QString()};
    long respuesta = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &respuesta);
    QString texto = QString::fromUtf8(error).trimmed();
    if (texto.isEmpty())
        texto = QString::fromUtf8(curl_easy_strerror(r));
    // A refusal by the server gives its own reply code, such as 550. When the last reply was a
    // good one, such as 220 before a failed certificate check, the libcurl error number is given
    // instead.
    return fallo(respuesta >= 400 ? int(respuesta) : int(r), texto);
}

// A connection to the server at that address, with the shared settings;
// TLS is required when asked for and not implicit in the address.
struct Conexion {
    std::unique_ptr<CURL, LiberarCurl> c;
    // The handle holds this array's address, so a Conexion must never move in memory; that is why
    // conectar creates it on the heap and returns a pointer.
    char error[CURL_ERROR_SIZE] = {};
};

std::unique_ptr<Conexion> conectar(const CuentaCorreo& cuenta, Envio& envio, const QByteArray& url, bool implicito)
{
    auto k = std::make_unique<Conexion>();
    k->c.reset(curl_easy_init());
    if (!k->c)
        return nullptr;
    comunes(k->c.get(), cuenta, envio, k->error);
    curl_easy_setopt(k->c.get(), CURLOPT_URL, url.constData());
    // CURLUSESSL_ALL makes the transfer fail when the server offers no upgrade, rather than go on
    // in the clear. With ssl on port 587 it applies; on port 465 the "smtps" scheme already brings
    // TLS from the first byte.
    curl_easy_setopt(k->c.get(), CURLOPT_USE_SSL, long(cuenta.ssl && !implicito ? CURLUSESSL_ALL : CURLUSESSL_NONE));
    return k;
}

// The log-in name and password (the library keeps its own copies).
void credenciales(CURL* c, const CuentaCorreo& cuenta)
{
    curl_easy_setopt(c, CURLOPT_USERNAME, cuenta.usuario.toUtf8().constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, cuenta.contrasena.toUtf8().constData());
}

const QString kSinConexion = QStringLiteral("No se pudo iniciar la conexión de correo");

// Logs in on the POP3 server of the same host before the mail is sent, for
// servers that accept mail from whoever checked his mailbox shortly before.
ResultadoCorreo entrarPop(const CuentaCorreo& cuenta, Envio& envio)
{
    // The SMTP port decides the kind of TLS here too: with ssl and 465 this goes to "pop3s" on
    // 995, while with ssl and 587 it goes to "pop3" on puertoPop with a required upgrade.
    const bool implicito = cuenta.ssl && cuenta.puerto == 465;
    const std::unique_ptr<Conexion> k = conectar(
        cuenta, envio, direccion(implicito ? "pop3s" : "pop3", cuenta.servidor, implicito ? 995 : cuenta.puertoPop), implicito);
    if (!k)
        return fallo(CURLE_FAILED_INIT, kSinConexion);
    credenciales(k->c.get(), cuenta);
    // Logging in is all that is wanted, so NOOP replaces the mailbox listing libcurl would ask for
    // by default. NOBODY tells it that no multi-line answer follows; without it, it would wait for
    // one.
    curl_easy_setopt(k->c.get(), CURLOPT_CUSTOMREQUEST, "NOOP");
    curl_easy_setopt(k->c.get(), CURLOPT_NOBODY, 1L);
    // The transfer runs while the arguments are evaluated, so resultado finds the error text
    // already written. The connection closes when k goes out of scope, before the SMTP one opens.
    return resultado(k->c.get(), curl_easy_perform(k->c.get()), k->error);
}

} // namespace

std::optional<std::vector<AdjuntoCorreo>> LeerAdjuntosCorreo(const QStringList& rutas, QString& motivo)
{
    std::vector<AdjuntoCorreo> adjuntos;
    const QMimeDatabase tipos;
    for (const QString& ruta : rutas) {
        QFile f(ruta);
        // Also refuses a folder, which exists but is not a file. The first bad path ends the whole
        // call, and the attachments read so far are discarded.
        if (!QFileInfo(ruta).isFile()) {
            motivo = QStringLiteral("No existe el fichero adjunto %1.").arg(ruta);
            return std::nullopt;
        }
        if (!f.open(QIODevice::ReadOnly)) {
            motivo = QStringLiteral("No se puede leer el fichero adjunto %1: %2").arg(ruta, f.errorString());
            return std::nullopt;
        }
        // Each file is held whole in memory, and its base64 form later takes about a third more.
        adjuntos.push_back({QFileInfo(ruta).fileName(), tipos.mimeTypeForFile(ruta).name().toLatin1(), f.readAll()});
    }
    return adjuntos;
}

namespace {

QByteArray enBase64(const QByteArray& datos)
{
    QByteArray t;
    const QByteArray b64 = datos.toBase64();
    // MIME allows at most 76 characters on a base64 line: 100 bytes give 136 characters, sent as
    // lines of 76 and 60. Empty data gives no line.
    for (qsizetype i = 0; i < b64.size(); i += 76)
        t += b64.mid(i, 76) + "\r\n";
    return t;
}

// The body's own headers, a blank line and the body.
QByteArray cuerpo(const MensajeCorreo& m)
{
    if (m.html)
        return "Content-Type: text/html; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n"
               + enBase64(m.texto.toUtf8());
    QString texto = m.texto;
    // Pairs are reduced first, or "\r\n" would turn into two line breaks. "a\r\nb\rc" becomes
    // "a\nb\nc" here and goes out with CR LF after each line.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // The closing CR LF leaves the text at the start of a line, where a part boundary has to
    // stand.
    return "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: 8bit\r\n\r\n"
           + texto.toUtf8().replace("\n", "\r\n") + "\r\n";
}

// A file name as a header parameter: quoted when it is plain ASCII, else in
// UTF-8 with its bytes escaped (RFC 2231).
QByteArray parametroNombre(const QString& nombre)
{
    // Control characters also count as not plain, so they end up escaped in the second form.
    bool ascii = true;
    for (QChar c : nombre)
        ascii = ascii && c.unicode() >= 32 && c.unicode() < 127;
    // Backslashes are doubled before quotes are escaped; in the other order the backslash added to
    // each quote would be doubled too.
    if (ascii)
        return "filename=\"" + nombre.toLatin1().replace("\\", "\\\\").replace("\"", "\\\"") + "\"";
    // "año.pdf" becomes filename*=UTF-8''a%C3%B1o.pdf.
    return "filename*=UTF-8''" + nombre.toUtf8().toPercentEncoding();
}

QByteArray direcciones(const QStringList& lista)
{
    QByteArrayList l;
    for (const QString& d : lista)
        l << "<" + d.trimmed().toUtf8() + ">";
    return l.join(", ");
}

} // namespace

// Writes the headers, then either the body alone or a multipart with the body first and the
// attachments in their order. The texts go in without a check for line breaks, which EnviarCorreo
// makes beforehand, and copiasOcultas is deliberately absent. Two calls for the same message
// differ in their identifier.
QByteArray ComponerMensaje(const MensajeCorreo& m)
{
    QByteArray t;
    t += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    t += "From: <" + m.remitente.toUtf8() + ">\r\n";
    t += "To: " + direcciones(m.destinatarios) + "\r\n";
    if (!m.copias.isEmpty())
        t += "Cc: " + direcciones(m.copias) + "\r\n";
    t += "Subject: " + cabecera(m.asunto) + "\r\n";
    t += "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@brinvaloto>\r\n";
    t += "MIME-Version: 1.0\r\n";
    // cuerpo() begins with its own content headers, so without attachments they simply complete
    // the message's header block.
    if (m.adjuntos.empty())
        return t + cuerpo(m);
    // The random part keeps the boundary from matching a line of the text; in base64 parts "_"
    // cannot occur at all.
    const QByteArray limite = "=_brinvaloto_" + QUuid::createUuid().toString(QUuid::Id128).toLatin1();
    t += "Content-Type: multipart/mixed; boundary=\"" + limite + "\"\r\n\r\n";
    t += "--" + limite + "\r\n" + cuerpo(m);
    for (const AdjuntoCorreo& a : m.adjuntos) {
        t += "--" + limite + "\r\n";
        t += "Content-Type: " + (a.tipo.isEmpty() ? QByteArray("application/octet-stream") : a.tipo) + "\r\n";
        t += "Content-Transfer-Encoding: base64\r\n";
        t += "Content-Disposition: attachment; " + parametroNombre(a.nombre) + "\r\n\r\n";
        t += enBase64(a.datos);
    }
    // The two extra hyphens after the boundary mark the end of the last part.
    return t + "--" + limite + "--\r\n";
}

ResultadoCorreo EnviarCorreo(const CuentaCorreo& cuenta, const MensajeCorreo& mensaje, const AvisoCorreo& aviso)
{
    iniciarCurl();
    if (cuenta.puerto <= 0 || cuenta.puerto > 65535)
        return fallo(CURLE_URL_MALFORMAT, QStringLiteral("El puerto del servidor de correo no es válido"));
    // Must agree with the same test in entrarPop, so that both log-ins use the same kind of TLS.
    const bool implicito = cuenta.ssl && cuenta.puerto == 465;
    const QByteArray url = direccion(implicito ? "smtps" : "smtp", cuenta.servidor, cuenta.puerto);
    if (url.isEmpty())
        return fallo(CURLE_URL_MALFORMAT, QStringLiteral("El servidor de correo no es válido"));
    if (mensaje.remitente.trimmed().isEmpty() || mensaje.destinatarios.isEmpty())
        return fallo(CURLE_SEND_ERROR, QStringLiteral("Falta la dirección de correo"));
    // A line break in an address, the subject or a file name would add
    // commands or headers of its own.
    QStringList textos = mensaje.destinatarios + mensaje.copias + mensaje.copiasOcultas;
    textos << mensaje.remitente << mensaje.asunto;
    for (const AdjuntoCorreo& a : mensaje.adjuntos)
        textos << a.nombre;
    for (const QString& t : std::as_const(textos))
        if (!sinSaltos(t))
            return fallo(CURLE_SEND_ERROR, QStringLiteral("Una dirección o el asunto contienen saltos de línea"));

    Envio envio;
    envio.aviso = &aviso;
    avisar(envio, QStringLiteral("Conectando con ") + cuenta.servidor + QLatin1Char(':') + QString::number(cuenta.puerto));
    // A failed POP3 log-in ends the sending with its own result. After a good one the SMTP
    // connection sends no credentials, as the server is expected to recognise the client.
    if (cuenta.autenticacion == AutenticacionSmtp::PopAntesDeSmtp) {
        const ResultadoCorreo pop = entrarPop(cuenta, envio);
        if (!pop.enviado)
            return pop;
    }

    // The receivers' list outlives the connection that reads it.
    interno::ListaCurl lista;
    const std::unique_ptr<Conexion> k = conectar(cuenta, envio, url, implicito);
    if (!k)
        return fallo(CURLE_FAILED_INIT, kSinConexion);
    CURL* c = k->c.get();
    if (cuenta.autenticacion == AutenticacionSmtp::Login || cuenta.autenticacion == AutenticacionSmtp::Plain) {
        credenciales(c, cuenta);
        // Fixes the mechanism to the one chosen in the account; otherwise libcurl would pick among
        // those the server offers.
        curl_easy_setopt(c, CURLOPT_LOGIN_OPTIONS,
                         cuenta.autenticacion == AutenticacionSmtp::Login ? "AUTH=LOGIN" : "AUTH=PLAIN");
    }

    const QByteArray de = "<" + mensaje.remitente.trimmed().toUtf8() + ">";
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, de.constData());
    // The envelope names every receiver; the blind copies only there.
    curl_slist* para = nullptr;
    for (const QString& d : mensaje.destinatarios + mensaje.copias + mensaje.copiasOcultas)
        para = curl_slist_append(para, ("<" + d.trimmed().toUtf8() + ">").constData());
    // libcurl stores only the pointer to this list, unlike the text options, which it copies.
    // Ownership passes to lista once the list is complete.
    lista.reset(para);
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, para);

    // Composed only after the POP3 log-in has succeeded; leido is still 0, so reading starts at
    // the first byte.
    envio.datos = ComponerMensaje(mensaje);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, leerMensaje);
    curl_easy_setopt(c, CURLOPT_READDATA, &envio);
    // Makes libcurl send a mail with the data from leerMensaje; without it the receivers' list
    // would lead to another SMTP command.
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);

    const ResultadoCorreo r = resultado(c, curl_easy_perform(c), k->error);
    if (r.enviado)
        avisar(envio, QStringLiteral("Mensaje enviado"));
    return r;
}

} // namespace brv::net
