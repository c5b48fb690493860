#include "schema/BasesIniciales.h"

#include "core/ClavesInstalacion.h"
#include "core/Rutas.h"
#include "schema/Esquema.h"

#include <QFile>

namespace brv {
namespace {

void crearSiFalta(const QString& nombre, const std::vector<dao::TableDef>& tablas, const QString& clave = QString())
{
    const QString ruta = RutaEnDatos(nombre);
    if (QFile::exists(ruta))
        return;
    try {
        dao::Database bd = dao::Database::CreateDatabase(ruta, clave);
        try {
            bd.Transaccion([&] { esquema::CrearTablas(bd, tablas); });
        } catch (...) {
            bd.Close();
            throw;
        }
        bd.Close();
    } catch (...) {
        for (const QString& resto : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
            QFile::remove(ruta + resto);
        throw;
    }
}

} // namespace

void CrearBasesIniciales()
{
    crearSiFalta(QStringLiteral("MODELO.MDB"), esquema::TablasEmpresa());
    crearSiFalta(QStringLiteral("USUARIOS.MDB"), esquema::TablasUsuarios(), LeerClaveBaseUsuarios());
    crearSiFalta(QStringLiteral("AGENDA.MDB"), esquema::TablasAgenda());
}

} // namespace brv
