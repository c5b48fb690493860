#pragma once
// Passwords that belong to the installation rather than to the program:
// read from the settings (section "Instalación"), where they are kept
// encrypted (Secretos.h), never built into the code. A value that the
// installation has not set yet is chosen at random the first time it is
// asked for, and used only once it has been stored and read back: a
// settings file that cannot be written throws brv::ErrorNumerado.

#include <QString>
#include <QStringList>

namespace dao {
enum class OrigenClave; // platform/dao/Dao.h
}

namespace brv {

// The current password of the users database "USUARIOS.MDB", at most as
// long as the database layer accepts. One stored longer by an earlier
// version is replaced by a new one and kept among the former passwords.
QString LeerClaveBaseUsuarios();
// How a users-database password came to be, for the work of its hash: one
// of the shape this installation generates is taken as generated; any other
// (one kept from an older installation) as chosen.
dao::OrigenClave OrigenClaveBaseUsuarios(const QString& clave);
// The passwords a users database may still carry instead of the current
// one, which only the re-keying at start-up reads: the installation's former
// password, then an over-long one replaced as above. Empty when there are none.
QStringList LeerClavesAnterioresBaseUsuarios();
// The current password of the users database as stored, only read: "" when
// there is none yet, one is kept unsealed or over-long, or a former one is
// still kept (the start-up then changes the stored values first).
QString ClaveBaseUsuariosSinCambios();

} // namespace brv
