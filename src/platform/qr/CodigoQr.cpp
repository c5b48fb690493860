/*
 * Turns bytes into a matrix of QR modules with libqrencode, paints a matrix into a QImage, and
 * reads a code back from a picture with ZXing. Encoding and painting are separate steps joined
 * only by MatrizQr, so a caller can take the matrix alone. Failure travels as an empty value: no
 * symbol leaves lado at 0, which the painter turns into a null image, and an unreadable picture
 * gives nullopt. The functions keep no state between calls.
 */
#include "platform/qr/CodigoQr.h"

#include <qrencode.h>

#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <memory>

namespace brv {
namespace {

QRecLevel nivelQrencode(CorreccionQr nivel)
{
    switch (nivel) {
    case CorreccionQr::L: return QR_ECLEVEL_L;
    case CorreccionQr::M: return QR_ECLEVEL_M;
    case CorreccionQr::Q: return QR_ECLEVEL_Q;
    case CorreccionQr::H: return QR_ECLEVEL_H;
    }
    return QR_ECLEVEL_L;
}

} // namespace

MatrizQr MatrizCodigoQr(const QByteArray& datos, CorreccionQr nivel)
{
    MatrizQr matriz;
    if (datos.isEmpty())
        return matriz;
    // Version 0 leaves the choice of symbol size to the library. The deleter hands the C structure
    // back to QRcode_free on each return below.
    const std::unique_ptr<QRcode, void (*)(QRcode*)> codigo(
        QRcode_encodeData(int(datos.size()), reinterpret_cast<const unsigned char*>(datos.constData()), 0,
                          nivelQrencode(nivel)),
        QRcode_free);
    if (!codigo)
        return matriz;
    matriz.lado = codigo->width;
    const std::size_t total = std::size_t(codigo->width) * std::size_t(codigo->width);
    matriz.modulos.resize(total);
    // The lowest bit of each byte tells a dark module; the others describe
    // what the module belongs to.
    for (std::size_t i = 0; i < total; ++i)
        matriz.modulos[i] = (codigo->data[i] & 1) != 0;
    return matriz;
}

QImage ImagenMatrizQr(const MatrizQr& matriz, int ancho, int alto, int margen, QRgb oscuro, QRgb claro)
{
    if (matriz.vacia() || ancho <= 0 || alto <= 0)
        return {};
    const int conMargen = matriz.lado + 2 * std::max(margen, 0);
    // Integer division keeps modules whole. With lado 21, margen 4 and a 200 × 300 picture, 200 /
    // 29 gives 6 pixels, the symbol is 126 wide, and it starts at x0 37, y0 87.
    const int pixeles = std::min(ancho, alto) / conMargen;
    if (pixeles < 1)
        return {};
    QImage imagen(ancho, alto, QImage::Format_RGB32);
    imagen.fill(claro);
    const int x0 = (ancho - matriz.lado * pixeles) / 2;
    const int y0 = (alto - matriz.lado * pixeles) / 2;
    for (int y = 0; y < matriz.lado; ++y) {
        for (int x = 0; x < matriz.lado; ++x) {
            if (!matriz.oscuro(x, y))
                continue;
            for (int py = 0; py < pixeles; ++py) {
                auto* linea = reinterpret_cast<QRgb*>(imagen.scanLine(y0 + y * pixeles + py));
                std::fill_n(linea + x0 + x * pixeles, pixeles, oscuro);
            }
        }
    }
    return imagen;
}

QImage ImagenCodigoQr(const QByteArray& datos, int ancho, int alto, CorreccionQr nivel, int margen, QRgb oscuro,
                      QRgb claro)
{
    return ImagenMatrizQr(MatrizCodigoQr(datos, nivel), ancho, alto, margen, oscuro, claro);
}

std::optional<QByteArray> LeerCodigoQr(const QImage& imagen)
{
    if (imagen.isNull())
        return std::nullopt;
    // ZXing is given one luminance byte per pixel, and rows may be padded, hence the explicit
    // stride. The view only points into gris, which must outlive the read.
    const QImage gris = imagen.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView vista(gris.constBits(), gris.width(), gris.height(), ZXing::ImageFormat::Lum,
                                 int(gris.bytesPerLine()));
    ZXing::DecodeHints pistas;
    pistas.setFormats(ZXing::BarcodeFormat::QRCode);
    pistas.setTryHarder(true);
    const ZXing::Result resultado = ZXing::ReadBarcode(vista, pistas);
    if (!resultado.isValid())
        return std::nullopt;
    const ZXing::ByteArray& bytes = resultado.bytes();
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

} // namespace brv
