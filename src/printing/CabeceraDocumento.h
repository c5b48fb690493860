#pragma once
// The header section of a document, printed from the user's print format:
// the format's picture, then each header element in its order, drawn on a
// page printer at its place in centimetres, or, on a format made for the
// ticket printer, placed on a ticket page that goes out to the ticket
// printer at the end.

#include "printing/CanalTicket.h"

#include <QString>

#include <optional>

namespace brv {

class SuperficieImpresion;

// The memo text cut into the pieces the header prints, one per line: at the
// last blank within the first `ancho` characters (the blank stays with its
// piece), or at `ancho` characters when there is none. A width below 1
// counts as 1.
QStringList PartirTextoMemo(const QString& texto, int ancho);

// Prints the header of the document numeroDocumento from the format
// codigoFormato, on the given page printer (by default the program's
// printer) or on ticket printer 1 or 2. With cabeceraReducida a ticket
// header prints only the document's number and date. Answers what reached
// the printer; a format that does not exist prints nothing and says so.
ResultadoImpresion ImprimirCabeceraDocumento(qint32 codigoFormato, qint32 numeroDocumento, bool segundaImpresora,
                                             bool cabeceraReducida, SuperficieImpresion* pagina = nullptr);

} // namespace brv
