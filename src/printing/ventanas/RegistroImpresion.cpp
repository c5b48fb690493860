/*
 * Makes the designer reachable by its name and leaves the print dialog to its own registration
 * function.
 */
#include "printing/ventanas/RegistroImpresion.h"

#include "core/ventanas/AbrirFicha.h"
#include "printing/ventanas/frmFormatosImpresion.h"
#include "printing/ventanas/frmImprimirDocumentos.h"

namespace brv {

void RegistrarVentanasImpresion()
{
    RegistrarFicha<frmFormatosImpresion>(QStringLiteral("frmFormatosImpresion"));
    RegistrarDialogoImpresion();
}

} // namespace brv
