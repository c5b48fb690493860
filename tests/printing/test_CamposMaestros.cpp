// Calculated fields of customers, suppliers, agents, zones, employees, tills,
// tables, families and articles over one small company with documents of
// every kind. Every expected figure is worked out by hand beside its case.
//
// Documents (euros unless said; ticket prices include VAT):
//   FV1 10-01-2024 cust 1, agent 1 at 10 % of the base: A1 2 x 10 at 21 %     -> 24,20, commission 2,00
//   FV2 05-03-2024 cust 1, agent 1 at 0 %:              B'2 1 x 100 at 21 %   -> 121,00
//   AV1 20-02-2024 cust 1:                              A1 1,25 x 8 at 21 %   -> 12,10
//   FV3 25-02-2024 cust 1: reference line to AV1                              -> 12,10
//   FV4 01-04-2024 cust 2, agent 1 at 10 % of the total: C3 1 x 50 at 21 %    -> 60,50, commission 6,05
//   FV5 01-05-2024 cust 4 (zone 9 does not exist): A1 1 x 10, K 4 x 3, K2 2 x 1 at 21 % -> 29,04
//   AV2 07-03-2024 cust 2: B'2 1 x 100 less 10 %;  AV3 01-04-2024 cust 2: C3 1 x 45
//   NV1 15-02-2024 cust 1, agent 1 at 5 %: A1 1 x 50 at 21 %                   -> 60,50, commission 2,50
//   T1 05-01-2024 cust 1, till 1, employee 1, table 5: A1 2 x 12,10 (line employee 1, 10 %); handed 30,00
//   T2 01-02-2024 cust 1, till 1, employee 2: C3 2,5 x 2 (line employee 2, 0 %); handed 0
//   T3 10-02-2024 cust 1, till 2, pesetas: S1 1 x 1664 at 0 % (line employee 3); handed 1664 pts
//   T4 01-03-2024 cust 1, till 1, employee 1, table 5, on account: A1 1 x 12,10 (line employee 1, 10 %); handed 20,00
//   FC1 15-01-2024 supplier 1: A1 2 x 40 at 21 % -> 96,80;   FC2 20-03-2024: C3 0,5 x 10 -> 6,05
//   AC1 10-02-2024 supplier 1: A1 1 x 20;   NC1 02-02-2024 supplier 1: B'2 1 x 10 -> 12,10
//   and a quote, a pro forma, an order, a purchase order and two rectifying
//   invoices of A1 for customer 1 and supplier 1, which count nowhere.

#include "apoyo/EmpresaPrueba.h"
#include "printing/AjustesPrueba.h"
#include "printing/modCamposCalculados.h"
#include "schema/ClasesDocumento.h"

#include <gtest/gtest.h>

#include <memory>

using namespace brv;

namespace {

// One document line, filled by position, so the order of the members is part of every call below.
// The last three have defaults, and a plain line can stop at the tax rate.
struct Linea {
    const char* articulo;
    double cantidad, precio, iva;
    // The employee of the line, separate from the one in the document's header: T3 has 0 in its
    // header and 3 here.
    int empleado = 0;
    // A percentage of the line, stored for tickets only; the other kinds carry their commission in
    // the header.
    double comision = 0;
    // A percentage taken off the line: 1 x 100 with 10 here amounts to 90.
    double descuento = 0;
};

// All the tests read one company that is built once and that none of them changes. The figures
// lean on each other: one more invoice of A1 for customer 1 would move the expected values of
// customers, zones, families and articles alike, so a new row means going through every table
// below.
class CamposMaestros : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        empresa_ = std::make_unique<pruebas::EmpresaPrueba>();
        pruebas::EmpresaPrueba& e = *empresa_;

