#pragma once
// Registers the windows of the purchases area with the record opener, so
// that the main menu and the other areas (the supplier window's documents,
// a conversion's offer) open them by name, and the article's discount
// picker of the document windows' line grid.

namespace brv {

void RegistrarVentanasCompras();

} // namespace brv
