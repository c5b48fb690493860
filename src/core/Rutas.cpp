/*
 * Resolves file names against the data folder, creating that folder whenever a relative name is
 * resolved.
 */
#include "core/Rutas.h"

#include "platform/CarpetaDatos.h"

#include <QDir>
#include <QFileInfo>

namespace brv {

QString CarpetaDatos()
{
    const QString carpeta = UbicacionCarpetaDatos();
    QDir().mkpath(carpeta);
    return carpeta;
}

QString RutaEnDatos(const QString& nombre)
{
    if (QDir::isAbsolutePath(nombre))
        return nombre;
    return CarpetaDatos() + QLatin1Char('/') + nombre;
}

QString CarpetaEmpresa(const QString& ficheroEmpresa)
{
    const QFileInfo f(RutaEnDatos(ficheroEmpresa));
    // Only the last extension is dropped, so "01.bak.MDB" gives the folder "01.bak".
    return f.absolutePath() + QLatin1Char('/') + f.completeBaseName();
}

} // namespace brv
