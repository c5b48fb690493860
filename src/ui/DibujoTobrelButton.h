#pragma once
// How the picture button lays out and frames itself, without a widget:
// colours given as 32-bit values, the places of picture and caption, the
// boxes and lines of its three border styles, and its background colours in
// the XP style. The widget (TobrelButton) paints what these routines say.
//
// Rectangles are in pixels as left, top, right, bottom; a box from (x1, y1)
// to (x2, y2) is the one-pixel outline with both corners on it.

#include <QColor>

#include <optional>
#include <QList>

#include <cstdint>

class QPalette;

namespace brv {

// Colours as 32-bit values: with the top bit set the low byte names a system
// colour, otherwise red is the low byte, then green, then blue.
namespace ColoresOle {
constexpr std::uint32_t Resaltado = 0x8000000Du;      // highlight (13)
constexpr std::uint32_t TextoResaltado = 0x8000000Eu; // highlight text (14)
constexpr std::uint32_t CaraBoton = 0x8000000Fu;      // button face (15)
constexpr std::uint32_t SombraBoton = 0x80000010u;    // button shadow (16)
constexpr std::uint32_t TextoBoton = 0x80000012u;     // button text (18)
constexpr std::uint32_t SombraOscura3D = 0x80000015u; // 3-D dark shadow (21)
constexpr std::uint32_t LuzBoton = 0x80000014u;       // button highlight (20)
constexpr std::uint32_t Luz3D = 0x80000016u;          // 3-D light (22)
} // namespace ColoresOle

// The colour a 32-bit value stands for; system colours come from the palette,
// and an index that names no system colour gives nothing.
std::optional<QColor> ColorOleConocido(std::uint32_t valor, const QPalette& paleta);
// The same, with the button face standing in for an unknown system colour.
QColor ColorDesdeOle(std::uint32_t valor, const QPalette& paleta);
// The 32-bit value of a colour (red in the low byte).
std::uint32_t OleDesdeColor(const QColor& color);

struct RectPx {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int ancho() const { return Right - Left; }
    int alto() const { return Bottom - Top; }
    RectPx desplazado(int d) const { return {Left + d, Top + d, Right + d, Bottom + d}; }
    bool operator==(const RectPx&) const = default;
};

// The places of the parts of a W by H button.
struct DisposicionTobrel {
    RectPx OuterRect;
    RectPx InnerRect;
    RectPx PictureRect;
    RectPx CaptionRect;
};

// What the layout needs. TW and TH are the caption's measured size when it
// wraps at the width of the inner rectangle (W - 8).
struct DatosDisposicion {
    int W = 0;
    int H = 0;
    bool hayImagen = false;
    bool hayTexto = false;
    int PictureWidth = 32;
    int PictureHeight = 32;
    int PicturePosition = 1;
    int TW = 0;
    int TH = 0;
    // The picture's place in the previous layout: a position outside 0 to 3
    // leaves the picture there.
    RectPx PictureRectAnterior;
};

// Picture above (0), left of (1), right of (2) or below (3) the caption,
// 4 pixels apart, the pair centred inside the inner rectangle
// (4, 4, W - 4, H - 4); alone, either is centred there.
DisposicionTobrel CalcularDisposicion(const DatosDisposicion& d);

// The colours a border is drawn in.
enum class ColorBorde {
    SombraBoton,    // button shadow
    LuzBoton,       // button highlight
    Luz3D,          // 3-D light
    SombraOscura3D, // 3-D dark shadow
    ColorTrazo,     // the button's current drawing colour
};

struct TrazoBorde {
    bool linea = false; // a line from (x1, y1) to (x2, y2); otherwise a box
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    ColorBorde color = ColorBorde::SombraBoton;
    bool operator==(const TrazoBorde&) const = default;
};

struct EstadoBorde {
    bool XPStyle = false;
    bool BorderEdged = false;
    bool RAISED = false;
    bool ShowBorderOnFocus = false;
    bool HasFocus = false;
    bool IsPressed = false;
    bool IsHovering = false;
    bool predeterminado = false; // the window's default button
};

// The boxes and lines of the border, in drawing order.
QList<TrazoBorde> TrazosBorde(const EstadoBorde& e, int W, int H);

// The components that ConvertRGB keeps of the highlight colour.
struct ComponentesResaltado {
    double HighlightRed = 0;
    double HighlightGreen = 0;
    double HighlightBlue = 0;
};

struct ColoresXP {
    QColor fondo;
    QColor trazo;
};

struct DatosColoresXP {
    std::uint32_t BackColor = ColoresOle::CaraBoton;
    std::uint32_t ForeColor = ColoresOle::TextoBoton;
    std::uint32_t XPColor_Hover = ColoresOle::Luz3D;
    std::uint32_t XPColor_Pressed = ColoresOle::LuzBoton;
    bool XPDefaultColors = false;
    bool IsPressed = false;
    bool IsHovering = false;
};

// Background and drawing colour of the XP style. With XPDefaultColors the
// hover takes the highlight colour plus 100 on each component (kept in
// `componentes`, as ConvertRGB keeps them) and the highlight text; the press
// takes the kept components plus 160; every component stops at 255.
ColoresXP CalcularColoresXP(const DatosColoresXP& d, const QPalette& paleta, ComponentesResaltado& componentes);

// The components of a colour as ConvertRGB splits its 32-bit value.
ComponentesResaltado SepararComponentes(std::uint32_t valor);

} // namespace brv
