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
//
// A row number stands for a time of day only through the agenda hours, so
// the agenda database keeps the hours each day was laid out on (table
// HorasAgenda, from a day on). A change of the hours moves every slot from
// today on to the row of its time in the new grid, records the new hours
// from today and writes the settings, all in one transaction; days before
// today keep the hours they were laid out on. A slot whose time has no row
// in the new grid refuses the change. Until the agenda records hours, its
// days stand on the hours of the settings.
//
// The writers refuse, naming the field and writing nothing, what the
// windows would never store: a control character, a day that is no date, a
// row outside the day's grid.

#include "platform/dao/Dao.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include <functional>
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
    bool operator==(const HorasAgenda&) const = default;
};
struct LecturaHorasAgenda {
    HorasAgenda horas;
    QStringList rechazados; // the values not taken: "el intervalo «0»"
    QString aviso;          // why the stored hours were not taken ("" when they were)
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
// The number of slot rows of a day on these hours.
int FilasHuecos(const HorasAgenda& horas);
// The time of a row (1 and up) in seconds from the day's midnight; past
// 86,400 for a row after midnight.
qint64 SegundosDeLinea(const HorasAgenda& horas, int linea);
// The row whose time that is, 0 when the time falls between two rows or
// outside the day's rows.
int LineaDeSegundos(const HorasAgenda& horas, qint64 segundos);
// The hours as a phrase: "de 08:00 a 22:00 cada 15 minutos".
QString TextoHorasAgenda(const HorasAgenda& horas);
// The warning when the settings' hours were not taken and others are shown.
QString AvisoHorasAgenda(const QStringList& rechazados, const HorasAgenda& mostradas);

// The hours the rows of that day stand for: those the agenda recorded for
// the day, or `configuradas` (the settings' hours) while it has recorded
// none. A read that fails reaches the caller.
HorasAgenda HorasAgendaDia(dao::Database& agenda, const QDate& fecha, const HorasAgenda& configuradas);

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
// none; an empty cell deletes the row instead. One transaction. Refuses
// (DatoNoValido, nothing written) a day that is no date, a row below 1 or,
// for a cell that is not empty, past the last row of the day's grid, and a
// text with a character that cannot be stored. An agenda that recorded no
// hours yet records those of the settings, which its rows stand on.
void GuardarHueco(dao::Database& agenda, const QDate& fecha, qint32 empleado, int linea, const QString& texto);
// Deletes the slot's row, when there is one.
void BorrarHueco(dao::Database& agenda, const QDate& fecha, qint32 empleado, int linea);

// The day's tasks in the order of the list.
QStringList LeerTareasDia(dao::Database& agenda, const QDate& fecha);
// Rewrites the day's tasks from the list, in one transaction: the day's
// rows are replaced by one row per task that is not empty, numbered from 0.
// Other days are not touched. Refuses (DatoNoValido, nothing written) a day
// that is no date and a task with a character that cannot be stored.
void GuardarTareasDia(dao::Database& agenda, const QDate& fecha, const QStringList& tareas);

// Deletes every slot and every task of the day, in one transaction.
void BorrarDiaAgenda(dao::Database& agenda, const QDate& fecha);

// A stored slot as a line of the list of slots the grid cannot show:
// "3 - ANA, 23:15 (línea 62): Corte / Lucía" ("Empleado 3" when the
// employee has no column).
QString DescribirCitaFuera(const CitaGuardada& cita, const QString& empleado, const HorasAgenda& horas);

// An employee's column header by code ("" for an employee without one).
using NombreEmpleadoAgenda = std::function<QString(qint32 empleado)>;

// A stored slot of a day from today on, with the hours its row stands on.
struct CitaDia {
    QDate fecha;
    CitaGuardada cita;
    HorasAgenda horas;
};
// The slots from `hoy` on that `nuevas` would leave without a row of their
// time. Writes nothing; a read that fails reaches the caller.
std::vector<CitaDia> CitasSinHueco(dao::Database& agenda, const HorasAgenda& configuradas, const HorasAgenda& nuevas,
                                   const QDate& hoy);
// The list of such slots, one a line: "15-03-2024, 1 - ANA, 10:15 (línea
// 10): Corte / Lucía", cut at 90 characters; the first ten and how many more.
QString ListaCitasSinHueco(const std::vector<CitaDia>& citas, const NombreEmpleadoAgenda& nombre);
// Lays the agenda out on `nuevas` from `hoy` on, in one immediate
// transaction: every slot from that day on moves to the row of its time,
// the hours are recorded from that day, and `guardar` (the write of the
// settings) runs last inside it, so that all of it stands or none does.
// `configuradas` are the hours of the settings before the change, those of
// an agenda that recorded none. When a slot shown from today on would have
// no row of its time, nothing is written and DatoNoValido names it. A slot
// stored outside its day's grid (by an earlier version) moves when its time
// has a row, and stays as it is otherwise.
void CambiarHorasAgenda(dao::Database& agenda, const HorasAgenda& configuradas, const HorasAgenda& nuevas,
                        const QDate& hoy, const NombreEmpleadoAgenda& nombre, const std::function<void()>& guardar = {});

// The options window's side of a change of the hours, given as the texts
// the settings keep: why the agenda cannot take them ("" when it can), and
// the change with the settings' write inside it. Both go to "AGENDA.MDB"
// only when the hours differ from those of the settings and the file
// exists; employees are named from the open company. Hours the agenda
// would not read are the window's own check, and are only written.
QString MotivoHorasAgendaConfiguracion(const QString& inicio, const QString& fin, const QString& intervalo);
void CambiarHorasAgendaConfiguracion(const QString& inicio, const QString& fin, const QString& intervalo,
                                     const std::function<void()>& guardar);

} // namespace brv
