// The point of sale's own base table: the predefined note texts that the
// on-screen keyboard offers through its pick-list. The pick-list and the
// search dialog take the names of the first two columns from the table's
// definition, so the code comes first and the text second. The text holds
// the 25 characters that the notes window lets be typed.
//
// The shifts and their employees are not here: the company upgrade step
// "comprueba_campos4" creates them, with the first shift, in every company.

#include "schema/Esquema.h"

namespace brv::esquema {

std::vector<dao::TableDef> TablasPuntoVenta()
{
    return {Tabla(QStringLiteral("Notas"),
                  {Largo(QStringLiteral("Codigo")), Texto(QStringLiteral("Texto"), 25)},
                  {Clave(QStringLiteral("Codigo"), {QStringLiteral("Codigo")})})};
}

} // namespace brv::esquema
