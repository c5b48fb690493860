#pragma once
// The rules of the shift opening that stands in front of the touch point
// of sale, apart from its window: where each shift's tile goes (pages of
// two rows of six when there are more than twelve shifts, so every shift
// can be reached), what a touch on a tile does to the shift's row and to
// the remembered shift, till and employee, and the starting cash accepted.
//
// The employee picker, the starting-cash entry and the shifts master are
// windows; the opening reaches them through ServiciosApertura, so that the
// rules run (and are tested) without them.

#include "platform/dao/Dao.h"

#include <QRect>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace brv {

// The tiles' panel and its grid, in pixels.
inline constexpr int kTurnosPorFila = 6;
inline constexpr int kFilasTurnos = 2;
inline constexpr int kTurnosPorPagina = kTurnosPorFila * kFilasTurnos;
inline constexpr int kLadoCasillaTurno = 100;
inline constexpr int kAltoEtiquetaTurno = 16;

// A tile's square and its two captions (code, then name) inside the panel.
struct CasillaTurno {
    QRect cuadro;
    QRect codigo;
    QRect nombre;
    int pagina = 0;
};
// Where the k-th shift (from 0) goes: rows of six from left 2, 104, 206 ...;
// the first row at top 3, the second at top 140 with its captions at 242
// and 256; the thirteenth shift starts the second page.
CasillaTurno DisponerCasillaTurno(int indice);
// Pages needed for this many shifts (at least one).
int PaginasTurnos(int cantidad);

inline const QString kTextoSinEmpleados =
    QStringLiteral("No hay ningún empleado asignado para este turno, debe asignar al menos un empleado");
// Said instead when the company has no employee at all: the shifts master
// would offer nobody to assign, so the user is sent to where employees are made.
inline const QString kTextoEmpresaSinEmpleados =
    QStringLiteral("No hay ningún empleado dado de alta.\nDé de alta los empleados en Fichero > Empleados y "
                   "asígnelos después a este turno.");
inline const QString kPreguntaAbrirTurno = QStringLiteral("¿Desea abrir el turno?");

// What the opening asks of its windows.
struct ServiciosApertura {
    // The employee picker: the chosen employee's code as plain digits;
    // nothing when it was closed without a choice.
    std::function<std::optional<QString>()> elegirEmpleado;
    // The starting-cash entry: the accepted amount; nothing when it was
    // left without accepting one.
    std::function<std::optional<double>()> pedirImporte;
    // The shifts master, shown modally so that employees can be assigned.
    std::function<void()> abrirMaestroTurnos;
};

enum class ResultadoEleccionTurno {
    Tomado,       // an open shift taken, or a closed one opened now
    Rechazado,    // the opening was declined: ResultadoSeleccion is 9999
    SinEmpleados, // nobody is assigned to the shift: the master was shown
    SinEleccion,  // the picker or the amount was left without a choice: nothing changed
    NoExiste,     // the shift is gone from the table: nothing changed
};
// Whether the window that asked is done (it closes with Entrada true).
bool EntradaTrasEleccion(ResultadoEleccionTurno r);

// A touch on the tile of shift `codigo`. The shift's row is read afresh, so
// a tile whose colour is out of date never reopens a shift that is open
// now: an open shift is taken as it is. A shift that is not open is opened
// after the question, with the employee chosen and the starting cash
// (asked unless Opciones\ActivarCashLogy is "Si", when it is 0). Writes
// ResultadoSeleccion and the settings Tickets\UltimoTurno, UltimaCaja and
// UltimoEmpleado as the callers expect them. Database errors are raised.
ResultadoEleccionTurno ElegirTurno(dao::Database& bd, qint32 codigo, const ServiciosApertura& servicios);

// The shift this computer last took (Tickets\UltimoTurno) when it is still
// open: taken again as a touch on its tile would take it (its till becomes
// Tickets\UltimaCaja), so a window that only needs the open shift asks
// nothing. False, with nothing changed, when there is no such open shift.
bool TomarUltimoTurnoAbierto(dao::Database& bd);

// The employee last chosen in the employee picker during this run ("" when
// none was): the shared picker keeps it between uses.
QString EmpleadoElegidoEnLaSesion();
void RecordarEmpleadoElegido(const QString& codigo);

// The starting cash typed: a number by the current separators that fits a
// single-precision amount; nothing otherwise.
std::optional<double> ImporteInicialValido(const QString& texto);
inline const QString kTextoImporteNoNumerico = QStringLiteral("Debe seleccionar un valor numérico");

} // namespace brv
