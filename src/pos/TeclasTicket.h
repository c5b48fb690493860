#pragma once
// The ticket screen's keyboard and its header fields.
//
// The key map is one table: the key, the modifiers it needs, the operation
// it starts, what must hold for it to run and whether the key then stops at
// the window or goes on to the control with the focus. The window's key
// preview looks every key up here; a key the map does not hold is left to
// the control.
//
// The header's discount and tip fields are kept in step with each other: an
// amount typed in is turned back into the percentage it is of its base.

#include <Qt>

#include <optional>
#include <vector>

namespace brv {

enum class AccionTeclaTicket {
    GuardarCerrado,     // stored as closed without the payment dialog
    Cancelar,
    Crear,
    RecuperarPuesto,    // recall from the floor plan
    Eliminar,           // the whole ticket
    Anterior,
    Primero,
    Siguiente,
    Ultimo,
    NuevaLinea,
    NuevaLineaYCliente, // a new line, then the customer change
    EliminarLinea,
    Buscar,
    Imprimir,
    Salir,
    Aplazar,
    VerAplazados,
    Cantidad,           // the quantity button
    Descripcion,        // the line's description
    Precio,             // the price button
    CambiarPuesto,      // the station move
    AbrirCajon,
    Abonar,             // the refund of the ticket on screen
    Terminar,           // the finish button
};

// Which modifiers (Ctrl, Shift, Alt, Meta) the key needs. "Ctrl" is Ctrl
// alone. The keypad flag never counts as a modifier.
enum class ModificadoresTecla {
    Cualquiera,     // any combination
    NoSoloCtrl,     // any combination except Ctrl alone (that is another entry)
    SoloCtrl,
    CtrlMayusculas, // Ctrl and Shift, nothing else
};

// What the window must show for the operation to run.
enum class GuardaTeclaTicket {
    Ninguna,
    NuevaLineaActiva,    // btnArtNuevo enabled
    EliminarLineaActiva, // btnArtEliminar enabled
    TerminarActivo,      // btnTerminar enabled
};

enum class ConsumoTecla {
    Siempre,     // the key stops at the window
    SiSeEjecuta, // it stops only when the operation ran
    Nunca,       // it goes on to the control with the focus as well
};

struct TeclaTicket {
    int tecla = 0; // Qt::Key
    ModificadoresTecla modificadores = ModificadoresTecla::Cualquiera;
    bool tecladoNumerico = false; // only the key of the numeric keypad
    AccionTeclaTicket accion = AccionTeclaTicket::Cancelar;
    GuardaTeclaTicket guarda = GuardaTeclaTicket::Ninguna;
    ConsumoTecla consumo = ConsumoTecla::Siempre;
};

// The whole map, in the order it is searched.
const std::vector<TeclaTicket>& MapaTeclasTicket();
// The entry for a key pressed with those modifiers; nothing for a key the
// map leaves to the control with the focus.
std::optional<TeclaTicket> TeclaDelMapa(int tecla, Qt::KeyboardModifiers modificadores);
// Whether the key stops at the window, given whether its operation ran.
bool TeclaConsumida(const TeclaTicket& entrada, bool ejecutada);

// The percentage that `importe` is of `base`, worked out in single precision
// as the screen always has; nothing when the base is zero (no lines, or a
// total of 0), so the percentage field keeps what it held.
std::optional<double> PorcentajeDeImporte(double importe, double base);

} // namespace brv
