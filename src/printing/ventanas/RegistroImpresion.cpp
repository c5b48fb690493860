#include "printing/ventanas/RegistroImpresion.h"

#include "core/ventanas/AbrirFicha.h"
#include "printing/ventanas/frmFormatosImpresion.h"

namespace brv {

void RegistrarVentanasImpresion()
{
    RegistrarFicha<frmFormatosImpresion>(QStringLiteral("frmFormatosImpresion"));
}

} // namespace brv
