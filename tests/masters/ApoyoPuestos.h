#pragma once
// Two company files for the station and salon histories, every figure
// worked out by hand (euros, two decimals, VAT 4, 10 and 21 %; prices carry
// their VAT, so 12,10 at 21 % totals 12,10), the clock on 15-03-2024.
//
// 01.MDB, the open company. Salons 1 "Principal" and 2 "Estética";
// stations 1 and 2 in salon 1, 3 in salon 2; station 9 was deleted and its
// ticket 4 stays. Tickets:
//   1  station 1  20-11-2023  12,10 (one line at 21 %)
//   2  station 2  31-12-2023  11,00 (10 %)
//   3  station 1  15-01-2024  32,90 (2 × 10,40 at 4 % and 12,10 at 21 %)
//   4  station 9  01-02-2024  12,10
//   5  station 1  29-02-2024  21,78 (24,20 at 21 % less 10 %)
//   6  station 3  01-03-2024  11,00
//   7  station 1  02-04-2024  12,10 (after the current month)
// 02.MDB, another company ("2 - Segunda"), station 1 in salon 1:
//   7  station 1  10-03-2024  11,00 (the same number as a ticket of 01)
//   8  station 1  05-01-2024  10,40 (4 %)

#include "apoyo/EmpresaPrueba.h"

#include <array>
#include <vector>

namespace pruebas {

class ConPuestos : public ConEmpresa {
protected:
    void SetUp() override;
    void TearDown() override;

    // A ticket of lines (quantity, price, discount %, VAT %).
    static void Ticket(dao::Database& bd, int numero, int puesto, const QDate& fecha,
                       const std::vector<std::array<double, 4>>& lineas);
    static void Puesto(dao::Database& bd, int codigo, const QString& nombre, int salon);
    static void Salon(dao::Database& bd, int codigo, const QString& nombre);
    // Creates 02.MDB with its rows.
    void segundaEmpresa();
    // Every row of the table as "col1|col2|...", in key order.
    QStringList filas(const QString& tabla, const QStringList& columnas);
};

} // namespace pruebas
