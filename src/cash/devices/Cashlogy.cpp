/*
 * Drives a cash machine over one TCP link with short text commands and books the cash it reports.
 * EnviarComandoCashlogy sends a command, remembers its letter and starts a wait; arriving bytes
 * pass from alLlegar through the reply cutter to entregar, which publishes the status and then
 * calls ProcesarRespuestaCashlogy. The remembered letter decides how many fields a reply should
 * have and how it is treated, so there is room for one pending command at a time. Host, timings
 * and protocol state are process-wide statics.
 */
#include "cash/devices/Cashlogy.h"

#include "core/Dialogos.h"
#include "core/LimitesValores.h"
#include "core/ModBasedatos.h"
#include "core/ModGlobales.h"
#include "core/ModNumeracion.h"
#include "core/Reloj.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "platform/settings/Configuracion.h"

#include <QFileInfo>
#include <QProcess>

#include <memory>

namespace brv {

namespace {

std::unique_ptr<fmCashLogy>& host()
{
    static std::unique_ptr<fmCashLogy> h;
    return h;
}

TiemposCashlogy& tiempos()
{
    static TiemposCashlogy t;
    return t;
}

} // namespace

// The state of the protocol, one set per process.
struct EstadoCashlogy {
    QString ultimoComando;   // letter of the command waiting for its reply
    bool cerrando = false;   // the link is being ended: no reconnection
    bool conectadoAlgunaVez = false;
    qint64 importeCobro = 0; // cents of the last charge
    bool cobroSinRespuesta = false; // the last charge's wait ran out
    int intentos = 0;        // failed connection attempts in a row
};

namespace {

EstadoCashlogy& estado()
{
    static EstadoCashlogy e;
    return e;
}

// Picks the reply wait by command letter. Only I, C and E have waits of their own; G, F, H and A
// share gestionMs, 180 seconds by default.
int esperaDe(const QString& letra)
{
    const TiemposCashlogy& t = tiempos();
    if (letra == QLatin1String("I"))
        return t.inicioMs;
    if (letra == QLatin1String("C"))
        return t.cobroMs;
    if (letra == QLatin1String("E"))
        return t.cierreEnlaceMs;
    return t.gestionMs;
}

void mensaje(const QString& texto)
{
    Mensaje(texto, Botones::Aceptar, Icono::Ninguno);
}

// The most cents a reply field or a charge may carry: the program's bound
// of an amount. Every amount the handling works with is at most this, so
// that no sum or difference of them can overflow.
constexpr qint64 kCentimosMaximos = qint64(kImporteMaximo) * 100;

// An amount of cents in a reply field: a whole number of digits alone, from
// 0 to kCentimosMaximos. Nothing for a missing field, a sign, a fraction,
// letters or a number past the bound.
std::optional<qint64> centimos(const QStringList& campos, int i)
{
    if (i >= campos.size())
        return std::nullopt;
    const QString t = campos[i].trimmed();
    // At most 12 digits are read, leading zeros included, so v cannot overflow before it is
    // compared with kCentimosMaximos. For example "1250" builds 1, 12, 125, 1250, while "12.50"
    // and "-5" give nothing.
    if (t.isEmpty() || t.size() > 12)
        return std::nullopt;
    qint64 v = 0;
    for (const QChar c : t) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        v = v * 10 + (c.unicode() - '0');
    }
    if (v > kCentimosMaximos)
        return std::nullopt;
    return v;
}

// A reply whose amounts cannot be cents: written to the link's log and to
// the action log, and told to the cashier; nothing is booked for it.
void respuestaNoValida(const QString& texto)
{
    if (fmCashLogy::cargada())
        fmCashLogy::instancia().anotar(QStringLiteral("*** Respuesta no válida: ") + texto);
    // A failing action log must not keep the cashier from seeing the message below, so its
    // exception ends as a warning.
    try {
        EscribirLog(QStringLiteral("Cashlogy"), QStringLiteral("Respuesta no válida:"), texto);
    } catch (const std::exception& e) {
        qWarning("Cashlogy, registro de una respuesta no válida: %s", e.what());
    }
    Mensaje(QStringLiteral("El cajón ha dado una respuesta no válida (") + texto
                + QStringLiteral("): no se ha anotado nada. Compruebe el efectivo del cajón."),
            Botones::Aceptar, Icono::Exclamacion);
}

QString importeTotales(qint64 cent)
{
    return FormatearValor(double(cent) / 100.0, 5);
}

// One row of cash taken in by the machine, numbered by the numbering
// service inside its own transaction. A till that is not set books to 0.
void anotarIngreso(dao::Database& bd, qint64 cent, const QString& causante)
{
    const QString caja = LeerConfiguracion(QStringLiteral("Tickets"), QStringLiteral("UltimaCaja")).trimmed();
    bool ok = false;
    const qint32 numeroCaja = caja.toInt(&ok);
    // The lambda fills the row while TomarNumeroDocumento takes care of the number; 1250 cents are
    // stored as 12.5, dated today at midnight. An exception is left for the caller to report.
    TomarNumeroDocumento(bd, QStringLiteral("Ingresos"), [&](dao::Recordset& rs) {
        rs.setValue(QStringLiteral("Fecha"), QDateTime(Hoy(), QTime(0, 0)));
        // In the main currency: a row without its currency would be
        // converted again by every figure that reads it.
        rs.setValue(QStringLiteral("Moneda"), MonedaPrincipal);
        rs.setValue(QStringLiteral("Importe"), double(cent) / 100.0);
        rs.setValue(QStringLiteral("Caja"), ok ? numeroCaja : 0);
        rs.setValue(QStringLiteral("Causante"), causante);
    });
}

} // namespace

