// The SMS window offscreen: the counters as the text changes, the first
// recipient handed over by the opening window, an incomplete account sent
// to the options, the recipient rows, the subscribers' import, and a send
// through the gateway of the account with its balance afterwards.

#include "ApoyoAgenda.h"
#include "apoyo/CertificadosPrueba.h"
#include "apoyo/Entorno.h"
#include "apoyo/ServidorTls.h"

#include "agenda/ventanas/RegistroAgenda.h"
#include "agenda/ventanas/frmUtiSMS.h"
#include "masters/ventanas/frmClientes.h"
#include "pos/Conductor.h"
#include "core/RegistroVentanas.h"
#include "core/Secretos.h"
#include "core/ventanas/RejillaEditable.h"
#include "platform/settings/Configuracion.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QUrlQuery>

using namespace brv;

namespace {

class VentanaSms : public pruebas::ConAgenda {
protected:
    // The order of these three members matters: they are built in the order declared, the
    // certificate is issued by autoridad, and pasarela takes its PEM and key from certificado.
    pruebas::AutoridadPrueba autoridad{QStringLiteral("Autoridad SMS de la ventana")};
    pruebas::CertificadoEmitido certificado = autoridad.emitir(QStringLiteral("127.0.0.1"), true);
    pruebas::ServidorTls pasarela{certificado.certificadoPem, certificado.clavePem, QByteArray()};
    pruebas::CarpetaTemporal carpeta;
    QStringList opciones; // the options windows opened, as "modal|category"

    void SetUp() override
    {
        ConAgenda::SetUp();
        // The window has to trust the test authority for its requests to succeed; abrir() hands it
        // this file as ficheroCA.
        pruebas::EscribirFichero(carpeta.ruta(QStringLiteral("ca.pem")), autoridad.pem());
        cuenta(QStringLiteral("salon"), QStringLiteral("secreta"), QStringLiteral("SalonAna"));
        // Both gateway settings point at the same local server, so whichever provider the account
        // selects, the request arrives in pasarela.
        GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ServidorSMS"), pasarela.url(QString()));
        GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ServidorLabsMobile"), pasarela.url(QString()));
        OlvidarVentanas();
        RegistrarVentana(QStringLiteral("frmOpcionesGenerales"), [this](const AperturaVentana& d) {
            // The + binds tighter than <<, so each opening adds a single entry such as
            // "modal|SMS".
            opciones << (d.modal ? QStringLiteral("modal|") : QStringLiteral("libre|")) + d.modeloTexto;
        });
    }
    void TearDown() override
    {
        // The function registered in SetUp captures this fixture, so it must be dropped before the
        // fixture is destroyed.
        OlvidarVentanas();
        BorrarConfiguracion(QStringLiteral("Opciones"));
        ConAgenda::TearDown();
    }
    // Stores a whole account. The password goes through GuardarSecreto, unlike the user and the
    // sender. Call it before abrir(): the provider is already settled on the new window.
    static void cuenta(const QString& usuario, const QString& contrasena, const QString& remitente)
    {
        GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("UsuarioSMS"), usuario);
        GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("RemitenteSMS"), remitente);
        GuardarSecreto(QStringLiteral("Opciones"), QStringLiteral("ContraseñaSMS"), contrasena);
    }
    // Builds the window without showing it. The authority's file and the two-second limit are set
    // here, before a test triggers any request, and the short limit keeps an unanswered one from
    // holding up the run.
    std::unique_ptr<frmUtiSMS> abrir()
    {
        auto v = std::make_unique<frmUtiSMS>();
        v->ficheroCA = carpeta.ruta(QStringLiteral("ca.pem"));
        v->segundosSinRespuesta = 2;
        return v;
    }
    static QStringList contadores(const frmUtiSMS& v)
    {
        QStringList r;
        // The labels run downwards, 10 to 6: messages, characters used in the last message,
        // characters left in it, characters in total, and characters left of the 1000.
        for (int i : {10, 9, 8, 7, 6})
            r << v.etiCampo.at(i)->text();
        return r;
    }
};

TEST_F(VentanaSms, TheCountersFollowTheTextUpToItsLimit)
{
    auto v = abrir();
    EXPECT_EQ(contadores(*v), QStringList({"0 mensajes SMS", "0 caracteres SMS", "160 caracteres SMS restantes",
                                           "0 caracteres totales", "1000 caracteres totales restantes"}));
    v->bdCampoTexto->setPlainText(QString(160, QLatin1Char('a')) + QStringLiteral("\n"));
    // The line feed counts as a character, giving 161. The first message holds 160, so one
    // character falls into a second message of 153, leaving 152; in total 1000 - 161 = 839 remain.
    EXPECT_EQ(contadores(*v), QStringList({"2 mensajes SMS", "1 caracteres SMS", "152 caracteres SMS restantes",
                                           "161 caracteres totales", "839 caracteres totales restantes"}));
    v->bdCampoTexto->setPlainText(QString(1005, QLatin1Char('b')));
    EXPECT_EQ(v->bdCampoTexto->toPlainText().size(), 1000);
    // The text was cut from 1005 to 1000 characters: 160 in the first message, 5 × 153 = 765 in
    // the next five and 75 in the seventh, which leaves 153 - 75 = 78.
    EXPECT_EQ(contadores(*v), QStringList({"7 mensajes SMS", "75 caracteres SMS", "78 caracteres SMS restantes",
                                           "1000 caracteres totales", "0 caracteres totales restantes"}));
    v->btnLimpiar->click();
    // A text that has been emptied counts as one message, while a window just opened shows 0.
    EXPECT_EQ(contadores(*v), QStringList({"1 mensajes SMS", "0 caracteres SMS", "160 caracteres SMS restantes",
                                           "0 caracteres totales", "1000 caracteres totales restantes"}));
}

