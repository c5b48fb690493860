// The offers that articles point to and the default discount grid.

#include "schema/Esquema.h"

namespace brv::esquema {

std::vector<dao::TableDef> TablasOfertas()
{
    std::vector<dao::Field> celdas;
    for (int fila = 0; fila <= 9; ++fila)
        for (int columna = 0; columna <= 9; ++columna)
            celdas.push_back(Simple(QStringLiteral("C%1%2").arg(fila).arg(columna)));
    celdas.push_back(Largo(QStringLiteral("Codigo")));
    return {
        // One row per offer: code and name first, as the search dialog takes
        // them by position; then the three kinds (amount, discount, units for
        // the price of fewer) and the period or weekday it holds on.
        Tabla(QStringLiteral("Ofertas"),
              {Largo(QStringLiteral("Codigo")), Texto(QStringLiteral("Nombre"), 40), Simple(QStringLiteral("Importe")),
               Simple(QStringLiteral("Descuento")), Simple(QStringLiteral("Cantidad 1")),
               Simple(QStringLiteral("Cantidad 2")), SiNo(QStringLiteral("Validez")), Fecha(QStringLiteral("Desde")),
               Fecha(QStringLiteral("Hasta")), Largo(QStringLiteral("Dia Semana"))},
              {Clave(QStringLiteral("OFE_COD"), {QStringLiteral("Codigo")}),
               Indice(QStringLiteral("OFE_NOM"), {QStringLiteral("Nombre")})}),
        // The discount grid in one row: "C" + the customer's or supplier's
        // discount table + the article's, a percent each; the row's number
        // after them is the table's key.
        Tabla(QStringLiteral("Tabla Descuentos"), celdas, {Clave(QStringLiteral("TDE_COD"), {QStringLiteral("Codigo")})}),
    };
}

} // namespace brv::esquema
