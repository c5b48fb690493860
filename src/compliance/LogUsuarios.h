#pragma once
// The user-event log: every log-in and log-out on a company appends one row
// to LogControlModificaciones (user, moment, event, action, remarks). The
// table only grows; it is created by the upgrade step compruLogUser
// (schema/Pasos.h).

#include <QString>

namespace brv {

// The event and the two actions that the shell writes.
inline const QString kEventoLogin = QStringLiteral("Login");
inline const QString kAccionEntrada = QStringLiteral("Entrada");
inline const QString kAccionSalida = QStringLiteral("Salida");

// Appends one row to the open company's LogControlModificaciones: the user
// cut to 40 characters, the current date and time, the event cut to 50, the
// action cut to 20 and the remarks whole, all as typed parameters. With no
// company open (FicheroEmpresa empty) or an empty user name nothing is
// written and it answers false; it answers true when the row is written.
// A failed open or insert is thrown (no row is left), so the caller can
// tell the user; it is never passed over in silence.
bool registrarLogUsuario(const QString& usuario, const QString& evento, const QString& accion,
                         const QString& observaciones);

} // namespace brv