        // Only tax type 1 gets a row here. C3 names type 9, so its price of 10 stays 10,00 with
        // VAT, where A1's becomes 12,10.
        e.insertar("Tipos de Impuestos", {{"Codigo", 1}, {"IVA", 21}});
        // Zone 2 holds only customer 3, who has no documents, and so shows the zero and empty
        // results. Zone 9 is not added, although customer 4 names it.
        for (int z : {1, 2})
            e.insertar("Zonas", {{"Codigo", z}, {"Nombre", QStringLiteral("Zona %1").arg(z)}});
        // Each pair is a customer and its zone. The first is spelled std::pair because the bare
        // braces after it give the compiler no type to deduce.
        for (auto [c, z] : {std::pair{1, 1}, {2, 1}, {3, 2}, {4, 9}})
            e.insertar("Clientes", {{"Codigo", c}, {"Razon Social", "C"}, {"Zona", z}});
        // Family 3 gets no article, so its sums are zero and its dates empty.
        for (int f : {1, 2, 3})
            e.insertar("Familias", {{"Codigo", f}, {"Nombre", "F"}});
        // The purchase price has three decimals so that the order of rounding shows: 1,236 becomes
        // 1,24 before it is multiplied by the stock of 6, giving 7,44 and not 7,42. The calculated
        // field "Ultimo Precio Compra" does not come from this column; it expects the 20,00 of
        // AC1.
        e.insertar("Articulos", {{"Referencia", "A1"}, {"Familia", 1}, {"Tipo Impuesto", 1}, {"Stock", 6},
                                 {"Ultimo Precio Compra", 1.236}, {"PVP 1", 10}, {"PVP 2", 20}, {"PVP 4", 20},
                                 {"PVP 9", 5.5}});
        // The apostrophe is deliberate test data: the key has to find its record although it holds
        // the character that closes a text in SQL.
        e.insertar("Articulos", {{"Referencia", "B'2"}, {"Familia", 1}, {"Tipo Impuesto", 1}, {"Stock", 4}});
        e.insertar("Articulos", {{"Referencia", "C3"}, {"Familia", 2}, {"Tipo Impuesto", 9}, {"PVP 4", 10}});
        // K and K2 have no family, so their lines on FV5 (12 and 2 euros) are absent from the
        // 230,00 of family 1.
        e.insertar("Articulos", {{"Referencia", "K"}, {"Compuesto", true}});
        e.insertar("Articulos", {{"Referencia", "K2"}, {"Compuesto", true}});
        // The quantity is per unit of the compound, and the price is the component's own. Four K
        // sold make 4 x 2 = 8 units of A1 worth 8 x 1,50 = 12,00; the price of 3 on the invoice
        // line plays no part.
        e.insertar("Articulos Compuestos", {{"Articulo", "K"}, {"Linea", 1}, {"Referencia", "A1"}, {"Cantidad", 2},
                                            {"Precio", 1.5}});
        // A quantity below one shows that fractions survive: two K2 add 2 x 0,5 = 1 unit of A1 and
        // 1,00 euro, taking the totals from 8 to 9,00 and from 12 to 13,00.
        e.insertar("Articulos Compuestos", {{"Articulo", "K2"}, {"Linea", 1}, {"Referencia", "A1"},
                                            {"Cantidad", 0.5}, {"Precio", 1}});

