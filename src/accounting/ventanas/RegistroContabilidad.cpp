/*
 * Binds four window classes to text keys through the RegistrarFicha template; each key repeats its
 * class name exactly, and registration has to come before a window is opened by key.
 */
#include "accounting/ventanas/RegistroContabilidad.h"

#include "accounting/ventanas/frmEnlaceContaplus.h"
#include "accounting/ventanas/frmEnlaceHojas.h"
#include "accounting/ventanas/frmImportarExternos.h"
#include "core/ventanas/AbrirFicha.h"

namespace brv {

void RegistrarVentanasContabilidad()
{
    RegistrarFicha<frmEnlaceContaplus>(QStringLiteral("frmEnlaceContaplus"));
    RegistrarFicha<frmImportarExternos>(QStringLiteral("frmImportarExternos"));
    RegistrarFicha<frm_a3>(QStringLiteral("frm_a3"));
    RegistrarFicha<frm_Contasol>(QStringLiteral("frm_Contasol"));
}

} // namespace brv
