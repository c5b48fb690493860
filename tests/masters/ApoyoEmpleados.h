#pragma once
// Two company files for an employee's history, every figure worked out by
// hand (euros with two decimals, 166,386 pesetas to the euro, two quantity
// decimals), the clock on 15-03-2024. The employee is 3 "Marta", whose
// record says 99 % commission: no line takes it, each keeps its own.
//
// 01.MDB, the open company ("1 - Primera"); customer 5 "Lucía", customer 9
// missing. Ticket lines (quantity × price less discount = amount; × stored
// commission % = commission):
//   ticket 1 10-01-2024 customer 5  Marta "Corte"   1    × 20,00        = 20,00  10 %   = 2,00
//                                   Luis  "Tinte"   1    × 30,00        (employee 4, not Marta's)
//   ticket 2 31-01-2024 18:30 c. 9  Marta "Mechas"  2    × 15,00 − 10 % = 27,00   5 %   = 1,35
//   ticket 3 01-02-2024 customer 5  Marta "Champú"  0,5  ×  8,00        =  4,00  12,5 % = 0,50
//                                   Marta "Laca"    1,25 ×  4,00 − 20 % =  4,00   0 %   = 0,00
//   ticket 9, no header             Marta "Suelta"  1    × 10,00        = 10,00  10 %   = 1,00
//   Marta: quantity 5,75, amount 65,00, commission 4,85.
// Payments to employees:
//   1 Marta due 31-01-2024 "Pagado"      3,00 €
//   2 Marta due 15-02-2024 "Pendiente"   499 pts. = 2,99905 € → 3,00
//   3 Marta due 01-02-2024 "Pagado"      166 pts. = 0,99768 € → 1,00
//   4 Luis  due 31-01-2024 "Pagado"     50,00 €
// 02.MDB ("2 - Segunda"):
//   ticket 1 20-11-2023 customer 5  Marta "Corte"   2    × 12,50        = 25,00  10 %   = 2,50
//   payment 1 Marta due 31-12-2023 "Pagado" 2,50 €

#include "apoyo/EmpresaPrueba.h"

#include <QDateTime>

#include <vector>

namespace pruebas {

class ConEmpleados : public ConEmpresa {
protected:
    void SetUp() override;
    void TearDown() override;

    struct LineaEmpleado {
        int empleado;
        QString descripcion;
        double cantidad, precio, descuento, comision;
    };
    // A ticket header (none when `fecha` is null) and its lines.
    static void Ticket(dao::Database& bd, int numero, const QDateTime& fecha, int cliente,
                       const std::vector<LineaEmpleado>& lineas);
    static void Pago(dao::Database& bd, int numero, int empleado, const QDate& vencimiento, const QString& estado,
                     double importe, int moneda);
    // Creates 02.MDB with its rows.
    void segundaEmpresa();
};

} // namespace pruebas
