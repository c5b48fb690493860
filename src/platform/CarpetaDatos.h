#pragma once
// Where the data folder is: $BRINVALOTO_DATA when set, else the user's
// application data folder. The one rule for every layer (the database layer
// resolves bare file names against it; core's path service builds on it).

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>

namespace brv {

inline QString UbicacionCarpetaDatos()
{
    QString carpeta = qEnvironmentVariable("BRINVALOTO_DATA");
    if (carpeta.isEmpty())
        carpeta = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                  + QStringLiteral("/Brinvaloto");
    return QDir::cleanPath(QFileInfo(carpeta).absoluteFilePath());
}

} // namespace brv
