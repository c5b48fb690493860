#pragma once
// The universal value formatter and the tolerant conversions of typed text
// to numbers and dates.
//
// Every value a window shows goes through FormatearValor, so numbers,
// amounts, dates and yes/no flags look the same everywhere. Numbers use the
// separators of AjustesFormato(): "," for decimals and "." for thousands
// unless the user keeps his own regional settings.

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

class QCollator;

namespace brv {

// Formats a value by its type:
//  - null or invalid: "";
//  - whole-number types: plain digits; kind 99 pads to five digits; a
//    digit count other than 0 pads to that many digits instead;
//  - float and double: kinds 1 to 6 take the company's decimal count for
//    amounts in currency 1 and 2, quantities, discounts, document totals
//    and ticket quantities; kind 9 shows two to six decimals; any other kind
//    shows a grouped whole number; with no kind a whole value is grouped and
//    any other shows its shortest decimal form (7 significant digits for a
//    float, 15 for a double). Halves round away from zero;
//  - QDate and QDateTime: "dd-MM-yyyy", the zero date (30-12-1899) as "";
//  - text unchanged; bool as "Si" or "No";
//  - anything else: its plain text form.
QString FormatearValor(const QVariant& valor, std::optional<int> tipo = std::nullopt, int digitos = 0);

// A number grouped in thousands with exactly that many decimals, halves away
// from zero: what FormatearValor shows for a kind of that decimal count.
QString FormatearDecimales(double valor, int decimales);

// A double rounded to that many decimals, halves away from zero, exactly as
// the formatter shows it (both decide what a half is by one rule): 2.675
// rounds to 2.68 and 1.005 to 1.01 even though their binary forms lie just
// below, and an amount of ten trillion keeps its cents. No text is built.
double Redondear(double valor, int decimales);

// The zero date: an unset date field. FormatearValor shows it as "".
QDate FechaCero();

// A number typed by the rules of the current separators: optional sign,
// digits with thousands separators, one decimal separator; blanks around
// are ignored. Nothing when the text is no number.
std::optional<double> LeerNumeroRegional(const QString& texto);
// A date typed day first: d-m-y, d/m/y or d.m.y with a two- or four-digit
// year (00 to 29 are 2000s, 30 to 99 the 1900s), or d-m of the current year,
// optionally followed by a time of day. Nothing when the text is no date
// or a date outside the program's range (LimitesValores.h).
std::optional<QDateTime> LeerFechaRegional(const QString& texto);
// A date as a user types it in a date field: read as above, or, when that
// gives none, six or more characters typed without separators read as
// ddmmyy or ddmmyyyy ("05032024" is 05-03-2024). Nothing when it is no date.
std::optional<QDate> LeerFechaTecleada(const QString& texto);
// A time of day typed as h:mm or h:mm:ss. Nothing when the text is no time.
std::optional<QTime> LeerHoraRegional(const QString& texto);

// Tolerant conversions: the empty text gives 0, and so does a text that does
// not convert or whose value does not fit. Long (32 bits) and Integer
// (16 bits) round a fraction to the nearest whole number, halves to even.
double ConvertirTextoADouble(const QString& texto);
qint32 ConvertirTextoALong(const QString& texto);
int ConvertirTextoAInteger(const QString& texto);
// The same for the single-precision fields of the screens, with two more
// rules: "-" alone gives 0 and a leading "--" is dropped ("--5" gives 5).
// The result keeps double precision, so no amount loses its cents.
double ConvertirTextoASingle(const QString& texto);
// 0 for the empty text; a whole number from 0 to 255 otherwise. A text that
// is no number throws ErrorNumerado 13, one out of range ErrorNumerado 6.
int ConvertirTextoAByte(const QString& texto);
// FechaCero() for the empty text; a text that is no date throws
// ErrorNumerado 13.
QDateTime ConvertirTextoAFecha(const QString& texto);

// The order of two values of a column that a list sorts by: null first,
// then numbers by value, dates and times by moment and yes/no, each among
// its own kind; anything else by its text in `colacion`. Negative, zero or
// positive, as a comparison gives.
int CompararValores(const QVariant& a, const QVariant& b, const QCollator& colacion);

// The code in front of "code - name" (the separator defaults to "-"): the
// text before the separator less its last character. 0 when there is no
// separator or it stands in the first two characters.
qint32 ExtraerCodigo(const QString& texto, const QString& separador = QString());
// The number behind the first ":"; the whole text when there is none.
qint32 ExtraerNumeroTrasDosPuntos(const QString& texto);
// "1.234,50 (205.402)" gives "1.234,50": a text ending in ")" loses
// everything from its first "(" and the blanks before it.
QString QuitarParentesisFinal(const QString& texto);

} // namespace brv
