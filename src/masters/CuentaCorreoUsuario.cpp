/*
 * Builds the test mail, with sender and only recipient alike.
 */
#include "masters/CuentaCorreoUsuario.h"

namespace brv {

net::MensajeCorreo MensajePrueba(const QString& direccion)
{
    return {direccion, {direccion}, kAsuntoPrueba, kTextoPrueba};
}

} // namespace brv
