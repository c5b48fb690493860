/*
 * Adapts a printing surface that works in centimetres to the table printer, which works in twips:
 * values are divided by TwipsPorCentimetro on the way in and multiplied on the way back. The
 * current height is kept by the surface, not here, so the table shares it with whatever else
 * prints there.
 */
#include "ui/printing/SalidaImpresora.h"

#include "platform/print/Superficie.h"

namespace brv {
namespace {

// A pixel of the table's line widths: 15 twips, one pixel at 96 dpi.
constexpr double TwipsPorPixel = 15;

double cm(double twips) { return twips / TwipsPorCentimetro; }

QRectF enCm(const QRectF& r)
{
    return {cm(r.x()), cm(r.y()), cm(r.width()), cm(r.height())};
}

} // namespace

double SalidaImpresora::ScaleHeight() const { return s_.alto() * TwipsPorCentimetro; }
double SalidaImpresora::CurrentY() const { return s_.y() * TwipsPorCentimetro; }
void SalidaImpresora::setCurrentY(double y) { s_.setY(cm(y)); }

// A cell without a font takes the surface's current one, read at each call, so measuring and
// drawing agree only while that font stays unchanged.
QFont SalidaImpresora::fuente(const QFont* f) const
{
    if (f)
        return *f;
    QFont propia(s_.fuenteNombre());
    // Qt rejects point sizes of 0 or less, hence the 1.
    propia.setPointSizeF(s_.fuenteTamano() > 0 ? s_.fuenteTamano() : 1);
    propia.setBold(s_.fuenteNegrita());
    propia.setUnderline(s_.fuenteSubrayada());
    return propia;
}

QSizeF SalidaImpresora::MedirTexto(const QString& texto, const QFont* f) const
{
    return s_.medirTexto(texto, fuente(f)) * TwipsPorCentimetro;
}

void SalidaImpresora::Linea(double x1, double x2, double y, int grosor, const QColor& color)
{
    // The thickness comes in pixels: 2 gives 30 twips.
    s_.dibujarLinea(cm(x1), cm(y), cm(x2), cm(y), cm(grosor * TwipsPorPixel), color);
}

void SalidaImpresora::Texto(const QRectF& r, const QString& texto, const QFont* f, int alineacion)
{
    const int horizontal = alineacion == 1 ? Qt::AlignHCenter : alineacion == 2 ? Qt::AlignRight : Qt::AlignLeft;
    s_.dibujarTexto(enCm(r), texto, fuente(f), horizontal | Qt::AlignVCenter, s_.colorTexto());
}

void SalidaImpresora::Imagen(const QImage& imagen, double x, double y, double ancho, double alto)
{
    s_.dibujarImagenRecortada(imagen, cm(x), cm(y), cm(ancho), cm(alto));
}

} // namespace brv
