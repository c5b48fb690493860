// The shift opening and the starting-cash entry as windows: a shift opened
// end to end through the registered windows, a picker closed without a
// choice, every shift reachable past twelve, two opening windows on one
// shift, the empty table, the keys, and the amount field's rules.

#include "ApoyoTurnos.h"
#include "Conductor.h"

#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/ventanas/frmCantidadPrecio.h"
#include "platform/settings/Configuracion.h"
#include "pos/ventanas/RegistroPos.h"
#include "pos/ventanas/frmInicioTicket.h"
#include "pos/ventanas/frmIntroducirImporte.h"
#include "shell/Comandos.h"
#include "ui/TobrelButton.h"
#include "ui/frmElegirEmpleado.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace brv;

namespace {

// Fixture for the shift window with its outside services replaced. The lambdas read empleado and
// importe when a tile is touched, so a test can change them after the window has been made. An
// empty optional stands for a picker closed without a choice, and maestros counts the calls for
// the shift master.
class VentanaInicioTicket : public pruebas::ConTurnos {
protected:
    int maestros = 0;
    std::optional<QString> empleado;
    std::optional<double> importe;

    // The window is returned without being shown; tiles can be clicked all the same. Its services
    // hold a pointer to the fixture, so the window must not outlive the test.
    std::unique_ptr<frmInicioTicket> abrir()
    {
        auto v = std::make_unique<frmInicioTicket>();
        v->servicios.elegirEmpleado = [this] { return empleado; };
        v->servicios.pedirImporte = [this] { return importe; };
        v->servicios.abrirMaestroTurnos = [this] { ++maestros; };
        return v;
    }
    // The tile's colour is read from its style sheet: green marks an open shift and red a closed
    // one. A tile without a style sheet is neither.
    static bool verde(const QPushButton* b) { return b->styleSheet().contains(QStringLiteral("#00ff00")); }
    static bool rojo(const QPushButton* b) { return b->styleSheet().contains(QStringLiteral("#ff0000")); }
};

// Runs the whole chain with the windows RegistrarVentanasPos registers: tile, employee picker,
// starting cash, and back. Tile indexes start at 0, so pTurnos[1] is shift 2, "Tarde".
TEST_F(VentanaInicioTicket, AShiftIsOpenedEndToEndThroughTheRegisteredWindows)
{
    RegistrarVentanasPos();
    // The steps are set up before the window is opened, because a modal opening does not return
    // until the window has closed.
    pruebas::Conductor conductor;
    conductor.cuando<frmInicioTicket>([](frmInicioTicket& v) {
        ASSERT_EQ(v.pTurnos.size(), 3u);
        EXPECT_EQ(v.lNombre[1]->text(), QStringLiteral("Tarde"));
        v.pTurnos[1]->click();
    });
    conductor.cuando<frmElegirEmpleado>([](frmElegirEmpleado& v) {
        ASSERT_EQ(v.Empleados().size(), 3u);
        v.imagenes[2]->click(); // Marta, code 3
    });
    conductor.cuando<frmIntroducirImporte>([](frmIntroducirImporte& v) {
        // The field starts at "0"; selecting it makes the typed amount replace that instead of
        // joining it. The typed point turns into a comma on screen, and the table later holds
        // 80.5.
        v.bdCampo[0]->selectAll();
        QTest::keyClicks(v.bdCampo[0], QStringLiteral("80.5"));
        EXPECT_EQ(v.bdCampo[0]->text(), QStringLiteral("80,5"));
        v.btnAceptar->click();
    });
    dialogos().responder(Respuesta::Si);
    AperturaVentana datos;
    datos.modal = true;
    bool entrada = false;
    // The opening reports through this pointer whether a shift was entered, so the variable has to
    // live until AbrirVentanaRegistrada returns.
    datos.Entrada = &entrada;
    ASSERT_TRUE(AbrirVentanaRegistrada(QStringLiteral("frmInicioTicket"), datos));
    EXPECT_TRUE(entrada);
    EXPECT_EQ(ResultadoSeleccion, -1);
    EXPECT_EQ(turno(2), QStringLiteral("2|Tarde|Abierto|2024-03-15 00:00:00|1899-12-30 10:30:00|3|80.5|2 - Cabina"));
    // Shift 2, its till 2 and employee 3 are remembered, in that order.
    EXPECT_EQ(recordado(), QStringLiteral("2|2|3"));
    EXPECT_EQ(dialogos().textos(), QStringList{QStringLiteral("¿Desea abrir el turno?")});
}

// The closing command opens the shift window asking to take the shift last
// opened: while it is still open the closing opens on its till without the
// window showing; a closed or unknown shift shows the window, and leaving it
// opens no closing.
TEST_F(VentanaInicioTicket, TheClosingTakesTheOpenShiftWithoutAskingAndAsksWhenItIsClosed)
{
    RegistrarVentanasPos();
    std::vector<qint32> cierres;
    // The closing window is replaced by a function that notes the till it was given and returns at
    // once, so the command can run to its end without a real closing.
    RegistrarVentana(QStringLiteral("frmCierreCaja"), [&](const AperturaVentana& a) { cierres.push_back(a.CajaActual); });
    struct Caso {
        const char* nombre;
        const char* ultimoTurno;
        bool pregunta;
        std::vector<qint32> cierres;
    } casos[] = {
        {"turno_abierto_en_la_caja_1", "1", false, {1}},
        {"turno_cerrado", "2", true, {}},
        {"ningun_turno_recordado", "", true, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        GuardarConfiguracion(QStringLiteral("Tickets"), QStringLiteral("UltimoTurno"), QString::fromUtf8(c.ultimoTurno));
        // A till other than the shift's, remembered from before.
        GuardarConfiguracion(QStringLiteral("Tickets"), QStringLiteral("UltimaCaja"), QStringLiteral("2"));
        cierres.clear();
        // The shift window, whenever it shows, is left with Cancel.
        int vistas = 0;
        // The command blocks while the shift window is modal, but timers still run in that
        // window's event loop. This one looks every 10 ms for the window, counts it and has it
        // cancelled.
        QTimer vigia;
        vigia.setInterval(10);
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            auto* v = qobject_cast<frmInicioTicket*>(QApplication::activeModalWidget());
            // The "vista" property marks a window already dealt with, so later ticks do not count
            // it again or queue a second click.
            if (!v || !v->isVisible() || v->property("vista").toBool())
                return;
            v->setProperty("vista", true);
            ++vistas;
            // The click is left for the next turn of the event loop so the window is not closed
            // from inside the timer's own handler. With v as context, the call is dropped if the
            // window is destroyed first.
            QTimer::singleShot(0, v, [v] { v->btnCancelar->click(); });
        });
        vigia.start();
        // The command's result must say whether a closing was opened: true in the first case,
        // false when the shift window was shown and cancelled.
        EXPECT_EQ(ComandoCierreCaja(), !c.cierres.empty());
        vigia.stop();
        EXPECT_EQ(vistas, c.pregunta ? 1 : 0);
        EXPECT_EQ(cierres, c.cierres);
    }
    EXPECT_TRUE(dialogos().textos().isEmpty()) << dialogos().textos().join(QLatin1Char('\n')).toStdString();
}

