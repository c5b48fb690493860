#pragma once
// Registers the windows of the sales area with the record opener, so that
// the main menu and the other areas open them by name.

namespace brv {

void RegistrarVentanasVentas();

} // namespace brv
