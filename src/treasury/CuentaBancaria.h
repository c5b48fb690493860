#pragma once
// A Spanish domestic bank account and the checks made before one is stored
// or sent to a bank: the control digits of entity, branch and number, the
// IBAN prefix against the account it belongs to, a whole IBAN by its
// MOD 97-10 check, and the form of a BIC. Each check answers the message to
// show ("" when the value may be stored), so a window refuses the save with
// that text and keeps what was typed.

#include <QString>

#include <optional>

namespace brv {

// Whether the text is exactly that many digits 0 to 9.
bool SoloCifras(const QString& texto, int longitud);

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

// The control digits when an account is left or accepted: typed digits that
// differ from the computed ones are an error to tell, never replaced; an
// empty box takes the computed digits, unless `comprobar` (the setting
// Opciones\ComprobarDC "Si": digits are typed and checked) makes that an
// error as well. Nothing to do while the account cannot be computed.
struct RevisionDigitosControl {
    QString escribir; // the digits to write into the empty box
    bool error = false;
};
RevisionDigitosControl RevisarDigitosControl(const CuentaBancaria& c, bool comprobar);

// "" when the IBAN prefix is empty or of its form, a country in two letters
// and two check digits; the refusal otherwise (the failure mark "ZZZZ",
// digits without their country).
QString ErrorFormaIban(const QString& prefijo);

// "" when the IBAN prefix is empty, or is a country and two check digits
// that are those of the account; otherwise why it may not be stored (the
// failure mark "ZZZZ", digits without their country, digits of another account).
QString ErrorIban(const QString& iban, const CuentaBancaria& c);

// "" for an empty BIC or one of ISO 9362 form; the refusal otherwise (the
// placeholder of an unknown entity among them).
QString ErrorBic(const QString& bic);

// A whole IBAN (country, check digits and the domestic account, blanks
// ignored, letters in either case) whose MOD 97-10 check holds; a Spanish
// one has 24 characters, its domestic account twenty digits.
bool IbanValido(const QString& iban);
// For a Spanish IBAN, whether the domestic account it holds carries the
// control digits of its entity, branch and number (its own check, which
// the IBAN's check digits do not replace: they are computed over whatever
// digits the account has). True for an IBAN of another country.
bool DigitosControlEspanaValidos(const QString& iban);

// The "Calcular IBAN" button: asks the country ("ES" offered) and answers
// the IBAN prefix of the account (entity, branch, control digits and
// number joined). Nothing when the question is cancelled or left without a
// country (check digits without their country are no IBAN), nor when the
// account gives none (it is not all digits, or the computation fails),
// which is told in a box titled `titulo`.
std::optional<QString> PedirPrefijoIban(const QString& cuenta, const QString& titulo);

inline const QString kErrorDigitoControl =
    QStringLiteral("Error, el dígito de control no es correcto. Revise todos los campos bancarios.");

} // namespace brv