void FijarTiemposCashlogy(const TiemposCashlogy& t)
{
    tiempos() = t;
}

const TiemposCashlogy& Tiempos()
{
    return tiempos();
}

// ------------------------------------------------------------ reply cutting

int CamposRespuesta(const QString& letra)
{
    // The counts include the status: "#0#2.1#" has two fields. Any other letter, and also no
    // pending command, counts one.
    if (letra == QLatin1String("I") || letra == QLatin1String("A"))
        return 2;
    if (letra == QLatin1String("C"))
        return 5;
    return 1;
}

std::optional<QString> CortadorRespuestas::siguiente(int campos)
{
    if (buffer_.isEmpty() || buffer_[0] != '#')
        return std::nullopt;
    int vistos = 0;
    // With two fields expected, "#0#" has only one closed field and stays in the buffer, while
    // "#0#2.1#" is cut at its last mark. In "#0##1#" the double mark cuts "#0#" at once, whatever
    // the expected count, and leaves "#1#" for the next call.
    for (qsizetype i = 1; i < buffer_.size(); ++i) {
        if (buffer_[i] != '#')
            continue;
        ++vistos;
        const bool ultimo = i + 1 == buffer_.size();
        // "##": this reply ends and the next begins. Fields beyond those
        // expected still belong to this reply, since every reply starts
        // with "#".
        if ((!ultimo && buffer_[i + 1] == '#') || (ultimo && vistos >= campos)) {
            const QString r = QString::fromLatin1(buffer_.left(i + 1));
            buffer_.remove(0, i + 1);
            return r;
        }
    }
    return std::nullopt;
}

std::optional<QString> CortadorRespuestas::resto()
{
    if (buffer_.isEmpty())
        return std::nullopt;
    const QString r = QString::fromLatin1(buffer_);
    buffer_.clear();
    return r;
}

// ------------------------------------------------------------ hidden host

fmCashLogy& fmCashLogy::instancia()
{
    if (!host())
        host().reset(new fmCashLogy());
    return *host();
}

bool fmCashLogy::cargada()
{
    return host() != nullptr;
}

void fmCashLogy::Descargar()
{
    // State and ready flag live outside the host, so they are reset with it; otherwise a pending
    // command or a closing link would carry over to the next host. The timings stay as they were
    // set.
    host().reset();
    estado() = EstadoCashlogy{};
    CashlogyPreparado = false;
}

fmCashLogy::fmCashLogy()
{
    silencio_.setSingleShot(true);
    esperaRespuesta.setSingleShot(true);
    esperaReconexion.setSingleShot(true);
    connect(&Winsock1, &EnlaceTcp::conectado, this, &fmCashLogy::alConectar);
    connect(&Winsock1, &EnlaceTcp::datos, this, &fmCashLogy::alLlegar);
    connect(&Winsock1, &EnlaceTcp::cerrado, this, &fmCashLogy::alCerrar);
    connect(&Winsock1, &EnlaceTcp::error, this,
            [this](const QString& d) { anotar(QStringLiteral("*** Error : ") + d); });
    // A reply with fewer fields than expected can stay uncut in siguiente; once silencioMs pass
    // without more bytes, the remainder is delivered as it stands.
    connect(&silencio_, &QTimer::timeout, this, [this] {
        if (auto r = cortador_.resto())
            entregar(*r);
    });
    connect(&esperaRespuesta, &QTimer::timeout, this, &fmCashLogy::sinRespuesta);
    connect(&esperaReconexion, &QTimer::timeout, this, [] { ConectarCashlogy(); });
}

