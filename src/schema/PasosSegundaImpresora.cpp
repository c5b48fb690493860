// Upgrade step of the second ticket printer: each ticket line keeps whether
// it was printed there and the quantity printed there so far, so printing
// the ticket again on that printer sends only what is new.

#include "schema/Esquema.h"
#include "schema/HerramientasPasos.h"
#include "schema/Pasos.h"
#include "schema/modActualizaciones.h"

namespace brv {

void AnadirMarcasSegundaImpresora(dao::Database& bd)
{
    const QString lineas = QStringLiteral("Lineas Tickets de Venta");
    if (!bd.existeTabla(lineas))
        return;
    pasos::AnadirColumna(bd, lineas, esquema::MarcaSegundaImpresora());
    pasos::AnadirColumna(bd, lineas, esquema::CantidadSegundaImpresora());
}

bool camposSegundaImpresora()
{
    return EjecutarPaso({QStringLiteral("camposSegundaImpresora"), ModoPaso::Seguir, true,
                         [](dao::Database& bd) { AnadirMarcasSegundaImpresora(bd); }});
}

} // namespace brv