// The shift window appears twice in the steps: first to touch the tile, then, after the picker has
// closed, to check that it is still there and to leave it.
TEST_F(VentanaInicioTicket, APickerClosedWithoutAChoiceLeavesTheShiftAndTheWindowAsTheyWere)
{
    RegistrarVentanasPos();
    pruebas::Conductor conductor;
    conductor.cuando<frmInicioTicket>([](frmInicioTicket& v) { v.pTurnos[1]->click(); });
    conductor.cuando<frmElegirEmpleado>([](frmElegirEmpleado& v) { v.on_toolFichero_ButtonClick(QStringLiteral("salir")); });
    conductor.cuando<frmInicioTicket>([](frmInicioTicket& v) {
        EXPECT_TRUE(v.isVisible());
        v.btnCancelar->click();
    });
    dialogos().responder(Respuesta::Si);
    AperturaVentana datos;
    datos.modal = true;
    // Starts as true, so finding false afterwards proves that the opening wrote it.
    bool entrada = true;
    datos.Entrada = &entrada;
    AbrirVentanaRegistrada(QStringLiteral("frmInicioTicket"), datos);
    EXPECT_FALSE(entrada);
    // The row keeps the older date, the time and the "0 - [Ninguno]" employee, so nothing was
    // written before the employee was chosen.
    EXPECT_EQ(turno(2), QStringLiteral("2|Tarde|Cerrado|2024-03-14 00:00:00|1899-12-30 21:00:00|0 - [Ninguno]|0|2 - Cabina"));
    EXPECT_EQ(recordado(), QStringLiteral("||"));
}

