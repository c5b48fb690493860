#pragma once
// Registers the windows of the sales area with the record opener, so that
// the main menu and the other areas open them by name, and the article's
// rate and discount picker of the document windows' line grid.

namespace brv {

void RegistrarVentanasVentas();

} // namespace brv
