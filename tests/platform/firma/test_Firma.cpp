// Signing with the company's certificate: a TicketBAI record and a Facturae
// invoice signed with a PKCS#12 of a test authority, checked from outside
// by xmlsec1 and against the official schemas; a changed byte breaks the
// signature; certificates that must not sign are refused with the reason;
// the certificates of the folder; the published CRC values; the check of
// the set-up; and a signed record sent to a loopback tax office.

#include "apoyo/CertificadosPrueba.h"
#include "apoyo/Entorno.h"
#include "apoyo/ServidorTls.h"
#include "apoyo/ValidarXml.h"
#include "platform/CarpetaDatos.h"
#include "platform/Errores.h"
#include "platform/firma/LibreriaFirma.h"
#include "platform/settings/Configuracion.h"
#include "platform/xml/DocumentoXml.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>

using namespace brv;
using namespace brv::firma;
using pruebas::AutoridadPrueba;
using pruebas::CertificadoEmitido;

namespace {

// Signs XML records and invoices with certificates made on the spot, then examines the result with
// xmlsec1, the schemas and the library's own verification. The certificates come from one shared
// set built on first use, while each fixture test gets its own folder, certificate file and
// library object. A signing call takes the path of a certificate, its password and an input file,
// writes the signed file beside the input and returns its path; failures arrive as ErrorNumerado.
// The territory setting lives outside the fixture, so it is cleared after each fixture test. The
// last test sends a signed record to a local TLS server and then provokes failures one by one.
const QString kClave = QStringLiteral("Tijeras-7 ñ");

// Made once for the whole binary: making RSA keys takes a moment.
struct Material {
    // Members are initialised in the order they are declared, so both authorities must stay above
    // the certificates they issue.
    AutoridadPrueba autoridad{QStringLiteral("Autoridad de pruebas")};
    AutoridadPrueba otraAutoridad{QStringLiteral("Otra autoridad")};
    CertificadoEmitido firmante = autoridad.emitir(QStringLiteral("Salón de Pruebas SL"));
    // The dates are counted from now, so this certificate is past its end by a day whenever the
    // tests run, and the next one is still two days short of its start.
    CertificadoEmitido caducado = autoridad.emitir(QStringLiteral("Caducado SL"), QDateTime::currentDateTimeUtc().addYears(-2),
                                                   QDateTime::currentDateTimeUtc().addDays(-1));
    CertificadoEmitido futuro = autoridad.emitir(QStringLiteral("Futuro SL"), QDateTime::currentDateTimeUtc().addDays(2),
                                                 QDateTime::currentDateTimeUtc().addYears(1));
    // Issued by the same authority whose PEM the sending test hands to the client, so the client
    // can check the loopback server against it.
    CertificadoEmitido servidor = autoridad.emitir(QStringLiteral("hacienda local"), true);
    CertificadoEmitido servidorAjeno = otraAutoridad.emitir(QStringLiteral("hacienda ajena"), true);
};

// The set is built on the first call and kept until the program ends, so a run that never asks for
// it makes no keys. The reference is shared and not const: a change made by one test would be seen
// by those that follow.
Material& material()
{
    static Material m;
    return m;
}

// An unreadable file gives the same empty array as an empty one, so a caller that must tell them
// apart has to check for the file itself.
QByteArray leer(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The published first record of a chain, without its signature.
QByteArray registroTicketBai()
{
    const QString muestra = pruebas::CarpetaEsquemas()
                            + QStringLiteral("/ticketbai/v1.2.2/TicketBAI_Alta_Faktura__Alta_Factura_01_lehena__primera.xml");
    xml::DocumentoXml d = xml::DocumentoXml::Cargar(muestra);
    // The sample comes signed. Lookups by local name take the first match, so a signature left in
    // place could be read instead of the one the library adds.
    d.primeroPorNombreLocal(QStringLiteral("Signature")).quitar();
    return d.texto();
}

// A small Facturae 3.2.2 invoice to a public body.
const char kFacturae[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<fe:Facturae xmlns:fe="http://www.facturae.gob.es/formato/Versiones/Facturaev3_2_2.xml">
<FileHeader><SchemaVersion>3.2.2</SchemaVersion><Modality>I</Modality><InvoiceIssuerType>EM</InvoiceIssuerType>
<Batch><BatchIdentifier>B12345678F2024-7</BatchIdentifier><InvoicesCount>1</InvoicesCount>
<TotalInvoicesAmount><TotalAmount>121.00</TotalAmount></TotalInvoicesAmount>
<TotalOutstandingAmount><TotalAmount>121.00</TotalAmount></TotalOutstandingAmount>
<TotalExecutableAmount><TotalAmount>121.00</TotalAmount></TotalExecutableAmount>
<InvoiceCurrencyCode>EUR</InvoiceCurrencyCode></Batch></FileHeader>
<Parties>
<SellerParty><TaxIdentification><PersonTypeCode>J</PersonTypeCode><ResidenceTypeCode>R</ResidenceTypeCode><TaxIdentificationNumber>B12345678</TaxIdentificationNumber></TaxIdentification>
<LegalEntity><CorporateName>Peluquería &amp; Estética Pruebas SL</CorporateName><AddressInSpain><Address>Calle Mayor 1</Address><PostCode>01001</PostCode><Town>Vitoria-Gasteiz</Town><Province>Araba</Province><CountryCode>ESP</CountryCode></AddressInSpain></LegalEntity></SellerParty>
<BuyerParty><TaxIdentification><PersonTypeCode>J</PersonTypeCode><ResidenceTypeCode>R</ResidenceTypeCode><TaxIdentificationNumber>P0100000A</TaxIdentificationNumber></TaxIdentification>
<LegalEntity><CorporateName>Ayuntamiento de Pruebas</CorporateName><AddressInSpain><Address>Plaza 1</Address><PostCode>01002</PostCode><Town>Vitoria-Gasteiz</Town><Province>Araba</Province><CountryCode>ESP</CountryCode></AddressInSpain></LegalEntity></BuyerParty>
</Parties>
<Invoices><Invoice>
<InvoiceHeader><InvoiceNumber>7</InvoiceNumber><InvoiceSeriesCode>F2024</InvoiceSeriesCode><InvoiceDocumentType>FC</InvoiceDocumentType><InvoiceClass>OO</InvoiceClass></InvoiceHeader>
<InvoiceIssueData><IssueDate>2024-03-01</IssueDate><InvoiceCurrencyCode>EUR</InvoiceCurrencyCode><TaxCurrencyCode>EUR</TaxCurrencyCode><LanguageName>es</LanguageName></InvoiceIssueData>
<TaxesOutputs><Tax><TaxTypeCode>01</TaxTypeCode><TaxRate>21.00</TaxRate><TaxableBase><TotalAmount>100.00</TotalAmount></TaxableBase><TaxAmount><TotalAmount>21.00</TotalAmount></TaxAmount></Tax></TaxesOutputs>
<InvoiceTotals><TotalGrossAmount>100.00</TotalGrossAmount><TotalGrossAmountBeforeTaxes>100.00</TotalGrossAmountBeforeTaxes><TotalTaxOutputs>21.00</TotalTaxOutputs><TotalTaxesWithheld>0.00</TotalTaxesWithheld><InvoiceTotal>121.00</InvoiceTotal><TotalOutstandingAmount>121.00</TotalOutstandingAmount><TotalExecutableAmount>121.00</TotalExecutableAmount></InvoiceTotals>
<Items><InvoiceLine><ItemDescription>Corte y peinado</ItemDescription><Quantity>2.0</Quantity><UnitPriceWithoutTax>50.0000</UnitPriceWithoutTax><TotalCost>100.00</TotalCost><GrossAmount>100.00</GrossAmount>
<TaxesOutputs><Tax><TaxTypeCode>01</TaxTypeCode><TaxRate>21.00</TaxRate><TaxableBase><TotalAmount>100.00</TotalAmount></TaxableBase><TaxAmount><TotalAmount>21.00</TotalAmount></TaxAmount></Tax></TaxesOutputs></InvoiceLine></Items>
</Invoice></Invoices>
</fe:Facturae>
)";

// googletest builds a new object of this class for each test, so limits or authorities set on
// libreria in one test do not reach the next. The certificate written by SetUp is the valid one,
// sealed with kClave; tests that need another kind add it with guardarPkcs12.
class Firma : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so missing schemas show up as
        // this message and not as a string of later errors.
        ASSERT_FALSE(pruebas::CarpetaEsquemas().isEmpty()) << "official schemas not found beside the repository";
        autoridad = carpeta.ruta(QStringLiteral("autoridad.pem"));
        ASSERT_TRUE(pruebas::EscribirFichero(autoridad, material().autoridad.pem()));
        certificado = guardarPkcs12(QStringLiteral("empresa.pfx"), material().firmante, kClave);
    }
    // Tests write the territory under tBai, which is not part of the temporary folder. Without
    // this step a value such as 5 would stay behind for the next test that reads it. It also runs
    // when the body stopped at a failed ASSERT.
    void TearDown() override { BorrarConfiguracion(QStringLiteral("tBai")); }

