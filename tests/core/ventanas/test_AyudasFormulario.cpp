/*
 * Exercises the helpers shared by the forms: placing windows, the status line, toolbar states,
 * list sorting, wheel scrolling and checks on typed fields. Real Qt widgets are built, a helper is
 * called or an event is sent straight to a widget, and the resulting widget state is read back.
 * Message boxes are answered by a script: a test queues the answer first and afterwards inspects
 * the recorded questions. Tests that need a main window register a local one and must unregister
 * it before it is destroyed.
 */
#include "apoyo/DialogosGuion.h"
#include "apoyo/ImprimirQt.h"
#include "core/ventanas/AyudasFormulario.h"
#include "core/ventanas/CamposEspana.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "core/ventanas/frmCantidadPrecio.h"
#include "core/ventanas/frmCarpetas.h"
#include "core/ventanas/frmPreguntaContrasena.h"
#include "platform/settings/Configuracion.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace brv;
using pruebas::ConDialogos;

// Adds nothing to ConDialogos but the suite name; dialogos() comes from there, with responder to
// queue an answer and preguntas to read what was asked.
class AyudasFormulario : public ConDialogos {};

// For a form inside the MDI area, centring is measured against the area's viewport, not the
// screen.
TEST_F(AyudasFormulario, FormsCentreInTheMainWindowsClientArea)
{
    QMainWindow principal;
    auto* mdi = new QMdiArea;
    principal.setCentralWidget(mdi);
    principal.resize(1000, 800);
    principal.show();
    FijarFormularioPrincipal(&principal);

    auto* hijo = new QWidget;
    QMdiSubWindow* marco = mdi->addSubWindow(hijo);
    marco->resize(400, 300);
    marco->show();
    // The form is passed, but its surrounding subwindow is what moves, hence the checks on marco.
    CentrarFormulario(hijo, true);
    const QSize cliente = mdi->viewport()->size();
    EXPECT_EQ(marco->pos(), QPoint((cliente.width() - 400) / 2, (cliente.height() - 300) / 2));

    // With false the form keeps the place it has, here 5,5.
    marco->move(5, 5);
    CentrarFormulario(hijo, false);
    EXPECT_EQ(marco->pos(), QPoint(5, 5));

    // Centring a 3000 pixel frame would give a negative x and hide its left edge, so x stops at 0.
    marco->resize(3000, 300);
    CentrarFormulario(hijo, true);
    EXPECT_EQ(marco->pos().x(), 0);
    // The registered window lives on this test's stack, so the pointer must be withdrawn before
    // the test ends.
    FijarFormularioPrincipal(nullptr);
}

