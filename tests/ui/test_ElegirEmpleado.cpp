// The touch employee picker: where the buttons go, pages, the ticket
// screen's geometry, a press handing back the code, and its place on the
// screen.

#include "apoyo/EmpresaPrueba.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "ui/frmElegirEmpleado.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace brv;

// Buttons stand 1105 apart from a margin of 100, nine to a row, and a single row makes the window
// just wide enough: 100 + 3 × 1105 + 100 = 3515 for three, 10145 for nine. From the second row on
// the width is fixed at 10170.
TEST(DisponerEmpleados, RowsPagesAndWindowSize)
{
    const auto tres = DisponerEmpleados(3, std::nullopt);
    ASSERT_EQ(tres.botones.size(), 3u);
    EXPECT_EQ(tres.botones[0].topLeft(), QPoint(100, 100));
    EXPECT_EQ(tres.botones[1].topLeft(), QPoint(1205, 100));
    EXPECT_EQ(tres.botones[2].topLeft(), QPoint(2310, 100));
    EXPECT_EQ(tres.cliente.width(), 3515);
    EXPECT_FALSE(tres.arriba.has_value()) << "no ticket screen: centred";

    const auto nueve = DisponerEmpleados(9, std::nullopt);
    EXPECT_EQ(nueve.cliente.width(), 10145);
    EXPECT_EQ(nueve.botones[8].top(), 100);

    // The tenth opens the next row instead of reaching past the window's edge.
    const auto diez = DisponerEmpleados(10, std::nullopt);
    EXPECT_EQ(diez.botones[9].topLeft(), QPoint(100, 1295));
    EXPECT_EQ(diez.cliente.width(), 10170);
    // `QRect::right()` is left + width - 1, so one is added to get the real edge.
    for (const QRect& b : diez.botones)
        EXPECT_LE(b.right() + 1, diez.cliente.width());

    const auto muchos = DisponerEmpleados(50, std::nullopt);
    // A page holds 5 rows of 9. Index 44 is the 45th button, the last of page 0; index 45 starts
    // again at the top left corner of page 1.
    EXPECT_EQ(muchos.paginas, 2);
    EXPECT_EQ(muchos.pagina[44], 0);
    EXPECT_EQ(muchos.pagina[45], 1);
    EXPECT_EQ(muchos.botones[45].topLeft(), QPoint(100, 100));

    // With no employees the window still has a usable size instead of shrinking to its margins.
    const auto ninguno = DisponerEmpleados(0, std::nullopt);
    EXPECT_EQ(ninguno.cliente, QSize(10170, 3930));
}

// The top is the ticket screen's own top plus that of its employee button, 600 + 2000 = 2600. Only
// a single row narrower than the tabs takes their left edge, 1500 + 300 = 1800, and their width.
TEST(DisponerEmpleados, PlacedAgainstTheTicketScreen)
{
    GeometriaPantallaTicket g;
    g.izquierda = 1500;
    g.arriba = 600;
    g.arribaBotonEmpleado = 2000;
    g.izquierdaPestanas = 300;
    g.anchoPestanas = 9000;
    const auto tres = DisponerEmpleados(3, g);
    EXPECT_EQ(tres.arriba, 2600);
    EXPECT_EQ(tres.izquierda, 1800) << "narrower than the article tabs: takes their place";
    EXPECT_EQ(tres.cliente.width(), 9000);
    const auto doce = DisponerEmpleados(12, g);
    EXPECT_EQ(doce.arriba, 2600);
    EXPECT_FALSE(doce.izquierda.has_value()) << "two rows keep the centred place";
}

class Empleados : public pruebas::ConEmpresa {};

TEST_F(Empleados, EmployeeWithCode150IsPickedByTouch)
{
    // Codes with gaps, so that a button's position and its employee's code differ: the third
    // button has to give 150, not 3.
    for (int codigo : {1, 5, 150})
        empresa->insertar("Empleados", {{"Codigo", codigo}, {"Nombre", QStringLiteral("Emp %1").arg(codigo)},
                                        {"No Mostrar en Tickets", false}});
    empresa->insertar("Empleados", {{"Codigo", 7}, {"Nombre", "Oculta"}, {"No Mostrar en Tickets", true}});
    frmElegirEmpleado d;
    d.show();
    ASSERT_EQ(d.imagenes.size(), 3u) << "hidden employees get no button";
    EXPECT_EQ(d.imagenes[2]->toolTip(), QStringLiteral("150 - Emp 150"));
    // `simplified()` evens out blanks and line breaks, so the check does not depend on how the
    // caption is wrapped.
    EXPECT_EQ(d.imagenes[2]->text().simplified(), QStringLiteral("Emp 150")) << "no picture file: the name is the caption";
    d.imagenes[2]->click();
    EXPECT_TRUE(d.Eleccion);
    EXPECT_EQ(d.Resultado, QStringLiteral("150"));
}

