#pragma once
// The instalments of a document as its window lists them: the receipts or
// collections of a sales invoice or note, the payments of a purchase invoice
// or note, each read from the kind's own table and, where kinds share one,
// of that kind alone; and their sum with what is still pending of the
// document's total. Every invoice window of sales and of purchases shows
// them through these.

#include "platform/dao/Dao.h"
#include "printing/modRecibosFormaPago.h"
#include "printing/modTotales.h"

#include <QString>

#include <vector>

namespace brv {

// One instalment as the window lists it.
struct ReciboDocumento {
    QString numero;
    QString vencimiento;
    double importe = 0;
    int moneda = 0; // its own currency: its amount is shown in it
    QString estado, banco, domicilioBanco, entidad, sucursal, dc, cuenta, iban;
};
// The instalments of document `numero` of the kind (any kind with
// instalments: an invoice, a note, a rectifying invoice, of sales or of
// purchases), from the kind's own table and, where kinds share it, of that
// kind alone, in key order. A failed read is thrown.
std::vector<ReciboDocumento> RecibosDocumento(dao::Database& bd, const QString& clase, qint32 numero);

// The sum of the instalments and what is still pending of the total, both in
// the main currency (each instalment from its own currency, the total from
// the document's).
struct SumaRecibos {
    double suma = 0;
    double pendiente = 0;
};
SumaRecibos SumarRecibos(const std::vector<ReciboDocumento>& recibos, double total, int monedaDocumento,
                         const AjustesImportes& ajustes);

// Whether the stored instalments of document `numero` still say what the
// schedule says: as many, for the same amounts in the main currency. A
// failed read is thrown.
bool RecibosCoincidenConPlazos(dao::Database& bd, const QString& clase, qint32 numero,
                               const RecibosFormaPago& recibos);

// The instalments of a schedule as a window lists them before they are
// stored: numbered on from `primero` (provisional: each takes the next free
// number when it is stored), in the main currency `moneda`, with the
// company's initial state `estado` and the party's bank when the party exists.
std::vector<ReciboDocumento> EfectosPropuestos(const RecibosFormaPago& recibos, qint32 primero, int moneda,
                                               const QString& estado);

} // namespace brv
