#pragma once
// The commands of the main window, once: every menu item, toolbar button,
// shortcut-panel button and the activation run a command by its name
// ("mnuFicArticulos", or "mnuFicArticulos_Click" as the panel calls it).
//
// A command is a row of the table: the right it needs, the window it opens
// with its inputs and the way it is shown, or a routine the main window
// installs. Running it checks the right of the current user first (the
// refusal box and nothing else when it is missing), then sets the hourglass
// and opens the window through the registry of window factories
// (core/RegistroVentanas.h), which later windows fill at start-up. A window
// that is not registered yet is announced as not available; a failure of
// the window or the routine reaches the standard error box.

#include "core/RegistroVentanas.h"

#include <QString>

#include <functional>
#include <vector>

namespace brv {

struct Comando {
    QString nombre;           // the menu item's name, "mnuFicArticulos"
    QString menu;             // the menu (or submenu) holding it, "mnuFichero"
    QString caption;          // "&Artículos"; "-" for a separator
    QString derecho;          // right code, "C41"; empty: no right is checked
    QString ventana;          // window opened through the registry; empty for a routine
    AperturaVentana apertura; // inputs and the way of showing it
    bool reloj = true;        // the hourglass before the window opens
    bool notas = false;       // an item of the second document series
    bool submenu = false;     // the item opens the submenu named after it
    QString atajo;            // key sequence, "Ctrl+S"
    // Inputs worked out when the command runs (the next free company code).
    std::function<void(AperturaVentana&)> entradasAlEjecutar;

    bool separador() const { return caption == QLatin1String("-"); }
};

// The menus of the menu bar, left to right: name and caption.
struct MenuPrincipal {
    QString nombre;
    QString caption;
};
const std::vector<MenuPrincipal>& MenusBarra();

// Every command in menu order (separators and submenu items included).
const std::vector<Comando>& TablaComandos();
// The command of that name, with or without "_Click"; null when none.
const Comando* BuscarComando(const QString& nombre);

// Installs the routine that a command runs instead of opening a window
// (exit, change of company, window arrangement ...). The right of the
// command is still checked first.
void FijarRutinaComando(const QString& nombre, std::function<void()> rutina);
// Forgets every routine (tests, and a main window going away).
void OlvidarRutinasComandos();

// Runs the command: false when it does not exist, the right is missing or
// its window is not available; true when its window or routine ran.
bool EjecutarComando(const QString& nombre);

// The steps of the ticket screen and cash-closing commands after their
// right check: the shift dialog, then, when a shift is open, the window.
bool ComandoTickets();
bool ComandoCierreCaja();
// The custom list: the open-file dialog, then the list window on the chosen
// file; the program folder is the current folder again afterwards.
bool ComandoListadoPersonalizado();
// The accounting link: the window that the settings choose.
QString VentanaEnlaceContable();

// The text shown when a command's window is not registered yet.
QString TextoComandoNoDisponible(const Comando& comando);

} // namespace brv

namespace brv {

// The main toolbar, in order: a button (key, tooltip, status help, the
// command it runs) or a separator (empty key).
struct BotonBarra {
    QString clave;
    QString tooltip;
    QString ayuda;    // status help; "" empties the panel
    QString comando;  // the command run; "" for the daily sales report
    bool separador() const { return clave.isEmpty(); }
};
const std::vector<BotonBarra>& BotonesBarra();
// Runs the button of that key; a key not in the table does nothing.
bool EjecutarBotonBarra(const QString& clave);

// The shortcut panel's buttons, in order: name (tag and tooltip) and command.
struct AccesoDirecto {
    QString nombre;
    QString comando;
};
const std::vector<AccesoDirecto>& AccesosDirectos();

} // namespace brv
