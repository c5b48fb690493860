#pragma once
// The staff time clock without its window: the pages of employee buttons,
// the employee's last clock operation, the recording of an entry or an exit,
// the list of reusable observation texts, and the pause after wrong codes.
//
// Tables ControlPersonal and MotivoSalidas of the company database, made by
// the upgrade step ControlAcceso. A clocking stores the date and the time of
// one moment, the one at which the employee was identified, so an
// identification just before midnight recorded just after it keeps both of
// that moment. Every value reaches the SQL as a parameter.
//
// An entry waits for its exit for less than kHorasEsperaSalida. A clocking
// that comes later is no exit of it: the entry stands without one (a
// forgotten clock-out), and the clock offers an entry again, so the
// entries and exits after it keep their meaning. Fourteen hours is longer
// than a day's work, and any day's work of two hours or more followed by
// the daily rest of twelve lasts longer: the next day's arrival after a
// forgotten exit reads as an arrival, while a night shift from 22:00 to
// 06:00 still closes. The clock and its report decide this by one routine,
// SalidaDeLaEntrada.

#include "platform/dao/Dao.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace brv {

// Two rows of seven buttons a page.
inline constexpr int kFilasBotonesFichaje = 2;
inline constexpr int kColumnasBotonesFichaje = 7;
inline constexpr int kBotonesPaginaFichaje = kFilasBotonesFichaje * kColumnasBotonesFichaje;

inline const QString kAccionEntrada = QStringLiteral("Entrada");
inline const QString kAccionSalida = QStringLiteral("Salida");

// The slots of every page: an employee ("code - name", and the code), or a
// page arrow (">" forward, "<" back, with an empty code). The first page
// holds up to 13 employees and ">" in its last place (14 employees and no
// arrow when there are exactly 14); every later page begins with "<"; a
// page that is not the last holds 12 employees between "<" and ">"; the
// last page holds "<" and up to 13 employees.
struct PaginasEmpleados {
    QStringList TextosBotones;
    QStringList CodigosBotones;
    int paginas() const { return int((TextosBotones.size() + kBotonesPaginaFichaje - 1) / kBotonesPaginaFichaje); }
};
// The number of slots for n employees.
int HuecosBotonesEmpleados(int n);
PaginasEmpleados PrepararPaginasEmpleados(const std::vector<std::pair<qint32, QString>>& empleados);

// Every employee, by code: the code and the name.
std::vector<std::pair<qint32, QString>> LeerEmpleadosFichaje(dao::Database& empresa);

inline constexpr int kHorasEsperaSalida = 14;

// The minutes from one clocking to another, the seconds of each dropped.
qint64 MinutosEntreFichajes(const QDateTime& desde, const QDateTime& hasta);
// Whether a clocking at `salida` is the exit of the entry at `entrada`: not
// before it, to the minute, and less than kHorasEsperaSalida after it.
bool SalidaDeLaEntrada(const QDateTime& entrada, const QDateTime& salida);
// Whether an entry can no longer get its exit at `ahora`: its wait is over.
bool SalidaOlvidada(const QDateTime& entrada, const QDateTime& ahora);

// The employee's last clocking (the highest ID): its action and moment; an
// empty action when the employee never clocked.
struct UltimoFichaje {
    QString accion;
    QDateTime momento;
};
UltimoFichaje UltimoFichajeDe(dao::Database& empresa, qint32 empleado);
// The operation the employee may record at `ahora`: "Salida" when the last
// clocking is an entry whose exit that would be, "Entrada" otherwise (after
// an exit, for an employee who never clocked, after a forgotten exit).
QString OperacionPermitida(const UltimoFichaje& ultimo, const QDateTime& ahora);

// Appends one clocking: the action, the employee, the date and the time of
// day of `momento` (to the second) and the observations as typed. Refuses
// (DatoNoValido, nothing written) an action other than "Entrada" and
// "Salida", an employee not on file, a moment that is no date and
// observations with a character that cannot be stored.
void RegistrarFichaje(dao::Database& empresa, const QString& accion, qint32 empleado, const QDateTime& momento,
                      const QString& observaciones);
// The text of the message after a clocking.
QString TextoFichajeRealizado(const QString& accion);

// The reusable observation texts.
void AnadirMotivoSalida(dao::Database& empresa, const QString& motivo);
void BorrarMotivoSalida(dao::Database& empresa, qint32 id);

// Wrong codes per employee: the fifth in a row pauses that employee's
// button for 30 seconds by the program's clock; a right code starts the
// count again.
class IntentosFichaje {
public:
    static constexpr int kMaximo = 5;
    static constexpr int kSegundosPausa = 30;
    // Counts a wrong code; true when it starts a pause.
    bool fallo(qint32 empleado);
    void acierto(qint32 empleado);
    bool pausado(qint32 empleado) const;
    // Seconds until the pause ends (0 when not paused).
    int segundosPausa(qint32 empleado) const;

private:
    QHash<qint32, int> fallos_;
    QHash<qint32, QDateTime> hasta_;
};

} // namespace brv
