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

} // namespace brv
