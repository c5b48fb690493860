#pragma once
// A user's outgoing mail account as the users table keeps it, and the test
// mail that checks it: the user sends a short message to his own address.

#include "platform/net/Correo.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace brv {

// The entries of the authentication choice, in the order their positions are stored.
QStringList TiposAutenticacionCorreo();

inline const QString kAsuntoPrueba = QStringLiteral("Velnor Brinvaloto - Mensaje enviado con exito");
inline const QString kTextoPrueba = QStringLiteral("Prueba de correo");
inline const QString kPuertoNoValido =
    QStringLiteral("El puerto del servidor de correo debe ser un número entre 1 y 65535.");

// The port typed in the account; nothing when it is not a usable port number.
std::optional<int> PuertoCorreo(const QString& texto);

// The test mail: from the account's address to the same address.
net::MensajeCorreo MensajePrueba(const QString& direccion);

// The log line of a mail that was not sent: "Error 535: ...".
QString LineaErrorCorreo(const net::ResultadoCorreo& r);

} // namespace brv
