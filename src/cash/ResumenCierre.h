#pragma once
// The summary of a cash closing sent to someone away from the till: a short
// text message through the SMS gateway and an HTML mail from the account of
// the user named in the settings. Both carry the figures of the closing as
// the closing window shows them: date and time, total, counted cash, cash
// and card tickets, the till's change fund and the employee.
//
// The closing run sends them once the closing is stored, never before; the
// window's "SMS" button sends the message at any time. The gateway is
// reached at its configured HTTPS address with the certificate checked; the
// gateway's password and the mail account's password are kept sealed
// (core/Secretos.h), opened only to make the request, and never logged or
// shown. "Mensaje Enviado" is said only when the gateway accepted it. Every
// value put into the mail's HTML is escaped.

#include "cash/CierreCaja.h"
#include "platform/net/Correo.h"
#include "printing/TextosHtml.h" // EscaparHtml

#include <QString>
#include <QUrl>

#include <optional>

namespace brv {

// The figures of the summary, resolved once from the computed closing.
struct DatosResumenCierre {
    qint32 caja = 0;
    QString fecha;            // the closing date as the window shows it
    // Display texts of the window's labels.
    QString textoTotal;       // the closing total (beside "Total:")
    QString textoEfectivo;    // the cash tickets
    QString textoTarjeta;     // the card tickets
    QString rotuloEfectivo;   // "N Tickets Efectivo:"
    QString rotuloTarjeta;    // "N Tickets Tarjeta:"
    QString importeCaja;      // the counted cash as typed (the run has made a non-number "0")
    QString empleado;
    // Values for the mail.
    double efectivo = 0, tarjeta = 0;
    std::optional<double> contado; // the counted cash, when it is a number
    int decimales = 2;             // of the main currency
};
DatosResumenCierre DatosResumen(const ResultadoCierreCaja& r, const AjustesImportes& ajustes, bool dual,
                                const QString& txtImporteCaja, const QString& txtEmpleado);

// ---- SMS ------------------------------------------------------------------

// The gateway account: Opciones\UsuarioSMS, RemitenteSMS, DestinoSMS and the
// gateway's address Opciones\ServidorSMS ("https://host[:port]"). The
// password is not kept here: it is opened from the sealed store only while
// the request is made.
struct CuentaSms {
    QString servidor, usuario, remitente, destino;
};
CuentaSms LeerCuentaSms();

// "Cierre Caja <date>/<time> importe caja: <total> recuento cajón: <counted>
// Efectivo: <cash> Tarjeta: <card> por: <employee>", with the time of day as
// hh:mm:ss; nothing converted, rounded or cut.
QString TextoSmsCierre(const DatosResumenCierre& d, const QTime& hora);
// The gateway request: "/APIv2/sendsms.php" on the account's address with
// username, password, remitente, mensaje and destino in that order, each
// value percent-encoded whole (UTF-8). Invalid when the address is not a
// web address.
QUrl UrlSmsCierre(const CuentaSms& cuenta, const QString& contrasena, const QString& mensaje);

struct ResultadoEnvioResumen {
    bool enviado = false;
    QString descripcion; // why not, never holding a credential
};
// Sends the message of these figures now and tells the user: "Mensaje
// Enviado" when the gateway accepted it, the reason otherwise.
ResultadoEnvioResumen EnviarSmsCierre(const DatosResumenCierre& d);

// ---- Mail -----------------------------------------------------------------

// The account of the user named by OpcionesTPV\UsuarioDelCorreo in the
// users database: server, port, log-in, sender (its user name) and the
// receiver (its address). Nothing, with the reason, when there is no such
// user or its account is incomplete.
struct CuentaCorreoCierre {
    net::CuentaCorreo cuenta;
    QString remitente, destinatario;
};
std::optional<CuentaCorreoCierre> LeerCuentaCorreoCierre(QString& motivo);

// An amount of the mail: two decimals grouped in thousands, "&nbsp;" and the
// currency text (escaped).
QString ImporteCorreoCierre(double importe, const QString& moneda);

// The company as the mail shows it.
struct EmpresaResumen {
    QString nombre, razonSocial, domicilio, provincia;
};

// Subject "Cierre de caja - <name> - <business name>" and the HTML document,
// every value escaped; `cambio` is the till's change fund.
net::MensajeCorreo CorreoCierre(const DatosResumenCierre& d, const EmpresaResumen& empresa, double cambio,
                                const QString& moneda, const QTime& hora);

// Gathers the change fund of the till, the company and the currency, and
// sends the mail through the configured account. The result says whether it
// went; no box is shown.
ResultadoEnvioResumen EnviarCorreoCierre(dao::Database& bd, const DatosResumenCierre& d);

} // namespace brv
