/*
 * Compresses a block of bytes in memory to gzip with zlib, in a single pass.
 */
#include "platform/net/Gzip.h"

#include <zlib.h>

#include <stdexcept>

namespace brv::net {

QByteArray ComprimirGzip(QByteArrayView datos)
{
    z_stream z{};
    // 15 bits of window plus 16: a gzip header and trailer instead of zlib's.
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("zlib no ha podido empezar a comprimir");
    // deflateBound gives the worst-case size, so one deflate call with Z_FINISH has room to end
    // the stream.
    QByteArray salida(qsizetype(deflateBound(&z, uLong(datos.size()))), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(datos.data()));
    z.avail_in = uInt(datos.size());
    z.next_out = reinterpret_cast<Bytef*>(salida.data());
    z.avail_out = uInt(salida.size());
    const int rc = deflate(&z, Z_FINISH);
    const qsizetype escritos = qsizetype(z.total_out);
    // Released before the result is checked, so the throw below does not leak zlib's state.
    deflateEnd(&z);
    if (rc != Z_STREAM_END)
        throw std::runtime_error("zlib no ha podido comprimir el envío");
    salida.truncate(escritos);
    return salida;
}

} // namespace brv::net
