// The command table and its dispatch: rights, refusals, inputs, windows not
// yet available, failures, and the commands with steps of their own.

#include "apoyo/DialogosGuion.h"
#include "core/ModGlobales.h"
#include "core/Rutas.h"
#include "shell/ApoyoShell.h"
#include "shell/Comandos.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

#include <map>

using namespace brv;
using pruebas::AjusteTemporal;

namespace {

// Gives these tests a suite name of their own. GoogleTest builds a new fixture for each test, so
// openings, users and session globals start from ConShell::SetUp every time.
class Comandos : public pruebas::ConShell {};

// One expected row of the command table. The texts are UTF-8 literals and are converted with
// fromUtf8 before comparing, because captions such as "Series Facturación" hold accented letters.
// An empty text or a zero means the command must carry exactly that, not that the column is
// skipped.
struct CasoTabla {
    const char* nombre;
    const char* menu;
    const char* caption;
    const char* derecho;
    const char* ventana;
    const char* documento;
    int ayuda;
    bool modal;
    bool libre;
};

// Looks up a sample of commands by name and compares what each row would hand to its window. The
// sample mixes modal and non-modal windows, free and bound ones, and rows without a right or a
// window, such as mnuFicSalir.
TEST_F(Comandos, EachItemCarriesItsMenuCaptionRightWindowAndInputs)
{
    const CasoTabla casos[] = {
        {"mnuFicEmpresas", "mnuEmpresa", "Datos &Empresa", "C11", "frmEmpresas", "", 0, false, false},
        {"mnuEmpEliminar", "mnuEmpresa", "Eli&minar Empresa", "C24", "frmSeleccionEmpresa", "", 0, true, false},
        {"mnuFicClientes", "mnuFichero", "&Clientes", "C41", "frmClientes", "", 0, false, true},
        {"mnuFicComedor", "mnuFichero", "&Diseño de Salón", "C51", "frmComedor", "", 0, true, false},
        {"mnuFicSeries", "mnuFichero", "Series Facturación", "C41", "frmSerieFacturas", "", 0, false, true},
        {"mnuFicUsuarios", "mnuFichero", "Usuarios", "C161", "frmUsuarios", "", 0, false, false},
        {"mnuComPedidos", "mnuCompras", "&Pedidos a Proveedores", "C81", "frmDocCompras", "Pedidos a Proveedores", 5001, false, false},
        {"mnuComAlbaranes", "mnuCompras", "&Albaranes de Compra", "C81", "frmDocCompras", "Albaranes de Compra", 5002, false, false},
        {"mnuComNotas", "mnuCompras", "&Notas de Compra", "C81", "frmFacCompras", "Notas de Compra", 0, false, false},
        {"mnuFicGastos", "mnuTesoreria", "&Gastos", "C91", "frmIngresosGastos", "Gastos", 6008, false, false},
        {"mnuFicTurnos", "mnuTesoreria", "&Turnos", "C41", "frmTurnos", "", 0, false, true},
        {"mnuVenProForma", "mnuVentas", "Facturas Pr&oForma", "C71", "frmDocVentas", "Facturas ProForma", 4002, false, false},
        {"mnuVenNuevoAbono", "mnuVentas", "&Hacer nuevo abono", "C61", "frmBono", "", 0, false, true},
        {"mnuUtiAgenda", "mnuUtilidades", "&Agenda", "C141", "frmUtiAgenda", "", 0, true, false},
        {"mnuUtiModMantenimiento", "mnuUtiModificaciones", "&Mantenimiento de Stock y Precios de Artículos", "C121",
         "frmArticulosMantenimiento", "", 0, true, false},
        {"mnuAyuAcerca", "mnuAyuda", "&2. Acerca de", "", "frmAcercaFinal", "", 0, true, false},
        {"mnuFicSalir", "mnuEmpresa", "&Salir", "", "", "", 0, false, false},
    };
    for (const CasoTabla& c : casos) {
        const Comando* comando = BuscarComando(QString::fromUtf8(c.nombre));
        // ASSERT rather than EXPECT: the lines after it dereference the pointer, so a missing
        // command must end the test here.
        ASSERT_NE(comando, nullptr) << c.nombre;
        EXPECT_EQ(comando->menu, QString::fromUtf8(c.menu)) << c.nombre;
        EXPECT_EQ(comando->caption, QString::fromUtf8(c.caption)) << c.nombre;
        EXPECT_EQ(comando->derecho, QString::fromUtf8(c.derecho)) << c.nombre;
        EXPECT_EQ(comando->ventana, QString::fromUtf8(c.ventana)) << c.nombre;
        EXPECT_EQ(comando->apertura.NombreDocumento, QString::fromUtf8(c.documento)) << c.nombre;
        EXPECT_EQ(comando->apertura.HelpContextID, c.ayuda) << c.nombre;
        EXPECT_EQ(comando->apertura.modal, c.modal) << c.nombre;
        EXPECT_EQ(comando->apertura.libre, c.libre) << c.nombre;
    }
    EXPECT_EQ(BuscarComando("mnuFicSalir")->atajo, QString("Ctrl+S"));
    // Compares pointers, not contents: the name with the _Click ending must lead to the very same
    // row of the table. Other tests rely on this when they run a command under either spelling.
    EXPECT_EQ(BuscarComando("mnuFicArticulos_Click"), BuscarComando("mnuFicArticulos"));
    // An unknown name gives a null pointer, which callers have to check for before using the
    // result.
    EXPECT_EQ(BuscarComando("mnuNoExiste"), nullptr);
}

// Walks the table once and collects two lists, so both the set of names and their order are
// pinned. The order of the rows is the order of the menu; moving a row in the table changes what
// this test sees.
TEST_F(Comandos, ThePurchaseMenuStandsInItsOrderWithTheSecondSeriesLast)
{
    QStringList compras, notas;
    for (const Comando& c : TablaComandos()) {
        if (c.menu == "mnuCompras")
            compras << c.nombre;
        // The flag is also carried by separators, not just by commands: mnuComSepara2 is in the
        // list along with mnuComNotas, the item that follows it. A new flagged row anywhere in the
        // table has to be added to the expected list.
        if (c.notas)
            notas << c.nombre;
    }
    EXPECT_EQ(compras, QStringList({"mnuComPedidos", "mnuComAlbaranes", "mnuComSepara1", "mnuComFacturas",
                                    "mnuComFacturasRectificativas", "mnuComRegistrar", "mnuComSepara2", "mnuComNotas"}));
    EXPECT_EQ(notas, QStringList({"mnuVenSepara2", "mnuVenNotas", "mnuComSepara2", "mnuComNotas", "mnuFicCobrosNotas",
                                  "mnuFicPagosNotas", "mnuLisNotasVenta", "mnuLisNotasCompra", "mnuLisCobrosNotas",
                                  "mnuLisPagosNotas", "mnuInfVenNotasPend", "mnuInfComNotasPend"}));
}

// Toolbar buttons and shortcuts refer to commands by name alone, so renaming a row of the table
// would leave them pointing at nothing. This resolves each of those names against the table.
TEST_F(Comandos, ToolbarAndShortcutPanelNameCommandsOfTheTable)
{
    for (const BotonBarra& b : BotonesBarra()) {
        // A button may have no command at all; such a button is passed over, and the others must
        // resolve.
        if (!b.comando.isEmpty()) {
            EXPECT_NE(BuscarComando(b.comando), nullptr) << b.clave.toStdString();
        }
    }
    for (const AccesoDirecto& a : AccesosDirectos())
        EXPECT_NE(BuscarComando(a.comando), nullptr) << a.nombre.toStdString();
    EXPECT_NE(BuscarComando("mnuControlPresencia_Click"), nullptr);
}

TEST_F(Comandos, AMissingRightIsRefusedAndOpensNothing)
{
    // The window is registered on purpose. Without it an empty list of openings would prove
    // little, since nothing could have been recorded under that name.
    registrar("frmFacCompras");
    UsuarioActual = "luis";
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(EjecutarComando("mnuComFacturas"));
    // Exactly one box is expected. The check is an ASSERT because the next line takes element 0 of
    // the list.
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    const PeticionDialogo& p = dialogos().preguntas()[0];
    EXPECT_EQ(p.texto, QString("El usuario actual luis no tiene acceso a esta opción."));
    EXPECT_EQ(p.icono, Icono::Critico);
    EXPECT_EQ(p.titulo, TituloAplicacion());
    EXPECT_TRUE(abiertas.empty());

    // A user without a row in the users database is refused the same way.
    dialogos().reiniciar();
    // This name was never added by the fixture, whereas "luis" has a row but no rights. Both must
    // end in a false result and no opening.
    UsuarioActual = "nadie";
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(EjecutarComando("mnuComFacturas"));
    EXPECT_TRUE(abiertas.empty());
}

// Runs three commands and expects three recorded openings in the same order. The purchase document
// window serves several commands, so the document name and help number are what tell the delivery
// notes (5002) from the orders (5001).
TEST_F(Comandos, WithTheRightTheWindowOpensWithItsInputsEveryTime)
{
    registrar("frmDocCompras");
    registrar("frmArticulos");
    EXPECT_TRUE(EjecutarComando("mnuComAlbaranes_Click"));
    EXPECT_TRUE(EjecutarComando("mnuFicArticulos"));
    // The same command a second time: it must reach the registry again, giving entries 1 and 2 for
    // frmArticulos, and not be swallowed because the window was already opened.
    EXPECT_TRUE(EjecutarComando("mnuFicArticulos"));
    ASSERT_EQ(abiertas.size(), 3u);
    EXPECT_EQ(abiertas[0].first, QString("frmDocCompras"));
    EXPECT_EQ(abiertas[0].second.NombreDocumento, QString("Albaranes de Compra"));
    EXPECT_EQ(abiertas[0].second.HelpContextID, 5002);
    EXPECT_FALSE(abiertas[0].second.modal);
    EXPECT_EQ(abiertas[1].first, QString("frmArticulos"));
    EXPECT_EQ(abiertas[2].first, QString("frmArticulos"));
    EXPECT_TRUE(dialogos().preguntas().empty());
}

// Two commands share the window frmModificar and differ only in their inputs. The customer command
// passes its table with modelo 0, while the profit command passes Articulos with modelo 9005, so
// the window depends on both values.
TEST_F(Comandos, BulkChangesPassTheTableAndTheModel)
{
    registrar("frmModificar");
    EjecutarComando("mnuUtiModClientes");
    EjecutarComando("mnuUtiModBeneficios");
    ASSERT_EQ(abiertas.size(), 2u);
    EXPECT_EQ(abiertas[0].second.tabla, QString("Clientes"));
    EXPECT_EQ(abiertas[0].second.modelo, 0);
    EXPECT_EQ(abiertas[1].second.tabla, QString("Articulos"));
    EXPECT_EQ(abiertas[1].second.modelo, 9005);
}

TEST_F(Comandos, AWindowNotYetBuiltIsAnnouncedAndNothingElseHappens)
{
    dialogos().responder(Respuesta::Aceptar);
    // No opener is registered for this command's window, and "ana" has every right, so the command
    // gets past the right check and stops at the missing window. The result is false, as with a
    // refusal; only the text of the box tells them apart.
    EXPECT_FALSE(EjecutarComando("mnuFicZonas"));
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_EQ(dialogos().preguntas()[0].texto,
              QString("La ventana «Zonas» todavía no está disponible en esta versión del programa."));
}

TEST_F(Comandos, AFailingWindowReachesTheStandardErrorBox)
{
    // The opener stands in for a window that fails while loading. The exception must be caught
    // inside EjecutarComando, which shows the box and returns false; if it escaped, GoogleTest
    // would report the test as failed.
    RegistrarVentana("frmZonas", [](const AperturaVentana&) { throw std::runtime_error("tabla dañada"); });
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(EjecutarComando("mnuFicZonas"));
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    // Only the beginning and the thrown message are compared, which leaves the error number and
    // the rest of the wording open.
    EXPECT_TRUE(dialogos().preguntas()[0].texto.startsWith("Se ha producido el error nº"));
    EXPECT_TRUE(dialogos().preguntas()[0].texto.contains("tabla dañada"));
}

// Sets routines in place of windows and counts their runs. With "luis", the backup command is
// refused and its counter stays at 0, while the cascade command runs and reaches 1; with "ana",
// the backup counter goes to 1.
TEST_F(Comandos, RoutinesRunAfterTheRightCheckAndCommandsWithoutRightSkipIt)
{
    int copias = 0, cascadas = 0;
    FijarRutinaComando("mnuFicCopiasSeguridad", [&] { ++copias; });
    // Registered with the _Click ending but run without it below, so the routine must be stored
    // under the same name the lookup uses.
    FijarRutinaComando("mnuVenCascada_Click", [&] { ++cascadas; });
    UsuarioActual = "luis";
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(EjecutarComando("mnuFicCopiasSeguridad"));
    EXPECT_TRUE(EjecutarComando("mnuVenCascada"));
    EXPECT_EQ(copias, 0);
    EXPECT_EQ(cascadas, 1);
    UsuarioActual = "ana";
    EXPECT_TRUE(EjecutarComando("mnuFicCopiasSeguridad"));
    EXPECT_EQ(copias, 1);
}

TEST_F(Comandos, CreatingACompanyPassesTheFirstFreeCompanyNumber)
{
    // 01.MDB is the fixture's company; 02.MDB exists too.
    QFile(empresa->ruta("02.MDB")).open(QIODevice::WriteOnly);
    registrar("frmEmpresas");
    EjecutarComando("mnuEmpCrearNueva");
    ASSERT_EQ(abiertas.size(), 1u);
    // With 01.MDB and 02.MDB present the first free number is 3. It travels as text and without
    // the leading zero that the file names have.
    EXPECT_EQ(abiertas[0].second.AltaRapida, QString("3"));
}

struct CasoTurno {
    const char* nombre;
    bool entrada;
    int resultado;
    const char* ultimaCaja;
    bool abreTickets;
    int caja;
};

// Opening tickets takes two windows: the shift dialog first, then the ticket screen if the dialog
// reports success. Success needs both signals, the entry flag set and a selection result other
// than 9999. Row four sets the flag but leaves 9999 and is refused; row five leaves -1 but no flag
// and is refused too.
TEST_F(Comandos, TheTicketScreenOpensOnlyAfterAShiftWasOpened)
{
    const CasoTurno casos[] = {
        {"turno abierto en la caja 3", true, -1, "3", true, 3},
        {"caja vacía: la 0", true, -1, "", true, 0},
        {"caja no numérica: la 0", true, -1, "abc", true, 0},
        {"turno rechazado", true, 9999, "3", false, 0},
        {"diálogo cancelado", false, -1, "3", false, 0},
    };
    for (const CasoTurno& c : casos) {
        // All rows share one fixture, so the openings of the previous row must be dropped before
        // counting.
        abiertas.clear();
        // Lives for one round of the loop. The text becomes the till number: "3" gives 3, while
        // both an empty text and "abc" give 0.
        const AjusteTemporal caja("Tickets", "UltimaCaja", c.ultimaCaja);
        // Registered anew in each round because the lambda refers to the current row. It does not
        // add to the recorded openings, so the count below covers the ticket screen alone.
        RegistrarVentana("frmInicioTicket", [&](const AperturaVentana& a) {
            EXPECT_TRUE(a.modal);
            // The dialog answers through this pointer, so the command has to supply it. An ASSERT
            // inside a lambda returns from the lambda only, and needs it to return void.
            ASSERT_NE(a.Entrada, nullptr);
            *a.Entrada = c.entrada;
            ResultadoSeleccion = c.resultado;
        });
        registrar("frmTicket1024");
        EXPECT_EQ(EjecutarComando("mnuVenTickets"), c.abreTickets) << c.nombre;
        // Guards the element access below: a refused row must leave the list empty, and a
        // successful one holds a single entry.
        ASSERT_EQ(abiertas.size(), c.abreTickets ? 1u : 0u) << c.nombre;
        if (c.abreTickets) {
            EXPECT_EQ(abiertas[0].second.NombreDocumento, QString("Tickets de Venta")) << c.nombre;
            EXPECT_EQ(abiertas[0].second.CajaActual, c.caja) << c.nombre;
            EXPECT_TRUE(abiertas[0].second.modal) << c.nombre;
        }
        // Puts the global back to the fixture's starting value, so that the 9999 of one row is not
        // still there when the next begins.
        ResultadoSeleccion = -1;
    }
    EXPECT_TRUE(dialogos().preguntas().empty());
}

TEST_F(Comandos, TheAccountingLinkWindowFollowsTheSettings)
{
    // The rows show the precedence: with both settings at "Si", frm_Contasol wins; with only chka3
    // set, frm_a3 opens; otherwise the command falls back to frmEnlaceContaplus. An empty setting
    // counts as "No". Only the fallback window opens without the free flag.
    const struct {
        const char *contasol, *a3, *ventana;
        bool libre;
    } casos[] = {
        {"Si", "Si", "frm_Contasol", true},
        {"", "Si", "frm_a3", true},
        {"No", "No", "frmEnlaceContaplus", false},
        {"", "", "frmEnlaceContaplus", false},
    };
    for (const auto& c : casos) {
        abiertas.clear();
        const AjusteTemporal contasol("Opciones", "chkEnlaceContaSol", c.contasol);
        const AjusteTemporal a3("Opciones", "chka3", c.a3);
        // Windows of earlier rows stay registered until teardown, so from the second row on a
        // wrong choice can open one of them; the name check below would then show it.
        registrar(c.ventana);
        EXPECT_TRUE(EjecutarComando("mnuUtiEnlaceContaplus")) << c.ventana;
        ASSERT_EQ(abiertas.size(), 1u) << c.ventana;
        EXPECT_EQ(abiertas[0].first, QString(c.ventana));
        EXPECT_EQ(abiertas[0].second.libre, c.libre) << c.ventana;
    }
}

TEST_F(Comandos, ToolbarButtonsRunTheirCommandsAndTheSalesReportChecksC51)
{
    registrar("frmParteDiario");
    registrar("frmArticulos");
    EXPECT_TRUE(EjecutarBotonBarra("partediario"));
    EXPECT_TRUE(EjecutarBotonBarra("articulos"));
    // A key that no button has gives false and opens nothing, hence the two openings expected
    // next.
    EXPECT_FALSE(EjecutarBotonBarra("desconocido"));
    ASSERT_EQ(abiertas.size(), 2u);
    EXPECT_EQ(abiertas[0].first, QString("frmParteDiario"));
    EXPECT_TRUE(abiertas[0].second.modal);

    // Same buttons, now without rights. Each press asks its own box, so two answers are queued,
    // and the number of openings must stay at the 2 made by "ana".
    UsuarioActual = "luis";
    dialogos().responder(Respuesta::Aceptar);
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(EjecutarBotonBarra("partediario"));
    EXPECT_FALSE(EjecutarBotonBarra("articulos"));
    EXPECT_EQ(abiertas.size(), 2u);
    EXPECT_EQ(dialogos().textos(), QStringList(2, "El usuario actual luis no tiene acceso a esta opción."));
}

} // namespace

