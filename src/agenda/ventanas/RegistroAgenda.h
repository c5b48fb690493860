#pragma once
// Registers the windows of the agenda area with the record opener, the
// customer window's SMS opener, and the agenda's side of a change of its
// hours in the options window.

namespace brv {

void RegistrarVentanasAgenda();

} // namespace brv
