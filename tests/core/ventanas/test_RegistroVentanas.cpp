/*
 * Exercises the registry that maps document kinds and table names to window names and opens the
 * registered window. Tests register lambdas that record each opening request instead of building
 * real windows, then check what code, kind, till and modality reached them. Errors and
 * announcements are read back from scripted dialogs, whose answer is given before the call that
 * shows them. Ticket cases also read rows the test puts in the company database.
 */
#include "apoyo/EmpresaPrueba.h"
#include "core/RegistroVentanas.h"

#include <gtest/gtest.h>

using namespace brv;

class RegistroVentanas : public pruebas::ConEmpresa {
protected:
    void TearDown() override
    {
        // The registered lambdas hold references to vectors local to each test body. Those vectors
        // are gone by now, so the registrations must not outlive the test.
        OlvidarVentanas();
        ConEmpresa::TearDown();
    }
};

TEST_F(RegistroVentanas, DocumentKindsNameTheirWindow)
{
    const std::pair<const char*, const char*> casos[] = {
        {"Tickets de Venta", "frmTicket1024"},
        {"Albaranes de Venta", "frmDocVentas"},
        {"Facturas ProForma", "frmDocVentas"},
        {"Notas de Venta", "frmFacVentas"},
        {"Pedidos a Proveedores", "frmDocCompras"},
        {"Notas de Compra", "frmFacCompras"},
        {"Cobros de Notas de Venta", "frmRecibosPagos"},
        {"Gastos", "frmIngresosGastos"},
        {"Facturas Rectificativas de Venta", ""},
        {"albaranes de venta", ""}, // exact comparison
    };
    // The kind is passed as the failure message, since a bare window name would not tell which row
    // failed.
    for (const auto& [clase, ventana] : casos)
        EXPECT_EQ(FormularioDeDocumento(QString::fromUtf8(clase)), QString::fromUtf8(ventana)) << clase;
}

TEST_F(RegistroVentanas, OpensTheRegisteredWindowOnTheCodeAndKind)
{
    std::vector<AperturaVentana> abiertas;
    RegistrarVentana("frmDocVentas", [&](const AperturaVentana& a) { abiertas.push_back(a); });
    RegistrarVentana("frmTicket1024", [&](const AperturaVentana& a) { abiertas.push_back(a); });
    AbrirFichaRegistro(FormularioDeDocumento("Albaranes de Venta"), "2400012", "Albaranes de Venta");
    // Nothing is registered as "frmTicketVentas", yet the request arrives at the lambda registered
    // as "frmTicket1024".
    AbrirFichaRegistro("frmTicketVentas", "240000005", "");
    ASSERT_EQ(abiertas.size(), 2u);
    EXPECT_EQ(abiertas[0].CodigoBusqueda, QString("2400012"));
    EXPECT_EQ(abiertas[0].NombreDocumento, QString("Albaranes de Venta"));
    EXPECT_FALSE(abiertas[0].modal);
    EXPECT_EQ(abiertas[1].CodigoBusqueda, QString("240000005"));
    EXPECT_TRUE(abiertas[1].modal); // the ticket screen blocks its caller
    EXPECT_TRUE(dialogos().preguntas().empty());
}

// A stored ticket opens on the till it was sold in, whatever range its
// number lies in (a cancelling ticket of an earlier version sits in another
// till's); a number with no ticket opens on the till of its range, where the
// screen says it is not there. A till that cannot be read is told and
// nothing opens.
TEST_F(RegistroVentanas, ATicketOpensOnTheTillItWasSoldIn)
{
    empresa->insertar("Cabecera Tickets de Venta", {{"Numero", 20000005}, {"Caja", 3}});
    empresa->insertar("Cabecera Tickets de Venta", {{"Numero", 10000001}, {"Caja", 1}});
    std::vector<AperturaVentana> abiertas;
    RegistrarVentana("frmTicket1024", [&](const AperturaVentana& a) { abiertas.push_back(a); });
    // The first number is stored with till 3 and must give 3. 40000001 has no row above, so its 4
    // can only come from the number itself.
    const std::pair<const char*, qint32> casos[] = {{"20000005", 3}, {"10000001", 1}, {"40000001", 4}};
    for (const auto& [numero, caja] : casos) {
        SCOPED_TRACE(numero);
        abiertas.clear();
        AbrirFichaRegistro("frmTicketVentas", numero, "Tickets de Venta");
        ASSERT_EQ(abiertas.size(), 1u);
        EXPECT_EQ(abiertas[0].CajaActual, caja);
        EXPECT_EQ(abiertas[0].CodigoBusqueda, QString(numero));
    }
    EXPECT_TRUE(dialogos().preguntas().empty());

    abiertas.clear();
    // With its table renamed, the ticket lookup fails instead of finding no row. This goes last
    // because the cases above need the table.
    pruebas::RenombrarTabla(empresa->ruta("01.MDB"), "Cabecera Tickets de Venta", "Cabecera Apartada");
    dialogos().responder(Respuesta::Aceptar);
    AbrirFichaRegistro("frmTicketVentas", "20000005", "Tickets de Venta");
    EXPECT_TRUE(abiertas.empty());
    ASSERT_EQ(dialogos().textos().size(), 1);
    EXPECT_TRUE(dialogos().textos()[0].startsWith("Se ha producido el error")) << dialogos().textos()[0].toStdString();
}

TEST_F(RegistroVentanas, AWindowNotYetAvailableIsAnnouncedAndAnUnknownNameIsAnError)
{
    // Each opening shows one dialog, so one answer is given before each call.
    dialogos().responder(Respuesta::Aceptar);
    AbrirFichaRegistro("frmClientes", "12");
    dialogos().responder(Respuesta::Aceptar);
    AbrirFichaRegistro("frmNoExiste", "12");
    ASSERT_EQ(dialogos().preguntas().size(), 2u);
    EXPECT_EQ(dialogos().textos()[0],
              QString("La ventana de clientes todavía no está disponible en esta versión del programa."));
    EXPECT_TRUE(dialogos().textos()[1].startsWith("Se ha producido el error nº 91."));
}

TEST_F(RegistroVentanas, QuickAddOpensTheTablesWindowOnANewCode)
{
    std::vector<AperturaVentana> abiertas;
    RegistrarVentana("frmcajas", [&](const AperturaVentana& a) { abiertas.push_back(a); });
    EXPECT_TRUE(AbrirAltaRapida("Cajas", "7"));
    ASSERT_EQ(abiertas.size(), 1u);
    // A quick add carries the new code in AltaRapida and leaves the search code empty, which tells
    // it apart from opening an existing record.
    EXPECT_EQ(abiertas[0].AltaRapida, QString("7"));
    EXPECT_EQ(abiertas[0].CodigoBusqueda, QString());
    EXPECT_EQ(VentanaDeTabla("Formas de Pago"), QString("frmFormasPago"));
    // A table with no window gives an empty name, not an error.
    EXPECT_EQ(VentanaDeTabla("Tareas"), QString());
}
