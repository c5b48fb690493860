#pragma once
// Registers the treasury's record windows with the record opener, so that
// AbrirFichaRegistro and the menus reach them by name: "frmBic". Called once
// at start-up.

namespace brv {

void RegistrarVentanasTesoreria();

} // namespace brv