TEST_F(VentanaSms, TheFirstRecipientIsUsedOnceAndTheBalanceIsAskedAtActivation)
{
    // The last field, 25, is the balance expected on the label. This one scripted answer serves
    // both activations below.
    pasarela.responder(200, "OK|salon|2024|25");
    auto v = abrir();
    EXPECT_FALSE(v->ProveedorLabsMobile);
    EXPECT_TRUE(v->bdCampo.at(3)->text().isEmpty()); // the kept password is never shown
    EXPECT_TRUE(v->ContrasenaGuardada());
    v->DestinatarioInicio = QStringLiteral("944000000");
    v->Form_Activate();
    EXPECT_EQ(v->etiCampo.at(11)->text(), QStringLiteral("Saldo SMS: 25"));
    EXPECT_EQ(v->Destinatarios(), QStringList{"944000000"});
    EXPECT_TRUE(v->DestinatarioInicio.isEmpty());
    // A later activation keeps the list as the user left it.
    v->nueva_linea();
    v->Form_Activate();
    // The first activation emptied DestinatarioInicio, so the second has no phone to put in and
    // the added blank row survives.
    EXPECT_EQ(v->Destinatarios(), QStringList({"944000000", ""}));
    EXPECT_EQ(pasarela.rutas().size(), 2);
    EXPECT_TRUE(opciones.isEmpty());
}

TEST_F(VentanaSms, TheCustomerWindowOpensItModallyOnThePhone)
{
    RegistrarVentanasAgenda();
    for (const char* nombre : {"frmUtiAgenda", "frmUtiSMS", "frmControlPresencia", "FrmInformeControlPersonal"})
        EXPECT_TRUE(VentanaRegistrada(QString::fromLatin1(nombre))) << nombre;
    // No gateway configured: the activation asks no balance.
    BorrarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ServidorSMS"));
    pruebas::Conductor conductor;
    // The action must be in place before AbrirVentanaSms, which opens the window modally; salir()
    // then closes it so that the call can return.
    conductor.cuando<frmUtiSMS>([](frmUtiSMS& v) {
        EXPECT_EQ(v.Destinatarios(), QStringList{"944000000"});
        v.salir();
    });
    AbrirVentanaSms(QStringLiteral("944000000"));
}

TEST_F(VentanaSms, AnIncompleteAccountOpensTheOptionsAndClosesTheWindow)
{
    struct Caso {
        const char* nombre;
        const char* contrasena;
        const char* remitente;
    };
    // The user is filled in for both cases, so a missing password or a missing sender is enough on
    // its own to make the account incomplete.
    for (const Caso& c : {Caso{"no password", "", "SalonAna"}, Caso{"no sender", "secreta", ""}}) {
        SCOPED_TRACE(c.nombre);
        cuenta(QStringLiteral("salon"), QString::fromUtf8(c.contrasena), QString::fromUtf8(c.remitente));
        opciones.clear();
        auto v = abrir();
        v->DestinatarioInicio = QStringLiteral("944000000");
        v->show();
        // The answer is queued before QTRY_VERIFY runs the event loop, where the notice appears
        // and the window closes.
        dialogos().responder(Respuesta::Aceptar);
        QTRY_VERIFY(!v->isVisible());
        EXPECT_EQ(dialogos().textos(),
                  QStringList{"     Para acceder a la utilidad\rcree su Usuario y Contraseña en\r   "
                              "Utilidades/Configuración/SMS "});
        EXPECT_EQ(opciones, QStringList{"modal|SMS"});
        // The phone handed over is not put in the list when the account is incomplete.
        EXPECT_EQ(v->Destinatarios(), QStringList{QString()});
        dialogos().reiniciar();
    }
    EXPECT_TRUE(pasarela.rutas().isEmpty());
}

