#include "core/Rutas.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace brv {

QString CarpetaDatos()
{
    QString carpeta = qEnvironmentVariable("BRINVALOTO_DATA");
    if (carpeta.isEmpty())
        carpeta = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                  + QStringLiteral("/Brinvaloto");
    QDir().mkpath(carpeta);
    return QDir::cleanPath(QFileInfo(carpeta).absoluteFilePath());
}

QString RutaEnDatos(const QString& nombre)
{
    if (QDir::isAbsolutePath(nombre))
        return nombre;
    return CarpetaDatos() + QLatin1Char('/') + nombre;
}

} // namespace brv