        // Writes a header and then its lines into the two tables that belong to the class. The
        // header map comes in by value, so cli1 and pro1 can serve several documents without
        // keeping the number or date of an earlier one.
        const auto doc = [&](const char* clase, qint32 n, const char* fecha, QVariantMap cab,
                             const std::vector<Linea>& lineas) {
            cab["Numero"] = n;
            // The text must be day, month and year with leading zeros, or the date is invalid. The
            // fixed midnight makes documents of one day tie exactly, which the case of FV4 and AV3
            // on 01-04-2024 needs.
            cab["Fecha"] = QDateTime(QDate::fromString(fecha, "dd-MM-yyyy"), QTime(0, 0));
            // Currency 2 stands for euros in the expected figures and is only a default. T3 brings
            // its own 1, for pesetas, and must keep it for 1664 to count as 10,00.
            if (!cab.contains("Moneda"))
                cab["Moneda"] = 2;
            e.insertar(CabeceraDocumento(clase), cab);
            // Lines are numbered from 1 in the order of the list, since the counter is raised
            // before it is stored.
            int i = 0;
            for (const Linea& l : lineas) {
                QVariantMap fila{{"Numero", n},          {"Linea", ++i},           {"Articulo", l.articulo},
                                 {"Cantidad", l.cantidad}, {"Precio", l.precio}, {"IVA", l.iva},
                                 {"Descuento", l.descuento}};
                // Purchase lines are written without an employee, so a value given there would be
                // dropped silently. The class must be one that BuscarClaseDocumento knows, because
                // its result is used at once.
                if (BuscarClaseDocumento(clase)->lado == LadoDocumento::Ventas)
                    fila["Empleado"] = l.empleado;
                // QString compares the text of the class name rather than the address of a
                // character pointer.
                if (QString(clase) == kTicketsVenta)
                    fila["Comision"] = l.comision;
                e.insertar(LineaDocumento(clase), fila);
            }
        };
        const QVariantMap cli1{{"Cliente", 1}};
        // Without "Aplicar Comision" the percentage falls on the base: 10 % of 20 is 2,00, not the
        // 2,42 that the total of 24,20 would give.
        doc("Facturas de Venta", 1, "10-01-2024", {{"Cliente", 1}, {"Representante", 1}, {"Comision", 10}},
            {{"A1", 2, 10, 21}});
        // The header names an agent but no commission. The invoice still counts among the agent's
        // three and in their 205,70, and adds nothing to the commissions.
        doc("Facturas de Venta", 2, "05-03-2024", {{"Cliente", 1}, {"Representante", 1}}, {{"B'2", 1, 100, 21}});
        doc("Albaranes de Venta", 1, "20-02-2024", cli1, {{"A1", 1.25, 8, 21}});
        // The article text ties this line to delivery note 1. Its own price is 0, so the 12,10
        // expected for the invoice can only come from the note's lines.
        doc("Facturas de Venta", 3, "25-02-2024", cli1, {{"ALBARAN1", 1, 0, 0}});
        // With "Total" the commission is taken on the amount with VAT, 10 % of 60,50 = 6,05, where
        // the base would give 5,00.
        doc("Facturas de Venta", 4, "01-04-2024",
            {{"Cliente", 2}, {"Representante", 1}, {"Comision", 10}, {"Aplicar Comision", "Total"}},
            {{"C3", 1, 50, 21}});
        // The customer's zone has no record, so these 29,04 euros must stay out of the zone
        // figures. The A1 line is also the latest sale of that article and of family 1.
        doc("Facturas de Venta", 5, "01-05-2024", {{"Cliente", 4}},
            {{"A1", 1, 10, 21}, {"K", 4, 3, 21}, {"K2", 2, 1, 21}});
        // The two zeros fill employee and commission so that the 10 lands on the discount. No
        // invoice refers to this note: it counts for the article and the family, at 90, but not in
        // customer 2's balance, which stays at 60,50.
        doc("Albaranes de Venta", 2, "07-03-2024", {{"Cliente", 2}}, {{"B'2", 1, 100, 21, 0, 0, 10}});
        doc("Albaranes de Venta", 3, "01-04-2024", {{"Cliente", 2}}, {{"C3", 1, 45, 21}});
        // Commission on the base again: 5 % of 50 is 2,50.
        doc("Notas de Venta", 1, "15-02-2024", {{"Cliente", 1}, {"Representante", 1}, {"Comision", 5}},
            {{"A1", 1, 50, 21}});
        // The employee stands in the header and on the line because different figures read them:
        // the header gives the first and last ticket, the line gives units, amounts and
        // commissions.
        doc("Tickets de Venta", 1, "05-01-2024",
            {{"Cliente", 1}, {"Caja", 1}, {"Empleado", 1}, {"Mesa", 5}, {"Entrega", 30}, {"Cuenta", false}},
            {{"A1", 2, 12.10, 21, 1, 10}});
        // Nothing was handed over, so the full 5,00 stays in customer 1's balance. Without a
        // table, this ticket is not among the two of table 5.
        doc("Tickets de Venta", 2, "01-02-2024", {{"Cliente", 1}, {"Caja", 1}, {"Empleado", 2}, {"Entrega", 0}},
            {{"C3", 2.5, 2, 21, 2, 0}});
        doc("Tickets de Venta", 3, "10-02-2024",
            {{"Cliente", 1}, {"Caja", 2}, {"Empleado", 0}, {"Moneda", 1}, {"Entrega", 1664}},
            {{"S1", 1, 1664, 0, 3, 0}});
        // "Cuenta" makes the whole 20,00 count as collected although the ticket is only 12,10.
        // Without it the excess would be change, as in T1, and the customer's collected total
        // would be 46,30 instead of 54,20.
        doc("Tickets de Venta", 4, "01-03-2024",
            {{"Cliente", 1}, {"Caja", 1}, {"Empleado", 1}, {"Mesa", 5}, {"Entrega", 20}, {"Cuenta", true}},
            {{"A1", 1, 12.10, 21, 1, 10}});
        const QVariantMap pro1{{"Proveedor", 1}};
        // Together with AC1 this gives A1 three units bought for 80 + 20 = 100,00, the source of
        // its average cost of 33,33.
        doc("Facturas de Compra", 1, "15-01-2024", pro1, {{"A1", 2, 40, 21}});
        doc("Facturas de Compra", 2, "20-03-2024", pro1, {{"C3", 0.5, 10, 21}});
        // Later than FC1, so it sets the latest purchase date and price of A1. It is not an
        // invoice and stays out of the supplier's 102,85.
        doc("Albaranes de Compra", 1, "10-02-2024", pro1, {{"A1", 1, 20, 21}});
        // The only purchase of B'2. Purchase notes have figures of their own, so the article still
        // counts as never bought and its average cost is 0,00.
        doc("Notas de Compra", 1, "02-02-2024", pro1, {{"B'2", 1, 10, 21}});
        // Kinds that no figure of a master takes.
        for (const char* clase : {"Presupuestos de Venta", "Facturas ProForma", "Pedidos de Clientes",
                                  "Facturas Rectificativas de Venta"})
            doc(clase, 9, "01-06-2024", {{"Cliente", 1}, {"Representante", 1}, {"Comision", 50}},
                {{"A1", 5, 10, 21}});
        // These documents are dated after all the others, so a kind counted by mistake would move
        // the latest dates as well as the sums.
        for (const char* clase : {"Pedidos a Proveedores", "Facturas Rectificativas de Compra"})
            doc(clase, 9, "01-06-2024", pro1, {{"A1", 5, 10, 21}});

