#pragma once
// The checks of a person's record before it is stored, shared by the
// customer, supplier and employee windows: the Spanish tax identification (NIF of a
// person, NIE of a foreigner, CIF of a company) by its control character,
// and the bank account checks of treasury/CuentaBancaria.h. Each check
// answers the message to show ("" when the value may be stored), so the
// window refuses the save with that text and keeps what was typed.

#include "treasury/CuentaBancaria.h"

#include <QString>

#include <optional>

namespace brv {

// The kind of a tax identification, told by its shape alone.
enum class ClaseIdentificacion {
    Vacia,
    Nif,   // up to eight digits and a letter, or K, L or M, seven digits and a letter
    Nie,   // X, Y or Z, seven digits and a letter
    Cif,   // a company letter, seven digits and a control digit or letter
    Otra,  // none of them (a foreign document): not checked
};
// Blanks, dashes and dots are ignored and letters taken in capitals.
ClaseIdentificacion ClasificarIdentificacion(const QString& identificacion);
// The identification without blanks, dashes or dots, in capitals.
QString NormalizarIdentificacion(const QString& identificacion);

// Whether the control character is right; false for another kind of shape.
bool NifValido(const QString& nif);
bool NieValido(const QString& nie);
bool CifValido(const QString& cif);

// The refusal of a wrong NIF, NIE or CIF; "" for a right one, an empty one
// or one of another shape.
QString ErrorIdentificacionFiscal(const QString& identificacion);

// The checks of a person's record before it is stored, in this order: the
// tax identification, the account, the IBAN prefix against the account and
// the BIC (both taken in capitals). The first refusal with the field it
// concerns; nothing when every value may be stored.
enum class CampoPersona { Nif, DigitosControl, Cuenta, Iban, Bic };
struct RechazoPersona {
    CampoPersona campo;
    QString motivo;
};
std::optional<RechazoPersona> RechazoDatosPersona(const QString& nif, const CuentaBancaria& cuenta, const QString& iban,
                                                  const QString& bic);

// The common messages.
inline const QString kErrorLetraNif =
    QStringLiteral("Error, la letra del NIF/CIF no corresponde con el dato. Revise el número de NIF/CIF.");

} // namespace brv
