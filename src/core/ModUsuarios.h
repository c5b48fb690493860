#pragma once
// The users database "USUARIOS.MDB": the right check, the log-in password
// check and the key check of the users window. Every call opens the
// database with the installation's password and closes it again, so a
// right changed in the users window applies from the next check on.

#include <QString>
#include <QVariant>

namespace brv {

inline constexpr const char* kBaseUsuarios = "USUARIOS.MDB";

// True when the user's row exists and its right column `codigo` is True.
// A missing right column or an unreadable database shows the error box and
// answers False.
bool ComprobarPermiso(const QString& usuario, const QString& codigo);
// True when the user exists and has no password or typed it (asked again
// after each wrong answer until it is right or the question is cancelled).
// A password stored in the clear is replaced by its hash after a right answer.
bool ComprobarClaveUsuario(const QString& usuario);
// True when the users database's table has a row with that first-index key.
bool ExisteClaveUsuarios(const QString& tabla, const QVariant& clave);

// The refusal that callers show when ComprobarPermiso answers False.
QString TextoSinPermiso(const QString& usuario);

} // namespace brv