        // Writes one receipt, collection or payment. The name of the key column is a parameter
        // because it differs between tables, and the row map is a copy that the function
        // completes. Only rows in state "Pagado" enter the expected figures; the "Pendiente" ones
        // are there to be left out.
        const auto efecto = [&](const char* tabla, const char* clave, int n, QVariantMap fila, double importe,
                                const char* estado, int moneda = 2) {
            fila[clave] = n;
            fila["Importe"] = importe;
            fila["Estado"] = estado;
            fila["Moneda"] = moneda;
            e.insertar(tabla, fila);
        };
        // A row names both a party and a till, so one payment feeds two masters: receipts 1 and 2
        // are part of customer 1's 94,70 and make up the 84,70 of till 1.
        efecto("Recibos de Clientes", "Numero Recibo", 1, {{"Factura", 1}, {"Cliente", 1}, {"Caja", 1}}, 24.20, "Pagado");
        efecto("Recibos de Clientes", "Numero Recibo", 2, {{"Factura", 2}, {"Cliente", 1}, {"Caja", 1}}, 60.50, "Pagado");
        // The second half of FV2's 121,00. Being unpaid, it stays in the balance of customer 1.
        efecto("Recibos de Clientes", "Numero Recibo", 3, {{"Factura", 2}, {"Cliente", 1}, {"Caja", 1}}, 60.50,
               "Pendiente");
        // 1663,86 pesetas show as 1.664, that is 10,00 euros.
        efecto("Recibos de Clientes", "Numero Recibo", 4, {{"Factura", 3}, {"Cliente", 1}, {"Caja", 2}}, 1663.86,
               "Pagado", 1);
        // "Factura" holds the number of the sales note here. The two collections add up to NV1's
        // 60,50, of which only 30,00 is paid.
        efecto("Cobros de Notas de Venta", "Numero Cobro", 1, {{"Factura", 1}, {"Cliente", 1}, {"Caja", 1}}, 30,
               "Pagado");
        efecto("Cobros de Notas de Venta", "Numero Cobro", 2, {{"Factura", 1}, {"Cliente", 1}, {"Caja", 1}}, 30.50,
               "Pendiente");
        efecto("Pagos a Proveedores", "Numero Pago", 1, {{"Factura", 1}, {"Proveedor", 1}, {"Caja", 1}}, 96.80,
               "Pagado");
        efecto("Pagos a Proveedores", "Numero Pago", 2, {{"Factura", 2}, {"Proveedor", 1}, {"Caja", 1}}, 6.05,
               "Pendiente");
        // Paid from till 2, not till 1 like the supplier's other payments. It helps take that till
        // below zero.
        efecto("Pagos de Notas de Compra", "Numero Pago", 1, {{"Factura", 1}, {"Proveedor", 1}, {"Caja", 2}}, 12.10,
               "Pagado");
        efecto("Pagos a Representantes", "Numero Pago", 1, {{"Representante", 1}, {"Caja", 1}}, 3, "Pagado");
        efecto("Pagos a Representantes", "Numero Pago", 2, {{"Representante", 1}, {"Caja", 1}}, 1, "Pendiente");
        efecto("Pagos a Empleados", "Numero Pago", 1, {{"Empleado", 1}, {"Caja", 2}}, 2, "Pagado");
        efecto("Pagos a Empleados", "Numero Pago", 2, {{"Empleado", 1}, {"Caja", 2}}, 5, "Pendiente");
        // Income and expenses are inserted directly because they are given no state; all three
        // rows count.
        e.insertar("Ingresos", {{"Numero Ingreso", 1}, {"Caja", 1}, {"Importe", 50}, {"Moneda", 2}});
        e.insertar("Ingresos", {{"Numero Ingreso", 2}, {"Caja", 1}, {"Importe", 1664}, {"Moneda", 1}});
        e.insertar("Gastos", {{"Numero Gasto", 1}, {"Caja", 1}, {"Importe", 15}, {"Moneda", 2}});
    }

    // Releases the company after the last test of the suite instead of leaving it to the
    // destruction of static objects at program exit.
    static void TearDownTestSuite() { empresa_.reset(); }

    // One expected figure: the table and key of the master, the field asked for and the exact text
    // it must give, with decimal comma and thousands point.
    struct Caso {
        const char* tabla;
        // A QVariant because articles are found by a text reference and the other masters by a
        // number.
        QVariant clave;
        const char* campo;
        const char* texto;
    };

    // Runs each case through CalcularCampoCalculado with the same euro settings. EXPECT_EQ lets
    // the rest go on after a failure, and the message names table, key and field, since the source
    // line reported is the same for all. Names pass through fromUtf8 because "Nº" is not plain
    // ASCII.
    static void Comprobar(std::initializer_list<Caso> casos)
    {
        const AjustesImportes a = pruebas::AjustesEuros();
        for (const Caso& c : casos)
            EXPECT_EQ(CalcularCampoCalculado(empresa_->bd(), a, QString::fromUtf8(c.tabla), c.clave,
                                             QString::fromUtf8(c.campo)),
                      QString::fromUtf8(c.texto))
                << c.tabla << " " << c.clave.toString().toStdString() << " " << c.campo;
    }

    // Static because GoogleTest builds a new fixture object for each test, while the company has
    // to outlive them all. It is null until SetUpTestSuite has run.
    static std::unique_ptr<pruebas::EmpresaPrueba> empresa_;
};

