// The e-mail window against a mail server of the test's own on the loopback
// address: the message it sends read back by python3's email module
// (headers, copies, no blind copy, the attachment byte for byte), a server
// whose certificate no trusted authority signed, an attachment that is not
// there, a user without an account, and the file dialog's additions.

#include "masters/SmtpFalso.h"
#include "apoyo/CertificadosPrueba.h"
#include "apoyo/EmpresaPrueba.h"
#include "core/ModGlobales.h"
#include "core/Rutas.h"
#include "core/Secretos.h"
#include "printing/ventanas/frmCorreos.h"
#include "ui/TobrelButton.h"

#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScreen>
#include <QSslSocket>
#include <QTemporaryDir>

using namespace pruebas;
using brv::frmCorreos;

namespace {

// The message as python3's email module reads it.
const char* kLeerCorreo = R"(
import email, hashlib, json, sys
from email import policy
m = email.message_from_bytes(open(sys.argv[1], 'rb').read(), policy=policy.default)
cuerpo = m.get_body(preferencelist=('plain',))
print(json.dumps({
    'from': str(m['From']), 'to': str(m['To']), 'cc': str(m['Cc']), 'bcc': m['Bcc'],
    'subject': str(m['Subject']), 'texto': cuerpo.get_content().replace('\r\n', '\n') if cuerpo else None,
    'adjuntos': [{'nombre': a.get_filename(), 'tipo': a.get_content_type(),
                  'sha256': hashlib.sha256(a.get_payload(decode=True)).hexdigest()} for a in m.iter_attachments()],
    'cabeceras': [k for k in m.keys()]}))
)";

