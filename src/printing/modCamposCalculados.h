#pragma once
// Calculated fields: figures that no table stores, derived on demand from
// the company database and given as display text, by table name, record
// key and field name. Errors of the database reach the caller.

#include "printing/modTotalesDocumento.h"

namespace brv {

// The field `campo` of the record `clave` of `tabla`; the empty text when no
// branch knows that table or field.
QString CalcularCampoCalculado(dao::Database& bd, const AjustesImportes& ajustes, const QString& tabla,
                               const QVariant& clave, const QString& campo);

// A numeric key (a document number or a record code) as a query value; a key
// that is not a whole number is refused as the engine refuses it.
qint32 ClaveNumerica(const QVariant& clave);

} // namespace brv
