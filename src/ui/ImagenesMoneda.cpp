/*
 * Paints a coin as a square image with a transparent surround: a filled, outlined circle whose
 * colour and sign come from a fixed table.
 */
#include "ui/ImagenesMoneda.h"

#include <QPainter>

#include <iterator>

namespace brv {

namespace {

struct Moneda {
    const char* signo;
    QRgb cara;
};
// In the order of the options' picture list: euro, peseta, peso, dollar,
// bolívar, guaraní, real, sol.
constexpr Moneda kMonedas[] = {
    {"€", 0xffe8c547},  {"Pts", 0xffc0c4c8}, {"$", 0xffe0b080}, {"US$", 0xff9fd08a},
    {"Bs", 0xffd7a3e0}, {"₲", 0xff8fc7e8},   {"R$", 0xfff0a0a0}, {"S/", 0xffb8d8b0},
};

} // namespace

int CuantasImagenesMoneda() { return int(std::size(kMonedas)); }

QImage ImagenMoneda(int numero, int lado)
{
    if (numero < 1 || numero > CuantasImagenesMoneda())
        numero = 1;
    const Moneda& m = kMonedas[numero - 1];
    QImage img(lado, lado, QImage::Format_ARGB32_Premultiplied);
    // The pixels of a new QImage are uninitialised, so they are cleared before painting.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x70, 0x60, 0x30), 1.5));
    p.setBrush(QColor::fromRgba(m.cara));
    p.drawEllipse(QRectF(1, 1, lado - 2, lado - 2));
    QFont f = p.font();
    const QString signo = QString::fromUtf8(m.signo);
    // At a side of 24 a single character such as € gets 15 pixels and a longer sign such as US$
    // gets 9, to fit inside the circle.
    f.setPixelSize(signo.size() > 1 ? lado * 3 / 8 : lado * 5 / 8);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0x40, 0x30, 0x10));
    p.drawText(QRect(0, 0, lado, lado), Qt::AlignCenter, signo);
    return img;
}

} // namespace brv
