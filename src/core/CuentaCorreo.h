#pragma once
// A user's outgoing mail account as the users database ("USUARIOS.MDB",
// table "Usuarios") keeps it: server, port, secure connection, how to log
// in, the log-in name, the sealed password and the user's address. The
// users window writes it; the print dialog's mail, the cash closing's mail
// and the users window's test mail read it here.

#include "platform/net/Correo.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace brv {

// The entries of the authentication choice, in the order their positions
// are stored in "AUTH".
QStringList TiposAutenticacionCorreo();

// The port typed in the account; nothing when it is not a usable port number.
std::optional<int> PuertoCorreo(const QString& texto);

// The standard mail port, for an account that names none.
inline constexpr int kPuertoCorreoPredeterminado = 25;

// The log line of a mail that was not sent: "Error 535: ...".
QString LineaErrorCorreo(const net::ResultadoCorreo& r);

struct CuentaCorreoUsuario {
    // Server, port ("PUERTO", 25 when empty), TLS ("SSL" 1), the log-in
    // ("AUTH" and "USUARIO CORREO"); no password.
    net::CuentaCorreo cuenta;
    QString direccion;          // "MAIL": the user's own address
    QString contrasenaGuardada; // "PASS CORREO" as stored (sealed)
    // The password, opened now for the one sending that needs it; the
    // caller wipes it once the mail has gone.
    QString abrirContrasena() const;
};

// The account of the user whose column `columna` ("Usuario", or "Nombre")
// holds `valor`. Nothing, with the reason in `motivo`, when there is no such
// user; a read that fails throws.
std::optional<CuentaCorreoUsuario> LeerCuentaCorreoUsuario(const QString& columna, const QString& valor,
                                                           QString& motivo);

} // namespace brv
