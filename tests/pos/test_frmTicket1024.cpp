// The ticket screen as a window, offscreen: opened as the main window opens
// it on till 2, opened by the record opener on a stored ticket of any till,
// a stored ticket whose line numbers have gaps, a customer found among
// fifty thousand (the header above the grid naming the ticket and the
// customer), the credit warning, the price chooser and the station.

#include "ApoyoPantallaTicket.h"
#include "Conductor.h"

#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/modFormatos.h"
#include "platform/settings/Configuracion.h"
#include "pos/ventanas/RegistroPos.h"
#include "pos/ventanas/frmElegirPrecios.h"
#include "pos/ventanas/frmCashkeeper.h"
#include "pos/ventanas/frmTicket1024.h"
#include "ui/TobrelButton.h"
#include "ui/frmElegirEmpleado.h"

#include <QTableView>
#include <QToolButton>


#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace brv;

namespace {

// Fixture for the whole ticket screen. Most tests below build the window directly and load it with
// abrir(); the opening tests go through the window registry.
class VentanaTicket : public pruebas::ConPantallaTicket {
protected:
    // The registry outlives a single test, so it is emptied before the till windows are registered
    // again.
    void SetUp() override
    {
        ConPantallaTicket::SetUp();
        OlvidarVentanas();
        RegistrarVentanasPos();
    }
    // Loads and activates the window as its first showing does.
    static void abrir(frmTicket1024& v)
    {
        // Load comes before activation, as the second relies on what the first has read. The
        // window is not shown by this, which is why the tests ask isVisibleTo(&v) and not
        // isVisible().
        v.Form_Load();
        v.Form_Activate();
    }
};

// On till 2 the last stored ticket is 20000003, so the screen opens on a new one, 20000004. An
// empty new ticket cannot be finished yet: btnTerminar is disabled and btnTerminarNulo shows.
TEST_F(VentanaTicket, OpenedFromTheMainWindowOnTillTwo)
{
    GuardarConfiguracion(QStringLiteral("Tickets"), QStringLiteral("UltimaCaja"), QStringLiteral("2"));
    AperturaVentana datos;
    datos.NombreDocumento = QStringLiteral("Tickets de Venta");
    datos.modal = true;
    datos.CajaActual = ConvertirTextoALong(LeerConfiguracion(QStringLiteral("Tickets"), QStringLiteral("UltimaCaja")));
    pruebas::Conductor conductor;
    bool visto = false;
    // The handler is registered before the window opens, because the modal opening call below does
    // not return until the window closes. The handler therefore does the checks and closes the
    // window itself.
    conductor.cuando<frmTicket1024>([&](frmTicket1024& v) {
        QTRY_COMPARE(v.Panel(4), QStringLiteral("Abierto"));
        // Set once the wait above has succeeded. Without this flag, a handler that did not run
        // would let the test pass with nothing checked.
        visto = true;
        EXPECT_EQ(v.CajaActual, 2);
        EXPECT_TRUE(v.HayTickets);
        EXPECT_EQ(v.ConjuntoTickets.Numero().value_or(0), 20000003);
        EXPECT_EQ(v.bdCampo[0]->text(), QStringLiteral("20000004"));
        EXPECT_EQ(v.Panel(1), QStringLiteral("Numero: 20000004"));
        EXPECT_EQ(v.Panel(7), QStringLiteral("Caja: 2"));
        EXPECT_EQ(v.Panel(6), QStringLiteral("Cliente: 1"));
        // Above the grid, the number and the customer in words.
        EXPECT_EQ(v.etiCabeceraTicket->text(), QStringLiteral("Ticket nº 20000004    Cliente: CLIENTE CONTADO"));
        EXPECT_EQ(v.Panel(8), QStringLiteral("Puesto: 1"));
        EXPECT_EQ(v.Panel(9), QStringLiteral("Salón: 1"));
        EXPECT_EQ(v.Panel(11), QStringLiteral("Efectivo"));
        EXPECT_EQ(v.comCliente->currentText(), QStringLiteral("1 - CLIENTE CONTADO"));
        EXPECT_TRUE(v.CreandoTicket);
        EXPECT_FALSE(v.PrimeraVez);
        EXPECT_FALSE(v.btnTerminar->isEnabled());
        EXPECT_TRUE(v.btnTerminarNulo->isVisibleTo(&v));
        EXPECT_EQ(v.btnPrecios->Caption(), QStringLiteral(" Precio 1"));
        v.close();
    });
    EXPECT_TRUE(AbrirVentanaRegistrada(QStringLiteral("frmTicket1024"), datos));
    EXPECT_TRUE(visto);
    // The column width is found in the settings once the window has closed, with nothing in the
    // test storing it.
    EXPECT_FALSE(LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("AnchoCol1Ticket")).isEmpty());
}

