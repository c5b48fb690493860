#pragma once
// The LROE batches of Bizkaia: the TicketBAI records of tickets, or of
// invoices, that wait in the record store are gathered into a batch and
// sent to the LROE service of the Bizkaia tax office by this program itself,
// with the company's certificate as client certificate.
//
// A batch is a folder under the company's "Tbai/Lore/Tickets" or
// "Tbai/Lore/Facturas", named by the moment it was made ("ddMMyyyyHHmmss"),
// holding "xml" (the record files of the records the office accepted),
// "Envio" (the submission as sent, "TAVUNE_140_envio.xml" or
// "TAVUNE_240_envio.xml") and "Respuesta" (the head of the office's answer
// as "<batch>_respuesta.xml", one element a header, and its body as
// "<batch>_body_respuesta.xml"). A submission holds at most 1000 records of
// one year: more records, or records of several years, make further batch
// folders named "<moment>_2", "<moment>_3"...
//
// The request (PeticionLore) is the ordered set of members the LROE sender
// works from: certificate, batch folder, file name, activity heading,
// endpoint, model (140 for a natural person, 240 otherwise), chapter 1,
// subchapter 1.1, operation A00, year, and the data header "Tavun" that goes
// with each submission. The certificate's password is never part of it: the
// sender takes it from the sealed store for the moment of the send.
//
// Nothing is lost: records join a batch from the store's waiting records
// (one per document, its signed record as it was kept). The office's answer
// is read where the *AltaRespuesta schemas put it (the model's root in its
// namespace, Registros, each Registro with its Identificador and
// SituacionRegistro): a record it accepts is marked "aceptado"; one it
// refuses, "rechazado" with the office's code and text, and no later batch
// takes it. A submission refused whole, unanswered or failed, an answer of
// another kind or namespace, or one that gives a record no state or a state
// its schema does not list, keeps the record waiting, with the reason, for
// the next batch. A batch made in the same second as the one before fails before it
// takes anything, and says so.

#include "compliance/ServicioLroe.h"
#include "compliance/tbai/encoding/Dictionary.h"
#include "platform/firma/LibreriaFirma.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace dao {
class Database;
}