void fmCashLogy::anotar(const QString& linea)
{
    txtLog += linea + QStringLiteral("\r\n");
    // The log keeps the latest part only.
    constexpr int limite = 64 * 1024;
    // Cutting to half the limit leaves room for further lines before the next cut; the oldest line
    // kept may be a partial one.
    if (txtLog.size() > limite)
        txtLog = txtLog.right(limite / 2);
}

void fmCashLogy::publicar(const QString& estadoTexto)
{
    txtRespuesta = estadoTexto;
    emit respuesta(estadoTexto);
}

void fmCashLogy::bntConnect_Click()
{
    txtIP = LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("IpcashLogy"));
    txtPort = LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("PuertocashLogy"));
    if (txtIP.isEmpty() || txtPort.isEmpty())
        mensaje(QStringLiteral(" No esta configurado el Cajón"));
    if (Winsock1.estado() == EnlaceTcp::Estado::Cerrado)
        ConectarCashlogy();
}

void fmCashLogy::CerrarCashlogy_Click()
{
    CerrarEnlaceCashlogy();
}

void fmCashLogy::alConectar()
{
    // An opened link ends the run of failures, so the next loss starts again with the shortest
    // pause and the full number of attempts. Bytes of the previous link are dropped before the
    // start command goes out, so that they cannot be taken for its reply.
    estado().intentos = 0;
    estado().conectadoAlgunaVez = true;
    txtLog.clear();
    anotar(QStringLiteral("Conectado a ") + Winsock1.direccionRemota());
    cortador_.vaciar();
    EnviarInicioCashlogy();
}

void fmCashLogy::alLlegar(const QByteArray& bytes)
{
    cortador_.anadir(bytes);
    // The expected count is asked anew on each turn, since entregar may have cleared or changed
    // the pending letter. One chunk may hold several replies or part of one.
    while (auto r = cortador_.siguiente(CamposRespuesta(estado().ultimoComando)))
        entregar(*r);
    if (!cortador_.vacio())
        silencio_.start(tiempos().silencioMs);
}

void fmCashLogy::entregar(const QString& reply)
{
    if (reply.isEmpty())
        return;
    const QStringList campos = reply.split(QLatin1Char('#'));
    anotar(QStringLiteral("Servidor : ") + reply);
    // The status first, then the handling: a caller's wait may end at once.
    const QString estadoTexto = campos.size() > 1 ? campos[1] : reply;
    // A busy answer is not final: the wait keeps running and the command stays pending for the
    // reply still to come.
    const bool ocupado = reply == QLatin1String("#ER:BUSY#");
    if (!ocupado)
        esperaRespuesta.stop();
    publicar(estadoTexto);
    ProcesarRespuestaCashlogy(reply);
}

void fmCashLogy::sinRespuesta()
{
    EstadoCashlogy& e = estado();
    anotar(QStringLiteral("*** Sin respuesta al comando ") + e.ultimoComando);
    // A charge stays pending: its reply, however late, still books the cash.
    if (e.ultimoComando == QLatin1String("C"))
        e.cobroSinRespuesta = true;
    else
        e.ultimoComando.clear();
    publicar(EstadoSinRespuesta);
}

void fmCashLogy::alCerrar()
{
    EstadoCashlogy& e = estado();
    esperaRespuesta.stop();
    silencio_.stop();
    cortador_.vaciar();
    CashlogyPreparado = false;
    // The letter is copied and cleared before anything is published, so a listener that reacts at
    // once does not find the lost command still pending.
    const QString pendiente = e.ultimoComando;
    e.ultimoComando.clear();
    if (!pendiente.isEmpty() && pendiente != QLatin1String("E")) {
        publicar(EstadoEnlacePerdido);
        if (pendiente == QLatin1String("C"))
            mensaje(QStringLiteral("Se ha perdido la conexión con el cajón durante el cobro. "
                                   "Compruebe en el cajón si el cobro se completó."));
    }
    if (!ReconectarCashlogy()) {
        Winsock1.cerrar();
        anotar(QStringLiteral("*** Desconectado"));
    }
}

// ------------------------------------------------------------ routines