// A free window as tall as the record windows make it (the screen less a
// title bar) is taller than the client area under the menus and toolbar:
// it rises over them, so that its frame stays on the screen; one wider than
// the screen starts at its left edge.
TEST_F(AyudasFormulario, AFreeWindowLargerThanTheClientAreaStaysOnTheScreen)
{
    QMainWindow principal;
    principal.setCentralWidget(new QMdiArea);
    // Menu, tall toolbar and status bar all take height from the client area, so a window nearly
    // as tall as the screen cannot fit inside it.
    principal.menuBar()->addMenu(QStringLiteral("&Empresa"));
    QToolBar* barra = principal.addToolBar(QStringLiteral("Barra"));
    barra->setIconSize(QSize(32, 32));
    barra->addAction(QStringLiteral("Clientes"));
    principal.statusBar()->showMessage(QStringLiteral(" "));
    const QRect pantalla = principal.screen()->availableGeometry();
    principal.setGeometry(pantalla);
    principal.show();
    FijarFormularioPrincipal(&principal);
    struct Caso {
        const char* nombre;
        QSize tam;
    };
    const Caso casos[] = {
        {"as tall as a record window", QSize(pantalla.width(), pantalla.height() - kAltoBarraTitulo)},
        {"wider than the screen", QSize(pantalla.width() + 200, 300)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QWidget libre;
        // libre is never shown and so has no measured frame; the height check below adds the title
        // bar by itself.
        libre.resize(c.tam);
        CentrarFormulario(&libre);
        EXPECT_GE(libre.y(), pantalla.top());
        // QRect::bottom() is the last row inside, so one is added: a screen of 800 rows from 0 has
        // bottom 799 and limit 800.
        EXPECT_LE(libre.y() + libre.height() + kAltoBarraTitulo, pantalla.bottom() + 1);
        // The first window is exactly as wide as the screen. The second would start 100 pixels off
        // to the left if merely centred.
        EXPECT_EQ(libre.x(), pantalla.left());
    }
    FijarFormularioPrincipal(nullptr);
}

TEST_F(AyudasFormulario, SmallDialogsOpenCentredInTheMainWindow)
{
    QMainWindow principal;
    principal.setCentralWidget(new QWidget);
    principal.resize(1000, 800);
    principal.move(40, 30);
    principal.show();
    FijarFormularioPrincipal(&principal);
    // The central widget is the client area here, so menus and status bar do not shift the centre.
    QWidget* cliente = principal.centralWidget();
    // Where a window of that frame size sits when centred in the client area.
    const auto centro = [cliente](const QWidget& d) {
        // The frame size is known only after show, so the lambda is called after it.
        const QSize t = d.frameGeometry().size();
        return cliente->mapToGlobal(QPoint((cliente->width() - t.width()) / 2, (cliente->height() - t.height()) / 2));
    };
    {
        frmPreguntaContrasena d;
        d.pregunta = QStringLiteral("Contraseña:");
        d.show();
        // The test never calls CentrarFormulario: showing the dialog has to place it.
        EXPECT_EQ(d.pos(), centro(d));
    }
    {
        frmCarpetas d;
        d.show();
        EXPECT_EQ(d.pos(), centro(d));
    }
    {
        // The keypad sits 2500 twips right and 1200 down from the centre (166 and 80 pixels).
        frmCantidadPrecio d;
        d.modelo = QStringLiteral("1");
        d.show();
        // At 15 twips to the pixel, 2500 gives 166.67, cut to 166, and 1200 gives exactly 80.
        EXPECT_EQ(d.pos(), centro(d) + QPoint(166, 80));
    }
    FijarFormularioPrincipal(nullptr);
}

TEST_F(AyudasFormulario, TheQuestionDialogClearsTheStatusLineUnderThePointer)
{
    QMainWindow principal;
    principal.show();
    FijarFormularioPrincipal(&principal);
    frmPreguntaContrasena d;
    d.pregunta = QStringLiteral("Contraseña:");
    d.show();
    for (QWidget* zona : {static_cast<QWidget*>(d.etiPregunta), static_cast<QWidget*>(d.texRespuesta)}) {
        // Set again for each zone, otherwise the second check would pass on the line the first
        // zone had cleared.
        MostrarMensajeEstado(QStringLiteral("Buscar."));
        // The event is built by hand and sent directly, so the real pointer's place does not
        // matter.
        QMouseEvent movimiento(QEvent::MouseMove, QPointF(zona->rect().center()), QPointF(zona->mapToGlobal(zona->rect().center())),
                               Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(zona, &movimiento);
        EXPECT_EQ(MensajeEstado(), QString()) << zona->objectName().toStdString();
    }
    FijarFormularioPrincipal(nullptr);
}

TEST_F(AyudasFormulario, StatusLineIsClearedWhenThePointerMovesOn)
{
    // The window is not shown; QMainWindow creates its status bar at the first call to
    // statusBar().
    QMainWindow principal;
    FijarFormularioPrincipal(&principal);
    MostrarMensajeEstado("Guarda el registro.");
    EXPECT_EQ(principal.statusBar()->currentMessage(), QStringLiteral("Guarda el registro."));
    BorrarMensajeEstado();
    EXPECT_EQ(MensajeEstado(), QString());
    FijarFormularioPrincipal(nullptr);
    BorrarMensajeEstado();  // no main window: nothing happens
}

TEST_F(AyudasFormulario, ToolbarGroupsSwitchTogether)
{
    QToolBar barra;
    // The object names set from these keys identify the buttons, and their order is the order of
    // digits in estado.
    QStringList claves{"guardar", "cancelar", "añadir", "eliminar", "ayuda", "salir"};
    for (const QString& k : claves)
        barra.addAction(k)->setObjectName(k);
    // One digit per action: "110100" means guardar, cancelar and eliminar are enabled and the rest
    // are not.
    auto estado = [&] {
        QString r;
        for (QAction* a : barra.actions())
            r += a->isEnabled() ? '1' : '0';
        return r;
    };
    HabilitarBotonesBarra(&barra, 1, false, false);
    EXPECT_EQ(estado(), QStringLiteral("110100"));
    // Compared with the call before, the two flags bring in añadir and salir; ayuda stays off.
    HabilitarBotonesBarra(&barra, 1, true, true);
    EXPECT_EQ(estado(), QStringLiteral("111101"));
    HabilitarBotonesBarra(&barra, 2, false, false);
    EXPECT_EQ(estado(), QStringLiteral("001101"));
    // Called after mode 2, mode 3 leaves the same buttons enabled.
    HabilitarBotonesBarra(&barra, 3, false, false);
    EXPECT_EQ(estado(), QStringLiteral("001101"));
}

// The result counts buttons from 1, leaving 0 for no button at that x.
TEST_F(AyudasFormulario, ButtonUnderThePointer)
{
    QToolBar barra;
    barra.addAction("guardar");
    barra.addAction("salir");
    // The buttons need a layout before their x and width mean anything.
    barra.show();
    QWidget* primero = barra.widgetForAction(barra.actions().at(0));
    QWidget* segundo = barra.widgetForAction(barra.actions().at(1));
    EXPECT_EQ(BotonBajoPuntero(&barra, primero->x() + 1), 1);
    // The right edge still belongs to the button, so x plus width gives 1.
    EXPECT_EQ(BotonBajoPuntero(&barra, primero->x() + primero->width()), 1);
    EXPECT_EQ(BotonBajoPuntero(&barra, segundo->x() + 1), 2);
    EXPECT_EQ(BotonBajoPuntero(&barra, segundo->x() + segundo->width() + 50), 0);
}

// Sorting rearranges the model itself, which is why the rows are read from modelo and not from the
// view.
TEST_F(AyudasFormulario, ColumnClicksSortAscendingThenDescending)
{
    QStandardItemModel modelo;
    for (const char* n : {"b", "c", "a"})
        modelo.appendRow({new QStandardItem(n), new QStandardItem(QString(n).toUpper())});
    QTableView tabla;
    tabla.setModel(&modelo);
    QTreeView arbol;
    arbol.setModel(&modelo);
    // Both views share one model. The table ends ascending on column 0, yet the tree's first call
    // must ascend too, so the turn of direction belongs to the view.
    for (QAbstractItemView* lista : {static_cast<QAbstractItemView*>(&tabla), static_cast<QAbstractItemView*>(&arbol)}) {
        QHeaderView* cabecera = qobject_cast<QTableView*>(lista) ? tabla.horizontalHeader() : arbol.header();
        OrdenarListaPorColumna(lista, 0);
        EXPECT_EQ(modelo.item(0, 0)->text(), QStringLiteral("a"));
        EXPECT_EQ(cabecera->sortIndicatorOrder(), Qt::AscendingOrder);
        // A second call on the same column reverses the order and brings "c" to the top.
        OrdenarListaPorColumna(lista, 0);
        EXPECT_EQ(modelo.item(0, 0)->text(), QStringLiteral("c"));
        OrdenarListaPorColumna(lista, 1);
        EXPECT_EQ(modelo.item(0, 1)->text(), QStringLiteral("A"));
        EXPECT_EQ(cabecera->sortIndicatorSection(), 1);
        EXPECT_EQ(cabecera->sortIndicatorOrder(), Qt::AscendingOrder);
        // Coming back to a column starts ascending again; its earlier descending order is not
        // remembered.
        OrdenarListaPorColumna(lista, 0);
        EXPECT_EQ(cabecera->sortIndicatorOrder(), Qt::AscendingOrder);
    }
}

TEST_F(AyudasFormulario, MandatoryFieldIsTold)
{
    QWidget ventana;
    QLineEdit campo(&ventana);
    QLabel etiqueta("Domicilio:", &ventana);
    ventana.show();
    // The answer is queued first because the box opens and is answered inside the call below.
    dialogos().responder(Respuesta::Aceptar);
    // True means the field is empty and the user was told. The label's text is used whole, colon
    // included, hence "Domicilio:." in the message.
    EXPECT_TRUE(ComprobarCampoObligatorio(&campo, &etiqueta, "Clientes"));
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_EQ(dialogos().preguntas()[0].texto, QStringLiteral("Domicilio:. Campo a rellenar obligatorio."));
    EXPECT_EQ(dialogos().preguntas()[0].titulo, QStringLiteral("Clientes"));
    campo.setText("Mayor 1");
    EXPECT_FALSE(ComprobarCampoObligatorio(&campo, &etiqueta, "Clientes"));
}

TEST_F(AyudasFormulario, FamilyColourOrButtonFace)
{
    EXPECT_EQ(ColorFamiliaPorNombre("Azul Claro"), QColor(0, 0, 255));
    // A name that matches no colour exactly falls back to the palette's button colour.
    EXPECT_EQ(ColorFamiliaPorNombre("azul claro"), QApplication::palette().color(QPalette::Button));
}

TEST_F(AyudasFormulario, WheelScrollsAGridOneLinePerTurn)
{
    // A hundred rows in 200 pixels guarantee that there is something to scroll.
    QTableWidget rejilla(100, 2);
    rejilla.resize(300, 200);
    rejilla.show();
    ActivarRuedaRaton(&rejilla);
    QScrollBar* barra = rejilla.verticalScrollBar();
    const QPoint centro = rejilla.viewport()->rect().center();
    auto girar = [&](int grados) {
        // The angle is in eighths of a degree, 120 for one notch of a common wheel, negative
        // towards the user. It goes to the viewport, where a grid receives its mouse events.
        QWheelEvent rueda(centro, rejilla.viewport()->mapToGlobal(centro), QPoint(), QPoint(0, grados),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(rejilla.viewport(), &rueda);
    };
    girar(-120);
    EXPECT_EQ(barra->value(), barra->singleStep());
    // Three notches in one event still move one step: the sign counts, not the size.
    girar(-360);
    EXPECT_EQ(barra->value(), 2 * barra->singleStep());
    girar(120);
    EXPECT_EQ(barra->value(), barra->singleStep());
}

TEST_F(AyudasFormulario, PostalCodeFillsTheProvince)
{
    // The province is not reset between rows, so each row starts from what the one before left.
    // 52001 and the empty code therefore show that the field is kept.
    QLineEdit cp, provincia("Sevilla");
    const struct {
        const char* cp;
        const char* queda;
    } casos[] = {{"08001", "Barcelona"}, {"52001", "Barcelona"}, {"", "Barcelona"}, {"28001", "Madrid"}};
    for (const auto& k : casos) {
        cp.setText(k.cp);
        AsignarProvinciaCodigoPostal(&cp, &provincia);
        EXPECT_EQ(provincia.text(), QString::fromUtf8(k.queda)) << k.cp;
    }
}

TEST_F(AyudasFormulario, NifLetterIsCheckedInCapitals)
{
    // The letter comes from the number modulo 23: 12345678 leaves 14, which stands for Z in the
    // standard table.
    QLineEdit nif;
    nif.setText("12345678z");
    ComprobarLetraNif(&nif);
    EXPECT_EQ(nif.text(), QStringLiteral("12345678Z"));
    // A code that starts with a letter also gets its capitals and raises no box.
    nif.setText("b1234567x");
    ComprobarLetraNif(&nif);
    EXPECT_EQ(nif.text(), QStringLiteral("B1234567X"));
    EXPECT_TRUE(dialogos().preguntas().empty());

    // The last case is one digit short: 1234567 leaves 19, which is L, but seven digits are still
    // refused.
    for (const char* mal : {"12345678A", "12345678", "1234567L"}) {
        // Forgets the previous round's box, so exactly one question is expected each time.
        dialogos().reiniciar();
        dialogos().responder(Respuesta::Aceptar);
        nif.setText(mal);
        ComprobarLetraNif(&nif);
        // A refused text stays as typed, for the user to correct.
        EXPECT_EQ(nif.text(), QString::fromUtf8(mal));
        ASSERT_EQ(dialogos().preguntas().size(), 1u) << mal;
        EXPECT_EQ(dialogos().preguntas()[0].texto,
                  QStringLiteral("Error, la letra del NIF/CIF no corresponde con el dato. Revise el número de NIF/CIF."));
        EXPECT_EQ(dialogos().preguntas()[0].icono, Icono::Critico);
    }
}

TEST_F(AyudasFormulario, AccountDigitsFilledOrChecked)
{
    QLineEdit dc;
    // Without the setting the digits are computed and written into the field.
    BorrarConfiguracion("Opciones", "ComprobarDC");
    // Weights 1, 2, 4, 8, 5, 10, 9, 7, 3, 6 apply to each half, the first padded with two zeros.
    // The sums are 231 and 280, leaving 0 and 5 modulo 11; 11 less the remainder gives 11, written
    // as 0, and 6.
    CalcularDigitosControlCuenta(&dc, "12345678", "1234567890");
    EXPECT_EQ(dc.text(), QStringLiteral("06"));

    // With "Si" the typed digits are compared and never overwritten.
    GuardarConfiguracion("Opciones", "ComprobarDC", "Si");
    CalcularDigitosControlCuenta(&dc, "12345678", "1234567890");
    EXPECT_EQ(dc.text(), QStringLiteral("06"));
    EXPECT_TRUE(dialogos().preguntas().empty());
    dc.setText("45");
    CalcularDigitosControlCuenta(&dc, "21000418", "0200051332");
    EXPECT_TRUE(dialogos().preguntas().empty());
    // Too short, swapped, right for the other account, and empty: an empty field is an error here
    // and is not filled in.
    for (const char* mal : {"5", "54", "06", ""}) {
        dialogos().reiniciar();
        dialogos().responder(Respuesta::Aceptar);
        dc.setText(mal);
        CalcularDigitosControlCuenta(&dc, "21000418", "0200051332");
        EXPECT_EQ(dc.text(), QString::fromUtf8(mal));
        EXPECT_EQ(dialogos().textos(),
                  QStringList{"Error, el dígito de control no es correcto. Revise todos los campos bancarios."});
    }
    // Settings outlive the test, and a later one may count on the default.
    BorrarConfiguracion("Opciones", "ComprobarDC");
}