// No till is given here; the screen must end on till 2, the one that ticket 20000003 belongs to.
// The name "frmTicketVentas" leads to the same frmTicket1024 window.
TEST_F(VentanaTicket, TheRecordOpenerShowsATicketOfAnyTill)
{
    pruebas::Conductor conductor;
    bool visto = false;
    conductor.cuando<frmTicket1024>([&](frmTicket1024& v) {
        QTRY_COMPARE(v.Panel(4), QStringLiteral("Cerrado"));
        visto = true;
        EXPECT_EQ(v.CajaActual, 2);
        EXPECT_EQ(v.bdCampo[0]->text(), QStringLiteral("20000003"));
        v.close();
    });
    AbrirFichaRegistro(QStringLiteral("frmTicketVentas"), QStringLiteral("20000003"), QStringLiteral("Tickets de Venta"));
    EXPECT_TRUE(visto);
    EXPECT_TRUE(dialogos().textos().isEmpty()) << dialogos().textos().join(QLatin1Char('|')).toStdString();
}

// Ticket 20000003 belongs to till 2 and the screen browses till 1, so the search fails. The user
// is told, and no new ticket may be started in place of the one asked for.
TEST_F(VentanaTicket, ANumberOutsideTheBrowseSetIsReportedAndNoTicketOpens)
{
    frmTicket1024 v;
    v.NombreDocumento = QStringLiteral("Tickets de Venta");
    v.CajaActual = 1;
    v.CodigoBusqueda = QStringLiteral("20000003");
    dialogos().responder(Respuesta::Aceptar);
    abrir(v);
    ASSERT_EQ(dialogos().textos().size(), 1);
    EXPECT_EQ(dialogos().textos().front(), QStringLiteral("No se encontró el Ticket de Venta con número 20000003"));
    EXPECT_EQ(dialogos().preguntas().front().titulo, QStringLiteral("TPV Táctil"));
    EXPECT_FALSE(v.CreandoTicket);
}

// The stored line numbers are 1, 2 and 5. The grid shows them in rows 1 to 3 without a gap, yet
// keeps 5 as the stored number of row 3.
TEST_F(VentanaTicket, AStoredTicketWithLinesOneTwoAndFiveShowsThreeLines)
{
    frmTicket1024 v;
    v.NombreDocumento = QStringLiteral("Tickets de Venta");
    v.CajaActual = 2;
    v.CodigoBusqueda = QStringLiteral("20000003");
    abrir(v);
    // Row 0 holds no ticket line but is counted, so three lines make four rows.
    EXPECT_EQ(v.modeloLineas->Rows(), 4);
    EXPECT_EQ(v.modeloLineas->Celda(1, 0), QStringLiteral("CORTE"));
    EXPECT_EQ(v.modeloLineas->Celda(2, 0), QStringLiteral("TINTE"));
    EXPECT_EQ(v.modeloLineas->Celda(3, 0), QStringLiteral("PEINADO"));
    EXPECT_EQ(v.modeloLineas->Celda(3, 4), QStringLiteral("Luis"));
    // Each row keeps its stored line number for the next save.
    EXPECT_EQ(v.modeloLineas->LineaGuardada(3), 5);
    EXPECT_EQ(v.Panel(4), QStringLiteral("Cerrado"));
    EXPECT_EQ(v.Panel(6), QStringLiteral("Cliente: 777"));
    EXPECT_EQ(v.Panel(11), QStringLiteral("Tarjeta"));
    // The customer's rate is the level of a shown ticket.
    EXPECT_EQ(v.btnPrecios->Caption(), QStringLiteral(" Precio 5"));
    EXPECT_FALSE(v.TicketModificado);
    EXPECT_FALSE(v.btnTerminar->isEnabled());
    EXPECT_FALSE(v.bdCampo[0]->isEnabled());
    // Choosing a customer on a closed ticket by the user is refused; the
    // screen's own selection while it fills a ticket says nothing.
    EXPECT_TRUE(dialogos().textos().filter(QStringLiteral("Imposible")).isEmpty());
    dialogos().responder(Respuesta::Aceptar);
    // Changes the list's index as a user's choice would. The ticket is closed, so the change must
    // be refused with one message and the panel must stay on customer 777.
    v.comCliente->setCurrentIndex(v.modeloClientes->FilaDeCodigo(1));
    EXPECT_EQ(dialogos().textos().filter(QStringLiteral("Imposible")),
              QStringList{QStringLiteral("Imposible cambiar el cliente a un ticket cerrado.(1)")});
    EXPECT_EQ(v.Panel(6), QStringLiteral("Cliente: 777"));
}

