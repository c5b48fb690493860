#pragma once
// Two company files for the company's statistics and months, every figure
// worked out by hand. Euros are the main currency (two decimals), pesetas
// the other (no decimals, 166,386 to the euro); each document has one line,
// at 0 % VAT unless said, so its total is quantity × price. The clock is on
// 15-03-2024.
//
// 01.MDB, the open company ("1 - Salon Centro"):
//   sales invoice 1     10-12-2023        1 × 100,00 at 21 % VAT = 121,00
//   sales invoice 2     29-02-2024 18:30  2 × 25,00 = 50,00
//   sales invoice 3     02-04-2024        70,00 (after the current month)
//   sales note 1        05-01-2024        40,00
//   sales note 2        03-03-2024        1.664 pts = 10,00
//   quote 1             01-03-2024        25,00
//   purchase invoice 1  20-01-2024        30,00
//   purchase invoice 2  01-10-2023        11,00 (before the first month)
//   purchase note 1     01-02-2024        15,00
//   receipt 1           due 31-01-2024    100,00 paid
//   receipt 2           due 20-03-2024    50,00 pending
//   receipt 3           due 10-04-2024    3.328 pts = 20,00 paid
//   income 1            01-02-2024        12,00
//   expense 1           15-02-2024        8,00
//   expense 2           01-03-2024        832 pts = 5,00
//   supplier payment 1  due 10-02-2024    30,00 paid
//   agent payment 1     due 05-03-2024    6,00 paid
//   employee payment 1  due 10-03-2024    9,00 paid
//   employee payment 2  due 12-03-2024    4,00 pending
//   note collection 1   due 05-01-2024    40,00 paid
//   note payment 1      due 01-02-2024    15,00 paid
// 02.MDB ("2 - Segunda"):
//   sales invoice 7     20-11-2023        20,00
//   sales invoice 8     05-04-2024        60,00 (after the current month)
//   sales note 4        01-03-2024        30,00
//   receipt 1           due 01-03-2024    25,00 paid
//   expense 1           02-03-2024        3,00

#include "company/ApoyoEmpresa.h"

#include <QDate>

namespace pruebas {

class ConHistorialEmpresa : public ConEmpresaActual {
protected:
    void SetUp() override;
    void TearDown() override;

    // A sales or purchase document of one line.
    static void Documento(dao::Database& bd, const QString& clase, int numero, const QDateTime& fecha,
                          double cantidad, double precio, double iva = 0, int moneda = 2);
    // A receipt, payment, income or expense: its number column is the table's first.
    static void Efecto(dao::Database& bd, const QString& tabla, int numero, const QDate& fecha,
                       const QString& estado, double importe, int moneda = 2);
    void segundaEmpresa();
};

} // namespace pruebas
