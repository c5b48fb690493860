// The XML layer: texts escaped however they read, unqualified children under
// a prefixed root, the parser's reason when a document does not parse,
// reading by XPath and by local name, and files saved whole in UTF-8.

#include "apoyo/Entorno.h"
#include "platform/Errores.h"
#include "platform/xml/DocumentoXml.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace brv;
using namespace brv::xml;

TEST(DocumentoXml, TextsComeBackAsWrittenWhateverTheyHold)
{
    // Each text breaks a different shortcut. "&amp;" has to come back as those five characters and
    // not as "&", "]]>" may not stand bare in XML text, the quotes matter in the attribute, and
    // the outer blanks must not be trimmed.
    const QString textos[] = {
        QStringLiteral("Peluquería & Estética <Ñandú>"),
        QStringLiteral("comillas \" y ' y ]]> final"),
        QStringLiteral("&amp; ya escrito"),
        QStringLiteral("  blancos  alrededor  "),
    };
    for (const QString& t : textos) {
        SCOPED_TRACE(t.toStdString());
        DocumentoXml d = DocumentoXml::Nuevo(QStringLiteral("T:TicketBai"), QStringLiteral("urn:ticketbai:emision"),
                                             QStringLiteral("T"));
        NodoXml emisor = d.raiz().anadir(QStringLiteral("Sujetos")).anadir(QStringLiteral("Emisor"));
        emisor.anadir(QStringLiteral("ApellidosNombreRazonSocial"), t);
        // With two arguments atributo sets the value; with one, as further down, it reads it. The
        // same text goes through both routes because attributes and element text have different
        // escaping needs.
        emisor.atributo(QStringLiteral("nota"), t);
        const QByteArray escrito = d.texto();
        EXPECT_TRUE(escrito.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << escrito.constData();
        const DocumentoXml leido = DocumentoXml::DesdeTexto(escrito);
        // The path starts at the root's children, so the root's own name is not in it. A path that
        // leads nowhere gives a node that tests false, which is why n is asserted before use.
        const NodoXml n = leido.raiz().ruta(QStringLiteral("Sujetos/Emisor/ApellidosNombreRazonSocial"));
        ASSERT_TRUE(n);
        EXPECT_EQ(n.texto(), t);
        EXPECT_EQ(n.padre().atributo(QStringLiteral("nota")), t);
        // The root is in its namespace under its prefix; the inner elements are in none.
        EXPECT_EQ(leido.raiz().uriEspacio(), QStringLiteral("urn:ticketbai:emision"));
        EXPECT_EQ(n.uriEspacio(), QString());
    }
}

TEST(DocumentoXml, ATextTheFileCannotHoldWholeIsRefusedNamingItsElement)
{
    // Tabs and line breaks are text; a control character would make the
    // file malformed, a NUL would cut it, U+FFFE and U+FFFF are no characters.
    struct Caso {
        const char* nombre;
        QString texto;
        bool escrito;
    };
    // A parser turns a raw CR LF into a single LF, so the first text only comes back whole if its
    // CR is written as a character reference. The last one is stored as the two units D83D and
    // DE00: D83D is refused alone but right when its other half follows, so units cannot be judged
    // one by one.
    const Caso casos[] = {
        {"tab and line breaks", QStringLiteral("Calle Mayor 1\t2º\r\nBilbao"), true},
        {"a NUL", QStringLiteral("antes") + QChar(0) + QStringLiteral("después"), false},
        {"a control character", QStringLiteral("Ana") + QChar(0x01) + QStringLiteral("Goñi"), false},
        {"an escape", QStringLiteral("\x1b[1m"), false},
        {"U+FFFE", QStringLiteral("a") + QChar(0xFFFE), false},
        {"U+FFFF", QChar(0xFFFF) + QStringLiteral("b"), false},
        {"half a surrogate pair", QStringLiteral("c") + QChar(0xD83D), false},
        {"a whole surrogate pair", QStringLiteral("c\U0001F600"), true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        DocumentoXml d = DocumentoXml::Nuevo(QStringLiteral("Factura"));
        NodoXml direccion = d.raiz().anadir(QStringLiteral("Direccion"));
        // The accepted texts are checked by a full round trip and leave the loop here; what
        // follows is only for the refused ones.
        if (c.escrito) {
            direccion.ponerTexto(c.texto);
            direccion.atributo(QStringLiteral("nota"), c.texto);
            const DocumentoXml leido = DocumentoXml::DesdeTexto(d.texto());
            EXPECT_EQ(leido.raiz().hijo(QStringLiteral("Direccion")).texto(), c.texto);
            continue;
        }
        try {
            direccion.ponerTexto(c.texto);
            ADD_FAILURE() << "written";
        } catch (const TextoXmlNoValido& e) {
            // The exception carries the element's name apart from the message, so a caller can
            // point to the field without taking the sentence to pieces.
            EXPECT_EQ(e.nombre(), QStringLiteral("Direccion"));
            EXPECT_EQ(e.descripcion(),
                      QStringLiteral("El texto de «Direccion» tiene un carácter que no se puede escribir en el fichero XML."));
        }
        // The check has to sit on every way in: setting an attribute and adding a child with its
        // text refuse the same characters as ponerTexto.
        EXPECT_THROW(direccion.atributo(QStringLiteral("nota"), c.texto), TextoXmlNoValido);
        EXPECT_THROW(d.raiz().anadir(QStringLiteral("Poblacion"), c.texto), TextoXmlNoValido);
        // What is there is still a whole document, without the text.
        EXPECT_EQ(DocumentoXml::DesdeTexto(d.texto()).raiz().hijo(QStringLiteral("Direccion")).texto(), QString());
    }
}

TEST(DocumentoXml, ABareNameUnderADefaultNamespaceStaysInIt)
{
    // No prefix is given, so the namespace becomes the default one and bare child names fall into
    // it. Under a prefixed root, as in the first test, bare children are in no namespace.
    DocumentoXml d = DocumentoXml::Nuevo(QStringLiteral("Facturae"), QStringLiteral("urn:ejemplo"));
    // The prefix has to be declared before a child uses it. "ds:Signature" is accepted because of
    // this line, while "xades:Nada" below has no declaration and throws.
    d.raiz().declararEspacio(QStringLiteral("ds"), QStringLiteral("http://www.w3.org/2000/09/xmldsig#"));
    d.raiz().anadir(QStringLiteral("FileHeader"));
    d.raiz().anadir(QStringLiteral("ds:Signature"));
    // The namespaces are checked on a document parsed again from the text, so they have to be in
    // what was written and not just in the tree in memory.
    const DocumentoXml leido = DocumentoXml::DesdeTexto(d.texto());
    const QList<NodoXml> hijos = leido.raiz().hijos();
    ASSERT_EQ(hijos.size(), 2);
    EXPECT_EQ(hijos[0].uriEspacio(), QStringLiteral("urn:ejemplo"));
    EXPECT_EQ(hijos[1].uriEspacio(), QStringLiteral("http://www.w3.org/2000/09/xmldsig#"));
    EXPECT_THROW(d.raiz().anadir(QStringLiteral("xades:Nada")), ErrorNumerado);
}

TEST(DocumentoXml, ADocumentThatDoesNotParseSaysWhyAndWhere)
{
    struct Caso {
        const char* texto;
        const char* motivo;  // part of the reason
    };
    // The line number has to be where the parser stops: in the second text the wrong closing tag
    // is on the third line. The last text uses an entity that nobody declared, and the reason has
    // to name it.
    const Caso casos[] = {
        {"<a><b></a>", "línea 1"},
        {"<a>\n<b>\n</c></a>", "línea 3"},
        {"", "vacío"},
        {"<a>&entidad;</a>", "entidad"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        try {
            DocumentoXml::DesdeTexto(c.texto);
            ADD_FAILURE() << "parsed";
        } catch (const ErrorNumerado& e) {
            EXPECT_EQ(e.numero(), kErrorXml);
            // Only a fragment is looked for, so the rest of the wording may change without
            // breaking the test.
            EXPECT_TRUE(e.descripcion().contains(QString::fromUtf8(c.motivo))) << e.descripcion().toStdString();
        }
    }
}

TEST(DocumentoXml, AnswersAreReadByPrefixOrByLocalName)
{
    // A tax office's answer, its prefix chosen by the server.
    const QByteArray respuesta =
        "<?xml version=\"1.0\"?><ns2:TicketBaiResponse xmlns:ns2=\"urn:ticketbai:emision\">"
        "<Salida><Estado>01</Estado><ResultadosValidacion><Codigo>005</Codigo></ResultadosValidacion>"
        "<ResultadosValidacion><Codigo>011</Codigo></ResultadosValidacion></Salida></ns2:TicketBaiResponse>";
    const DocumentoXml d = DocumentoXml::DesdeTexto(respuesta);
    // The root's prefix, ns2, plays no part here: the path begins below the root, and Salida and
    // Estado have none.
    EXPECT_EQ(d.raiz().ruta(QStringLiteral("Salida/Estado")).texto(), QStringLiteral("01"));
    EXPECT_FALSE(d.raiz().ruta(QStringLiteral("Salida/Nada")));
    // A value named once is read; one named twice, or not at all, is none.
    const NodoXml salida = d.raiz().unico(QStringLiteral("Salida"));
    EXPECT_EQ(salida.unico(QStringLiteral("Estado")).texto(), QStringLiteral("01"));
    EXPECT_EQ(salida.hijos(QStringLiteral("ResultadosValidacion")).size(), 2);
    EXPECT_FALSE(salida.unico(QStringLiteral("ResultadosValidacion")));
    // Codigo lies one level further down, inside ResultadosValidacion, and unico does not search
    // below the children.
    EXPECT_FALSE(salida.unico(QStringLiteral("Codigo"))) << "only children count";
    EXPECT_EQ(d.raiz().unico(QStringLiteral("Salida/Estado")).texto(), QStringLiteral("01"));
    // Each ResultadosValidacion has a single Codigo, but the path as a whole reaches two, 005 and
    // 011. Uniqueness is judged over the whole path, so the answer is none and not the first of
    // them.
    EXPECT_FALSE(d.raiz().unico(QStringLiteral("Salida/ResultadosValidacion/Codigo")));
    // Searches the whole document at any depth and keeps document order, so the second result is
    // 011.
    const QList<NodoXml> codigos = d.porNombreLocal(QStringLiteral("Codigo"));
    ASSERT_EQ(codigos.size(), 2);
    EXPECT_EQ(codigos[1].texto(), QStringLiteral("011"));
    EXPECT_EQ(d.primeroPorNombreLocal(QStringLiteral("TicketBaiResponse")).nombreLocal(),
              QStringLiteral("TicketBaiResponse"));
    // The prefix t is the caller's own, tied to the namespace in the second argument. It matches
    // the server's ns2 because XPath compares namespaces and not prefixes. Salida and the rest are
    // in no namespace and are written bare.
    const QList<NodoXml> porXPath = d.seleccionar(QStringLiteral("/t:TicketBaiResponse/Salida/ResultadosValidacion/Codigo"),
                                                  {{QStringLiteral("t"), QStringLiteral("urn:ticketbai:emision")}});
    EXPECT_EQ(porXPath.size(), 2);
    // An expression that finds nothing gives an empty list; one that is not valid XPath, as in the
    // next line, throws.
    EXPECT_TRUE(d.seleccionar(QStringLiteral("//Nada")).isEmpty());
    EXPECT_THROW(d.seleccionar(QStringLiteral("//[")), ErrorNumerado);
}

TEST(DocumentoXml, SavedFilesAreUtf8AsBuiltAndIndentingIsForDisplay)
{
    pruebas::CarpetaTemporal carpeta;
    const QString ruta = carpeta.ruta(QStringLiteral("registro.xml"));
    DocumentoXml d = DocumentoXml::Nuevo(QStringLiteral("Registro"));
    d.raiz().anadir(QStringLiteral("Descripcion"), QStringLiteral("Tinte ñ €"));
    d.guardar(ruta);
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_EQ(bytes, d.texto());
    // ñ is C3 B1 and € is E2 82 AC in UTF-8, so both are saved as plain bytes and not as character
    // references.
    EXPECT_TRUE(bytes.contains("Tinte \xc3\xb1 \xe2\x82\xac"));
    EXPECT_FALSE(bytes.contains("\n  <"));  // saved as built, not indented
    const QByteArray sangrado = SangrarXml(bytes);
    EXPECT_TRUE(sangrado.contains("\n  <Descripcion>Tinte")) << sangrado.constData();
    // Input that does not parse comes back unchanged instead of throwing, so whatever text arrives
    // can still be shown.
    EXPECT_EQ(SangrarXml("no es xml"), QByteArray("no es xml"));
    // guardar does not create missing folders, and it reports the failure by throwing.
    EXPECT_THROW(d.guardar(carpeta.ruta(QStringLiteral("no/existe/registro.xml"))), ErrorNumerado);
}
