#pragma once
// The salon's appointment book without its window: the day's time slots
// from the agenda hours, the text of a slot's cell, and what is stored of a
// day in "AGENDA.MDB".
//
// A slot is one row of the day grid for one employee. Its cell holds either
// an appointment (description, line feed, customer, line feed, notes) or
// the blocked mark (a line feed and "[No Disponible]", exactly). The store
// keeps at most one row per day, employee and row (a unique index), written
// as one update-or-insert; a cell emptied deletes its row, so no empty
// appointment is kept. Every value reaches the SQL as a parameter.
//
// The tasks of a day are a list of texts numbered from 0; each change of
// the list rewrites that day's rows, and only those, in one transaction.

#include "platform/dao/Dao.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include <vector>

namespace brv {

inline const QString kTextoNoDisponible = QStringLiteral("\n[No Disponible]");

// A blocked slot: the cell holds the blocked mark and nothing else.
bool HuecoNoDisponible(const QString& texto);
// A cell with nothing but blanks and line feeds: no row is kept for it.
bool CeldaAgendaVacia(const QString& texto);

// The three boxes of an appointment. A text without a line feed shows
// nothing in them; the notes are everything after the second line feed.
struct PartesCita {
    QString descripcion;
    QString cliente;
    QString notas;
};
PartesCita PartesDeCita(const QString& texto);
QString ComponerCita(const PartesCita& partes);

// The agenda hours: the first slot, the last moment a slot may start and
// the minutes between slots. An end of "00:00" stands for midnight at the
// end of the day, so a slot falling on midnight is still shown.
struct HorasAgenda {
    QTime inicio{8, 0};
    QTime fin{22, 0};
    bool finMedianoche = false;
    int intervalo = 15;
};
struct LecturaHorasAgenda {
    HorasAgenda horas;
    QString aviso; // why the stored hours were not taken ("" when they were)
};
// The hours from the three texts as the settings keep them: an empty text
// takes its default ("08:00", "22:00", 15). A start or end that is no time,
// or an interval that is no whole number above 0, gives the default hours
// and a warning saying which value was refused: the day always has an end.
LecturaHorasAgenda HorasAgendaDe(const QString& inicio, const QString& fin, const QString& intervalo);
// The same from Opciones\AgendaHoraInicio, AgendaHorafin and AgendaIntervalo.
LecturaHorasAgenda LeerHorasAgenda();
// The slot times as the grid labels them ("08:15"), first to last; an end
// before the start gives none.
QStringList EtiquetasHuecos(const HorasAgenda& horas);

// The width in twips of a grid column (0 the time column, i the i-th
// employee column) from Opciones\AnchoCol<i>Agenda: 600 for the time column
// when the setting is empty or below 160, 2500 for an employee column when
// empty or below 200.
int AnchoColumnaAgenda(int columna);
void GuardarAnchoColumnaAgenda(int columna, int twips);

// The employees that head the grid's columns, by code.
struct EmpleadoAgenda {
    qint32 codigo = 0;
    QString cabecera; // "code - name"
};
std::vector<EmpleadoAgenda> LeerEmpleadosAgenda(dao::Database& empresa);

// One stored slot of a day.
struct CitaGuardada {
    qint32 empleado = 0;
    int linea = 0;
    QString texto;
};
// The slots stored for the day, by employee and row.
std::vector<CitaGuardada> LeerCitasDia(dao::Database& agenda, const QDate& fecha);
// Calls `cada` for every slot stored for the day, in the order of the
// store's index, without copying the rows first.
void RecorrerCitasDia(dao::Database& agenda, const QDate& fecha,
                      const std::function<void(qint32 empleado, int linea, const QString& texto)>& cada);

// Stores the slot's cell: its one row updated, or added when the slot had
// none; an empty cell deletes the row instead. One transaction.
void GuardarHueco(dao::Database& agenda, const QDate& fecha, qint32 empleado, int linea, const QString& texto);
// Deletes the slot's row, when there is one.
void BorrarHueco(dao::Database& agenda, const QDate& fecha, qint32 empleado, int linea);

// The day's tasks in the order of the list.
QStringList LeerTareasDia(dao::Database& agenda, const QDate& fecha);
// Rewrites the day's tasks from the list, in one transaction: the day's
// rows are replaced by one row per task that is not empty, numbered from 0.
// Other days are not touched.
void GuardarTareasDia(dao::Database& agenda, const QDate& fecha, const QStringList& tareas);

// Deletes every slot and every task of the day, in one transaction.
void BorrarDiaAgenda(dao::Database& agenda, const QDate& fecha);

// A stored slot as a line of the list of slots the grid cannot show:
// "3 - ANA, 23:15 (línea 62): Corte / Lucía" ("Empleado 3" when the
// employee has no column).
QString DescribirCitaFuera(const CitaGuardada& cita, const QString& empleado, const HorasAgenda& horas);

} // namespace brv
