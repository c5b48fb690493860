#pragma once
// IBAN check digits of a domestic bank account.

#include <QString>

#include <optional>

namespace brv {

// The country code in upper case followed by the two ISO 13616 check
// digits (MOD 97-10) of the account joined with the country's letter values
// and "00". Blanks in the account are ignored; an empty account gives "";
// a computation that cannot be made gives "ZZZZ".
QString CalcularControlIban(const QString& cuenta, const QString& pais);

// The two MOD 97-10 check digits of a digit string: its characters 1-9,
// 10-16, 17-23 and 24-29 read in turn as numbers through the remainder chain,
// then 98 minus the remainder, a single digit with a "0" in front. Nothing
// when a piece cannot be read as a signed 32-bit number. Shared by the IBAN
// and the creditor identifier so both compute the check the same way.
std::optional<QString> ControlMod97(const QString& digitos);

// Whether a stored IBAN prefix is whole: two letters A-Z then two digits.
// The failure mark "ZZZZ" and check digits without their country are not.
bool EsPrefijoIban(const QString& prefijo);

} // namespace brv
