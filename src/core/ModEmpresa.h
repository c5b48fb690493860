#pragma once
// Opening a company: its record and tax types loaded into the shared state,
// and the company password check.

namespace brv {

// Reads the company named by FicheroEmpresa into the shared state (options,
// identity, tax slots) and sets the main window's caption. Errors show the
// standard error box; what was read before the error stays.
void CargarDatosEmpresa();
// Refreshes the options and the caption after the company record or the
// options were saved; identity, minimum amounts, exchange rate and tax slots
// stay as they are.
void RecargarDatosEmpresa();
// True when the open company has no password or the user typed it. A
// password stored in the clear by an earlier version is replaced by its
// hashed form once it has been typed correctly.
bool ComprobarClaveEmpresa();

} // namespace brv
