#pragma once
// Texts of the SEPA direct-debit remittance file: cleaning a text, padding
// it on the right, the creditor identifier, and the bank file's character set.

#include <QString>

namespace brv {

// Case modes of NormalizarTexto.
inline constexpr qint16 kMayusculas = 0;
inline constexpr qint16 kMinusculas = 1;
inline constexpr qint16 kMismoCaso = 3; // any other value keeps the case

// The characters removed from a tax number before it enters the creditor
// identifier (blank ? / - : ( ) . , ' +).
inline const QString kQuitarDeNif = QStringLiteral(" ?/-?:().,'+?.");

// A copy of the text with every character of `quitar` removed, each pair of
// `sustituir` applied in order (first by second; an unpaired last character
// is removed), the case mode applied and the outer blanks trimmed.
QString NormalizarTexto(const QString& texto, qint16 modo, const QString& quitar, const QString& sustituir);

// The SEPA creditor identifier of a tax number: country, two MOD 97-10
// check digits over the tax number, the country and "00", the business code
// (outside the check), then the tax number cleaned of kQuitarDeNif and upper
// cased, given one leading "0" when shorter than nine characters. With
// separators the parts read "ES97-000-B12345678", without "ES97000B12345678".
// "" for an empty tax number; "ZZZZ" when the check cannot be computed or
// the cleaned tax number holds a character other than A-Z and 0-9, which
// would give check digits no bank accepts. A caller never writes "ZZZZ".
QString CalcularIdentificadorAcreedor(const QString& nif, const QString& codigoComercial, const QString& pais,
                                      bool conSeparadores);

// The text followed by the filler, whole, as many times as the length exceeds
// the text's characters; never cut. Throws when that difference does not fit
// a 16-bit integer.
QString RellenarDerecha(const QString& texto, qint16 longitud, const QString& relleno);

// The text in the character set banks accept in a SEPA file (letters A-Z
// and a-z, digits, blank and / - ? : ( ) . , ' +): accented letters, Ñ and
// Ç lose their marks, any other character is left out; then cut to `ancho`.
QString TextoSepa(const QString& texto, int ancho);

} // namespace brv
