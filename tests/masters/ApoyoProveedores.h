#pragma once
// Two company files with the purchase documents and payments of supplier
// 7, every figure worked out by hand. Euros are the main currency (two
// decimals), pesetas the other (no decimals, 166,386 to the euro); every
// line is at 0 % VAT so each total is the sum of quantity × price. The
// clock is on 15-03-2024.
//
// 01.MDB, the open company ("1 - Primera"), supplier 7 "Suministros Norte":
//   order 1                01-12-2023   80,00 (listed, never owed)
//   invoice 1              10-01-2024  100,00 in three lines (40 + 2 × 20 + 20)
//   note 1                 05-02-2024   40,00
//   invoice 2              20-02-2024   50,00
//   rectifying invoice 1   25-02-2024  −20,00
//   invoice 3              29-02-2024   30,00 (the leap day)
//   delivery note 1        12-03-2024   15,00 (listed, never owed)
//   invoice 4              15-03-2024    0,00 (no lines)
//   invoice 5              02-04-2024   10,00 (after the current month)
//   payment 3   due 15-12-2023   25,00 paid
//   payment 1   due 10-02-2024   40,00 paid
//   payment 2   due 20-03-2024   60,00 pending
//   note payment 1  due 05-02-2024  6.655 pts = 40,00 € paid
//   invoice 6 of supplier 8, 01-03-2024, 99,00 (never supplier 7's)
// 02.MDB ("2 - Segunda"), supplier 7:
//   note 2      11-11-2023   12,00
//   invoice 1   01-03-2024   20,00
//   payment 1   due 01-03-2024   20,00 paid

#include "apoyo/EmpresaPrueba.h"

#include <QDate>

#include <utility>
#include <vector>

namespace pruebas {

class ConProveedores : public ConEmpresa {
protected:
    void SetUp() override;
    void TearDown() override;

    // A purchase document with these lines (quantity, price) at 0 % VAT.
    static void Documento(dao::Database& bd, const QString& clase, int numero, int proveedor, const QDate& fecha,
                          const std::vector<std::pair<double, double>>& lineas);
    static void Pago(dao::Database& bd, const QString& tabla, int numero, int proveedor, const QDate& vencimiento,
                     const QString& estado, double importe, int moneda = 2);
    static void Proveedor(dao::Database& bd, int codigo, const QString& nombre, const QString& nif = QString());
    void segundaEmpresa();
    // How many rows the table holds.
    qint64 filas(const QString& tabla);
};

} // namespace pruebas
