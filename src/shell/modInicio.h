#pragma once
// What the splash and about windows show and do without a window: the
// program's version, the start-up preparations of the splash (error
// ignoring, current folder, the updater), the about box's texts and the
// system information this computer tells.
//
// Settings: "Opciones\OERN" ("1": errors of the start are passed over, and
// the updater is started); "Instalación\Actualizador" (the updater's file
// name in the data folder) and "Instalación\HuellaActualizador" (its SHA-256
// digest: the updater is started only when the file has it);
// "Instalación\GraficoInicio" (a picture that replaces the splash picture);
// "Instalación\DireccionProveedor", "Instalación\ContactoProveedor" and
// "Instalación\WebProveedor" (the supplier's contact lines of the about box).

#include <QString>

#include <exception>

namespace brv {

struct VersionPrograma {
    int mayor = 0;
    int menor = 0;
    int revision = 0;
};
// The program's own version.
VersionPrograma VersionActual();
// "mayor.menor.revision", each a plain integer (no leading zeros).
QString TextoVersion(const VersionPrograma& v);
// The splash's label: "Versión " + version.
QString TextoVersionInicio(const VersionPrograma& v);
// The about box's label: "Velnor V " + version + ".".
QString TextoVersionAcerca(const VersionPrograma& v);

// The splash's load before its window is set up: IgnorarErrores from
// "Opciones\OERN", the data folder made the current folder, and, while
// errors are ignored, the updater started. A failure of the updater is
// written to the action log: ignoring errors never hides them.
void PrepararInicio();
// Starts the updater with the program's executable file name as its one
// argument, only when its file has the digest the installation set. Throws
// (with the reason) when it is not started; false when none is configured.
bool IniciarActualizador();
// With IgnorarErrores set, a failure of the start is written to the action
// log and the start goes on; otherwise it is raised again. Called from
// the catch block of that failure.
void PasarPorAltoEnInicio(const std::exception& error, const QString& paso);

// The splash picture named by "Instalación\GraficoInicio": "" when none is
// set (the built-in picture is kept), else its full path.
QString GraficoInicio();

// The about box.
QString CaptionAcerca();        // "Acerca de " + the application title
QString DescripcionPrograma();  // what the program is
QString DireccionProveedor();
QString ContactoProveedor();
QString WebProveedor();
// The operating system, its kernel, the processor and the Qt version, as
// far as the system tells them, one per line.
QString InformacionSistema();

} // namespace brv