// Picking customer 777 must set the price level, discount table and related fields, store it as
// the last customer and rewrite the header, even in a very long list.
TEST_F(VentanaTicket, ACustomerFoundAmongFiftyThousandAppliesRateDiscountAndTip)
{
    muchosClientes(50000);
    frmTicket1024 v;
    v.NombreDocumento = QStringLiteral("Tickets de Venta");
    v.CajaActual = 2;
    abrir(v);
    // The 50000 generated customers join the three that the fixture already has.
    ASSERT_EQ(v.comCliente->count(), 50003);
    ASSERT_EQ(v.Panel(4), QStringLiteral("Abierto"));
    // The row is looked up by customer code, because the position in the list says nothing about
    // the code.
    v.comCliente->setCurrentIndex(v.modeloClientes->FilaDeCodigo(777));
    EXPECT_EQ(v.ClienteActual, 777);
    EXPECT_EQ(v.Panel(6), QStringLiteral("Cliente: 777"));
    EXPECT_EQ(v.etiCabeceraTicket->text(), QStringLiteral("Ticket nº 20000004    Cliente: PELUQUERIA SOL"));
    EXPECT_EQ(v.NivelPrecio, 5);
    EXPECT_EQ(v.TablaDescuentoCliente, 3);
    // Expected values go through the same formatter as the screen, so the check does not depend on
    // how decimals are written.
    EXPECT_EQ(v.bdCampo[20]->text(), FormatearValor(2.5, 4));
    EXPECT_EQ(v.bdCampo[22]->text(), FormatearValor(10.0, 4));
    EXPECT_EQ(LeerConfiguracion(QStringLiteral("Tickets"), QStringLiteral("UltimoCliente")), QStringLiteral("777"));
    EXPECT_EQ(v.btnEmpleado->Caption(), QStringLiteral("Ana"));
    // A station chosen afterwards brings the level back to 1.
    v.comPuesto->setCurrentIndex(1);
    EXPECT_EQ(v.btnPrecios->Caption(), QStringLiteral(" Precio 1"));
    EXPECT_EQ(v.Panel(9), QStringLiteral("Salón: 2"));
}

