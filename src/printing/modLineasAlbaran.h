#pragma once
// Delivery-note reference lines: an invoice made from delivery notes holds
// one line per note whose article is "ALBARAN" followed by the note's number.

#include "platform/dao/Dao.h"

#include <QStringList>
#include <QVariant>

namespace brv {

// True when the value is a reference text (null and "" are not).
bool EsLineaAlbaran(const QVariant& valor);

// True when the document `numero` of the lines table `tabla` has a reference
// line. A database error is shown in the standard error box and answers false.
bool DocumentoTieneAlbaranes(dao::Database& bd, const QString& tabla, qint32 numero);

// The invoices and notes (the kinds with instalments on the side of
// `claseAlbaran`) that hold a reference line to delivery note `numero`, in
// kind and number order, each as "Facturas de Venta nº 12". A failed read
// reaches the caller: a note is never taken for free on an error.
QStringList DocumentosConAlbaran(dao::Database& bd, const QString& claseAlbaran, qint32 numero);

} // namespace brv
