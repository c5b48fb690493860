#pragma once
// The store of TicketBAI records (table RegistrosTbai) and the service
// that the issuers of tickets and invoices call.
//
// A record is made once, inside the transaction that issues its document:
// built, signed with the company's certificate, identified (QrLabel,
// QrContenido and SignatureValue of the header) and chained to the record
// issued just before it, then kept with its signed text, the row it chains
// to, the moment of issue and the sending state "pendiente". A rolled-back
// issue leaves neither a row nor a file behind. A kept record is never
// rebuilt or signed again once a later record chains to it, nor once the
// tax office accepted it.
//
// After the commit its files are written from the store, under the
// company's own folder: "Tbai/Tickets" and "Tbai/Facturas", the record as
// N.xml and the signed record as N.xml_signed.xml (N the document's
// internal number; "R" and N for a rectifying invoice, whose number a sales
// invoice may share). Then every record still waiting is sent, oldest first,
// to the territory's endpoint (not in Bizkaia, where records wait for the
// LROE batch): an answer of this record whose TicketBaiResponse/Salida/Estado
// is "00" marks it "aceptado", "01" there "rechazado" with the office's
// reasons, and a send that fails, an answer without that one state, of
// another record or with any other state leaves it "pendiente" with the
// reason, for the next call. Sending stops at the first send that fails,
// so records reach the office in the order they were issued.

#include "compliance/ServicioTicketBai.h"
#include "compliance/tbai/AjustesTbai.h"
#include "compliance/tbai/RegistroTbai.h"
#include "platform/firma/LibreriaFirma.h"
#include "printing/modTotales.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace dao {
class Database;
}

namespace brv {

// Sending states of a stored record.
inline const QString kTbaiPendiente = QStringLiteral("pendiente");
inline const QString kTbaiAceptado = QStringLiteral("aceptado");
inline const QString kTbaiRechazado = QStringLiteral("rechazado");

// One row of the store.
struct RegistroTbaiGuardado {
    qint32 id = 0;
    QString clase;
    qint32 numero = 0;
    QString serie;
    qint32 numeroE = 0;
    QString fecha;          // issue date, "dd-mm-yyyy"
    QDateTime emision;      // moment of issue
    int territorio = 0;     // 0 Araba, 1 Bizkaia, 2 Gipuzkoa
    QByteArray registro;    // the record as built
    QByteArray firmado;     // the signed record, as sent
    QString identificador;
    QString firma;          // the whole signature value
    qint32 idAnterior = 0;  // the row it chains to; 0 for the first record
    QString estado;
    QString motivo;
    int intentos = 0;
    QDateTime ultimoEnvio;
    bool ficheros = false;
};

// The stored record of a document, if any.
std::optional<RegistroTbaiGuardado> LeerRegistroTbai(dao::Database& bd, const QString& clase, qint32 numero);
// The records still waiting to be sent, oldest first.
std::vector<RegistroTbaiGuardado> RegistrosTbaiPendientes(dao::Database& bd);

// Writes the outcome of one send of a record: its state and reason, one
// attempt more, and the moment.
void AnotarEnvioTbai(dao::Database& bd, qint32 id, const QString& estado, const QString& motivo);

// The link to the last record the store holds (none when it is empty).
EnlaceTbai EnlaceAnteriorTbai(dao::Database& bd);

// What the issue of a record is made with, resolved once by the caller.
struct ContextoEmisionTbai {
    AjustesTbai ajustes;
    AjustesImportes importes;
    const firma::Certificado* certificado = nullptr;
    QDateTime momento;      // now: an invoice's issue time
};

// Inside the caller's transaction: builds, signs, identifies, chains and
// keeps the record of the issued document. A document already on the
// record comes back as it is, untouched. Errors reach the caller.
RegistroTbaiGuardado EmitirRegistroTbai(dao::Database& bd, const QString& clase, qint32 numero,
                                        const ContextoEmisionTbai& contexto);

// Rebuilds and signs again the record of a document, with its stored moment
// of issue and its link, in a transaction of its own. Refused (kErrorTbai)
// for a document without a record, for a record a later one chains to and
// for one the tax office accepted.
RegistroTbaiGuardado RegenerarRegistroTbai(dao::Database& bd, const QString& clase, qint32 numero,
                                           const ContextoEmisionTbai& contexto);

// Runs `uso` with the configured certificate opened and its password, for
// that call alone. Throws kErrorTbai when none is configured, and the
// signing layer's error when it cannot be used (wrong password, expired...);
// both refusals end by saying where the certificate is set.
void UsarCertificadoTbai(const AjustesTbai& ajustes,
                         const std::function<void(const firma::Certificado& certificado, const QString& clave)>& uso);
// The context of an issue now, with the company's figures.
ContextoEmisionTbai ContextoEmisionActual(const AjustesTbai& ajustes, const firma::Certificado& certificado);

// "<company folder>/Tbai".
QString CarpetaTbai(const dao::Database& bd);
// The record file of a document: CarpetaTbai + "/Tickets/N.xml" for a
// ticket, "/Facturas/N.xml" for an invoice, "/Facturas/RN.xml" for a
// rectifying invoice; the signed file is this path followed by "_signed.xml".
QString RutaRegistroTbai(const dao::Database& bd, const QString& clase, qint32 numero);
// Writes the files of every record whose files were not written yet, and
// marks them. Throws when a file cannot be written (the rest stays unmarked).
void EscribirFicherosTbai(dao::Database& bd);

// The record file of a document, written from the store when it is
// missing; with `regenerar` the record is rebuilt first (as
// RegenerarRegistroTbai). A document without a record gets one now, issued
// and chained as at its issue, with the configured certificate. Gives the
// file's path.
QString generarXmlTbai(dao::Database& bd, const QString& clase, qint32 numero, bool regenerar);

// Sends the stored record of a document now (whatever its state but
// accepted) and updates its state. True when the office answered.
bool EnviarRegistroTbai(dao::Database& bd, const firma::LibreriaFirma& libreria, const QString& clase, qint32 numero,
                        QString* motivo = nullptr);

// Writes the files and sends every record waiting, as described above.
// Never throws: what stops it is told in motivoPendientes.
ResultadoEnvioTbai EnviarPendientesTbai(dao::Database& bd, const firma::LibreriaFirma& libreria);

// The service of the open company, registered at start-up.
class ServicioTicketBaiEmpresa : public ServicioTicketBai {
public:
    ServicioTicketBaiEmpresa();
    void FacturaEmitida(dao::Database& bd, qint32 numero, const QString& clase) override;
    ResultadoEnvioTbai EnviarPendientes(dao::Database& bd) override;
    // The signing and sending library: its server authorities and limits.
    firma::LibreriaFirma libreria;
};

// Registers the company's TicketBAI service as the one in place.
void RegistrarTicketBai();

} // namespace brv
