#pragma once
// The default discount grid (table "Tabla Descuentos"): one row of a
// hundred percents, one for each pairing of a customer's or supplier's
// discount table (0 to 9) with an article's (0 to 9). The column "C" + the
// partner's table + the article's (CampoTablaDescuentos) is the cell the
// line lookups read; box i of the window holds the column of partner table
// i mod 10 and article table i div 10.

#include "platform/dao/Dao.h"

#include <array>
#include <optional>

namespace brv {

inline constexpr int kCasillasDescuento = 100;

// The column of box i (0 to 99): C<i mod 10><i div 10>.
QString CampoCasillaDescuento(int casilla);
// The text that names box i in a message: "clientes y proveedores 7, artículos 3".
QString NombreCasillaDescuento(int casilla);

// The hundred boxes' values of the grid's first row, box by box; a Null
// column, and every box of a grid without its row, reads as nothing.
std::array<std::optional<double>, kCasillasDescuento> LeerTablaDescuentos(dao::Database& bd);

// Writes the hundred boxes into the grid's first row in one transaction,
// creating the row when the grid has none. A discount above 100 (a price
// below zero) refuses the whole save with DatoNoValido naming the box, and
// nothing is written.
void GuardarTablaDescuentos(dao::Database& bd, const std::array<double, kCasillasDescuento>& descuentos);

} // namespace brv
