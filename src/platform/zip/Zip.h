#pragma once
// ZIP archives through libzip: writing an archive from files on disk,
// listing its entries and reading one back, with every entry's checksum
// verified on the way. An entry is read in blocks: into memory up to a
// bound the caller gives, or streamed into a file that never holds more
// than the bound, so an archive whose entry unpacks to far more than it
// weighs (a few megabytes that declare gigabytes) is refused before it
// fills the memory or the disk.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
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

// One entry open to be read a block at a time, its CRC checked when its
// end is reached; with `maximo` 0 or more, an entry that declares or yields
// more than that many bytes is refused (`motivoExceso`, or a sentence of
// its own) before its excess is taken. Throws when the archive or the entry
// cannot be read.
class LectorEntradaZip {
public:
    LectorEntradaZip(const QString& ruta, const QString& nombre, qint64 maximo = -1, const QString& motivoExceso = {});
    ~LectorEntradaZip();
    LectorEntradaZip(const LectorEntradaZip&) = delete;
    LectorEntradaZip& operator=(const LectorEntradaZip&) = delete;
    // Up to `n` bytes into `destino`: how many, 0 at the end of the entry.
    // Throws when the entry is damaged (its CRC or its size do not match
    // what the archive says) or past the bound.
    qint64 leer(char* destino, qint64 n);

private:
    struct Datos;
    std::unique_ptr<Datos> d_;
};

// The bytes of one entry, checked against its stored CRC. Throws when the
// archive or the entry cannot be read, or (with `maximo` 0 or more) when the
// entry holds more than `maximo` bytes, before more than that is read.
QByteArray LeerEntradaZip(const QString& ruta, const QString& nombre, qint64 maximo = -1);

// How an entry is taken into a file.
struct LimitesExtraccion {
    // The most bytes the entry may hold; past it the extraction stops and is
    // refused (`motivoExceso` says why, in Spanish, to the user).
    qint64 maximo = 0;
    QString motivoExceso;
    // Called once with the entry's first `bytesInicio` bytes (fewer when
    // the entry is shorter), before any more are taken; it throws to refuse
    // the entry.
    qsizetype bytesInicio = 0;
    std::function<void(const QByteArray& inicio)> comprobarInicio;
};

// Writes one entry into the file `destino` (replacing it), a block at a
// time, its CRC checked at the end. Throws with the reason, leaving no file
// at `destino`, when the archive or the entry cannot be read, the file
// cannot be written, the start is refused or the entry exceeds the bound.
void ExtraerEntradaZip(const QString& ruta, const QString& nombre, const QString& destino,
                       const LimitesExtraccion& limites);

} // namespace brv::zip