// Gives each test a loopback SMTP server, a users table holding ana and pepe, a PDF on disk and
// the globals the window starts from. Ana alone gets an account. A test adjusts the server, the
// account or the globals first, then calls abrir(), presses the window's buttons through their
// slots, and checks what the server recorded, with leido() decoding the message.
class VentanaCorreos : public ConEmpresa {
protected:
    void SetUp() override
    {
        ConEmpresa::SetUp();
        empresa->baseUsuarios();
        empresa->usuario("ana", QString(), {});
        empresa->usuario("pepe", QString(), {});
        // Must come after ana's row is created: cuenta() runs an UPDATE, which changes nothing
        // when no row matches. Pepe's row is left without mail settings, and one test depends on
        // that.
        cuenta(0);
        brv::UsuarioActual = "ana";
        // A PDF of every byte value, as the print dialog hands it over.
        for (int i = 0; i < 2048; ++i)
            pdf.append(char(i * 7 % 256));
        // 7 shares no factor with 256, so each run of 256 steps yields every byte value once (0,
        // 7, 14, ... and 3 at step 37) and 2048 steps go round eight times. With the 9 header
        // bytes in front, the file is 2057 bytes long.
        pdf.prepend("%PDF-1.4\n");
        QFile f(brv::RutaEnDatos("factura_F24-15.pdf"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(pdf);
        f.close();
        // Set before a window is built: the first test finds both values already in txtTo and
        // txtAttach on opening.
        brv::CorreoDestinatario = "lola@cliente.test";
        brv::CorreoAdjunto = brv::RutaEnDatos("factura_F24-15.pdf");
    }
    void TearDown() override
    {
        // The window goes first, while the globals and the test company still exist. Left to the
        // fixture's destructor, it would outlive ConEmpresa::TearDown(). The globals are then
        // cleared so that no later test inherits them.
        v.reset();
        brv::UsuarioActual.clear();
        brv::CorreoAdjunto.clear();
        brv::CorreoDestinatario.clear();
        ConEmpresa::TearDown();
    }
    // Ana's account on the test's server.
    void cuenta(int ssl)
    {
        // The placeholders are filled in order: port, user, sealed password, SSL flag. The port is
        // asked of the running server, and the password is stored sealed, so a login succeeds only
        // if the window unseals it. [AUTH]=2 is what the window shows as "AUTH LOGIN".
        dao::Database u = dao::Database::OpenDatabase("USUARIOS.MDB", false, false, ";PWD=" + brv::ClaveBaseUsuarios);
        u.Execute("UPDATE [Usuarios] SET [SMTP]='127.0.0.1', [PUERTO]=?, [AUTH]=2, [USUARIO CORREO]=?, "
                  "[PASS CORREO]=?, [SSL]=?, [MAIL]='ana@salon.test' WHERE [Usuario]='ana'",
                  {servidor.puerto(), servidor.usuarioValido, brv::SellarSecreto(servidor.claveValida), ssl});
        u.Close();
    }
    frmCorreos& abrir()
    {
        // The fixture owns the window, so the returned reference is good until TearDown() or
        // another abrir().
        v = std::make_unique<frmCorreos>();
        v->show();
        QApplication::processEvents();
        return *v;
    }
    QJsonObject leido() const
    {
        // With -c, python3 puts the file name in sys.argv[1], where the script looks for it. The
        // file is closed before the process starts so that all its bytes are on disk. The checks
        // are EXPECT and not ASSERT because ASSERT can't be used in a function that returns a
        // value; unreadable output gives an empty object, and the caller's comparisons then fail.
        QTemporaryDir dir;
        QFile f(dir.filePath("correo.eml"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(servidor.mensaje);
        f.close();
        QProcess p;
        p.start("/usr/bin/python3", {"-c", kLeerCorreo, f.fileName()});
        EXPECT_TRUE(p.waitForFinished(60000));
        const QByteArray salida = p.readAllStandardOutput();
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return QJsonDocument::fromJson(salida).object();
    }
    // Saves a picture only when BRV_CAPTURAS names a folder, so an ordinary run writes none.
    static void captura(QWidget& w, const QString& nombre)
    {
        const QString carpeta = qEnvironmentVariable("BRV_CAPTURAS");
        if (!carpeta.isEmpty())
            w.grab().save(QDir(carpeta).filePath(nombre));
    }
    SmtpFalso servidor;
    std::unique_ptr<frmCorreos> v;
    QByteArray pdf;
};

TEST_F(VentanaCorreos, EnviaConCopiasYElPdfTalCual)
{
    frmCorreos& w = abrir();
    EXPECT_EQ(w.windowTitle(), "Envío de E-mails");
    EXPECT_EQ(w.txtTo->text(), "lola@cliente.test");
    EXPECT_EQ(w.txtAttach->text(), brv::RutaEnDatos("factura_F24-15.pdf"));
    EXPECT_EQ(w.ddlAuthenticationType->currentText(), "AUTH LOGIN");
    // The password is in no field of the window.
    for (QLineEdit* c : w.findChildren<QLineEdit*>())
        EXPECT_NE(c->text(), servidor.claveValida) << c->objectName().toStdString();
    w.txtCC->setText("copia@salon.test");
    // The trailing "; " leaves a blank piece after the split. It must not become a receiver: the
    // envelope below lists exactly three.
    w.txtBCC->setText("oculta@salon.test; ");
    w.txtSubject->setText("Factura F24-15 de Peluquería");
    w.txtMsg->setPlainText("Hola, Lola:\nle adjunto la factura.");
    captura(w, "frmCorreos.png");
    // The answer is queued before the click because the message box comes up inside
    // on_cmdSend_clicked().
    dialogos().responder(brv::Respuesta::Aceptar);
    EXPECT_TRUE(w.on_cmdSend_clicked()) << w.txtStatus->toPlainText().toStdString();
    EXPECT_EQ(dialogos().textos(), QStringList{"Mensaje enviado satisfactoriamente"});
    EXPECT_FALSE(w.isVisible());

    EXPECT_EQ(servidor.metodo, "LOGIN");
    // The table holds the sealed form, so equality here shows the password was unsealed before the
    // login.
    EXPECT_EQ(servidor.claveVista, servidor.claveValida);
    EXPECT_EQ(servidor.remitente, "<ana@salon.test>");
    // The blind copy is a receiver of the envelope alone.
    EXPECT_EQ(servidor.destinatarios,
              (QStringList{"<lola@cliente.test>", "<copia@salon.test>", "<oculta@salon.test>"}));
    const QJsonObject m = leido();
    EXPECT_EQ(m["from"].toString(), "ana@salon.test");
    EXPECT_EQ(m["to"].toString(), "lola@cliente.test");
    EXPECT_EQ(m["cc"].toString(), "copia@salon.test");
    // The script passes Bcc on without str(), so an absent header arrives as JSON null. A key
    // missing from an empty object would be undefined, not null, and would fail here.
    EXPECT_TRUE(m["bcc"].isNull());
    for (const QJsonValue& k : m["cabeceras"].toArray())
        EXPECT_NE(k.toString().toLower(), "bcc");
    EXPECT_FALSE(servidor.mensaje.contains("oculta@salon.test"));
    EXPECT_EQ(m["subject"].toString(), "Factura F24-15 de Peluquería");
    EXPECT_EQ(m["texto"].toString().toStdString(), "Hola, Lola:\nle adjunto la factura.");
    const QJsonArray adjuntos = m["adjuntos"].toArray();
    ASSERT_EQ(adjuntos.size(), 1);
    EXPECT_EQ(adjuntos[0]["nombre"].toString(), "factura_F24-15.pdf");
    EXPECT_EQ(adjuntos[0]["tipo"].toString(), "application/pdf");
    // Comparing digests keeps binary data out of the JSON; one altered byte, such as a converted
    // line ending, would change the result.
    EXPECT_EQ(adjuntos[0]["sha256"].toString(),
              QString::fromLatin1(QCryptographicHash::hash(pdf, QCryptographicHash::Sha256).toHex()));
}

TEST_F(VentanaCorreos, UnCertificadoDeOtraAutoridadSeRechaza)
{
    if (!QSslSocket::supportsSsl())
        GTEST_SKIP() << "no TLS backend";
    const AutoridadPrueba suya("Autoridad del servidor"), otra("Otra autoridad");
    const CertificadoEmitido c = suya.emitir("127.0.0.1", true);
    servidor.certificado = QSslCertificate(c.certificadoPem);
    servidor.clavePrivada = QSslKey(c.clavePem, QSsl::Rsa);
    cuenta(1);
    QTemporaryDir dir;
    ASSERT_TRUE(EscribirFichero(dir.filePath("otra.pem"), otra.pem()));
    ASSERT_TRUE(EscribirFichero(dir.filePath("suya.pem"), suya.pem()));
    frmCorreos& w = abrir();
    EXPECT_TRUE(w.chkSSL->isChecked());
    // The same window is used for both sends, so ficheroCA has to be read at each send and not
    // just on opening.
    w.ficheroCA = dir.filePath("otra.pem");
    EXPECT_FALSE(w.on_cmdSend_clicked());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.txtStatus->toPlainText().contains("Error ")) << w.txtStatus->toPlainText().toStdString();
    // The refusal must come before the login: neither password nor message may have reached the
    // server.
    EXPECT_TRUE(servidor.mensaje.isEmpty());
    EXPECT_TRUE(servidor.claveVista.isEmpty());
    // Trusting the server's own authority, the same mail goes, encrypted.
    w.ficheroCA = dir.filePath("suya.pem");
    dialogos().responder(brv::Respuesta::Aceptar);
    EXPECT_TRUE(w.on_cmdSend_clicked()) << w.txtStatus->toPlainText().toStdString();
    EXPECT_TRUE(servidor.cifrado);
}

TEST_F(VentanaCorreos, AdjuntosPartidosPorPuntoYComaYUnoQueFaltaNoConecta)
{
    QFile otro(brv::RutaEnDatos("tarifa.txt"));
    ASSERT_TRUE(otro.open(QIODevice::WriteOnly));
    otro.write("Corte 15\n");
    otro.close();
    frmCorreos& w = abrir();
    // Splits into the existing PDF, two blank pieces, the missing file and a final blank. The
    // blanks are skipped, and the missing file stops the send before any connection is made.
    w.txtAttach->setText(w.txtAttach->text() + ";; " + brv::RutaEnDatos("no-existe.pdf") + ";");
    EXPECT_FALSE(w.on_cmdSend_clicked());
    EXPECT_EQ(servidor.conexiones, 0);
    EXPECT_TRUE(w.txtStatus->toPlainText().contains("No existe el fichero adjunto")) << w.txtStatus->toPlainText().toStdString();

    // The pieces are the PDF with a space after it, a blank, the text file and a lone space;
    // trimmed and with blanks dropped, two attachments remain, in the order typed.
    w.txtAttach->setText(brv::RutaEnDatos("factura_F24-15.pdf") + " ;;" + brv::RutaEnDatos("tarifa.txt") + "; ");
    dialogos().responder(brv::Respuesta::Aceptar);
    ASSERT_TRUE(w.on_cmdSend_clicked()) << w.txtStatus->toPlainText().toStdString();
    const QJsonArray adjuntos = leido()["adjuntos"].toArray();
    ASSERT_EQ(adjuntos.size(), 2);
    EXPECT_EQ(adjuntos[1]["nombre"].toString(), "tarifa.txt");
}

TEST_F(VentanaCorreos, UnUsuarioSinCuentaSabePorQue)
{
    // Changed before abrir(), since the window already shows the reason on opening. Pressing send
    // then repeats the same text in a dialog and doesn't connect.
    brv::UsuarioActual = "pepe";
    frmCorreos& w = abrir();
    const QString motivo = "El usuario «pepe» no tiene cuenta de correo: escriba su servidor SMTP y su dirección de "
                           "correo en la ficha de Usuarios.";
    EXPECT_EQ(w.txtStatus->toPlainText(), motivo);
    dialogos().responder(brv::Respuesta::Aceptar);
    EXPECT_FALSE(w.on_cmdSend_clicked());
    EXPECT_EQ(dialogos().textos(), QStringList{motivo});
    EXPECT_EQ(servidor.conexiones, 0);
}

TEST_F(VentanaCorreos, ElExaminadorAnadeLosFicherosElegidos)
{
    frmCorreos& w = abrir();
    w.txtAttach->clear();
    // The file dialog's answer carries one path per line; the box joins them with ";". The space
    // inside "b c.jpg" must survive, and a second pick is appended to the first.
    dialogos().responder(brv::Respuesta::Aceptar, "/tmp/a.pdf\n/tmp/b c.jpg");
    w.on_cmdBrowse_clicked();
    EXPECT_EQ(w.txtAttach->text(), "/tmp/a.pdf;/tmp/b c.jpg");
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_EQ(dialogos().preguntas()[0].tipo, brv::PeticionDialogo::Tipo::AbrirFicheros);
    EXPECT_EQ(dialogos().preguntas()[0].titulo, "Select File Attachment(s)");
    dialogos().responder(brv::Respuesta::Aceptar, "/tmp/d.htm");
    w.on_cmdBrowse_clicked();
    EXPECT_EQ(w.txtAttach->text(), "/tmp/a.pdf;/tmp/b c.jpg;/tmp/d.htm");
    // Cancelled, the box stays as it was.
    dialogos().responder(brv::Respuesta::Cancelar);
    w.on_cmdBrowse_clicked();
    EXPECT_EQ(w.txtAttach->text(), "/tmp/a.pdf;/tmp/b c.jpg;/tmp/d.htm");

    const QRect pantalla = QApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(w.frameGeometry().width(), pantalla.width());
    // Leaves 30 pixels of height to spare: with 768 available, the frame may be at most 738 high.
    EXPECT_LE(w.frameGeometry().height() + 30, pantalla.height());
}

} // namespace
