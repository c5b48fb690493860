#pragma once
// Spanish address, tax-number and bank-account checks: the province of a
// postal code, the letter of a NIF and the control digits of a customer
// account code (CCC). The field-side routines that fill or report live in
// core/ventanas/CamposEspana.h.

#include <QChar>
#include <QString>

#include <optional>

namespace brv {

// The province whose official code is the first two digits of the postal
// code ("08001" and "8001" give "Barcelona"); nothing for an empty or
// non-numeric code and for codes without a province (51 Ceuta, 52 Melilla).
std::optional<QString> ProvinciaCodigoPostal(const QString& codigoPostal);

// The letter of an identity number: "TRWAGMYFPDXBNJZSQVHLCKE"[n mod 23].
QChar LetraNif(qint64 numero);

// The form a tax number must have: its digits written with at least eight
// figures followed by their letter. Nothing when the number is not checked:
// empty, or starting with a letter (companies and foreigners). The text is
// taken in capitals.
std::optional<QString> NifEsperado(const QString& nif);

// The two control digits of bank and branch (eight digits) and account
// number (ten digits). A position without a digit adds nothing.
QString DigitosControlCuenta(const QString& bancoSucursal, const QString& cuenta);

} // namespace brv
