#include "treasury/ventanas/RegistroTesoreria.h"

#include "core/ventanas/AbrirFicha.h"
#include "treasury/ventanas/frmBic.h"

namespace brv {

void RegistrarVentanasTesoreria()
{
    RegistrarFicha<frmBic>(QStringLiteral("frmBic"));
}

} // namespace brv
