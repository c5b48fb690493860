#pragma once
// ZIP archives through libzip: writing an archive from files on disk,
// listing its entries and reading one back, with every entry's checksum
// verified on the way.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace brv::zip {

struct Entrada {
    QString nombre;   // name stored in the archive
    QString fichero;  // file on disk whose bytes it holds
};

// Writes a new archive at `ruta` (replacing a file of that name) holding the
// given files. Throws brv::ErrorNumerado when a file cannot be read or the
// archive cannot be written; nothing is left at `ruta` after a failure.
void CrearZip(const QString& ruta, const std::vector<Entrada>& entradas);

// The names of the entries of an archive, in archive order. Throws when the
// file is not a readable ZIP archive.
QStringList EntradasZip(const QString& ruta);

// The bytes of one entry, checked against its stored CRC. Throws when the
// archive or the entry cannot be read.
QByteArray LeerEntradaZip(const QString& ruta, const QString& nombre);

} // namespace brv::zip
