/*
 * Sets up sales representatives with documents that carry a commission, and the payments made to
 * them, in one company and optionally a second. SetUp fixes the clock, currencies and company
 * code, then inserts the rows through Venta and Pago. The commission rate and what it applies to
 * are written on each document as well as on the representative. TearDown resets the clock and the
 * company code, which are global.
 */
#include "ApoyoRepresentantes.h"

#include "core/ModGlobales.h"
#include "core/Reloj.h"
#include "schema/Esquema.h"

namespace pruebas {

namespace {

// Hour and minute default to midnight; passing them lets two documents of one day have an order.
QDateTime DiaRepresentantes(int a, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(a, m, d), QTime(h, min));
}

const QString kFacturas = QStringLiteral("Facturas de Venta");

} // namespace

void ConRepresentantes::SetUp()
{
    ConEmpresa::SetUp();
    brv::FijarReloj(DiaRepresentantes(2024, 3, 15, 10));
    brv::MonedaPrincipal = 2;
    brv::MonedaDual = false;
    brv::CambioMonedaSecundaria = 166.386;
    brv::NumDecimalesEuros = 2;
    brv::NumDecimalesPesetas = 0;
    brv::NumDecimalesCantidades = 2;
    brv::NumDecimalesTotalDocumento = 2;
    brv::ModoBActivo = true;
    brv::CodigoEmpresa = QStringLiteral("01");
    empresa->datosEmpresa({{QStringLiteral("Codigo"), 1}, {QStringLiteral("Nombre"), QStringLiteral("Primera")}});
    dao::Database& bd = empresa->bd();
    // Naming std::pair for each element gives the list a single type, which the loop needs to
    // deduce it. Representative 4 gets no sales or payments, which makes the empty history.
    for (const auto& [codigo, nombre] : {std::pair{3, "Rosa"}, std::pair{4, "Pablo"}, std::pair{5, "Marcos"}})
        Insertar(bd, QStringLiteral("Representantes"),
                 {{QStringLiteral("Codigo"), codigo}, {QStringLiteral("Nombre"), QString::fromUtf8(nombre)},
                  {QStringLiteral("Comision"), 10}, {QStringLiteral("Aplicar Comision"), QStringLiteral("Total")}});
    // At 10 %, representative 3 earns 10,00 on this invoice and 2 × 25,00 × 10 % = 5,00 on the
    // next, against 8,00 paid.
    Venta(bd, kFacturas, 1, 3, DiaRepresentantes(2023, 11, 20), 10, QStringLiteral("Total"), {{1, 100, 0}});
    Venta(bd, kFacturas, 2, 3, DiaRepresentantes(2024, 1, 10), 10, QStringLiteral("Total"), {{2, 25, 0}});
    Pago(bd, 1, 3, QDate(2024, 1, 31), QStringLiteral("Pagado"), 8);
    // VAT makes the basis matter: 10 % of the base is 10,00, while 10 % of the total of 121,00
    // would be 12,10. The time of 10:30 places it after the note of the same day, which is at
    // midnight.
    Venta(bd, kFacturas, 3, 5, DiaRepresentantes(2024, 2, 1, 10, 30), 10, QStringLiteral("Base Imponible"),
          {{1, 100, 21}});
    Venta(bd, kFacturas, 4, 5, DiaRepresentantes(2024, 2, 20), 10, QStringLiteral("Total"), {{1, 30, 0}, {1, 20, 0}});
    // Its 20 % differs from the representative's own 10 %, so reading the wrong rate shows: 8,00
    // against 4,00.
    Venta(bd, QStringLiteral("Notas de Venta"), 1, 5, DiaRepresentantes(2024, 2, 1), 20, QStringLiteral("Total"),
          {{1, 40, 0}});
    Pago(bd, 2, 5, QDate(2024, 2, 15), QStringLiteral("Pendiente"), 6);
    // In pesetas: 500 / 166,386 = 3,005…, which rounds to 3,01 euros. It falls due on the day of
    // invoice 3 and the note.
    Pago(bd, 3, 5, QDate(2024, 2, 1), QStringLiteral("Pagado"), 500, 1);
}

void ConRepresentantes::TearDown()
{
    brv::FijarReloj(QDateTime());
    brv::CodigoEmpresa.clear();
    ConEmpresa::TearDown();
}

// Takes a full date and time, unlike Pago, which stores midnight. The class name must match the
// table names after their prefixes. Discount is not written, so it stays at whatever the table
// gives.
void ConRepresentantes::Venta(dao::Database& bd, const QString& clase, int numero, int representante,
                              const QDateTime& fecha, double comision, const QString& aplicar,
                              const std::vector<LineaVenta>& lineas)
{
    Insertar(bd, QStringLiteral("Cabecera ") + clase,
             {{QStringLiteral("Numero"), numero}, {QStringLiteral("Fecha"), fecha},
              {QStringLiteral("Representante"), representante}, {QStringLiteral("Comision"), comision},
              {QStringLiteral("Aplicar Comision"), aplicar}, {QStringLiteral("Moneda"), 2}});
    int n = 1;
    for (const LineaVenta& l : lineas)
        Insertar(bd, QStringLiteral("Lineas ") + clase,
                 {{QStringLiteral("Numero"), numero}, {QStringLiteral("Linea"), n++},
                  {QStringLiteral("Articulo"), QStringLiteral("CORTE")}, {QStringLiteral("Cantidad"), l.cantidad},
                  {QStringLiteral("Precio"), l.precio}, {QStringLiteral("IVA"), l.iva}});
}

void ConRepresentantes::Pago(dao::Database& bd, int numero, int representante, const QDate& vencimiento,
                             const QString& estado, double importe, int moneda)
{
    Insertar(bd, QStringLiteral("Pagos a Representantes"),
             {{QStringLiteral("Numero Pago"), numero}, {QStringLiteral("Representante"), representante},
              {QStringLiteral("Vencimiento"), QDateTime(vencimiento, QTime(0, 0))}, {QStringLiteral("Estado"), estado},
              {QStringLiteral("Importe"), importe}, {QStringLiteral("Moneda"), moneda}});
}

// Invoice 1 and payment 1 repeat numbers and representative of the first company with other
// amounts: 70,00 at 10 % gives 7,00, of which 2,00 is paid. No representative row is inserted
// here, so code 3 has sales in this file but no name.
void ConRepresentantes::segundaEmpresa()
{
    CrearBaseDatos(QStringLiteral("02.MDB"), brv::esquema::TablasEmpresa());
    dao::Database otra = dao::Database::OpenDatabase(QStringLiteral("02.MDB"));
    Insertar(otra, QStringLiteral("Datos Empresa"),
             {{QStringLiteral("Codigo"), 2}, {QStringLiteral("Nombre"), QStringLiteral("Segunda")}});
    Venta(otra, kFacturas, 1, 3, DiaRepresentantes(2024, 1, 10), 10, QStringLiteral("Total"), {{1, 70, 0}});
    Pago(otra, 1, 3, QDate(2024, 1, 10), QStringLiteral("Pagado"), 2);
    otra.Close();
}

} // namespace pruebas
