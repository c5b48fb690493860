#pragma once
// The figures of a document held to the program's bounds (LimitesValores.h)
// by every routine that stores a document, issues it or writes it to a
// file, so that nothing the document windows refuse reaches a table, a
// legal number or a tax file: the header's prompt-payment discount and
// agent commission (rates), its charges and carriage (amounts); each line's
// quantity, price, cost, discount, VAT and surcharge rates, and its amount
// before the discount (quantity × price). A value that is no number is
// refused as well. Each refusal names the figure and the line, in Spanish:
// "La cantidad de la línea 1 no es válida."

#include "printing/modTotales.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace dao {
class Database;
}

namespace brv {

// A header or a line as the check reads it: the value of a column, nothing
// when the row does not hold that column.
using ValorColumnaCifras = std::function<std::optional<QVariant>(const QString& columna)>;

// Why the figures of a header cannot be stored; nothing when they can.
// `documento` follows the figure's name in the message ("del albarán nº 5").
std::optional<QString> MotivoCifrasCabecera(const ValorColumnaCifras& valor, const QString& documento = {});
// The same for the line numbered `linea` (1 for the first).
std::optional<QString> MotivoCifrasLinea(const ValorColumnaCifras& valor, int linea, const QString& documento = {});
// Both, over a document as the totals engine reads it.
std::optional<QString> MotivoCifrasDocumento(const DocumentoTotales& documento, const QString& nombre = {});

// A stored document of kind `clase`: its figures, those of the delivery
// notes its reference lines name, and its total; gives the document's
// totals as CalcularTotalesDocumento (modTotalesDocumento.h) works them out,
// read once for both. Throws DatoNoValido with the first refusal; a document
// that is not stored passes with totals that do not exist. A failed read is
// thrown.
TotalesDocumento ExigirCifrasDocumentoGuardado(dao::Database& bd, qint32 numero, const QString& clase,
                                               const AjustesImportes& ajustes);

} // namespace brv
