#pragma once
// Opening a company: its record and tax types loaded into the shared state,
// the company password check, and the shared connection of the open company.

#include <QString>

#include <array>

namespace dao {
class Database;
}

namespace brv {

// The shared connection of the open company (BaseDatosEmpresaAbierta),
// opened on FicheroEmpresa when it is not open, or when it was left open on
// another company's file. Throws when no company is open or its file cannot
// be opened.
dao::Database& AbrirBaseDatosEmpresaAbierta();

// Reads the company named by FicheroEmpresa into the shared state (options,
// identity, tax slots) and sets the main window's caption. Errors show the
// standard error box; what was read before the error stays.
void CargarDatosEmpresa();
// Puts the VAT and surcharge percents of a tax type, row `fila` (1 to 4) of
// "Tipos de Impuestos" in the order of its first index, into its shared
// rate slot: rows 1, 2, 3 and 4 fill slots 3, 2, 1 and 4.
void AsignarTipoImpuesto(int fila, double iva, double recargo);
// All four rows at once, and slot 0 (no tax) 0.
void AsignarTiposImpuestos(const std::array<double, 4>& iva, const std::array<double, 4>& recargo);
// Refreshes the shared state after the company record or the options were
// saved: everything either window writes takes effect at once (the
// options, the identity that headers and bank files carry, the minimum
// invoice amounts), and the main window's caption keeps the user beside
// the company's new name. The exchange rate, which the options window sets
// itself, and the tax slots, which the tax-types window refills, stay.
void RecargarDatosEmpresa();
// "Instalación\NombrePrograma" when set, else the application title.
QString TituloPrograma();
// The main window's caption for the current user and, when one is open,
// the company: title + ". Usuario: " + user [+ ". Empresa: " + code + " - " + name].
QString CaptionSesion();

// True when the open company has no password or the user typed it. A
// password stored in the clear by an earlier version is replaced by its
// hashed form once it has been typed correctly.
bool ComprobarClaveEmpresa();

} // namespace brv