void ConectarCashlogy()
{
    fmCashLogy& f = fmCashLogy::instancia();
    bool ok = false;
    const uint puerto = f.txtPort.trimmed().toUInt(&ok);
    // The upper bound matters because the port is cast to quint16 below: 65536 would become 0.
    if (!ok || puerto == 0 || puerto > 65535) {
        Mensaje(QStringLiteral("Error : El puerto \"%1\" no es un número de puerto válido.").arg(f.txtPort),
                Botones::Aceptar, Icono::Critico);
        return;
    }
    const QString conector = LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ConectorCashlogy")).trimmed();
    if (!conector.isEmpty()) {
        // The connector gets an empty argument list and is started detached, so it is not waited
        // for. Automatic reconnections come through here too and start it each time.
        if (!QFileInfo(conector).isExecutable() || !QProcess::startDetached(conector, {})) {
            Mensaje(QStringLiteral("Error : No se puede iniciar el conector del cajón: ") + conector,
                    Botones::Aceptar, Icono::Critico);
            return;
        }
    }
    f.Winsock1.conectar(f.txtIP, quint16(puerto));
}

bool EnviarComandoCashlogy(const QString& comando)
{
    if (!fmCashLogy::cargada())
        return false;
    fmCashLogy& f = fmCashLogy::instancia();
    if (f.Winsock1.estado() != EnlaceTcp::Estado::Conectado)
        return false;
    // The old status is emptied before sending, so a caller polling txtRespuesta cannot mistake it
    // for the new reply.
    f.txtRespuesta.clear();
    QString sinMarcas = comando;
    // Removing the marks puts the letter first: "#F#1#" becomes "F1" and gives F. It is recorded
    // before the bytes go out, because cutting and handling the reply depend on it.
    sinMarcas.remove(QLatin1Char('#'));
    EstadoCashlogy& e = estado();
    e.ultimoComando = sinMarcas.left(1);
    e.cobroSinRespuesta = false;
    if (!f.Winsock1.enviar(comando.toLatin1()))
        return false;
    f.esperaRespuesta.start(esperaDe(e.ultimoComando));
    return true;
}

void EnviarInicioCashlogy()
{
    EnviarComandoCashlogy(QStringLiteral("#I#"));
}

void CerrarEnlaceCashlogy()
{
    if (!fmCashLogy::cargada() || fmCashLogy::instancia().Winsock1.estado() == EnlaceTcp::Estado::Cerrado)
        return;
    // Set before E is sent, so that ReconectarCashlogy refuses a new attempt when the link closes;
    // an attempt already scheduled is stopped as well.
    estado().cerrando = true;
    fmCashLogy::instancia().esperaReconexion.stop();
    EnviarComandoCashlogy(QStringLiteral("#E#"));
}

void EnviarGestionCompletaCashlogy()
{
    EnviarComandoCashlogy(QStringLiteral("#G#1#1#1#1#1#1#1#1#1#1#1#1#1#"));
}

void EnviarGestionReducidaCashlogy()
{
    EnviarComandoCashlogy(QStringLiteral("#G#1#1#1#1#0#0#0#0#0#0#0#1#0#"));
}

void EnviarCierreCashlogy()
{
    EnviarComandoCashlogy(QStringLiteral("#F#1#"));
}

bool CobrarCashlogy(const QString& PrimerCampo, const QString& SegundoCampo, qint64 ImporteCentimos)
{
    if (ImporteCentimos <= 0 || ImporteCentimos > kCentimosMaximos)
        return false;
    // Kept because an error reply to this charge is measured against it to find the change still
    // owed.
    estado().importeCobro = ImporteCentimos;
    // All three values go into one arg call, which replaces them in a single pass, so a "%1"
    // inside a field stays plain text. A charge of 12.50 sends 1250 as its third value.
    return EnviarComandoCashlogy(QStringLiteral("#C#%1#%2#%3#0#0#0#0#0#1#0#0#")
                                     .arg(PrimerCampo, SegundoCampo, QString::number(ImporteCentimos)));
}

void EnviarCambioCashlogy()
{
    EnviarComandoCashlogy(QStringLiteral("#H#1#"));
}

void EnviarIngresoCashlogy()
{
    EnviarComandoCashlogy(QStringLiteral("#A#1#"));
}

bool ReconectarCashlogy()
{
    EstadoCashlogy& e = estado();
    const TiemposCashlogy& t = tiempos();
    if (e.cerrando || e.intentos >= t.intentosReconexion)
        return false;
    // With the default timings the pauses are 1, 2, 4, 8 and 16 seconds, then 30 for the sixth to
    // eighth attempt, since 1000 << 5 is 32000 and gets capped. The shift stops at 20 and is done
    // in 64 bits, so a higher attempt limit cannot overflow it.
    const int pausa = int(std::min<qint64>(qint64(t.reconexionMs) << std::min(e.intentos, 20), t.reconexionMaxMs));
    ++e.intentos;
    fmCashLogy::instancia().esperaReconexion.start(pausa);
    return true;
}

