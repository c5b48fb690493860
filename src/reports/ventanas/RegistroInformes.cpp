#include "reports/ventanas/RegistroInformes.h"

#include "core/ventanas/AbrirFicha.h"
#include "reports/lists/ventanas/frmListados.h"

namespace brv {

void RegistrarVentanasInformes()
{
    RegistrarFicha<frmListados>(QStringLiteral("frmListados"));
}

} // namespace brv
