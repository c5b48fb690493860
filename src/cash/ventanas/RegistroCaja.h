#pragma once
// Registers the cash desk's record windows with the record opener, so that
// AbrirFichaRegistro, the quick add of a missing till and the menus reach
// them by name: "frmcajas" and "frmIngresosGastos" (its kind in
// NombreDocumento), and the closing window "frmCierreCaja" (its till in
// CajaActual). Called once at start-up.

namespace brv {

void RegistrarVentanasCaja();

} // namespace brv
