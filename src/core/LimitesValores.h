#pragma once
// The bounds of the figures the program stores, stated once.
//
// A figure outside them is no sale: an amount past a thousand million, a
// quantity past a million units or a rate past 100 % is a slip of the
// keyboard or a damaged value, and once stored it spoils every sum it enters
// (an infinite quantity leaves the article's stock infinite for good, an
// infinite total is issued as an invoice). NaN and the infinities are never
// within bounds. Every routine that writes money checks its figures here
// before it writes anything, and every field where an amount or a quantity
// is typed reads it through LeerCifraTecleada, keeping its old value when
// the text is refused.

#include "platform/Errores.h"

#include <QDate>
#include <QString>

#include <optional>

namespace dao {
class Database;
}

namespace brv {

// An amount of either sign, in either currency: a price, a cost, a total,
// an amount given, a cash movement, a counted drawer.
inline constexpr double kImporteMaximo = 1e9;
// A quantity of either sign (a refund sells a negative quantity).
inline constexpr double kCantidadMaxima = 1e6;
// A rate (a discount, a VAT rate, a tip percentage): from 0 to this.
inline constexpr double kPorcentajeMaximo = 100;

// The dates a document or a cash movement may carry, and the dates the
// typed-date reader accepts: from 1-1-1900 (past the zero date, which is
// the empty one) to 31-12-9999 (four digits of year).
QDate FechaMinimaValida();
QDate FechaMaximaValida();
bool FechaValida(const QDate& fecha);

enum class ClaseCifra { Importe, Cantidad, Porcentaje };

// Whether the value is finite and within the bound of its kind.
bool CifraValida(double valor, ClaseCifra clase);

// A figure typed in a field: read in the number reader's forms ("1.000,5",
// " 7 ") and within the bound of its kind. The empty text gives 0. Nothing
// for any other text ("12abc", "nan", "1e308", three hundred nines).
std::optional<double> LeerCifraTecleada(const QString& texto, ClaseCifra clase);

// The refusal of a figure, naming the field (with its article: "La
// cantidad", "El precio") and, when not 0, the line: "La cantidad de la
// línea 1 no es válida."
QString TextoCifraNoValida(const QString& campo, bool femenino, int linea = 0);

// A value that a routine writing money refuses; nothing has been written.
// Its description is the message for the user, in Spanish.
class DatoNoValido : public ErrorNumerado {
public:
    explicit DatoNoValido(const QString& mensaje) : ErrorNumerado(kNumero, mensaje) {}
    static constexpr int kNumero = 380; // "invalid property value"
};

// Throws DatoNoValido with the message of TextoCifraNoValida when the value
// is not valid.
void ExigirCifra(double valor, ClaseCifra clase, const QString& campo, bool femenino, int linea = 0);

// Whether a text may be stored: it holds no character of
// CaracterNoValido (platform/CaracteresTexto.h); a memo column keeps tab,
// line feed and carriage return.
bool TextoValido(const QString& texto, bool memo = false);
// The refusal of such a text, naming the field (with its article: "La
// descripción", "El campo «Razón Social»") and, when not 0, the line: "La
// descripción de la línea 2 tiene un carácter que no se puede guardar."
QString TextoConCaracterNoValido(const QString& campo, int linea = 0);
// Throws DatoNoValido with that message when the text may not be stored.
void ExigirTexto(const QString& texto, const QString& campo, bool memo = false, int linea = 0);

// Whether the table holds a row whose [Codigo] is `codigo` (a till, a
// customer, an employee a money record names). A failed read reaches the
// caller.
bool ExisteCodigo(dao::Database& bd, const QString& tabla, qint64 codigo);

} // namespace brv
