/*
 * Makes throwaway X.509 certificates in memory with OpenSSL. An authority keeps its key and
 * self-signed certificate for as long as it lives, and signs a fresh key pair for each certificate
 * it issues. What leaves it is PEM bytes, so results outlive the authority and hold no OpenSSL
 * pointers; the PKCS#12 step parses those bytes again and packs them. Steps checked through
 * `exigir` throw `std::runtime_error` on failure.
 */
#include "apoyo/CertificadosPrueba.h"

#include <QFile>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <stdexcept>

namespace pruebas {

namespace {

// `paso` completes the sentence "OpenSSL no pudo ...", so it is worded as an infinitive.
void exigir(bool condicion, const char* paso)
{
    if (!condicion)
        throw std::runtime_error(std::string("OpenSSL no pudo ") + paso);
}

// The caller owns the key and releases it with `EVP_PKEY_free`.
EVP_PKEY* nuevaClave()
{
    EVP_PKEY* k = EVP_RSA_gen(2048);
    exigir(k, "crear una clave RSA");
    return k;
}

void ponerNombre(X509_NAME* n, const QString& cn)
{
    const QByteArray c = cn.toUtf8();
    X509_NAME_add_entry_by_txt(n, "C", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("ES"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(n, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Pruebas Brinvaloto"), -1, -1, 0);
    // The common name goes in as UTF-8 so that accented letters survive. Length -1 means up to the
    // terminating zero, and the next -1 appends the entry at the end.
    X509_NAME_add_entry_by_txt(n, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(c.constData()), -1, -1, 0);
}

// Values such as "hash" and "keyid" are computed from the certificates in the context, so the
// subject's public key, and the issuer's key identifier, must be set before they are asked for.
void ponerExtension(X509* cert, X509* emisor, int nid, const char* valor)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, emisor, cert, nullptr, nullptr, 0);
    X509_EXTENSION* e = X509V3_EXT_conf_nid(nullptr, &ctx, nid, valor);
    exigir(e, "crear una extensión");
    // `X509_add_ext` stores a copy, so the extension made here is still ours to free.
    X509_add_ext(cert, e, -1);
    X509_EXTENSION_free(e);
}

void ponerFechas(X509* cert, const QDateTime& desde, const QDateTime& hasta)
{
    const qint64 ahora = QDateTime::currentSecsSinceEpoch();
    // A null last argument counts the offset from the current time, so a start of yesterday is
    // passed as about -86400 seconds. Ten years are some 315.6 million, which fits a 32-bit
    // `long`.
    X509_time_adj_ex(X509_getm_notBefore(cert), 0, long(desde.toSecsSinceEpoch() - ahora), nullptr);
    X509_time_adj_ex(X509_getm_notAfter(cert), 0, long(hasta.toSecsSinceEpoch() - ahora), nullptr);
}

void ponerSerie(X509* cert)
{
    unsigned char b[8];
    RAND_bytes(b, sizeof b);
    // Clears the top bit, 0xFF becoming 0x7F, so the serial stays below 2^63 and its DER form
    // needs no leading zero byte.
    b[0] &= 0x7F;
    BIGNUM* bn = BN_bin2bn(b, sizeof b, nullptr);
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert));
    BN_free(bn);
}

QByteArray pemDe(X509* c)
{
    BIO* b = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(b, c);
    char* d = nullptr;
    // `d` points into the BIO's own memory, so the bytes are copied before the BIO is freed.
    const long n = BIO_get_mem_data(b, &d);
    QByteArray r(d, n);
    BIO_free(b);
    return r;
}

QByteArray pemDe(EVP_PKEY* k)
{
    BIO* b = BIO_new(BIO_s_mem());
    // No cipher is given, so the key is written unencrypted and `claveDePem` can read it without a
    // password.
    PEM_write_bio_PrivateKey(b, k, nullptr, nullptr, 0, nullptr, nullptr);
    char* d = nullptr;
    const long n = BIO_get_mem_data(b, &d);
    QByteArray r(d, n);
    BIO_free(b);
    return r;
}

X509* x509DePem(const QByteArray& pem)
{
    // The BIO reads `pem` in place without copying, so the bytes must stay alive until it is
    // freed. It is freed before the check, so a failed read does not leave it behind.
    BIO* b = BIO_new_mem_buf(pem.constData(), int(pem.size()));
    X509* c = PEM_read_bio_X509(b, nullptr, nullptr, nullptr);
    BIO_free(b);
    exigir(c, "leer un certificado");
    return c;
}

EVP_PKEY* claveDePem(const QByteArray& pem)
{
    BIO* b = BIO_new_mem_buf(pem.constData(), int(pem.size()));
    EVP_PKEY* k = PEM_read_bio_PrivateKey(b, nullptr, nullptr, nullptr);
    BIO_free(b);
    exigir(k, "leer una clave");
    return k;
}

} // namespace

// Both free functions accept null. If the authority's constructor throws halfway, `d_` is already
// built and still releases what was made.
struct AutoridadPrueba::Datos {
    EVP_PKEY* clave = nullptr;
    X509* cert = nullptr;
    ~Datos()
    {
        EVP_PKEY_free(clave);
        X509_free(cert);
    }
};