std::unique_ptr<pruebas::EmpresaPrueba> CamposMaestros::empresa_;

// A customer without documents gives zero for counts and sums but empty text for dates and for the
// amount of a first or last invoice. The last cases show that names must match exactly: other
// capitals, a missing "º", a trailing space or a lower-case table name all give empty text instead
// of an error.
TEST_F(CamposMaestros, Clientes)
{
    Comprobar({
        {"Clientes", 1, "Nº Total Facturas", "3"},
        {"Clientes", 1, "Importe Total Facturas", "157,30"},  // 24,20 + 121,00 + 12,10 (the delivery note)
        {"Clientes", 1, "Nº Total Recibos", "3"},             // the pending one does not count
        {"Clientes", 1, "Importe Total Recibos", "94,70"},    // 24,20 + 60,50 + 10,00
        {"Clientes", 1, "Nº Total Notas", "1"},
        {"Clientes", 1, "Importe Total Notas", "60,50"},
        {"Clientes", 1, "Nº Total Cobros de Notas", "1"},
        {"Clientes", 1, "Importe Total Cobros de Notas", "30,00"},
        {"Clientes", 1, "Nº Total Tickets", "4"},
        {"Clientes", 1, "Importe Total Tickets", "51,30"},  // 24,20 + 5,00 + 10,00 + 12,10
        // T1 collected 24,20 (5,80 was change), T2 nothing, T3 10,00 (1.664
        // pesetas), T4 20,00 handed on account.
        {"Clientes", 1, "Importe Cobrado de Tickets", "54,20"},
        // 157,30 - 94,70 + 60,50 - 30,00 + 51,30 - 54,20
        {"Clientes", 1, "Saldo Actual", "90,20"},
        {"Clientes", 1, "Fecha Ultima Factura", "05-03-2024"},
        {"Clientes", 1, "Importe Ultima Factura", "121,00"},
        {"Clientes", 1, "Fecha Primera Factura", "10-01-2024"},
        {"Clientes", 1, "Importe Primera Factura", "24,20"},
        {"Clientes", 2, "Saldo Actual", "60,50"},
        {"Clientes", 3, "Nº Total Facturas", "0"},
        {"Clientes", 3, "Importe Total Facturas", "0,00"},
        {"Clientes", 3, "Saldo Actual", "0,00"},
        {"Clientes", 3, "Fecha Ultima Factura", ""},
        {"Clientes", 3, "Importe Primera Factura", ""},
        {"Clientes", 1, "nº total facturas", ""},
        {"Clientes", 1, "N Total Facturas", ""},
        {"Clientes", 1, "Saldo Actual ", ""},
        {"clientes", 1, "Saldo Actual", ""},
    });
}

