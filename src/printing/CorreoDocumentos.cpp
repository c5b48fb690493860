/*
 * Takes what the user typed in the e-mail window to a mail handed over for sending. The account is
 * obtained first, through CuentaCorreoActual; EnviarCorreoDocumento then splits the address and
 * attachment boxes, loads the files and sends.
 */
#include "printing/CorreoDocumentos.h"

#include "core/ModGlobales.h"

#include <QRegularExpression>

namespace brv {

QStringList DireccionesCorreo(const QString& texto)
{
    QStringList r;
    for (const QString& d : texto.split(QRegularExpression(QStringLiteral("[;,]"))))
        if (!d.trimmed().isEmpty())
            r << d.trimmed();
    return r;
}

// A comma does not separate here, unlike in the addresses, because a file name may contain one.
QStringList RutasAdjuntosCorreo(const QString& texto)
{
    QStringList r;
    for (const QString& d : texto.split(QLatin1Char(';')))
        if (!d.trimmed().isEmpty())
            r << d.trimmed();
    return r;
}

// Repeated paths are not looked for: adding "a.pdf" to "a.pdf" gives "a.pdf;a.pdf", and so two
// attachments.
QString AnadirAdjuntosCorreo(const QString& actual, const QStringList& rutas)
{
    QString t = actual;
    for (const QString& ruta : rutas)
        t = t.isEmpty() ? ruta : t + QLatin1Char(';') + ruta;
    return t;
}

std::optional<CuentaCorreoUsuario> CuentaCorreoActual(QString& motivo)
{
    std::optional<CuentaCorreoUsuario> c = LeerCuentaCorreoUsuario(QStringLiteral("Usuario"), UsuarioActual, motivo);
    if (!c)
        return std::nullopt;
    if (c->cuenta.servidor.isEmpty() || c->direccion.isEmpty()) {
        motivo = QStringLiteral("El usuario «%1» no tiene cuenta de correo: escriba su servidor SMTP y su dirección de "
                                "correo en la ficha de Usuarios.")
                     .arg(UsuarioActual);
        return std::nullopt;
    }
    return c;
}

net::ResultadoCorreo EnviarCorreoDocumento(const CuentaCorreoUsuario& cuenta, const CorreoDocumento& correo,
                                           const net::AvisoCorreo& aviso, const QString& ficheroCA)
{
    net::MensajeCorreo m;
    m.remitente = cuenta.direccion;
    m.destinatarios = DireccionesCorreo(correo.para);
    m.copias = DireccionesCorreo(correo.copia);
    m.copiasOcultas = DireccionesCorreo(correo.copiaOculta);
    m.asunto = correo.asunto;
    m.texto = correo.mensaje;
    // Only the main receivers count: a mail with nothing but copies is turned down too.
    if (m.destinatarios.isEmpty())
        return {false, 0, QStringLiteral("Escriba la dirección a la que se envía el correo.")};
    QString motivo;
    std::optional<std::vector<net::AdjuntoCorreo>> adjuntos = net::LeerAdjuntosCorreo(RutasAdjuntosCorreo(correo.adjuntos), motivo);
    if (!adjuntos)
        return {false, 0, motivo};
    m.adjuntos = std::move(*adjuntos);
    // The account is const, so the CA file and the opened password go into a local copy.
    net::CuentaCorreo c = cuenta.cuenta;
    c.ficheroCA = ficheroCA;
    // The password is opened only for this sending.
    c.contrasena = cuenta.abrirContrasena();
    net::ResultadoCorreo r;
    try {
        r = net::EnviarCorreo(c, m, aviso);
    } catch (...) {
        // The wipe is repeated here because an exception would skip the one after the sending; the
        // caller still gets the exception.
        c.contrasena.fill(QChar(0));
        throw;
    }
    c.contrasena.fill(QChar(0));
    return r;
}

} // namespace brv
