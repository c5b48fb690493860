#pragma once
// The company's four tax types (table "Tipos de Impuestos"): each a name, a
// VAT percent and an equivalence-surcharge percent, edited together. What
// the rest of the program reads of them are the shared rate slots
// (TiposIVA, TiposRecargo), which change once a save has committed.

#include "platform/dao/Dao.h"

#include <array>

namespace brv {

// A tax type as its row of the window shows it.
struct FilaTipoImpuesto {
    QString nombre, iva, recargo;
};
using TiposImpuestos = std::array<FilaTipoImpuesto, 4>;

// The first four rows in the order of the table's first index: the names
// as stored, the rates as the formatter shows them (21, 5,2); a Null shows
// empty. A table of fewer than four rows is an error.
TiposImpuestos LeerTiposImpuestos(dao::Database& bd);

// Stores the four rows in one transaction. Each rate is read in the
// program's number forms and must be a percent from 0 to 100: any other
// text, the empty one included, refuses the whole save with DatoNoValido
// naming the row, and nothing is written. Once committed, the shared rate
// slots take the new rates.
void GuardarTiposImpuestos(dao::Database& bd, const TiposImpuestos& filas);

} // namespace brv
