#pragma once
// Re-keying of the users database at start-up.

namespace brv {

// Changes the password of "USUARIOS.MDB" from one of the installation's
// former users-database passwords to the current one, when the database
// still carries it. A database that does not open with a former password
// (missing, already on the current one, held by someone else) is left as it
// was without a word. Once opened, a refused change is thrown (the database
// would then open with no password the program knows), as is a settings
// file where the current password cannot be stored.
void CambiarClaveUsuarios();

} // namespace brv
