#pragma once
// Re-keying of the users database at start-up.

namespace brv {

// Changes the password of "USUARIOS.MDB" from the installation's former
// users-database password to the current one, when the database still
// carries the former one. Any failure (no database, the current password
// already in place, the file held by someone else) leaves it as it was;
// nothing is shown and nothing escapes.
void CambiarClaveUsuarios();

} // namespace brv
