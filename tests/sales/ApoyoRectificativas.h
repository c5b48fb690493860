#pragma once
// Rectifying sales invoices for the rectifying invoice window's tests, on
// the invoices of ApoyoFacVentas.h (sales invoice 3 with its receipts 101
// and 102 and its link to ticket 20000300):
// - delivery note 2400003 (08-03-2024: 1 × 10,00 at 21 %, "Ampolla");
// - rectifying invoice 1 (01-03-2024, customer 1): 1 × 20,00 at 21 %;
// - rectifying invoice 3 (12-03-2024, customer 1, payment method 2, cash
//   closing ticked): the reference line of delivery note 2400003, a return
//   of TINTE04 (−1 × 8,95 at 21 %) and MASCAR (1 × 6,20 at 10 %), total
//   8,09; its receipts 301 (4,00) and 302 (4,09) and its link to ticket
//   20000400 (which does not exist), each marked with its kind.
// The same number 3 as sales invoice 3, so what either reads or deletes by
// number alone shows.

#include "ApoyoFacVentas.h"

namespace pruebas {

class ConFacRectificativas : public ConFacVentas {
protected:
    void SetUp() override;

    static constexpr qint32 kRectificativaSimple = 1;
    static constexpr qint32 kRectificativa = 3;
    static constexpr qint32 kAlbaranRectificativa = 2400003;
    static constexpr qint32 kTicketRectificativa = 20000400;
};

} // namespace pruebas
