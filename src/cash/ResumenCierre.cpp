/*
 * Sends the summary of a cash closing by SMS and by HTML mail. DatosResumen first gathers the
 * figures both need, as display texts and as numbers; the SMS is built from the texts, while the
 * mail formats the numbers itself. Each channel then reads its account from the settings, builds
 * its message in a function that does no sending, and returns a ResultadoEnvioResumen. Exceptions
 * inside the try block of either sender become the description of that result; the SMS also
 * reports to the user in a box, the mail does not.
 */
#include "cash/ResumenCierre.h"

#include "cash/ModeloCierreCaja.h"
#include "core/CuentaCorreo.h"
#include "core/Dialogos.h"
#include "core/ModGlobales.h"
#include "core/ModUsuarios.h"
#include "core/Reloj.h"
#include "core/Secretos.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "platform/net/ClienteSms.h"
#include "platform/settings/Configuracion.h"

#include <QStringBuilder>

namespace brv {

// The label indexes are tied to the closing window's arrays: 11 is the total, 2 the cash tickets
// and 3 the card tickets, with etiCampo holding captions and etiNombre values. Reading with
// value() gives an empty text for an index that is not there.
DatosResumenCierre DatosResumen(const ResultadoCierreCaja& r, const AjustesImportes& ajustes, bool dual,
                                const QString& txtImporteCaja, const QString& txtEmpleado)
{
    const TextosCierreCaja t = TextosEtiquetasCierre(r, ajustes, dual);
    DatosResumenCierre d;
    d.caja = r.caja;
    d.fecha = r.TxtFecha;
    d.textoTotal = t.etiNombre.value(11);
    d.textoEfectivo = t.etiNombre.value(2);
    d.textoTarjeta = t.etiNombre.value(3);
    d.rotuloEfectivo = t.etiCampo.value(2);
    d.rotuloTarjeta = t.etiCampo.value(3);
    d.importeCaja = txtImporteCaja;
    d.empleado = txtEmpleado;
    d.efectivo = r.cifras.SumaTicketsEfectivo;
    d.tarjeta = r.cifras.SumaTicketsTarjeta;
    // Kept beside the typed text: the SMS repeats what was typed, while the mail needs a number
    // and shows 0 when there is none.
    d.contado = LeerNumeroRegional(txtImporteCaja);
    d.decimales = ajustes.decimalesMoneda(ajustes.MonedaPrincipal);
    return d;
}

// ---- SMS ------------------------------------------------------------------

namespace {
const QString kSeccionSms = QStringLiteral("Opciones");
const QString kClaveSms = QStringLiteral("ContraseñaSMS");
} // namespace

CuentaSms LeerCuentaSms()
{
    CuentaSms c;
    // Only the address is trimmed, so stray blanks around it do not spoil the URL; the other
    // values are used exactly as stored.
    c.servidor = LeerConfiguracion(kSeccionSms, QStringLiteral("ServidorSMS")).trimmed();
    c.usuario = LeerConfiguracion(kSeccionSms, QStringLiteral("UsuarioSMS"));
    c.remitente = LeerConfiguracion(kSeccionSms, QStringLiteral("RemitenteSMS"));
    c.destino = LeerConfiguracion(kSeccionSms, QStringLiteral("DestinoSMS"));
    return c;
}

QString TextoSmsCierre(const DatosResumenCierre& d, const QTime& hora)
{
    // Works on the window's texts, so the amounts read as they do on the screen. The % operator of
    // QStringBuilder joins the pieces in one go.
    return u"Cierre Caja " % d.fecha % u"/" % hora.toString(QStringLiteral("HH:mm:ss")) % u" importe caja: " %
           d.textoTotal % u" recuento cajón: " % d.importeCaja % u" Efectivo: " % d.textoEfectivo % u" Tarjeta: " %
           d.textoTarjeta % u" por: " % d.empleado;
}

QUrl UrlSmsCierre(const CuentaSms& cuenta, const QString& contrasena, const QString& mensaje)
{
    // The arguments are plain strings, so the compiler would not notice two of them swapped; the
    // password goes third, and the message comes before the destination.
    return net::UrlPeticionSms(
        net::PeticionEnvioApiv2(cuenta.servidor, cuenta.usuario, contrasena, cuenta.remitente, mensaje, cuenta.destino));
}

// Success, a refused address, a gateway refusal and an exception from the try block all meet at
// the single box below, so the user gets one message per call.
ResultadoEnvioResumen EnviarSmsCierre(const DatosResumenCierre& d)
{
    ResultadoEnvioResumen r;
    const CuentaSms cuenta = LeerCuentaSms();
    const QString mensaje = TextoSmsCierre(d, Ahora().time());
    net::ResultadoHttp respuesta;
    try {
        // Opened inside the try block, so a failure to read the sealed password is reported as the
        // reason and no request is made.
        QString contrasena = LeerSecreto(kSeccionSms, kClaveSms);
        QUrl url = UrlSmsCierre(cuenta, contrasena, mensaje);
        // The characters are overwritten before the string is emptied, because clear() alone only
        // lets go of the buffer. The URL carries the password as well and is cleared after the
        // request.
        contrasena.fill(QChar(0));
        contrasena.clear();
        // An invalid address is never requested; enviado stays false and the text tells the user
        // which setting to correct.
        if (!url.isValid()) {
            r.descripcion = QStringLiteral("La dirección del servicio de SMS (Opciones\\ServidorSMS) no es válida: "
                                           "escriba «https://» y el nombre del servidor.");
        } else {
            respuesta = net::ConsultarPasarelaSms(url);
            url.clear();
            r.enviado = respuesta.aceptado();
            r.descripcion = respuesta.descripcion;
        }
    } catch (const std::exception& e) {
        r.descripcion = DescripcionError(e);
    }
    if (r.enviado)
        Mensaje(QStringLiteral("Mensaje Enviado"), Botones::Aceptar, Icono::Informacion);
    else
        Mensaje(QStringLiteral("No se ha enviado el mensaje SMS.\n") + r.descripcion, Botones::Aceptar,
                Icono::Exclamacion);
    return r;
}

// ---- Mail -----------------------------------------------------------------

std::optional<CuentaCorreoCierre> LeerCuentaCorreoCierre(QString& motivo)
{
    // The checks run from the setting to the user to the account, each with its own text in
    // motivo, so the caller can show why there is no account. A name made only of blanks counts as
    // not chosen.
    const QString usuario = LeerConfiguracion(QStringLiteral("OpcionesTPV"), QStringLiteral("UsuarioDelCorreo"));
    if (usuario.trimmed().isEmpty()) {
        motivo = QStringLiteral("No se ha elegido el usuario cuya cuenta envía el correo del cierre.");
        return std::nullopt;
    }
    QString falta;
    const std::optional<CuentaCorreoUsuario> leida = LeerCuentaCorreoUsuario(QStringLiteral("Nombre"), usuario, falta);
    if (!leida) {
        motivo = QStringLiteral("No existe el usuario «%1» que envía el correo del cierre.").arg(usuario);
        return std::nullopt;
    }
    CuentaCorreoCierre c;
    c.cuenta = leida->cuenta;
    c.remitente = c.cuenta.usuario;
    c.destinatario = leida->direccion;
    // A missing server, sender or receiver stops here, before the password is opened in the step
    // after it.
    if (c.cuenta.servidor.isEmpty() || c.remitente.isEmpty() || c.destinatario.isEmpty()) {
        motivo = QStringLiteral("La cuenta de correo del usuario «%1» no está completa.").arg(usuario);
        return std::nullopt;
    }
    c.cuenta.contrasena = leida->abrirContrasena();
    return c;
}

QString ImporteCorreoCierre(double importe, const QString& moneda)
{
    // The result is finished HTML: the currency is already escaped and the entity is not, so
    // escaping it again would print the entity as text. Two decimals are used whatever d.decimales
    // says. The non-breaking space keeps the amount and its currency on one line.
    return FormatearDecimales(importe, 2) + QStringLiteral("&nbsp;") + EscaparHtml(moneda);
}

// Only builds the message and fills subject, body and the HTML flag; the sender and the receivers
// are added by EnviarCorreoCierre. Having the time and the company passed in makes the output
// depend on its arguments alone.
net::MensajeCorreo CorreoCierre(const DatosResumenCierre& d, const EmpresaResumen& empresa, double cambio,
                                const QString& moneda, const QTime& hora)
{
    // Cash plus card, shown twice, in the heading and in the row of the ticket total: 120.50 and
    // 79.50 give 200.00 in both. It is summed from the numbers and not taken from textoTotal.
    const QString total = ImporteCorreoCierre(d.efectivo + d.tarjeta, moneda);
    const QString momento = EscaparHtml(d.fecha + QStringLiteral(" / ") + hora.toString(QStringLiteral("HH:mm:ss")));
    QString h;
    h += QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
                        "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">");
    h += QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\">");
    h += QStringLiteral("<head>");
    h += QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" />");
    h += QStringLiteral("<style type=\"text/css\">");
    h += QStringLiteral(".linea {");
    h += QStringLiteral("    border-bottom-width: 2px;");
    h += QStringLiteral("    border-bottom-style: solid;");
    h += QStringLiteral("    border-bottom-color: #000;");
    h += QStringLiteral("}");
    h += QStringLiteral("</style>");
    h += QStringLiteral("</head>");
    h += QStringLiteral("<body>");
    h += QStringLiteral("<blockquote>&nbsp;</blockquote>");
    h += QStringLiteral("<table width=\"351\" border=\"0\" cellpadding=\"8\" cellspacing=\"0\">");
    h += QStringLiteral("  <tr>");
    h += QStringLiteral("    <td colspan=\"2\" align=\"center\"><h1>") + EscaparHtml(empresa.razonSocial) +
         QStringLiteral("</h1></td>");
    h += QStringLiteral("</tr>");
    h += QStringLiteral(" <tr>");
    // The dash is always written, even when the address or the province is empty.
    h += QStringLiteral(" <td colspan=\"2\" align=\"center\"><h4>") +
         EscaparHtml(empresa.domicilio + QStringLiteral(" - ") + empresa.provincia) + QStringLiteral("</h4></td>");
    h += QStringLiteral("</tr>");
    h += QStringLiteral("<tr>");
    h += QStringLiteral("    <td align=\"left\">&nbsp;</td>");
    h += QStringLiteral("    <td>&nbsp;</td>");
    h += QStringLiteral("</tr>");
    h += QStringLiteral(" <tr>");
    h += QStringLiteral("<td class=\"linea\" width=\"131\"><strong>Total Caja: </strong></td>");
    h += QStringLiteral("<td class=\"linea\" width=\"204\"><strong>") + total + QStringLiteral("</strong></td>");
    h += QStringLiteral("</tr>");
    h += QStringLiteral(" <tr>");
    h += QStringLiteral("<td class=\"linea\" width=\"131\">Cierre de caja:</td>");
    h += QStringLiteral("<td class=\"linea\" width=\"204\">") + momento + QStringLiteral("</td>");
    h += QStringLiteral("</tr>");
    // Caption (HTML) and value (HTML) of the six rows; only the first value cell has no blank.
    const std::pair<QString, QString> filas[] = {
        {EscaparHtml(d.rotuloEfectivo), ImporteCorreoCierre(d.efectivo, moneda)},
        {EscaparHtml(d.rotuloTarjeta), ImporteCorreoCierre(d.tarjeta, moneda)},
        {QStringLiteral("Total Tickets:"), total},
        {QStringLiteral("Cambio:"), ImporteCorreoCierre(cambio, moneda)},
        {QStringLiteral("Recuento de caj&oacute;n: "), ImporteCorreoCierre(d.contado.value_or(0), moneda)},
        {QStringLiteral("Realizado por:"), EscaparHtml(d.empleado)},
    };
    // The loop inserts caption and value as they are, so an entry of filas has to be HTML already:
    // texts go through EscaparHtml and amounts through ImporteCorreoCierre. A new row with a raw
    // text would break that rule.
    bool primera = true;
    for (const auto& [rotulo, valor] : filas) {
        h += QStringLiteral("<tr>");
        h += QStringLiteral("<td class=\"linea\" >") + rotulo + QStringLiteral("</td>");
        h += (primera ? QStringLiteral("<td class=\"linea\">") : QStringLiteral("<td class=\"linea\"> ")) + valor +
             QStringLiteral("</td>");
        h += QStringLiteral("</tr>");
        primera = false;
    }
    h += QStringLiteral("</table>");
    h += QStringLiteral("</body>");
    h += QStringLiteral("</html>");

    net::MensajeCorreo m;
    // Left unescaped because a subject is plain text; an escaped & would show there as an entity.
    m.asunto = QStringLiteral("Cierre de caja - ") + empresa.nombre + QStringLiteral(" - ") + empresa.razonSocial;
    m.texto = h;
    m.html = true;
    return m;
}

