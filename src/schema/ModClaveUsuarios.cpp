#include "schema/ModClaveUsuarios.h"

#include "core/ClavesInstalacion.h"
#include "core/Dialogos.h"
#include "platform/dao/Dao.h"

#include <QCoreApplication>

namespace brv {

void CambiarClaveUsuarios()
{
    try {
        const QString anterior = LeerClaveAnteriorBaseUsuarios();
        const QString actual = LeerClaveBaseUsuarios();
        if (anterior == actual)
            return;
        dao::Database bd = dao::Database::OpenDatabase(QStringLiteral("USUARIOS.MDB"), true, false,
                                                       QStringLiteral(";PWD=") + anterior);
        try {
            bd.NewPassword(anterior, actual);
        } catch (...) {
            bd.Close();
            throw;
        }
        bd.Close();
        QCoreApplication::processEvents();
    } catch (const std::exception&) {
        RestablecerPuntero();
    }
}

} // namespace brv
