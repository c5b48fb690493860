#include "pos/ventanas/RegistroPos.h"

#include "core/ventanas/AbrirFicha.h"
#include "pos/ventanas/frmInicioTicket.h"
#include "pos/ventanas/frmComedor.h"
#include "pos/ventanas/frmFacturarTicket.h"
#include "pos/ventanas/frmNotas.h"
#include "pos/ventanas/frmTurnos.h"

namespace brv {

void RegistrarVentanasPos()
{
    RegistrarFicha<frmInicioTicket>(QStringLiteral("frmInicioTicket"));
    RegistrarFicha<frmTurnos>(QStringLiteral("frmTurnos"));
    RegistrarFicha<frmNotas>(QStringLiteral("frmNotas"));
    RegistrarFicha<frmFacturarTicket>(QStringLiteral("frmFacturarTicket"));
    RegistrarFicha<frmFacturarTicket2>(QStringLiteral("frmFacturarTicket2"));
    RegistrarFicha<frmComedor>(QStringLiteral("frmComedor"));
}

} // namespace brv
