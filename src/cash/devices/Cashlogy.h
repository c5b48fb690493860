#pragma once
// The link to a Cashlogy cash-recycling machine, reached through its
// vendor's connector program on the same computer over one TCP connection
// in short text commands framed by "#".
//
// fmCashLogy is the hidden host of the link: address and port, the status
// of the last reply (txtRespuesta) and a log. The routines below start the
// connector, open and end the link, send every command and act on every
// reply. A caller that waits for a command empties txtRespuesta, sends, and
// then either reads it on a timer of its own or listens to respuesta().
//
// Beyond the statuses the machine answers, the link itself writes two into
// txtRespuesta: EstadoSinRespuesta when a command got no reply in its time,
// and EstadoEnlacePerdido when the link closed while a command waited.

#include "platform/net/EnlaceTcp.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>

namespace brv {

// True once the machine answered the start command with 0; a lost link sets
// it back to false until the machine answers again.
inline bool CashlogyPreparado = false;
// The text that tells the cashier to give change by hand after a charge
// that ended in error; the ticket screen shows it once and empties it.
inline QString MensajeDevolucionCashlogy;

inline const QString EstadoSinRespuesta = QStringLiteral("ER:SINRESPUESTA");
inline const QString EstadoEnlacePerdido = QStringLiteral("ER:DESCONECTADO");

// How long the link waits. Each command waits for its reply (a charge waits
// while the customer feeds the machine); a reply that stops short of its
// fields is taken as it is after a short quiet; a lost link is reopened
// after a pause that doubles with each failed attempt, up to a limit of
// attempts.
struct TiemposCashlogy {
    int inicioMs = 20000;
    int cobroMs = 300000;
    int gestionMs = 180000;
    int cierreEnlaceMs = 5000;
    int silencioMs = 150;
    int reconexionMs = 1000;
    int reconexionMaxMs = 30000;
    int intentosReconexion = 8;
};
void FijarTiemposCashlogy(const TiemposCashlogy& tiempos);
const TiemposCashlogy& Tiempos();

// Cuts whole replies out of the stream that arrives. A reply starts with
// "#" and has the number of fields its command answers (status first); it
// also ends where an empty field shows that the next reply begins ("##").
class CortadorRespuestas {
public:
    void anadir(const QByteArray& bytes) { buffer_ += bytes; }
    // The next whole reply for a command that answers `campos` fields.
    std::optional<QString> siguiente(int campos);
    // Whatever is left, taken as one reply (after a quiet on the link).
    std::optional<QString> resto();
    void vaciar() { buffer_.clear(); }
    bool vacio() const { return buffer_.isEmpty(); }

private:
    QByteArray buffer_;
};

// The fields a reply to a command carries after its first "#".
int CamposRespuesta(const QString& letra);

class fmCashLogy : public QObject {
    Q_OBJECT
public:
    static fmCashLogy& instancia();
    static bool cargada();
    // Closes the link and forgets the host (tests start each case afresh).
    static void Descargar();

    QString txtIP = QStringLiteral("127.0.0.1");
    QString txtPort = QStringLiteral("8092");
    QString txtRespuesta;
    QString txtLog;
    EnlaceTcp Winsock1;

    // Loads address and port from the settings and connects when closed.
    void bntConnect_Click();
    // Ends the link.
    void CerrarCashlogy_Click();

    // Sets txtRespuesta and tells the listeners.
    void publicar(const QString& estado);
    // Adds a line to txtLog, which keeps its latest part only.
    void anotar(const QString& linea);

    // The wait for the pending command's reply, and for the next attempt.
    QTimer esperaRespuesta;
    QTimer esperaReconexion;

signals:
    // A reply's status (or one of the link's own) reached txtRespuesta.
    void respuesta(const QString& estado);

private:
    fmCashLogy();
    void alConectar();
    void alLlegar(const QByteArray& bytes);
    void alCerrar();
    void entregar(const QString& reply);
    void sinRespuesta();

    CortadorRespuestas cortador_;
    QTimer silencio_;
};

// Starts the connector (the setting Opciones\ConectorCashlogy, a program run
// without a shell; nothing is started when it is empty) and opens the link.
void ConectarCashlogy();
// Sends a command when the link is open; dropped otherwise. False when it
// was dropped.
bool EnviarComandoCashlogy(const QString& comando);
void EnviarInicioCashlogy();
void CerrarEnlaceCashlogy();
void EnviarGestionCompletaCashlogy();
void EnviarGestionReducidaCashlogy();
void EnviarCierreCashlogy();
// A charge of the whole amount in cents; an amount of 0 or less, or past
// the program's bound of an amount, is refused with false and nothing is
// sent.
bool CobrarCashlogy(const QString& PrimerCampo, const QString& SegundoCampo, qint64 ImporteCentimos);
void EnviarCambioCashlogy();
void EnviarIngresoCashlogy();
// Schedules the next connection attempt; false when the link is being
// ended or the attempts ran out.
bool ReconectarCashlogy();
// Acts on one whole reply. An amount field the reply's case reads must be a
// whole number of cents from 0 to the program's bound of an amount; a reply
// with any other is not valid: it is logged and told to the cashier, and
// nothing is booked for it.
void ProcesarRespuestaCashlogy(const QString& texto);
// The letter of the command waiting for its reply ("" for none).
QString UltimoComandoCashlogy();

} // namespace brv
