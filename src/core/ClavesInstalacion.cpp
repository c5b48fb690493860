#include "core/ClavesInstalacion.h"

#include "core/Secretos.h"
#include "platform/Errores.h"
#include "platform/dao/Dao.h"
#include "platform/settings/Configuracion.h"

#include <QRandomGenerator>

#include <algorithm>
#include <functional>

namespace brv {
namespace {

const QString seccion = QStringLiteral("Instalación");
const QString kClaveUsuarios = QStringLiteral("ClaveBaseUsuarios");
const QString kClaveUsuariosAnterior = QStringLiteral("ClaveBaseUsuariosAnterior");
// An earlier version chose users-database passwords longer than the database
// layer accepts; one found in place is kept here and replaced.
const QString kClaveUsuariosLarga = QStringLiteral("ClaveBaseUsuariosLarga");

// Stores a secret and reads it back: a value is used only once it is known
// to be stored, so a database is never locked with a password that was lost.
void guardarComprobado(const QString& clave, const QString& valor)
{
    GuardarSecreto(seccion, clave, valor);
    if (LeerSecreto(seccion, clave) != valor)
        throw ErrorNumerado(75, QStringLiteral("No se puede guardar la configuración de la instalación (%1).").arg(clave));
}

QString leerOCrear(const QString& clave, const std::function<QString()>& nueva)
{
    QString valor = LeerSecreto(seccion, clave);
    if (valor.isEmpty()) {
        valor = nueva();
        guardarComprobado(clave, valor);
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

const QString alfabetoUsuarios = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789");

QString nuevaClaveUsuarios()
{
    // 20 characters of 57: some 116 bits, the longest password the database layer takes.
    return aleatoria(dao::LongitudMaximaClave, alfabetoUsuarios);
}

} // namespace

QString LeerClaveBaseUsuarios()
{
    const QString guardada = LeerSecreto(seccion, kClaveUsuarios);
    if (guardada.size() > dao::LongitudMaximaClave) {
        // Kept first, so the re-keying can still open a database locked with it.
        guardarComprobado(kClaveUsuariosLarga, guardada);
        const QString nueva = nuevaClaveUsuarios();
        guardarComprobado(kClaveUsuarios, nueva);
        return nueva;
    }
    return leerOCrear(kClaveUsuarios, nuevaClaveUsuarios);
}

QString ClaveBaseUsuariosSinCambios()
{
    for (const QString& clave : {kClaveUsuariosAnterior, kClaveUsuariosLarga})
        if (!LeerConfiguracion(seccion, clave).isEmpty())
            return QString();
    const QString guardado = LeerConfiguracion(seccion, kClaveUsuarios);
    if (!EsSecretoSellado(guardado))
        return QString();
    const QString valor = AbrirSecreto(guardado);
    return valor.size() > dao::LongitudMaximaClave ? QString() : valor;
}

dao::OrigenClave OrigenClaveBaseUsuarios(const QString& clave)
{
    const bool generada = clave.size() == dao::LongitudMaximaClave
                          && std::all_of(clave.cbegin(), clave.cend(), [](QChar c) { return alfabetoUsuarios.contains(c); });
    return generada ? dao::OrigenClave::Generada : dao::OrigenClave::Elegida;
}

QStringList LeerClavesAnterioresBaseUsuarios()
{
    QStringList r;
    for (const QString& clave : {kClaveUsuariosAnterior, kClaveUsuariosLarga}) {
        const QString valor = LeerSecreto(seccion, clave);
        if (!valor.isEmpty())
            r << valor;
    }
    return r;
}

} // namespace brv
