// The record of documents made by converting another document: which
// document each one came from and which way its lines moved the stock, so
// that a document is not converted twice into the same kind unnoticed and
// its lines never move the stock twice.

#include "schema/Esquema.h"

namespace brv::esquema {

std::vector<dao::TableDef> TablasConversion()
{
    return {Tabla(QStringLiteral("Documentos Convertidos"),
                  {
                      Texto(QStringLiteral("Clase Destino"), 40, false),
                      Largo(QStringLiteral("Numero Destino")),
                      Texto(QStringLiteral("Clase Origen"), 40, false),
                      Largo(QStringLiteral("Numero Origen")),
                      Fecha(QStringLiteral("Fecha")),
                      // "menos" or "mas" when the new lines moved the stock, "" otherwise.
                      Texto(QStringLiteral("Movimiento Stock"), 5),
                  },
                  {
                      Clave(QStringLiteral("DCO_DES"), {QStringLiteral("Clase Destino"), QStringLiteral("Numero Destino")}),
                      Indice(QStringLiteral("DCO_ORI"), {QStringLiteral("Clase Origen"), QStringLiteral("Numero Origen")}),
                  })};
}

} // namespace brv::esquema
