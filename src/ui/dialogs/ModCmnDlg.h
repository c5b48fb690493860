#pragma once
// The printer choice before a print: the system's print dialog opens on the
// program's printer with the proposed number of copies; when the user
// confirms, the choice (printer, copies, two-sided printing, orientation,
// paper, quality) is handed back for that print alone. Settings the chosen
// printer cannot take are named in a message and left out of the choice.

#include "ui/dialogs/EleccionImpresora.h"

namespace brv {

// flags: every caller asks for the plain dialog (0), the only one opened.
// True when the user confirmed; eleccion then holds the choice. False when
// the dialog was cancelled or could not open (no printer installed);
// eleccion is then left as it was.
bool mostrarDialogoImpresora(int flags, int copias, EleccionImpresora& eleccion);

// A window's printer set-up button: the dialog opens on the program's printer
// and, when the user confirms, the printer chosen becomes the program's
// printer with the settings chosen. True when confirmed.
bool ElegirImpresoraPrograma();

// Tests answer the dialog themselves; an empty function brings back the
// system's print dialog. Returns the one it replaces.
DialogoImpresora FijarDialogoImpresora(DialogoImpresora dialogo);

} // namespace brv