// One picker is shown three times. Leaving it by "salir" changes neither `Eleccion` nor
// `Resultado`: they stay empty before the first pick and keep "12" after it, so a caller cannot
// read them as the outcome of the latest showing alone.
TEST_F(Empleados, ClosingWithoutChoiceKeepsTheEarlierChoice)
{
    // The name contains the same " - " that parts code and name in the tooltip; the result must
    // still be just the code.
    empresa->insertar("Empleados", {{"Codigo", 12}, {"Nombre", "Luz - Centro"}, {"No Mostrar en Tickets", false},
                                    {"Archivo Imagen", "/no/existe.jpg"}});
    frmElegirEmpleado d;
    d.show();
    ASSERT_EQ(d.imagenes.size(), 1u);
    EXPECT_TRUE(d.imagenes[0]->text().isEmpty()) << "a missing photo: default picture, no caption";
    d.on_toolFichero_ButtonClick(QStringLiteral("salir"));
    EXPECT_FALSE(d.Eleccion);
    EXPECT_EQ(d.Resultado, QString());
    d.show();
    d.imagenes[0]->click();
    EXPECT_EQ(d.Resultado, QStringLiteral("12"));
    d.show();
    d.on_toolFichero_ButtonClick(QStringLiteral("salir"));
    EXPECT_TRUE(d.Eleccion);
    EXPECT_EQ(d.Resultado, QStringLiteral("12"));
}

// Its commands are framed buttons a finger can hit, not flat captions.
TEST_F(Empleados, TheCommandsAreFramedTouchButtons)
{
    empresa->insertar("Empleados", {{"Codigo", 1}, {"Nombre", "Ane"}, {"No Mostrar en Tickets", false}});
    frmElegirEmpleado d;
    d.show();
    QToolButton* salir = nullptr;
    // The toolbar makes the button for an action itself, so it is found through the action. The
    // cast gives null for another kind of widget, which the ASSERT below stops before it is used.
    for (QAction* a : d.toolFichero->actions())
        if (a->objectName() == QLatin1String("salir"))
            salir = qobject_cast<QToolButton*>(d.toolFichero->widgetForAction(a));
    ASSERT_NE(salir, nullptr);
    // With auto-raise on, the frame would show only under the mouse, which a finger never hovers.
    EXPECT_FALSE(salir->autoRaise());
    EXPECT_GE(salir->height(), 48);
}

TEST_F(Empleados, EveryEmployeeIsReachedThroughThePages)
{
    for (int codigo = 1; codigo <= 50; ++codigo)
        empresa->insertar("Empleados", {{"Codigo", codigo * 10}, {"Nombre", QStringLiteral("E%1").arg(codigo)},
                                        {"No Mostrar en Tickets", false}});
    frmElegirEmpleado d;
    d.show();
    EXPECT_EQ(d.Paginas(), 2);
    EXPECT_FALSE(d.imagenes[49]->isVisible());
    d.on_toolFichero_ButtonClick(QStringLiteral("siguiente"));
    EXPECT_TRUE(d.imagenes[49]->isVisible());
    // This runs over the hidden buttons of the first page too: the buttons of either page must fit
    // the same window.
    for (QToolButton* b : d.imagenes)
        EXPECT_TRUE(d.rect().contains(b->geometry())) << b->toolTip().toStdString();
    d.imagenes[49]->click();
    EXPECT_EQ(d.Resultado, QStringLiteral("500"));
}

// Placed under an employee button near the bottom of the screen, the
// picker is drawn back up: its title bar and its commands stay on the screen.
TEST_F(Empleados, UnderALowEmployeeButtonThePickerStaysWholeOnTheScreen)
{
    for (int codigo = 1; codigo <= 3; ++codigo)
        empresa->insertar("Empleados", {{"Codigo", codigo}, {"Nombre", QStringLiteral("E%1").arg(codigo)},
                                        {"No Mostrar en Tickets", false}});
    // The available area leaves out what the desktop reserves, such as a taskbar, where the system
    // reports it.
    const QRect pantalla = QGuiApplication::primaryScreen()->availableGeometry();
    GeometriaPantallaTicket g;
    g.arribaBotonEmpleado = (pantalla.height() - 20) * 15; // 20 pixels above the bottom, in twips
    g.izquierdaPestanas = 300;
    g.anchoPestanas = 9000;
    // Registered before the picker is built and shown, so that it is placed by this geometry. The
    // function holds a copy of `g`, and the empty one registered below takes it away again so that
    // later tests get the centred place.
    RegistrarGeometriaPantallaTicket([g] { return g; });
    frmElegirEmpleado d;
    d.show();
    RegistrarGeometriaPantallaTicket({});
    // The frame as a window manager draws it: a title bar above the contents.
    const QRect marco(d.pos(), d.size() + QSize(0, kAltoBarraTitulo));
    EXPECT_TRUE(pantalla.contains(marco)) << marco.y() << " + " << marco.height() << " on " << pantalla.height();
    // A window sent to the top of the screen would also pass the check above; this one requires it
    // to move up no further than needed to stay in the lower part.
    EXPECT_GE(d.y(), pantalla.height() / 3) << "still as low as the screen allows, under the button";
}
