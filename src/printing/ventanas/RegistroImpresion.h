#pragma once
// Registers the printing windows with the record opener, so that the menus
// reach them by name: the print-format designer "frmFormatosImpresion" (a
// new one at each opening, inside the main window). Called once at start-up.

namespace brv {

void RegistrarVentanasImpresion();

} // namespace brv
