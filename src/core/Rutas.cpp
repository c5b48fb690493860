#include "core/Rutas.h"

#include "platform/CarpetaDatos.h"

#include <QDir>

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

} // namespace brv
