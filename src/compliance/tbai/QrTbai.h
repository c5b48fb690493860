#pragma once
// The TicketBAI identifier and QR link of a signed record.
//
// Identifier: "TBAI-" + the issuer's tax number + "-" + the issue date as
// ddmmyy + "-" + the first 13 characters of the signature value + "-" + the
// CRC-8 of all that, three digits: 39 characters for a nine-character tax
// number.
//
// QR link: the QR base of the territory (urlTbai("QR")) + "?id=" identifier
// + "&s=" series + "&nf=" number + "&i=" total + "&cr=" the CRC of
// everything before "&cr=". Each value is URL-encoded (UTF-8, everything
// but letters, digits and "-._~" as %XX), as the tax offices' QR rule
// asks, and the CRC is taken over the encoded text. A record without a
// series has no "&s=" in Araba and Gipuzkoa and an empty "&s=" in Bizkaia;
// a series "0" counts as none.

#include "platform/firma/FirmaXades.h"

#include <QByteArray>
#include <QString>

namespace dao {
class Database;
}

namespace brv {

struct IdentificacionTbai {
    QString identificador;  // QrLabel
    QString qr;             // QrContenido
    QString firma;          // the whole signature value
};

// The values of a record the identifier and link are made of.
struct DatosIdentificacionTbai {
    QString nif;      // the issuer's tax number
    QString fecha;    // issue date, "dd-mm-yyyy"
    QString serie;    // "" or "0" for none
    QString numero;
    QString importe;  // the total as the record writes it
    QString firma;    // the signature value ("" for an unsigned record)
};
IdentificacionTbai IdentificarTbai(const DatosIdentificacionTbai& datos, firma::Territorio territorio,
                                   const QString& baseQr);

// Reads the record's values by local name (any prefix) and builds both.
// Throws kErrorTbai when a value the identifier needs is missing, and the
// XML layer's error when the text is no XML.
IdentificacionTbai IdentificarRegistroTbai(const QByteArray& registro, firma::Territorio territorio,
                                           const QString& baseQr);

// The same for the record of document `numero` of kind `clase`, stored in
// its header: QrLabel, QrContenido and the first 250 characters of the
// signature value in SignatureValue. The QR base is urlTbai("QR").
IdentificacionTbai generarQrTbai(dao::Database& bd, const QByteArray& registro, qint32 numero, const QString& clase,
                                 firma::Territorio territorio);
// The header update alone.
void GuardarIdentificacionTbai(dao::Database& bd, const IdentificacionTbai& identificacion, qint32 numero,
                               const QString& clase);

} // namespace brv
