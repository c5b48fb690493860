#pragma once
// The thirteen document kinds. A kind is held and passed as its Spanish name,
// which is at once the label of its window and the stem of its two tables:
// "Cabecera " + kind (one row per document, keyed by Numero) and
// "Lineas " + kind (keyed by Numero and Linea). Names compare exactly.

#include <QSet>
#include <QString>
#include <QVariantList>

#include <vector>

namespace dao {
class Database;
}

namespace brv {

enum class LadoDocumento { Ventas, Compras };

struct ClaseDocumento {
    QString nombre;            // "Facturas de Venta"
    LadoDocumento lado;
    QString tablaEfectos;      // instalment table, empty when the kind has none
    QString claveEfectos;      // first column of the instalment table
};

// Every kind, in the order the windows list them.
const std::vector<ClaseDocumento>& ClasesDocumento();

// The kind of that exact name, or nullptr ("facturas de venta" names none).
const ClaseDocumento* BuscarClaseDocumento(const QString& nombre);

// Table names of a kind.
QString CabeceraDocumento(const QString& clase);
QString LineaDocumento(const QString& clase);

// The delivery-note kind of the same side as the given kind ("Albaranes de
// Venta" for a sales kind, "Albaranes de Compra" for a purchase kind), or
// the empty text for a name that is no kind.
QString ClaseAlbaranDelLado(const QString& clase);
// The invoice kind of the same side ("Facturas de Venta" or "Facturas de
// Compra"), or the empty text for a name that is no kind.
QString ClaseFacturaDelLado(const QString& clase);

inline const QString kTicketsVenta = QStringLiteral("Tickets de Venta");
inline const QString kRectificativasVenta = QStringLiteral("Facturas Rectificativas de Venta");

// The sales invoice a rectifying sales invoice rectifies, kept in its
// header: the invoice's number (its key), and its legal series, legal
// number and date of issue as the invoice carries them; and the reason of
// the rectification, "R1" to "R4" as the tax offices code it.
inline const QString kColFacturaRectificada = QStringLiteral("Factura Rectificada");
inline const QString kColSerieFacturaRectificada = QStringLiteral("Serie Factura Rectificada");
inline const QString kColNumeroEFacturaRectificada = QStringLiteral("NumeroE Factura Rectificada");
inline const QString kColFechaFacturaRectificada = QStringLiteral("Fecha Factura Rectificada");
inline const QString kColMotivoRectificacion = QStringLiteral("Motivo Rectificacion");

// Sales invoices and rectifying sales invoices are both numbered from 1 and
// keep their receipts ("Recibos de Clientes") and their ticket links
// ("Tickets en Facturas de Venta") in the same tables: this column tells
// which kind a row's document number belongs to. Rows stored before the
// column existed, and a writer that leaves it out, are a sales invoice's.
inline const QString kCampoClaseFactura = QStringLiteral("Clase Documento");
inline const QString kClaseFacturaDefecto = QStringLiteral("Facturas de Venta");
inline constexpr int kAnchoClaseFactura = 50;
// Purchase invoices and rectifying purchase invoices share their payments
// ("Pagos a Proveedores") in the same way: rows stored before the column
// existed, and a writer that leaves it out, are a purchase invoice's.
inline const QString kClaseFacturaCompraDefecto = QStringLiteral("Facturas de Compra");

// Whether the table is one of those three shared tables.
bool TablaConClaseFactura(const QString& tabla);

// The rows of a document's instalments (or ticket links): the table, the
// condition on its rows (with `alias` before each column when given) and
// its parameters. The instalment table is the kind's; the condition is the
// number column equal to `numero` and, in a shared table, the kind column
// equal to `clase`. A name that is no kind with instalments gives an empty
// table.
struct FilasDeDocumento {
    QString tabla;
    QString donde;
    QVariantList parametros;
};
FilasDeDocumento EfectosDeDocumento(const QString& clase, qint32 numero, const QString& alias = QString());
FilasDeDocumento TicketsDeFactura(const QString& clase, qint32 numero, const QString& alias = QString());

// The start of "Documento" of the ticket that cancels a ticket turned into
// an invoice; the cancelled ticket's number follows it.
inline const QString kDocumentoAnulaTicket = QStringLiteral("Anula el ticket nº ");

// The condition under which a ticket header (alias `alias`) counts in the
// figures that count sales invoices as well (articles, families, customers,
// a till's figures): not when an invoice took it (a row of "Tickets en
// Facturas de Venta" names it with an invoice number; the rows a cash
// closing adds name none), nor the ticket that cancels one so taken, so the
// invoice counts the sale once. A closed ticket counts as any other.
QString CondicionTicketEnCifras(const QString& alias);
// The tickets among the headers `donde` selects (alias M, with its
// parameters) that do not count by that rule, read in one statement, for a
// reader that walks the selection once and must still list them.
QSet<qint32> TicketsFueraDeCifras(dao::Database& bd, const QString& donde, const QVariantList& parametros);

} // namespace brv
