/*
 * Reads a user's mail account from the users database into the structure the mail sender takes,
 * replacing unusable stored values with defaults. The password stays sealed in the result until
 * abrirContrasena is called.
 */
#include "core/CuentaCorreo.h"

#include "core/ModGlobales.h"
#include "core/ModUsuarios.h"
#include "core/Secretos.h"
#include "platform/dao/Dao.h"

namespace brv {

QStringList TiposAutenticacionCorreo()
{
    // The position is the stored number, which LeerCuentaCorreoUsuario casts straight to
    // net::AutenticacionSmtp, so the order must not change.
    return {QStringLiteral("None"), QStringLiteral("POP3"), QStringLiteral("AUTH LOGIN"), QStringLiteral("AUTH PLAIN")};
}

std::optional<int> PuertoCorreo(const QString& texto)
{
    bool numero = false;
    const int puerto = texto.trimmed().toInt(&numero);
    // " 587 " gives 587; "0", "70000" and "abc" give nothing.
    if (!numero || puerto < 1 || puerto > 65535)
        return std::nullopt;
    return puerto;
}

QString LineaErrorCorreo(const net::ResultadoCorreo& r)
{
    return QStringLiteral("Error ") + QString::number(r.numero) + QStringLiteral(": ") + r.descripcion;
}

QString CuentaCorreoUsuario::abrirContrasena() const
{
    return AbrirSecreto(contrasenaGuardada);
}

std::optional<CuentaCorreoUsuario> LeerCuentaCorreoUsuario(const QString& columna, const QString& valor,
                                                           QString& motivo)
{
    // Only the two columns that name a user choose the row.
    const QString porColumna = columna == QLatin1String("Nombre") ? QStringLiteral("Nombre") : QStringLiteral("Usuario");
    // The column name goes into the SQL text, where a parameter cannot stand, so it is one of two
    // fixed names; the value is bound to the question mark.
    dao::Database bd = dao::Database::OpenDatabase(QString::fromLatin1(kBaseUsuarios), false, true,
                                                   QStringLiteral(";PWD=") + ClaveBaseUsuarios);
    // The fields are read below by position, 0 to 6, so this order and those numbers must change
    // together.
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT [SMTP],[PUERTO],[AUTH],[USUARIO CORREO],[PASS CORREO],"
                                                        "[SSL],[MAIL] FROM [Usuarios] WHERE [%1]=?")
                                             .arg(porColumna),
                                         {valor}, dao::dbOpenSnapshot);
    if (rs.Eof()) {
        motivo = QStringLiteral("No existe el usuario «%1».").arg(valor);
        return std::nullopt;
    }
    CuentaCorreoUsuario c;
    c.cuenta.servidor = rs.value(0).toString().trimmed();
    const int puerto = rs.value(1).toInt();
    // A null or non-numeric port reads as 0 and so becomes 25.
    c.cuenta.puerto = puerto > 0 ? puerto : kPuertoCorreoPredeterminado;
    const int auth = rs.value(2).toInt();
    c.cuenta.autenticacion = auth >= 0 && auth <= 3 ? net::AutenticacionSmtp(auth) : net::AutenticacionSmtp::Ninguna;
    c.cuenta.usuario = rs.value(3).toString().trimmed();
    c.contrasenaGuardada = rs.value(4).toString();
    c.cuenta.ssl = rs.value(5).toInt() == 1;
    c.direccion = rs.value(6).toString().trimmed();
    rs.Close();
    return c;
}

} // namespace brv
