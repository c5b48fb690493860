// The ticket screen's data: the browse set of a till, a stored ticket's
// lines with gaps in their numbering, customers found among many, the
// credit-limit warning and the price level's caption.

#include "ApoyoPantallaTicket.h"

#include "core/ModGlobales.h"
#include "pos/modTicketPantalla.h"

using namespace brv;

namespace {

using PantallaTicketDatos = pruebas::ConPantallaTicket;

// Tickets are told apart by number alone: till 2 owns 20000000 to 29999999, and till 0 everything
// up to 9999999, so ticket 7 belongs to till 0.
TEST_F(PantallaTicketDatos, TheBrowseSetHoldsOnlyItsTillInNumberOrder)
{
    struct Caso {
        const char* nombre;
        qint32 caja;
        std::vector<qint64> numeros;
    };
    for (const Caso& c : {Caso{"till 2", 2, {20000001, 20000003}}, Caso{"till 1", 1, {10000001}},
                          Caso{"till 0, up to seven digits", 0, {7}}, Caso{"till without tickets", 4, {}}}) {
        SCOPED_TRACE(c.nombre);
        ConjuntoTickets set;
        set.Abrir(empresa->bd(), QStringLiteral("Cabecera Tickets de Venta"), c.caja);
        EXPECT_EQ(set.HayTickets(), !c.numeros.empty());
        std::vector<qint64> vistos;
        // Both moves return false when there is no row to stand on, so an empty set ends the loop
        // before Numero is read.
        for (bool hay = set.MoverPrimero(); hay; hay = set.MoverSiguiente())
            vistos.push_back(*set.Numero());
        EXPECT_EQ(vistos, c.numeros);
        if (!c.numeros.empty()) {
            // Must succeed before Numero is read on the next line. It also checks that moving to
            // the end lands on the highest number of the till.
            ASSERT_TRUE(set.MoverUltimo());
            EXPECT_EQ(*set.Numero(), c.numeros.back());
        }
    }
}

TEST_F(PantallaTicketDatos, SeekFindsOnlyTicketsOfTheSetAndAFailingQueryIsReported)
{
    ConjuntoTickets set;
    set.Abrir(empresa->bd(), QStringLiteral("Cabecera Tickets de Venta"), 0);
    // This ticket exists, but it belongs to till 2 and the set was opened for till 0.
    EXPECT_FALSE(set.Buscar(20000003));
    EXPECT_TRUE(set.Buscar(7));
    // Fila is the row that the successful search just above has moved to.
    EXPECT_EQ(set.Fila().value(QStringLiteral("Forma de Pago")).toString(), QStringLiteral("Tarjeta"));
    ConjuntoTickets roto;
    EXPECT_THROW(roto.Abrir(empresa->bd(), QStringLiteral("Cabecera Que No Existe"), 2), std::exception);
    // After the failed opening the set must say that it is closed, so that nobody goes on to
    // browse it.
    EXPECT_FALSE(roto.Abierto());
}

// Three lines are stored and the last one has number 5. Reading by counting from 1 up to the
// number of lines would miss it.
TEST_F(PantallaTicketDatos, LinesWithGapsInTheirNumbersAreAllRead)
{
    const auto lineas = LeerLineasTicket(empresa->bd(), QStringLiteral("Lineas Tickets de Venta"), 20000003);
    ASSERT_EQ(lineas.size(), 3u);
    EXPECT_EQ(lineas[2].Linea, 5);
    EXPECT_EQ(lineas[2].Articulo, QStringLiteral("PEINADO"));
    EXPECT_EQ(lineas[0].Nombre, QStringLiteral("Luis"));
}

// The till is the ticket number divided by 10000000 without the remainder: 120000001 gives 12 and
// 7 gives 0. RangoCaja is the way back, with both ends belonging to the till.
TEST_F(PantallaTicketDatos, TheTillOfATicketNumber)
{
    EXPECT_EQ(CajaDeNumeroTicket(20000003), 2);
    EXPECT_EQ(CajaDeNumeroTicket(120000001), 12);
    EXPECT_EQ(CajaDeNumeroTicket(7), 0);
    EXPECT_EQ(RangoCaja(3).desde, 30000000);
    EXPECT_EQ(RangoCaja(3).hasta, 39999999);
    EXPECT_EQ(RangoCaja(0).hasta, 9999999);
}

TEST_F(PantallaTicketDatos, ACustomerIsFoundAmongFiftyThousand)
{
    muchosClientes(50000);
    ModeloClientes modelo;
    modelo.Cargar(empresa->bd());
    // The 50000 new customers join the three that the company already has.
    EXPECT_EQ(modelo.rowCount(), 50003);
    const int fila = modelo.FilaDeCodigo(777);
    // A missing code gives -1, which must not reach Texto as a row.
    ASSERT_GE(fila, 0);
    EXPECT_EQ(modelo.Texto(fila), QStringLiteral("777 - PELUQUERIA SOL"));
    // Rows count from 0, so the last of the 50003 is 50002.
    EXPECT_EQ(modelo.FilaDeCodigo(50999), 50002);
    EXPECT_EQ(modelo.FilaDeCodigo(999999), -1);
    // The typed text is in lower case and the name in capitals, so the search must ignore case,
    // and it must return this one row and no other.
    EXPECT_EQ(modelo.Buscar(QStringLiteral("peluqueria")), std::vector<int>{fila});
}

TEST_F(PantallaTicketDatos, WhatTheTicketTakesFromItsCustomer)
{
    const ClienteTicket c = LeerClienteTicket(empresa->bd(), 777);
    EXPECT_EQ(c.Tarifa, 5);
    EXPECT_EQ(c.TablaDescuento, 3);
    EXPECT_DOUBLE_EQ(c.DescuentoPP, 2.5);
    EXPECT_DOUBLE_EQ(c.Propina, 10);
    // An empty field keeps its label, as "Domicilio: " shows, so the block has the same lines for
    // every customer.
    EXPECT_TRUE(c.bloque.startsWith(QStringLiteral("Código: 777\nRazón Social: PELUQUERIA SOL\nDomicilio: \nPoblación: Bilbao\n")));
    EXPECT_TRUE(c.bloque.endsWith(QStringLiteral("\nObservaciones: ")));
    const ClienteTicket falta = LeerClienteTicket(empresa->bd(), 5555);
    EXPECT_FALSE(falta.existe);
    EXPECT_EQ(falta.Tarifa, 0);
    // Even for a customer that does not exist the block keeps its seven line breaks, while the
    // values beside it fall back to 0.
    EXPECT_EQ(falta.bloque.count(QLatin1Char('\n')), 7);
}

// The limit of customer 777 is 100, and only a balance above it warns: 100 does not, 100.01 does.
TEST_F(PantallaTicketDatos, CreditLimitWarning)
{
    struct Caso {
        const char* nombre;
        qint32 cliente;
        double saldo;
        bool aviso;
    };
    // A limit of 0 means that the customer has none, not that any balance is too high.
    empresa->insertar(QStringLiteral("Clientes"), {{"Codigo", 888}, {"Razon Social", "SIN LIMITE"}, {"Riesgo", 0}});
    for (const Caso& c : {Caso{"balance equal to the limit", 777, 100, false},
                          Caso{"balance one cent above", 777, 100.01, true},
                          Caso{"generic ticket customer", 1, 5000, false},
                          Caso{"generic card customer", 2, 5000, false},
                          Caso{"customer without a limit", 888, 5000, false},
                          Caso{"customer that does not exist", 9999, 5000, false}}) {
        SCOPED_TRACE(c.nombre);
        // The balance comes from a function that receives the customer's code, so the test can set
        // it without storing any sales.
        const auto aviso = ComprobarRiesgoCliente(empresa->bd(), c.cliente, [&](qint32) { return c.saldo; });
        EXPECT_EQ(aviso.has_value(), c.aviso);
    }
    MonedaPrincipal = 2;
    const auto aviso = ComprobarRiesgoCliente(empresa->bd(), 777, [](qint32) { return 150.0; });
    ASSERT_TRUE(aviso);
    EXPECT_EQ(aviso->titulo, QStringLiteral("Cliente 777. PELUQUERIA SOL"));
    EXPECT_EQ(aviso->texto, QStringLiteral("Riesgo máximo superado.\nRiesgo máximo del cliente: 100,00\n"
                                           "Saldo actual del cliente: 150,00"));
}

// The caption and the price field are checked for the same level, because they must agree: if 12
// were shown as one level and charged as another, the cashier would see the wrong price level.
TEST(NivelPrecio, OutsideTwoToNineShowsAndPricesAsLevelOne)
{
    struct Caso {
        int nivel;
        const char* texto;
        const char* campo;
    };
    for (const Caso& c : {Caso{1, " Precio 1", "PVP 1"}, Caso{7, " Precio 7", "PVP 7"}, Caso{9, " Precio 9", "PVP 9"},
                          Caso{12, " Precio 1", "PVP 1"}, Caso{0, " Precio 1", "PVP 1"}, Caso{-3, " Precio 1", "PVP 1"}}) {
        EXPECT_EQ(TextoNivelPrecio(c.nivel), QString::fromLatin1(c.texto)) << c.nivel;
        EXPECT_EQ(CampoPrecioNivel(c.nivel), QString::fromLatin1(c.campo)) << c.nivel;
    }
}

// The names come from the plural document name: the table puts "Cabecera" in front of it, and the
// singular changes its first word only. The state text must survive being turned into a state and
// back.
TEST(PalabrasDocumento, ForSaleTickets)
{
    const PalabrasDocumento p = ConstruirPalabrasDocumento(QStringLiteral("Tickets de Venta"));
    EXPECT_EQ(p.TablaCabecera, QStringLiteral("Cabecera Tickets de Venta"));
    EXPECT_EQ(p.NombreSingular, QStringLiteral("Ticket de Venta"));
    EXPECT_EQ(TextoEstadoTicket(EstadoDeTexto(QStringLiteral("Aplazado"))), QStringLiteral("Aplazado"));
}

} // namespace
