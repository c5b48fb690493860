#include "accounting/ventanas/RegistroContabilidad.h"

#include "accounting/ventanas/frmEnlaceContaplus.h"
#include "core/ventanas/AbrirFicha.h"

namespace brv {

void RegistrarVentanasContabilidad() { RegistrarFicha<frmEnlaceContaplus>(QStringLiteral("frmEnlaceContaplus")); }

} // namespace brv
