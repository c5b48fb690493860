#pragma once
// Taking cash through a CashGuard machine: the hidden host frmCashGuard
// keeps the connection settings, takes the caller's payment data and
// receives the machine's events; the routines wrap the control's calls and
// report their failures.

#include "platform/devices/CashGuard.h"

#include <QString>

#include <memory>

namespace brv {

// The amount, in cents, of the machine's last amount event. Set back to 0
// before each charge, so a charge never reads the amount of the one before.
inline qint32 ImporteCashGuard = 0;

// Starts the machine and logs the cashier in; false (after a message) when
// either fails. The log-in is not tried after a failed start.
bool iniciarCashGuard(const QString& puerto, const QString& caja, const QString& cajero, ControlCashGuard& control);
// Asks the machine for an amount (negative: pays it out). False after a message.
bool CobrarCashGuard(qint32 centimos, const QString& numero, ControlCashGuard& control, const QString& mensaje);
bool CerrarSesionCashGuard(ControlCashGuard& control);
bool ReiniciarCashGuard(ControlCashGuard& control);
// The error box of these routines.
void MostrarErrorCashGuard(const ErrorCashGuard& error);

class frmCashGuard {
public:
    // Loads the host: the settings fill the connection fields. Without a
    // control given, the one of this platform is used.
    explicit frmCashGuard(std::unique_ptr<ControlCashGuard> control = nullptr);

    QString txtPort, txtWsid, txtCsid;
    QString TxtDeuda = QStringLiteral("0");
    QString txtNumFactura;
    QString txtMensaje;
    QString txtDineroCajon = QStringLiteral("0");

    bool cmdIniciarOcx_Click();
    // Charges (or pays out) TxtDeuda cents; empties txtMensaje afterwards.
    bool cmdPagar_Click();
    bool cmdSalirOcx_Click();

    ControlCashGuard& CashGuardcontrol1() { return *control_; }

    // At most this many restarts in a row after machine errors; a
    // successful charge or amount event starts the count again.
    static constexpr int ReiniciosSeguidos = 2;

private:
    void alImporte(qint32 centimos);
    void alError(qint32 codigo, const QString& texto);

    std::unique_ptr<ControlCashGuard> control_;
    int reinicios_ = 0;
    bool atendiendoError_ = false;
};

// The host that the point of sale charges through, one for the whole run:
// created on the control of this platform when first asked for.
frmCashGuard& CashGuardCompartido();
// Puts another host in its place (tests put one on a simulator); nullptr
// goes back to a host on the control of this platform at the next call.
void FijarCashGuardCompartido(std::unique_ptr<frmCashGuard> host);

} // namespace brv
