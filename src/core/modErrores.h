#pragma once
// The standard error box and the action log "LOG".

#include <QString>

#include <exception>

class QObject;

namespace brv {

// The one error box of the program: "Se ha producido el error nº " + number +
// "." + line feed + description + "." in an information box titled with the
// application title. Restores the normal mouse pointer first. The error
// itself is left to the caller.
void MostrarError(int numero, const QString& descripcion);
// Takes the number and description of a caught exception, as NumeroError
// and DescripcionError give them.
void MostrarError(const std::exception& error);
// The same box once the event loop is back (a read that fails while a view
// paints, say), while `contexto` lives.
void MostrarErrorDespues(QObject* contexto, const std::exception& error);
// The description of a caught exception as the user is told it: an
// ErrorNumerado keeps its own and the program's other exceptions their
// text; a shortage of memory (std::bad_alloc) and the other failures of
// the standard library, whose texts ("std::bad_alloc", "vector::
// _M_range_check: __n ...") tell a salon nothing, become a sentence that
// says the operation could not be finished and why (their own text goes to
// the program's warning output).
QString DescripcionError(const std::exception& error);
// Its number: an ErrorNumerado's own, 7 for a shortage of memory, 5 for
// anything else.
int NumeroError(const std::exception& error);
// The text that the box shows.
QString TextoError(int numero, const QString& descripcion);

// Appends one line to the action log "LOG" in the data folder: computer,
// system user, company file (FicheroEmpresa), program user (UsuarioActual), date, time, and the action with
// its two details joined by single blanks. Throws when the file cannot be
// written, so the caller's own error handling applies.
void EscribirLog(const QString& texto, const QString& detalle1, const QString& detalle2);

// Writes a failure that the caller goes on after to the action log: the
// action and its detail, then the error's number and description. Throws
// when the log cannot be written, as EscribirLog does.
void RegistrarFallo(const QString& texto, const QString& detalle, const std::exception& error);

// The computer's name and the name of the system user running the program.
QString NombreEquipo();
QString NombreUsuarioWindows();

} // namespace brv