    QString guardarPkcs12(const QString& nombre, const CertificadoEmitido& c, const QString& clave)
    {
        const QString ruta = carpeta.ruta(nombre);
        // EXPECT and not ASSERT, because the fatal form returns without a value and compiles only
        // in void functions. The path is returned even when the write failed.
        EXPECT_TRUE(pruebas::EscribirFichero(ruta, c.pkcs12(clave)));
        return ruta;
    }
    // Tests reuse a name to replace a file's content, as with cambiado.xml, which is written anew
    // for each altered copy.
    QString escribir(const QString& nombre, const QByteArray& datos)
    {
        const QString ruta = carpeta.ruta(nombre);
        EXPECT_TRUE(pruebas::EscribirFichero(ruta, datos));
        return ruta;
    }
    // The file verifies with xmlsec1 against the test authority.
    void verificado(const QString& ruta, bool esperado)
    {
        const pruebas::ResultadoHerramienta v = pruebas::VerificarConXmlsec1(ruta, autoridad);
        // With esperado false the tool has to reject the file. Its output is printed when the
        // result is not the expected one, in either direction.
        EXPECT_EQ(v.bien(), esperado) << v.salida.toStdString();
    }

    // Signed files land here too, since the library writes them next to their input.
    pruebas::CarpetaTemporal carpeta;
    QString autoridad;
    QString certificado;
    LibreriaFirma libreria;
};

} // namespace