// Agents have fields for the last invoice but none for the first, so those names are empty
// although FV1 exists. A zone adds up its customers' invoices, notes, receipts and collections but
// not their tickets, which is why its balance is not the sum of the customers' balances.
TEST_F(CamposMaestros, ProveedoresRepresentantesYZonas)
{
    Comprobar({
        {"Proveedores", 1, "Nº Total Facturas", "2"},
        {"Proveedores", 1, "Importe Total Facturas", "102,85"},  // 96,80 + 6,05
        {"Proveedores", 1, "Nº Total Pagos", "1"},
        {"Proveedores", 1, "Importe Total Pagos", "96,80"},
        {"Proveedores", 1, "Nº Total Notas", "1"},
        {"Proveedores", 1, "Importe Total Notas", "12,10"},
        {"Proveedores", 1, "Nº Total Pagos de Notas", "1"},
        {"Proveedores", 1, "Importe Total Pagos de Notas", "12,10"},
        {"Proveedores", 1, "Saldo Actual", "6,05"},  // the pending payment does not lower it
        {"Proveedores", 1, "Fecha Ultima Factura", "20-03-2024"},
        {"Proveedores", 1, "Importe Ultima Factura", "6,05"},
        {"Proveedores", 1, "Fecha Primera Factura", "15-01-2024"},
        {"Proveedores", 1, "Importe Primera Factura", "96,80"},
        {"Proveedores", 2, "Saldo Actual", "0,00"},
        {"Proveedores", 2, "Fecha Ultima Factura", ""},

        {"Representantes", 1, "Nº Total Facturas", "3"},  // FV1, FV2, FV4
        {"Representantes", 1, "Importe Total Facturas", "205,70"},
        {"Representantes", 1, "Importe Comisiones Facturas", "8,05"},  // 2,00 + 0 + 6,05
        {"Representantes", 1, "Nº Total Notas", "1"},
        {"Representantes", 1, "Importe Total Notas", "60,50"},
        {"Representantes", 1, "Importe Comisiones Notas", "2,50"},
        {"Representantes", 1, "Nº Total Pagos", "1"},
        {"Representantes", 1, "Importe Total Pagos", "3,00"},
        {"Representantes", 1, "Saldo Actual", "7,55"},  // 8,05 + 2,50 - 3,00
        {"Representantes", 1, "Fecha Ultima Factura", "01-04-2024"},
        {"Representantes", 1, "Importe Ultima Factura", "60,50"},
        {"Representantes", 1, "Comision Ultima Factura", "6,05"},
        {"Representantes", 1, "Fecha Primera Factura", ""},
        {"Representantes", 1, "Importe Primera Factura", ""},
        {"Representantes", 2, "Saldo Actual", "0,00"},
        {"Representantes", 2, "Comision Ultima Factura", ""},

        // Zone 1 holds customers 1 and 2; customer 4's zone does not exist.
        {"Zonas", 1, "Nº Total Facturas", "4"},
        {"Zonas", 1, "Importe Total Facturas", "217,80"},  // 157,30 + 60,50
        {"Zonas", 1, "Nº Total Recibos", "3"},
        {"Zonas", 1, "Importe Total Recibos", "94,70"},
        {"Zonas", 1, "Nº Total Notas", "1"},
        {"Zonas", 1, "Importe Total Notas", "60,50"},
        {"Zonas", 1, "Nº Total Cobros de Notas", "1"},
        {"Zonas", 1, "Importe Total Cobros de Notas", "30,00"},
        {"Zonas", 1, "Saldo Actual", "153,60"},  // 217,80 + 60,50 - 94,70 - 30,00
        {"Zonas", 1, "Fecha Ultima Factura", "01-04-2024"},
        {"Zonas", 1, "Importe Ultima Factura", "60,50"},
        {"Zonas", 1, "Fecha Primera Factura", "10-01-2024"},
        {"Zonas", 1, "Importe Primera Factura", "24,20"},
        {"Zonas", 2, "Nº Total Facturas", "0"},
        {"Zonas", 2, "Saldo Actual", "0,00"},
        {"Zonas", 2, "Fecha Primera Factura", ""},
        {"Zonas", 9, "Nº Total Facturas", "0"},
    });
}

// Sales come from ticket lines and amounts include VAT: 10 % of 24,20 and of 12,10 is 2,42 + 1,21
// = 3,63. The balance is commission less paid payments, 3,63 - 2,00 = 1,63.
TEST_F(CamposMaestros, Empleados)
{
    Comprobar({
        {"Empleados", 1, "Nº Articulos Vendidos", "3"},
        {"Empleados", 1, "Importe Articulos Vendidos", "36,30"},  // 24,20 + 12,10
        {"Empleados", 1, "Importe Comisiones", "3,63"},           // 10 % of both
        {"Empleados", 1, "Nº Total Pagos", "1"},
        {"Empleados", 1, "Importe Total Pagos", "2,00"},
        {"Empleados", 1, "Saldo Actual", "1,63"},
        {"Empleados", 1, "Fecha Primer Ticket", "05-01-2024"},
        {"Empleados", 1, "Importe Primer Ticket", "24,20"},
        {"Empleados", 1, "Fecha Ultimo Ticket", "01-03-2024"},
        {"Empleados", 1, "Importe Ultimo Ticket", "12,10"},
        // 2,5 units count as 2 (halves to even); no commission at 0 %.
        {"Empleados", 2, "Nº Articulos Vendidos", "2"},
        {"Empleados", 2, "Importe Articulos Vendidos", "5,00"},
        {"Empleados", 2, "Importe Comisiones", "0,00"},
        {"Empleados", 2, "Saldo Actual", "0,00"},
        // Employee 3 stands only on a line: sales but no first or last ticket.
        {"Empleados", 3, "Nº Articulos Vendidos", "1"},
        {"Empleados", 3, "Fecha Primer Ticket", ""},
        {"Empleados", 3, "Importe Ultimo Ticket", ""},
        {"Empleados", 4, "Nº Articulos Vendidos", "0"},
        {"Empleados", 4, "Importe Articulos Vendidos", "0,00"},
    });
}

