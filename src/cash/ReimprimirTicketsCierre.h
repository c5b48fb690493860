#pragma once
// The ticket dump of a closing (button "9. Volcado Total Tickets"): every
// ticket the closing lists, reprinted one after another with the ticket
// print format as one strip, in the order of their internal numbers
// (whatever column the window's list is sorted by): the first with the
// format's full header, the others with the short heading of number and
// date, and a single paper cut after the last.
//
// The format is the one OpcionesTPV\FormatoImpresora1 names when it is a
// ticket format, else the ticket format of the lowest code. Without a ticket
// format nothing is printed and the answer says so.

#include "printing/ImprimirDocumento.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace dao {
class Database;
}

namespace brv {

class ModeloCierreCaja;

struct ResultadoVolcadoTickets {
    qint32 formato = 0;    // the format used
    int tickets = 0;       // tickets handed to the print engine
    QString motivo;        // why nothing was printed
    QStringList fallos;    // "Ticket n: why", for each ticket that did not print whole
    QStringList ficheros;  // the PDF files the tickets went to in place of a printer
    QString sinImpresora;  // why: the sentence naming the printer ("" when the file was chosen)
    bool correcto() const { return motivo.isEmpty() && fallos.isEmpty(); }
};

// How one ticket is printed: the engine's call with the format, the ticket,
// the no-paper-cut switch and the short heading switch.
using ImpresorVolcadoTickets =
    std::function<EstadoImpresionDocumento(qint32 formato, qint32 numero, bool sinCortePapel, bool cabeceraReducida)>;

// Reprints the tickets of the closing the model shows; `imprimir` empty
// prints through ImprimirDocumento. A ticket that fails does not stop the
// run: it is named in the answer. Errors reading the formats are thrown.
ResultadoVolcadoTickets ReimprimirTicketsCierre(dao::Database& bd, const ModeloCierreCaja& modelo,
                                                const ImpresorVolcadoTickets& imprimir = {});

} // namespace brv
