/*
 * Builds XAdES signatures with xmlsec1 inside XML documents and checks them. FirmarXml parses the
 * text, appends a signature template to the root, fills it with the XAdES properties and has
 * xmlsec compute digests and signature value in place; VerificarFirmaXml parses a signed text and
 * recomputes them with the given certificate's key. Both hold one mutex while they use the
 * library, and both take the reason of a failure from a per-thread text filled by the library's
 * error callback. The policy functions supply what the signed properties state about the policy,
 * and the territory functions turn a code or setting into the value that picks one.
 */
#include "platform/firma/FirmaXades.h"

#include "platform/Errores.h"
#include "platform/xml/DocumentoXml.h"

#include <QCryptographicHash>
#include <QFile>
#include <QUuid>

#include <libxml/tree.h>
#include <libxml/valid.h>

#include <xmlsec/base64.h>
#include <xmlsec/crypto.h>
#include <xmlsec/errors.h>
#include <xmlsec/keys.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>
#include <xmlsec/openssl/evp.h>
#include <xmlsec/openssl/x509.h>

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <mutex>

namespace brv::firma {

namespace {

const QString kXades = QStringLiteral("http://uri.etsi.org/01903/v1.3.2#");
const QString kSha256 = QStringLiteral("http://www.w3.org/2001/04/xmlenc#sha256");
// Serves as the digest method of the Facturae policy document; the references and the signature
// itself use SHA-256.
const QString kSha1 = QStringLiteral("http://www.w3.org/2000/09/xmldsig#sha1");

[[noreturn]] void falloFirma(const QString& texto) { throw ErrorNumerado(kErrorFirma, texto); }

// The pointer leads into the array's own buffer, so the array must outlive its use; FirmarXml
// keeps each Id in a named variable for that reason.
const xmlChar* x(const QByteArray& b) { return reinterpret_cast<const xmlChar*>(b.constData()); }

// The library's first complaint on this thread since it was last cleared,
// for the reason of a failure.
thread_local QString ultimoErrorXmlsec;

// xmlsec calls this on the thread that hit the error. The text has to be cleared before each
// operation, or the test below would keep a complaint left by an earlier one.
void recogerErrorXmlsec(const char*, int, const char* funcion, const char*, const char* asunto, int motivo,
                        const char* mensaje)
{
    // The first complaint names the cause; the ones after it only the callers.
    if (!ultimoErrorXmlsec.isEmpty())
        return;
    QStringList partes;
    for (const char* p : {asunto, mensaje})
        if (p && *p)
            partes << QString::fromUtf8(p).trimmed();
    // Subject "a", message "b", function "f" and reason 1 give "a: b (f, 1)"; a null or empty
    // subject or message is left out together with its colon.
    ultimoErrorXmlsec = QStringLiteral("%1 (%2, %3)")
                            .arg(partes.join(QStringLiteral(": ")), QString::fromUtf8(funcion ? funcion : ""))
                            .arg(motivo);
}

// xmlsec1 is started once and used by one signature at a time.
std::mutex& cerrojoXmlsec()
{
    static std::mutex m;
    return m;
}

// Call it with cerrojoXmlsec() held and before any other xmlsec function.
void iniciarXmlsec()
{
    // The outcome is kept for the life of the process: after a start that returned false, each
    // later call throws again without another try.
    static const bool iniciado = [] {
        xml::IniciarXml();
        if (xmlSecInit() < 0 || xmlSecCheckVersion() != 1 || xmlSecCryptoAppInit(nullptr) < 0 || xmlSecCryptoInit() < 0)
            return false;
        // Installed after the start has succeeded, so a failed start is reported with the fixed
        // message below and no text from the library.
        xmlSecErrorsSetCallback(recogerErrorXmlsec);
        // Signature values and certificates on one line each (the library
        // wants some line length; none of them comes near this one).
        xmlSecBase64SetDefaultLineSize(1 << 24);
        return true;
    }();
    if (!iniciado)
        falloFirma(QStringLiteral("No se puede iniciar la biblioteca de firma (xmlsec1)."));
}

struct LiberarClave {
    void operator()(xmlSecKeyPtr k) const { xmlSecKeyDestroy(k); }
};
using ClaveXmlsec = std::unique_ptr<xmlSecKey, LiberarClave>;

// Destroying the context also destroys the key stored in its signKey, which is why the callers
// hand that key over with release().
struct LiberarContexto {
    void operator()(xmlSecDSigCtxPtr c) const { xmlSecDSigCtxDestroy(c); }
};
using ContextoFirma = std::unique_ptr<xmlSecDSigCtx, LiberarContexto>;

// The certificate's key for xmlsec, with its certificate and the others of
// its file, which the signature's KeyInfo then carries.
ClaveXmlsec claveDe(const Certificado& c)
{
    EVP_PKEY* pkey = c.clavePrivada();
    // The Certificado keeps its own reference to the key, and xmlsec takes over this extra one.
    // Without it both would free the same key.
    EVP_PKEY_up_ref(pkey);
    xmlSecKeyDataPtr valor = xmlSecOpenSSLEvpKeyAdopt(pkey);
    if (!valor) {
        // A failed adoption leaves the extra reference with us, so it is given back here.
        EVP_PKEY_free(pkey);
        falloFirma(QStringLiteral("La clave del certificado no sirve para firmar."));
    }
    ClaveXmlsec clave(xmlSecKeyCreate());
    // Once the value is set, clave owns valor and frees it; until then it has to be destroyed by
    // hand.
    if (!clave || xmlSecKeySetValue(clave.get(), valor) < 0) {
        xmlSecKeyDataDestroy(valor);
        falloFirma(QStringLiteral("La clave del certificado no sirve para firmar."));
    }
    xmlSecKeyDataPtr datosX509 = xmlSecKeyEnsureData(clave.get(), xmlSecOpenSSLKeyDataX509Id);
    // Each adopting call takes ownership of the certificate it is given, so each one gets its own
    // copy and the objects of c stay with c.
    bool bien = datosX509 && xmlSecOpenSSLKeyDataX509AdoptKeyCert(datosX509, X509_dup(c.x509())) >= 0
                && xmlSecOpenSSLKeyDataX509AdoptCert(datosX509, X509_dup(c.x509())) >= 0;
    // The chain may be null when the file holds no other certificates. The first failed adoption
    // ends the loop and leads to the throw below.
    if (STACK_OF(X509)* cadena = c.cadena())
        for (int i = 0; bien && i < sk_X509_num(cadena); ++i)
            bien = xmlSecOpenSSLKeyDataX509AdoptCert(datosX509, X509_dup(sk_X509_value(cadena, i))) >= 0;
    if (!bien)
        falloFirma(QStringLiteral("No se puede preparar el certificado para la firma."));
    return clave;
}

QString base64(const QByteArray& b) { return QString::fromLatin1(b.toBase64()); }

// The XAdES qualifying properties, inside the signature's ds:Object.
void anadirPropiedades(xml::NodoXml objeto, const QString& id, const QString& idReferencia, const Certificado& c,
                       const PoliticaFirma& p, const QDateTime& momento)
{
    xml::NodoXml cualificadas = objeto.anadir(QStringLiteral("xades:QualifyingProperties"));
    cualificadas.atributo(QStringLiteral("Id"), id + QStringLiteral("-QualifyingProperties"));
    // Target has to be "#" plus the Id of the ds:Signature element, which ties these properties to
    // that signature.
    cualificadas.atributo(QStringLiteral("Target"), QLatin1Char('#') + id);
    xml::NodoXml firmadas = cualificadas.anadir(QStringLiteral("xades:SignedProperties"));
    // This Id must stay equal to uriPropiedades in FirmarXml without its "#"; the second reference
    // finds the element by it.
    firmadas.atributo(QStringLiteral("Id"), id + QStringLiteral("-SignedProperties"));
    xml::NodoXml propias = firmadas.anadir(QStringLiteral("xades:SignedSignatureProperties"));

    // Qt's ISO format writes a local time without its offset. Converting to a fixed offset keeps
    // the same instant and adds the offset, such as +01:00.
    const QDateTime local = momento.toLocalTime();
    propias.anadir(QStringLiteral("xades:SigningTime"),
                   local.toOffsetFromUtc(local.offsetFromUtc()).toString(Qt::ISODate));

    xml::NodoXml cert =
        propias.anadir(QStringLiteral("xades:SigningCertificate")).anadir(QStringLiteral("xades:Cert"));
    xml::NodoXml huellaCert = cert.anadir(QStringLiteral("xades:CertDigest"));
    huellaCert.anadir(QStringLiteral("ds:DigestMethod")).atributo(QStringLiteral("Algorithm"), kSha256);
    huellaCert.anadir(QStringLiteral("ds:DigestValue"),
                      base64(QCryptographicHash::hash(c.der(), QCryptographicHash::Sha256)));
    xml::NodoXml emisor = cert.anadir(QStringLiteral("xades:IssuerSerial"));
    emisor.anadir(QStringLiteral("ds:X509IssuerName"), c.emisor());
    emisor.anadir(QStringLiteral("ds:X509SerialNumber"), c.numeroSerie());

    // The XAdES schema fixes the order of these children: time, certificate, policy, role. A new
    // property has to go in at its schema position, not simply at the end.
    xml::NodoXml politica = propias.anadir(QStringLiteral("xades:SignaturePolicyIdentifier"))
                                .anadir(QStringLiteral("xades:SignaturePolicyId"));
    xml::NodoXml idPolitica = politica.anadir(QStringLiteral("xades:SigPolicyId"));
    idPolitica.anadir(QStringLiteral("xades:Identifier"), p.identificador);
    // An empty description or role leaves its element out altogether instead of writing an empty
    // one.
    if (!p.descripcion.isEmpty())
        idPolitica.anadir(QStringLiteral("xades:Description"), p.descripcion);
    xml::NodoXml huellaPolitica = politica.anadir(QStringLiteral("xades:SigPolicyHash"));
    // The method and the digest both come from the policy and must change together; the digest is
    // written as given and never computed here.
    huellaPolitica.anadir(QStringLiteral("ds:DigestMethod")).atributo(QStringLiteral("Algorithm"), p.algoritmoHuella);
    huellaPolitica.anadir(QStringLiteral("ds:DigestValue"), p.huella);
    politica.anadir(QStringLiteral("xades:SigPolicyQualifiers"))
        .anadir(QStringLiteral("xades:SigPolicyQualifier"))
        .anadir(QStringLiteral("xades:SPURI"), p.identificador);
    if (!p.rolFirmante.isEmpty())
        propias.anadir(QStringLiteral("xades:SignerRole"))
            .anadir(QStringLiteral("xades:ClaimedRoles"))
            .anadir(QStringLiteral("xades:ClaimedRole"), p.rolFirmante);

    xml::NodoXml formato = firmadas.anadir(QStringLiteral("xades:SignedDataObjectProperties"))
                               .anadir(QStringLiteral("xades:DataObjectFormat"));
    // Points to the Id of the reference that covers the whole document, so the MIME type and
    // encoding below describe that document.
    formato.atributo(QStringLiteral("ObjectReference"), QLatin1Char('#') + idReferencia);
    formato.anadir(QStringLiteral("xades:MimeType"), QStringLiteral("text/xml"));
    formato.anadir(QStringLiteral("xades:Encoding"), QStringLiteral("UTF-8"));
}

// Makes every "Id" attribute of the document an ID, so "#..." references
// find their element.
void registrarIds(xmlDocPtr doc)
{
    // Without a DTD, libxml2 does not treat "Id" as an identifier by itself. The match is exact,
    // so "ID" or "id" is not registered, and elements added after the call are not covered.
    static const xmlChar* ids[] = {BAD_CAST "Id", nullptr};
    xmlSecAddIDs(doc, xmlDocGetRootElement(doc), ids);
}

xml::DocumentoXml leer(const QByteArray& texto)
{
    try {
        return xml::DocumentoXml::DesdeTexto(texto);
    } catch (const ErrorNumerado& e) {
        // Gives a parse failure the error number of the signing layer, keeping the parser's own
        // description at the end.
        falloFirma(QStringLiteral("El documento que se debe firmar no es un XML válido: %1").arg(e.descripcion()));
    }
}

} // namespace

// Each digest is the SHA-256 of the signature policy document the
// territory's tax office publishes at the policy's address: Araba's Annex
// III of Orden Foral 802/2021, Bizkaia's "Especificaciones de la firma
// electrónica" v1.0, Gipuzkoa's Annex III of Orden Foral 521/2020.
PoliticaFirma PoliticaTicketBai(Territorio territorio)
{
    switch (territorio) {
    case Territorio::Araba:
        return {QStringLiteral("https://ticketbai.araba.eus/tbai/sinadura/"), QString(), kSha256,
                QStringLiteral("4Vk3uExj7tGn9DyUCPDsV9HRmK6KZfYdRiW3StOjcQA="), QString()};
    case Territorio::Bizkaia:
        return {QStringLiteral("https://www.batuz.eus/fitxategiak/batuz/ticketbai/"
                               "sinadura_elektronikoaren_zehaztapenak_especificaciones_de_la_firma_electronica_v1_0.pdf"),
                QString(), kSha256, QStringLiteral("Quzn98x3PMbSHwbUzaj5f5KOpiH0u8bvmwbbbNkO9Es="), QString()};
    case Territorio::Gipuzkoa:
        return {QStringLiteral("https://www.gipuzkoa.eus/ticketbai/sinadura"), QString(), kSha256,
                QStringLiteral("vSe1CH7eAFVkGN0X2Y7Nl9XGUoBnziDA5BGUSsyt8mg="), QString()};
    }
    // Reached by a value outside the enumeration, such as an unchecked cast; TerritorioDeCodigo
    // checks the range before it casts.
    falloFirma(QStringLiteral("Territorio desconocido."));
}

PoliticaFirma PoliticaFacturae()
{
    return {QStringLiteral("http://www.facturae.es/politica_de_firma_formato_facturae/"
                           "politica_de_firma_formato_facturae_v3_1.pdf"),
            QStringLiteral("Política de Firma FacturaE v3.1"), kSha1, QStringLiteral("Ohixl6upD6av8N7pEvDABhEL6hM="),
            QStringLiteral("emisor")};
}

Territorio TerritorioDeCodigo(const QString& codigo, const QString& origen)
{
    const QString texto = codigo.trimmed();
    bool numero = false;
    // toInt fails for an empty text, for "1.5" and for a number too large for an int, so those
    // give error 13; "7" parses and gives error 9 below.
    const int valor = texto.toInt(&numero);
    const QString regla = QStringLiteral("debe ser 0 (Araba), 1 (Bizkaia) o 2 (Gipuzkoa)");
    if (!numero)
        throw ErrorNumerado(13, QStringLiteral("%1 vale «%2»: %3.").arg(origen, codigo, regla));
    if (valor < 0 || valor > 2)
        throw ErrorNumerado(9, QStringLiteral("%1 vale %2: %3.").arg(origen).arg(valor).arg(regla));
    return Territorio(valor);
}

Territorio TerritorioDeAjuste(const QString& foral)
{
    // Only a text of length zero means Araba; one made of blanks goes on to TerritorioDeCodigo, is
    // trimmed to nothing there and throws error 13.
    return foral.isEmpty() ? Territorio::Araba : TerritorioDeCodigo(foral, QStringLiteral("El ajuste tBai\\foral"));
}

QByteArray FirmarXml(const QByteArray& texto, const Certificado& certificado, const PoliticaFirma& politica,
                     const QDateTime& momento)
{
    // Checked before the lock and the parsing, so a certificate out of date fails without touching
    // the library.
    certificado.comprobarVigencia(momento.toUTC());
    // Declared before the document and the context, so those are freed while the mutex is still
    // held. It is not recursive: nothing called from here may call FirmarXml or VerificarFirmaXml.
    std::lock_guard<std::mutex> cerrojo(cerrojoXmlsec());
    iniciarXmlsec();
    ultimoErrorXmlsec.clear();
    xml::DocumentoXml documento = leer(texto);
    xmlDocPtr doc = documento.nativo();
    xmlNodePtr raiz = xmlDocGetRootElement(doc);

    // An XML identifier may not contain braces nor begin with a digit, hence the bare UUID and the
    // word put before it.
    const QString uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString id = QStringLiteral("Signature-") + uuid;
    const QString idReferencia = QStringLiteral("Reference-") + uuid;
    const QByteArray idB = id.toUtf8();
    const QByteArray idRefB = idReferencia.toUtf8();
    const QByteArray idValorB = (id + QStringLiteral("-SignatureValue")).toUtf8();
    const QByteArray idClaveB = (id + QStringLiteral("-KeyInfo")).toUtf8();
    const QByteArray uriPropiedades = (QStringLiteral("#") + id + QStringLiteral("-SignedProperties")).toUtf8();

    xmlNodePtr firma = xmlSecTmplSignatureCreateNsPref(doc, xmlSecTransformInclC14NId, xmlSecTransformRsaSha256Id,
                                                       x(idB), BAD_CAST "ds");
    if (!firma)
        falloFirma(QStringLiteral("No se puede preparar la firma: %1").arg(ultimoErrorXmlsec));
    // From here the document owns the signature node, so a later throw frees both. Inclusive
    // canonicalization also takes in the namespaces declared on ancestors, so the node must be in
    // its final place before anything is digested.
    xmlAddChild(raiz, firma);

    // The empty URI stands for the whole document. The enveloped transform added below takes the
    // signature out of it; otherwise the digest would cover the element that holds it and could
    // never match.
    xmlNodePtr referencia = xmlSecTmplSignatureAddReference(firma, xmlSecTransformSha256Id, x(idRefB), BAD_CAST "", nullptr);
    xmlNodePtr propiedades = xmlSecTmplSignatureAddReference(
        firma, xmlSecTransformSha256Id, nullptr, x(uriPropiedades), BAD_CAST "http://uri.etsi.org/01903#SignedProperties");
    xmlNodePtr infoClave = xmlSecTmplSignatureEnsureKeyInfo(firma, x(idClaveB));
    xmlNodePtr x509 = infoClave ? xmlSecTmplKeyInfoAddX509Data(infoClave) : nullptr;
    xmlNodePtr objeto = xmlSecTmplSignatureAddObject(firma, nullptr, nullptr, nullptr);
    // The certificate and key value nodes are empty placeholders here; xmlsec fills them from the
    // key while it signs.
    if (!referencia || !propiedades || !x509 || !objeto
        || !xmlSecTmplReferenceAddTransform(referencia, xmlSecTransformEnvelopedId)
        || !xmlSecTmplX509DataAddCertificate(x509) || !xmlSecTmplKeyInfoAddKeyValue(infoClave))
        falloFirma(QStringLiteral("No se puede preparar la firma: %1").arg(ultimoErrorXmlsec));
    // The signature value's Id (the template function leaves it without one).
    if (xmlNodePtr valor = xmlSecFindChild(firma, xmlSecNodeSignatureValue, xmlSecDSigNs))
        xmlSetProp(valor, BAD_CAST "Id", x(idValorB));

    xml::NodoXml(objeto).declararEspacio(QStringLiteral("xades"), kXades);
    anadirPropiedades(xml::NodoXml(objeto), id, idReferencia, certificado, politica, momento);
    // Has to follow anadirPropiedades: the reference to the signed properties resolves only if
    // their Id is already in the tree when it is registered.
    registrarIds(doc);

    ContextoFirma ctx(xmlSecDSigCtxCreate(nullptr));
    if (!ctx)
        falloFirma(QStringLiteral("No se puede preparar la firma."));
    ctx->signKey = claveDe(certificado).release();
    if (xmlSecDSigCtxSign(ctx.get(), firma) < 0)
        falloFirma(QStringLiteral("No se ha podido firmar el documento: %1").arg(ultimoErrorXmlsec));
    // The tree must not change between signing and this point, and the bytes must not be
    // reformatted later: even added whitespace alters the digest of the document.
    return documento.texto();
}

void FirmarFichero(const QString& entrada, const QString& salida, const Certificado& certificado,
                   const PoliticaFirma& politica)
{
    QFile f(entrada);
    if (!f.open(QIODevice::ReadOnly))
        falloFirma(QStringLiteral("No se puede leer el fichero que se debe firmar '%1': %2").arg(entrada, f.errorString()));
    // The signing ends before the output is touched, so a failure leaves an existing `salida` as
    // it was.
    const QByteArray firmado = FirmarXml(f.readAll(), certificado, politica);
    if (!xml::EscribirFicheroEntero(salida, firmado))
        falloFirma(QStringLiteral("No se puede escribir el fichero firmado '%1'.").arg(salida));
}

// A bad document or signature comes back as a reason in the result, while a failed library start
// or an unusable certificate key still throws kErrorFirma.
ResultadoVerificacion VerificarFirmaXml(const QByteArray& texto, const Certificado& certificado)
{
    ResultadoVerificacion r;
    std::lock_guard<std::mutex> cerrojo(cerrojoXmlsec());
    iniciarXmlsec();
    xml::DocumentoXml documento;
    try {
        documento = xml::DocumentoXml::DesdeTexto(texto);
    } catch (const ErrorNumerado& e) {
        r.motivo = QStringLiteral("El documento firmado no es un XML válido: %1").arg(e.descripcion());
        return r;
    }
    xmlDocPtr doc = documento.nativo();
    xmlNodePtr firma = xmlSecFindNode(xmlDocGetRootElement(doc), xmlSecNodeSignature, xmlSecDSigNs);
    if (!firma) {
        r.motivo = QStringLiteral("El documento no está firmado.");
        return r;
    }
    // The registration made while signing is not stored in the text, so the freshly parsed tree
    // needs its own.
    registrarIds(doc);
    ContextoFirma ctx(xmlSecDSigCtxCreate(nullptr));
    if (!ctx) {
        r.motivo = QStringLiteral("No se puede preparar la comprobación de la firma.");
        return r;
    }
    // With signKey set, xmlsec uses this key and does not look for one in KeyInfo, so a document
    // signed with another key does not pass.
    ctx->signKey = claveDe(certificado).release();
    ultimoErrorXmlsec.clear();
    // A negative result means the check could not be carried out; a digest or signature that does
    // not match returns normally and shows in the status.
    if (xmlSecDSigCtxVerify(ctx.get(), firma) < 0) {
        r.motivo = QStringLiteral("No se puede comprobar la firma: %1").arg(ultimoErrorXmlsec);
        return r;
    }
    r.valida = ctx->status == xmlSecDSigStatusSucceeded;
    if (!r.valida)
        r.motivo = QStringLiteral("La firma no corresponde al documento: el documento o la firma se han modificado.");
    return r;
}

} // namespace brv::firma
