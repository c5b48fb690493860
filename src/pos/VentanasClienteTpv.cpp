/*
 * Holds one replaceable function that opens the new-customer window, so the till can call it
 * without depending on the customer area.
 */
#include "pos/VentanasClienteTpv.h"

#include "core/Dialogos.h"
#include "core/RegistroVentanas.h"

namespace brv {

namespace {
AltaClienteTpv& abridorAltaCliente()
{
    // Built on first use, so registration works even during static initialisation.
    static AltaClienteTpv f;
    return f;
}
} // namespace

void RegistrarAltaClienteTpv(AltaClienteTpv abridor)
{
    abridorAltaCliente() = std::move(abridor);
}

std::optional<QString> AbrirAltaClienteTpv()
{
    if (!abridorAltaCliente()) {
        Mensaje(TextoVentanaNoDisponible(QStringLiteral("frmClientes")));
        return std::nullopt;
    }
    return abridorAltaCliente()();
}

} // namespace brv
