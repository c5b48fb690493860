#pragma once
// The shell's part of start-up: its windows in the registry of window
// factories, and the main window run until the program ends.

namespace brv {

// Registers the windows the shell owns and the shared windows it opens.
// Each area registers its own windows the same way, one line per window:
//     RegistrarFicha<frmSerieFacturas>("frmSerieFacturas");
void RegistrarVentanasShell();

// Shows the main window (log-in, company, menus) and runs the program.
int EjecutarVentanaPrincipal();

} // namespace brv
