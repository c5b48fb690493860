// Upgrade step of the sales agents: the indexes through which an agent's
// sales invoices and sales notes are found in number order (the agent's
// statistics, monthly accumulations and commission documents), taken from
// the base schema, so a company made before them reads an agent's
// documents through the index instead of a scan of every header.

#include "schema/Pasos.h"
#include "schema/modActualizaciones.h"

namespace brv {

void AnadirIndicesRepresentantes(dao::Database& bd)
{
    AnadirIndicesEsquema(bd, [](const dao::Index& x) {
        return x.Name.compare(QLatin1String("CFAV_REP"), Qt::CaseInsensitive) == 0 ||
               x.Name.compare(QLatin1String("CNV_REP"), Qt::CaseInsensitive) == 0;
    });
}

bool indicesRepresentantes()
{
    return EjecutarPaso({QStringLiteral("indicesRepresentantes"), ModoPaso::Seguir, true, AnadirIndicesRepresentantes});
}

} // namespace brv