// A till's balance is money in less money out, counting only what is paid, and can be negative. A
// table knows just the two ticket figures, so a balance asked of it is an unknown name and gives
// empty text, while table 7, without tickets, gives 0,00.
TEST_F(CamposMaestros, CajasYMesas)
{
    Comprobar({
        {"Cajas", 1, "Nº Total Tickets", "3"},
        {"Cajas", 1, "Importe Total Tickets", "41,30"},  // 24,20 + 5,00 + 12,10
        {"Cajas", 1, "Nº Total Recibos", "2"},
        {"Cajas", 1, "Importe Total Recibos", "84,70"},
        {"Cajas", 1, "Nº Total Ingresos", "2"},
        {"Cajas", 1, "Importe Total Ingresos", "60,00"},  // 50,00 + 1.664 pesetas
        {"Cajas", 1, "Nº Total Cobros Notas Venta", "1"},
        {"Cajas", 1, "Importe Total Cobros Notas Venta", "30,00"},
        {"Cajas", 1, "Nº Total Pagos a Proveedores", "1"},
        {"Cajas", 1, "Importe Total Pagos a Proveedores", "96,80"},
        {"Cajas", 1, "Nº Total Pagos a Representantes", "1"},
        {"Cajas", 1, "Importe Total Pagos a Representantes", "3,00"},
        {"Cajas", 1, "Nº Total Pagos a Empleados", "0"},
        {"Cajas", 1, "Importe Total Pagos a Empleados", "0,00"},
        {"Cajas", 1, "Nº Total Gastos", "1"},
        {"Cajas", 1, "Importe Total Gastos", "15,00"},
        {"Cajas", 1, "Nº Total Pagos Notas Compra", "0"},
        // 84,70 + 60,00 + 30,00 - 96,80 - 3,00 - 15,00; tickets take no part.
        {"Cajas", 1, "Saldo Actual", "59,90"},
        {"Cajas", 2, "Nº Total Tickets", "1"},
        {"Cajas", 2, "Importe Total Tickets", "10,00"},
        {"Cajas", 2, "Saldo Actual", "-4,10"},  // 10,00 - 2,00 - 12,10
        {"Cajas", 3, "Saldo Actual", "0,00"},
        {"Cajas", 3, "Nº Total Gastos", "0"},
        {"Mesas", 5, "Nº Total Tickets", "2"},
        {"Mesas", 5, "Importe Total Tickets", "36,30"},
        {"Mesas", 7, "Importe Total Tickets", "0,00"},
        {"Mesas", 5, "Saldo Actual", ""},
    });
}

// Amounts are without VAT and after the line discount. The balance is sales less purchases plus
// sales notes less purchase notes: 230 - 100 + 50 - 10 = 170,00. Whole quantities print without
// decimals and others with two.
TEST_F(CamposMaestros, Familias)
{
    Comprobar({
        // Invoices 3 (A1) + 1 (B'2), delivery notes 1,25 + 1: no units are cut.
        {"Familias", 1, "Stock Vendido", "6,25"},
        {"Familias", 1, "Importe Vendido", "230,00"},  // 20 + 10 + 100 + 10 + 90
        {"Familias", 1, "Stock Comprado", "3"},
        {"Familias", 1, "Importe Comprado", "100,00"},
        {"Familias", 1, "Stock Notas Venta", "1"},
        {"Familias", 1, "Importe Notas Venta", "50,00"},
        {"Familias", 1, "Stock Notas Compra", "1"},
        {"Familias", 1, "Importe Notas Compra", "10,00"},
        {"Familias", 1, "Saldo Actual", "170,00"},
        {"Familias", 1, "Fecha Ultima Venta", "01-05-2024"},
        {"Familias", 1, "Fecha Ultima Compra", "10-02-2024"},  // the delivery note is later
        // Tickets do not count; 0,5 bought stays 0,5.
        {"Familias", 2, "Stock Vendido", "2"},
        {"Familias", 2, "Importe Vendido", "95,00"},
        {"Familias", 2, "Stock Comprado", "0,50"},
        {"Familias", 2, "Importe Comprado", "5,00"},
        {"Familias", 2, "Fecha Ultima Venta", "01-04-2024"},
        {"Familias", 3, "Stock Vendido", "0"},
        {"Familias", 3, "Saldo Actual", "0,00"},
        {"Familias", 3, "Fecha Ultima Venta", ""},
    });
}