// ---- Reports and lists menus ------------------------------------------------

namespace {

// The items of a menu (or submenu) of the table, in order.
QStringList itemsDe(const QString& menu)
{
    // Matches the menu name exactly, so only direct children are returned. Separators and submenu
    // headings are rows too and come back with the rest; the items inside a submenu need a call
    // with that submenu's name. An unknown menu gives an empty list.
    QStringList v;
    for (const Comando& c : TablaComandos())
        if (c.menu == menu)
            v << c.nombre;
    return v;
}

// One expected row for a report or list command. Many of these commands share a window, so the
// inputs matter more than the window name: tables, model number and the texts that steer the
// selection.
struct CasoInforme {
    const char* nombre;
    const char* menu;
    const char* caption;
    const char* derecho;
    const char* ventana;
    const char* tabla;
    const char* tabla2;
    int modelo;
    const char* tipo;
    const char* modeloTexto;
    const char* clase;
    const char* compraVenta;
    bool reloj;
};

} // namespace

TEST_F(Comandos, ReportAndListItemsCarryTheirWindowAndInputs)
{
    // The rows are picked to tell similar commands apart. Both books of issued invoices use
    // frmListados with model 8501 and differ in their two tables; the two large-operation lists
    // share frmListados347 and differ in tipo and CompraVenta.
    const CasoInforme casos[] = {
        {"mnuInfAlmInventario2", "mnuInfAlmacen", "Inventario valorado por último precio coste", "C111", "frmListados",
         "Articulos", "", 8102, "", "", "", "", true},
        {"mnuInfAlmPreciosTPV", "mnuInfAlmacen", "Precios TPV", "C111", "frmListados", "Articulos", "", 8111, "", "",
         "", "", true},
        {"mnuInfBeneficioArtGenero", "mnuInfAlmacen", "Beneficio de Artículos por &Familia", "C111", "frmListados",
         "Articulos", "", 8108, "", "", "", "", true},
        {"mnuInfTicketsEmpleado", "mnuInfTickets", "Tickets por &Empleado", "C111", "frmSeleccionVentas", "", "", 0,
         "Ventas", "", "Empleados", "", true},
        {"mnuInfTicketsCierres", "mnuInfTickets", "&Histórico de Cierres de Caja", "C111", "frmListados",
         "Cabecera Facturas de Venta", "Facturas de Venta", 8805, "", "", "", "", true},
        {"mnuInfGrandesClientes", "mnuInfClientes", "Grandes Clientes", "C111", "frmListados347", "", "", 0, "Cliente",
         "", "", "Venta", false},
        {"mnuInfGrandesProveedores", "mnuInfProveedores", "Grandes Proveedores", "C111", "frmListados347", "", "", 0,
         "Proveedor", "", "", "Compra", false},
        {"mnuInfVenFacturasEmitidas", "mnuInfVentas", "Libro de Facturas Emitidas", "C111", "frmListados",
         "Cabecera Facturas de Venta", "Facturas de Venta", 8501, "", "", "", "", true},
        {"mnuInfVenFacturasRecEmitidas", "mnuInfVentas", "Libro de Facturas Rectificativas Emitidas", "C111",
         "frmListados", "Cabecera Facturas Rectificativas de Venta", "Facturas Rectificativas de Venta", 8501, "", "",
         "", "", true},
        {"mnuInfVenSelFamilia", "mnuInfVentas", "Selección de Ventas por Familia", "C111", "frmSeleccionVentas", "", "",
         0, "Ventas", "Familia", "", "", true},
        {"mnuInfComprasSeleccion", "mnuInfCompras", "Selección de Compras por Artículo", "C111", "frmSeleccionVentas",
         "", "", 0, "Compras", "", "", "", true},
        {"mnuInfComFacturasRecRecibidas", "mnuInfCompras", "Libro de Facturas Rectificativas Recibidas", "C111",
         "frmListados", "Cabecera Facturas Rectificativas de Compra", "Facturas Rectificativas de Compra", 8601, "", "",
         "", "", true},
        {"mnuRecibosPendientes", "mnuInfTesoreria", "Recibos de Clientes Pendientes", "C111", "frmListados",
         "Recibos de Clientes", "", 8703, "", "", "", "", true},
        {"mnuInfPagosPedientes", "mnuInfTesoreria", "Pagos a Proveedores Pendientes", "C111", "frmListados",
         "Pagos a Proveedores", "", 8705, "", "", "", "", true},
        {"mnuInfRanArtComprados", "mnuInfRankings", "Artículos más Comprados", "C111", "frmListados", "Articulos", "",
         8904, "", "", "", "", true},
        {"mnuInfVarHisto", "Varios", "Log Accesos Usuarios", "C111", "FrmHistoricoEntrada", "", "", 0, "", "", "", "",
         false},
        {"mnuLisArticulos", "mnuLisFicheros", "&Artículos", "C101", "frmListados", "Articulos", "", 0, "", "", "", "",
         true},
        {"mnuLisFormasPago", "mnuLisGenerales", "Formas de &Pago", "C101", "frmListados", "Formas de Pago", "", 0, "",
         "", "", "", true},
        {"mnuLisFacturasRectificativasVenta", "mnuLisVentas", "Factura Rectificativas", "C101", "frmListados",
         "Cabecera Facturas Rectificativas de Venta", "Facturas Rectificativas de Venta", 0, "", "", "", "", true},
        {"mnuLisAlbaranesCompra", "mnuLisCompras", "&Albaranes", "C101", "frmListados", "Cabecera Albaranes de Compra",
         "Albaranes de Compra", 0, "", "", "", "", true},
        {"mnuLisCajaS", "mnuLisTesoreria", "&Cajas", "C101", "frmListados", "Cajas", "", 0, "", "", "", "", true},
        {"mnuLisEtiSolo", "mnuLisEtiquetas", "&Solo Texto", "C101", "frmEtiquetas", "Solo", "", 0, "", "", "", "",
         false},
    };
    for (const CasoInforme& c : casos) {
        // Adds the command's name to every failure in this round, so the checks below need no
        // message of their own.
        SCOPED_TRACE(c.nombre);
        const Comando* comando = BuscarComando(QString::fromUtf8(c.nombre));
        ASSERT_NE(comando, nullptr);
        EXPECT_EQ(comando->menu, QString::fromUtf8(c.menu));
        EXPECT_EQ(comando->caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(comando->derecho, QString::fromUtf8(c.derecho));
        EXPECT_EQ(comando->ventana, QString::fromUtf8(c.ventana));
        EXPECT_EQ(comando->apertura.tabla, QString::fromUtf8(c.tabla));
        EXPECT_EQ(comando->apertura.tabla2, QString::fromUtf8(c.tabla2));
        EXPECT_EQ(comando->apertura.modelo, c.modelo);
        EXPECT_EQ(comando->apertura.tipo, QString::fromUtf8(c.tipo));
        EXPECT_EQ(comando->apertura.modeloTexto, QString::fromUtf8(c.modeloTexto));
        EXPECT_EQ(comando->apertura.clase, QString::fromUtf8(c.clase));
        EXPECT_EQ(comando->apertura.CompraVenta, QString::fromUtf8(c.compraVenta));
        EXPECT_EQ(comando->reloj, c.reloj);
        // The last three checks are the same for every row, so they are fixed here and have no
        // column: these windows open neither modal nor free, and have no shortcut.
        EXPECT_FALSE(comando->apertura.modal);
        EXPECT_FALSE(comando->apertura.libre);
        EXPECT_TRUE(comando->atajo.isEmpty());
    }
}

// Compares whole lists, so a missing, extra or swapped item fails just as a wrong name does. The
// rows for the two top menus list submenu headings, and further rows go into some of those
// submenus.
TEST_F(Comandos, TheReportsAndListsMenusStandInTheirOrder)
{
    struct Caso {
        const char* menu;
        QStringList items;
    };
    // Names must match the table letter for letter, including those without the usual prefix, such
    // as nuInfSepara7 and Varios.
    const Caso casos[] = {
        {"mnuInformes",
         {"mnuInfCierreCaja", "mnuInfSepara0", "mnuInfAlmacen", "mnuLisInformesSepara0", "mnuInfTickets",
          "mnuInfSepara6", "mnuInfClientes", "mnuInfSepara1", "mnuInfProveedores", "mnuInfSepara2", "mnuInfVentas",
          "mnuInfSepara4", "mnuInfCompras", "mnuInfSepara5", "mnuInfTesoreria", "nuInfSepara7", "mnuInfRankings",
          "nuInfSepara8", "Varios"}},
        {"mnuInfAlmacen",
         {"mnuInfAlmInventario1", "mnuInfAlmInventario2", "mnuInfAlmUbicacion", "mnuInfAlmTarifas",
          "mnuInfAlmPreciosTPV", "mnuInfAlmBajoMinimo1", "mnuInfAlmBajoMinimo2", "mnuInfAlmSobreMaximo",
          "mnuInfAlmArticulosStock", "mnuInfAlmCaducados", "mnuInfAlmSepara1", "mnuInfBeneficioArtGenero"}},
        {"mnuInfTickets",
         {"mnuInfTicketsFormaPago", "mnuInfTicketsTarjeta", "mnuInfTicketsEmpleado", "mnuInfTicketsPuesto",
          "mnuInfTicketsCaja", "mnuInfClientesTickets", "mnuInfTicketsDesglose", "mnuInfTicketsPersonas",
          "mnuInfSituacionEmpleados", "mnuInfTicketsCierres"}},
        {"mnuInfVentas",
         {"mnuInfVentasSeleccion", "mnuInfVenSelFamilia", "mnuInfVenFacturasEmitidas", "mnuInfVenFacturasRecEmitidas",
          "mnuInfVenFacturasDesglose", "mnuInfVenPresuPendientes", "mnuInfVenProFormaPendientes",
          "mnuInfVenPedidosPendientes", "mnuInfVenAlbaPendientes", "mnuInfVenPendCobro", "mnuInfVenBenAlbaranes",
          "mnuInfVenBenFacturas", "mnuInfVenNotasPend"}},
        {"mnuInfCompras",
         {"mnuInfComprasSeleccion", "mnuInfComSelFamilia", "mnuInfComFacturasRecibidas",
          "mnuInfComFacturasRecRecibidas", "mnuInfComFacturasDesglose", "mnuInfComPedidosPendientes",
          "mnuInfComAlbaPendientes", "mnuInfComPendPago", "mnuInfComNotasPend"}},
        {"mnuListados",
         {"mnuLisFicheros", "mnuLisSepara1", "mnuLisGenerales", "mnuLisSepara2", "mnuLisVentas", "mnuLisSepara4",
          "mnuLisCompras", "mnuLisSepara5", "mnuLisTesoreria", "mnuLisSepara6", "mnuLisEtiquetas", "mnuLisSepara7",
          "mnuLisPersonalizados"}},
        {"mnuLisVentas",
         {"mnuLisVenTickets", "mnuLisPresupuestos", "mnuLisProForma", "mnuLisPedidosClientes", "mnuLisAlbaranesVenta",
          "mnuLisFacturasVenta", "mnuLisFacturasRectificativasVenta", "mnuLisFabricaciones", "mnuLisNotasVenta"}},
        {"mnuLisTesoreria",
         {"mnuLisCajaS", "mnuLisRecibos", "mnuLisIngresos", "mnuLisCobrosNotas", "mnuLisPagosProveedores",
          "mnuLisPagosRepresentantes", "mnuLisPagosEmpleados", "mnuLisGastos", "mnuLisPagosNotas"}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(itemsDe(QString::fromUtf8(c.menu)), c.items) << c.menu;
}

TEST_F(Comandos, EveryReportAndListCommandHasItsWindow)
{
    // Per window, the commands of the two menus that open it: 55 numbered
    // reports and 34 free lists on the list window, 5 line selections, 2
    // large-operation lists, the access log and 6 label sheets.
    std::map<QString, int> informes, listados;
    // Each set starts with its top menu and grows during the walk. When the heading mnuInfAlmacen
    // is met under mnuInformes its name is added, and from then on its items count as reports.
    // This needs every heading to stand before its items in the table; items met earlier would be
    // left out of the totals.
    QSet<QString> submenusInformes{"mnuInformes"}, submenusListados{"mnuListados"};
    for (const Comando& c : TablaComandos()) {
        const bool enInformes = submenusInformes.contains(c.menu);
        const bool enListados = submenusListados.contains(c.menu);
        // A heading opens no window itself, so it is only noted in the set it belongs to and never
        // counted.
        if (c.submenu) {
            if (enInformes || enListados)
                (enInformes ? submenusInformes : submenusListados).insert(c.nombre);
            continue;
        }
        // Leaves out separators, rows of other menus and commands without a window. The custom
        // list is skipped by name because it asks for a file first and has a test of its own.
        if (c.separador() || (!enInformes && !enListados) || c.ventana.isEmpty()
            || c.nombre == QLatin1String("mnuLisPersonalizados"))
            continue;
        // A window's counter starts at 0 the first time its name is used, so no window has to be
        // listed beforehand.
        ++(enInformes ? informes : listados)[c.ventana];
        // The right depends on the menu alone: C111 for every counted report and C101 for every
        // counted list.
        EXPECT_EQ(c.derecho, enInformes ? QString("C111") : QString("C101")) << c.nombre.toStdString();
    }
    // Comparing whole maps also catches a window name that should not be there. The reports add up
    // to 63 commands and the lists to 40; a new command in either menu changes these figures.
    EXPECT_EQ(informes, (std::map<QString, int>{{"frmListados", 55}, {"frmSeleccionVentas", 5},
                                                 {"frmListados347", 2}, {"FrmHistoricoEntrada", 1}}));
    EXPECT_EQ(listados, (std::map<QString, int>{{"frmListados", 34}, {"frmEtiquetas", 6}}));
}

TEST_F(Comandos, AReportCommandHandsItsInputsToTheWindowOrSaysItIsNotYetThere)
{
    // Not yet built: the plain notice, nothing else.
    dialogos().responder(Respuesta::Aceptar);
    // Run before the window is registered, so it yields the notice. The same command succeeds
    // further down once registrar has been called, which shows that the registry is consulted on
    // each run.
    EXPECT_FALSE(EjecutarComando("mnuInfVenFacturasRecEmitidas"));
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_EQ(dialogos().preguntas()[0].texto,
              QString("La ventana «Libro de Facturas Rectificativas Emitidas» todavía no está disponible en esta "
                      "versión del programa."));
    dialogos().reiniciar();

    registrar("frmListados");
    registrar("frmSeleccionVentas");
    EXPECT_TRUE(EjecutarComando("mnuInfVenFacturasRecEmitidas_Click"));
    // Passes no table: the selection window is steered by tipo and modeloTexto instead, here
    // "Compras" and "Familia".
    EXPECT_TRUE(EjecutarComando("mnuInfComSelFamilia"));
    EXPECT_TRUE(EjecutarComando("mnuLisNotasCompra"));
    ASSERT_EQ(abiertas.size(), 3u);
    EXPECT_EQ(abiertas[0].second.tabla, QString("Cabecera Facturas Rectificativas de Venta"));
    EXPECT_EQ(abiertas[0].second.tabla2, QString("Facturas Rectificativas de Venta"));
    EXPECT_EQ(abiertas[0].second.modelo, 8501);
    EXPECT_EQ(abiertas[1].first, QString("frmSeleccionVentas"));
    EXPECT_EQ(abiertas[1].second.tipo, QString("Compras"));
    EXPECT_EQ(abiertas[1].second.modeloTexto, QString("Familia"));
    EXPECT_EQ(abiertas[2].second.tabla, QString("Cabecera Notas de Compra"));
    EXPECT_EQ(abiertas[2].second.tabla2, QString("Notas de Compra"));
    // The free list has modelo 0, unlike the numbered report in the first entry with 8501,
    // although both use the same window.
    EXPECT_EQ(abiertas[2].second.modelo, 0);
    // Holds only because the dialog log was emptied after the notice above.
    EXPECT_TRUE(dialogos().preguntas().empty());
}

TEST_F(Comandos, ReportAndListCommandsCheckTheirRightAndTrapTheirErrors)
{
    struct Caso {
        const char* comando;
        const char* ventana;
    };
    // Covers the five windows used by the report and list menus, with frmListados taken once from
    // each menu.
    const Caso casos[] = {
        {"mnuInfClientesZona", "frmListados"},   {"mnuInfGrandesProveedores", "frmListados347"},
        {"mnuInfVarHisto", "FrmHistoricoEntrada"}, {"mnuLisEtiEmpleados", "frmEtiquetas"},
        {"mnuLisGastos", "frmListados"},          {"mnuInfVentasSeleccion", "frmSeleccionVentas"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.comando);
        // The opener always throws, which serves both halves. If the command reached the window
        // without the right, the box would carry the error text instead of the refusal.
        RegistrarVentana(c.ventana, [](const AperturaVentana&) { throw std::runtime_error("tabla dañada"); });
        // Without the right: the refusal, and the window is never asked for.
        UsuarioActual = "luis";
        dialogos().responder(Respuesta::Aceptar);
        EXPECT_FALSE(EjecutarComando(c.comando));
        ASSERT_EQ(dialogos().preguntas().size(), 1u);
        EXPECT_EQ(dialogos().preguntas()[0].texto, QString("El usuario actual luis no tiene acceso a esta opción."));
        // Empties the log so that the next half again expects exactly one box.
        dialogos().reiniciar();
        // With it: the window's failure reaches the standard error box.
        UsuarioActual = "ana";
        dialogos().responder(Respuesta::Aceptar);
        EXPECT_FALSE(EjecutarComando(c.comando));
        ASSERT_EQ(dialogos().preguntas().size(), 1u);
        EXPECT_TRUE(dialogos().preguntas()[0].texto.startsWith("Se ha producido el error nº"));
        EXPECT_TRUE(dialogos().preguntas()[0].texto.contains("tabla dañada"));
        dialogos().reiniciar();
    }
}

TEST_F(Comandos, TheCustomListOpensTheChosenFileAndComesBackToTheProgramFolder)
{
    registrar("frmListados");
    // The command makes this folder current again when it ends, so it is set to a known place,
    // different from the one the test moves to.
    RutaAplicacion = CarpetaDatos();
    const QString otra = QDir::tempPath();
    // Cancelled: nothing opens; the program folder is current again.
    QDir::setCurrent(otra);
    // A cancelled file dialog returns no path. The command must then report false and open
    // nothing, but still change the folder back.
    dialogos().responder(Respuesta::Cancelar, QString());
    EXPECT_FALSE(EjecutarComando("mnuLisPersonalizados"));
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_EQ(dialogos().preguntas()[0].tipo, PeticionDialogo::Tipo::AbrirFichero);
    EXPECT_EQ(dialogos().preguntas()[0].texto, QString("Abrir listado personalizado"));
    EXPECT_EQ(dialogos().preguntas()[0].filtro, QString("Listados personalizados (*.ini)"));
    EXPECT_TRUE(abiertas.empty());
    // Canonical paths resolve symbolic links, so two spellings of the same folder compare equal.
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(CarpetaDatos()).canonicalPath());
    dialogos().reiniciar();

    // Chosen: the window gets the full path and no table.
    QDir::setCurrent(otra);
    // The file is never created: the recorded opening only has to carry the path the dialog gave,
    // unchanged.
    const QString fichero = QDir(otra).filePath("ventas.ini");
    dialogos().responder(Respuesta::Aceptar, fichero);
    EXPECT_TRUE(EjecutarComando("mnuLisPersonalizados_Click"));
    ASSERT_EQ(abiertas.size(), 1u);
    EXPECT_EQ(abiertas[0].second.ficheropersonalizado, fichero);
    EXPECT_TRUE(abiertas[0].second.tabla.isEmpty());
    // The folder is restored after a successful opening too, not just after a cancelled one.
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(CarpetaDatos()).canonicalPath());
}

// Pins the row as an ordinary entry of the utilities menu, with its own right, a modal window and
// a shortcut.
TEST_F(Comandos, TheSecondSeriesSwitchIsAVisibleOptionWithItsShortcut)
{
    const Comando* c = BuscarComando("mnuUtiModoB");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->menu, QString("mnuUtilidades"));
    EXPECT_EQ(c->caption, QString("Documentos serie &B ..."));
    EXPECT_EQ(c->derecho, QString("C151"));
    EXPECT_EQ(c->ventana, QString("frmModoB"));
    EXPECT_TRUE(c->apertura.modal);
    EXPECT_EQ(c->atajo, QString("Ctrl+Shift+F10"));
    // The switch itself is not flagged, unlike the rows gathered under notas in the purchase menu
    // test.
    EXPECT_FALSE(c->notas);
}
