#pragma once
// Registers the reports' windows with the record opener, so that the list
// and report menus reach them by name ("frmListados", "frmEtiquetas",
// "frmSeleccionVentas", "frmParteDiario", "frmListados347",
// "frmArticulosVendidosProveedores"), the
// customer picker the ticket history ("Frm_historicoClientes") and the
// customer, supplier and employee windows their Word documents
// ("frm_Documentos"). Called once at start-up.

namespace brv {

void RegistrarVentanasInformes();

} // namespace brv
