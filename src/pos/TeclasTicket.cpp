/*
 * Translates key presses on the ticket screen into actions through one fixed table. TeclaDelMapa
 * searches the table for the key and its modifiers and returns the entry; after the action has run
 * or been held back, TeclaConsumida tells from that entry whether the key press is used up. The
 * entry's guard is only carried along, not tested in this code. PorcentajeDeImporte stands apart
 * and turns an amount into a percentage of a base.
 */
#include "pos/TeclasTicket.h"

namespace brv {

// The search takes the first entry that fits, so order counts: Ctrl+F5 has to stand before F5 with
// any modifiers, or it would only add a line and never reach the customer change. The table is
// built on the first call and lives until the program ends, so the reference stays valid.
const std::vector<TeclaTicket>& MapaTeclasTicket()
{
    using A = AccionTeclaTicket;
    using M = ModificadoresTecla;
    using G = GuardaTeclaTicket;
    using C = ConsumoTecla;
    // For F2, F3, F8 and F10 Ctrl alone selects the Ctrl line; for F5 the
    // Ctrl line adds the customer change to the new line.
    static const std::vector<TeclaTicket> mapa{
        {Qt::Key_G, M::SoloCtrl, false, A::GuardarCerrado, G::Ninguna, C::Siempre},
        {Qt::Key_C, M::SoloCtrl, false, A::Cancelar, G::Ninguna, C::Siempre},
        {Qt::Key_D, M::SoloCtrl, false, A::Crear, G::Ninguna, C::Siempre},
        {Qt::Key_F2, M::SoloCtrl, false, A::RecuperarPuesto, G::Ninguna, C::Siempre},
        {Qt::Key_F2, M::NoSoloCtrl, false, A::Crear, G::Ninguna, C::Siempre},
        {Qt::Key_M, M::SoloCtrl, false, A::Eliminar, G::Ninguna, C::Siempre},
        {Qt::Key_Left, M::SoloCtrl, false, A::Anterior, G::Ninguna, C::Siempre},
        {Qt::Key_Left, M::CtrlMayusculas, false, A::Primero, G::Ninguna, C::Siempre},
        {Qt::Key_Right, M::SoloCtrl, false, A::Siguiente, G::Ninguna, C::Siempre},
        {Qt::Key_Right, M::CtrlMayusculas, false, A::Ultimo, G::Ninguna, C::Siempre},
        {Qt::Key_N, M::SoloCtrl, false, A::NuevaLinea, G::NuevaLineaActiva, C::SiSeEjecuta},
        {Qt::Key_Plus, M::Cualquiera, true, A::NuevaLinea, G::NuevaLineaActiva, C::SiSeEjecuta},
        {Qt::Key_F5, M::SoloCtrl, false, A::NuevaLineaYCliente, G::Ninguna, C::Siempre},
        {Qt::Key_F5, M::Cualquiera, false, A::NuevaLinea, G::NuevaLineaActiva, C::SiSeEjecuta},
        {Qt::Key_E, M::SoloCtrl, false, A::EliminarLinea, G::EliminarLineaActiva, C::SiSeEjecuta},
        {Qt::Key_F11, M::Cualquiera, false, A::EliminarLinea, G::EliminarLineaActiva, C::SiSeEjecuta},
        {Qt::Key_B, M::SoloCtrl, false, A::Buscar, G::Ninguna, C::Siempre},
        {Qt::Key_I, M::SoloCtrl, false, A::Imprimir, G::Ninguna, C::Siempre},
        {Qt::Key_S, M::SoloCtrl, false, A::Salir, G::Ninguna, C::Siempre},
        {Qt::Key_F7, M::Cualquiera, false, A::Aplazar, G::Ninguna, C::Siempre},
        {Qt::Key_F6, M::Cualquiera, false, A::VerAplazados, G::Ninguna, C::Siempre},
        {Qt::Key_F3, M::SoloCtrl, false, A::Descripcion, G::Ninguna, C::Nunca},
        {Qt::Key_F3, M::NoSoloCtrl, false, A::Cantidad, G::Ninguna, C::Nunca},
        {Qt::Key_F10, M::SoloCtrl, false, A::CambiarPuesto, G::Ninguna, C::Nunca},
        {Qt::Key_F10, M::NoSoloCtrl, false, A::Precio, G::Ninguna, C::Nunca},
        {Qt::Key_F8, M::SoloCtrl, false, A::Abonar, G::Ninguna, C::Siempre},
        {Qt::Key_F8, M::NoSoloCtrl, false, A::AbrirCajon, G::Ninguna, C::Siempre},
        {Qt::Key_F12, M::Cualquiera, false, A::Terminar, G::TerminarActivo, C::Nunca},
    };
    return mapa;
}

namespace {
bool modificadoresEncajan(ModificadoresTecla pedidos, Qt::KeyboardModifiers pulsados)
{
    // Other flags are dropped before comparing, above all the keypad one, which would otherwise
    // make a keypad key with Ctrl differ from Ctrl alone.
    const Qt::KeyboardModifiers m =
        pulsados & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
    switch (pedidos) {
    case ModificadoresTecla::Cualquiera:
        return true;
    case ModificadoresTecla::NoSoloCtrl:
        // Everything but Ctrl by itself fits, including Ctrl with Shift: Ctrl+Shift+F2 creates a
        // ticket just as F2 does.
        return m != Qt::ControlModifier;
    case ModificadoresTecla::SoloCtrl:
        return m == Qt::ControlModifier;
    case ModificadoresTecla::CtrlMayusculas:
        // An exact match: with Alt held as well, the combination no longer fits.
        return m == (Qt::ControlModifier | Qt::ShiftModifier);
    }
    return false;
}
} // namespace

// Returns a copy of the first entry that fits, or nothing when the key has no action with these
// modifiers.
std::optional<TeclaTicket> TeclaDelMapa(int tecla, Qt::KeyboardModifiers modificadores)
{
    // Entries marked for the numeric keypad need this flag, so the "+" of the main keyboard does
    // not add a line; the other entries accept the key from either place.
    const bool numerico = modificadores.testFlag(Qt::KeypadModifier);
    for (const TeclaTicket& t : MapaTeclasTicket())
        if (t.tecla == tecla && (!t.tecladoNumerico || numerico) && modificadoresEncajan(t.modificadores, modificadores))
            return t;
    return std::nullopt;
}

// `ejecutada` is the caller's word on whether the action ran. Ctrl+N that did not run gives false,
// while F12 gives false even when it did.
bool TeclaConsumida(const TeclaTicket& entrada, bool ejecutada)
{
    switch (entrada.consumo) {
    case ConsumoTecla::Siempre:
        return true;
    case ConsumoTecla::SiSeEjecuta:
        return ejecutada;
    case ConsumoTecla::Nunca:
        return false;
    }
    return false;
}

// Computed in single precision: 5 on a base of 20 gives 25.
std::optional<double> PorcentajeDeImporte(double importe, double base)
{
    const float b = static_cast<float>(base);
    // Tested after narrowing, because a tiny base such as 1e-50 is not zero as a double but
    // becomes zero as a float and would be divided by.
    if (b == 0.0f)
        return std::nullopt;
    return static_cast<double>(static_cast<float>(importe) * 100.0f / b);
}

} // namespace brv
