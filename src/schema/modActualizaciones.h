#pragma once
// The record of upgrade steps of a company database and the driver that
// runs every step in its fixed order when a company is opened.
//
// A step asks whether its name is in table "actualizaciones", and when it is
// not, does its work on a connection of its own inside one transaction and
// records its name in the same transaction. So a step whose work fails
// leaves neither half its changes nor its record behind, and runs again at
// the next start; its failure goes to the error box or to the action log as
// the step's mode says.

#include "platform/dao/Dao.h"

#include <exception>
#include <functional>

namespace brv {

// What a step does with a failure of its work. None of them records a step
// whose work failed; they differ in how the failure is reported.
enum class ModoPaso {
    Parar,                  // the failure is written to the action log
    PararConAviso,          // the standard error box
    Seguir,                 // the action log
    RegistrarIgual,         // the standard error box
    RegistrarIgualSinAviso, // the action log
};

struct PasoActualizacion {
    QString nombre;                 // the name recorded in "actualizaciones"
    ModoPaso modo = ModoPaso::Parar;
    bool requiereEmpresa = true;    // does nothing while no company file is set
    std::function<void(dao::Database&)> trabajo;
    // The text of the wait window shown while the work runs ("" for none);
    // it closes when the step ends, whether the work succeeded or failed.
    QString mensajeEspera = {};
};

// The wait window's text while the steps that rework many columns run.
inline const QString kTextoVerificandoCampos = QStringLiteral("Verificando estructura de campos ...");

// Question flag true: whether "actualizaciones" holds a row for the name
// (letter case aside). Flag false: adds the row with today's date and answers
// true. Opens its own connection on the open company's file; errors go to
// the caller.
bool ControlarActualizacion(const QString& nombre, bool pregunta);
// The same on a connection the caller already holds.
bool ControlarActualizacion(dao::Database& bd, const QString& nombre, bool pregunta);

// Runs one step as described above. True when the step is recorded at the
// end (now or before), false when it did nothing or failed.
bool EjecutarPaso(const PasoActualizacion& paso);

// Told the number of steps done and the total before each step and once at
// the end, so a window can show the progress.
using AvanceActualizacion = std::function<void(int hechos, int total)>;

// The row the driver records once every step is recorded, and asks first.
// A version that adds a step gives this row a new name, so that companies
// upgraded before run the new step.
inline const QString kPasosCompletos = QStringLiteral("compruebaCamposRectificativasTbai");

// Runs the steps in their order, unless the row kPasosCompletos is
// recorded; records it after a run in which every step is recorded (done now
// or before), so later starts open the company once for the whole check.
void ActualizarEstructuraBaseDatos(const AvanceActualizacion& avance = {});

} // namespace brv