// Each case carries its own signing call, and one loop puts the results through the same checks.
// The policy identifiers come from the library's own functions here; the test that follows
// compares them with fixed texts.
TEST_F(Firma, RecordsAndInvoicesSignedVerifyAndStayValid)
{
    struct Caso {
        const char* nombre;
        std::function<QString(const QString& fichero)> firmar;
        const char* sufijo;
        const char* esquema;
        const char* catalogo;
        QString politica;
    };
    const QByteArray registro = registroTicketBai();
    // The lambdas sign through a const reference, so the signing methods must stay const for this
    // to compile.
    const LibreriaFirma& l = libreria;
    const QString c = certificado;
    // FirmarFacturae takes the file first and then certificate and password, whereas the TicketBAI
    // calls start with the certificate. All of these are strings, so a swapped order would compile
    // and fail only when run.
    const Caso casos[] = {
        {"Araba", [&](const QString& f) { return l.FirmarTbaiTerritorio(c, kClave, f, 0); }, "_signed.xml",
         "ticketbai/v1.2.2/ticketbaiv1-2-2.xsd", "ticketbai/catalog.xml", PoliticaTicketBai(Territorio::Araba).identificador},
        {"Bizkaia", [&](const QString& f) { return l.FirmarTbaiTerritorio(c, kClave, f, 1); }, "_signed.xml",
         "ticketbai/v1.2.2/ticketbaiv1-2-2.xsd", "ticketbai/catalog.xml", PoliticaTicketBai(Territorio::Bizkaia).identificador},
        {"Gipuzkoa from the setting",
         [&](const QString& f) {
             // FirmarTbai has no territory argument and takes it from this setting, so it must be
             // written before the call. It stays in force until TearDown.
             GuardarConfiguracion(QStringLiteral("tBai"), QStringLiteral("foral"), QStringLiteral("2"));
             return l.FirmarTbai(c, kClave, f);
         },
         "_signed.xml", "ticketbai/v1.2.2/ticketbaiv1-2-2.xsd", "ticketbai/catalog.xml",
         PoliticaTicketBai(Territorio::Gipuzkoa).identificador},
        {"Facturae", [&](const QString& f) { return l.FirmarFacturae(f, c, kClave); }, "_signed.xsig",
         "facturae/Facturaev3_2_2.xsd", "facturae/catalog.xml", PoliticaFacturae().identificador},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // The suffix also decides the input: _signed.xsig stands for the invoice, anything else
        // for the TicketBAI record.
        const bool factura = QByteArray(caso.sufijo) == "_signed.xsig";
        const QString fichero = escribir(QStringLiteral("%1.xml").arg(caso.nombre), factura ? QByteArray(kFacturae) : registro);
        const QString firmado = caso.firmar(fichero);
        // The suffix is added to the whole input name, extension included: Araba.xml gives
        // Araba.xml_signed.xml.
        EXPECT_EQ(firmado, fichero + QString::fromLatin1(caso.sufijo));
        ASSERT_TRUE(QFileInfo::exists(firmado));
        verificado(firmado, true);
        // It is the signed file that is validated, so the added signature has to fit the schema as
        // well as the original content.
        const pruebas::ResultadoHerramienta v = pruebas::ValidarConEsquema(firmado, caso.esquema, caso.catalogo);
        EXPECT_TRUE(v.bien()) << v.salida.toStdString();

        const xml::DocumentoXml d = xml::DocumentoXml::Cargar(firmado);
        EXPECT_EQ(d.primeroPorNombreLocal(QStringLiteral("Identifier")).texto(), caso.politica);
        // The signature must be the last child of the root, after the content it covers.
        EXPECT_EQ(d.raiz().hijos().last().nombreLocal(), QStringLiteral("Signature"));
        EXPECT_EQ(d.primeroPorNombreLocal(QStringLiteral("SignatureMethod")).atributo(QStringLiteral("Algorithm")),
                  QStringLiteral("http://www.w3.org/2001/04/xmldsig-more#rsa-sha256"));
        EXPECT_EQ(d.primeroPorNombreLocal(QStringLiteral("X509SerialNumber")).texto().isEmpty(), false);
        // The record's identifier and chaining take the value's first characters: one line.
        const QString valor = d.primeroPorNombreLocal(QStringLiteral("SignatureValue")).texto();
        // A loose lower bound: a 2048-bit RSA key, for instance, gives 256 bytes, which are 344
        // characters in Base64. It catches an empty or cut value without fixing the key size.
        EXPECT_GT(valor.size(), 100);
        EXPECT_FALSE(valor.contains(QLatin1Char('\n')));
        // The node converts to false when nothing was found, so this asks for a claimed role in
        // the invoice and for none in the records.
        EXPECT_EQ(bool(d.primeroPorNombreLocal(QStringLiteral("ClaimedRole"))), factura);
    }
}

