#pragma once
// The checks of a person's record before it is stored, shared by the
// customer and employee windows: the Spanish tax identification (NIF of a
// person, NIE of a foreigner, CIF of a company) by its control character,
// the bank account by its control digits, the IBAN prefix against the
// account it belongs to and the form of a BIC. Each check answers the
// message to show ("" when the value may be stored), so the window refuses
// the save with that text and keeps what was typed.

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

// A domestic account: entity, branch, control digits and number.
struct CuentaBancaria {
    QString entidad, sucursal, dc, cuenta;
    // Nothing typed in the control digits and the number (an entity alone
    // may be there for the bank's name).
    bool sinNumero() const { return dc.trimmed().isEmpty() && cuenta.trimmed().isEmpty(); }
    // The twenty digits, in order (for the IBAN).
    QString completa() const { return entidad + sucursal + dc + cuenta; }
};
// "" when the account is right or carries no number; otherwise why not:
// a part missing or not of its digits, or control digits that are not those
// of entity, branch and number.
QString ErrorCuentaBancaria(const CuentaBancaria& c);

// What leaving the account number does with the control digits: write the
// computed ones into an empty box, leave right ones alone, and tell the user
// about typed ones that differ (never replacing them unasked).
enum class AccionDigitosControl { Escribir, Correctos, Distintos, SinCalculo };
AccionDigitosControl DecidirDigitosControl(const QString& tecleados, const QString& calculados);
// The computed control digits of the account ("" when entity, branch or
// number is not all digits of its length).
QString DigitosControlDe(const CuentaBancaria& c);

// "" when the IBAN prefix is empty, or is a country and two check digits
// that are those of the account; otherwise why it may not be stored (the
// failure mark "ZZZZ", digits without their country, digits of another account).
QString ErrorIban(const QString& iban, const CuentaBancaria& c);

// "" for an empty BIC or one of ISO 9362 form; the refusal otherwise (the
// placeholder of an unknown entity among them).
QString ErrorBic(const QString& bic);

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
inline const QString kErrorDigitoControl =
    QStringLiteral("Error, el dígito de control no es correcto. Revise todos los campos bancarios.");

} // namespace brv
