#pragma once
// Registers the accounting windows with the record opener, so that the
// menu commands reach them by name ("frmEnlaceContaplus",
// "frmImportarExternos", "frm_a3", "frm_Contasol"). Called once at
// start-up.

namespace brv {

void RegistrarVentanasContabilidad();

} // namespace brv
