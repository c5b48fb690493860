#pragma once
// Calculated fields of the master records: customers, suppliers, sales
// agents, zones, employees, tills, tables, families and articles. Entered
// from CalcularCampoCalculado; errors of the database reach the caller.

#include "platform/dao/Dao.h"
#include "printing/modTotales.h"

namespace brv {

// The field `campo` of the record `clave` of the master table `tabla`; the
// empty text when `tabla` is no master table with calculated fields or the
// field is not one of its own.
QString CalcularCampoMaestro(dao::Database& bd, const AjustesImportes& ajustes, const QString& tabla,
                             const QVariant& clave, const QString& campo);

// The article branch (reference as the key).
QString CalcularCampoArticulo(dao::Database& bd, const AjustesImportes& ajustes, const QString& referencia,
                              const QString& campo);

} // namespace brv
