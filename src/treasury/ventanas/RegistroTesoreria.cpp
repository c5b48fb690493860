#include "treasury/ventanas/RegistroTesoreria.h"

#include "core/ventanas/AbrirFicha.h"
#include "treasury/Norma19.h"
#include "treasury/ventanas/frmBic.h"
#include "treasury/ventanas/frmEmisionRecibos.h"
#include "treasury/ventanas/frmRecibosPagos.h"

namespace brv {

void RegistrarVentanasTesoreria()
{
    RegistrarFicha<frmBic>(QStringLiteral("frmBic"));
    // The table the window keeps is its kind, so the kind is given when it is made.
    RegistrarVentana(QStringLiteral("frmRecibosPagos"), [](const AperturaVentana& datos) {
        auto* v = new frmRecibosPagos(datos.NombreDocumento);
        v->setAttribute(Qt::WA_DeleteOnClose);
        v->CodigoBusqueda = datos.CodigoBusqueda;
        v->AltaRapida = datos.AltaRapida;
        MostrarFichaNoModal(v);
    });
    RegistrarFicha<frmEmisionRecibos>(QStringLiteral("frmEmisionRecibos"));
    // The labels window hands its bank-file mode over to the norm 19 writer.
    RegistrarDiscoNorma19(EscribirDiscoNorma19);
}

} // namespace brv