namespace brv {

// The data of a request, as the batch fills it.
struct DatosEnvioLore {
    QString certificado;      // Firma\FicheroFirma
    QString nombreFichero;    // "TAVUNE_140" or "TAVUNE_240"
    QString carpeta;          // the batch folder, full path
    QString url;              // the submission endpoint
    QString epigrafe;         // tBai\Epigrafe
    QString modelo;           // "140" or "240"
    QString apartado = QStringLiteral("1.1");
    QString ejercicio;        // the company's year (Año)
    QString capitulo = QStringLiteral("1");
    QString subcapitulo = QStringLiteral("1.1");
    QString operacion = QStringLiteral("A00");
};

// The request: members "FircheroFirma", "ruta", "NombreFichero",
// "Epigrafe", "UrlEnvio", "Modelo", "Capitulo", "Subcapitulo", "Operacion",
// "apa", "Ejercicio" and "Tavun" in this order. "Tavun" holds "con"
// ("LROE"), "apa", "inte" (the company: "nif", and "nrs", or for a natural
// person "nrs", "ap1", "ap2", the columns themselves, read when written) and
// "drs" ("mode", "ejer").
ObjetoDiccionario PeticionLore(dao::Database& bd, const DatosEnvioLore& datos);

// Copies every file of `origen` whose name matches a pattern ("*.xml") into
// `destino`; with `mover`, each one is removed from `origen` once its copy
// is whole. A file that cannot be copied (one of that name already in
// `destino`, say) or removed stops the run with the reason; the files
// handled before it stay where they went.
void copiarFicherosPatron(const QString& patron, const QString& origen, const QString& destino, bool mover);
void copiarFicherosPatron(const QStringList& patrones, const QString& origen, const QString& destino, bool mover);

// One record of a submission.
struct RegistroLroe {
    qint32 id = 0;            // its row in the record store
    qint32 numero = 0;        // the document's internal number
    QString serie;
    qint32 numeroE = 0;
    int ejercicio = 0;        // year of its issue date
    QString clase;            // the document's kind
};

// One submission: its batch folder, its records and its request document.
struct ParteLroe {
    QString carpeta;
    int ejercicio = 0;
    std::vector<RegistroLroe> registros;
    QByteArray peticion;      // the LROE request XML, as sent
};

// The most records the service takes in one submission.
inline constexpr int kMaximoRegistrosLroe = 1000;

// Writes the submissions of a batch record by record, from the request's
// members: each submission holds records of one year of issue, at most
// kMaximoRegistrosLroe, each as the Base64 of its signed bytes. The first
// submission goes in the batch folder ("ruta"), the next ones in "ruta_2",
// "ruta_3"..., in the order they were opened.
class PartesLroe {
public:
    explicit PartesLroe(const Dictionary& peticion);
    void anadir(const RegistroLroe& registro, QByteArrayView firmado);
    std::vector<ParteLroe> terminar();

private:
    void abrir(int ejercicio);
    QString modelo_, ruta_, capitulo_, subcapitulo_, operacion_, nif_, nombre_;
    QByteArray grupo_, abre_, cierra_;
    std::vector<ParteLroe> partes_;
    std::vector<QByteArray> colas_;         // the closing text of each submission
    std::map<int, size_t> abiertas_;        // year -> the submission that takes its records
};

// The submissions of the records waiting in the store for a batch of that
// kind (signed in Bizkaia), oldest first: the tickets' batch takes the
// tickets, the invoices' batch the sales invoices and the rectifying sales
// invoices.
std::vector<ParteLroe> PrepararPartesLroe(dao::Database& bd, bool tickets, const Dictionary& peticion);

// What a batch did.
struct ResultadoLroe {
    QStringList carpetas;     // the batch folders made
    int enviados = 0;         // records sent
    int aceptados = 0;
    int rechazados = 0;       // refused by the office: kept so, never sent again
    int pendientes = 0;       // still waiting after the batch
    QStringList rechazos;     // each refusal told: batch, document, the office's code and text
    QString motivo;           // why some are still waiting ("" when none is)
};

// Makes and sends a batch of the waiting records: of tickets (true) or of
// invoices (false). With no record waiting nothing is made. Throws
// (kErrorTbai) when the batch cannot be made: no company year or tax
// number, no certificate, a model 140 without a valid activity heading, a
// batch of the same second. A submission that is not accepted does not
// throw: the result says which records the office refused and why the rest
// still wait.
ResultadoLroe prepararLore(dao::Database& bd, bool tickets, const firma::LibreriaFirma& libreria);

// Sends the waiting records as one batch, each submission in turn: writes its
// folders and its "Envio" file, posts it with the certificate, writes the
// answer into "Respuesta", marks the records the office accepted or refused
// and moves the accepted ones' record files into the batch's "xml". Stops
// at the first submission that gets no answer; the rest stay waiting.
ResultadoLroe enviarLore(dao::Database& bd, bool tickets, const DatosEnvioLore& datos,
                         const firma::LibreriaFirma& libreria);

// The folder of the batches of a kind: CarpetaTbai + "/Lore/Tickets" or
// "/Lore/Facturas".
QString CarpetaLotesLroe(const dao::Database& bd, bool tickets);
// The name of the request file of a batch of that model.
QString FicheroEnvioLroe(const QString& modelo);

// Runs a batch and tells the user, with the standard error box, what the
// office refused and what keeps records waiting; with `avisar`, also that
// nothing was waiting or how many records the office accepted. Never throws.
ResultadoLroe EjecutarLoteLroe(dao::Database& bd, bool tickets, const firma::LibreriaFirma& libreria, bool avisar);

// The service the cash closing and the sales invoice window call: a batch
// of the open company, its failures shown with the standard error box.
class ServicioLroeEmpresa : public ServicioLroe {
public:
    void prepararLore(bool tickets) override;
    firma::LibreriaFirma libreria;
};

// Registers the company's LROE service as the one in place.
void RegistrarLroe();

} // namespace brv
