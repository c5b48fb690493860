// Upgrade step of the orders to suppliers: an order keeps the supplier's own
// order number ("Su Pedido"), as a purchase delivery note keeps the
// supplier's delivery-note number. Orders stored before have none.

#include "schema/Esquema.h"
#include "schema/HerramientasPasos.h"
#include "schema/Pasos.h"
#include "schema/modActualizaciones.h"

namespace brv {

void AnadirSuPedido(dao::Database& bd)
{
    const QString pedidos = QStringLiteral("Cabecera Pedidos a Proveedores");
    if (pasos::HayTabla(bd, pedidos))
        pasos::AnadirColumna(bd, pedidos, esquema::Texto(QStringLiteral("Su Pedido"), 25));
}

bool campoSuPedido()
{
    return EjecutarPaso({QStringLiteral("campoSuPedido"), ModoPaso::Seguir, true,
                         [](dao::Database& bd) { AnadirSuPedido(bd); }});
}

} // namespace brv
