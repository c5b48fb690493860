#pragma once
// Registers the masters' windows with the window opener by name:
// "frmUsuarios" (refused without the right to open it), "frmPuestos" and
// "frmSalones". Called once at start-up.

namespace brv {

void RegistrarVentanasMaestros();

} // namespace brv
