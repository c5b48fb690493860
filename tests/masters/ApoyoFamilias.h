#pragma once
// Company files for a family's figures, every one worked out by hand
// (euros with two decimals, two quantity decimals, 166,386 pesetas to the
// euro), the clock on 15-03-2024. The family is 5 "Tintes".
//
// 01.MDB, the open company ("1 - Primera"). Families 0 "Varios", 5
// "Tintes", 7 "Lacas". Articles TINTE1 and TINTE2 of family 5, LACA and
// EXTRA of family 7 (EXTRA has 5 as a further family, which never counts).
//   Facturas de Venta   1 20-11-2023  TINTE1 2 × 10,00 less 10 %      = 18,00
//                                     LACA 1 × 50,00, GONE 5 × 1,00 (no article)
//                       2 02-04-2024  TINTE1 1 × 100,00 (after this month) = 100,00
//   Albaranes de Venta  1 05-12-2023  TINTE2 1 × 12,50                = 12,50
//                       2 06-12-2023  TINTE1 0,004 × 0,00 (rounds away)
//   Tickets de Venta    1 10-01-2024  TINTE1 2 × 12,10 VAT 21         = 20,00
//                                     EXTRA 1 × 30,00
//                       2 15-10-2023  TINTE2 1 × 24,20 less 50 % VAT 21 = 10,00
//   Facturas de Compra  1 02-01-2024  TINTE1 10 × 4,00 less 5 %       = 38,00
//   Albaranes de Compra 1 20-02-2024  TINTE2 4 × 5,00                 = 20,00
//   Notas de Venta      1 29-02-2024  TINTE1 1,5 × 10,00              = 15,00
//   Notas de Compra     1 01-03-2024  TINTE2 3 × 2,00                 =  6,00
// 02.MDB ("2 - Segunda"), family 5 "Tintes" and TINTE1 of it:
//   Facturas de Venta   1 10-03-2024  TINTE1 3 × 10,00                = 30,00
//                       2 11-03-2024  TINTE1 1 × 1.663,86 pesetas     = 10,00
//   Notas de Venta      1 15-09-2023  TINTE1 1 × 8,00                 =  8,00

#include "ApoyoHistorialArticulos.h"

namespace pruebas {

class ConFamilias : public ConEmpresa {
protected:
    void SetUp() override;
    void TearDown() override;

    static void Familia(dao::Database& bd, int codigo, const QString& nombre);
    static void ArticuloDe(dao::Database& bd, const QString& ref, int familia);
    // Creates 02.MDB with its rows.
    void segundaEmpresa();
    // Creates 03.MDB from every company table but the purchase notes' lines.
    void empresaSinTabla();
};

} // namespace pruebas
