#include "sales/ventanas/RegistroVentas.h"

#include "core/ventanas/AbrirFicha.h"
#include "sales/ventanas/frmDocVentas.h"

namespace brv {

void RegistrarVentanasVentas()
{
    RegistrarFicha<frmDocVentas>(QStringLiteral("frmDocVentas"));
}

} // namespace brv
