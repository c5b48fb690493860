#pragma once
// JSON text written from a value: texts, numbers, Booleans, Null, dates,
// lists (nested lists are arrays of arrays) and Dictionary objects, nested
// to any depth. The LROE batch writes its request and the data header of
// each submission with it. Writing only; there is no reader.
//
// By the value's kind: Null gives null; a date its UTC moment as
// "yyyy-mm-ddTHH:mm:ss.000Z" in quotes; a text a JSON string (always, even
// one of digits); a Boolean true or false; a list "[...]"; a Dictionary
// "{...}" with its members in the order of its keys; a column held by
// reference its value at this moment (Null as null); a number its plain
// form with a point, whatever the locale. Empty, and a null object, are
// undefined: a member holding one is left out, an element is null.
//
// Strings: the quotation mark, reverse solidus and the control characters
// that have a short form are escaped so (\" \\ \b \f \n \r \t); "/" and "ñ"
// stay as they are; every other character below U+0020 or from U+007F up
// is written "\u" with four upper-case hexadecimal digits (é is \u00E9, Ñ
// is \u00D1).
//
// Without indentation the text is compact, with no blank or line break.
// With one (a number of blanks per level, or a text whose first character
// is repeated per level) every element and member starts a line of its own
// (CR LF), members read "key": value, and a closing bracket stands on its
// own line at the level of what it closes.
//
// Dates are read as wall-clock local time of the time zone given (the
// system's unless told) and converted with its rules. A date that cannot be
// converted raises 10012 from ConvertToUtc and 10014 from ConvertToIso.

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <QVariant>

namespace brv {

inline constexpr int kErrorConversionUtc = 10012;
inline constexpr int kErrorConversionIso = 10014;

QString JsonFromValue(const QVariant& valor, const QVariant& sangria = QVariant(), qint32 nivel = 0);

// The UTC moment of a local date (milliseconds dropped). A date given in
// UTC, at an offset or in a named zone is converted from that.
QDateTime ConvertToUtc(const QDateTime& fecha, const QTimeZone& zona = QTimeZone::systemTimeZone());
// "yyyy-mm-ddTHH:mm:ss.000Z" of ConvertToUtc of the date.
QString ConvertToIso(const QDateTime& fecha, const QTimeZone& zona = QTimeZone::systemTimeZone());

} // namespace brv
