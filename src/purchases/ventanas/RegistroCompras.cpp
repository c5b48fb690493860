#include "purchases/ventanas/RegistroCompras.h"

#include "core/ventanas/AbrirFicha.h"
#include "pos/ventanas/frmTarifaDescuento.h"
#include "purchases/ventanas/frmDocCompras.h"
#include "purchases/ventanas/frmFacCompras.h"
#include "purchases/ventanas/frmFacRectificativasCompras.h"
#include "purchases/ventanas/frmFacturarProveedor.h"

namespace brv {

void RegistrarVentanasCompras()
{
    RegistrarFicha<frmDocCompras>(QStringLiteral("frmDocCompras"));
    RegistrarFicha<frmFacCompras>(QStringLiteral("frmFacCompras"));
    RegistrarFicha<frmFacRectificativasCompras>(QStringLiteral("frmFacRectificativasCompras"));
    RegistrarFicha<frmFacturarProveedor>(QStringLiteral("frmFacturarProveedor"));
    // The line grid's F4 on a discount lists the article's for the supplier's discount row.
    SelectoresVentanaDocumento().tarifa = ElegirFiguraTarifa;
}

} // namespace brv
