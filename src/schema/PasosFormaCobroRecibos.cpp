// Upgrade step of the till's records: a customer receipt keeps the method
// the till took it with ("Efectivo", "Tarjeta", ...), so that the till's
// closing counts a receipt paid by card with the card and not in the
// drawer. Receipts stored before say nothing, and the closing counts them
// in the drawer as it always did.

#include "schema/Esquema.h"
#include "schema/HerramientasPasos.h"
#include "schema/Pasos.h"
#include "schema/modActualizaciones.h"

namespace brv {

void AnadirFormaCobroRecibos(dao::Database& bd)
{
    const QString recibos = QStringLiteral("Recibos de Clientes");
    if (pasos::HayTabla(bd, recibos))
        pasos::AnadirColumna(bd, recibos, esquema::Texto(QStringLiteral("Forma de Cobro"), 10));
}

bool formaCobroRecibos()
{
    return EjecutarPaso({QStringLiteral("formaCobroRecibos"), ModoPaso::Seguir, true,
                         [](dao::Database& bd) { AnadirFormaCobroRecibos(bd); }});
}

} // namespace brv
