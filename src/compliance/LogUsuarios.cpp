#include "compliance/LogUsuarios.h"

#include "core/ModGlobales.h"
#include "core/Reloj.h"
#include "platform/dao/Dao.h"

namespace brv {

bool registrarLogUsuario(const QString& usuario, const QString& evento, const QString& accion,
                         const QString& observaciones)
{
    const QString nombre = usuario.left(40);
    if (nombre.isEmpty() || FicheroEmpresa.isEmpty())
        return false;
    // A handle of its own for this write; it shares the connection that the
    // program holds on the file.
    dao::Database bd = dao::Database::OpenDatabase(FicheroEmpresa);
    const QDateTime ahora = Ahora();
    bd.Execute(QStringLiteral("INSERT INTO [LogControlModificaciones] ([Usuario], [Fecha], [Evento], [accion], "
                              "[Observaciones]) VALUES (?, ?, ?, ?, ?)"),
               {nombre, QDateTime(ahora.date(), QTime(ahora.time().hour(), ahora.time().minute(),
                                                       ahora.time().second())),
                evento.left(50), accion.left(20), observaciones});
    return true;
}

} // namespace brv
