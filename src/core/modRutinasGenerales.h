#pragma once
// Small shared routines of the forms that need no window: key filters of
// number, time and amount fields, SQL date literals, days of a month,
// Spanish nouns made singular, line codes joined by "+" and the colours of
// family buttons. The window side (event filters, field checks, status bar)
// is in core/ventanas.

#include <QString>
#include <QStringList>

#include <optional>

namespace brv {

// Key filters: the character code of a key press in, the code to keep out
// (0 drops the key). Control characters below 32 (backspace, Enter) pass.
int FiltrarTeclaNumerica(int tecla);            // digits
int FiltrarTeclaHora(int tecla);                // digits and ":"
// Digits, "," and "." and, when allowed, "-". Unless
// Opciones\NoConfiguracionRegional is "Si", "." becomes ",". A "," is
// dropped when the field's text outside its selection already holds one.
int FiltrarTeclaDecimal(int tecla, bool permitirMenos, const QString& textoSinSeleccion);

// "#mm/dd/yyyy#": a typed date as a date literal of the database's SQL. A
// text that is no date keeps only the characters a date can hold, so it can
// never end the literal.
QString FormatearFechaSQL(const QString& texto);
// "#" + text + "#", with the same guard.
QString DelimitarFechaSQL(const QString& texto);

// 28 to 31 by month and year; 30 for a month outside 1 to 12.
int DiasDelMes(int mes, int anio);
// The Gregorian rule: multiples of 4, but not of 100 unless of 400.
bool EsAnioBisiesto(int anio);

// The word without its last character, and without an "e" then at the end
// ("Articulos" gives "Articulo", "Proveedores" gives "Proveedor").
QString QuitarPlural(const QString& palabra);
// True unless the singular form ends in "a".
bool EsMasculino(const QString& palabra);
// The phrase with its first word made singular ("Facturas de Venta" gives
// "Factura de Venta"); "" for a phrase without a blank.
QString PasarASingular(const QString& frase);

// Line codes that hold two codes joined by "+".
bool TieneSignoMas(const QString& texto);
QString ExtraerAntesDeMas(const QString& texto);
QString ExtraerDespuesDeMas(const QString& texto);

// The colours of family buttons by their Spanish name (case counts).
struct ColorFamilia {
    int numero;  // 0 to 15, the 16-colour palette
    int rojo, verde, azul;
};
std::optional<ColorFamilia> ColorFamiliaDeNombre(const QString& nombre);
// Those names in palette order.
QStringList NombresColoresFamilia();

} // namespace brv
