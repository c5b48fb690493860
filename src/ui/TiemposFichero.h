#pragma once
// The creation time of a file, where the file system keeps one.

#include <QDateTime>
#include <QString>

#include <optional>

namespace brv {

// The moment the file was created (in universal time), or nothing when the
// system or the file system does not keep it. Never another time of the file
// in its place. On Linux it comes from statx; elsewhere from Qt's birth time.
std::optional<QDateTime> FechaCreacionFichero(const QString& ruta);

} // namespace brv
