#pragma once
// Enveloped XAdES-EPES signatures of XML documents, made with xmlsec1 on
// OpenSSL: the form the Basque tax offices ask of a TicketBAI record and
// the Spanish public bodies of a Facturae invoice.
//
// The signature is the last child of the document's root. It signs, with
// RSA-SHA256 and SHA-256 digests, the whole document less the signature
// (the enveloped transform) and the XAdES signed properties: the signing
// time, the signing certificate (its SHA-256 digest, issuer and serial
// number) and the signature policy of the format, given by its published
// identifier and digest. KeyInfo carries the certificate, the other
// certificates of its file and the public key. Ids are made of a fresh
// UUID, so two signatures of one document never share one.
//
// The signature value is written on a single line (no line breaks inside
// the Base64 text): the TicketBAI identifier and the chaining of records
// take its first characters.
//
// Checking a signature: verify it with the command-line tool of the same
// library, naming the XAdES Id attribute:
//   xmlsec1 --verify --trusted-pem CA.pem
//           --id-attr:Id http://uri.etsi.org/01903/v1.3.2#:SignedProperties FILE

#include "platform/firma/Certificado.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace brv::firma {

// A signature policy as its publisher identifies it.
struct PoliticaFirma {
    QString identificador;    // the policy's address, also its qualifier (SPURI)
    QString descripcion;      // may be empty
    QString algoritmoHuella;  // the digest method of the policy document
    QString huella;           // its digest, Base64, as published
    QString rolFirmante;      // the signer's claimed role; empty for none
};

// The TicketBAI codes of the territories, as the setting tBai\foral holds them.
enum class Territorio { Araba = 0, Bizkaia = 1, Gipuzkoa = 2 };

// The TicketBAI signature policy each territory's tax office published.
PoliticaFirma PoliticaTicketBai(Territorio territorio);
// The Facturae signature policy (3.1, the one Facturae 3.2.x files are signed under).
PoliticaFirma PoliticaFacturae();

// The territory of a code: "0", "1" or "2" (blanks around ignored). A text
// that is no whole number throws ErrorNumerado 13, a number outside 0 to 2
// ErrorNumerado 9; both messages begin with `origen`, what held the code
// ("El ajuste tBai\foral").
Territorio TerritorioDeCodigo(const QString& codigo, const QString& origen);
// The territory the setting tBai\foral holds: empty is Araba; anything
// else as TerritorioDeCodigo, the message naming the setting.
Territorio TerritorioDeAjuste(const QString& foral);

// Signs an XML document held in memory and gives the signed document's
// bytes. The certificate must be valid at `momento` (the signing time).
// Throws kErrorFirma with the reason: the text is no XML, the certificate
// is out of date, or the signing itself failed.
QByteArray FirmarXml(const QByteArray& xml, const Certificado& certificado, const PoliticaFirma& politica,
                     const QDateTime& momento = QDateTime::currentDateTime());

// Signs the file `entrada` into the file `salida`, which is written under a
// temporary name and renamed: it is either whole or as it was.
void FirmarFichero(const QString& entrada, const QString& salida, const Certificado& certificado,
                   const PoliticaFirma& politica);

struct ResultadoVerificacion {
    bool valida = false;
    QString motivo;  // why it is not valid, in Spanish
};

// Verifies the first signature of a signed document with the public key of
// `certificado` (every reference, the signed properties included). Trust
// in the certificate is not judged here.
ResultadoVerificacion VerificarFirmaXml(const QByteArray& xml, const Certificado& certificado);

} // namespace brv::firma
