#pragma once
// The amount in Spanish words printed on receipts and documents, and the
// move of an instalment's due date onto a customer's or supplier's fixed
// payment days.

#include <QDate>
#include <QString>

namespace brv {

// The amount in capitals with its currency word (" PESETAS" for currency 1,
// " EUROS" for any other) and, when it has a fraction, its cents followed by
// " CENTIMOS". The words keep the blanks of the printed form ("DOS MIL
// QUINIENTOS  EUROS"). Callers pass false as the third argument; true writes
// the cents part alone, without the currency word. The amount is rounded to
// the cent first, as the printed figure is: a negative amount is written as
// "MENOS " and the words of its size, one that rounds to nothing as "CERO
// EUROS"; from 10^12 on the amount is written in figures, with its cents.
QString ImporteEnLetra(double importe, int moneda, bool llamadaCentimos = false);

// The due date moved onto the first payment day on or after it in its month
// (the first day before the second), else onto the first day of the next
// month. A day that the target month lacks gives day 28 of that month.
// With both days 0 the date is returned as it is.
QDate AjustarVencimientoDiasPago(const QDate& vencimiento, int diaPago1, int diaPago2);

} // namespace brv
