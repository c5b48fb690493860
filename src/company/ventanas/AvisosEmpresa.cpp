/*
 * Puts the error's description and the caller's closing text on separate lines of one box.
 */
#include "company/ventanas/AvisosEmpresa.h"

#include "core/modErrores.h"
#include "platform/Errores.h"

namespace brv {

void MostrarFalloEmpresa(const std::exception& error, const QString& queda)
{
    MostrarError(NumeroError(error), DescripcionError(error) + QStringLiteral(".\n") + queda);
}

} // namespace brv