// The account is read first, so without a usable one the till is not queried and the reason is
// returned. Errors from the database or from opening the password end in the catch with enviado
// still false.
ResultadoEnvioResumen EnviarCorreoCierre(dao::Database& bd, const DatosResumenCierre& d)
{
    ResultadoEnvioResumen r;
    try {
        QString motivo;
        std::optional<CuentaCorreoCierre> cuenta = LeerCuentaCorreoCierre(motivo);
        if (!cuenta) {
            r.descripcion = motivo;
            return r;
        }
        // The till's change fund, in the main currency's decimals; a till
        // without a record or without a fund shows zero.
        double cambio = 0;
        dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT [Saldo Inicial] FROM [Cajas] WHERE [Codigo]=?"),
                                             {d.caja}, dao::dbOpenSnapshot);
        // The number of rows is tested before the value is read, and a null fund leaves cambio at
        // 0.
        if (!rs.Eof() && !rs.value(0).isNull())
            cambio = Redondear(rs.value(0).toDouble(), d.decimales);
        rs.Close();
        const EmpresaResumen empresa{EmpresaNombre, EmpresaRazonSocial, EmpresaDomicilio, EmpresaProvincia};
        net::MensajeCorreo m = CorreoCierre(d, empresa, cambio,
                                            LeerConfiguracion(QStringLiteral("Opciones"),
                                                              QStringLiteral("TextoMonedaPrincipal")),
                                            Ahora().time());
        // Sender and receiver come from the account, not from CorreoCierre, and must be set before
        // the mail is sent.
        m.remitente = cuenta->remitente;
        m.destinatarios = QStringList{cuenta->destinatario};
        net::ResultadoCorreo enviado;
        // The callback writes enviado by reference and the lines after it read the outcome, so the
        // helper has to finish the callback before it returns.
        net::EsperarAtendiendoEventos([&] { enviado = net::EnviarCorreo(cuenta->cuenta, m); });
        // Overwritten only now, because EnviarCorreo needs the password in the account while it
        // sends.
        cuenta->cuenta.contrasena.fill(QChar(0));
        r.enviado = enviado.enviado;
        r.descripcion = enviado.descripcion;
    } catch (const std::exception& e) {
        r.descripcion = DescripcionError(e);
    }
    return r;
}

} // namespace brv