// Unlike a family, an article also counts its tickets, and at their prices with VAT: 36,30 joins
// the 40,00 without VAT from invoices and delivery notes. Units sold inside compounds are kept in
// separate fields, always shown with two decimals.
TEST_F(CamposMaestros, Articulos)
{
    Comprobar({
        // Invoices 3, delivery note 1,25, tickets 3.
        {"Articulos", "A1", "Stock Vendido", "7,25"},
        {"Articulos", "A1", "Importe Total Ventas", "76,30"},  // 30 + 10 + 36,30
        {"Articulos", "A1", "Stock Comprado", "3"},
        {"Articulos", "A1", "Importe Total Compras", "100,00"},
        {"Articulos", "A1", "Stock Notas Venta", "1"},
        {"Articulos", "A1", "Importe Notas Venta", "50,00"},
        {"Articulos", "A1", "Stock Notas Compra", "0"},
        {"Articulos", "A1", "Importe Notas Compra", "0,00"},
        {"Articulos", "A1", "Beneficio Actual", "26,30"},  // 76,30 - 100,00 + 50,00
        // K sold 4 with 2 of A1; K2 sold 2 with 0,5 of A1.
        {"Articulos", "A1", "Stock Vendido en Compuestos", "9,00"},
        {"Articulos", "A1", "Importe Ventas en Compuestos", "13,00"},  // 4 x 2 x 1,50 + 2 x 0,5 x 1
        {"Articulos", "A1", "Fecha Ultima Venta", "01-05-2024"},
        {"Articulos", "A1", "Ultimo Precio Venta", "10,00"},
        {"Articulos", "A1", "Fecha Ultima Compra", "10-02-2024"},
        {"Articulos", "A1", "Ultimo Precio Compra", "20,00"},
        // A later delivery note wins; one of the same day leaves the invoice.
        {"Articulos", "B'2", "Fecha Ultima Venta", "07-03-2024"},
        {"Articulos", "B'2", "Ultimo Precio Venta", "100,00"},  // the price before the line discount
        {"Articulos", "C3", "Fecha Ultima Venta", "01-04-2024"},
        {"Articulos", "C3", "Ultimo Precio Venta", "50,00"},
        // Bought only on a purchase note: no latest purchase.
        {"Articulos", "B'2", "Fecha Ultima Compra", ""},
        {"Articulos", "B'2", "Ultimo Precio Compra", ""},
        {"Articulos", "S1", "Stock Vendido", "0"},  // no such article
        {"Articulos", "K", "Stock Vendido en Compuestos", "0,00"},
        {"Articulos", "A1", "Stock vendido", ""},
    });
}

// Each step works on the rounded result of the one before: 100,00 / 3 gives 33,33, and 6 x 33,33
// gives 199,98 rather than 200,00. The 6 is the stored stock, not a balance of the documents. For
// a known field a missing article gives 0,00; only an unknown field name gives empty text.
TEST_F(CamposMaestros, ValoracionYPreciosConIVA)
{
    Comprobar({
        {"Articulos", "A1", "Valor Ultimo", "7,44"},       // 1,24 x 6
        {"Articulos", "A1", "Coste Promedio", "33,33"},    // 100,00 / 3
        {"Articulos", "A1", "Valor Promedio", "199,98"},   // 6 x 33,33
        {"Articulos", "A1", "PVP1 con IVA", "12,10"},
        {"Articulos", "A1", "PVP Barra", "12,10"},
        {"Articulos", "A1", "PVP Mesa", "24,20"},
        {"Articulos", "A1", "PVP4 con IVA", "24,20"},
        {"Articulos", "A1", "PVP9 con IVA", "6,66"},       // 5,50 + 21 % = 6,655
        {"Articulos", "A1", "PVP Terraza", "0,00"},
        {"Articulos", "C3", "PVP4 con IVA", "10,00"},      // its tax type does not exist
        {"Articulos", "B'2", "Coste Promedio", "0,00"},    // never bought
        {"Articulos", "B'2", "Valor Promedio", "0,00"},
        {"Articulos", "ZZ", "Valor Ultimo", "0,00"},
        {"Articulos", "ZZ", "PVP2 con IVA", "0,00"},
        {"Articulos", "A1", "PVP0 con IVA", ""},
        {"Articulos", "A1", "PVP1 con iva", ""},
    });
}

// A key that is no number cannot select a record; a field that no branch
// knows is the empty text before any key is looked at.
TEST_F(CamposMaestros, ClaveQueNoEsUnNumero)
{
    const AjustesImportes a = pruebas::AjustesEuros();
    // If the key were pasted into a condition as it stands, it would match every record and return
    // a figure. The throw shows that it is refused first, in each of these tables.
    for (const char* tabla : {"Clientes", "Empleados", "Familias", "Cajas"}) {
        EXPECT_EQ(CalcularCampoCalculado(empresa_->bd(), a, tabla, "1 OR 1=1", "Campo que no existe"), "");
        EXPECT_THROW(CalcularCampoCalculado(empresa_->bd(), a, tabla, "1 OR 1=1", "Saldo Actual"), ErrorNumerado)
            << tabla;
    }
}

} // namespace
