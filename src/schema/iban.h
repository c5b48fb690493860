#pragma once
// IBAN check digits of a domestic bank account.

#include <QString>

namespace brv {

// The country code in upper case followed by the two ISO 13616 check
// digits (MOD 97-10) of the account joined with the country's letter values
// and "00". Blanks in the account are ignored; an empty account gives "";
// a computation that cannot be made gives "ZZZZ".
QString CalcularControlIban(const QString& cuenta, const QString& pais);

} // namespace brv
