#pragma once
// Certificates made by the tests with OpenSSL: a certificate authority of
// their own, certificates it issues (for a signer, for a client, or for a
// server on 127.0.0.1) with any validity, and PKCS#12 files of them sealed
// with a password, as a company's signing certificate comes.

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <memory>

namespace pruebas {

struct CertificadoEmitido {
    QByteArray certificadoPem;
    QByteArray clavePem;
    QByteArray autoridadPem;  // the issuer's certificate
    // The PKCS#12 file of the key, the certificate and the issuer's certificate.
    QByteArray pkcs12(const QString& clave, const QString& nombre = QStringLiteral("certificado")) const;
};

class AutoridadPrueba {
public:
    // A self-signed authority valid from yesterday for ten years.
    explicit AutoridadPrueba(const QString& nombre);
    ~AutoridadPrueba();
    AutoridadPrueba(const AutoridadPrueba&) = delete;
    AutoridadPrueba& operator=(const AutoridadPrueba&) = delete;

    QByteArray pem() const;
    // A certificate for that common name, valid between the two moments;
    // `servidorLocal` makes it a server's for the address 127.0.0.1.
    CertificadoEmitido emitir(const QString& nombreComun, const QDateTime& desde, const QDateTime& hasta,
                              bool servidorLocal = false) const;
    // Valid from yesterday for a year.
    CertificadoEmitido emitir(const QString& nombreComun, bool servidorLocal = false) const;

private:
    struct Datos;
    std::unique_ptr<Datos> d_;
};

// Writes bytes to a file; false when it cannot.
bool EscribirFichero(const QString& ruta, const QByteArray& datos);

} // namespace pruebas
