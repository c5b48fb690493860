/*
 * Turns a button's size, state and 32-bit colours into rectangles, strokes and colours, without
 * painting anything. The routines keep no state of their own, so what must outlast a call travels
 * through the arguments: the former picture place goes into CalcularDisposicion, and the highlight
 * components pass by reference through CalcularColoresXP, which fills them on hover and reads them
 * on press. The strokes of TrazosBorde have to be painted in list order, since later ones cover
 * earlier ones.
 */
#include "ui/DibujoTobrelButton.h"

#include <QPalette>

#include <algorithm>

namespace brv {
namespace {

// The palette role that plays each system colour of the 32-bit values;
// nothing for an index that names no system colour.
std::optional<QPalette::ColorRole> papelSistema(std::uint32_t indice)
{
    // Several indices share one role, as 1, 4 and 15 do. Indices 0, 3, 10 to 12, 19 and those
    // above 24 have none.
    switch (indice) {
    case 1: // desktop
    case 4: // menu
    case 15: // button face
        return QPalette::Button;
    case 5: // window
        return QPalette::Base;
    case 6: // window frame
    case 21: // 3-D dark shadow
        return QPalette::Shadow;
    case 7: // menu text
    case 8: // window text
        return QPalette::WindowText;
    case 2: // active caption
    case 13: // highlight
        return QPalette::Highlight;
    case 9: // caption text
    case 14: // highlight text
        return QPalette::HighlightedText;
    case 16: // button shadow
        return QPalette::Dark;
    case 17: // grey text
        return QPalette::PlaceholderText;
    case 18: // button text
        return QPalette::ButtonText;
    case 20: // button highlight
        return QPalette::Light;
    case 22: // 3-D light
        return QPalette::Midlight;
    case 23: // tooltip text
        return QPalette::ToolTipText;
    case 24: // tooltip background
        return QPalette::ToolTipBase;
    default:
        return std::nullopt;
    }
}

int tope(double v)
{
    return int(std::min(255.0, v));
}

} // namespace

std::optional<QColor> ColorOleConocido(std::uint32_t valor, const QPalette& paleta)
{
    if (valor & 0x80000000u) {
        const auto papel = papelSistema(valor & 0xFFu);
        if (!papel)
            return std::nullopt;
        // The active group is read whatever the window's state, so the colour does not change when
        // the window loses the focus.
        return paleta.color(QPalette::Active, *papel);
    }
    return QColor(int(valor & 0xFFu), int((valor >> 8) & 0xFFu), int((valor >> 16) & 0xFFu));
}

QColor ColorDesdeOle(std::uint32_t valor, const QPalette& paleta)
{
    return ColorOleConocido(valor, paleta).value_or(paleta.color(QPalette::Active, QPalette::Button));
}

std::uint32_t OleDesdeColor(const QColor& color)
{
    return std::uint32_t(color.red()) | (std::uint32_t(color.green()) << 8) | (std::uint32_t(color.blue()) << 16);
}

ComponentesResaltado SepararComponentes(std::uint32_t valor)
{
    ComponentesResaltado c;
    const double v = valor;
    // Dropping the fraction peels off one byte at a time: 0x00C08040 gives blue 192, then green
    // 128, and what is left is red 64.
    c.HighlightBlue = double(std::uint32_t(v / 65536));
    c.HighlightGreen = double(std::uint32_t((v - c.HighlightBlue * 65536) / 256));
    c.HighlightRed = v - c.HighlightBlue * 65536 - c.HighlightGreen * 256;
    return c;
}

DisposicionTobrel CalcularDisposicion(const DatosDisposicion& d)
{
    DisposicionTobrel r;
    r.OuterRect = {0, 0, d.W - 1, d.H - 1};
    // With W = 100 the outer rectangle runs from 0 to 99 and the inner one from 4 to 96, so its
    // width is 92, the W - 8 at which the caption was measured.
    r.InnerRect = {r.OuterRect.Left + 4, r.OuterRect.Top + 4, r.OuterRect.Right - 3, r.OuterRect.Bottom - 3};
    r.PictureRect = d.PictureRectAnterior;
    const RectPx& in = r.InnerRect;
    const int PW = d.PictureWidth;
    const int PH = d.PictureHeight;
    const int TW = d.TW;
    const int TH = d.TH;

    // The caption measured and centred in the inner rectangle.
    r.CaptionRect = in;
    // A picture without text skips this, and the caption keeps the whole inner rectangle.
    if (!d.hayImagen || d.hayTexto) {
        r.CaptionRect.Left = in.Left + (in.ancho() - TW) / 2;
        r.CaptionRect.Top = in.Top + (in.alto() - TH) / 2;
        r.CaptionRect.Right = r.CaptionRect.Left + TW;
        r.CaptionRect.Bottom = r.CaptionRect.Top + TH;
    }
    if (!d.hayImagen)
        return r;

    auto imagenEn = [&](int left, int top) { r.PictureRect = {left, top, left + PW, top + PH}; };
    auto textoEn = [&](int left, int top) { r.CaptionRect = {left, top, left + TW, top + TH}; };

    if (!d.hayTexto) {
        imagenEn(in.Left + (in.ancho() - PW) / 2, in.Top + (in.alto() - PH) / 2);
        return r;
    }
    switch (d.PicturePosition) {
    case 0: // above
        // Picture, gap and caption are centred as one block. With H = 60, PH = 32 and TH = 12 the
        // block is 48 high in an inner height of 52, so the picture spans 6 to 38 and the caption
        // 42 to 54.
        imagenEn(in.Left + (in.ancho() - PW) / 2, in.Top + (in.alto() - (PH + 4 + TH)) / 2);
        textoEn(in.Left + (in.ancho() - TW) / 2, r.PictureRect.Bottom + 4);
        break;
    case 1: // left
        imagenEn(in.Left + (in.ancho() - (PW + 4 + TW)) / 2, in.Top + (in.alto() - PH) / 2);
        textoEn(r.PictureRect.Right + 4, in.Top + (in.alto() - TH) / 2);
        break;
    case 2: // right
        // The caption is placed first here because the picture's left edge is counted from the
        // caption's right one.
        textoEn(in.Left + (in.ancho() - (PW + 4 + TW)) / 2, in.Top + (in.alto() - TH) / 2);
        imagenEn(r.CaptionRect.Right + 4, in.Top + (in.alto() - PH) / 2);
        break;
    case 3: // below
        textoEn(in.Left + (in.ancho() - TW) / 2, in.Top + (in.alto() - (PH + 4 + TH)) / 2);
        imagenEn(in.Left + (in.ancho() - PW) / 2, r.CaptionRect.Bottom + 4);
        break;
    default: // the caption stays centred, the picture where it was
        break;
    }
    return r;
}

QList<TrazoBorde> TrazosBorde(const EstadoBorde& e, int W, int H)
{
    using C = ColorBorde;
    QList<TrazoBorde> t;
    auto caja = [&](int x1, int y1, int x2, int y2, C c) { t.append({false, x1, y1, x2, y2, c}); };
    auto linea = [&](int x1, int y1, int x2, int y2, C c) { t.append({true, x1, y1, x2, y2, c}); };

    if (e.XPStyle) {
        const C c = (e.IsPressed || e.IsHovering) ? C::ColorTrazo : C::LuzBoton;
        caja(0, 0, W - 1, H - 1, c);
        caja(0, 0, W, H, c);
        return t;
    }
    if (!e.BorderEdged) {
        if (e.IsPressed) {
            // A box to (W, H) has its right and bottom lines just outside the button, whose last
            // pixel is W - 1, so only its top and left show; one from (-1, -1) shows only its
            // right and bottom. Overlapping such boxes gives the two sides of a bevel different
            // colours.
            caja(1, 1, W - 1, H - 1, C::SombraBoton);
            caja(0, 0, W - 2, H - 2, C::Luz3D);
            caja(0, 0, W, H, C::SombraOscura3D);
            caja(-1, -1, W - 1, H - 1, C::LuzBoton);
        }
        if (e.RAISED && !e.IsPressed && !e.IsHovering) {
            caja(0, 0, W - 1, H - 1, C::SombraBoton);
            caja(0, 0, W, H, C::LuzBoton);
        }
        // This adds to the blocks above instead of replacing them: a default button gets this
        // frame even while pressed, over the strokes already listed.
        if ((e.HasFocus && e.ShowBorderOnFocus && e.RAISED && !e.IsPressed) || e.predeterminado) {
            caja(0, 0, W - 2, H - 2, C::SombraBoton);
            caja(0, 0, W, H, C::LuzBoton);
            caja(-1, -1, W - 1, H - 1, C::SombraOscura3D);
        }
        return t;
    }
    // Etched: a groove, deepened while pressed, with a raised inner bevel on
    // hover or focus.
    caja(0, 0, W - 1, H - 1, C::SombraBoton);
    caja(1, 1, W - 2, H - 2, C::LuzBoton);
    caja(0, 0, W, H, C::SombraOscura3D);
    caja(0, 0, W - 1, H - 1, C::LuzBoton);
    caja(0, 0, W - 2, H - 2, C::SombraBoton);
    if (e.IsPressed) {
        caja(1, 1, W - 1, H - 1, C::SombraBoton);
        caja(0, 0, W, H, C::SombraOscura3D);
        caja(-1, -1, W - 1, H - 1, C::LuzBoton);
        caja(2, 2, W - 2, H - 2, C::SombraOscura3D); // the corner at 1.5 rounds to 2
    } else if (e.IsHovering || e.HasFocus) {
        linea(2, 2, W - 4, 2, C::LuzBoton);
        linea(2, 2, 2, H - 3, C::LuzBoton);
        caja(0, 0, W - 3, H - 3, C::SombraOscura3D);
    }
    return t;
}

ColoresXP CalcularColoresXP(const DatosColoresXP& d, const QPalette& paleta, ComponentesResaltado& componentes)
{
    ColoresXP c{ColorDesdeOle(d.BackColor, paleta), ColorDesdeOle(d.ForeColor, paleta)};
    if (!d.IsPressed && d.IsHovering) {
        if (d.XPDefaultColors) {
            componentes = SepararComponentes(OleDesdeColor(ColorDesdeOle(ColoresOle::Resaltado, paleta)));
            // A highlight of (0, 120, 215) gives (100, 220, 255) here, the blue being cut from
            // 315.
            c.fondo = QColor(tope(componentes.HighlightRed + 100), tope(componentes.HighlightGreen + 100),
                             tope(componentes.HighlightBlue + 100));
            c.trazo = ColorDesdeOle(ColoresOle::TextoResaltado, paleta);
        } else {
            c.fondo = ColorDesdeOle(d.XPColor_Hover, paleta);
        }
    }
    if (d.IsPressed) {
        // The highlight is not split again: the components are used as the caller hands them in.
        // Those of the hover example give (160, 255, 255); components still at zero give (160,
        // 160, 160).
        if (d.XPDefaultColors)
            c.fondo = QColor(tope(componentes.HighlightRed + 160), tope(componentes.HighlightGreen + 160),
                             tope(componentes.HighlightBlue + 160));
        else
            c.fondo = ColorDesdeOle(d.XPColor_Pressed, paleta);
    }
    return c;
}

} // namespace brv
