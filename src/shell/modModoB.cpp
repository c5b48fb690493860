/*
 * Keeps the stored switch, the global ModoBActivo and the menus in step: saving writes the
 * setting, then the global, and refreshes the menus last.
 */
#include "shell/modModoB.h"

#include "core/BasesEmpresa.h"
#include "core/ModGlobales.h"
#include "platform/settings/Configuracion.h"

namespace brv {

bool ModoBMarcado()
{
    return LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ModoB")) == QLatin1String("Si");
}

void GuardarModoB(bool activo)
{
    GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ModoB"),
                         activo ? QStringLiteral("Si") : QStringLiteral("No"));
    ModoBActivo = activo;
    MostrarMenusNotas();
}

} // namespace brv
