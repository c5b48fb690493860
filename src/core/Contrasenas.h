#pragma once
// Stored form of the user and company passwords: a salted one-way hash
// (Argon2id through libsodium) in one text that starts with its own marker,
// so that it is told apart from a password that an earlier version stored
// in the clear. Neither the password nor its hash is ever logged.

#include <QString>

namespace brv {

// The stored form of a password; the empty password is stored empty.
QString CifrarContrasena(const QString& contrasena);
// Whether a stored value is in the hashed form (else it is a password in the clear).
bool EsContrasenaCifrada(const QString& almacenada);
// Whether the typed text is the password that the stored value holds, in
// either form. Letter case counts.
bool ContrasenaCorrecta(const QString& almacenada, const QString& tecleada);

// Hashing cost: the interactive limits by default; tests lower it to the
// minimum so that each hash takes microseconds. A stored hash keeps the cost
// it was made with, so checking it does not depend on this setting.
void FijarCosteMinimoContrasenas(bool minimo);

} // namespace brv