TEST_F(VentanaTicket, TheCreditWarningOnAFixtureBalance)
{
    // A ticket of 150 on account, nothing paid, for a customer whose limit is 100.
    empresa->insertar(QStringLiteral("Clientes"), {{"Codigo", 888}, {"Razon Social", "ESTETICA LUNA"}, {"Riesgo", 100}});
    // The ticket is on account with nothing handed over, so its line of 150 stays owed in full.
    // Its currency, 2, is made the main one further down.
    empresa->insertar(QStringLiteral("Cabecera Tickets de Venta"),
                      {{"Numero", 20000005}, {"Fecha", QDateTime(QDate(2024, 3, 1), QTime())}, {"Cliente", 888},
                       {"Caja", 2}, {"Moneda", 2}, {"Cuenta", true}, {"Entrega", 0}});
    linea(20000005, 1, QStringLiteral("TINTE"), 1, 150);
    MonedaPrincipal = 2;
    frmTicket1024 v;
    v.NombreDocumento = QStringLiteral("Tickets de Venta");
    v.CajaActual = 2;
    abrir(v);
    // Discards whatever was shown while loading, so that the count of one below refers to the
    // credit warning alone.
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Aceptar);
    v.comCliente->setCurrentIndex(v.modeloClientes->FilaDeCodigo(888));
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_EQ(dialogos().preguntas()[0].titulo, QStringLiteral("Cliente 888. ESTETICA LUNA"));
    EXPECT_EQ(dialogos().textos()[0],
              QStringLiteral("Riesgo máximo superado.\nRiesgo máximo del cliente: 100,00\nSaldo actual del cliente: 150,00"));
    // The warning only informs: the customer is applied.
    EXPECT_EQ(v.Panel(6), QStringLiteral("Cliente: 888"));
}

// Opens the chooser twice in a set order: 7 sets the level, then 0 leaves through the exit button.
// The checks after the loop show that leaving kept level 7; the other order would not prove it.
TEST_F(VentanaTicket, ThePriceChooserSetsTheLevelOrLeavesIt)
{
    frmTicket1024 v;
    v.NombreDocumento = QStringLiteral("Tickets de Venta");
    abrir(v);
    for (int boton : {7, 0}) {
        // A new conductor for each pass, ready before ElegirNivelPrecio() opens the chooser it has
        // to answer.
        pruebas::Conductor conductor;
        conductor.cuando<frmElegirPrecios>([boton](frmElegirPrecios& c) {
            if (boton)
                c.imagenes[size_t(boton)]->click();
            else
                c.btnSalir->click();
        });
        v.ElegirNivelPrecio();
    }
    EXPECT_EQ(v.NivelPrecio, 7);
    EXPECT_EQ(v.btnPrecios->Caption(), QStringLiteral(" Precio 7"));
    EXPECT_EQ(v.etiImportes[20]->text(), QStringLiteral(" Precio 7"));
}

// Beside a prices button in the screen's bottom corner, the chooser is
// drawn back onto the screen, frame and all.
TEST(ElegirPrecios, BesideAButtonInTheScreensCornerItStaysWholeOnTheScreen)
{
    // The button sits 120 pixels from the right edge and 60 from the bottom of a window that fills
    // the screen, so a chooser placed beside it has little room. The window frame is included in
    // the check.
    const QRect pantalla = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget ticket;
    ticket.setGeometry(pantalla);
    auto* precios = new QPushButton(QStringLiteral("Precio 1"), &ticket);
    precios->setGeometry(pantalla.width() - 120, pantalla.height() - 60, 110, 50);
    ticket.show();
    frmElegirPrecios elegir(precios, &ticket);
    elegir.show();
    // Lets the pending show and move events run before the position is read.
    QApplication::processEvents();
    EXPECT_TRUE(pantalla.contains(elegir.frameGeometry()))
        << elegir.frameGeometry().x() << "," << elegir.frameGeometry().y() << " " << elegir.frameGeometry().width()
        << "×" << elegir.frameGeometry().height();
}

// Dropping a table that the screen needs makes loading fail. abrir() still calls Form_Activate()
// afterwards, so activation has to cope with a screen that did not load.
TEST_F(VentanaTicket, AFailingLoadClosesTheWindowInsteadOfLeavingItHalfLoaded)
{
    empresa->bd().Execute(QStringLiteral("DROP TABLE [Puestos]"));
    dialogos().responder(Respuesta::Aceptar);
    frmTicket1024 v;
    v.NombreDocumento = QStringLiteral("Tickets de Venta");
    abrir(v);
    EXPECT_FALSE(v.PantallaCargada);
    EXPECT_FALSE(dialogos().textos().isEmpty());
}

