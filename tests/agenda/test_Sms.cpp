// The SMS window's rules without the window: the counters, the recipient
// list, the gateway's answers, and both gateways against a local HTTPS
// server with a certificate of the tests' own authority, which records each
// request: every value reaches it whole, an answer that does not say the
// message was taken is no "sent", and a gateway that keeps silent is given
// up after the time limit.

#include "ApoyoAgenda.h"
#include "apoyo/CertificadosPrueba.h"
#include "apoyo/Entorno.h"
#include "apoyo/ServidorTls.h"

#include "agenda/modSms.h"
#include "platform/settings/Configuracion.h"

#include <QUrlQuery>

using namespace brv;

namespace {

// The capacity grows in uneven steps: 160 characters fit one message, and from the second on each
// adds 153. For 1000, the 840 beyond the first fill five messages (765) and leave 75 in a seventh,
// which has room for 78 more.
TEST(ContadoresSms, AFirstMessageHolds160AndEachFurtherOne153)
{
    struct Caso {
        int longitud;
        // The values are given by position, so the order of the fields in ContadoresSms matters:
        // swapping two of them would still compile and compare the wrong counters.
        ContadoresSms esperado; // messages, in the last, left in the last, total, total left
    };
    // The lengths sit on both sides of each step. At 160 the message is full and still counts as
    // one; 161 opens a second with 1 used and 152 left; 313 is 160 + 153, again exactly full; 314
    // opens the third. Zero characters still count as one message.
    const Caso casos[] = {
        {0, {1, 0, 160, 0, 1000}},     {160, {1, 160, 0, 160, 840}},  {161, {2, 1, 152, 161, 839}},
        {313, {2, 153, 0, 313, 687}},  {314, {3, 1, 152, 314, 686}},  {1000, {7, 75, 78, 1000, 0}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.longitud);
        EXPECT_EQ(ContarSms(c.longitud), c.esperado);
    }
}

// The same rows are listed twice, once for each gateway, because the prefix 34 is put only on the
// LabsMobile list. A row of exactly nine digits gets it; three digits, eleven digits or a row with
// spaces go through unchanged.
TEST(DestinatariosSms, EmptyRowsArePassedOverAndOnlyNineDigitsTakeTheCountry)
{
    struct Caso {
        const char* nombre;
        QStringList filas;
        const char* apiv2;
        const char* labsMobile;
    };
    // Blank rows leave no stray comma behind: four rows with one number give that number alone,
    // and a list of nothing but blank rows gives an empty string, the same as no rows.
    const Caso casos[] = {
        {"two short numbers", {"111", "222"}, "111,222", "111,222"},
        {"nine digits take 34 with LabsMobile", {"600111222", "944000000"}, "600111222,944000000",
         "34600111222,34944000000"},
        {"a number with its country stays as it is", {"34600111222"}, "34600111222", "34600111222"},
        {"empty and blank rows add nothing", {"", "600111222", " ", ""}, "600111222", "34600111222"},
        {"only an empty row", {""}, "", ""},
        {"no rows", {}, "", ""},
        {"a row with other characters is used as typed", {"600 111 222"}, "600 111 222", "600 111 222"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(ListaDestinatariosSms(c.filas, false), QString::fromUtf8(c.apiv2));
        EXPECT_EQ(ListaDestinatariosSms(c.filas, true), QString::fromUtf8(c.labsMobile));
    }
    // The plus sign, spaces, dot and hyphen are dropped and the digits keep their order. No prefix
    // is added or removed here.
    EXPECT_EQ(SoloDigitos(QStringLiteral("+34 600.11-22 ")), QStringLiteral("346001122"));
    EXPECT_TRUE(EsCuentaLabsMobile(QStringLiteral("salon@correo.test")));
    EXPECT_FALSE(EsCuentaLabsMobile(QStringLiteral("salon")));
}

// The readers are tried on answers built by hand, with no server. The LabsMobile ones need code 0
// in the XML, while the APIv2 send is judged by the HTTP status.
TEST(RespuestasSms, OnlyTheirOwnValueAtItsPlaceCounts)
{
    // Builds an answer that did arrive, with the status and body wanted. A description is filled
    // in for a status other than 200, and the 500 row below expects to find that text in the
    // reason.
    const auto respuesta = [](const char* cuerpo, int codigo = 200) {
        net::ResultadoHttp r;
        r.respondido = true;
        r.codigoHttp = codigo;
        r.cuerpo = cuerpo;
        r.descripcion = codigo == 200 ? QString() : QStringLiteral("respondió con el código %1").arg(codigo);
        return r;
    };
    struct Caso {
        const char* cuerpo;
        int codigo;
        bool enviado;
        const char* motivo; // contained
    };
    // A code counts just once and directly under response. Nested inside message, given twice, or
    // under another root, it makes the answer unreadable, even when the value is 0. The last row
    // has a perfect body with status 500: the status wins.
    const Caso envios[] = {
        {"<response><code>0</code><message>Message has been successfully sent.</message></response>", 200, true, ""},
        {"<response><code>1</code><message>Unknown error</message></response>", 200, false,
         "(código 1: Unknown error)"},
        {"<response><code>52</code></response>", 200, false, "(código 52)"},
        {"<response><message><code>0</code></message></response>", 200, false, "no se puede leer"},
        {"<response><code>0</code><code>1</code></response>", 200, false, "no se puede leer"},
        {"<other><code>0</code></other>", 200, false, "no se puede leer"},
        {"basura sin forma", 200, false, "no se puede leer"},
        {"<response><code>0</code></response>", 500, false, "código 500"},
    };
    for (const Caso& c : envios) {
        SCOPED_TRACE(c.cuerpo);
        const ResultadoEnvioSms r = LeerEnvioLabsMobile(respuesta(c.cuerpo, c.codigo));
        EXPECT_EQ(r.enviado, c.enviado);
        EXPECT_TRUE(r.motivo.contains(QString::fromUtf8(c.motivo))) << r.motivo.toStdString();
    }
    // The balance is the text of messages, returned as a string. With code 0 but no such element
    // there is no value at all, which keeps "unknown" apart from a balance of zero.
    EXPECT_EQ(LeerSaldoLabsMobile(respuesta("<response><code>0</code><messages>125</messages></response>")),
              QStringLiteral("125"));
    EXPECT_FALSE(LeerSaldoLabsMobile(respuesta("<response><code>0</code></response>")));
    // The balance is the fourth field between bars, and what follows it is ignored. With three
    // fields, or with a status of 404 over a well-formed body, the result is empty.
    EXPECT_EQ(LeerSaldoApiv2(respuesta("OK|salon|2024|25|x")), QStringLiteral("25"));
    EXPECT_FALSE(LeerSaldoApiv2(respuesta("OK|salon|2024")));
    EXPECT_FALSE(LeerSaldoApiv2(respuesta("OK|salon|2024|25", 404)));
    // An empty body with status 200 counts as sent for APIv2, so its body cannot be used to detect
    // a refusal; 403 does.
    EXPECT_TRUE(LeerEnvioApiv2(respuesta("")).enviado);
    EXPECT_FALSE(LeerEnvioApiv2(respuesta("", 403)).enviado);
}

// The authority, the server's certificate and the authority's file.
struct CertificadosPasarela {
    // The order of these members matters, as they are initialised in the order of declaration: the
    // authority must exist before it issues the server's certificate, and the folder before the
    // path inside it is asked for. The constructor's body then writes the file.
    pruebas::AutoridadPrueba autoridad{QStringLiteral("Autoridad de pruebas SMS")};
    pruebas::CertificadoEmitido servidor = autoridad.emitir(QStringLiteral("127.0.0.1"), true);
    pruebas::CarpetaTemporal carpeta;
    QString ficheroCA = carpeta.ruta(QStringLiteral("ca.pem"));
    CertificadosPasarela() { pruebas::EscribirFichero(ficheroCA, autoridad.pem()); }
};

CertificadosPasarela& certificados()
{
    // Built on the first call and shared by the tests that follow in the same process, so the keys
    // and certificates are made once and not for each test.
    static CertificadosPasarela c;
    return c;
}

// Each test gets its own server, as GoogleTest builds a new fixture object for every test, so the
// recorded requests start empty. Both gateways' addresses point to that one server, which lets the
// same checks run over either account.
class PasarelasSms : public ::testing::Test {
protected:
    pruebas::ServidorTls pasarela{certificados().servidor.certificadoPem, certificados().servidor.clavePem, QByteArray()};
    net::LimitesSms limites;
    // Holds the characters that would break a query string if left bare: an ampersand, a hash, a
    // plus and a line break, besides accents that take two bytes in UTF-8.
    const QString texto = QStringLiteral("Cita mañana 10:00 & #2 +info\nSalón Ana");

    void SetUp() override
    {
        limites.ficheroCA = certificados().ficheroCA;
        // Two seconds keep the silent cases below short, as they have to wait for the limit to run
        // out.
        limites.segundosSinAvance = 2;
        GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ServidorSMS"), pasarela.url(QString()));
        GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ServidorLabsMobile"), pasarela.url(QString()));
    }
    void TearDown() override
    {
        // The settings outlive the fixture object, so they are removed here; otherwise a later
        // test would find the address of a server that is gone.
        BorrarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ServidorSMS"));
        BorrarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ServidorLabsMobile"));
    }
    static CuentaSms cuenta(bool labsMobile)
    {
        // The password also carries an ampersand, an equals sign, a space and a hash, so a value
        // joined to the address without escaping would be cut or split into further keys.
        return {labsMobile, labsMobile ? QStringLiteral("salon@correo.test") : QStringLiteral("salon"),
                QStringLiteral("p&ss=1 2#"), QStringLiteral("SalonAna")};
    }
    // The decoded pairs of a recorded request, and its path.
    static QList<std::pair<QString, QString>> pares(const QByteArray& ruta, QByteArray* camino = nullptr)
    {
        if (camino)
            *camino = ruta.left(ruta.indexOf('?'));
        // The pairs come back in the order they were sent, so comparing the lists also checks the
        // order of the keys. The split is at the first question mark.
        return QUrlQuery(QString::fromLatin1(ruta.mid(ruta.indexOf('?') + 1))).queryItems(QUrl::FullyDecoded);
    }
};

TEST_F(PasarelasSms, EachGatewayGetsEveryValueWholeUnderItsKey)
{
    struct Caso {
        bool labsMobile;
        const char* respuesta;
        const char* rutaEnvio;
        QList<std::pair<QString, QString>> envio;
        const char* rutaSaldo;
        QList<std::pair<QString, QString>> saldo;
        const char* saldoLeido;
    };
    // The blank row in the middle must not reach the gateway, and the second number already has
    // its country, so LabsMobile adds 34 to the first alone.
    const QStringList filas{QStringLiteral("600111222"), QString(), QStringLiteral("34944000000")};
    // One answer serves both requests of a row. The LabsMobile body carries code 0 for the send
    // and messages for the balance; the APIv2 line gives its fourth field to the balance, while
    // the send needs only the status.
    const Caso casos[] = {
        {false, "OK|salon|2024|25", "/APIv2/sendsms.php",
         {{"username", "salon"}, {"password", "p&ss=1 2#"}, {"remitente", "SalonAna"}, {"mensaje", texto},
          {"destino", "600111222,34944000000"}},
         "/APIv2/quotesms.php",
         {{"username", "salon"}, {"password", "p&ss=1 2#"}, {"mensaje", "prueba"}, {"destino", "666666666"}},
         "25"},
        {true, "<response><code>0</code><messages>125</messages></response>", "/get/send.php",
         {{"username", "salon@correo.test"}, {"password", "p&ss=1 2#"}, {"message", texto},
          {"msisdn", "34600111222,34944000000"}, {"sender", "SalonAna"}},
         "/get/balance.php", {{"username", "salon@correo.test"}, {"password", "p&ss=1 2#"}}, "125"},
    };
    int peticiones = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.labsMobile ? "LabsMobile" : "APIv2");
        pasarela.responder(200, c.respuesta);
        const ResultadoEnvioSms r = EnviarSms(cuenta(c.labsMobile), texto, filas, limites);
        EXPECT_TRUE(r.pedido);
        EXPECT_TRUE(r.enviado) << r.motivo.toStdString();
        EXPECT_EQ(PedirSaldoSms(cuenta(c.labsMobile), limites), QString::fromUtf8(c.saldoLeido));
        // The server's list of requests grows over the rows, so the expected size goes up by two
        // each round: the send and then the balance. The size is asserted before the list is
        // indexed from its end.
        peticiones += 2;
        ASSERT_EQ(pasarela.rutas().size(), peticiones);
        // The raw bytes are checked as well as the decoded pairs, because QUrlQuery leaves a bare
        // plus as it is: an unescaped one would look right once decoded.
        const QByteArray envio = pasarela.rutas().at(peticiones - 2);
        QByteArray camino;
        EXPECT_EQ(pares(envio, &camino), c.envio);
        EXPECT_EQ(camino, QByteArray(c.rutaEnvio));
        // Encoded as one value each: "&", "#", "+" and the line break escaped,
        // the commas of the list kept.
        EXPECT_TRUE(envio.contains("%26%20%232%20%2Binfo%0ASal%C3%B3n")) << envio.toStdString();
        EXPECT_TRUE(envio.contains("password=p%26ss%3D1%202%23&")) << envio.toStdString();
        EXPECT_TRUE(envio.contains("34944000000")) << envio.toStdString();
        EXPECT_TRUE(envio.contains("600111222,")) << envio.toStdString();
        EXPECT_EQ(pares(pasarela.rutas().at(peticiones - 1), &camino), c.saldo);
        EXPECT_EQ(camino, QByteArray(c.rutaSaldo));
    }
}

