#pragma once
// Registers the printing windows: the print dialog answers every print
// request of the program's windows (ImprimirDocumento.h). Called once at
// start-up.

namespace brv {

void RegistrarVentanasImpresion();

} // namespace brv
