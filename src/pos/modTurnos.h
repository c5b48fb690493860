#pragma once
// The shifts of the point of sale: the table `Turnos` (one row per shift,
// open exactly when its state is "Abierto", letter case included) and
// `Empleados a Turnos` (which employees work in each shift), as the shift
// opening and the shifts master read and write them.
//
// The shift opening owns the opening columns (state, date, hour, employee,
// starting cash), the cash closing writes the state back to "Cerrado", and
// the shifts master owns the code, the name, the till and the employees.
// Each writes only its own columns, so that none of them puts back a value
// that another changed meanwhile.

#include "platform/dao/Dao.h"

#include <QString>

#include <optional>
#include <set>
#include <vector>

namespace brv {

inline const QString kTablaTurnos = QStringLiteral("Turnos");
inline const QString kTablaEmpleadosTurnos = QStringLiteral("Empleados a Turnos");
inline const QString kTurnoAbierto = QStringLiteral("Abierto");
inline const QString kTurnoCerrado = QStringLiteral("Cerrado");

// Whether a stored state means an open shift: "Abierto" exactly.
bool EstadoAbierto(const QString& estado);

// A shift as the opening shows it on a tile.
struct TurnoTactil {
    qint32 codigo = 0;
    QString nombre;
    QString estado;
    bool abierto() const { return EstadoAbierto(estado); }
};

// Every shift in code order. A shift without a name or a state shows them
// empty (and counts as not open) rather than hiding the shifts after it.
std::vector<TurnoTactil> LeerTurnosTactiles(dao::Database& bd);

// The stored row of one shift, as read at a given moment.
struct FilaTurno {
    qint32 codigo = 0;
    QString nombre;
    QString estado;
    QString empleado;   // "code - name" or a bare code
    QString caja;       // "code - name"
    double saldoInicial = 0;
    bool abierto() const { return EstadoAbierto(estado); }
    // The till's code: the number before " - "; 0 when there is none.
    qint32 codigoCaja() const;
};
std::optional<FilaTurno> LeerTurno(dao::Database& bd, qint32 codigo);

// The employees assigned to the shift.
bool TurnoTieneEmpleados(dao::Database& bd, qint32 turno);
// Whether the company has any employee at all.
bool EmpresaTieneEmpleados(dao::Database& bd);
std::set<qint32> EmpleadosDelTurno(dao::Database& bd, qint32 turno);
// Replaces the shift's employees by these, all or nothing (inside the
// caller's transaction when there is one).
void GuardarEmpleadosDelTurno(dao::Database& bd, qint32 turno, const std::vector<qint32>& empleados);
// Removes the shift's employees (when the shift itself is deleted).
void BorrarEmpleadosDelTurno(dao::Database& bd, qint32 turno);

// What an opening writes into a shift that is not open.
struct AperturaTurno {
    QString empleado;      // the employee's code as plain digits
    double saldoInicial = 0;
};
// Opens the shift inside one transaction, writing only the opening's
// columns: state "Abierto", today's date, the time of day, the employee and
// the starting cash. A shift that is already open (another station or
// window opened it meanwhile) is left exactly as it is. Gives the row as
// stored afterwards; nothing when the shift no longer exists.
struct ResultadoApertura {
    FilaTurno fila;
    bool yaEstabaAbierto = false;
};
std::optional<ResultadoApertura> AbrirTurno(dao::Database& bd, qint32 codigo, const AperturaTurno& apertura);

} // namespace brv
