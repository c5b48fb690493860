#include "cash/ventanas/RegistroCaja.h"

#include "cash/ventanas/frmIngresosGastos.h"
#include "cash/ventanas/frmcajas.h"
#include "core/ventanas/AbrirFicha.h"

namespace brv {

void RegistrarVentanasCaja()
{
    RegistrarFicha<frmcajas>(QStringLiteral("frmcajas"));
    // The table the window keeps is its kind, so the kind is given when it is made.
    RegistrarVentana(QStringLiteral("frmIngresosGastos"), [](const AperturaVentana& datos) {
        auto* v = new frmIngresosGastos(datos.NombreDocumento);
        v->setAttribute(Qt::WA_DeleteOnClose);
        v->CodigoBusqueda = datos.CodigoBusqueda;
        v->AltaRapida = datos.AltaRapida;
        MostrarFichaNoModal(v);
    });
}

} // namespace brv
