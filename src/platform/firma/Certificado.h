#pragma once
// Signing certificates: PKCS#12 files (".pfx", ".p12") loaded with OpenSSL
// into their private key, certificate, chain and validity dates.
//
// The password is held in a ClaveCertificado only while a file is opened
// and its bytes are wiped when it goes; it never appears in an error text,
// a log or a file. A certificate that does not load fails with its reason
// in Spanish: the file is missing or unreadable, the password is wrong, the
// file holds no key or no certificate, or (when asked) the certificate is
// not valid on that day.
//
// The program keeps no system certificate store: the certificates it can
// sign with are the PKCS#12 files of the folder "Certificados" of the data
// folder. A certificate is named either by the full path of its file or by
// the name of a file of that folder, as ListarFicherosCertificado gives it.

#include "platform/net/EnvioHttps.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstddef>
#include <memory>

namespace brv::firma {

// The error number of every failure of the signing layer, and of sending.
inline constexpr int kErrorFirma = 4002;
inline constexpr int kErrorEnvio = 4003;

// A certificate's password for the time it is used. Not copyable; its
// bytes are wiped when the object goes.
class ClaveCertificado {
public:
    ClaveCertificado() = default;
    explicit ClaveCertificado(QStringView clave);
    ~ClaveCertificado();
    ClaveCertificado(ClaveCertificado&& o) noexcept;
    ClaveCertificado& operator=(ClaveCertificado&& o) noexcept;
    ClaveCertificado(const ClaveCertificado&) = delete;
    ClaveCertificado& operator=(const ClaveCertificado&) = delete;

    // UTF-8, closed by a zero byte.
    const char* datos() const { return bytes_ ? bytes_.get() : ""; }
    int largo() const { return int(largo_); }

private:
    void borrar();
    std::unique_ptr<char[]> bytes_;
    std::size_t largo_ = 0;
};

// Overwrites a text's characters before letting it go (for a password read
// into a QString that nobody else shares).
void BorrarTexto(QString& texto);

class Certificado {
public:
    Certificado();
    ~Certificado();
    Certificado(Certificado&&) noexcept;
    Certificado& operator=(Certificado&&) noexcept;
    Certificado(const Certificado&) = delete;
    Certificado& operator=(const Certificado&) = delete;

    // Opens a PKCS#12 file or its bytes (`nombre` names it in messages).
    // Throws kErrorFirma with the reason.
    static Certificado CargarPkcs12(const QString& ruta, const ClaveCertificado& clave);
    static Certificado CargarPkcs12(const QByteArray& datos, const ClaveCertificado& clave, const QString& nombre);

    QDateTime validoDesde() const;  // UTC
    QDateTime validoHasta() const;  // UTC
    // Throws kErrorFirma when the certificate is not yet or no longer valid at that moment.
    void comprobarVigencia(const QDateTime& momento) const;

    QString sujeto() const;       // distinguished name, RFC 2253 ("CN=...,O=...,C=ES")
    QString emisor() const;       // the issuer's, in the same form
    QString numeroSerie() const;  // decimal
    QString nombreComun() const;  // the subject's CN
    QByteArray der() const;       // the certificate in DER

    // The OpenSSL objects, owned by this certificate.
    evp_pkey_st* clavePrivada() const;
    x509_st* x509() const;
    stack_st_X509* cadena() const;  // the other certificates of the file; may be null
    // The identity a client-certificate POST presents, lent while this object lives.
    net::IdentidadCliente identidad() const;

private:
    struct Datos;
    std::unique_ptr<Datos> d_;
};

// The folder of the certificates the program can sign with: "Certificados"
// in the data folder.
QString CarpetaCertificados();
// The names of its PKCS#12 files (".pfx" or ".p12", any letter case), sorted.
QStringList ListarFicherosCertificado();
// The file a certificate setting names: a full path as it is; a bare file
// name inside CarpetaCertificados(). Throws kErrorFirma for an empty name,
// a relative path with folders, or a file that does not exist.
QString RutaCertificado(const QString& certificado);

} // namespace brv::firma
