// Outgoing mail against a mail server of the test's own on the loopback
// address: each way of logging in (a POP3 log-in first included), the
// replies that refuse the log-in or the receiver, a required TLS upgrade
// that the server cannot give, TLS from the first byte on port 465, and a
// progress log that never carries the password.

#include "Pop3Falso.h"
#include "SmtpFalso.h"
#include "masters/CuentaCorreoUsuario.h"
#include "platform/net/Correo.h"

#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

using namespace brv;
using pruebas::SmtpFalso;

namespace {

// What one sending leaves behind: the final result and the progress lines in the order they were
// reported.
struct Envio {
    net::ResultadoCorreo resultado;
    QStringList progreso;
};

// Sends on a thread of its own while this one serves the fake server.
Envio enviar(const net::CuentaCorreo& cuenta, const net::MensajeCorreo& mensaje)
{
    // The thread below captures these locals by reference, so the function must not return before
    // it has joined.
    Envio e;
    QEventLoop bucle;
    std::mutex m;
    std::thread hilo([&] {
        // Only the sending thread writes the result, and it is read after the join, so it needs no
        // lock.
        e.resultado = net::EnviarCorreo(cuenta, mensaje, [&](const QString& t) {
            std::lock_guard<std::mutex> l(m);
            e.progreso << t;
        });
        // The quit is queued rather than called directly. If the sending ends before exec() has
        // started, the event waits and ends the loop as soon as it runs; a direct quit() at that
        // moment would be lost and exec() would never return.
        QMetaObject::invokeMethod(&bucle, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // EnviarCorreo blocks its own thread, while the fake servers live in this one and need its
    // event loop to accept and answer. Calling EnviarCorreo here directly would leave both sides
    // waiting until the time limit.
    bucle.exec();
    hilo.join();
    return e;
}

// Builds an account that points at the fake server, with the user it accepts. The password is a
// parameter so that a test can pass a wrong one; ssl, ficheroCA and puertoPop keep their defaults
// until a test sets them.
net::CuentaCorreo cuentaDe(const SmtpFalso& s, net::AutenticacionSmtp tipo, const QString& clave)
{
    net::CuentaCorreo c;
    c.servidor = QStringLiteral("127.0.0.1");
    c.puerto = s.puerto();
    c.autenticacion = tipo;
    c.usuario = s.usuarioValido;
    c.contrasena = clave;
    // Bounds the wait, so a dialogue that gets stuck ends as a failed test instead of hanging the
    // run.
    c.segundosEspera = 10;
    return c;
}

// Serves as sender and receiver at once, because MensajePrueba takes a single address. The POP3
// test also expects it as the user name.
const QString kDireccion = QStringLiteral("ana@salon.test");

} // namespace

TEST(CorreoSaliente, SendsTheTestMailWithEachWayOfLoggingIn)
{
    struct Caso {
        const char* nombre;
        net::AutenticacionSmtp tipo;
        QString metodoVisto;
    };
    // An empty metodoVisto means that the server must have seen no AUTH command at all.
    const Caso casos[] = {
        {"no log-in", net::AutenticacionSmtp::Ninguna, QString()},
        {"AUTH LOGIN", net::AutenticacionSmtp::Login, QStringLiteral("LOGIN")},
        {"AUTH PLAIN", net::AutenticacionSmtp::Plain, QStringLiteral("PLAIN")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new server for each case, so that what it recorded cannot come from the case before.
        SmtpFalso servidor;
        const Envio e = enviar(cuentaDe(servidor, c.tipo, servidor.claveValida), MensajePrueba(kDireccion));
        EXPECT_TRUE(e.resultado.enviado) << e.resultado.descripcion.toStdString();
        EXPECT_EQ(servidor.metodo, c.metodoVisto);
        if (!c.metodoVisto.isEmpty()) {
            EXPECT_EQ(servidor.usuarioVisto, servidor.usuarioValido);
            EXPECT_EQ(servidor.claveVista, servidor.claveValida);
        }
        // From the user to himself.
        EXPECT_EQ(servidor.remitente, QStringLiteral("<ana@salon.test>"));
        EXPECT_EQ(servidor.destinatarios, QStringList({"<ana@salon.test>"}));
        // The message as the server received it, headers included. The blank line, "\r\n\r\n",
        // divides them from the body, so the search for it below also proves that the text is in
        // the body.
        const QString m = QString::fromUtf8(servidor.mensaje);
        EXPECT_TRUE(m.contains(QStringLiteral("Subject: Velnor Brinvaloto - Mensaje enviado con exito\r\n")));
        EXPECT_TRUE(m.contains(QStringLiteral("\r\n\r\nPrueba de correo\r\n")));
        // The list is searched for a whole entry, so the server's reply must appear in the
        // progress unchanged and on a line of its own.
        EXPECT_TRUE(e.progreso.contains(QStringLiteral("220 falso ESMTP listo")));
        EXPECT_TRUE(e.progreso.contains(QStringLiteral("250 2.0.0 Aceptado")));
    }
}

TEST(CorreoSaliente, ARefusingReplyIsAnErrorWithItsNumber)
{
    struct Caso {
        const char* nombre;
        QString clave;
        QByteArray rechazo;
        int numero;
    };
    // Each case fails at a different step: the first at the log-in, with 535, and the second,
    // whose password is right, only when the receiver is named, with the 550 set here.
    const Caso casos[] = {
        {"wrong password", QStringLiteral("otra"), QByteArray(), 535},
        {"receiver refused", QStringLiteral("clave-correo"), QByteArray("550 5.1.1 Buzon inexistente"), 550},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        SmtpFalso servidor;
        servidor.rechazoDestinatario = c.rechazo;
        const Envio e = enviar(cuentaDe(servidor, net::AutenticacionSmtp::Login, c.clave), MensajePrueba(kDireccion));
        EXPECT_FALSE(e.resultado.enviado);
        EXPECT_EQ(e.resultado.numero, c.numero);
        EXPECT_FALSE(e.resultado.descripcion.isEmpty());
        // The dialogue must stop at the refusal, before any message text is sent.
        EXPECT_TRUE(servidor.mensaje.isEmpty());
        // The prefix "Error 535: " is 11 characters long: five letters, a space, three digits, a
        // colon and a space.
        EXPECT_EQ(LineaErrorCorreo(e.resultado).left(11), QStringLiteral("Error %1: ").arg(c.numero));
    }
}

TEST(CorreoSaliente, TheProgressNeverCarriesThePassword)
{
    // The two methods encode the password differently: LOGIN sends it alone in base64, PLAIN joins
    // it to the user first. Each needs its own search below.
    for (net::AutenticacionSmtp tipo : {net::AutenticacionSmtp::Login, net::AutenticacionSmtp::Plain}) {
        SmtpFalso servidor;
        const Envio e = enviar(cuentaDe(servidor, tipo, servidor.claveValida), MensajePrueba(kDireccion));
        ASSERT_TRUE(e.resultado.enviado);
        const QString log = e.progreso.join(QLatin1Char('\n'));
        // Shows that the log-in step does reach the log; without it the absences checked below
        // would also hold for a log that skips the step.
        EXPECT_TRUE(log.contains(QStringLiteral("> AUTH")));
        EXPECT_FALSE(log.contains(servidor.claveValida));
        EXPECT_FALSE(log.contains(QString::fromLatin1(servidor.claveValida.toUtf8().toBase64())));
        const QByteArray plain = QByteArray(1, '\0') + servidor.usuarioValido.toUtf8() + '\0' + servidor.claveValida.toUtf8();
        EXPECT_FALSE(log.contains(QString::fromLatin1(plain.toBase64())));
    }
}

// POP before SMTP: the client opens the mailbox on the POP3 server with the
// account's user and password, and only then talks to the SMTP server,
// where it logs in no more.
TEST(CorreoSaliente, PopBeforeSmtpLogsInOnThePop3ServerFirst)
{
    SmtpFalso servidor;
    pruebas::Pop3Falso pop;
    net::CuentaCorreo c = cuentaDe(servidor, net::AutenticacionSmtp::PopAntesDeSmtp, servidor.claveValida);
    // The POP3 server listens on a port of its own; the account's main port stays that of the SMTP
    // server.
    c.puertoPop = pop.puerto();
    const Envio e = enviar(c, MensajePrueba(kDireccion));
    ASSERT_TRUE(e.resultado.enviado) << e.resultado.descripcion.toStdString();

    EXPECT_TRUE(pop.dentro);
    EXPECT_TRUE(pop.ordenes.contains("USER ana@salon.test"));
    EXPECT_TRUE(pop.ordenes.contains("PASS clave-correo"));
    // A missing USER would give index -1 and pass this comparison, so the presence checks above
    // are needed too.
    EXPECT_LT(pop.ordenes.indexOf("USER ana@salon.test"), pop.ordenes.indexOf("PASS clave-correo"));

    // The POP3 log-in is over before the SMTP server greets.
    const qsizetype pass = e.progreso.indexOf(QStringLiteral("> PASS"));
    const qsizetype abierto = e.progreso.indexOf(QStringLiteral("+OK buzon abierto"));
    const qsizetype saludo = e.progreso.indexOf(QStringLiteral("220 falso ESMTP listo"));
    // indexOf gives -1 for a missing line, which would make the order checks below meaningless, so
    // the test stops here. The entry looked for is exactly "> PASS", without the password after
    // it.
    ASSERT_GE(pass, 0);
    ASSERT_GE(abierto, 0);
    ASSERT_GE(saludo, 0);
    EXPECT_LT(pass, abierto);
    EXPECT_LT(abierto, saludo);

    // The POP3 log-in takes the place of AUTH, so the SMTP server must have seen no method.
    EXPECT_EQ(servidor.metodo, QString());
    EXPECT_EQ(servidor.remitente, QStringLiteral("<ana@salon.test>"));
    EXPECT_EQ(servidor.destinatarios, QStringList({"<ana@salon.test>"}));
    EXPECT_TRUE(QString::fromUtf8(servidor.mensaje).contains(QStringLiteral("\r\n\r\nPrueba de correo\r\n")));
    EXPECT_FALSE(e.progreso.join(QLatin1Char('\n')).contains(servidor.claveValida));
}

TEST(CorreoSaliente, APop3PasswordRefusedStopsTheMail)
{
    SmtpFalso servidor;
    pruebas::Pop3Falso pop;
    net::CuentaCorreo c = cuentaDe(servidor, net::AutenticacionSmtp::PopAntesDeSmtp, QStringLiteral("otra"));
    c.puertoPop = pop.puerto();
    const Envio e = enviar(c, MensajePrueba(kDireccion));
    EXPECT_FALSE(e.resultado.enviado);
    // POP3 replies carry no number, only +OK or -ERR, so the test asks just for some number other
    // than 0.
    EXPECT_NE(e.resultado.numero, 0);
    EXPECT_FALSE(e.resultado.descripcion.isEmpty());
    EXPECT_FALSE(pop.dentro);
    // The password did reach the POP3 server, so the failure is its refusal and not a lost
    // connection.
    EXPECT_TRUE(pop.ordenes.contains("PASS otra"));
    // Stronger than an empty message: the SMTP server must not even have been contacted.
    EXPECT_EQ(servidor.conexiones, 0);
    EXPECT_TRUE(servidor.mensaje.isEmpty());
}

// With SSL/TLS asked on a port other than 465 the upgrade is required: a
// server that offers none gets neither the password nor the message.
TEST(CorreoSaliente, ARequiredTlsUpgradeThatTheServerLacksStopsTheMail)
{
    SmtpFalso servidor;
    // PLAIN carries the password in its first command, so an empty claveVista below shows that the
    // client gave up before logging in.
    net::CuentaCorreo c = cuentaDe(servidor, net::AutenticacionSmtp::Plain, servidor.claveValida);
    c.ssl = true;
    const Envio e = enviar(c, MensajePrueba(kDireccion));
    EXPECT_FALSE(e.resultado.enviado);
    EXPECT_NE(e.resultado.numero, 0);
    EXPECT_TRUE(servidor.claveVista.isEmpty());
    EXPECT_TRUE(servidor.mensaje.isEmpty());
}

TEST(CorreoSaliente, AServerThatDoesNotAnswerIsAnError)
{
    quint16 puerto = 0;
    {
        // Port 0 lets the system choose a free port. The listener closes at the end of this block,
        // which leaves a port number where nobody answers.
        QTcpServer libre;
        libre.listen(QHostAddress::LocalHost, 0);
        puerto = libre.serverPort();
    }
    net::CuentaCorreo c;
    c.servidor = QStringLiteral("127.0.0.1");
    c.puerto = puerto;
    c.segundosEspera = 5;
    const Envio e = enviar(c, MensajePrueba(kDireccion));
    EXPECT_FALSE(e.resultado.enviado);
    EXPECT_NE(e.resultado.numero, 0);
}

TEST(CorreoSaliente, BadAccountValuesAreRefusedBeforeAnyConnection)
{
    // No server runs in this test; each value must be refused by its own form, and only the
    // description is checked, not the number.
    struct Caso {
        const char* nombre;
        QString servidor;
        int puerto;
        QString direccion;
    };
    // Each row spoils one value and keeps the others good. In the last one the line break would
    // end the SMTP command, and the rest of the address would be read as a second receiver.
    const Caso casos[] = {
        {"no port", QStringLiteral("127.0.0.1"), 0, kDireccion},
        {"port out of range", QStringLiteral("127.0.0.1"), 70000, kDireccion},
        {"a path for a server", QStringLiteral("127.0.0.1/x"), 25, kDireccion},
        {"no server", QString(), 25, kDireccion},
        {"a line break in the address", QStringLiteral("127.0.0.1"), 25, QStringLiteral("a@b.test\r\nRCPT TO:<x@y>")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        net::CuentaCorreo cuenta;
        cuenta.servidor = c.servidor;
        cuenta.puerto = c.puerto;
        const Envio e = enviar(cuenta, MensajePrueba(c.direccion));
        EXPECT_FALSE(e.resultado.enviado);
        EXPECT_FALSE(e.resultado.descripcion.isEmpty());
    }
}

TEST(CuentaCorreo, APortIsAWholeNumberFrom1To65535)
{
    // Spaces around the number are accepted, as in " 587 ", but other characters after it are not,
    // as in "25a". Both ends of the range are tried: 65535 passes, 0 and 65536 do not.
    const std::pair<const char*, std::optional<int>> casos[] = {
        {"25", 25}, {"465", 465}, {" 587 ", 587}, {"65535", 65535},
        {"", std::nullopt}, {"0", std::nullopt}, {"65536", std::nullopt}, {"abc", std::nullopt}, {"25a", std::nullopt},
    };
    for (const auto& [texto, esperado] : casos)
        EXPECT_EQ(PuertoCorreo(QString::fromLatin1(texto)), esperado) << texto;
}

namespace {

// A certificate authority of the test's own and a server certificate it
// signed for 127.0.0.1, made with the openssl tool in a temporary folder.
struct CertificadosPrueba {
    // The folder is deleted together with this object, so it must outlive each sending that reads
    // a certificate from it.
    QTemporaryDir dir;
    // Stays false if any step fails, a missing openssl tool included; tests must check it before
    // using the files.
    bool listos = false;
    QString ca() const { return dir.filePath(QStringLiteral("ca.pem")); }

    CertificadosPrueba()
    {
        // Runs one openssl command inside the folder, so the file names in the arguments can be
        // relative. A tool that does not start, takes over 30 seconds, crashes or returns an error
        // code gives false.
        auto openssl = [this](const QStringList& args) {
            QProcess p;
            p.setWorkingDirectory(dir.path());
            p.start(QStringLiteral("openssl"), args);
            return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        };
        // The client connects to an IP address, and a certificate is matched to it by this
        // extension, not by a host name.
        QFile ext(dir.filePath(QStringLiteral("ext.cnf")));
        listos = ext.open(QIODevice::WriteOnly) && ext.write("subjectAltName=IP:127.0.0.1\n") > 0;
        // Closing writes the buffered text to disk; openssl reads this file in the signing step
        // below.
        ext.close();
        // The steps depend on their order, and the first failure stops the rest: the authority,
        // the server's key and request, the certificate signed from both, and last a second
        // authority that signed nothing. The -nodes option leaves the keys without a passphrase,
        // so they can be loaded directly.
        listos = listos
                 && openssl({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                             "-keyout", "ca.key", "-out", "ca.pem", "-days", "2", "-subj", "/CN=CA de prueba"})
                 && openssl({"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
                             "srv.key", "-out", "srv.csr", "-subj", "/CN=127.0.0.1"})
                 && openssl({"x509", "-req", "-in", "srv.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
                             "-out", "srv.pem", "-days", "2", "-extfile", "ext.cnf"})
                 && openssl({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                             "-keyout", "otra.key", "-out", "otra.pem", "-days", "2", "-subj", "/CN=Otra CA"});
    }
    // Gives the fake server the signed certificate and its key. It has to run before the sending
    // starts.
    void instalar(SmtpFalso& s) const
    {
        QFile cert(dir.filePath(QStringLiteral("srv.pem")));
        QFile clave(dir.filePath(QStringLiteral("srv.key")));
        cert.open(QIODevice::ReadOnly);
        clave.open(QIODevice::ReadOnly);
        // A file that cannot be read gives a null certificate or key, which the trust test below
        // asserts against before sending.
        s.certificado = QSslCertificate(cert.readAll());
        s.clavePrivada = QSslKey(clave.readAll(), QSsl::Ec);
    }
};

} // namespace

// With SSL/TLS on a port other than 465 the client upgrades with STARTTLS
// and checks the server's certificate: trusted, the mail goes encrypted;
// signed by an authority it does not trust, nothing is sent.
TEST(CorreoSaliente, TlsSendsOnlyToAServerWhoseCertificateIsTrusted)
{
    if (!QSslSocket::supportsSsl())
        GTEST_SKIP() << "no TLS backend";
    // Made once for both cases, since running openssl is the slow part.
    const CertificadosPrueba certificados;
    ASSERT_TRUE(certificados.listos);
    struct Caso {
        const char* nombre;
        bool confiar;
        bool enviado;
    };
    const Caso casos[] = {{"trusted authority", true, true}, {"unknown authority", false, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        SmtpFalso servidor;
        certificados.instalar(servidor);
        ASSERT_FALSE(servidor.certificado.isNull());
        ASSERT_FALSE(servidor.clavePrivada.isNull());
        net::CuentaCorreo cuenta = cuentaDe(servidor, net::AutenticacionSmtp::Login, servidor.claveValida);
        cuenta.ssl = true;
        // The file for the refused case is a real authority certificate, only not the one that
        // signed the server's. The failure therefore comes from the trust check and not from a
        // missing or broken file.
        cuenta.ficheroCA = c.confiar ? certificados.ca() : certificados.dir.filePath(QStringLiteral("otra.pem"));
        const Envio e = enviar(cuenta, MensajePrueba(kDireccion));
        EXPECT_EQ(e.resultado.enviado, c.enviado) << e.resultado.descripcion.toStdString();
        // The password is the earliest secret sent, so its absence shows that the certificate was
        // checked before the log-in.
        EXPECT_EQ(servidor.claveVista.isEmpty(), !c.enviado);
        EXPECT_EQ(servidor.mensaje.isEmpty(), !c.enviado);
        if (c.enviado) {
            EXPECT_TRUE(servidor.cifrado);
        }
    }
}


// With SSL/TLS on port 465 the connection is TLS from the first byte: the
// server greets only inside the encrypted channel, so the mail arrives only
// if the client started TLS itself and trusted the server's certificate.
TEST(CorreoSaliente, OnPort465TheConnectionIsTlsFromTheFirstByte)
{
    if (!QSslSocket::supportsSsl())
        GTEST_SKIP() << "no TLS backend";
    const CertificadosPrueba certificados;
    ASSERT_TRUE(certificados.listos);
    // The port is fixed because the number itself makes the client start with TLS. Many systems
    // keep ports below 1024 for privileged users and another program may hold this one, so a
    // failure to listen skips the test.
    SmtpFalso servidor(465);
    if (!servidor.escuchando())
        GTEST_SKIP() << "cannot listen on 127.0.0.1:465: " << servidor.errorEscucha().toStdString();
    certificados.instalar(servidor);
    // Set before the sending starts, so that the server expects a TLS handshake at once instead of
    // greeting in the clear.
    servidor.tlsImplicito = true;
    net::CuentaCorreo cuenta = cuentaDe(servidor, net::AutenticacionSmtp::Login, servidor.claveValida);
    cuenta.ssl = true;
    cuenta.ficheroCA = certificados.ca();
    const Envio e = enviar(cuenta, MensajePrueba(kDireccion));
    ASSERT_TRUE(e.resultado.enviado) << e.resultado.descripcion.toStdString();
    EXPECT_TRUE(servidor.cifrado);
    EXPECT_EQ(servidor.usuarioVisto, servidor.usuarioValido);
    EXPECT_EQ(servidor.claveVista, servidor.claveValida);
    EXPECT_EQ(servidor.destinatarios, QStringList({"<ana@salon.test>"}));
    EXPECT_TRUE(QString::fromUtf8(servidor.mensaje).contains(QStringLiteral("\r\n\r\nPrueba de correo\r\n")));
    // The upgrade command belongs to the other ports; here the channel is encrypted before any
    // SMTP command.
    EXPECT_FALSE(e.progreso.contains(QStringLiteral("> STARTTLS")));
}
