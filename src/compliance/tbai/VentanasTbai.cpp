/*
 * Forwards one call to the three windows' own registration functions, so the caller needs none of
 * their headers.
 */
#include "compliance/tbai/VentanasTbai.h"

#include "compliance/tbai/frmFacElectrCon.h"
#include "compliance/tbai/frmTbaiHistorico.h"
#include "compliance/tbai/frmtbaiLore.h"

namespace brv {

void RegistrarVentanasTbai()
{
    RegistrarVentanaFacElectrCon();
    RegistrarVentanaTbaiHistorico();
    RegistrarVentanaTbaiLore();
}

} // namespace brv
