#pragma once
// How the sales invoice windows write, delete and issue their documents
// (sales invoices, sales notes and rectifying sales invoices), beside what
// the document-window base writes for every kind (header, stock, lines,
// snapshot), each in the base's one transaction:
//
// - saving refuses an issued invoice, and, unless the company allows it
//   (Opciones\ModificarFacturasAlbaranes "Si"), a stored document made from
//   delivery notes; a new document gets the receipts of its payment terms
//   (modRecibosFormaPago.h); a stored one has them replaced while every one
//   is still pending, and kept as they are once one has been collected or
//   remitted (the save says so when they no longer match the document);
// - deleting refuses an issued invoice, releases the delivery notes the
//   document's reference lines name (unless another document names them
//   too) and the tickets linked to it under its own kind, and deletes its
//   receipts when the user asked;
// - a rectifying invoice names the sales invoice it rectifies: saving
//   refuses one that does not exist or is not issued, and keeps beside it
//   that invoice's legal series, number and date;
// - issuing gives a stored invoice, or a rectifying invoice that names the
//   invoice it rectifies and its reason, its legal series and number, its
//   snapshot and its TicketBAI record in one transaction; a failure rolls
//   the whole back, the number included.

#include "compliance/ServicioTicketBai.h"
#include "printing/modRecibosFormaPago.h"
#include "ui/EscrituraDocumento.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace brv {

// What one save or deletion of the window hands to the writes, set by the
// window just before it writes, and what the writes tell back.
struct EstadoEscrituraFactura {
    // Saving: the receipts of the payment terms and the columns they share.
    // The description's number and date are filled in as the document is
    // stored (a proposed number may change in the transaction).
    RecibosFormaPago recibos;
    EmisionRecibos emision;
    QString fechaTexto; // the document date as the fields show it
    // A stored document made from delivery notes may be rewritten; unset:
    // as the setting Opciones\ModificarFacturasAlbaranes says ("Si").
    std::optional<bool> modificarConAlbaranes;
    // Deleting: the receipts go with the document.
    bool borrarRecibos = false;

    // Told back by a save of a stored document whose receipts were kept
    // (one was collected or remitted) and differ from the payment terms.
    bool recibosNoCoinciden = false;
    // Told back by a save: the receipts were written anew.
    bool recibosEscritos = false;
};

// The writes of the kind with the window's state.
OpcionesEscrituraDocumento EscrituraFacVentas(const QString& clase, std::shared_ptr<EstadoEscrituraFactura> estado);

// "Este documento ya ha sido emitido, no se puede alterar"
QString TextoDocumentoEmitido();
// "Imposible modificar una factura hecha a partir de albaranes."
QString TextoFacturaConAlbaranes();
// The save's notice when kept receipts no longer match the document.
QString TextoRecibosNoCoinciden(const QString& clase);

// The delivery notes named by the reference lines of document `numero`,
// each released (no longer invoiced, no document named) unless another
// document still names it; and the tickets linked to the document under its
// kind released and unlinked. Inside the caller's transaction.
void LiberarAlbaranesYTickets(dao::Database& bd, const QString& clase, qint32 numero);

// A series an invoice can be issued in, as the series frame offers it.
struct SerieFacturacion {
    QString serie;
    QString descripcion;
    bool predeterminada = false;
    QString texto() const { return serie + QStringLiteral(" - ") + descripcion; }
};
// The series of a kind (sales invoices, or rectifying sales invoices), the
// default first, then by code. A failed read is thrown.
std::vector<SerieFacturacion> SeriesFacturasVenta(dao::Database& bd,
                                                  const QString& clase = QStringLiteral("Facturas de Venta"));
// The series code of a frame entry: the text before its first "-", trimmed;
// "" when it holds no "-".
QString SerieDeEntrada(const QString& entrada);

// What an issue did.
struct ResultadoEmisionFactura {
    enum class Estado {
        Emitida,     // numbered now, snapshot and record kept
        YaEmitida,   // it carried its number already: nothing was written
        NoEmitible,  // a kind without legal series (a sales note), or no such document
        Rechazada,   // the numbering refused it, or a figure of the document is out of
                     // the program's bounds (`motivo`): nothing was written
    };
    Estado estado = Estado::NoEmitible;
    QString serieE;
    qint32 numeroE = 0;
    QString motivo;
};
// Issues stored document `numero` of kind `clase` in `serie`: inside one
// transaction the legal number (asignarNumeroSerie), the snapshot of the
// issued document and, for an invoice or a rectifying invoice, its
// TicketBAI record (`tbai.FacturaEmitida`). A rectifying invoice that does
// not name an issued invoice, or gives no reason, is refused (Rechazada).
// An error is thrown with everything rolled back.
ResultadoEmisionFactura EmitirFacturaEnSerie(dao::Database& bd, const QString& clase, qint32 numero,
                                             const QString& serie, ServicioTicketBai& tbai);

// The closing message of an issue with TicketBAI on, from the invoice's
// stored record after the sending: "Envio Realizado Correctamente." only
// once the tax office accepted it; otherwise what is pending or what was
// rejected. A failed read is thrown.
struct AvisoEnvioFactura {
    bool aceptado = false;
    QString texto;
};
AvisoEnvioFactura AvisoEnvioFacturaTbai(dao::Database& bd, qint32 numero, bool porLotes,
                                        const QString& clase = QStringLiteral("Facturas de Venta"));

} // namespace brv
