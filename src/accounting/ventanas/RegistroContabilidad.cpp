#include "accounting/ventanas/RegistroContabilidad.h"

#include "accounting/ventanas/frmEnlaceContaplus.h"
#include "accounting/ventanas/frmImportarExternos.h"
#include "core/ventanas/AbrirFicha.h"

namespace brv {

void RegistrarVentanasContabilidad()
{
    RegistrarFicha<frmEnlaceContaplus>(QStringLiteral("frmEnlaceContaplus"));
    RegistrarFicha<frmImportarExternos>(QStringLiteral("frmImportarExternos"));
}

} // namespace brv
