#pragma once
// The automatic backup of a company database.

#include <QString>

#include <functional>

namespace brv {

// Writes the ZIP archive <backup folder>/<name>_ddmmyyyy_hhnn.ZIP (with
// "_2", "_3", ... added when a backup of the same minute is there) holding a
// consistent copy of the database file (under its own name) and the action
// log "LOG", checks it, and only then deletes the log it archived and, when
// the folder already held `CopiasAConservar` archives of the same database
// (through CopiasAConservarValidas), the oldest of them. The log is first
// renamed aside and the renamed file is archived and deleted, so a line
// another till writes meanwhile goes to a fresh "LOG" and waits for the next
// backup. The database must be closed by the caller. A failure leaves the
// log (as "LOG", or set aside for the next backup when new lines were
// written meanwhile) and the older archives in place, is written to the
// log, and gives false; nothing is shown.
bool HacerCopiaSeguridad(const QString& fichero);

// A step run once the archive is in place, before the log it holds is
// deleted (tests write to the log there, as another till would); empty
// for none.
void FijarPasoTrasArchivarCopia(std::function<void()> paso);

// The automatic backup of the open company, taken on leaving the program
// and by the cash closing's "Copia de Seguridad y Salir": nothing when
// "OpcionesTPV\CopiasSeguridadAutomaticas" is "No" or no company is open;
// otherwise the company database is closed, the wait window shows
// "Haciendo copia de seguridad automática." while HacerCopiaSeguridad runs,
// and a failed backup is told. The setting alone decides: open queries do
// not stop it. Answers whether a backup was taken.
bool CopiaSeguridadAutomatica();

// The number of archives to keep: the value given, or the default 5 when it
// is below 1. Keeping none would make every backup delete the archive
// before it, so that a folder holds one archive however many backups ran.
int CopiasAConservarValidas(int valor);

// The archive name for a database file at a moment (no folder).
QString NombreCopiaSeguridad(const QString& fichero, const QDateTime& momento);

} // namespace brv
