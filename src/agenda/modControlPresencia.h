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

// The action of the employee's last clocking (the highest ID), "" when the
// employee never clocked.
QString UltimaAccionFichaje(dao::Database& empresa, qint32 empleado);
// The operation the employee may record now: "Salida" after an entry,
// "Entrada" otherwise.
QString OperacionPermitida(const QString& ultimaAccion);

// Appends one clocking: the action, the employee, the date and the time of
// day of `momento` (to the second) and the observations as typed.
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
