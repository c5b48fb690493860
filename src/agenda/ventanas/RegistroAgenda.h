#pragma once
// Registers the windows of the agenda area with the record opener, and the
// customer window's SMS opener.

namespace brv {

void RegistrarVentanasAgenda();

} // namespace brv
