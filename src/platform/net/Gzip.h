#pragma once
// Gzip compression of a request body (the LROE service of Bizkaia takes
// its submissions gzip-compressed).

#include <QByteArray>
#include <QByteArrayView>

namespace brv::net {

// The bytes as one gzip member (RFC 1952), at the best compression.
QByteArray ComprimirGzip(QByteArrayView datos);

} // namespace brv::net