TEST_F(VentanaSms, TheRowsOfTheListAndTheSubscribers)
{
    auto v = abrir();
    RejillaEditable& g = *v->gridDestinatarios;
    // Deleting the only row empties it.
    g.fijarTextoCelda(0, 0, QStringLiteral("600111222"));
    v->borra_linea();
    EXPECT_EQ(v->Destinatarios(), QStringList{QString()});
    // A new row goes below the current one and becomes current.
    g.fijarTextoCelda(0, 0, QStringLiteral("1"));
    v->nueva_linea();
    g.fijarTextoCelda(1, 0, QStringLiteral("3"));
    g.setCurrentCell(0, 0);
    v->nueva_linea();
    g.fijarTextoCelda(1, 0, QStringLiteral("2"));
    // With "1" current in row 0, the new row took index 1 and pushed "3" down to index 2.
    EXPECT_EQ(v->Destinatarios(), QStringList({"1", "2", "3"}));
    // The last of three removed: the second is current; a middle one: the rows move up.
    g.setCurrentCell(2, 0);
    v->borra_linea();
    EXPECT_EQ(g.currentRow(), 1);
    g.setCurrentCell(0, 0);
    v->borra_linea();
    EXPECT_EQ(v->Destinatarios(), QStringList({"2"}));
    EXPECT_EQ(g.currentRow(), 0);

    // The import replaces the list, with the digits of each phone.
    empresa->insertar(QStringLiteral("Clientes"),
                      {{"Codigo", 1}, {"Telefono 2", "+34 611.222.333"}, {"Publicidad", true}});
    // This customer has Publicidad off, so the import must leave the phone out.
    empresa->insertar(QStringLiteral("Clientes"), {{"Codigo", 2}, {"Telefono 2", "622333444"}, {"Publicidad", false}});
    v->cSMS->click();
    EXPECT_EQ(v->Destinatarios(), QStringList{"34611222333"});
    // No subscriber: no rows; a new row then gives one, deleting with none does nothing.
    empresa->bd().Execute(QStringLiteral("UPDATE [Clientes] SET [Publicidad] = False"));
    v->cSMS->click();
    EXPECT_EQ(g.rowCount(), 0);
    v->borra_linea();
    EXPECT_EQ(g.rowCount(), 0);
    v->nueva_linea();
    EXPECT_EQ(v->Destinatarios(), QStringList{QString()});
}

TEST_F(VentanaSms, ASendThroughTheAccountsGatewayThenItsBalance)
{
    // The & in the password checks the escaping: sent as it is, it would end the password
    // parameter early in the query string.
    cuenta(QStringLiteral("salon@correo.test"), QStringLiteral("guardada&1"), QStringLiteral("SalonAna"));
    // One body answers both requests of a send: code 0 accepts the message, and messages gives the
    // balance of 124.
    pasarela.responder(200, "<response><code>0</code><messages>124</messages></response>");
    auto v = abrir();
    ASSERT_TRUE(v->ProveedorLabsMobile);
    // Changing the user here does not change the gateway.
    v->bdCampo.at(2)->setText(QStringLiteral("otra"));
    v->bdCampoTexto->setPlainText(QStringLiteral("Hola & adiós"));
    v->gridDestinatarios->fijarTextoCelda(0, 0, QStringLiteral("600111222"));
    dialogos().responder(Respuesta::Aceptar);
    v->btnSMS->click();
    EXPECT_EQ(dialogos().textos(), QStringList{"Mensaje Enviado"});
    EXPECT_EQ(v->etiCampo.at(11)->text(), QStringLiteral("Saldo SMS: 124"));
    ASSERT_EQ(pasarela.rutas().size(), 2);
    const QByteArray envio = pasarela.rutas()[0];
    // The user comes from the box, but the password is the kept one because its box is empty. The
    // phone 600111222 gains the prefix 34, and the text is percent-encoded as UTF-8, so ó becomes
    // %C3%B3.
    EXPECT_TRUE(envio.startsWith("/get/send.php?username=otra&password=guardada%261&message=Hola%20%26%20adi%C3%B3s"
                                 "&msisdn=34600111222&sender=SalonAna"))
        << envio.toStdString();
    EXPECT_TRUE(pasarela.rutas()[1].startsWith("/get/balance.php?")) << pasarela.rutas()[1].toStdString();

    // A password typed here serves this window's requests; a refused answer says why.
    dialogos().reiniciar();
    v->bdCampo.at(3)->setText(QStringLiteral("tecleada"));
    pasarela.responder(200, "<response><code>21</code><message>Saldo insuficiente</message></response>");
    dialogos().responder(Respuesta::Aceptar);
    v->btnSMS->click();
    ASSERT_EQ(dialogos().textos().size(), 1);
    EXPECT_EQ(dialogos().textos()[0],
              QStringLiteral("No se ha enviado el mensaje SMS.\nLa pasarela no ha aceptado el mensaje (código 21: "
                             "Saldo insuficiente)."));
    // Index 2 is the second send, as the first send and its balance request took 0 and 1.
    EXPECT_TRUE(pasarela.rutas()[2].contains("password=tecleada&")) << pasarela.rutas()[2].toStdString();
    EXPECT_EQ(v->etiCampo.at(11)->text(), QStringLiteral("Saldo SMS: 124")); // no balance in that answer

    // Refused before any request.
    dialogos().reiniciar();
    v->btnLimpiar->click();
    dialogos().responder(Respuesta::Aceptar);
    v->btnSMS->click();
    EXPECT_EQ(dialogos().textos(), QStringList{"Escriba el texto del mensaje."});
    // Two sends, each followed by a balance request, make four, the refused one included; the
    // empty text added none.
    EXPECT_EQ(pasarela.rutas().size(), 4);
}

} // namespace
