#pragma once
// The rules of the TicketBAI submission history window and of the LROE
// batch window that need no window: the logged answers of a document, the
// removal of an address branch from a stored answer, what a list entry
// says, the sending state of the record, the range of tickets that
// "Generar Desde" builds, the batches of a kind and what one of them holds.

#include "compliance/tbai/AlmacenTbai.h"
#include "compliance/tbai/EnvioTbai.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace dao {
class Database;
}

namespace brv {

// ---------------------------------------------------------------- history

// One answer of Historico_tbai.
struct EnvioHistoricoTbai {
    qint32 id = 0;
    qint32 numero = 0;
    QString respuesta;   // as stored
};

// The answers logged for a document of a kind, newest first. An answer
// logged before the log kept the kind counts for a ticket or a sales
// invoice of its number (a rectifying invoice had no record then). A failed
// read is thrown.
std::vector<EnvioHistoricoTbai> LeerHistoricoTbai(dao::Database& bd, qint32 numero, const QString& clase);
// One logged answer by its ID; nothing when no row has it.
std::optional<EnvioHistoricoTbai> LeerEnvioHistoricoTbai(dao::Database& bd, qint32 id);

// The text without its first branch <rama> whose content is a carriage
// return, any line feeds, an address (letters, digits and ":/.-"), a
// carriage return and any line feeds; anything else is left as it is.
QString QuitaRama(const QString& texto, const QString& rama);

// What a stored answer says, its address branch removed first.
RespuestaTbai LeerRespuestaHistorico(const QString& respuesta);
// A list entry's text of an answer: its reception date, " - ", its description.
QString TextoEntradaHistorico(const RespuestaTbai& respuesta);

// The record's sending state as the window shows it beside the log.
QString TextoEstadoRegistroTbai(const std::optional<RegistroTbaiGuardado>& registro);

// "Generar Desde": the series of the typed first number ("0" below eight
// characters, its first character at eight, its first two beyond).
QString SerieTicketInicial(const QString& numero);

struct ResultadoGenerarDesde {
    int generados = 0;          // records written (built, or already kept)
    QList<qint32> sinTicket;    // numbers of the range with no ticket
};
// Writes the record files of the tickets from `desde` to the last ticket
// of its series, issuing the record of a ticket that has none; numbers
// with no ticket are passed over and listed, and a ticket that cancels a
// ticket turned into an invoice (it has no record) is passed over. The
// first other failure is thrown, after what was done.
ResultadoGenerarDesde GenerarTbaiDesde(dao::Database& bd, qint32 desde);

// ---------------------------------------------------------------- LROE batches

// The batches of the folder, newest first (by the moment in their name).
QStringList LotesLroe(const QString& carpetaLotes);

// A file of a batch read whole; the answer's body without a byte-order mark.
QByteArray LeerFicheroLote(const QString& ruta);

// The request file of a batch: that of the model the batch holds ("" when none).
QString FicheroEnvioDeLote(const QString& carpetaLote);

// One value of a TicketBAI record: "NumeroFactura" the series (a number
// written with at least two digits) followed by the number (at least five),
// any other name the first element that "//" + name selects. "" when the
// record is no XML or lacks it.
QString leerXmlTbai(const QByteArray& registro, const QString& elemento);

// One row of the invoices a request carried.
struct FilaEnvioLroe {
    QString numero, fechaHora, cliente, nif, total;
};
// The request's records, in order, each read from its decoded TicketBai
// element; a record that cannot be decoded reads "Registro ilegible".
QList<FilaEnvioLroe> FilasEnvioLroe(const QByteArray& peticion);

} // namespace brv