// The expected values are written out here and not taken from PoliticaTicketBai, so a mistaken
// edit of the library's policy data fails this test even though the signatures would still verify.
TEST_F(Firma, EachTerritorySignsUnderThePolicyItsTaxOfficePublished)
{
    // Each digest is the SHA-256, in Base64, of the signature policy document
    // the territory's tax office publishes at the policy's address.
    const struct {
        int territorio;
        const char* identificador;
        const char* huella;
    } casos[] = {
        // Araba: "Especificaciones de la firma electrónica de los ficheros
        // TicketBAI", Annex III of Orden Foral 802/2021 of the Diputación
        // Foral de Álava, published at its policy address.
        {0, "https://ticketbai.araba.eus/tbai/sinadura/", "4Vk3uExj7tGn9DyUCPDsV9HRmK6KZfYdRiW3StOjcQA="},
        // Bizkaia: "Sinadura elektronikoaren zehaztapenak / Especificaciones
        // de la firma electrónica" v1.0 of the Hacienda Foral de Bizkaia
        // (Batuz), the PDF that is itself the policy's address.
        {1,
         "https://www.batuz.eus/fitxategiak/batuz/ticketbai/"
         "sinadura_elektronikoaren_zehaztapenak_especificaciones_de_la_firma_electronica_v1_0.pdf",
         "Quzn98x3PMbSHwbUzaj5f5KOpiH0u8bvmwbbbNkO9Es="},
        // Gipuzkoa: "Especificaciones de la firma electrónica de los ficheros
        // TicketBAI", Annex III of Orden Foral 521/2020 of the Diputación
        // Foral de Gipuzkoa, published at its policy address.
        {2, "https://www.gipuzkoa.eus/ticketbai/sinadura", "vSe1CH7eAFVkGN0X2Y7Nl9XGUoBnziDA5BGUSsyt8mg="},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.territorio);
        const QString fichero = escribir(QStringLiteral("politica-%1.xml").arg(c.territorio), registroTicketBai());
        const xml::DocumentoXml d =
            xml::DocumentoXml::Cargar(libreria.FirmarTbaiTerritorio(certificado, kClave, fichero, c.territorio));
        const xml::NodoXml politica = d.primeroPorNombreLocal(QStringLiteral("SignaturePolicyId"));
        // Stops the test if the signature carries no policy, since the checks below read from
        // inside this node.
        ASSERT_TRUE(politica);
        EXPECT_EQ(politica.ruta(QStringLiteral("SigPolicyId/Identifier")).texto(), QLatin1String(c.identificador));
        EXPECT_EQ(politica.ruta(QStringLiteral("SigPolicyHash/DigestMethod")).atributo(QStringLiteral("Algorithm")),
                  QStringLiteral("http://www.w3.org/2001/04/xmlenc#sha256"));
        EXPECT_EQ(politica.ruta(QStringLiteral("SigPolicyHash/DigestValue")).texto(), QLatin1String(c.huella));
        verificado(fichero + QStringLiteral("_signed.xml"), true);
    }
}

