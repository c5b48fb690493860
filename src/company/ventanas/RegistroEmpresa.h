#pragma once
// Registers the company's windows with the record opener, so that the menus
// reach them by name: "frmEmpresas" (the company record and the creation of
// a company), "frmCopiaSeguridad" (backup and restore, modal),
// "frmImportacionDatos" (the import from another company) and
// "frmOpcionesGenerales" (the options window). Called once at start-up.

namespace brv {

void RegistrarVentanasEmpresa();

} // namespace brv
