// Payment methods with their instalment plan: each instalment is due some
// days after a base date and takes a percentage of the document total.

#include "schema/Esquema.h"

namespace brv::esquema {

std::vector<dao::TableDef> TablasCobrosPagos()
{
    std::vector<dao::Field> campos = {
        Largo(QStringLiteral("Codigo")),
        Texto(QStringLiteral("Nombre"), 40),
        ConDefecto(Entero(QStringLiteral("Numero Pagos")), QStringLiteral("0")),
        ConDefecto(SiNo(QStringLiteral("Mostrar en TPV")), QStringLiteral("No")),
    };
    for (int i = 1; i <= 12; ++i) {
        campos.push_back(ConDefecto(Entero(QStringLiteral("Dias Pago %1").arg(i)), QStringLiteral("0")));
        campos.push_back(ConDefecto(Simple(QStringLiteral("Porcentaje Pago %1").arg(i)), QStringLiteral("0")));
    }
    return {Tabla(QStringLiteral("Formas de Pago"), campos, {Clave(QStringLiteral("FPA_COD"), {QStringLiteral("Codigo")})})};
}

} // namespace brv::esquema
