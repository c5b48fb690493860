#pragma once
// Reading back a gzip-compressed body that a test server received.

#include <QByteArray>

namespace pruebas {

// The bytes of a gzip member; an empty array when they are not one.
QByteArray DescomprimirGzip(const QByteArray& gzip);

} // namespace pruebas
