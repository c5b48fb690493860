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

// Why a delivery note that invoices count as invoiced cannot be changed,
// deleted or invoiced again: "" when it can. The note is invoiced while an
// invoice or note of its side holds a reference line to it; and, when
// `casillaMarcada` is given, while its stored `Facturado` is set and the box
// is still ticked (unticking it is the user's way out then). `mensaje` is
// the refusal's text ("Imposible modificar un albarán ya facturado."); the
// invoices that hold the note are named after it. A kind the program does
// not know and a failed read reach the caller.
QString MotivoAlbaranFacturado(dao::Database& bd, const QString& clase, qint32 numero,
                               std::optional<bool> casillaMarcada, const QString& mensaje);

// What is refused of an invoiced delivery note.
enum class RechazoAlbaran { Modificar, Eliminar, Facturar };
// The refusal of an invoiced delivery note of kind `clase`, in its side's
// words: "Imposible modificar un albarán ya facturado." for a sales note,
// "Imposible modificar un albarán de compra ya registrado." for a purchase
// one; invoicing it again is "facturar" on the sales side and "registrar"
// on the purchase side.
QString TextoAlbaranFacturado(const QString& clase, RechazoAlbaran rechazo);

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
