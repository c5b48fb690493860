// The command table and its dispatch: rights, refusals, inputs, windows not
// yet available, failures, and the commands with steps of their own.

#include "apoyo/DialogosGuion.h"
#include "core/ModGlobales.h"
#include "shell/ApoyoShell.h"
#include "shell/Comandos.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace brv;
using pruebas::AjusteTemporal;

namespace {

class Comandos : public pruebas::ConShell {};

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
    EXPECT_EQ(BuscarComando("mnuFicArticulos_Click"), BuscarComando("mnuFicArticulos"));
    EXPECT_EQ(BuscarComando("mnuNoExiste"), nullptr);
}

TEST_F(Comandos, ThePurchaseMenuStandsInItsOrderWithTheSecondSeriesLast)
{
    QStringList compras, notas;
    for (const Comando& c : TablaComandos()) {
        if (c.menu == "mnuCompras")
            compras << c.nombre;
        if (c.notas)
            notas << c.nombre;
    }
    EXPECT_EQ(compras, QStringList({"mnuComPedidos", "mnuComAlbaranes", "mnuComSepara1", "mnuComFacturas",
                                    "mnuComFacturasRectificativas", "mnuComRegistrar", "mnuComSepara2", "mnuComNotas"}));
    EXPECT_EQ(notas, QStringList({"mnuVenSepara2", "mnuVenNotas", "mnuComSepara2", "mnuComNotas", "mnuFicCobrosNotas",
                                  "mnuFicPagosNotas", "mnuLisNotasVenta", "mnuLisNotasCompra", "mnuLisCobrosNotas",
                                  "mnuLisPagosNotas", "mnuInfVenNotasPend", "mnuInfComNotasPend"}));
}

TEST_F(Comandos, ToolbarAndShortcutPanelNameCommandsOfTheTable)
{
    for (const BotonBarra& b : BotonesBarra()) {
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
    registrar("frmFacCompras");
    UsuarioActual = "luis";
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(EjecutarComando("mnuComFacturas"));
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    const PeticionDialogo& p = dialogos().preguntas()[0];
    EXPECT_EQ(p.texto, QString("El usuario actual luis no tiene acceso a esta opción."));
    EXPECT_EQ(p.icono, Icono::Critico);
    EXPECT_EQ(p.titulo, TituloAplicacion());
    EXPECT_TRUE(abiertas.empty());

    // A user without a row in the users database is refused the same way.
    dialogos().reiniciar();
    UsuarioActual = "nadie";
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(EjecutarComando("mnuComFacturas"));
    EXPECT_TRUE(abiertas.empty());
}

TEST_F(Comandos, WithTheRightTheWindowOpensWithItsInputsEveryTime)
{
    registrar("frmDocCompras");
    registrar("frmArticulos");
    EXPECT_TRUE(EjecutarComando("mnuComAlbaranes_Click"));
    EXPECT_TRUE(EjecutarComando("mnuFicArticulos"));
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
    EXPECT_FALSE(EjecutarComando("mnuFicZonas"));
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_EQ(dialogos().preguntas()[0].texto,
              QString("La ventana «Zonas» todavía no está disponible en esta versión del programa."));
}

TEST_F(Comandos, AFailingWindowReachesTheStandardErrorBox)
{
    RegistrarVentana("frmZonas", [](const AperturaVentana&) { throw std::runtime_error("tabla dañada"); });
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(EjecutarComando("mnuFicZonas"));
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_TRUE(dialogos().preguntas()[0].texto.startsWith("Se ha producido el error nº"));
    EXPECT_TRUE(dialogos().preguntas()[0].texto.contains("tabla dañada"));
}

TEST_F(Comandos, RoutinesRunAfterTheRightCheckAndCommandsWithoutRightSkipIt)
{
    int copias = 0, cascadas = 0;
    FijarRutinaComando("mnuFicCopiasSeguridad", [&] { ++copias; });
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
        abiertas.clear();
        const AjusteTemporal caja("Tickets", "UltimaCaja", c.ultimaCaja);
        RegistrarVentana("frmInicioTicket", [&](const AperturaVentana& a) {
            EXPECT_TRUE(a.modal);
            ASSERT_NE(a.Entrada, nullptr);
            *a.Entrada = c.entrada;
            ResultadoSeleccion = c.resultado;
        });
        registrar("frmTicket1024");
        EXPECT_EQ(EjecutarComando("mnuVenTickets"), c.abreTickets) << c.nombre;
        ASSERT_EQ(abiertas.size(), c.abreTickets ? 1u : 0u) << c.nombre;
        if (c.abreTickets) {
            EXPECT_EQ(abiertas[0].second.NombreDocumento, QString("Tickets de Venta")) << c.nombre;
            EXPECT_EQ(abiertas[0].second.CajaActual, c.caja) << c.nombre;
            EXPECT_TRUE(abiertas[0].second.modal) << c.nombre;
        }
        ResultadoSeleccion = -1;
    }
    EXPECT_TRUE(dialogos().preguntas().empty());
}

TEST_F(Comandos, TheAccountingLinkWindowFollowsTheSettings)
{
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
    EXPECT_FALSE(EjecutarBotonBarra("desconocido"));
    ASSERT_EQ(abiertas.size(), 2u);
    EXPECT_EQ(abiertas[0].first, QString("frmParteDiario"));
    EXPECT_TRUE(abiertas[0].second.modal);

    UsuarioActual = "luis";
    dialogos().responder(Respuesta::Aceptar);
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(EjecutarBotonBarra("partediario"));
    EXPECT_FALSE(EjecutarBotonBarra("articulos"));
    EXPECT_EQ(abiertas.size(), 2u);
    EXPECT_EQ(dialogos().textos(), QStringList(2, "El usuario actual luis no tiene acceso a esta opción."));
}

} // namespace
