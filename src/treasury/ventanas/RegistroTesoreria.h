#pragma once
// Registers the treasury's windows with the record opener, so that
// AbrirFichaRegistro and the menus reach them by name ("frmBic",
// "frmRecibosPagos", "frmEmisionRecibos"), and the norm 19 writer that the
// labels window runs (genera_disco_norma19). Called once at start-up.

namespace brv {

void RegistrarVentanasTesoreria();

} // namespace brv
