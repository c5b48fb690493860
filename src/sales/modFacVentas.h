#pragma once
// The kinds of the sales invoice windows, frmFacVentas (sales invoices and
// sales notes) and frmFacRectificativasVentas (rectifying sales invoices),
// on the document-window base: their words, the window's
// description for each, and what the window shows beside the lines, each
// read by the kind it belongs to (a sales note never reads an invoice's
// tables): the tickets an invoice took, the receipts or collections of the
// document with their sum and what is still pending, and the caption of the
// issue button.

#include "schema/ClasesDocumento.h"
#include "ui/EfectosDocumento.h"
#include "ui/VentanaDocumento.h"

#include <QString>
#include <QVariant>

#include <array>
#include <vector>

namespace brv {

inline const QString kNotasVenta = QStringLiteral("Notas de Venta");

// The kind's words, entries 0 to 11: 0 the header table, 1 the noun in the
// singular, 2 to 8 "del ", "un ", "el ", "mostrado ", "primer ", "ultimo ",
// "nuevo ", 9 the key column "Numero", 10 and 11 the receipts table and its
// key ("Recibos de Clientes"/"Numero Recibo" for invoices and rectifying
// invoices, "Cobros de Notas de Venta"/"Numero Cobro" for notes; both empty
// for any other kind).
std::array<QString, 12> PalabrasFacVentas(const QString& clase);

// "La Factura de Venta actual ha sufrido modificaciones. ¿Desea guardar los cambios?"
QString PreguntaModificadoFacVentas(const QString& sustantivo);

// The description of the window for a kind; any kind other than the three
// is thrown ("... no es una factura ni una nota de venta").
DescripcionDocumento DescripcionFacVentas(const QString& clase);

// A ticket an invoice took, as the window lists it: its date (empty when the
// ticket is missing) and its amount: what was handed over for a ticket on
// account ("Cuenta"), its total otherwise.
struct TicketFactura {
    qint32 numero = 0;
    QString fecha;
    double importe = 0;
};
// The tickets that invoice `factura` of kind `clase` took, in ticket order.
// A failed read is thrown.
std::vector<TicketFactura> TicketsFactura(dao::Database& bd, qint32 factura, const AjustesImportes& ajustes,
                                          const QString& clase = QStringLiteral("Facturas de Venta"));

// An invoice's legal number and date as a rectifying invoice shows the
// invoice it rectifies: "F24 - 37 del 10-03-2024".
QString TextoFacturaRectificada(const QString& serie, qint32 numero, const QVariant& fecha);

// The caption of the issue button for the shown document. A sales invoice
// or a rectifying invoice with TicketBAI on: "Mostrar Tbai" once it carries
// its identifier, "Mandar Tbai" before; with TicketBAI off: "Factura
// Emitida" once it has its legal series, "Emitir Factura" before. A sales
// note has no TicketBAI record: it takes the second rule with its own
// issued state.
QString TextoBotonTbai(const QString& clase, bool ticketBaiActivo, const QString& qrLabel, bool emitido);

} // namespace brv
