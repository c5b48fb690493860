#include "core/ClavesInstalacion.h"

#include "platform/settings/Configuracion.h"

#include <QRandomGenerator>

#include <functional>

namespace brv {
namespace {

const QString seccion = QStringLiteral("Instalación");

QString leerOCrear(const QString& clave, const std::function<QString()>& nueva)
{
    QString valor = LeerConfiguracion(seccion, clave);
    if (valor.isEmpty()) {
        valor = nueva();
        GuardarConfiguracion(seccion, clave, valor);
    }
    return valor;
}

QString aleatoria(int longitud, const QString& alfabeto)
{
    QString r;
    for (int i = 0; i < longitud; ++i)
        r += alfabeto.at(int(QRandomGenerator::system()->bounded(alfabeto.size())));
    return r;
}

} // namespace

QString LeerClaveBaseUsuarios()
{
    return leerOCrear(QStringLiteral("ClaveBaseUsuarios"), [] {
        return aleatoria(24, QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789"));
    });
}

QString LeerClaveAnteriorBaseUsuarios()
{
    return LeerConfiguracion(seccion, QStringLiteral("ClaveBaseUsuariosAnterior"));
}

QString ClaveInicialEmpleados()
{
    return leerOCrear(QStringLiteral("ClaveInicialEmpleados"),
                      [] { return aleatoria(4, QStringLiteral("0123456789")); });
}

} // namespace brv
