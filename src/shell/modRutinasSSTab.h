#pragma once
// Backgrounds for chosen tab controls: a solid colour, a tiled picture, a
// two-colour gradient, or a gradient whose brightness pulses. The control
// keeps drawing its own tabs and captions; the fill is given through a Qt
// style sheet on the control's pane, pages and tabs, so no pixel of the
// control is painted over by hand.
//
// The settings of each control are properties of the control (a property
// never set reads 0): "MyStyle" (0 solid, 1 picture, 2 gradient, 3 pulsing
// gradient), "MySolidColor", "MyGradientColor1", "MyGradientColor2" (colours
// as 0x00BBGGRR), "MyPicture" (the path of the picture tiled by style 1),
// "MyGradientDir" (0 horizontal, 1 vertical), "MyFadeTime" (the step of the
// pulse) and "Hooked" (-1 once the fill is installed). Properties changed
// later take effect at once. Any other style leaves the control plain.
//
// The ticket screen paints its article pages in light cyan (192, 255, 255)
// and its family pages in white, both solid.

#include <QColor>
#include <QString>

#include <cstdint>

class QWidget;

namespace brv {

void AsignarEstiloSSTab(QWidget* tab, int estilo);
// A value with the top bit set is a system colour: the colour it stands
// for now is stored, so a later change of the system colours leaves the fill.
void AsignarColorSSTab(QWidget* tab, std::uint32_t color);
// Installs the fill once; a second call does nothing.
void SubclasificarSSTab(QWidget* tab);

// The style sheet of a control for its properties as they stand.
QString HojaEstiloSSTab(const QWidget* tab);
// A 0x00BBGGRR value as a colour.
QColor ColorSSTab(std::uint32_t valor);

// One step of the pulse: the level moves by `paso` in its direction and
// turns at 255 and at 0.
struct FundidoSSTab {
    int nivel = 0;
    bool subiendo = true;
};
FundidoSSTab AvanzarFundido(FundidoSSTab f, int paso);
// A colour brightened by the level: red and green by the level, blue in
// proportion to itself (B + B * L / 192), each byte capped at 255.
std::uint32_t AclararColorSSTab(std::uint32_t color, int nivel);

} // namespace brv
