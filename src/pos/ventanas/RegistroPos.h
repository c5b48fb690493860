#pragma once
// Registers the point of sale's windows with the record opener and the
// command registry, so that the menus and the ticket screen reach them by
// name. Called once at start-up.

namespace brv {

void RegistrarVentanasPos();

} // namespace brv
