#include "cash/ventanas/RegistroCaja.h"

#include "cash/ventanas/frmCierreCaja.h"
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
    // The closing window of a till: a window of its own, not a child of the
    // main window, filling the counter's screen with its title bar on it.
    RegistrarVentana(QStringLiteral("frmCierreCaja"), [](const AperturaVentana& datos) {
        auto* v = new frmCierreCaja;
        v->setAttribute(Qt::WA_DeleteOnClose);
        v->CajaActual = datos.CajaActual;
        v->showMaximized();
    });
}

} // namespace brv