TEST_F(VentanaTicket, TheEmployeePickerWritesTheEmployeeIntoTheCurrentLine)
{
    frmTicket1024 v;
    v.NombreDocumento = QStringLiteral("Tickets de Venta");
    v.CajaActual = 2;
    abrir(v);
    pruebas::Conductor conductor;
    conductor.cuando<frmElegirEmpleado>([](frmElegirEmpleado& p) {
        // The employee list must hold exactly two entries before the second is clicked; a failed
        // ASSERT leaves the handler without indexing past the end.
        ASSERT_EQ(p.imagenes.size(), 2u);
        p.imagenes[1]->click(); // Luis, code 2
    });
    v.ElegirEmpleadoTicket();
    // Row 1 is the current line of the new ticket: column 3 takes the employee's code and column 4
    // the name. The code is also stored as the last employee used.
    EXPECT_EQ(v.modeloLineas->Celda(1, 3), QStringLiteral("2"));
    EXPECT_EQ(v.modeloLineas->Celda(1, 4), QStringLiteral("Luis"));
    EXPECT_EQ(LeerConfiguracion(QStringLiteral("Tickets"), QStringLiteral("UltimoEmpleado")), QStringLiteral("2"));
    EXPECT_EQ(v.etiImportes[20]->text(), QStringLiteral("Empleado: 2"));
    EXPECT_EQ(v.btnEmpleado->Caption(), QStringLiteral("Luis"));
}

