#pragma once
// Delivery-note reference lines: an invoice made from delivery notes holds
// one line per note whose article is "ALBARAN" followed by the note's number.

#include "platform/dao/Dao.h"

#include <QDateTime>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <optional>
#include <vector>

namespace brv {

// True when the value is a reference text (null and "" are not).
bool EsLineaAlbaran(const QVariant& valor);

// True when the document `numero` of the lines table `tabla` has a reference
// line. A database error is shown in the standard error box and answers false.
bool DocumentoTieneAlbaranes(dao::Database& bd, const QString& tabla, qint32 numero);
// The delivery notes the reference lines of document `numero` of the lines
// table `tabla` name (NumeroAlbaranReferenciado), in line order. A failed read reaches the caller.
std::vector<qint32> AlbaranesReferenciados(dao::Database& bd, const QString& tabla, qint32 numero);

// The invoices and notes (the kinds with instalments on the side of
// `claseAlbaran`) that hold a reference line to delivery note `numero`, in
// kind and number order, each as "Facturas de Venta nº 12". A failed read
// reaches the caller: a note is never taken for free on an error.
QStringList DocumentosConAlbaran(dao::Database& bd, const QString& claseAlbaran, qint32 numero);

// A delivery note as a reference line shows it: its number, date and
// currency, and its lines (every column by name) in `Linea` order.
struct AlbaranReferenciado {
    qint32 numero = 0;
    QVariant fecha;
    int moneda = 0;
    std::vector<QVariantMap> lineas;
};
// The delivery note `numero` of kind `claseAlbaran`; nothing when no note
// has that number. A failed read reaches the caller.
std::optional<AlbaranReferenciado> LeerAlbaranReferenciado(dao::Database& bd, const QString& claseAlbaran,
                                                           qint32 numero);
// The heading a reference line shows: "Albarán nº 12 del 05-03-2024".
QString EncabezadoAlbaran(const AlbaranReferenciado& albaran);

} // namespace brv
