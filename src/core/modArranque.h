#pragma once
// The program's start-up and the initialisation of the shared state that
// the main window's load runs.

#include <QString>

#include <functional>

namespace brv {

// What start-up does through areas built above this one; main() fills them.
struct PasosArranque {
    std::function<void()> cargarUrlsTbai;       // endpoint tables of TicketBAI
    std::function<void()> cambiarClaveUsuarios; // re-keys a users database with the former password
    std::function<void()> prepararBasesDatos;   // the databases a fresh data folder needs
    std::function<void()> mostrarInicio;        // the start window, modal
};

// The edition titles of the start window, at most 30 characters each.
inline constexpr const char* TituloEdicionEstandar = "Brinvaloto Gestión de Salones";
inline constexpr const char* TituloEdicionUno = "Brinvaloto Estética";
inline constexpr const char* TituloEdicionDos = "Brinvaloto Peluquería";

// Start-up, in order: endpoint tables, edition title, backup folder,
// re-keying of the users database, its current password, the databases of a
// fresh data folder, the start window. False after an error, which the
// standard error box has shown: the program then ends without another window.
bool Main(const PasosArranque& pasos);

// Reads the first line of "version.txt" in the current folder: "1" and "2"
// choose the alternate edition titles; anything else, a missing, empty or
// unreadable file, the standard one. Sets DescripcionVersion, 30 wide.
void LeerFicheroVersion();

// Start values of the shared state before any company is opened, the second
// document series switch and the list of screen fonts. Never fails: a step
// that cannot be done keeps its variable as it was. `mostrarMenusNotas`
// shows or hides the menus of the second series.
void IniciarAplicacion(const std::function<void(bool)>& mostrarMenusNotas = {});

} // namespace brv
