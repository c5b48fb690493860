#pragma once
// The test mail that checks a user's outgoing mail account (core/CuentaCorreo.h):
// the user sends a short message to his own address.

#include "core/CuentaCorreo.h"
#include "platform/net/Correo.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace brv {

inline const QString kAsuntoPrueba = QStringLiteral("Velnor Brinvaloto - Mensaje enviado con exito");
inline const QString kTextoPrueba = QStringLiteral("Prueba de correo");
inline const QString kPuertoNoValido =
    QStringLiteral("El puerto del servidor de correo debe ser un número entre 1 y 65535.");

// The test mail: from the account's address to the same address.
net::MensajeCorreo MensajePrueba(const QString& direccion);

} // namespace brv
