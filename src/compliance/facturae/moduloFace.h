#pragma once
// The number formats of the XML documents written for a tax office or a
// public body (the Facturae invoice, the TicketBAI record and its line
// details): a fixed count of decimals and always a point, whatever the
// separators the program shows numbers with.

#include <QString>
#include <QVariant>

namespace brv {

// The value as an XML decimal: minus sign when negative, the whole part
// without grouping, a point and exactly that many decimals, halves rounded
// away from zero. A negative value that rounds to zero is written without
// its sign ("0.00").
//
// The value may be a number, a database field's value, or a text holding
// a number in the program's own number format, thousands separators
// included ("1.234,56" under the Spanish separators). A Null value throws
// ErrorNumerado 94, a text that holds no number (the empty text included)
// ErrorNumerado 13: the caller decides what to leave out.
QString formatearDecimalXmlDecimales(const QVariant& valor, int decimales);

// Amounts, quantities and rates: two decimals.
QString formatearDecimalXml(const QVariant& valor);
// The unit price of a Facturae line: four decimals.
QString formatearDecimalXml4(const QVariant& valor);
// The unit amount of a TicketBAI line detail: eight decimals.
QString formatearDecimalXml8(const QVariant& valor);

} // namespace brv
