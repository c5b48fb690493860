#pragma once
// The data folder: company files, "LOG", "COPIAS" and every other file the
// program writes live here. It is $BRINVALOTO_DATA when set, else the
// user's application data folder; nothing depends on the current folder.

#include <QString>

namespace brv {

QString CarpetaDatos();
// A file or folder name inside the data folder; a full path stays as it is.
QString RutaEnDatos(const QString& nombre);
// The company's own folder, for the files that belong to one company (its
// TicketBAI records): beside its database file, named after the file
// without its extension ("01.MDB" has the folder "01"). Not created here.
QString CarpetaEmpresa(const QString& ficheroEmpresa);

} // namespace brv
