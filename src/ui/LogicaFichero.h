#pragma once
// The rules of every record window, kept apart from the widgets so they are
// tested without one: the words composed from the record's noun, its gender
// and number; the record states and the answer to the save question; the
// window's key map; the rights of the record's area.

#include <QString>

#include <Qt>

#include <functional>

namespace brv {

enum class Genero { Masculino, Femenino };
enum class Numero { Singular, Plural };

// The record's noun and the Spanish forms around it. Every word ends in one
// blank, so that words join without separators ("de la " + "serie ").
struct PalabrasRegistro {
    QString Sustantivo;  // "cliente "
    QString ArticuloDel; // "del "
    QString ArticuloUn;  // "un "
    QString ArticuloEl;  // "el "
    QString Mostrado;    // "mostrado "
    QString Primer;      // "primer "
    QString Ultimo;      // "ultimo "
    QString Nuevo;       // "nuevo "

    // The forms of a noun (given without its trailing blank) of that gender and number.
    static PalabrasRegistro Para(const QString& sustantivo, Genero genero, Numero numero = Numero::Singular);
};

// The toolbar keys of a record window, in toolbar order.
inline constexpr const char* kBotonesFichero[] = {"guardar",   "cancelar", "añadir",     "eliminar", "primero",
                                                   "anterior",  "siguiente", "ultimo",    "actualizar", "buscar",
                                                   "duplicar",  "ayuda",    "salir"};

// Caption, tooltip and status-bar hint of a toolbar button.
struct TextosBoton {
    QString texto;
    QString consejo;
    QString pista;
};
// For a key of kBotonesFichero; empty texts for any other key.
TextosBoton TextosBotonFichero(const QString& clave, const PalabrasRegistro& p);

// The composed sentences of the record commands.
QString PreguntaGuardarCompuesta(const PalabrasRegistro& p); // "El cliente actual ha sufrido modificaciones. ..."
QString PreguntaGuardarDatos(const PalabrasRegistro& p);     // "¿Guardar los datos del cliente actual?"
QString ConfirmarEliminacion(const PalabrasRegistro& p, const QString& codigo, const QString& nombre);
QString NoEncontrado(const PalabrasRegistro& p, const QString& codigo);
// A row of the record list whose record is gone: "No se encontró la caja 05 - Mostrador".
QString FilaNoEncontrada(const PalabrasRegistro& p, const QString& codigo, const QString& nombre);
// Adding when every code the code field can hold is taken.
QString SinCodigosLibres(const PalabrasRegistro& p);
// A code typed longer than the code field: "El código no puede tener más de 2 cifras."
QString CodigoDemasiadoLargo(int largo, bool numerico);
QString PedirCodigoNuevo(const PalabrasRegistro& p);
QString YaExisteCodigo(const PalabrasRegistro& p);
QString ImposibleEliminar(const PalabrasRegistro& p);
inline const QString kCodigoYaExiste = QStringLiteral("Este código ya existe.");
inline const QString kSoloCodigosNumericos = QStringLiteral("Solo se permiten códigos numéricos");
inline const QString kGuardadoFallido =
    QStringLiteral("No se han podido guardar los datos. Siguen en pantalla sin guardar; corrija el problema y vuelva a guardar.");

// The record rights of an area: 2 add, 3 modify, 4 delete ("C9" + "2").
enum class Operacion { Anadir = 2, Modificar = 3, Eliminar = 4 };
QString CodigoPermiso(const QString& area, Operacion operacion);

// Record states: the table has rows; a new record is being entered; the
// shown record has unsaved changes. At most one of the last two is on.
struct EstadoFichero {
    bool HayRegistros = false;
    bool EnAlta = false;
    bool Modificado = false;

    bool pendiente() const { return EnAlta || Modificado; }
    // A change of a field: the first one turns the shown record modified;
    // answers whether it did (the window then enables save and cancel).
    bool cambiar();
};

// What the save question leads to, asked before the window leaves the shown record.
enum class DecisionGuardar {
    Seguir,         // nothing to ask, or the answer was No: the changes are dropped
    GuardarYSeguir, // Yes: save, then go on whatever the save's outcome
    Quedarse,       // Cancel: the action stops, the record stays as it is
};
// Whether the question must be asked at all.
bool HayQuePreguntar(const EstadoFichero& e);
// The answer's effect: 0 Yes, 1 No, 2 Cancel (the dialog's three buttons).
enum class RespuestaGuardar { Si, No, Cancelar };
DecisionGuardar DecidirGuardar(const EstadoFichero& e, RespuestaGuardar respuesta);
// The save question before the window leaves the shown record: asked (Yes,
// No and Cancel, titled `titulo`) only while a record is new or modified.
// Yes runs `guardar`, which answers whether it stored; No drops the
// changes. True when the user stays: Cancel, or a save that did not go
// through, both leaving the state as it was; otherwise neither flag is left on.
bool PreguntarGuardarCambiosFichero(EstadoFichero& e, const QString& pregunta, const QString& titulo,
                                    const std::function<bool()>& guardar);

// The window-level key map of record windows.
enum class AccionTecla {
    Ninguna, Ayuda, Guardar, Cancelar, Anadir, Eliminar, Primero, Anterior, Siguiente, Ultimo,
    Actualizar, Buscar, Salir, Lista,
};
// A Ctrl combination acts only with exactly Ctrl held (Ctrl and Shift for
// first and last); F1 and F12 with any modifier.
AccionTecla AccionDeTecla(int tecla, Qt::KeyboardModifiers modificadores);

// Whether a code typed for a duplicate reads as a number (digits only).
bool CodigoNumerico(const QString& codigo);

} // namespace brv
