/*
 * Seeds the base company with the master rows, tickets and global settings that the ticket-screen
 * tests start from. SetUp fills the users, employees, tills, stations and customers first, then
 * adds tickets through ticket() and linea(), which tests can call again for rows of their own. The
 * till of a ticket is never passed in: ticket() works it out from the number, so the two cannot
 * disagree. TearDown resets the two generic customer codes and then hands over to the base class.
 */
#include "ApoyoPantallaTicket.h"

#include "core/ModGlobales.h"
#include "core/Reloj.h"
#include "platform/settings/Configuracion.h"

namespace pruebas {

void ConPantallaTicket::SetUp()
{
    // The base set-up comes first because everything below writes through empresa.
    ConEmpresa::SetUp();
    empresa->baseUsuarios();
    empresa->usuario(QStringLiteral("ana"), QString(), {QStringLiteral("C62")});
    brv::UsuarioActual = QStringLiteral("ana");
    // The fixed clock is one day after the 14 March that ticket() stores, so the seeded tickets
    // belong to the day before.
    brv::FijarReloj(QDateTime(QDate(2024, 3, 15), QTime(10, 30)));
    brv::CodigoClienteTickets = 1;
    brv::CodigoClienteTarjeta = 2;
    for (const char* clave : {"UltimaCaja", "UltimoCliente", "UltimoEmpleado", "UltimoPuesto"})
        brv::GuardarConfiguracion(QStringLiteral("Tickets"), QString::fromLatin1(clave), QString());
    brv::GuardarConfiguracion(QStringLiteral("OpcionesTPV"), QStringLiteral("OcultarListado"), QString());
    empresa->insertar(QStringLiteral("Empleados"), {{"Codigo", 1}, {"Nombre", "Ana"}, {"No Mostrar en Tickets", false}});
    empresa->insertar(QStringLiteral("Empleados"), {{"Codigo", 2}, {"Nombre", "Luis"}, {"No Mostrar en Tickets", false}});
    // The tills the tickets are sold at: a ticket of a till that does not exist is refused.
    empresa->insertar(QStringLiteral("Cajas"), {{"Codigo", 1}, {"Nombre", "Caja Principal"}});
    empresa->insertar(QStringLiteral("Cajas"), {{"Codigo", 2}, {"Nombre", "Cabina"}});
    empresa->insertar(QStringLiteral("Puestos"), {{"Codigo", 1}, {"Nombre", QStringLiteral("Sillón 1")}, {"Salon", 1}});
    empresa->insertar(QStringLiteral("Puestos"), {{"Codigo", 2}, {"Nombre", "Cabina"}, {"Salon", 2}});
    empresa->insertar(QStringLiteral("Clientes"), {{"Codigo", 1}, {"Razon Social", "CLIENTE CONTADO"}});
    empresa->insertar(QStringLiteral("Clientes"), {{"Codigo", 2}, {"Razon Social", "CLIENTE TARJETA"}});
    // The numeric settings all differ (5, 3, 2.5, 10, 100), so a value read from the wrong column
    // shows up in a comparison.
    empresa->insertar(QStringLiteral("Clientes"), {{"Codigo", 777},
                                                   {"Razon Social", "PELUQUERIA SOL"},
                                                   {"Poblacion", "Bilbao"},
                                                   {"Tarifa", 5},
                                                   {"Tabla Descuento", 3},
                                                   {"Descuento PP", 2.5},
                                                   {"Propina", 10},
                                                   {"Riesgo", 100}});
    ticket(10000001, 1);
    ticket(20000001, 1);
    ticket(20000003, 777);
    linea(20000003, 1, QStringLiteral("CORTE"), 1, 15);
    linea(20000003, 2, QStringLiteral("TINTE"), 1, 30);
    // Line numbers jump from 2 to 5: a count of lines gives 3 while the highest number is 5, so
    // the two cannot be confused. The amounts are 15, 30 and 2 × 12.5 = 25, 70 in all.
    linea(20000003, 5, QStringLiteral("PEINADO"), 2, 12.5);
    // 7 / 10000000 is 0 in whole numbers, and no till 0 is inserted above.
    ticket(7, 1);
}

void ConPantallaTicket::TearDown()
{
    brv::CodigoClienteTickets = 0;
    brv::CodigoClienteTarjeta = 0;
    ConEmpresa::TearDown();
}

// Writes the header row only; a ticket has no lines until linea() adds them. The till is the
// number divided by 10000000, so 20000003 goes to till 2.
void ConPantallaTicket::ticket(qint64 numero, qint32 cliente, bool aplazado)
{
    // Date and time are separate columns: an empty QTime gives midnight, and 1899-12-30 is the day
    // zero that Access uses for a time without a date.
    empresa->insertar(QStringLiteral("Cabecera Tickets de Venta"),
                      {{"Numero", numero},
                       {"Fecha", QDateTime(QDate(2024, 3, 14), QTime())},
                       {"Hora", QDateTime(QDate(1899, 12, 30), QTime(9, 15))},
                       {"Cliente", cliente},
                       {"Caja", qint32(numero / 10000000)},
                       {"Puesto", 2},
                       {"Aplazado", aplazado},
                       {"Moneda", 2},
                       {"Forma de Pago", "Tarjeta"},
                       {"Entrega", 100}});
}

void ConPantallaTicket::linea(qint64 numero, int linea, const QString& articulo, double cantidad, double precio)
{
    empresa->insertar(QStringLiteral("Lineas Tickets de Venta"), {{"Numero", numero},
                                                                  {"Linea", linea},
                                                                  {"Articulo", articulo},
                                                                  {"Descripcion", articulo + QStringLiteral(" servicio")},
                                                                  {"Empleado", 2},
                                                                  {"Cantidad", cantidad},
                                                                  {"Precio", precio}});
}

// With n = 3 the codes are 1000, 1001 and 1002, named CLIENTE 0 to CLIENTE 2. Numbering restarts
// at 1000 on each call. One transaction holds all the inserts, which spares a commit per row.
void ConPantallaTicket::muchosClientes(int n)
{
    dao::Database& bd = empresa->bd();
    bd.Transaccion([&] {
        for (int i = 0; i < n; ++i)
            bd.Execute(QStringLiteral("INSERT INTO [Clientes] ([Codigo], [Razon Social]) VALUES (?, ?)"),
                       {1000 + i, QStringLiteral("CLIENTE %1").arg(i)});
    });
}

} // namespace pruebas
