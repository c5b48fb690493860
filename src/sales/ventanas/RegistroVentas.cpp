#include "sales/ventanas/RegistroVentas.h"

#include "core/ventanas/AbrirFicha.h"
#include "pos/ventanas/frmTarifaDescuento.h"
#include "sales/ventanas/frmDocVentas.h"
#include "sales/ventanas/frmFacRectificativasVentas.h"
#include "sales/ventanas/frmFacVentas.h"
#include "sales/ventanas/frmFacturarCliente.h"
#include "sales/ventanas/frmFacturarTodo.h"

namespace brv {

void RegistrarVentanasVentas()
{
    RegistrarFicha<frmDocVentas>(QStringLiteral("frmDocVentas"));
    RegistrarFicha<frmFacVentas>(QStringLiteral("frmFacVentas"));
    RegistrarFicha<frmFacRectificativasVentas>(QStringLiteral("frmFacRectificativasVentas"));
    RegistrarFicha<frmFacturarTodo>(QStringLiteral("frmFacturarTodo"));
    RegistrarFicha<frmFacturarCliente>(QStringLiteral("frmFacturarCliente"));
    // The line grid's F4 on a price or a discount lists the article's.
    SelectoresVentanaDocumento().tarifa = ElegirFiguraTarifa;
    // F4 on a line's size or colour lists the article's sizes and colours.
    SelectoresVentanaDocumento().tallaColor = [](QWidget* padre, const QString& referencia) {
        return ElegirTarifaDescuento(padre, 3, referencia, 0);
    };
}

} // namespace brv
