// The client-certificate POST against a loopback server that demands a
// client certificate: answered with its headers; refused when the server's
// certificate comes from another authority or when no client certificate
// is presented; given up when the server keeps silent; a redirect is an
// answer, never followed.

#include "apoyo/CertificadosPrueba.h"
#include "apoyo/Entorno.h"
#include "apoyo/ServidorTls.h"
#include "platform/firma/Certificado.h"
#include "platform/net/EnvioHttps.h"

#include <gtest/gtest.h>

using namespace brv;
using pruebas::AutoridadPrueba;
using pruebas::CertificadoEmitido;

namespace {

// The order of the members matters: they are initialised as declared, and the certificates are
// issued by the two authorities, which must exist first. Client and good server share one
// authority; servidorAjeno comes from the other, which the client is never told to accept.
struct MaterialEnvio {
    AutoridadPrueba autoridad{QStringLiteral("Autoridad de envíos")};
    AutoridadPrueba otra{QStringLiteral("Autoridad desconocida")};
    CertificadoEmitido cliente = autoridad.emitir(QStringLiteral("Cliente de pruebas"));
    CertificadoEmitido servidor = autoridad.emitir(QStringLiteral("servidor"), true);
    CertificadoEmitido servidorAjeno = otra.emitir(QStringLiteral("servidor ajeno"), true);
};

// Built at the first call and kept until the program ends, so the references to its certificates
// held in the table of cases stay valid and every call sees the same authorities.
MaterialEnvio& materialEnvio()
{
    static MaterialEnvio m;
    return m;
}

} // namespace

TEST(EnvioHttps, OnlyAVerifiedServerGetsTheDocumentAndOnlyWithTheCertificate)
{
    pruebas::CarpetaTemporal carpeta;
    const QString autoridad = carpeta.ruta(QStringLiteral("autoridad.pem"));
    // The client gets this file as its list of authorities. It holds only the first one, which is
    // why the certificate issued by the other must fail verification.
    ASSERT_TRUE(pruebas::EscribirFichero(autoridad, materialEnvio().autoridad.pem()));
    const firma::Certificado cliente = firma::Certificado::CargarPkcs12(
        materialEnvio().cliente.pkcs12(QStringLiteral("x")), firma::ClaveCertificado(u"x"), QStringLiteral("cliente.p12"));

    struct Caso {
        const char* nombre;
        // A reference into the static material, so a case copies no certificate or key.
        const CertificadoEmitido& servidor;
        bool conCertificado;
        bool silencio;
        int codigo;          // what the server answers
        bool respondido;     // what the client sees
        int peticiones;      // requests the server read
        const char* motivo;  // part of the reason when not accepted
    };
    // The request count tells at which point an exchange ended. A failed handshake leaves it at 0,
    // so the document was never delivered; silence leaves it at 1, because the server read the
    // request and simply did not answer.
    const Caso casos[] = {
        {"answered", materialEnvio().servidor, true, false, 200, true, 1, ""},
        {"a redirect is not followed", materialEnvio().servidor, true, false, 302, true, 1, "302"},
        {"a server of another authority", materialEnvio().servidorAjeno, true, false, 200, false, 0, "No se pudo conectar"},
        {"no client certificate", materialEnvio().servidor, false, false, 200, false, 0, "No se pudo conectar"},
        {"silence", materialEnvio().servidor, true, true, 200, false, 1, "no respondió a tiempo"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new server for each case, so its count starts at zero and its last body, headers and
        // client belong to this case alone. The third argument is the authority that client
        // certificates are checked against.
        pruebas::ServidorTls servidor(c.servidor.certificadoPem, c.servidor.clavePem, materialEnvio().autoridad.pem());
        // The Location header points to another port. Following it would lose the 302 that the
        // case expects to see reported as the answer.
        servidor.responder(c.codigo, "<Respuesta>bien</Respuesta>",
                           c.codigo == 302 ? "Location: https://127.0.0.1:1/otra\r\nX-Prueba: uno\r\n" : "X-Prueba: uno\r\n");
        servidor.callar(c.silencio);
        net::PeticionPost p;
        p.url = QUrl(servidor.url(QStringLiteral("/sarrerak/alta")));
        p.cuerpo = "<Registro>ñ</Registro>";
        p.cabeceras = {{"eus-bizkaia-n3-version", "1.0"}};
        // Otherwise the identity keeps its default, and the server, which demands a certificate,
        // ends the exchange before reading a request.
        if (c.conCertificado)
            p.identidad = cliente.identidad();
        p.ficheroCA = autoridad;
        p.segundosConexion = 5;
        p.segundosSinAvance = 5;
        // In the silent case the total of 1 second is below the 5 seconds allowed without
        // progress, so it is the total limit that ends the wait. The other cases get 10 seconds,
        // enough not to interfere.
        p.segundosTotal = c.silencio ? 1 : 10;
        const net::ResultadoHttp r = net::EnviarPost(p);
        EXPECT_EQ(r.respondido, c.respondido) << r.descripcion.toStdString();
        // Answered and accepted are different things: the 302 case has respondido true but
        // aceptado() false. Code that needs the document to have been taken must ask for the
        // second.
        EXPECT_EQ(r.aceptado(), c.codigo == 200 && c.respondido);
        EXPECT_EQ(servidor.peticiones(), c.peticiones);
        if (r.aceptado()) {
            EXPECT_EQ(r.cuerpo, QByteArray("<Respuesta>bien</Respuesta>"));
            // The server sent "X-Prueba", but the header is found as "x-prueba": names arrive in
            // lower case, so lookups must use lower case too.
            EXPECT_TRUE(r.cabecerasRespuesta.contains(qMakePair(QByteArray("x-prueba"), QByteArray("uno"))));
            EXPECT_EQ(servidor.ultimoCuerpo(), p.cuerpo);
            EXPECT_EQ(servidor.ultimoCliente(), QStringLiteral("Cliente de pruebas"));
            EXPECT_TRUE(servidor.ultimasCabeceras().contains("eus-bizkaia-n3-version: 1.0"));
            // The test sets no content type, so this header comes from the sending code itself.
            EXPECT_TRUE(servidor.ultimasCabeceras().contains("Content-Type: application/xml;charset=UTF-8"));
        } else {
            EXPECT_TRUE(r.descripcion.contains(QString::fromUtf8(c.motivo))) << r.descripcion.toStdString();
            // The reason may be shown or logged, so the path of the request must not appear in it.
            EXPECT_FALSE(r.descripcion.contains(QStringLiteral("/sarrerak/alta")));
        }
        if (!c.respondido) {
            EXPECT_TRUE(r.cuerpo.isEmpty());
        }
    }
}

TEST(EnvioHttps, APlainAddressIsRefusedWithoutContact)
{
    // One address in plain HTTP, one with another scheme and one with no scheme or host. No
    // authority file or identity is set, so the refusal must rest on the address alone and come
    // with a reason that names HTTPS.
    for (const char* url : {"http://127.0.0.1:9/alta", "ftp://127.0.0.1/alta", "sarrerak/alta"}) {
        SCOPED_TRACE(url);
        net::PeticionPost p;
        p.url = QUrl(QString::fromLatin1(url));
        const net::ResultadoHttp r = net::EnviarPost(p);
        EXPECT_FALSE(r.respondido);
        EXPECT_TRUE(r.descripcion.contains(QStringLiteral("HTTPS"))) << r.descripcion.toStdString();
    }
}
