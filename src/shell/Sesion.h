#pragma once
// The session of the main window without its windows: who is logged in,
// which company is open, the company list with its creation and putting
// aside, the day's agenda, and the exit sequence.

#include "core/ModEmpresa.h" // TituloPrograma, CaptionSesion

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>
#include <vector>

namespace brv {

// The user after a cancelled first log-in.
inline const QString kNingunUsuario = QStringLiteral("[Ningun Usuario Activo]");

// ---- Log-in -------------------------------------------------------------

struct UsuarioBoton {
    QString Usuario;
    QString Nombre;
};

// The users of "USUARIOS.MDB" in the order of their buttons: those holding
// the four rights of the users area first, then the others, each group by
// user name. Throws when the users database cannot be read.
std::vector<UsuarioBoton> CargarUsuarios();

// The log-in by the user's button: with a company open and another user,
// the former user's "Salida" and the new user's "Entrada" are written; then
// the password is checked. True when the user is logged in (UsuarioActual
// and the caption set); false leaves the former user.
bool EntrarComoUsuario(const QString& usuario);
// Cancel of the log-in: before any log-in the user becomes kNingunUsuario;
// a user already logged in stays.
void CancelarSeleccionUsuario();

// A fresh users database has no user and nobody could log in: the first
// user is created with every right and the password given (stored hashed).
// Throws when a user already exists or the row cannot be written.
void CrearPrimerUsuario(const QString& usuario, const QString& nombre, const QString& contrasena);

// ---- Companies ----------------------------------------------------------

struct FilaEmpresa {
    QString Codigo;
    QString Nombre;
    QString Anio;
    QString Fichero;
};

// Whether the list is sorted by year: "OpcionesTPV\NoMostrarSeleccionEmpresa"
// exactly "No" once the start-up selection is over; else by file name.
bool OrdenarEmpresasPorAnio();
// Every company file of the data folder, sorted descending by year or by
// file name as texts. An unreadable file gives empty code, name and year.
std::vector<FilaEmpresa> ListarEmpresas(bool porAnio);

// Opens the company of the row: settings loaded, password checked, the
// "Entrada" event written, "Empresa\ultima" stored, the caption set and
// the day's agenda shown when asked. On a refused password: the message,
// the former company back, false.
bool AbrirEmpresa(const FilaEmpresa& fila, const QString& tituloVentana);

// The name a company file is put aside under: year, month, day, hour,
// minute and second without leading zeros, "_" and the former name.
QString NombreEmpresaApartada(const QString& fichero, const QDateTime& momento);
enum class ResultadoEliminar { NoConfirmado, EmpresaActiva, Eliminada };
// Deletion mode: asks, refuses the open company, renames the file (its data
// stay on disk) and says so. A failed rename is thrown.
ResultadoEliminar EliminarEmpresa(const FilaEmpresa& fila, const QString& tituloVentana);

// Creates a company from the template "MODELO.MDB" under the first free
// code: its record (code, name, year, the usual decimals and currency) and
// the four Spanish tax types. The file appears under its company name only
// once complete. Answers the file name; throws on failure.
QString CrearEmpresa(const QString& nombre, int anio);

// The day's agenda: "AGENDA DEL DIA:" and one line per appointment, or ""
// when the day has none. An agenda that cannot be read is an error.
QString TextoAgendaDia(const QDate& dia);
// Shows it in an information box when there is something to show; an
// agenda that cannot be read gets the standard error box.
void chequea_agenda_dia();

// ---- Exit ---------------------------------------------------------------

// What the exit sequence needs of the windows.
struct PasosSalida {
    bool SalirRegistro = false;           // restarting: no question
    std::function<bool()> cerrarVentanas; // closes every child through its own close; false when one refuses
    std::function<void()> cerrarCashlogy; // closes the cash machine's link
    std::function<void()> despues;        // after the backup (the new copy of the program)
};

// The exit sequence: the "Salida" event, the question (unless
// "Opciones\Atajo" is "1" or restarting), the child windows closed, the
// cash machine link, the automatic backup unless
// "OpcionesTPV\CopiasSeguridadAutomaticas" is "No", then `despues`.
// False when the exit was cancelled (No, or a window that would not close).
bool SecuenciaSalida(const PasosSalida& pasos);

// The question of the change of company.
QString TextoCambioEmpresa();

} // namespace brv
