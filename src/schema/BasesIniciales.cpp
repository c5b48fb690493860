#include "schema/BasesIniciales.h"

#include "core/ClavesInstalacion.h"
#include "core/Rutas.h"
#include "platform/dao/Dao.h"
#include "schema/DatosIniciales.h"
#include "schema/Esquema.h"

#include <QFile>

#include <functional>

namespace brv {
namespace {

void borrarFichero(const QString& ruta)
{
    for (const QString& resto : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
        QFile::remove(ruta + resto);
}

// Whether a database that exists lacks every one of its tables: the file an
// earlier version left when its first start was stopped part-way (it built
// the file under its final name, all its tables in one transaction). Such a
// file holds nothing. A file that cannot be opened (damaged, empty, another
// password) is reported, never replaced.
bool sinTablas(const QString& nombre, const QString& ruta, const std::vector<dao::TableDef>& tablas,
               const QString& clave)
{
    try {
        dao::Database bd = dao::Database::OpenDatabase(ruta, false, false, QStringLiteral(";PWD=") + clave);
        bool alguna = false;
        for (const dao::TableDef& t : tablas)
            alguna = alguna || bd.existeTabla(t.Name);
        bd.Close();
        return !alguna;
    } catch (const dao::ErrorDao& e) {
        throw ErrorNumerado(e.numero(), QStringLiteral("No se puede usar la base de datos %1: %2").arg(nombre, e.descripcion()));
    }
}

void crearSiFalta(const QString& nombre, const std::vector<dao::TableDef>& tablas, const QString& clave = QString(),
                  const std::function<void(dao::Database&)>& datos = {})
{
    const QString ruta = RutaEnDatos(nombre);
    if (QFile::exists(ruta)) {
        if (!sinTablas(nombre, ruta, tablas, clave))
            return;
        borrarFichero(ruta);
    }
    try {
        dao::Database::CrearCompleta(
            ruta, clave,
            [&](dao::Database& bd) {
                bd.Transaccion([&] { esquema::CrearTablas(bd, tablas); });
                if (datos)
                    datos(bd);
            },
            OrigenClaveBaseUsuarios(clave));
    } catch (const dao::ErrorDao& e) {
        if (e.numero() != dao::errBaseYaExiste) // made meanwhile by another process starting at the same time
            throw;
    }
}

} // namespace

void CrearBasesIniciales()
{
    crearSiFalta(QStringLiteral("MODELO.MDB"), esquema::TablasEmpresa(), QString(), &esquema::AnadirDatosIniciales);
    crearSiFalta(QStringLiteral("USUARIOS.MDB"), esquema::TablasUsuarios(), LeerClaveBaseUsuarios());
    crearSiFalta(QStringLiteral("AGENDA.MDB"), esquema::TablasAgenda());
}

} // namespace brv
