#pragma once
// The field side of the Spanish checks, called when a postal code, tax
// number or bank account field is left. None of them blocks the user: they
// fill a field or tell what is wrong, and the focus stays where it went.

#include <QString>

class QLineEdit;

namespace brv {

// Puts the province of a known postal code into the province field,
// replacing what it held; anything else leaves it unchanged.
void AsignarProvinciaCodigoPostal(QLineEdit* codigoPostal, QLineEdit* provincia);

// Turns the tax number to capitals and, when it starts with a digit, tells
// the user if its letter does not match its number. The field keeps what
// was typed.
void ComprobarLetraNif(QLineEdit* nif);

// With Opciones\ComprobarDC "Si", tells the user when the typed control
// digits differ from those of bank, branch and account; otherwise writes
// the computed digits into the field.
void CalcularDigitosControlCuenta(QLineEdit* digitosControl, const QString& bancoSucursal, const QString& cuenta);

} // namespace brv
