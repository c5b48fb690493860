#include "schema/ModClaveUsuarios.h"

#include "core/ClavesInstalacion.h"
#include "core/Dialogos.h"
#include "core/modErrores.h"
#include "platform/dao/Dao.h"

#include <QCoreApplication>

namespace brv {

void CambiarClaveUsuarios()
{
    const QStringList anteriores = LeerClavesAnterioresBaseUsuarios();
    if (anteriores.isEmpty())
        return;
    const QString actual = LeerClaveBaseUsuarios();
    for (const QString& anterior : anteriores) {
        if (anterior == actual)
            continue;
        dao::Database bd;
        try {
            bd = dao::Database::OpenDatabase(QStringLiteral("USUARIOS.MDB"), true, false, QStringLiteral(";PWD=") + anterior);
        } catch (const dao::ErrorDao&) {
            // Not on this password (the ordinary case once changed), no users
            // database yet, or held by someone else: tried again next time.
            continue;
        }
        try {
            bd.NewPassword(anterior, actual, OrigenClaveBaseUsuarios(actual));
        } catch (const std::exception& e) {
            bd.Close();
            RestablecerPuntero();
            throw ErrorNumerado(3031, QStringLiteral("No se pudo cambiar la contraseña de la base de datos de usuarios: %1")
                                          .arg(DescripcionError(e)));
        }
        bd.Close();
        QCoreApplication::processEvents();
        return;
    }
    RestablecerPuntero();
}

void AdelantarComprobacionUsuarios()
{
    QString clave;
    try {
        clave = ClaveBaseUsuariosSinCambios();
    } catch (const std::exception&) {
        return; // the start-up reads the settings again and reports what is wrong
    }
    if (!clave.isEmpty())
        dao::AdelantarComprobacionClave(QStringLiteral("USUARIOS.MDB"), clave);
}

} // namespace brv
