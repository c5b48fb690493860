#pragma once
// Delivery notes to invoice, on the sales company of ApoyoVentas.h (euros,
// two decimals), worked by hand:
// - payment methods 6 (0, 30 and 60 days of 33,33, 33,33 and 33,34 %) and 8
//   (thirteen payments);
// - customer 7 (payment method 5: 30 and 60 days, 50 % each; carriage paid;
//   only a main address): note 101 (2 × 10,00 "A1" at 21 % and 1 × 5,00
//   "B2" at 10 %: 29,70) and note 102 (1 × 40,00 "A1" at 21 % less 10 %:
//   43,56); note 103 (1 × 99,00) is invoiced already;
// - customer 12 (no payment method; shipping address): notes 201 (1 × 50,00
//   at 21 %, 2 % prompt-payment discount: 59,29) and 202 (2 × 25,00 at
//   10 %, 2 % prompt-payment discount, charges 3,00: 56,90); together
//   net 98,00, VAT 10,29 + 4,90, total 116,19;
// - customer 20: notes 301 (1 × 12,00 "B2" and 1 × 3,00 "a1" at 21 %:
//   18,15) and 302 (1 × 8,00 without article at 10 % and 2 × 1,50 "A1" at
//   21 %: 12,43); together 30,58.

#include "ApoyoVentas.h"

#include "printing/modTotales.h"

namespace pruebas {

class ConAlbaranesPorFacturar : public ConDocVentas {
protected:
    void SetUp() override;

    // A column of a stored row, by SQL.
    QString valor(const QString& sql);

    brv::AjustesImportes ajustes;
};

} // namespace pruebas
