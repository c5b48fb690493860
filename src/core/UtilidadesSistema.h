#pragma once
// Small helpers over the operating system: waiting, finding a file and
// opening things with the desktop. INI files are in platform/settings/Ini.h.

#include <QString>

#include <functional>

namespace brv {

// Suspends the program (the whole user-interface thread) for that long.
void Esperar(long milisegundos);

// The name (without folder) of the first file that matches the path, whose
// name part may hold the wildcards "*" and "?" (matched whatever the
// letter case); "" when none matches.
QString BuscarFichero(const QString& ruta);

// Opens a file, folder, program, web address or "mailto:" address with the
// desktop; a relative path is taken inside the data folder. The verb is
// "open" or "runas" (programs that need administrator rights: this system
// cannot raise rights, so they start as the current user). When nothing
// opens the target the user is told (TextoSinAbrir): a file written for
// them is still where the program put it. An unexpected error shows the
// error box.
void EjecutarShell(const QString& destino, const QString& verbo = QStringLiteral("open"));
// Opens a web address (http or https, with a host) through EjecutarShell.
// Any other text opens nothing and answers false, so that an address kept
// in the settings never starts a program or opens a file.
bool AbrirDireccionWeb(const QString& direccion);
// What EjecutarShell says when nothing opened the target: where a file is,
// that a file does not exist, or that an address could not be opened.
QString TextoSinAbrir(const QString& destino);
// Tests open nothing: every EjecutarShell goes to `abrir` instead, which
// answers whether something opened the target (an empty function opens
// with the desktop again).
void FijarEjecutarShell(std::function<bool(const QString& destino, const QString& verbo)> abrir);

} // namespace brv
