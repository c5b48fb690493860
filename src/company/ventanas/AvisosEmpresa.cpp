#include "company/ventanas/AvisosEmpresa.h"

#include "core/modErrores.h"
#include "platform/Errores.h"

namespace brv {

void MostrarFalloEmpresa(const std::exception& error, const QString& queda)
{
    const auto* n = dynamic_cast<const ErrorNumerado*>(&error);
    MostrarError(n ? n->numero() : 5,
                 (n ? n->descripcion() : QString::fromUtf8(error.what())) + QStringLiteral(".\n") + queda);
}

} // namespace brv