QString UltimoComandoCashlogy()
{
    return estado().ultimoComando;
}

void ProcesarRespuestaCashlogy(const QString& texto)
{
    EstadoCashlogy& e = estado();
    if (texto == QLatin1String("#ER:BUSY#"))
        return;
    std::optional<dao::Database> bd;
    // Opened on first use, so replies that book nothing do not touch the database. As base() runs
    // inside the try of apuntar, a failure to open is reported like a failure to write.
    auto base = [&]() -> dao::Database& {
        if (!bd) {
            bool exclusivo = false;
            bd = abrirBaseDatos(FicheroEmpresa, exclusivo);
        }
        return *bd;
    };
    const QStringList campos = texto.split(QLatin1Char('#'));
    const QString estadoTexto = campos.value(1);
    const QString letra = e.ultimoComando;
    // Reports a standard exception instead of passing it on, so the handling continues: the manual
    // change is still worked out and the pending letter still cleared.
    auto apuntar = [&](qint64 cent, const QString& causa) {
        try {
            anotarIngreso(base(), cent, causa);
        } catch (const std::exception& ex) {
            RegistrarFallo(QStringLiteral("Cashlogy"), QStringLiteral("Ingreso de %1 céntimos sin anotar").arg(cent), ex);
            Mensaje(QStringLiteral("No se ha podido anotar el ingreso de ") + importeTotales(cent) +
                        QStringLiteral(" € del cajón: ") + DescripcionError(ex),
                    Botones::Aceptar, Icono::Critico);
        }
    };
    if (letra == QLatin1String("I")) {
        bool ok = false;
        const double n = estadoTexto.trimmed().toDouble(&ok);
        if (ok && n == 0) {
            CashlogyPreparado = true;
            mensaje(QStringLiteral("Conectado con exito al cajon version: ") + campos.value(2));
        }
    } else if (letra == QLatin1String("A")) {
        if (campos.value(2) == QLatin1String("0"))
            return; // the cash-in goes on: the command stays pending
        if (const auto cent = centimos(campos, 2)) {
            mensaje(QStringLiteral("Ingresado: ") + importeTotales(*cent) + QStringLiteral(" €"));
            apuntar(*cent, QStringLiteral("ingreso en cashlogy"));
        } else {
            respuestaNoValida(texto);
        }
    } else if (letra == QLatin1String("C")) {
        if (estadoTexto == QLatin1String("ER:GENERIC")) {
            // The three amounts are read before anything is booked: one
            // that is no amount makes the whole reply unusable.
            const auto entregado = centimos(campos, 2);
            const auto devuelto = centimos(campos, 3);
            const auto tomado = centimos(campos, 5);
            if (!entregado || !devuelto || !tomado) {
                respuestaNoValida(texto);
                e.cobroSinRespuesta = false;
                e.ultimoComando.clear();
                return;
            }
            // For a charge of 1000, "#ER:GENERIC#2000#500#0#300#" books 3.00 from the fifth field;
            // the fourth is not read. The difference is 2000 - 500 - 1000 = 500, so the cashier is
            // told to return 5.00 by hand.
            if (*tomado != 0)
                apuntar(*tomado, QStringLiteral("ingreso en cashlogy cambio cobrar"));
            {
                // Each term is at most kCentimosMaximos: no overflow.
                const qint64 diferencia = *entregado - *devuelto - e.importeCobro;
                if (diferencia > 0)
                    MensajeDevolucionCashlogy = QStringLiteral("Se tiene que devolver Manualmente ") +
                                                FormatearValor(double(diferencia) / 100.0, MonedaPrincipal == 1 ? 1 : 2) + QStringLiteral(" €");
            }
        } else if (e.cobroSinRespuesta &&
                   (estadoTexto == QLatin1String("0") || estadoTexto == QLatin1String("WR:LEVEL"))) {
            // The waiting caller gave up before this reply: the cashier must
            // know the machine did take the charge.
            mensaje(QStringLiteral("El cajón ha completado un cobro de ") + importeTotales(e.importeCobro) +
                    QStringLiteral(" € después de agotarse la espera. Compruebe el cobro del ticket."));
        }
        e.cobroSinRespuesta = false;
    } else if (letra != QLatin1String("E")) {
        if (estadoTexto == QLatin1String("0") || estadoTexto == QLatin1String("WR:LEVEL"))
            mensaje(QStringLiteral("proceso correcto"));
    }
    e.ultimoComando.clear();
}

} // namespace brv