// A send that fails after the request went out keeps pedido true and enviado false, unlike one
// refused beforehand, which has both false.
TEST_F(PasarelasSms, AnAnswerThatDoesNotSayTakenIsNotSent)
{
    struct Caso {
        const char* nombre;
        bool labsMobile;
        int codigoHttp;
        const char* respuesta;
        bool callar;
        const char* motivo;
    };
    // The silent rows need the server to hold back its answer: for APIv2, status 200 with an empty
    // body would otherwise count as sent.
    const Caso casos[] = {
        {"LabsMobile code 1", true, 200, "<response><code>1</code></response>", false, "(código 1)"},
        {"LabsMobile garbage", true, 200, "}{ no es XML", false, "no se puede leer"},
        {"LabsMobile silence", true, 200, "", true, "no respondió a tiempo"},
        {"APIv2 refused", false, 403, "NO", false, "código 403"},
        {"APIv2 silence", false, 200, "", true, "no respondió a tiempo"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        pasarela.responder(c.codigoHttp, c.respuesta);
        pasarela.callar(c.callar);
        const ResultadoEnvioSms r = EnviarSms(cuenta(c.labsMobile), texto, {QStringLiteral("600111222")}, limites);
        EXPECT_TRUE(r.pedido);
        EXPECT_FALSE(r.enviado);
        EXPECT_TRUE(r.motivo.contains(QString::fromUtf8(c.motivo))) << r.motivo.toStdString();
        // The password travels in the request's address, so a reason that quoted the address could
        // show it to the user.
        EXPECT_FALSE(r.motivo.contains(QStringLiteral("p&ss"))) << r.motivo.toStdString();
        // The server answers again before the balance is asked, so this part tests the body and
        // status of the row, not a second wait. None of them yields a balance.
        pasarela.callar(false);
        EXPECT_FALSE(PedirSaldoSms(cuenta(c.labsMobile), limites)) << "balance of " << c.nombre;
    }
}

TEST_F(PasarelasSms, NothingLeavesWithoutTextListOrSenderNorToAnAddressThatIsNotHttps)
{
    struct Caso {
        const char* nombre;
        const char* texto;
        QStringList filas;
        const char* remitente;
        const char* motivo;
    };
    // Each row lacks one thing and has the others in order, so the reason found can come only from
    // the check it names.
    const Caso casos[] = {
        {"no text", "", {"600111222"}, "SalonAna", "Escriba el texto del mensaje."},
        {"a list of empty rows", "Hola", {"", " "}, "SalonAna", "No hay ningún destinatario"},
        {"no rows", "Hola", {}, "SalonAna", "No hay ningún destinatario"},
        {"no sender", "Hola", {"600111222"}, "", "Falta el remitente del mensaje."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        CuentaSms a = cuenta(true);
        a.remitente = QString::fromUtf8(c.remitente);
        const ResultadoEnvioSms r = EnviarSms(a, QString::fromUtf8(c.texto), c.filas, limites);
        EXPECT_FALSE(r.pedido);
        EXPECT_FALSE(r.enviado);
        EXPECT_TRUE(r.motivo.contains(QString::fromUtf8(c.motivo))) << r.motivo.toStdString();
    }
    // The reason alone would not show that nothing was sent; the server's empty record does, for
    // all the rows together.
    EXPECT_TRUE(pasarela.rutas().isEmpty());

    // The same server reached over plain HTTP, or an address with a path: refused.
    QString plano = pasarela.url(QString());
    plano.replace(QStringLiteral("https://"), QStringLiteral("http://"));
    // The account is the APIv2 one here because ServidorSMS is the setting being changed. Every
    // value is refused as not valid, for the send and for the balance, and TearDown removes the
    // last one stored.
    for (const QString& servidor : {plano, pasarela.url(QStringLiteral("/APIv2")), QString()}) {
        SCOPED_TRACE(servidor.toStdString());
        GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ServidorSMS"), servidor);
        const ResultadoEnvioSms r = EnviarSms(cuenta(false), texto, {QStringLiteral("600111222")}, limites);
        EXPECT_FALSE(r.enviado);
        EXPECT_TRUE(r.motivo.contains(QStringLiteral("no es válida"))) << r.motivo.toStdString();
        EXPECT_FALSE(PedirSaldoSms(cuenta(false), limites));
    }
    EXPECT_TRUE(pasarela.rutas().isEmpty());
}

// Adds nothing to its base; it gives these tests a suite name of their own over the company
// database.
class SuscritosSms : public pruebas::ConAgenda {};

TEST_F(SuscritosSms, TheSecondPhoneOfEveryCustomerWhoAcceptsPublicityAsDigits)
{
    // Customer 2 has a number but declined; 3 and 4 accept but have no digits to offer, so they
    // are left out and add no blank entry. That leaves 1 and 5.
    const struct {
        int codigo;
        const char* telefono;
        bool publicidad;
    } clientes[] = {{1, "+34 600.111-222", true}, {2, "944 000 000", false}, {3, "sin teléfono", true},
                    {4, "", true},                {5, "611222333", true}};
    for (const auto& c : clientes)
        empresa->insertar(QStringLiteral("Clientes"), {{QStringLiteral("Codigo"), c.codigo},
                                                       {QStringLiteral("Telefono 2"), QString::fromUtf8(c.telefono)},
                                                       {QStringLiteral("Publicidad"), c.publicidad}});
    QStringList telefonos = TelefonosSuscritosSms(empresa->bd());
    // Sorted so that the comparison does not depend on the order in which the database returns the
    // rows.
    telefonos.sort();
    EXPECT_EQ(telefonos, QStringList({"34600111222", "611222333"}));
}

} // namespace
