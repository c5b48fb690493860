/*
 * Ties window names to the code that opens them, so other modules can open a master window by its
 * name alone without including its header. RegistrarVentanasMaestros makes no window itself: it
 * only stores openers, and must run before the first opening by name. Most names go through
 * RegistrarFicha; frmUsuarios has its own opener, and the quick customer form of the till is
 * registered through a function of its own.
 */
#include "masters/ventanas/RegistroMaestros.h"

#include "core/Dialogos.h"
#include "core/ModGlobales.h"
#include "core/ModUsuarios.h"
#include "core/RegistroVentanas.h"
#include "core/ventanas/AbrirFicha.h"
#include "pos/VentanasClienteTpv.h"
#include "masters/ventanas/frmArticulos.h"
#include "masters/ventanas/frmFabricaciones.h"
#include "masters/ventanas/frmModificar.h"
#include "masters/ventanas/frmArticulosMantenimiento.h"
#include "masters/ventanas/frmClientes.h"
#include "masters/ventanas/frmEmpleados.h"
#include "masters/ventanas/frmFamilias.h"
#include "masters/ventanas/frmProveedores.h"
#include "masters/ventanas/frmPuestos.h"
#include "masters/ventanas/frmSalones.h"
#include "masters/ventanas/frmUsuarios.h"
#include "masters/ventanas/frmFormasPago.h"
#include "masters/ventanas/frmOfertas.h"
#include "masters/ventanas/frmTablaDescuentos.h"
#include "masters/ventanas/frmTiposImpuestos.h"
#include "masters/ventanas/frmRepresentantes.h"
#include "masters/ventanas/frmZonas.h"

namespace brv {

void RegistrarVentanasMaestros()
{
    // The right is checked inside the opener, at each opening, so it is the current user's right
    // that counts and not that of whoever was active at registration.
    RegistrarVentana(QStringLiteral("frmUsuarios"), [](const AperturaVentana&) {
        if (!ComprobarPermiso(UsuarioActual, QStringLiteral("C161"))) {
            Mensaje(TextoSinPermiso(UsuarioActual), Botones::Aceptar, Icono::Critico);
            return;
        }
        // The window has no parent and nobody keeps the pointer; WA_DeleteOnClose frees it when
        // the user closes it.
        auto* v = new frmUsuarios;
        v->setAttribute(Qt::WA_DeleteOnClose);
        MostrarFichaNoModal(v);
    });
    RegistrarFicha<frmPuestos>(QStringLiteral("frmPuestos"));
    RegistrarFicha<frmSalones>(QStringLiteral("frmSalones"));
    RegistrarFicha<frmArticulos>(QStringLiteral("frmArticulos"));
    RegistrarFicha<frmFabricaciones>(QStringLiteral("frmFabricaciones"));
    RegistrarFicha<frmClientes>(QStringLiteral("frmClientes"));
    RegistrarFicha<frmProveedores>(QStringLiteral("frmProveedores"));
    RegistrarFicha<frmEmpleados>(QStringLiteral("frmEmpleados"));
    RegistrarFicha<frmFamilias>(QStringLiteral("frmFamilias"));
    RegistrarFicha<frmModificar>(QStringLiteral("frmModificar"));
    RegistrarFicha<frmArticulosMantenimiento>(QStringLiteral("frmArticulosMantenimiento"));
    RegistrarAltaClienteTpv(&AbrirAltaClienteTpvVentana);
    RegistrarFicha<frmFormasPago>(QStringLiteral("frmFormasPago"));
    RegistrarFicha<frmOfertas>(QStringLiteral("frmOfertas"));
    RegistrarFicha<frmTiposImpuestos>(QStringLiteral("frmTiposImpuestos"));
    RegistrarFicha<frmTablaDescuentos>(QStringLiteral("frmTablaDescuentos"));
    RegistrarFicha<frmRepresentantes>(QStringLiteral("frmRepresentantes"));
    RegistrarFicha<frmZonas>(QStringLiteral("frmZonas"));
}

} // namespace brv
