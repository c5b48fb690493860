#pragma once
// Small text routines of the pages written as HTML (and of the lines other
// engines draw): the file name of a document's page, numbers with a decimal
// point, a text escaped for HTML, and texts put on one line.

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace brv {

// The first part of the file name of a document of a kind: the kind's first
// word in lower case less its plural ending ("albaranes" loses two letters,
// any other word one). "Facturas de Venta" gives "factura".
QString RaizNombreFichero(const QString& clase);

// The file name of the HTML page of document `numero` of a kind, without a
// folder: RaizNombreFichero, the number's digits and ".htm".
// "Facturas de Venta" and 2500012 give "factura2500012.htm".
QString NombreFicheroHtml(const QString& clase, qint32 numero);

// The value as FormatearValor shows it without a kind, with its first comma
// made a point: 12,5 gives "12.5"; a text without a comma is returned as it
// is (a whole 1234 shows grouped, "1.234").
QString NumeroConPuntoDecimal(const QVariant& valor);
// NumeroConPuntoDecimal of a number, in UTF-8, written over `texto` (in
// the memory it already holds when that is enough).
void NumeroConPuntoDecimalUtf8(double valor, QByteArray& texto);
// The same routine under the name the HTML page uses for positions and sizes.
inline QString FormatearNumeroHtml(const QVariant& valor) { return NumeroConPuntoDecimal(valor); }

// The text escaped for HTML: & < > " and ' as entities.
QString EscaparHtml(const QString& texto);

// The text without its carriage returns and line feeds, nothing put in
// their place.
QString QuitarSaltosLinea(const QString& texto);

} // namespace brv
