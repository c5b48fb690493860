#pragma once
// The databases a fresh data folder needs before a company can be chosen.

namespace brv {

// Creates, when missing, the template "MODELO.MDB" with every table of a
// company database, the users database "USUARIOS.MDB" (protected by the
// installation's users-database password) and the agenda database
// "AGENDA.MDB". Each is built under a temporary name and renamed into place
// once complete, so a start stopped part-way leaves no half-built file; a
// file without any of its tables, left so by an earlier version, is made
// again. A present file that cannot be opened (damaged, empty, or locked
// with another password) is reported, never replaced. Failures are thrown
// to the caller.
void CrearBasesIniciales();

} // namespace brv
