// Upgrade step of the zones: the index of customers by zone that a new
// company's customers table carries is added to a company made before it,
// so the customers of a zone (its customers tab, its statistics and its
// monthly accumulations) are found through the index instead of a scan of
// every customer. The index is taken from the base schema itself.

#include "schema/Pasos.h"
#include "schema/modActualizaciones.h"

namespace brv {

void AnadirIndicesZonas(dao::Database& bd)
{
    AnadirIndicesEsquema(bd, [](const dao::Index& x) {
        return x.Name.compare(QLatin1String("CLI_ZON"), Qt::CaseInsensitive) == 0;
    });
}

bool indicesZonas()
{
    return EjecutarPaso({QStringLiteral("indicesZonas"), ModoPaso::Seguir, true, AnadirIndicesZonas});
}

} // namespace brv
