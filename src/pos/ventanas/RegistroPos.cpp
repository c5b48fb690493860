#include "pos/ventanas/RegistroPos.h"

#include "core/ventanas/AbrirFicha.h"
#include "pos/ventanas/frmInicioTicket.h"
#include "pos/ventanas/frmNotas.h"
#include "pos/ventanas/frmTicket1024.h"
#include "pos/ventanas/frmTurnos.h"

namespace brv {

void RegistrarVentanasPos()
{
    RegistrarFicha<frmInicioTicket>(QStringLiteral("frmInicioTicket"));
    RegistrarFicha<frmTurnos>(QStringLiteral("frmTurnos"));
    RegistrarFicha<frmNotas>(QStringLiteral("frmNotas"));
    RegistrarFicha<frmTicket1024>(QStringLiteral("frmTicket1024"));
}

} // namespace brv
