#pragma once
// Secrets that the program must read back (the installation's database
// passwords, and those of mail, SMS and certificates) kept in the settings
// encrypted, never in the clear. The key is the installation's own: 32
// random bytes made the first time one is needed and kept in a file of its
// own beside the settings ("Brinvaloto.clave", readable by its owner alone),
// never in the settings file with the secrets it seals; a key that an
// earlier version kept in the settings is moved there once. A stored secret is a version mark followed by the
// base64 text of a random nonce and the sealed value (XSalsa20-Poly1305
// through libsodium), so the same secret stored twice reads differently and
// any change to the stored text is detected.
//
// A value that an earlier installation stored in the clear (no version
// mark) is still read, once, and written back encrypted at that moment.
// No secret is ever logged or shown.

#include <QString>

namespace brv {

// Stores the secret under that section and key. Throws ErrorNumerado when
// the key or the settings cannot be written.
void GuardarSecreto(const QString& seccion, const QString& clave, const QString& valor);
// The secret under that section and key; "" when none is stored. Throws
// ErrorNumerado when the stored value cannot be opened (changed by hand, or
// sealed with another installation's key).
QString LeerSecreto(const QString& seccion, const QString& clave);

// The same sealing for a secret kept in a database column: the stored text
// of a value ("" stays ""), and the value of a stored text. A stored text
// without the version mark was written in the clear and is given as it is.
QString SellarSecreto(const QString& valor);
QString AbrirSecreto(const QString& guardado);
bool EsSecretoSellado(const QString& guardado);

} // namespace brv
