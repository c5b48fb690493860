#pragma once
// The zones of the zone window's tests, with the documents of their
// customers in up to three company files, every figure worked out by hand.
// Euros are the main currency (two decimals), pesetas the other (no
// decimals, 166,386 to the euro); every line is at 0 % VAT so each total is
// quantity × price. The clock is on 20-06-2024 (2024 is a leap year).
//
// 01.MDB, the open company ("1 - Primera"): zones 0 "Sin zona", 7 "Norte",
// 8 "Sur"; customers 5 Eva, 2 Ana and 9 Iker of zone 7, 3 Olga of zone 8,
// 4 Unai of zone 6 (which has no row in Zonas).
//   invoice 1    15-03-2023  customer 5   100,00
//   invoice 2    29-02-2024  customer 2    60,00
//   invoice 3    01-03-2024  customer 9   1.664 pts = 10,00
//   invoice 4    20-06-2024  customer 2    45,50
//   invoice 5    10-04-2024  customer 3   500,00 (zone 8)
//   invoice 6    10-04-2024  customer 4   700,00 (zone 6, no zone)
//   note 1       05-05-2024  customer 9    40,00
//   receipt 1    due 15-04-2023  customer 5  100,00 paid
//   receipt 2    due 31-03-2024  customer 2   60,00 paid
//   receipt 3    due 30-06-2024  customer 2   45,50 pending
//   receipt 4    due 10-04-2024  customer 3  500,00 paid (zone 8)
//   collection 1 due 05-05-2024  customer 9  6.655 pts = 40,00 paid
//   collection 2 due 20-06-2024  customer 9   10,00 pending
// Zone 7 there: invoices 4 for 215,50, paid receipts 2 for 160,00, note 1
// for 40,00, paid collection 1 for 40,00, balance 55,50; months March 2023
// to June 2024 (16).
//
// 02.MDB ("2 - Segunda"): zone 7 "Norte Bis"; customer 11 of zone 7.
//   invoice 1    20-06-2024  customer 11   80,00 (the same day as 01's latest)
//   invoice 2    10-02-2023  customer 11   25,00 (earlier than 01's earliest)
//   receipt 1    due 20-06-2024  customer 11  80,00 paid
// 03.MDB ("3 - Tercera"): no zone 7; customer 7 names zone 7 all the same.
//   invoice 1    01-06-2024  customer 7   999,00

#include "ApoyoClientes.h"

namespace pruebas {

// The clock of the zones' fixture.
inline const QDate kHoyZonas(2024, 6, 20);

class ConZonas : public ConClientes {
protected:
    // The open company as above (not the customers' fixture's customer 7).
    void SetUp() override;

    static void Zona(dao::Database& bd, int codigo, const QString& nombre);
    static void ClienteDeZona(dao::Database& bd, int codigo, const QString& nombre, int zona);
    // Company 02.MDB with zone 7, or 03.MDB without it, as above.
    void empresaConZona();
    void empresaSinZona();
};

} // namespace pruebas
