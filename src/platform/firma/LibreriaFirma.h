#pragma once
// The signing and sending library of TicketBAI and Facturae, in process:
// it signs TicketBAI records and Facturae invoices with the company's
// certificate, computes the TicketBAI CRC, lists the certificates the
// program can sign with and sends a signed record to a tax office.
//
// The operations keep the names, arguments and results the callers know:
//
//   CalcularCrc(texto)                               -> "000" to "255"
//   EnviarFichero(certificado, clave, fichero, url)  -> the answer's text
//   FirmarTbai(certificado, clave, fichero)          -> fichero + "_signed.xml"
//   ListarCertificados()                             -> "a.pfx|b.p12"
//   FirmarFacturae(fichero, certificado, clave)      -> fichero + "_signed.xsig"
//   FirmarTbaiTerritorio(certificado, clave, fichero, territorio) -> as FirmarTbai
//
// A certificate is the full path of a PKCS#12 file or the name of a file
// of the folder "Certificados" of the data folder (ListarCertificados).
// The password is used only inside the call and wiped afterwards.
//
// Every failure throws brv::ErrorNumerado with a Spanish reason that never
// holds the password: kErrorFirma for the certificate and the signature
// (missing file, wrong password, expired certificate, a file that is no
// XML), kErrorEnvio for a send that got no accepted answer (an address
// that is not HTTPS, a server whose certificate does not check out, no
// connection, no answer in time, an HTTP status other than 2xx).
//
// A signed file is written under a temporary name and renamed into place,
// so a file under the "_signed" name is always a whole signature.

#include "platform/firma/Certificado.h"
#include "platform/firma/FirmaXades.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace brv::firma {

class LibreriaFirma {
public:
    // The CRC-8 of the TicketBAI identifier and QR link (polynomial
    // x^8+x^2+x+1, initial value 0, no reflection, no final XOR) over the
    // text's UTF-8 bytes, as three decimal digits.
    QString CalcularCrc(const QString& texto) const;

    // Posts the signed file to the endpoint with the certificate as client
    // certificate and gives the answer's text as received.
    QString EnviarFichero(const QString& certificado, const QString& password, const QString& fichero,
                          const QString& endpoint) const;

    // Signs a TicketBAI record under the signature policy of the territory
    // in the setting tBai\foral (empty: Araba).
    QString FirmarTbai(const QString& certificado, const QString& password, const QString& fichero) const;

    QString ListarCertificados() const;

    // Signs a Facturae invoice; gives the path of the signed file.
    QString FirmarFacturae(const QString& fichero, const QString& certificado, const QString& password) const;

    // Signs a TicketBAI record under the policy of the territory with that
    // code (0 Araba, 1 Bizkaia, 2 Gipuzkoa).
    QString FirmarTbaiTerritorio(const QString& certificado, const QString& password, const QString& fichero,
                                 int territorio) const;

    // Authorities that a tax office's server must chain to, instead of the
    // system's (tests point it at their own authority). And the limits of a
    // send, in seconds.
    QString AutoridadesServidor;
    int SegundosConexion = 20;
    int SegundosSinAvance = 60;
    int SegundosTotal = 300;
};

// The CRC-8 value itself, 0 to 255, of some bytes.
int Crc8TicketBai(const QByteArray& bytes);

// The certificate a setting names, opened and checked to be valid now:
// RutaCertificado, then CargarPkcs12, then comprobarVigencia.
Certificado AbrirCertificado(const QString& certificado, const QString& password);

// What the check of the signing set-up found.
struct ResultadoComprobacion {
    bool correcto = false;
    QString motivo;  // why not, in Spanish
    QString titular;       // the certificate's holder (its CN), once it opened
    QDateTime caducidad;   // the end of its validity, UTC, once it opened
};

// Checks that the program can sign with that certificate: the file opens
// with the password, it is valid today, a small TicketBAI record signs and
// the signature verifies with it. Never throws.
ResultadoComprobacion ComprobarFirma(const QString& certificado, const QString& password);

} // namespace brv::firma
