#pragma once
// Two company files with the documents of three sales agents, every figure
// worked out by hand. Euros are the main currency (two decimals), pesetas
// the other (no decimals, 166,386 to the euro). The clock is on 15-03-2024.
//
// 01.MDB, the open company ("1 - Primera"):
//   agent 3 "Rosa", the case of two invoices and one payment:
//     invoice 1  20-11-2023  10 % on "Total"  1 × 100,00 at 0 % VAT  total 100,00  commission 10,00
//     invoice 2  10-01-2024  10 % on "Total"  2 ×  25,00 at 0 % VAT  total  50,00  commission  5,00
//     payment 1  due 31-01-2024 "Pagado"      8,00
//   agent 4 "Pablo": nothing at all.
//   agent 5 "Marcos":
//     invoice 3  01-02-2024 10:30  10 % on "Base Imponible"  1 × 100,00 at 21 % VAT
//                                  base 100,00, total 121,00, commission 10,00 (12,10 on the total)
//     invoice 4  20-02-2024  10 % on "Total"  1 × 30,00 + 1 × 20,00 at 0 %  total 50,00  commission 5,00
//     note 1     01-02-2024  20 % on "Total"  1 × 40,00 at 0 %              total 40,00  commission 8,00
//     payment 2  due 15-02-2024 "Pendiente"   6,00
//     payment 3  due 01-02-2024 "Pagado"      500 pts = 3,00506 € → 3,01
//   agent 3 and agent 5 see nothing of each other's.
// 02.MDB ("2 - Segunda"), agent 3:
//   invoice 1  10-01-2024 (the same day as 01.MDB's newest)  10 % on "Total"  1 × 70,00  total 70,00  commission 7,00
//   payment 1  due 10-01-2024 "Pagado"  2,00

#include "apoyo/EmpresaPrueba.h"

#include <QDateTime>

#include <vector>

namespace pruebas {

class ConRepresentantes : public ConEmpresa {
protected:
    void SetUp() override;
    void TearDown() override;

    struct LineaVenta {
        double cantidad, precio, iva;
    };
    // A sales invoice or note carrying the agent, with its lines.
    static void Venta(dao::Database& bd, const QString& clase, int numero, int representante, const QDateTime& fecha,
                      double comision, const QString& aplicar, const std::vector<LineaVenta>& lineas);
    static void Pago(dao::Database& bd, int numero, int representante, const QDate& vencimiento,
                     const QString& estado, double importe, int moneda = 2);
    // Creates 02.MDB with its rows.
    void segundaEmpresa();
};

} // namespace pruebas
