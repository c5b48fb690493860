/*
 * Binds four window names to their classes in the record opener. The text is the key that callers
 * use, so it must stay the same even if a class is renamed.
 */
#include "company/ventanas/RegistroEmpresa.h"

#include "company/ventanas/frmCopiaSeguridad.h"
#include "company/ventanas/frmEmpresas.h"
#include "company/ventanas/frmImportacionDatos.h"
#include "company/ventanas/frmOpcionesGenerales.h"
#include "core/ventanas/AbrirFicha.h"

namespace brv {

void RegistrarVentanasEmpresa()
{
    RegistrarFicha<frmEmpresas>(QStringLiteral("frmEmpresas"));
    RegistrarFicha<frmCopiaSeguridad>(QStringLiteral("frmCopiaSeguridad"));
    RegistrarFicha<frmImportacionDatos>(QStringLiteral("frmImportacionDatos"));
    RegistrarFicha<frmOpcionesGenerales>(QStringLiteral("frmOpcionesGenerales"));
}

} // namespace brv
