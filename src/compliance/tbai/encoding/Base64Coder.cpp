/*
 * Turns bytes into Base64 and back through two lookup tables that mirror each other. The encoding
 * functions all end in the pointer version of codificar, which writes into a buffer already sized
 * with largoBase64. Decoding goes through BytesFromBase64, which checks the length, sets the
 * padding aside and turns four characters at a time into up to three bytes; the text variants only
 * add a Latin-1 conversion.
 */
#include "compliance/tbai/encoding/Base64Coder.h"

#include "platform/Errores.h"

#include <array>

namespace brv {

namespace {

// The decoding table covers ASCII only, so a byte of 128 or more must be rejected before it is
// used as an index.
struct TablasBase64 {
    std::array<char, 64> alfabeto{};
    std::array<quint8, 128> inversa{};  // 255: not an alphabet character
    TablasBase64()
    {
        const char* letras = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        inversa.fill(255);
        for (int i = 0; i < 64; ++i) {
            alfabeto[std::size_t(i)] = letras[i];
            inversa[std::size_t(quint8(letras[i]))] = quint8(i);
        }
    }
};

const TablasBase64& tablas()
{
    static const TablasBase64 t;  // built once, on first use
    return t;
}

// One byte per UTF-16 unit; a unit above 255 becomes "?".
QByteArray textToLatin1Bytes(const QString& texto)
{
    QByteArray b(texto.size(), Qt::Uninitialized);
    const QChar* c = texto.constData();
    for (qsizetype i = 0; i < texto.size(); ++i)
        b[i] = c[i].unicode() > 255 ? '?' : char(c[i].unicode());
    return b;
}

QString latin1BytesToText(const QByteArray& bytes) { return QString::fromLatin1(bytes); }

// Each started group of three bytes takes four characters: 3 bytes give 4, and 4 bytes give (4 +
// 2) / 3 * 4 = 8.
qsizetype largoBase64(qsizetype n) { return n <= 0 ? 0 : (n + 2) / 3 * 4; }

// Writes the encoding of n bytes at o, which has room for largoBase64(n).
void codificar(const quint8* in, qsizetype n, char* o)
{
    if (n <= 0)
        return;
    const auto& alfa = tablas().alfabeto;
    // Characters that carry data, without padding: 1 byte gives 6 / 3 = 2, 2 bytes give 10 / 3 =
    // 3.
    const qsizetype significativos = (4 * n + 2) / 3;
    qsizetype i = 0, p = 0;
    // Whole groups first, then the last one with its padding.
    for (; i + 3 <= n; i += 3, p += 4) {
        const quint8 b0 = in[i], b1 = in[i + 1], b2 = in[i + 2];
        o[p] = alfa[b0 >> 2];
        o[p + 1] = alfa[((b0 & 3) << 4) | (b1 >> 4)];
        o[p + 2] = alfa[((b1 & 15) << 2) | (b2 >> 6)];
        o[p + 3] = alfa[b2 & 63];
    }
    if (i < n) {
        const quint8 b0 = in[i], b1 = i + 1 < n ? in[i + 1] : 0;
        o[p] = alfa[b0 >> 2];
        o[p + 1] = alfa[((b0 & 3) << 4) | (b1 >> 4)];
        o[p + 2] = p + 2 < significativos ? alfa[(b1 & 15) << 2] : '=';
        o[p + 3] = '=';
    }
}

QByteArray codificar(QByteArrayView bytes)
{
    QByteArray out(largoBase64(bytes.size()), Qt::Uninitialized);
    codificar(reinterpret_cast<const quint8*>(bytes.data()), bytes.size(), out.data());
    return out;
}

[[noreturn]] void fallar(const QString& texto) { throw ErrorNumerado(kErrorBase64, texto); }

} // namespace

QByteArray Base64Ascii(QByteArrayView bytes) { return codificar(bytes); }

void Base64Anadir(QByteArray& destino, QByteArrayView bytes)
{
    // Written in place at the end: no text is made in between.
    const qsizetype desde = destino.size();
    // The old end is taken before growing, since the encoding starts there. The source must not be
    // a view of destino, because resizing can move its buffer.
    destino.resize(desde + largoBase64(bytes.size()));
    codificar(reinterpret_cast<const quint8*>(bytes.data()), bytes.size(), destino.data() + desde);
}

QString Base64FromBytesCount(QByteArrayView bytes, qint32 cuenta)
{
    // A negative count becomes 0 and gives an empty text; the upper limit is there because first()
    // must not be asked for more bytes than the view has.
    return QString::fromLatin1(codificar(bytes.first(qMin(qsizetype(qMax(cuenta, 0)), bytes.size()))));
}

QString Base64FromBytes(QByteArrayView bytes) { return QString::fromLatin1(codificar(bytes)); }

QString Base64FromText(const QString& texto) { return Base64FromBytes(textToLatin1Bytes(texto)); }

QByteArray BytesFromBase64(const QString& base64)
{
    const QByteArray in = textToLatin1Bytes(base64);
    if (in.size() % 4 != 0)
        fallar(kBase64LargoIncorrecto);
    qsizetype largo = in.size();
    while (largo > 0 && in.at(largo - 1) == '=')
        --largo;
    if (in.isEmpty())
        return QByteArray();
    // Each character carries six bits, so 3 significant characters give 9 / 4 = 2 bytes and the
    // leftover bits are dropped.
    const qsizetype salida = 3 * largo / 4;
    // Nothing can come out of fewer than two significant characters.
    if (salida == 0)
        fallar(kBase64CaracterIlegal);
    const auto& inv = tablas().inversa;
    QByteArray out(salida, Qt::Uninitialized);
    const auto* c = reinterpret_cast<const quint8*>(in.constData());
    qsizetype o = 0;
    for (qsizetype p = 0; p < largo; p += 4) {
        const quint8 c0 = c[p], c1 = c[p + 1];
        const quint8 c2 = p + 2 < largo ? c[p + 2] : quint8('A');
        const quint8 c3 = p + 3 < largo ? c[p + 3] : quint8('A');
        if (c0 > 127 || c1 > 127 || c2 > 127 || c3 > 127)
            fallar(kBase64CaracterIlegal);
        const quint8 s0 = inv[c0], s1 = inv[c1], s2 = inv[c2], s3 = inv[c3];
        if (s0 > 63 || s1 > 63 || s2 > 63 || s3 > 63)
            fallar(kBase64CaracterIlegal);
        out[o++] = char(quint8((s0 << 2) | (s1 >> 4)));
        if (o < salida)
            out[o++] = char(quint8(((s1 & 15) << 4) | (s2 >> 2)));
        if (o < salida)
            out[o++] = char(quint8(((s2 & 3) << 6) | s3));
    }
    return out;
}

QString TextFromBase64(const QString& base64)
{
    if (base64.isEmpty())
        return QString();
    return latin1BytesToText(BytesFromBase64(base64));
}

} // namespace brv