AutoridadPrueba::AutoridadPrueba(const QString& nombre) : d_(std::make_unique<Datos>())
{
    d_->clave = nuevaClave();
    d_->cert = X509_new();
    // Versions are numbered from zero, so 2 means X.509 v3, the one that allows extensions.
    X509_set_version(d_->cert, 2);
    ponerSerie(d_->cert);
    const QDateTime ahora = QDateTime::currentDateTimeUtc();
    ponerFechas(d_->cert, ahora.addDays(-1), ahora.addYears(10));
    ponerNombre(X509_get_subject_name(d_->cert), nombre);
    // Issuer equal to subject, together with signing by its own key, is what makes it self-signed.
    X509_set_issuer_name(d_->cert, X509_get_subject_name(d_->cert));
    X509_set_pubkey(d_->cert, d_->clave);
    ponerExtension(d_->cert, d_->cert, NID_basic_constraints, "critical,CA:TRUE");
    ponerExtension(d_->cert, d_->cert, NID_key_usage, "critical,keyCertSign,cRLSign");
    ponerExtension(d_->cert, d_->cert, NID_subject_key_identifier, "hash");
    // Signing comes last because the signature covers the fields set above. `X509_sign` returns
    // the signature's length, or 0 on failure.
    exigir(X509_sign(d_->cert, d_->clave, EVP_sha256()) > 0, "firmar la autoridad");
}

// Defined here because `unique_ptr` needs the complete `Datos` to delete it, and the header just
// declares that type.
AutoridadPrueba::~AutoridadPrueba() = default;

QByteArray AutoridadPrueba::pem() const { return pemDe(d_->cert); }

CertificadoEmitido AutoridadPrueba::emitir(const QString& nombreComun, const QDateTime& desde, const QDateTime& hasta,
                                           bool servidorLocal) const
{
    EVP_PKEY* clave = nuevaClave();
    X509* c = X509_new();
    X509_set_version(c, 2);
    ponerSerie(c);
    ponerFechas(c, desde, hasta);
    ponerNombre(X509_get_subject_name(c), nombreComun);
    X509_set_issuer_name(c, X509_get_subject_name(d_->cert));
    X509_set_pubkey(c, clave);
    ponerExtension(c, d_->cert, NID_basic_constraints, "critical,CA:FALSE");
    // Copies the key identifier that the constructor gave the authority, which lets a verifier
    // match this certificate to its issuer.
    ponerExtension(c, d_->cert, NID_authority_key_identifier, "keyid");
    if (servidorLocal) {
        ponerExtension(c, d_->cert, NID_key_usage, "critical,digitalSignature,keyEncipherment");
        ponerExtension(c, d_->cert, NID_ext_key_usage, "serverAuth");
        // A client connecting by address compares it with the IP entries here, not with the common
        // name.
        ponerExtension(c, d_->cert, NID_subject_alt_name, "IP:127.0.0.1");
    } else {
        ponerExtension(c, d_->cert, NID_key_usage, "critical,digitalSignature,nonRepudiation,keyEncipherment");
        ponerExtension(c, d_->cert, NID_ext_key_usage, "clientAuth,emailProtection");
    }
    exigir(X509_sign(c, d_->clave, EVP_sha256()) > 0, "firmar un certificado");
    CertificadoEmitido r{pemDe(c), pemDe(clave), pem()};
    X509_free(c);
    EVP_PKEY_free(clave);
    return r;
}

CertificadoEmitido AutoridadPrueba::emitir(const QString& nombreComun, bool servidorLocal) const
{
    const QDateTime ahora = QDateTime::currentDateTimeUtc();
    return emitir(nombreComun, ahora.addDays(-1), ahora.addYears(1), servidorLocal);
}

QByteArray CertificadoEmitido::pkcs12(const QString& clave, const QString& nombre) const
{
    EVP_PKEY* k = claveDePem(clavePem);
    X509* c = x509DePem(certificadoPem);
    STACK_OF(X509)* cadena = sk_X509_new_null();
    // The stack takes over the issuer's certificate, and `sk_X509_pop_free` below releases it
    // along with the stack; `k` and `c` stay ours and are freed separately.
    sk_X509_push(cadena, x509DePem(autoridadPem));
    const QByteArray pass = clave.toUtf8();
    const QByteArray n = nombre.toUtf8();
    // The zeros leave the algorithms and iteration counts to OpenSSL's defaults.
    PKCS12* p12 = PKCS12_create(pass.constData(), n.constData(), k, c, cadena, 0, 0, 0, 0, 0);
    exigir(p12, "crear el PKCS#12");
    // Starting from null makes `i2d_PKCS12` allocate the buffer, which then has to go back through
    // `OPENSSL_free`.
    unsigned char* der = nullptr;
    const int largo = i2d_PKCS12(p12, &der);
    QByteArray r(reinterpret_cast<const char*>(der), largo);
    OPENSSL_free(der);
    PKCS12_free(p12);
    sk_X509_pop_free(cadena, X509_free);
    X509_free(c);
    EVP_PKEY_free(k);
    return r;
}

bool EscribirFichero(const QString& ruta, const QByteArray& datos)
{
    QFile f(ruta);
    // An existing file is overwritten. A short write counts as failure, since the number of bytes
    // written must match the size.
    return f.open(QIODevice::WriteOnly) && f.write(datos) == datos.size();
}

} // namespace pruebas
