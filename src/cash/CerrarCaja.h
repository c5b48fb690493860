#pragma once
// The Z closing of a till: stores the closing that the closing window shows.
//
// In one transaction, with no window open inside it, the run adds the
// closing's record to "Histórico Cierres Caja" with the figures of the
// computed closing (values, never label texts), closes exactly the tickets
// of the list (marked "Cierre caja <date>" and linked in "Tickets en
// Facturas de Venta", and stamped with the closing's number, which is how a
// past closing finds them) and stamps exactly the money records of the list with
// the closing's number, each by its key (the paid collections of sales
// notes and payments of purchase notes among them). A row already stamped
// by an earlier closing keeps its stamp, a parked ticket (listed or left out
// of the list) stays open until the closing in which it is paid, and a
// ticket or record that is no longer pending refuses the whole run, so two
// runs over the same list cannot both succeed. The shift last opened is
// closed. The date is the closing day of the computed list.
//
// Only after the commit: the summary SMS and mail (each once, when the
// settings ask for them), "Proceso finalizado", the Z report and the LROE
// batch. A failed run writes nothing, prints no Z report and says so.

#include "cash/ResumenCierre.h"

#include <QString>

#include <functional>
#include <optional>

namespace brv {

class ModeloCierreCaja;

struct OpcionesCierre {
    QString txtImporteCaja;   // the counted cash as typed ("Introduzca importe caja" while untouched)
    QString txtEmpleado;      // the employee doing the closing
    QString titulo = QStringLiteral("Cierre de Caja"); // caption of the closing window, title of its boxes

    // Settings and the user's right, resolved once (leerAjustes).
    QString turno;            // Tickets\UltimoTurno: the shift to close
    QString empleadoTurno;    // Tickets\UltimoEmpleado
    bool enviarSms = false;   // OpcionesTPV\EnvioDelSms "Si" and the user without right C151
    bool enviarCorreo = false; // OpcionesTPV\EnvioDelCorreo "Si"
    bool lroe = false;        // tBai\foral 1: the tickets' LROE batch follows the closing

    // The Z report of the stored closing (set when the user asked for it).
    std::function<void(qint32 NumeroCierre)> imprimirZ;

    void leerAjustes();
};

struct ResultadoCierre {
    bool ok = false;
    QString mensaje;              // why the till was not closed
    qint32 NumeroCierre = 0;      // the stored closing; 0 when nothing was stored
    QString txtImporteCaja;       // what the counted-cash box shows afterwards ("0" for a text that is no number)
    std::optional<ResultadoEnvioResumen> sms, correo; // the summary, when it was due
};

// The closing of the list the model shows. Refusals and failures are told to
// the user here (the caller shows nothing more) and leave the database as
// it was.
ResultadoCierre CerrarCaja(dao::Database& bd, const ModeloCierreCaja& modelo, const OpcionesCierre& opciones);

// The text of "Documento" of a ticket taken by a closing of that day.
QString DocumentoCierreCaja(const QDate& fecha);
// The day as written in such a text ("18-12-2026"), or empty when the text
// is not a closing's.
QString DiaCierreCajaDeDocumento(const QString& documento);
// The statement that closes a group of `tickets` pending tickets of a till
// by their numbers and stamps them with the closing's number: parameters
// "Documento", the closing's number, the till, then the numbers. A parked
// ticket is not closed.
QString SentenciaCierreTickets(int tickets);

} // namespace brv