// One record is signed once, and each case alters a fresh copy of it. Both xmlsec1 and the library
// have to reject the copy, so neither check can hide a gap in the other.
TEST_F(Firma, AChangedByteBreaksTheSignature)
{
    const QString fichero = escribir(QStringLiteral("FS24-15.xml"), registroTicketBai());
    const QByteArray firmado = leer(libreria.FirmarTbaiTerritorio(certificado, kClave, fichero, 0));
    // The library verifies against the signing certificate itself, while xmlsec1 is given the
    // authority that issued it.
    const Certificado c = AbrirCertificado(certificado, kClave);
    EXPECT_TRUE(VerificarFirmaXml(firmado, c).valida);

    struct Caso {
        const char* nombre;
        QByteArray antes;
        QByteArray despues;
    };
    // Each pair differs in one character and keeps the length, so the XML stays well formed and
    // only the signature can give the change away. The first two touch the record, the others the
    // signature's own properties. The digest text belongs to territory 0, so it is found only
    // because the record was signed with that code.
    const Caso casos[] = {
        {"an amount of the record", "<ImporteTotalFactura>1064.8<", "<ImporteTotalFactura>1064.9<"},
        {"the issuer's tax number", "<NIF>99999974E<", "<NIF>99999975E<"},
        {"the signing time", "<xades:SigningTime>2", "<xades:SigningTime>1"},
        {"the policy's digest", "4Vk3uExj7tG", "5Vk3uExj7tG"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // replace() changes every occurrence. With none the copy would be identical and prove
        // nothing, and with several more than one byte would change.
        ASSERT_EQ(firmado.count(caso.antes), 1);
        QByteArray cambiado = firmado;
        cambiado.replace(caso.antes, caso.despues);
        verificado(escribir(QStringLiteral("cambiado.xml"), cambiado), false);
        const ResultadoVerificacion v = VerificarFirmaXml(cambiado, c);
        EXPECT_FALSE(v.valida);
        EXPECT_FALSE(v.motivo.isEmpty());
    }
    // And the unchanged file still verifies from outside.
    verificado(escribir(QStringLiteral("igual.xml"), firmado), true);
}

// Each case goes through two doors: signing, which throws, and ComprobarFirma, which returns a
// result. Both must give the same reason, so the set-up check tells the user what signing would
// say.
TEST_F(Firma, CertificatesThatMustNotSignAreRefusedWithTheReason)
{
    const QString registro = escribir(QStringLiteral("FS24-16.xml"), registroTicketBai());
    struct Caso {
        const char* nombre;
        QString certificado;
        QString clave;
        const char* motivo;
    };
    // The first password differs from the right one only in the case of a letter. The expired and
    // not yet valid certificates are opened with their correct password, so the refusal has to
    // come from their dates. The last row is a relative path with a folder in it, unlike the bare
    // file name that a later test signs with.
    const Caso casos[] = {
        {"wrong password", certificado, QStringLiteral("tijeras-7 ñ"), "contraseña"},
        {"no password", certificado, QString(), "contraseña"},
        {"expired", guardarPkcs12(QStringLiteral("caducado.pfx"), material().caducado, kClave), kClave, "caducó"},
        {"not yet valid", guardarPkcs12(QStringLiteral("futuro.pfx"), material().futuro, kClave), kClave, "no es válido hasta"},
        {"missing file", carpeta.ruta(QStringLiteral("no-existe.pfx")), kClave, "No existe"},
        {"not a certificate", escribir(QStringLiteral("texto.pfx"), "no soy un certificado"), kClave, "no es un PKCS#12"},
        {"no certificate configured", QString(), kClave, "ningún certificado"},
        {"a path with folders", QStringLiteral("../empresa.pfx"), kClave, "carpeta de certificados"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        try {
            libreria.FirmarTbaiTerritorio(c.certificado, c.clave, registro, 2);
            // Reached only if the call returned. An exception of another type is not caught here
            // and makes googletest fail the test.
            ADD_FAILURE() << "signed";
        } catch (const ErrorNumerado& e) {
            EXPECT_EQ(e.numero(), kErrorFirma);
            EXPECT_TRUE(e.descripcion().contains(QString::fromUtf8(c.motivo))) << e.descripcion().toStdString();
            // The password must not leak into the message. The empty case is left out because any
            // string contains the empty one, which would make this check fail for no reason.
            EXPECT_FALSE(!c.clave.isEmpty() && e.descripcion().contains(c.clave));
        }
        // The cases share one input, so a signed file left by any of them would be noticed here.
        EXPECT_FALSE(QFileInfo::exists(registro + QStringLiteral("_signed.xml")));
        const ResultadoComprobacion comprobado = ComprobarFirma(c.certificado, c.clave);
        EXPECT_FALSE(comprobado.correcto);
        EXPECT_TRUE(comprobado.motivo.contains(QString::fromUtf8(c.motivo))) << comprobado.motivo.toStdString();
    }
    // A certificate sealed without a password opens with none.
    const QString sinClave = guardarPkcs12(QStringLiteral("sin-clave.pfx"), material().firmante, QString());
    EXPECT_TRUE(ComprobarFirma(sinClave, QString()).correcto) << ComprobarFirma(sinClave, QString()).motivo.toStdString();
    // The counterpart of the refusals above: the certificate that failed with a wrong or missing
    // password passes with its own.
    EXPECT_TRUE(ComprobarFirma(certificado, kClave).correcto);
}

// Signs once with success, then makes the same input unusable and signs again. The earlier signed
// file must keep its bytes, so the output may be replaced only once the new signature is complete.
TEST_F(Firma, AFailedSignatureLeavesTheSignedFileItWasOrNone)
{
    const QString fichero = escribir(QStringLiteral("FS24-17.xml"), registroTicketBai());
    const QString firmado = libreria.FirmarTbaiTerritorio(certificado, kClave, fichero, 0);
    const QByteArray antes = leer(firmado);
    // The elements are left open, so the input can no longer be parsed.
    escribir(QStringLiteral("FS24-17.xml"), "<T:TicketBai xmlns:T=\"urn:ticketbai:emision\"><roto>");
    EXPECT_THROW(libreria.FirmarTbaiTerritorio(certificado, kClave, fichero, 0), ErrorNumerado);
    EXPECT_EQ(leer(firmado), antes);
    // The closing asterisk also matches names that go on after the suffix, so a half-written
    // temporary file beside the signed one would be found.
    const QStringList restos = QDir(carpeta.ruta()).entryList({QStringLiteral("FS24-17.xml_signed.xml*")}, QDir::Files);
    EXPECT_EQ(restos, QStringList{QStringLiteral("FS24-17.xml_signed.xml")});
    // An unknown territory is refused, by code or in the setting, naming it.
    EXPECT_THROW(libreria.FirmarTbaiTerritorio(certificado, kClave, fichero, 3), ErrorNumerado);
    // FirmarTbai reads this value, and 5 is none of the codes 0, 1 and 2. The message has to name
    // the setting, because the caller passed no territory that could be blamed.
    GuardarConfiguracion(QStringLiteral("tBai"), QStringLiteral("foral"), QStringLiteral("5"));
    try {
        libreria.FirmarTbai(certificado, kClave, fichero);
        ADD_FAILURE() << "signed for territory 5";
    } catch (const ErrorNumerado& e) {
        EXPECT_TRUE(e.descripcion().contains(QStringLiteral("tBai\\foral"))) << e.descripcion().toStdString();
    }
    // Compared once more at the end, so that the attempts with an unknown territory are covered
    // too.
    EXPECT_EQ(leer(firmado), antes);
}

TEST_F(Firma, TheCertificatesOfTheFolderAreListedAndSignByName)
{
    QDir().mkpath(CarpetaCertificados());
    // This folder is not the fixture's temporary one, so files from elsewhere could still be in it
    // and would spoil the exact lists expected below.
    for (const QString& nombre : QDir(CarpetaCertificados()).entryList(QDir::Files))
        QFile::remove(CarpetaCertificados() + QLatin1Char('/') + nombre);
    // With no certificates the list is an empty string, not an error.
    EXPECT_EQ(libreria.ListarCertificados(), QString());
    const QByteArray p12 = material().firmante.pkcs12(kClave);
    // The three files hold the same valid PKCS#12, so the listing can tell them apart only by
    // extension: .P12 counts in capitals too, and .txt does not. The names are written in another
    // order than the one expected back.
    for (const char* nombre : {"salon.pfx", "Anterior.P12", "notas.txt"})
        pruebas::EscribirFichero(CarpetaCertificados() + QLatin1Char('/') + QString::fromLatin1(nombre), p12);
    EXPECT_EQ(libreria.ListarCertificados(), QStringLiteral("Anterior.P12|salon.pfx"));
    const QString fichero = escribir(QStringLiteral("FS24-18.xml"), registroTicketBai());
    // A bare file name is looked up in the certificate folder, so an entry of the list can be
    // passed on as it is.
    verificado(libreria.FirmarTbaiTerritorio(QStringLiteral("salon.pfx"), kClave, fichero, 1), true);
}

// Needs neither certificates nor folder, hence no fixture. The result is decimal text padded to
// three digits: 0xF4 is 15 * 16 + 4 = 244, and the empty text, with no byte to process, gives 000
// and not a bare 0.
TEST(Crc, ThePublishedValues)
{
    struct Caso {
        const char* texto;
        const char* crc;
    };
    const Caso casos[] = {
        // The check value of this CRC-8 (polynomial 0x07, no reflection): 0xF4.
        {"123456789", "244"},
        // The example identifier the tax offices publish with the TicketBAI rules, less its CRC.
        {"TBAI-00000006Y-251019-btFpwP8dcLGAF-", "237"},
        {"", "000"},
    };
    const LibreriaFirma l;
    for (const Caso& c : casos)
        EXPECT_EQ(l.CalcularCrc(QString::fromUtf8(c.texto)), QString::fromLatin1(c.crc)) << c.texto;
}

// A successful delivery comes first and is checked from both ends: what the caller gets back and
// what the server received. The failures follow on the same server and with the same signed file.
TEST_F(Firma, ASignedRecordReachesTheTaxOfficeWithTheCertificate)
{
    pruebas::ServidorTls hacienda(material().servidor.certificadoPem, material().servidor.clavePem, material().autoridad.pem());
    const QByteArray respuesta = "<TicketBaiResponse><Salida><Estado>00</Estado></Salida></TicketBaiResponse>";
    hacienda.responder(200, respuesta);
    // The test authority is unknown to the system, so the library is told to check the server
    // against its PEM. Without it the TLS handshake would be refused before any record was sent.
    libreria.AutoridadesServidor = autoridad;
    libreria.SegundosConexion = 5;
    libreria.SegundosSinAvance = 5;
    const QString firmado =
        libreria.FirmarTbaiTerritorio(certificado, kClave, escribir(QStringLiteral("FS24-19.xml"), registroTicketBai()), 0);

    EXPECT_EQ(libreria.EnviarFichero(certificado, kClave, firmado, hacienda.url(QStringLiteral("/TicketBAI/v1/facturas/"))),
              QString::fromUtf8(respuesta));
    // The body must equal the file byte for byte, because rewriting the XML on the way could
    // invalidate its signature.
    EXPECT_EQ(hacienda.ultimoCuerpo(), leer(firmado));
    EXPECT_EQ(hacienda.ultimaRuta(), QByteArray("/TicketBAI/v1/facturas/"));
    // The name comes from the client certificate seen by the server, which shows that the signing
    // certificate is also used for the connection.
    EXPECT_EQ(hacienda.ultimoCliente(), QStringLiteral("Salón de Pruebas SL"));

    struct Caso {
        const char* nombre;
        std::function<void()> preparar;
        QString url;
        QString clave;
        int error;
        const char* motivo;
    };
    const QString url = hacienda.url(QStringLiteral("/alta"));
    // The order matters, because what preparar does to the server lasts into the following cases.
    // The wrong password therefore meets a silent server and must still end in kErrorFirma: the
    // certificate has to be opened before any wait for an answer. The first row keeps the server's
    // port and path and changes only the scheme.
    const Caso casos[] = {
        {"an address that is not https", [] {}, QStringLiteral("http://127.0.0.1:%1/alta").arg(hacienda.puerto()), kClave,
         kErrorEnvio, "https"},
        {"a rejected status", [&] { hacienda.responder(500, "error interno"); }, url, kClave, kErrorEnvio, "500"},
        {"silence", [&] { hacienda.callar(true); }, url, kClave, kErrorEnvio, "no respondió a tiempo"},
        {"a wrong password", [] {}, url, QStringLiteral("otra"), kErrorFirma, "contraseña"},
    };
    // Set after the successful delivery, so that one is not held to it. Being shorter than the
    // five seconds without progress, the total limit is what ends the silent case, after about one
    // second.
    libreria.SegundosTotal = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        c.preparar();
        try {
            const QString r = libreria.EnviarFichero(certificado, c.clave, firmado, c.url);
            ADD_FAILURE() << "answered: " << r.toStdString();
        } catch (const ErrorNumerado& e) {
            // The number separates the two kinds of trouble: kErrorEnvio for the address, the
            // status or the wait, and kErrorFirma for the certificate.
            EXPECT_EQ(e.numero(), c.error);
            EXPECT_TRUE(e.descripcion().contains(QString::fromUtf8(c.motivo))) << e.descripcion().toStdString();
        }
    }
}
