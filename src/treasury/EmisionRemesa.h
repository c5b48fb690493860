#pragma once
// A remittance's bank file and the marks of its receipts, so that a receipt
// is debited once, with two workstations remitting at the same time and
// with a program stopped anywhere (killed, the machine switched off):
//
// 1. Its receipts are taken for its file in one immediate transaction,
//    which records the file ("Remesas Bancarias", "En curso") and names it
//    in each receipt ("Numero Remesa"). A receipt that another remittance
//    holds, that a bank file holds already (unless the user has put it back
//    in "Pendiente" since, to collect it again), or that changed since the
//    list the file was built from showed it (its state, amount, account,
//    customer or due date), is refused, naming it, and nothing is written.
// 2. The file is written aside, made durable and renamed into its place in
//    one step, so the name never stands for half a file.
// 3. Its receipts become "Remesa" (one a cash closing counted keeps its
//    state) with the note of the remittance, and the file "Generada", in one
//    transaction.
//
// So after any stop every bank file that exists has all its receipts
// marked with its name, and no later remittance takes them. A remittance
// left "En curso" is settled by the next one: when its file stands whole (as
// its digest says), its receipts are marked as in it; when it does not, the
// remittance is "Interrumpida" and its receipts go to "Remesa" with a note
// saying so, so that they are not sent again before the user has checked
// with the bank; the next remittance tells either, naming the file and its
// receipts. Steps 1 to 3 and the settling run under one lock of the company
// that the system holds for the run alone (CerrojoProceso), so the settling
// never takes another workstation's remittance in progress for a stopped
// one. The question asked afterwards ("¿Desea marcar todos los registros
// como pagados?") decides only between "Pagado" and "Remesa".

#include "platform/dao/Dao.h"
#include "treasury/Remesa.h"

#include <QByteArray>
#include <QDate>
#include <QStringList>

#include <functional>
#include <vector>

namespace brv {

inline const QString kRemesaEnCurso = QStringLiteral("En curso");
inline const QString kRemesaGenerada = QStringLiteral("Generada");
inline const QString kRemesaInterrumpida = QStringLiteral("Interrumpida");

// A remittance whose run stopped before it ended, as the next run settled it.
struct RemesaInterrumpida {
    qint32 numero = 0;
    QString fichero;            // the bank file's full path
    QDate fechaCobro;
    QStringList recibos;        // its receipts' numbers
    bool ficheroEntero = false; // the file stands whole: its receipts are marked as in it
};
// What the user is told about them ("" for none).
QString TextoRemesasInterrumpidas(const std::vector<RemesaInterrumpida>& remesas);

// Settles every remittance left "En curso" by a run that stopped, under
// the company's remittance lock, and gives them. Errors reach the caller.
std::vector<RemesaInterrumpida> RevisarRemesasInterrumpidas(dao::Database& bd);

struct ResultadoRemesa {
    std::vector<RemesaInterrumpida> interrumpidas; // settled before this one was written
    QStringList rechazos; // why receipts could not be taken, one line each: nothing was written
    qint32 numero = 0;    // the remittance written (0: none)
    bool marcada = false; // its receipts are marked; when not, the file stands and the next run marks them
    QString errorMarcas;  // why they could not be marked
};

// Writes `bytes` as the bank file `ruta` of the marked receipts, taken and
// marked as above, the note naming the file as typed (the last part of
// `ruta`) and the collection date. A name the bank folder may not hold (a
// control character among others) is refused with DatoNoValido, naming the
// field, and nothing is written; so is a file that cannot be written, with
// every receipt left as it was.
ResultadoRemesa EmitirRemesa(dao::Database& bd, const ListaRecibosRemesa& marcados, const QByteArray& bytes,
                             const QString& ruta, const QDate& fechaCobro);

// Why a receipt in state `estado` whose "Numero Remesa" is `remesa` goes
// into no other bank file, to follow "Recibo N: ": another run is sending
// it, or a bank file holds it already and the user has not put it back in
// "Pendiente" since, to collect it again. "" when it may go: it names no
// remittance, or it was put back. Every bank file of the program asks
// this, the norm 19 file too. A failed read is thrown.
QString MotivoReciboEnRemesa(dao::Database& bd, const QVariant& remesa, const QString& estado);

// The answer Yes to the question after the file: the receipts of the
// remittance still in "Remesa" become "Pagado"; one a cash closing counted
// keeps its state. In one transaction.
void MarcarRemesaPagada(dao::Database& bd, qint32 remesa);

// The lock file of the company's remittances, beside its database.
QString CerrojoRemesas(dao::Database& bd);

// For tests: called at each stage of EmitirRemesa, where a stop leaves the
// receipts taken and no file yet (Reclamada), or the file in its place and
// its receipts not yet marked (FicheroPuesto). An empty function calls nothing.
enum class EtapaRemesa { Reclamada, FicheroPuesto };
void FijarEtapaRemesa(std::function<void(EtapaRemesa)> etapa);
// For tests: how long a run waits for another that holds the company's
// remittances before it gives up (-1: the program's own wait).
void FijarEsperaRemesas(int milisegundos);

} // namespace brv
