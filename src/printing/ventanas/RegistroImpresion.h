#pragma once
// Registers the printing windows: with the record opener, so that the menus
// reach them by name, the print-format designer "frmFormatosImpresion" (a
// new one at each opening, inside the main window); and the print dialog,
// which answers every print request of the program's windows
// (ImprimirDocumento.h). Called once at start-up.

namespace brv {

void RegistrarVentanasImpresion();

} // namespace brv
