#pragma once
// The data folder: company files, "LOG", "COPIAS" and every other file the
// program writes live here. It is $BRINVALOTO_DATA when set, else the
// user's application data folder; nothing depends on the current folder.

#include <QString>

namespace brv {

QString CarpetaDatos();
// A file or folder name inside the data folder; a full path stays as it is.
QString RutaEnDatos(const QString& nombre);

} // namespace brv
