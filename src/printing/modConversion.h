#pragma once
// Conversion of a stored sales or purchase document into a new document of
// another kind: the new header under the next number of its kind, the lines
// copied (or one reference line to an invoiced delivery note), the stock
// moved and the articles' purchase and sale prices updated where the new
// kind asks for it, the customer receipts of a new sales invoice from its
// payment method, and the marks left on the source.
//
// Everything a conversion writes is written in one transaction: the whole
// document or nothing.

#include "platform/dao/Dao.h"
#include "printing/modTotales.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace brv {

// The company figures a conversion works with.
struct AjustesConversion {
    AjustesImportes importes;            // main currency, decimals, exchange rate
    bool ActualizarPreciosVenta = false; // purchases recalculate the nine sale prices
    qint32 CodigoCajaRecibos = 0;        // till of new customer receipts
    QString EstadoInicialRecibos;        // state of new customer receipts
};
// The figures of the open company (shared state).
AjustesConversion AjustesConversionEmpresa();

// A kind that a document can be converted into.
struct DestinoConversion {
    QString clase;
    bool compras = false;     // a purchase kind
    QString articulo;         // " el " or " la ", for the closing message
    bool marcaOrigen = false; // the source is marked invoiced
    QString ventana;          // the window that shows the new document
};
// The destination of that exact name, or nullptr.
const DestinoConversion* BuscarDestinoConversion(const QString& clase);

struct ResultadoConversion {
    enum class Estado { Escrito, OrigenNoEncontrado, OrigenSinLineas, DestinoDesconocido, Rechazado, Cancelado, Error };
    Estado estado = Estado::Error;
    qint32 numero = 0;   // the new document's number, when written
    QStringList avisos;  // things the user should know about what was written
    QString motivo;      // why it was refused (Rechazado): nothing was written
};

// Writes the conversion in one immediate transaction and answers what it
// did. `numeroNuevo` is the number wanted for the new document; 0, or a
// number that is already taken, gives the highest number of the kind plus
// one. An invoiced delivery note is refused (MotivoAlbaranFacturado: into
// its side's invoices also by its stored mark). Any failure rolls
// everything back and is thrown. Shows nothing.
ResultadoConversion EscribirConversion(dao::Database& bd, const QString& claseOrigen, qint32 numeroOrigen,
                                       const QString& claseDestino, qint32 numeroNuevo,
                                       const AjustesConversion& ajustes);

// Removes the record of how a document was made, for when that document is
// deleted: its number may be given again, and a new document of that number
// owes nothing to the old one's source. Errors are thrown.
void OlvidarConversion(dao::Database& bd, const QString& claseDestino, qint32 numeroDestino);

// The documents of kind `claseDestino` already made from this document
// ("Facturas de Venta nº 12"), from the record of conversions and from the
// mark on the source.
QStringList ConversionesAnteriores(dao::Database& bd, const QString& claseOrigen, qint32 numeroOrigen,
                                   const QString& claseDestino);

// Receipt amounts of the instalments of a total: each instalment its
// percentage of the total rounded to `decimales`, the last whatever is left,
// so that they add up to the total exactly. An instalment never takes more
// than what is left, so none has the opposite sign of the total.
std::vector<double> RepartirPlazos(double total, const std::vector<double>& porcentajes, int decimales);

// Due date of an instalment: `dias` after `fecha`, moved onto the customer's
// fixed payment days when both are set and one is not 0.
QDate VencimientoPlazo(const QDate& fecha, int dias, const std::optional<int>& diaPago1,
                       const std::optional<int>& diaPago2);

// The "Convertir" command of the document windows, on the open company: asks
// before converting a document that was already converted into the same
// kind, writes the conversion, reports a failure in the standard error box,
// says what was not written and why, shows the notices, and offers to open
// the new document in its window (through the record opener).
ResultadoConversion ConvertirDocumento(const QString& claseOrigen, qint32 numeroOrigen, const QString& claseDestino,
                                       qint32 numeroNuevo);

} // namespace brv
