/*
 * Charges and pays out through a cash machine's control and turns its failures into message boxes.
 * The routines run each control call inside llamar, so callers get true or false instead of an
 * exception. A charge only starts the operation: the amount comes back through the alImporte
 * event, which fills ImporteCashGuard, and machine errors come through alError, which restarts the
 * machine a limited number of times. One shared host serves the whole run.
 */
#include "cash/devices/ModCashGuard.h"

#include "core/Dialogos.h"
#include "core/Reloj.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "platform/settings/Configuracion.h"

#include <QLocale>

#include <cmath>

namespace brv {

namespace {

// Stands in the result text until a call writes its own, so a failure message is not left with an
// empty reason.
const QString NoRealizado = QStringLiteral("Not performed");

template <typename F>
bool llamar(F&& f)
{
    try {
        f();
        return true;
    } catch (const ErrorCashGuard& e) {
        // Kept apart from the general handler below so that the control's own number and origin
        // reach the message; other exceptions are shown with number 0.
        MostrarErrorCashGuard(e);
    } catch (const std::exception& e) {
        MostrarErrorCashGuard(ErrorCashGuard(0, DescripcionError(e), QStringLiteral("CashGuard")));
    }
    return false;
}

} // namespace

void MostrarErrorCashGuard(const ErrorCashGuard& e)
{
    const QDateTime ahora = Ahora();
    const QLocale l = QLocale::system();
    Mensaje(QStringLiteral("[") + l.toString(ahora.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                l.toString(ahora.time(), QLocale::LongFormat) + QStringLiteral("] Error occured. ") +
                QString::number(e.numero()) + QStringLiteral(": ") + e.descripcion() + QStringLiteral(" (") +
                e.origen() + QLatin1Char(')'),
            Botones::Aceptar, Icono::Critico, QStringLiteral("Error"));
}

bool iniciarCashGuard(const QString& puerto, const QString& caja, const QString& cajero, ControlCashGuard& control)
{
    return llamar([&] {
        QString resultado = NoRealizado;
        // For port COM1 the connection text is "Type:RS232;Name:COM1;". A code other than 0 is
        // thrown, so that it takes the same path to the message as an exception of the control and
        // skips the log-in.
        const int inicio = control.initCG(QStringLiteral("Type:RS232;Name:") + puerto + QLatin1Char(';'), QString(),
                                          resultado);
        if (inicio != 0)
            throw ErrorCashGuard(inicio, QStringLiteral("No se ha podido iniciar la máquina CashGuard: ") + resultado,
                                 QStringLiteral("initCG"));
        // Reset so that a failed log-in does not show the text left by the start.
        resultado = NoRealizado;
        const int acceso = control.loginCG(caja, cajero, resultado);
        if (acceso != 0)
            throw ErrorCashGuard(acceso, QStringLiteral("No se ha podido identificar al cajero en CashGuard: ") +
                                             resultado,
                                 QStringLiteral("loginCG"));
    });
}

bool CobrarCashGuard(qint32 centimos, const QString& numero, ControlCashGuard& control, const QString& mensaje)
{
    return llamar([&] { control.amountDueCG(centimos, numero, 0, mensaje); });
}

bool CerrarSesionCashGuard(ControlCashGuard& control)
{
    return llamar([&] {
        QString resultado = NoRealizado;
        control.logoutCG(resultado);
    });
}

bool ReiniciarCashGuard(ControlCashGuard& control)
{
    return llamar([&] {
        QString resultado = NoRealizado;
        control.resetCG(resultado);
    });
}

frmCashGuard::frmCashGuard(std::unique_ptr<ControlCashGuard> control)
    : control_(control ? std::move(control) : CrearControlCashGuard())
{
    const QString s = QStringLiteral("Opciones");
    txtPort = LeerConfiguracion(s, QStringLiteral("PuertoCashGuard"));
    txtWsid = LeerConfiguracion(s, QStringLiteral("CRIdCashGuard"));
    txtCsid = LeerConfiguracion(s, QStringLiteral("CashierIdCashGuard"));
    // Both callbacks capture this, so the host must stay at its address while the control can
    // raise events; moving it would leave them pointing at the old object.
    control_->alImporte = [this](qint32 c) { alImporte(c); };
    control_->alError = [this](qint32 codigo, const QString& texto) { alError(codigo, texto); };
}

bool frmCashGuard::cmdIniciarOcx_Click()
{
    return iniciarCashGuard(txtPort, txtWsid, txtCsid, *control_);
}

bool frmCashGuard::cmdPagar_Click()
{
    const double deuda = ConvertirTextoADouble(TxtDeuda);
    // Rejects what a qint32 cannot hold before the cast below; the text is already in cents, so
    // "1250" charges 12.50 and "-1250" pays it out.
    if (!std::isfinite(deuda) || std::abs(deuda) > 2147483647.0) {
        Mensaje(QStringLiteral("El importe ") + TxtDeuda + QStringLiteral(" no se puede cobrar con CashGuard."),
                Botones::Aceptar, Icono::Exclamacion);
        return false;
    }
    // Cleared before the call, because an amount event may arrive while it is still running and
    // must not be wiped afterwards.
    ImporteCashGuard = 0;
    txtDineroCajon = QStringLiteral("0");
    const bool bien = CobrarCashGuard(qint32(std::nearbyint(deuda)), txtNumFactura, *control_, txtMensaje);
    txtMensaje.clear();
    if (bien)
        reinicios_ = 0;
    return bien;
}

bool frmCashGuard::cmdSalirOcx_Click()
{
    return CerrarSesionCashGuard(*control_);
}

void frmCashGuard::alImporte(qint32 centimos)
{
    ImporteCashGuard = centimos;
    txtDineroCajon = QString::number(centimos);
    reinicios_ = 0;
}

void frmCashGuard::alError(qint32 codigo, const QString& texto)
{
    Mensaje(QStringLiteral("error: ") + QString::number(codigo) + QLatin1Char('\n') + texto, Botones::Aceptar,
            Icono::Ninguno);
    // An error raised while the previous one is being handled, or one more
    // restart after the limit, is reported only: a machine that keeps
    // failing is not restarted for ever.
    if (atendiendoError_ || reinicios_ >= ReiniciosSeguidos) {
        if (!atendiendoError_)
            Mensaje(QStringLiteral("La máquina CashGuard sigue dando errores; revísela antes de volver a cobrar."),
                    Botones::Aceptar, Icono::Exclamacion);
        return;
    }
    // With a limit of 2, the first two errors in a row each bring a restart and the third only the
    // messages. The flag covers errors raised during the restart itself. Any code but 0 resets the
    // machine, while 0 starts it and logs in again.
    atendiendoError_ = true;
    ++reinicios_;
    if (codigo != 0)
        ReiniciarCashGuard(*control_);
    else
        cmdIniciarOcx_Click();
    atendiendoError_ = false;
}

namespace {
std::unique_ptr<frmCashGuard>& cashGuardCompartido()
{
    static std::unique_ptr<frmCashGuard> host;
    return host;
}
} // namespace

frmCashGuard& CashGuardCompartido()
{
    auto& host = cashGuardCompartido();
    if (!host)
        host = std::make_unique<frmCashGuard>();
    return *host;
}

void FijarCashGuardCompartido(std::unique_ptr<frmCashGuard> host)
{
    // Destroys the previous host together with its control, so a reference obtained earlier from
    // CashGuardCompartido must not be used after this.
    cashGuardCompartido() = std::move(host);
}

} // namespace brv
