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

namespace brv {

// Starts checking the users database's password on a thread of its own, so
// that the slow derivation runs while the program starts Qt and builds its
// windows; the first open of "USUARIOS.MDB" then waits for it instead of
// deriving again, and a wrong password is refused there as ever. Changes
// nothing and raises nothing: without a stored password, with a re-keying
// pending or without a users database nothing is started.
void AdelantarComprobacionUsuarios();

} // namespace brv
