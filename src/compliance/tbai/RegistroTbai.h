#pragma once
// The TicketBAI record of an issued ticket or sales invoice: the XML
// document of the TicketBAI 1.2 schema (namespace "urn:ticketbai:emision")
// that the tax office of the company's territory receives, with the issuer,
// the recipient of an invoice, the invoice header, the line details, the
// VAT breakdown and, last, the chaining and software block.
//
// The record is built in memory from the stored document, the company
// record and the settings, once, when the document is issued; the record
// store (AlmacenTbai.h) signs it, keeps it and writes its files.
//
// Chaining: a record names the record issued just before it by the same
// issuer, whatever its series or kind (its series, number, issue date and
// the first 100 characters of its signature value), as the tax offices'
// chaining rule asks. The record before is taken from the record store,
// never guessed from the legal number. The first record has no link.
//
// A corrected sale is declared as a correction, never as a second sale:
// - an invoice that took issued tickets (a ticket turned into an invoice)
//   says it replaces simplified invoices (FacturaEmitidaSustitucionSimplificada
//   "S") and names each ticket under FacturasRectificadasSustituidas;
// - a rectifying sales invoice is a FacturaRectificativa of its reason (R1
//   to R4) by differences ("I": its amounts are the difference), naming the
//   invoice it rectifies;
// - a ticket whose total is below zero (a refund) is a FacturaRectificativa
//   R5 of a simplified invoice, by differences;
// - the ticket that cancels a ticket turned into an invoice gets no record:
//   the invoice's replacement declares it.
//
// Refused with kErrorTbai and the reason, before anything is written: a
// document that does not exist or carries no legal number, a company
// without a tax number, an invoice whose customer does not exist or has no
// tax number, a tax number that is still longer than nine characters once
// normalised, a rectifying invoice without an issued invoice to rectify or
// without its reason, an invoice that would replace more tickets than a
// record can name, and the cancelling ticket.

#include "compliance/tbai/AjustesTbai.h"
#include "platform/xml/DocumentoXml.h"
#include "printing/modTotales.h"

#include <QDateTime>
#include <QString>

namespace dao {
class Database;
}

namespace brv {

// The error number of a TicketBAI record that cannot be issued.
inline constexpr int kErrorTbai = 4004;

inline const QString kClaseTicketsTbai = QStringLiteral("Tickets de Venta");
inline const QString kClaseFacturasTbai = QStringLiteral("Facturas de Venta");
inline const QString kClaseRectificativasTbai = QStringLiteral("Facturas Rectificativas de Venta");

// Whether the kind is one of the two invoice kinds (not a ticket).
inline bool EsClaseFacturaTbai(const QString& clase)
{
    return clase == kClaseFacturasTbai || clase == kClaseRectificativasTbai;
}

// The most invoices one record names as rectified or replaced.
inline constexpr int kMaximoFacturasSustituidasTbai = 100;

// "el ticket nº N", "la factura nº N", "la factura rectificativa nº N".
QString TextoDocumentoTbai(const QString& clase, qint32 numero);

// Whether stored ticket `numero` is the one that cancels a ticket turned
// into an invoice (it gets no record). A failed read is thrown.
bool EsTicketAnulacionTbai(dao::Database& bd, qint32 numero);

// The text without blanks around it, with "0" put in front up to `ancho`
// characters; a text already that long or longer comes back as it is.
QString rellenarCeros(const QString& texto, int ancho);

// The nine-character tax number of a NIF element: upper case, without the
// punctuation, blanks and symbols a person types into one ("b-12.345.678"
// gives "B12345678"), the "ES" country prefix of an eleven-character
// Spanish number dropped, and a shorter number padded with "0" on the left
// (1234567 gives 001234567, "" gives 000000000). A number still longer than
// nine is refused (kErrorTbai) instead of being cut.
QString normalizarIdentificador(const QString& texto);

// The internal number of the document of that kind (tickets when
// `esTicket`, else sales invoices) that carries that legal series and
// number; 0 when none does.
qint32 numeroInternoPorSerie(dao::Database& bd, const QString& serie, qint32 numero, bool esTicket);

// The record a new record chains to.
struct EnlaceTbai {
    qint32 id = 0;        // its row in the record store; 0 for none
    QString serie;        // its legal series ("" for none)
    QString numero;       // its legal number
    QString fecha;        // its issue date, "dd-mm-yyyy"
    QString firma;        // the first 100 characters of its signature value
    bool hay() const { return id != 0; }
};

// What a record is built for.
struct EmisionTbai {
    QString clase;        // kClaseTicketsTbai, kClaseFacturasTbai or kClaseRectificativasTbai
    qint32 numero = 0;    // the document's internal number
    QDateTime momento;    // the moment of issue: an invoice's issue time
    EnlaceTbai anterior;  // the record it chains to
};

// The built record and the header values the store keeps beside it.
struct RegistroConstruido {
    xml::DocumentoXml documento;
    QString serie;        // SerieE as written ("" when the document has none)
    qint32 numeroE = 0;
    QString fecha;        // FechaExpedicionFactura, "dd-mm-yyyy"
    QString nif;          // the issuer's NIF as written
    QString importe;      // ImporteTotalFactura as written
};

// Appends to `huella` (the record's HuellaTBAI) the link to the record
// before, the software block and the device, and writes the chain columns
// of the document's own header (SerieFacturaAnterior, NumFacturaAnterior,
// FechaExpedicionFacturaAnterior, SignatureValueFirmaFacturaAnterior; the
// mark "Singnature" and empty texts when there is no record before).
void escribirHuellaTbai(dao::Database& bd, xml::NodoXml huella, const QString& clase, qint32 numero,
                        const EnlaceTbai& anterior, const AjustesTbai& ajustes);

// Builds the record of the stored document in memory (the issued
// document's header, lines and totals through `bd`, the company record,
// the settings) and writes the header's chain columns. The total and the VAT
// breakdown come from the one totals engine with the company's figures.
RegistroConstruido ConstruirRegistroTbai(dao::Database& bd, const AjustesTbai& ajustes, const AjustesImportes& importes,
                                         const EmisionTbai& emision);

// "21" for 21, "5.5" for 5.5: a rate as plain number text with a point.
QString TextoTipoTbai(double tipo);

} // namespace brv
