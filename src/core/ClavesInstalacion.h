#pragma once
// Passwords that belong to the installation rather than to the program:
// read from the settings (section "Instalación"), where they are kept
// encrypted (Secretos.h), never built into the code. A value that the
// installation has not set yet is chosen at random the first time it is
// asked for, and used only once it has been stored and read back: a
// settings file that cannot be written throws brv::ErrorNumerado.

#include <QString>
#include <QStringList>

namespace brv {

// The current password of the users database "USUARIOS.MDB", at most as
// long as the database layer accepts. One stored longer by an earlier
// version is replaced by a new one and kept among the former passwords.
QString LeerClaveBaseUsuarios();
// The passwords a users database may still carry instead of the current
// one, which only the re-keying at start-up reads: the installation's former
// password, then an over-long one replaced as above. Empty when there are none.
QStringList LeerClavesAnterioresBaseUsuarios();
// The four-digit password that new time-clock columns of employees start with.
QString ClaveInicialEmpleados();

} // namespace brv
