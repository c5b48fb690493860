#pragma once
// Moving the sale of a ticket, from its second line on, into a new sales
// note for a customer: the note's header, its lines with their prices taken
// out of VAT, and the lines removed from the ticket, whose first line stays.
// No command of the program offers it yet.
//
// It never touches an issued ticket (one with its legal series number) nor
// one that a cash closing or an invoice has taken: those are refused and
// nothing is written. Otherwise everything happens in one transaction: the
// note is numbered by the numbering service, and every line that leaves the
// ticket is written to the ticket-operation log.

#include "platform/dao/Dao.h"
#include "printing/modTotales.h"

#include <QDate>
#include <QString>

namespace brv {

struct ResultadoNotaVenta {
    bool hecho = false;
    QString mensaje;       // why nothing was done
    qint32 nota = 0;       // the note written
    int lineas = 0;        // lines moved into it
};

// The ticket's lines from the second on into a new note of `cliente` dated
// `fecha` (the closing day). A ticket with its first line only still gets a
// note header without lines. Refusals and failures write nothing.
ResultadoNotaVenta PasarTicketANotaVenta(dao::Database& bd, qint32 ticket, qint32 cliente, const QDate& fecha,
                                         const AjustesImportes& ajustes);

// A ticket line's price without its VAT: the price rounded to the main
// currency's decimals, divided by 1 + rate / 100.
double PrecioSinIvaNota(double precio, double iva, int decimales);

} // namespace brv
