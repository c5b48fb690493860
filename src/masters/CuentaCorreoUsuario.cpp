#include "masters/CuentaCorreoUsuario.h"

namespace brv {

QStringList TiposAutenticacionCorreo()
{
    return {QStringLiteral("None"), QStringLiteral("POP3"), QStringLiteral("AUTH LOGIN"), QStringLiteral("AUTH PLAIN")};
}

std::optional<int> PuertoCorreo(const QString& texto)
{
    bool numero = false;
    const int puerto = texto.trimmed().toInt(&numero);
    if (!numero || puerto < 1 || puerto > 65535)
        return std::nullopt;
    return puerto;
}

net::MensajeCorreo MensajePrueba(const QString& direccion)
{
    return {direccion, {direccion}, kAsuntoPrueba, kTextoPrueba};
}

QString LineaErrorCorreo(const net::ResultadoCorreo& r)
{
    return QStringLiteral("Error ") + QString::number(r.numero) + QStringLiteral(": ") + r.descripcion;
}

} // namespace brv
