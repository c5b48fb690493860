#pragma once
// Passwords that belong to the installation rather than to the program:
// read from the settings (section "Instalación"), never built into the code.
// A value that the installation has not set yet is chosen at random the
// first time it is asked for, and kept.

#include <QString>

namespace brv {

// The current password of the users database "USUARIOS.MDB".
QString LeerClaveBaseUsuarios();
// The former password of the users database, which only the re-keying at
// start-up reads; empty when the installation never had one.
QString LeerClaveAnteriorBaseUsuarios();
// The four-digit password that new time-clock columns of employees start with.
QString ClaveInicialEmpleados();

} // namespace brv
