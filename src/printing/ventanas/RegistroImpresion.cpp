#include "printing/ventanas/RegistroImpresion.h"

#include "printing/ventanas/frmImprimirDocumentos.h"

namespace brv {

void RegistrarVentanasImpresion()
{
    RegistrarDialogoImpresion();
}

} // namespace brv
