#pragma once
// Registers the reports' windows with the record opener, so that the list
// and report menus reach them by name ("frmListados"). Called once at start-up.

namespace brv {

void RegistrarVentanasInformes();

} // namespace brv
