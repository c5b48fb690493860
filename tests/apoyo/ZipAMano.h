#pragma once
// Changes what an archive of one entry says of that entry's size: the
// unpacked size in its local header and in its central directory, both,
// so the archive still reads as consistent. A few kilobytes then declare
// gigabytes, as a crafted archive does.

#include <QFile>
#include <QString>

namespace pruebas {

inline bool DeclararTamanoEntrada(const QString& archivo, quint32 tamano)
{
    QFile f(archivo);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    QByteArray b = f.readAll();
    const auto poner = [&b, tamano](qsizetype en) {
        for (int i = 0; i < 4; ++i)
            b[en + i] = char((tamano >> (8 * i)) & 0xFF);
    };
    const qsizetype local = b.indexOf(QByteArray("PK\x03\x04", 4));
    const qsizetype central = b.indexOf(QByteArray("PK\x01\x02", 4));
    if (local != 0 || central < 0)
        return false;
    poner(local + 22);
    poner(central + 24);
    f.seek(0);
    return f.write(b) == b.size();
}

} // namespace pruebas
