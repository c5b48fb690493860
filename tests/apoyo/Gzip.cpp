/*
 * Unpacks a gzip body in memory with zlib, in pieces of 64 KB.
 */
#include "apoyo/Gzip.h"

#include <zlib.h>

namespace pruebas {

QByteArray DescomprimirGzip(const QByteArray& gzip)
{
    z_stream z{};
    // Adding 16 to the window bits makes zlib expect a gzip header.
    if (inflateInit2(&z, 15 + 16) != Z_OK)
        return QByteArray();
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gzip.constData()));
    z.avail_in = uInt(gzip.size());
    QByteArray salida;
    char trozo[65536];
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(trozo);
        z.avail_out = sizeof trozo;
        rc = inflate(&z, Z_NO_FLUSH);
        salida.append(trozo, qsizetype(sizeof trozo - z.avail_out));
    }
    inflateEnd(&z);
    // Truncated input ends the loop with Z_BUF_ERROR, so partial output is dropped.
    return rc == Z_STREAM_END ? salida : QByteArray();
}

} // namespace pruebas
