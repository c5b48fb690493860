/*
 * Ties the reports' windows to the names they are opened by. Plain windows go through
 * RegistrarFicha with their class; the others bring a registering function of their own.
 */
#include "reports/ventanas/RegistroInformes.h"

#include "core/ventanas/AbrirFicha.h"
#include "reports/labels/ventanas/frmEtiquetas.h"
#include "reports/lists/ventanas/frmListados.h"
#include "reports/ventanas/Frm_historicoClientes.h"
#include "reports/ventanas/frm_Documentos.h"
#include "reports/selection/ventanas/frmSeleccionVentas.h"
#include "reports/ventanas/frmArticulosVendidosProveedores.h"
#include "reports/ventanas/frmListados347.h"
#include "reports/ventanas/frmParteDiario.h"

namespace brv {

void RegistrarVentanasInformes()
{
    // The names are matched as text at run time, so the compiler does not notice a misspelt one.
    RegistrarFicha<frmListados>(QStringLiteral("frmListados"));
    RegistrarFicha<frmSeleccionVentas>(QStringLiteral("frmSeleccionVentas"));
    RegistrarFicha<frmParteDiario>(QStringLiteral("frmParteDiario"));
    RegistrarFicha<frmArticulosVendidosProveedores>(QStringLiteral("frmArticulosVendidosProveedores"));
    RegistrarListados347();
    RegistrarFicha<frmEtiquetas>(QStringLiteral("frmEtiquetas"));
    // Registers a modal dialog that needs the customer's code before it runs.
    RegistrarHistoricoClientes();
    RegistrarDocumentosRegistro();
}

} // namespace brv
