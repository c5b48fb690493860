#pragma once
// The e-mail window's rules, apart from the window (frmCorreos): the
// receivers and attachments as typed, the attachments a file dialog adds,
// and the sending through the current user's account, whose password is
// opened only to send and wiped once the mail has gone.

#include "core/CuentaCorreo.h"
#include "platform/net/Correo.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace brv {

// The addresses of a box: split at ";" or ",", blanks trimmed, empties skipped.
QStringList DireccionesCorreo(const QString& texto);
// The attachment paths of a box: split at ";", blanks trimmed, empties skipped.
QStringList RutasAdjuntosCorreo(const QString& texto);
// The box after adding the files chosen: each path after a ";".
QString AnadirAdjuntosCorreo(const QString& actual, const QStringList& rutas);

// The account of the current user, or nothing with the reason a user is
// told (no such user, no server or no address of his own).
std::optional<CuentaCorreoUsuario> CuentaCorreoActual(QString& motivo);

struct CorreoDocumento {
    QString para, copia, copiaOculta; // as typed
    QString asunto, mensaje;
    QString adjuntos;                 // paths as typed, ";" between them
};

// Sends the mail through the account: nothing is sent, and no connection
// opened, when there is no receiver, an address holds a line break, or an
// attachment is missing; `descripcion` says why.
net::ResultadoCorreo EnviarCorreoDocumento(const CuentaCorreoUsuario& cuenta, const CorreoDocumento& correo,
                                           const net::AvisoCorreo& aviso = {}, const QString& ficheroCA = QString());


} // namespace brv
