#pragma once
// A company for the shift tests: the shift tables as the company upgrade
// step creates them (shift 1 "Turno 1", open on "1 - Caja Principal"),
// a closed shift 2 "Tarde" on "2 - Cabina" with employee 2 assigned and a
// closed shift 3 "Noche" with nobody assigned; employees 1 Ana, 2 Luis and
// 3 Marta; tills 1 and 2; the clock on 15-03-2024 10:30:00; the user "ana"
// holding every right of the shifts and notes masters; the remembered
// shift, till and employee empty.

#include "apoyo/EmpresaPrueba.h"

#include <QStringList>

namespace pruebas {

class ConTurnos : public ConEmpresa {
protected:
    void SetUp() override;
    void TearDown() override;

    // One shift row as "Codigo|Nombre|Estado|Fecha|Hora|Empleado|Saldo Inicial|Caja".
    QString turno(int codigo);
    // The employees of a shift, in code order.
    QList<int> empleadosDe(int turno);
    // Tickets\UltimoTurno, UltimaCaja and UltimoEmpleado as "turno|caja|empleado".
    static QString recordado();
    // Every row of Notas as "code|text", in code order.
    QStringList notas();
};

} // namespace pruebas
