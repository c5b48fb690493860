#pragma once
// Signing a TicketBAI record, sending it to the tax office of the
// territory, keeping every answer, and reading what an answer says.
//
// The record is signed in memory with the company's certificate, under the
// signature policy of its territory (the Bizkaia policy for Bizkaia, the
// Araba or Gipuzkoa one otherwise). A signed record is sent as it was
// signed; each answer received is added to Historico_tbai as it came, with
// every apostrophe turned into a grave accent and at most its first 64 KiB
// kept. Only an answer in the TicketBAI namespace whose
// TicketBaiResponse/Salida/Estado is "00" accepts a record, and "01"
// refuses it, each only when the answer names no other record.

#include "platform/firma/Certificado.h"
#include "platform/firma/FirmaXades.h"
#include "platform/firma/LibreriaFirma.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace dao {
class Database;
}

namespace brv {

// The signed record (the enveloped signature is the root's last child).
QByteArray firmarXmlTbai(const firma::Certificado& certificado, const QByteArray& registro,
                         firma::Territorio territorio);

// Sends the signed file to the endpoint with the certificate, adds the
// answer to Historico_tbai under the document's number and kind and gives
// it back. A send that gets no accepted answer throws (kErrorEnvio) and adds
// nothing.
QString enviarTbai(dao::Database& bd, const firma::LibreriaFirma& libreria, const QString& certificado, const QString& contrasena,
                   const QString& ficheroFirmado, const QString& url, qint32 numero, const QString& clase);

// The most of an answer Historico_tbai keeps: 64 KiB of its UTF-8 text.
inline constexpr qsizetype kMaximoRespuestaTbai = 64 * 1024;
// An answer as Historico_tbai keeps it: every apostrophe a grave accent;
// a longer one than kMaximoRespuestaTbai its first 64 KiB (whole
// characters) followed by "[respuesta recortada: N bytes]", N the size of
// the whole answer.
QString RespuestaTbaiGuardada(const QString& respuesta);
// Adds one row to Historico_tbai, the answer kept as RespuestaTbaiGuardada,
// with the document's number and kind ("Tickets de Venta", "Facturas de
// Venta", "Facturas Rectificativas de Venta").
void registrarRespuestaTbai(dao::Database& bd, const QString& url, qint32 numero, const QString& respuesta,
                            const QString& clase);

// The XML text indented, one element a line, for showing it; a text that
// does not parse throws the XML layer's error.
QString formatearXml(const QString& textoXml);

// What a tax office's answer says.
struct RespuestaTbai {
    QString estado;        // "00" accepted, "01" refused; "" when the answer holds none
    QString descripcion;
    QString identificador; // the TicketBAI identifier the office read
    QString fechaRecepcion; // when the office received it, as it says
    QStringList resultados; // each validation result as "código: descripción"
    QList<QPair<QString, QString>> validaciones; // each validation result: code, description
    bool esXml = false;     // the answer parsed as XML
    bool deOtroRegistro = false; // its identifier is not the record's own
    // The office took the record, or refused it: its own state, of this record.
    bool aceptada() const { return estado == QLatin1String("00") && !deOtroRegistro; }
    bool rechazada() const { return estado == QLatin1String("01") && !deOtroRegistro; }
    bool conEstado() const { return !estado.isEmpty(); }
    // The reason of a rejection: the description and the results.
    QString motivo() const;
    // Why an answer that neither accepts nor refuses the record leaves it
    // waiting: no state, another record's identifier, or a state that is
    // neither "00" nor "01".
    QString motivoEspera() const;
};
// Reads the answer where TicketBAIResponse.xsd puts each value: the root
// TicketBaiResponse in the TicketBAI namespace ("urn:ticketbai:emision"),
// the children of its Salida unqualified (or in that same namespace), by
// local name whatever their prefix. The state is read only there and only
// when the answer names one Salida with one Estado; any other answer (no
// XML, another root or namespace, two Salida, no Estado, an Estado
// elsewhere) has no state. With the record's own identifier, an answer
// whose IdentificadorTBAI is another one is of another record.
RespuestaTbai LeerRespuestaTbai(const QString& respuesta, const QString& identificadorRegistro = QString());

} // namespace brv
