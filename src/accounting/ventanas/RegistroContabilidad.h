#pragma once
// Registers the accounting windows with the record opener, so that the
// menu commands reach them by name ("frmEnlaceContaplus",
// "frmImportarExternos"). Called once at
// start-up.

namespace brv {

void RegistrarVentanasContabilidad();

} // namespace brv
