/*
 * Writes the ticket lines and payments from which an employee's history can be worked out. SetUp
 * lets ConEmpresa open the company, sets the global clock, currency and decimals, and then adds
 * people, tickets and payments through Ticket and Pago, which insert into whichever database they
 * are given. segundaEmpresa reuses them for another file when a test calls it. TearDown clears the
 * clock and company code before the base class finishes.
 */
#include "ApoyoEmpleados.h"

#include "core/ModGlobales.h"
#include "core/Reloj.h"
#include "schema/Esquema.h"

namespace pruebas {

namespace {

QDateTime DiaEmpleados(int a, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(a, m, d), QTime(h, min));
}

} // namespace

void ConEmpleados::SetUp()
{
    ConEmpresa::SetUp();
    brv::FijarReloj(DiaEmpleados(2024, 3, 15, 10));
    brv::MonedaPrincipal = 2;
    brv::MonedaDual = false;
    brv::CambioMonedaSecundaria = 166.386;
    brv::NumDecimalesEuros = 2;
    brv::NumDecimalesPesetas = 0;
    brv::NumDecimalesCantidades = 2;
    brv::NumDecimalesTotalDocumento = 2;
    brv::CodigoEmpresa = QStringLiteral("01");
    empresa->datosEmpresa({{QStringLiteral("Codigo"), 1}, {QStringLiteral("Nombre"), QStringLiteral("Primera")}});
    dao::Database& bd = empresa->bd();
    // The 99 stands out from the percentages on the lines: used by mistake on ticket 1 it would
    // give 19.80 instead of 2.00.
    Insertar(bd, QStringLiteral("Empleados"), {{QStringLiteral("Codigo"), 3}, {QStringLiteral("Nombre"), QStringLiteral("Marta")},
                                               {QStringLiteral("Comision"), 99}});
    Insertar(bd, QStringLiteral("Empleados"), {{QStringLiteral("Codigo"), 4}, {QStringLiteral("Nombre"), QStringLiteral("Luis")}});
    Insertar(bd, QStringLiteral("Clientes"), {{QStringLiteral("Codigo"), 5}, {QStringLiteral("Razon Social"), QStringLiteral("Lucía")}});
    // Each line lists employee, description, quantity, price, discount % and commission %.
    Ticket(bd, 1, DiaEmpleados(2024, 1, 10), 5, {{3, QStringLiteral("Corte"), 1, 20, 0, 10}, {4, QStringLiteral("Tinte"), 1, 30, 0, 10}});
    // The time of day matters: a period ending on 31-01 that compares with midnight would lose
    // this ticket. Ticket 3 falls at the very start of the next day that follows, 01-02.
    Ticket(bd, 2, DiaEmpleados(2024, 1, 31, 18, 30), 9, {{3, QStringLiteral("Mechas"), 2, 15, 10, 5}});
    Ticket(bd, 3, DiaEmpleados(2024, 2, 1), 5,
           {{3, QStringLiteral("Champú"), 0.5, 8, 0, 12.5}, {3, QStringLiteral("Laca"), 1.25, 4, 20, 0}});
    // The null date makes Ticket skip the header, leaving a line that has neither date nor
    // customer to look up.
    Ticket(bd, 9, QDateTime(), 0, {{3, QStringLiteral("Suelta"), 1, 10, 0, 10}});
    Pago(bd, 1, 3, QDate(2024, 1, 31), QStringLiteral("Pagado"), 3, 2);
    Pago(bd, 2, 3, QDate(2024, 2, 15), QStringLiteral("Pendiente"), 499, 1);
    Pago(bd, 3, 3, QDate(2024, 2, 1), QStringLiteral("Pagado"), 166, 1);
    Pago(bd, 4, 4, QDate(2024, 1, 31), QStringLiteral("Pagado"), 50, 2);
}

void ConEmpleados::TearDown()
{
    brv::FijarReloj(QDateTime());
    brv::CodigoEmpresa.clear();
    ConEmpresa::TearDown();
}

void ConEmpleados::Ticket(dao::Database& bd, int numero, const QDateTime& fecha, int cliente,
                          const std::vector<LineaEmpleado>& lineas)
{
    // Without a date no header is written and cliente goes unused, but the lines below are still
    // inserted.
    if (!fecha.isNull())
        Insertar(bd, QStringLiteral("Cabecera Tickets de Venta"),
                 {{QStringLiteral("Numero"), numero}, {QStringLiteral("Fecha"), fecha}, {QStringLiteral("Cliente"), cliente}});
    // Lines are numbered from 1 in the order given, afresh for each ticket.
    int n = 1;
    for (const LineaEmpleado& l : lineas)
        Insertar(bd, QStringLiteral("Lineas Tickets de Venta"),
                 {{QStringLiteral("Numero"), numero}, {QStringLiteral("Linea"), n++},
                  {QStringLiteral("Empleado"), l.empleado}, {QStringLiteral("Descripcion"), l.descripcion},
                  {QStringLiteral("Cantidad"), l.cantidad}, {QStringLiteral("Precio"), l.precio},
                  {QStringLiteral("Descuento"), l.descuento}, {QStringLiteral("Comision"), l.comision}});
}

// The currency has no default here, so each call states it: 2 for euros, 1 for pesetas.
void ConEmpleados::Pago(dao::Database& bd, int numero, int empleado, const QDate& vencimiento, const QString& estado,
                        double importe, int moneda)
{
    Insertar(bd, QStringLiteral("Pagos a Empleados"),
             {{QStringLiteral("Numero Pago"), numero}, {QStringLiteral("Empleado"), empleado},
              {QStringLiteral("Vencimiento"), QDateTime(vencimiento, QTime(0, 0))}, {QStringLiteral("Estado"), estado},
              {QStringLiteral("Importe"), importe}, {QStringLiteral("Moneda"), moneda}});
}

void ConEmpleados::segundaEmpresa()
{
    CrearBaseDatos(QStringLiteral("02.MDB"), brv::esquema::TablasEmpresa());
    dao::Database otra = dao::Database::OpenDatabase(QStringLiteral("02.MDB"));
    Insertar(otra, QStringLiteral("Datos Empresa"),
             {{QStringLiteral("Codigo"), 2}, {QStringLiteral("Nombre"), QStringLiteral("Segunda")}});
    // No row is added to Empleados in this file, so the lines and the payment below carry code 3
    // without an employee record beside them.
    Insertar(otra, QStringLiteral("Clientes"), {{QStringLiteral("Codigo"), 5}, {QStringLiteral("Razon Social"), QStringLiteral("Lucía")}});
    // 2 × 12.50 = 25.00 at 10 % gives 2.50, the same amount as the payment that follows.
    Ticket(otra, 1, DiaEmpleados(2023, 11, 20), 5, {{3, QStringLiteral("Corte"), 2, 12.5, 0, 10}});
    Pago(otra, 1, 3, QDate(2023, 12, 31), QStringLiteral("Pagado"), 2.5, 2);
    otra.Close();
}

} // namespace pruebas
