#pragma once
// The two kinds of the purchase invoice window frmFacCompras (purchase
// invoices and, in the second document series, purchase notes): their
// words and the window's description for each, on the document-window base
// with the purchase documents' header, lines, supplier, rights and pricing
// (purchases/modDocCompras.h). A delivery note's reference line shows the
// note's lines under a bold heading, for display only; the payments owed to
// the supplier are read by kind (ui/EfectosDocumento.h). The rectifying
// purchase invoices' window (frmFacRectificativasCompras) is this window on
// its own kind: worded as a purchase invoice, numbered without series.

#include "ui/VentanaDocumento.h"

#include <QString>

#include <array>

namespace brv {

inline const QString kFacturasCompra = QStringLiteral("Facturas de Compra");
inline const QString kNotasCompra = QStringLiteral("Notas de Compra");
// The kind of the rectifying purchase invoice window, worded as a purchase invoice.
inline const QString kRectificativasCompra = QStringLiteral("Facturas Rectificativas de Compra");

// The kind's words, elements 1 to 15 (element 0 is unused): 1 the header
// table, 2 the noun in the singular, 3 to 9 "del ", "un ", "el ",
// "mostrado ", "primer ", "ultimo ", "nuevo ", 10 the key column "Numero",
// 11 the payments table, 12 its key "Numero Pago", 13 the caption of the
// document number, 14 the caption of the supplier's own number, 15 the
// header column that holds it. A rectifying purchase invoice has the
// purchase invoice's 11 to 15; they are empty for any other kind.
std::array<QString, 16> PalabrasFacCompras(const QString& clase);

// The description of the window for a kind, and for the rectifying purchase
// invoices' window (frmFacRectificativasCompras) on theirs; any other kind is
// thrown ("... no es una factura ni una nota de compra"), so the window does
// not open on it.
DescripcionDocumento DescripcionFacCompras(const QString& clase);

} // namespace brv