TEST_F(VentanaInicioTicket, EveryShiftIsReachablePastTwelveTiles)
{
    // Eleven shifts join the three of the fixture, which makes 14: twelve tiles on the first page
    // and two on the second. Shift 14 is the open one, so its colour can be told from that of
    // shift 13.
    for (int c = 4; c <= 14; ++c)
        empresa->insertar(QStringLiteral("Turnos"), {{"Codigo", c},
                                                     {"Nombre", QStringLiteral("Turno %1").arg(c)},
                                                     {"Estado", c == 14 ? "Abierto" : "Cerrado"},
                                                     {"Empleado", "0"},
                                                     {"Caja", "1 - Caja Principal"}});
    auto v = abrir();
    ASSERT_EQ(v->pTurnos.size(), 14u);
    EXPECT_EQ(v->Paginas(), 2);
    // isHidden is used because the window is not shown: isVisible would be false for its children
    // on both pages.
    auto visibles = [&v] {
        QList<int> r;
        for (size_t k = 0; k < v->pTurnos.size(); ++k)
            if (!v->pTurnos[k]->isHidden())
                r << int(k);
        return r;
    };
    EXPECT_EQ(visibles(), QList<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_FALSE(v->btnPaginaSiguiente->isHidden());
    EXPECT_TRUE(v->btnPaginaSiguiente->isEnabled());
    EXPECT_FALSE(v->btnPaginaAnterior->isEnabled());
    v->btnPaginaSiguiente->click();
    EXPECT_EQ(visibles(), QList<int>({12, 13}));
    // The thirteenth tile takes the place at the top left of the page, so positions start over on
    // a new page.
    EXPECT_EQ(v->pTurnos[12]->geometry(), QRect(2, 3, 100, 100));
    EXPECT_EQ(v->lCodigo[13]->text(), QStringLiteral("14"));
    EXPECT_TRUE(verde(v->pTurnos[13]));
    EXPECT_TRUE(rojo(v->pTurnos[12]));
    EXPECT_EQ(v->lPagina->text(), QStringLiteral("Página 2 de 2"));
    EXPECT_FALSE(v->btnPaginaSiguiente->isEnabled());

    // The fourteenth shift is taken from its tile on the second page.
    empresa->insertar(QStringLiteral("Empleados a Turnos"), {{"Empleado", 1}, {"Turno", 14}});
    // empleado and importe are both empty here and no reply is queued, so entering a shift that is
    // already open must need neither a picked employee nor an amount. The employee part of what is
    // remembered stays blank.
    v->pTurnos[13]->click();
    EXPECT_TRUE(v->Entrada);
    EXPECT_EQ(recordado(), QStringLiteral("14|1|"));
}

// Three shifts fit on one page, so both paging buttons are hidden and not merely disabled. The
// tiles are 100 wide with a gap of 2: the second starts at 2 + 100 + 2 = 104, and its code label
// at 3 + 100 + 2 = 105 down.
TEST_F(VentanaInicioTicket, OnePageHidesThePagingAndColoursFollowTheStoredState)
{
    auto v = abrir();
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Entrada de Turno"));
    EXPECT_TRUE(v->btnPaginaSiguiente->isHidden());
    EXPECT_TRUE(v->btnPaginaAnterior->isHidden());
    EXPECT_TRUE(verde(v->pTurnos[0]));
    EXPECT_TRUE(rojo(v->pTurnos[1]));
    EXPECT_TRUE(rojo(v->pTurnos[2]));
    EXPECT_EQ(v->pTurnos[1]->geometry(), QRect(104, 3, 100, 100));
    EXPECT_EQ(v->lCodigo[1]->geometry(), QRect(104, 105, 100, 16));
    EXPECT_EQ(v->cmdAbrirCajon->Caption(), QStringLiteral("Abrir cajón"));
}

// Two stations load the window while shift 2 is closed; the first opens it,
// and the second one's red tile takes it as the first left it.
TEST_F(VentanaInicioTicket, TwoWindowsOnTheSameShift)
{
    auto primera = abrir();
    auto segunda = abrir();
    // The second window must have loaded the shift as closed; otherwise the test would not show
    // that the state is read again on touch.
    ASSERT_TRUE(rojo(segunda->pTurnos[1]));
    empleado = QStringLiteral("3");
    importe = 60.0;
    dialogos().responder(Respuesta::Si);
    primera->pTurnos[1]->click();
    EXPECT_TRUE(primera->Entrada);

    // These values differ from the first window's on purpose. If the second touch opened the shift
    // again, the row would show employee 1 and 5 instead of 3 and 60, and the question would be
    // recorded twice.
    empleado = QStringLiteral("1");
    importe = 5.0;
    segunda->pTurnos[1]->click();
    EXPECT_TRUE(segunda->Entrada);
    EXPECT_EQ(turno(2), QStringLiteral("2|Tarde|Abierto|2024-03-15 00:00:00|1899-12-30 10:30:00|3|60|2 - Cabina"));
    EXPECT_EQ(dialogos().textos(), QStringList{QStringLiteral("¿Desea abrir el turno?")});
    EXPECT_EQ(recordado(), QStringLiteral("2|2|3"));
}

// With no shifts in the table one tile remains, with code 0, the name "Turno" and no colour.
// Touching it gives the message about missing employees, shows the shift master once and enters no
// shift.
TEST_F(VentanaInicioTicket, AnEmptyTableShowsTheDesignedTileWhoseTouchShowsTheMaster)
{
    empresa->bd().Execute(QStringLiteral("DELETE * FROM [Turnos]"));
    auto v = abrir();
    ASSERT_EQ(v->pTurnos.size(), 1u);
    EXPECT_EQ(v->lCodigo[0]->text(), QStringLiteral("0"));
    EXPECT_EQ(v->lNombre[0]->text(), QStringLiteral("Turno"));
    EXPECT_TRUE(v->pTurnos[0]->styleSheet().isEmpty());
    dialogos().responder(Respuesta::Aceptar);
    v->pTurnos[0]->click();
    EXPECT_EQ(maestros, 1);
    EXPECT_FALSE(v->Entrada);
    EXPECT_EQ(dialogos().textos(), QStringList{kTextoSinEmpleados});
}

// A QDialog closes on Escape by default, so the window still being visible after the key shows
// that this one handles it differently. Cancel is what closes it, with Rejected as the result.
TEST_F(VentanaInicioTicket, EscapeMovesTheFocusAndCancelLeavesWithoutEntrada)
{
    auto v = abrir();
    v->show();
    QApplication::setActiveWindow(v.get());
    // The key is sent once the window is really active, because where the focus goes depends on
    // that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(v.get()));
    QTest::keyClick(v.get(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(v->isVisible());
    v->btnCancelar->click();
    EXPECT_FALSE(v->isVisible());
    EXPECT_FALSE(v->Entrada);
    EXPECT_EQ(v->result(), QDialog::Rejected);
}

// ------------------------------------------------------------------ starting cash

class VentanaImporte : public pruebas::ConDialogos {};

// Typed keys are filtered one by one: a point becomes a comma, letters and spaces are dropped, a
// second comma is ignored, so "1,,2" gives "1,2", and a leading minus is kept.
TEST_F(VentanaImporte, TypedKeysFollowTheDecimalRules)
{
    const struct {
        const char* teclas;
        const char* campo;
    } casos[] = {
        {"12.5", "12,5"}, {"1a 2", "12"}, {"1,,2", "1,2"}, {"-5", "-5"}, {"7x", "7"},
    };
    for (const auto& c : casos) {
        frmIntroducirImporte v;
        v.show();
        EXPECT_EQ(v.bdCampo[0]->text(), QStringLiteral("0"));
        v.bdCampo[0]->selectAll();
        QTest::keyClicks(v.bdCampo[0], QString::fromUtf8(c.teclas));
        EXPECT_EQ(v.bdCampo[0]->text(), QString::fromUtf8(c.campo)) << c.teclas;
        v.bdCampo[0]->clear();
        EXPECT_EQ(v.bdCampo[0]->text(), QStringLiteral("0")) << "an emptied field reads 0";
        v.hide();
    }
}

// One window object is opened three times to show what survives between openings. Accepting keeps
// the amount in the field and in Resultado. The close box returns nothing and leaves Resultado at
// 80, but the next opening starts from 0.
TEST_F(VentanaImporte, AcceptKeepsTheAmountForTheNextOpeningAndTheCloseBoxTakesNothing)
{
    frmIntroducirImporte v;
    pruebas::Conductor conductor;
    conductor.cuando<frmIntroducirImporte>([](frmIntroducirImporte& w) {
        // A lone minus can be entered as the start of a negative amount but is not a number, so
        // accepting it brings a message and the window stays open. The reply queued before Pedir
        // answers that message.
        w.bdCampo[0]->setText(QStringLiteral("-"));
        w.btnAceptar->click(); // refused: no number
        EXPECT_TRUE(w.isVisible());
        w.bdCampo[0]->setText(QStringLiteral("80"));
        w.btnAceptar->click();
    });
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_EQ(v.Pedir(), std::optional<double>(80.0));
    EXPECT_EQ(dialogos().textos(), QStringList{kTextoImporteNoNumerico});
    EXPECT_EQ(v.Resultado(), 80.0);

    conductor.cuando<frmIntroducirImporte>([](frmIntroducirImporte& w) {
        EXPECT_EQ(w.bdCampo[0]->text(), QStringLiteral("80"));
        w.bdCampo[0]->setText(QStringLiteral("50"));
        w.close();
    });
    EXPECT_EQ(v.Pedir(), std::nullopt);
    EXPECT_EQ(v.Resultado(), 80.0);

    conductor.cuando<frmIntroducirImporte>([](frmIntroducirImporte& w) {
        EXPECT_EQ(w.bdCampo[0]->text(), QStringLiteral("0")); // unloaded by the close box
        w.bdCampo[0]->setText(QStringLiteral("-"));
        // The close box checks the field too: "50" let the window close in the opening before,
        // while "-" is refused here just as the accept button refuses it.
        w.close(); // refused: no number
        EXPECT_TRUE(w.isVisible());
        w.bdCampo[0]->setText(QStringLiteral("25"));
        w.btnAceptar->click();
    });
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_EQ(v.Pedir(), std::optional<double>(25.0));
}

TEST_F(VentanaImporte, TheKeypadCancelledLeavesTheFieldAndAcceptedFillsIt)
{
    frmIntroducirImporte v;
    v.show();
    v.bdCampo[0]->setText(QStringLiteral("15"));
    {
        // The inner block limits this conductor to one click, so its steps cannot meet the keypad
        // opened by the second one.
        pruebas::Conductor conductor;
        conductor.cuando<frmCantidadPrecio>([](frmCantidadPrecio& k) {
            k.on_btnNumero_clicked(9);
            k.on_btnCancelar_clicked();
        });
        v.btnTeclado->click();
    }
    EXPECT_EQ(v.bdCampo[0]->text(), QStringLiteral("15"));
    {
        pruebas::Conductor conductor;
        conductor.cuando<frmCantidadPrecio>([](frmCantidadPrecio& k) {
            k.on_btnNumero_clicked(4);
            k.on_btnNumero_clicked(2);
            k.on_btnAceptar_clicked();
        });
        v.btnTeclado->click();
    }
    // The value is compared and not the text, so the way the keypad writes the number does not
    // matter. The result is 42, which shows that the keypad replaces the earlier 15 instead of
    // adding digits to it.
    EXPECT_EQ(ImporteInicialValido(v.bdCampo[0]->text()), std::optional<double>(42.0));
}

} // namespace
