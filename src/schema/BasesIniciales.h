#pragma once
// The databases a fresh data folder needs before a company can be chosen.

namespace brv {

// Creates, when missing, the template "MODELO.MDB" with every table of a
// company database, the users database "USUARIOS.MDB" (protected by the
// installation's users-database password) and the agenda database
// "AGENDA.MDB". A database whose creation fails is removed again, so the
// next start tries afresh; the failure is thrown to the caller.
void CrearBasesIniciales();

} // namespace brv
