#pragma once
// QR codes made and read locally. A text (as bytes) becomes the matrix of
// its modules, which an ESC/POS raster or a picture can be drawn from; a
// picture holding a QR code gives back the bytes it carries.

#include <QByteArray>
#include <QImage>

#include <optional>
#include <vector>

namespace brv {

// Error-correction level: about 7, 15, 25 and 30 % of the symbol recoverable.
enum class CorreccionQr { L, M, Q, H };

// The modules of a QR symbol, without its quiet zone; row by row from the
// top left corner.
struct MatrizQr {
    int lado = 0;                 // modules per side; 0 when there is no symbol
    std::vector<bool> modulos;    // lado × lado, true for a dark module
    bool vacia() const { return lado == 0; }
    bool oscuro(int x, int y) const { return modulos[std::size_t(y) * std::size_t(lado) + std::size_t(x)]; }
};

// The symbol of the bytes in 8-bit mode at the smallest version that holds
// them; an empty matrix when they do not fit in any version at that level.
MatrizQr MatrizCodigoQr(const QByteArray& datos, CorreccionQr nivel = CorreccionQr::L);

// A picture of exactly ancho × alto pixels: the symbol with margen modules of
// quiet zone, each module a square of whole pixels, as large as fits,
// centred on the light colour. A null picture when the matrix is empty or
// one pixel per module does not fit.
QImage ImagenMatrizQr(const MatrizQr& matriz, int ancho, int alto, int margen, QRgb oscuro, QRgb claro);

// Both steps at once; a null picture on any failure.
QImage ImagenCodigoQr(const QByteArray& datos, int ancho, int alto, CorreccionQr nivel, int margen,
                      QRgb oscuro = qRgb(0, 0, 0), QRgb claro = qRgb(255, 255, 255));

// The bytes of the first QR code found in the picture; nothing when no code
// can be read.
std::optional<QByteArray> LeerCodigoQr(const QImage& imagen);

} // namespace brv
