// Layout, borders and colours of the picture button, worked out by hand
// from the rules of its drawing.

#include "ui/DibujoTobrelButton.h"

#include <QPalette>
#include <gtest/gtest.h>

using namespace brv;

namespace {

// A 100 by 60 button: inner rectangle (4, 4, 96, 56), 92 wide and 52 high;
// a 32 by 32 picture and a caption measured 30 by 14.
DatosDisposicion datos(int posicion, bool imagen = true, bool texto = true)
{
    // The defaults describe a button with both a picture and a caption; a case switches one off or
    // changes the position.
    DatosDisposicion d;
    d.W = 100;
    d.H = 60;
    d.hayImagen = imagen;
    d.hayTexto = texto;
    d.PicturePosition = posicion;
    d.TW = 30;
    d.TH = 14;
    // A rectangle no layout here would produce. Finding it in the result shows that the picture
    // was not placed and kept its earlier rectangle.
    d.PictureRectAnterior = {1, 2, 3, 4};
    return d;
}

} // namespace

TEST(DisposicionBoton, PictureAndCaptionByPosition)
{
    struct Caso {
        const char* nombre;
        DatosDisposicion d;
        RectPx imagen;
        RectPx texto;
    };
    const Caso casos[] = {
        // left = 4 + (92 - 66) \ 2 = 17; top = 4 + (52 - 32) \ 2 = 14; caption at 49 + 4.
        {"picture left", datos(1), {17, 14, 49, 46}, {53, 23, 83, 37}},
        // top = 4 + (52 - 50) \ 2 = 5; caption 4 below the picture.
        {"picture above", datos(0), {34, 5, 66, 37}, {35, 41, 65, 55}},
        {"picture right", datos(2), {51, 14, 83, 46}, {17, 23, 47, 37}},
        {"picture below", datos(3), {34, 23, 66, 55}, {35, 5, 65, 19}},
        {"position out of range keeps the picture", datos(7), {1, 2, 3, 4}, {35, 23, 65, 37}},
        {"caption alone is centred", datos(1, false), {1, 2, 3, 4}, {35, 23, 65, 37}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const DisposicionTobrel r = CalcularDisposicion(c.d);
        // The outer rectangle ends one short of the size, at 99 and 59, while the inner one is
        // measured from the full 100 by 60, 4 in from each side.
        EXPECT_EQ(r.OuterRect, (RectPx{0, 0, 99, 59}));
        EXPECT_EQ(r.InnerRect, (RectPx{4, 4, 96, 56}));
        EXPECT_EQ(r.PictureRect, c.imagen);
        EXPECT_EQ(r.CaptionRect, c.texto);
    }
    // A picture without a caption is centred alone.
    EXPECT_EQ(CalcularDisposicion(datos(1, true, false)).PictureRect, (RectPx{34, 14, 66, 46}));
}

TEST(DisposicionBoton, ACaptionWiderThanTheButtonIsCentredOnIt)
{
    DatosDisposicion d = datos(1, false);
    // That puts the left edge at 4 - 4 = 0. Rounding down would give -5 and start the caption at
    // -1.
    d.TW = 101; // (92 - 101) \ 2 truncates toward zero to -4
    const DisposicionTobrel r = CalcularDisposicion(d);
    EXPECT_EQ(r.CaptionRect.Left, 0);
    EXPECT_EQ(r.CaptionRect.Right, 101);
}

// Strokes are compared as ordered lists, since a later one is painted over an earlier one: the
// same boxes in another order would be another border. The leading flag is false for a box and
// true for a straight line; two numbers for the start, two for the end and the colour follow.
TEST(BordeBoton, BoxesOfEachStyleAndState)
{
    using C = ColorBorde;
    const int W = 50;
    const int H = 20;
    // The groove opens the list in all three etched states; hover and press add their strokes
    // after it.
    const QList<TrazoBorde> surco = {
        {false, 0, 0, 49, 19, C::SombraBoton}, {false, 1, 1, 48, 18, C::LuzBoton},
        {false, 0, 0, 50, 20, C::SombraOscura3D}, {false, 0, 0, 49, 19, C::LuzBoton},
        {false, 0, 0, 48, 18, C::SombraBoton},
    };
    struct Caso {
        const char* nombre;
        EstadoBorde e;
        QList<TrazoBorde> trazos;
    };
    // Each state is copied from a simpler one and changes only what its name adds, so a new
    // default in `EstadoBorde` reaches all of them.
    EstadoBorde reposo;
    EstadoBorde realzado;
    realzado.RAISED = true;
    EstadoBorde realzadoEncima = realzado;
    realzadoEncima.IsHovering = true;
    EstadoBorde pulsado;
    pulsado.IsPressed = true;
    EstadoBorde predeterminado;
    predeterminado.predeterminado = true;
    EstadoBorde focoConBorde = realzado;
    focoConBorde.HasFocus = true;
    focoConBorde.ShowBorderOnFocus = true;
    EstadoBorde grabado;
    grabado.BorderEdged = true;
    EstadoBorde grabadoEncima = grabado;
    grabadoEncima.IsHovering = true;
    EstadoBorde grabadoPulsado = grabado;
    grabadoPulsado.IsPressed = true;
    EstadoBorde xp;
    xp.XPStyle = true;
    xp.BorderEdged = true; // the XP style wins
    EstadoBorde xpEncima = xp;
    xpEncima.IsHovering = true;

    // Shared by the default button and by a focused one that shows its border on focus; there it
    // comes after the raised strokes. The box from -1, -1 has its left and top sides outside the
    // button, so only its right and bottom sides can show.
    const QList<TrazoBorde> marcoPredeterminado = {
        {false, 0, 0, 48, 18, C::SombraBoton}, {false, 0, 0, 50, 20, C::LuzBoton},
        {false, -1, -1, 49, 19, C::SombraOscura3D}};
    // Hover works in opposite ways: it takes the border from a plain raised button but adds a
    // bevel to an etched one.
    const Caso casos[] = {
        {"plain at rest has no border", reposo, {}},
        {"plain raised", realzado, {{false, 0, 0, 49, 19, C::SombraBoton}, {false, 0, 0, 50, 20, C::LuzBoton}}},
        {"plain raised loses its border on hover", realzadoEncima, {}},
        {"plain pressed is sunken", pulsado,
         {{false, 1, 1, 49, 19, C::SombraBoton}, {false, 0, 0, 48, 18, C::Luz3D},
          {false, 0, 0, 50, 20, C::SombraOscura3D}, {false, -1, -1, 49, 19, C::LuzBoton}}},
        {"default button frame", predeterminado, marcoPredeterminado},
        {"focused raised with border on focus", focoConBorde,
         QList<TrazoBorde>{{false, 0, 0, 49, 19, C::SombraBoton}, {false, 0, 0, 50, 20, C::LuzBoton}}
             + marcoPredeterminado},
        {"etched at rest is a groove", grabado, surco},
        {"etched on hover adds the raised bevel", grabadoEncima,
         surco + QList<TrazoBorde>{{true, 2, 2, 46, 2, C::LuzBoton}, {true, 2, 2, 2, 17, C::LuzBoton},
                                   {false, 0, 0, 47, 17, C::SombraOscura3D}}},
        {"etched pressed", grabadoPulsado,
         surco + QList<TrazoBorde>{{false, 1, 1, 49, 19, C::SombraBoton}, {false, 0, 0, 50, 20, C::SombraOscura3D},
                                   {false, -1, -1, 49, 19, C::LuzBoton}, {false, 2, 2, 48, 18, C::SombraOscura3D}}},
        {"XP at rest", xp, {{false, 0, 0, 49, 19, C::LuzBoton}, {false, 0, 0, 50, 20, C::LuzBoton}}},
        {"XP on hover in the drawing colour", xpEncima,
         {{false, 0, 0, 49, 19, C::ColorTrazo}, {false, 0, 0, 50, 20, C::ColorTrazo}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(TrazosBorde(c.e, W, H), c.trazos);
    }
}

TEST(ColoresBoton, ValuesRgbAndSystemColours)
{
    QPalette paleta;
    paleta.setColor(QPalette::Button, QColor(192, 192, 192));
    paleta.setColor(QPalette::Dark, QColor(128, 128, 128));
    // An OLE colour keeps red in its lowest byte and blue in its third, the reverse of the usual
    // RRGGBB, so 0x000000FF is red and 0x00FF0000 blue.
    EXPECT_EQ(ColorDesdeOle(0x000000FFu, paleta), QColor(255, 0, 0));
    EXPECT_EQ(ColorDesdeOle(0x00FF0000u, paleta), QColor(0, 0, 255));
    // System colours carry no RGB value of their own; they are looked up in the palette, here
    // under Button and Dark.
    EXPECT_EQ(ColorDesdeOle(ColoresOle::CaraBoton, paleta), QColor(192, 192, 192));
    EXPECT_EQ(ColorDesdeOle(ColoresOle::SombraBoton, paleta), QColor(128, 128, 128));
    EXPECT_EQ(OleDesdeColor(QColor(0x12, 0x34, 0x56)), 0x00563412u);

    const ComponentesResaltado c = SepararComponentes(0x00336699u);
    EXPECT_EQ(c.HighlightRed, 0x99);
    EXPECT_EQ(c.HighlightGreen, 0x66);
    EXPECT_EQ(c.HighlightBlue, 0x33);
}

TEST(ColoresBoton, XPBackgroundsOnHoverAndPress)
{
    QPalette paleta;
    paleta.setColor(QPalette::Highlight, QColor(10, 200, 150));
    paleta.setColor(QPalette::HighlightedText, QColor(250, 250, 250));
    DatosColoresXP d;
    d.BackColor = 0x00FFFFFFu;
    d.ForeColor = 0x00000000u;
    d.XPColor_Hover = 0x0000FF00u;   // green
    d.XPColor_Pressed = 0x000000FFu; // red
    // Carried from call to call: a hover in the default colours stores the highlight's components
    // here and a later press reads them. A new object for each call would lose them.
    ComponentesResaltado comp;

    ColoresXP c = CalcularColoresXP(d, paleta, comp);
    EXPECT_EQ(c.fondo, QColor(255, 255, 255));
    EXPECT_EQ(c.trazo, QColor(0, 0, 0));

    d.IsHovering = true;
    c = CalcularColoresXP(d, paleta, comp);
    EXPECT_EQ(c.fondo, QColor(0, 255, 0));
    // `IsHovering` stays true, so this also checks that a press wins over a hover.
    d.IsPressed = true;
    c = CalcularColoresXP(d, paleta, comp);
    EXPECT_EQ(c.fondo, QColor(255, 0, 0));

    // Default colours: a press before any hover gives grey 160.
    d.XPDefaultColors = true;
    // The hover before this used the button's own colours and stored nothing, so the components
    // are still 0 and 0 + 160 gives the grey.
    c = CalcularColoresXP(d, paleta, comp);
    EXPECT_EQ(c.fondo, QColor(160, 160, 160));
    // Hover: the highlight plus 100, capped; the caption in highlight text.
    d.IsPressed = false;
    c = CalcularColoresXP(d, paleta, comp);
    // 10 + 100 = 110, 200 + 100 is capped at 255, and 150 + 100 = 250.
    EXPECT_EQ(c.fondo, QColor(110, 255, 250));
    EXPECT_EQ(c.trazo, QColor(250, 250, 250));
    // Then a press: the kept components plus 160, capped.
    d.IsPressed = true;
    c = CalcularColoresXP(d, paleta, comp);
    // The stored components are the plain highlight, not the lightened hover colour: red is 10 +
    // 160 = 170, whereas 110 + 160 would have reached the cap.
    EXPECT_EQ(c.fondo, QColor(170, 255, 255));
}