// Each case stores one setting, opens a new window and runs its own check on it. TicketBAI is
// switched on by "1", and "Si" leaves it off, unlike the hidden customer list, which "Si" turns
// on.
TEST_F(VentanaTicket, SettingsReadAtCreationAndLoad)
{
    struct Caso {
        const char* nombre;
        const char* seccion;
        const char* clave;
        const char* valor;
        std::function<void(frmTicket1024&)> comprobar;
    };
    const Caso casos[] = {
        {"TicketBAI on with 1", "tBai", "Activar", "1",
         [](frmTicket1024& v) { EXPECT_EQ(v.btnEliminar->Caption(), QStringLiteral("Estado Tbai")); }},
        {"TicketBAI stays off with Si", "tBai", "Activar", "Si",
         [](frmTicket1024& v) { EXPECT_FALSE(v.TbaiActivo); }},
        {"hidden customer list shows customer 1", "OpcionesTPV", "OcultarListado", "Si",
         [](frmTicket1024& v) {
             EXPECT_FALSE(v.comCliente->isVisibleTo(&v));
             EXPECT_EQ(v.txtCliente->text(), QStringLiteral("1 - CLIENTE CONTADO"));
             EXPECT_EQ(v.ClienteActual, 1);
         }},
        {"currency names", "Opciones", "TextoMonedaPrincipal", " Euro ",
         [](frmTicket1024& v) {
             EXPECT_EQ(v.NombreMonedaPrincipal, QStringLiteral(" Euro "));
             EXPECT_EQ(v.NombreMonedaSecundaria, QStringLiteral("Pesetas"));
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Stored before the window is constructed, because some settings are read at creation and
        // would be missed if written later.
        GuardarConfiguracion(QString::fromLatin1(c.seccion), QString::fromLatin1(c.clave), QString::fromLatin1(c.valor));
        {
            frmTicket1024 v;
            v.NombreDocumento = QStringLiteral("Tickets de Venta");
            abrir(v);
            c.comprobar(v);
        }
        // Emptied once the window is gone, so one case's setting does not carry over into the
        // next.
        GuardarConfiguracion(QString::fromLatin1(c.seccion), QString::fromLatin1(c.clave), QString());
    }
}

// A closed ticket stays read-only, while a parked one becomes editable when recalled, but not
// while PrimeraVez is still set. Finish and cancel follow TicketModificado, and btnTerminarNulo
// shows in the opposite case.
TEST_F(VentanaTicket, EditStateOfAShownTicket)
{
    ticket(20000006, 1, true); // parked
    struct Caso {
        const char* nombre;
        const char* numero;
        bool primeraVez;
        const char* estado;
        bool modificado;
    };
    for (const Caso& c : {Caso{"closed", "20000003", false, "Cerrado", false},
                          Caso{"parked, recalled", "20000006", false, "Aplazado", true},
                          Caso{"parked, shown before the first set-up", "20000006", true, "Aplazado", false}}) {
        SCOPED_TRACE(c.nombre);
        frmTicket1024 v;
        v.NombreDocumento = QStringLiteral("Tickets de Venta");
        v.CajaActual = 2;
        // Form_Activate() is left out, so the test can set PrimeraVez and choose the ticket by
        // hand before MostrarTicket() runs.
        v.Form_Load();
        v.PrimeraVez = c.primeraVez;
        ASSERT_TRUE(v.ConjuntoTickets.Buscar(QString::fromLatin1(c.numero).toLongLong()));
        v.MostrarTicket();
        EXPECT_EQ(v.Panel(4), QString::fromLatin1(c.estado));
        EXPECT_EQ(v.TicketModificado, c.modificado);
        EXPECT_FALSE(v.CreandoTicket);
        EXPECT_EQ(v.btnTerminar->isEnabled(), c.modificado);
        EXPECT_EQ(v.btnTerminarNulo->isVisibleTo(&v), !c.modificado);
        EXPECT_EQ(v.btnCancelar->isEnabled(), c.modificado);
        EXPECT_FALSE(v.bdCampo[0]->isEnabled());
        EXPECT_EQ(PuestoElegido, 2);
    }
}

// Till 4 has no tickets. Of the buttons checked, new, help and exit alone may stay enabled, and
// the article grid is off until a ticket exists.
TEST_F(VentanaTicket, AnEmptyBrowseSetLeavesOnlyNewHelpAndExit)
{
    frmTicket1024 v;
    v.NombreDocumento = QStringLiteral("Tickets de Venta");
    v.CajaActual = 4;
    v.Form_Load();
    EXPECT_FALSE(v.HayTickets);
    v.MostrarTicket();
    QStringList habilitados;
    // The condition leaves out the number pad, the cash machine panel and a list of named buttons,
    // so their state is not covered. Names are sorted afterwards, so the comparison does not
    // depend on widget order.
    for (TobrelButton* b : v.findChildren<TobrelButton*>())
        if (b->isEnabled() && b->parentWidget() != v.tabNumeros && b != v.btnPrecios && b != v.btnComedor
            && b != v.btnBuscar && b != v.btnFicheroClientes && b != v.btnArtDescripcion && b != v.btnReservas
            && b != v.btnCalculadora && b != v.btnNotas && b != v.btnMasDatos && b != v.btnTeclado
            && b != v.cmdCalculadora && b->parentWidget() != v.frmCashkeeper)
            habilitados << b->objectName();
    habilitados.sort();
    EXPECT_EQ(habilitados, (QStringList{QStringLiteral("btnAyuda"), QStringLiteral("btnNuevo"), QStringLiteral("btnSalir")}));
    EXPECT_TRUE(v.btnTerminarNulo->isVisibleTo(&v));
    EXPECT_FALSE(v.gridArticulos->isEnabled());
    // The first new ticket of the till enables the screen again.
    v.CrearTicket();
    // Ticket numbers begin with the till: the first one of till 4 is 40000001, just as those of
    // till 2 start at 20000000.
    EXPECT_EQ(v.bdCampo[0]->text(), QStringLiteral("40000001"));
    EXPECT_TRUE(v.gridArticulos->isEnabled());
    EXPECT_TRUE(v.btnCancelar->isEnabled());
    EXPECT_FALSE(v.btnTerminar->isEnabled());
}

TEST(FuentePantalla, AMissingDesignFontFallsBackToAnInstalledOne)
{
    // A font name that no system has must come back as another, non-empty one. The test does not
    // fix which, since that depends on the fonts installed.
    const QString f = frmTicket1024::FuenteDisponible(QStringLiteral("Fuente Que No Existe 123"));
    EXPECT_NE(f, QStringLiteral("Fuente Que No Existe 123"));
    EXPECT_FALSE(f.isEmpty());
}

} // namespace
