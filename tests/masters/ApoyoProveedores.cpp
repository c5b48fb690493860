/*
 * Sets up two companies whose purchase documents and payments for one supplier add up to known
 * figures. SetUp opens the first company, hands it to EmpresaHistorialEuros for the common
 * settings and then inserts suppliers, documents and payments through three static helpers. The
 * helpers take the database, so segundaEmpresa uses them again on a second file when a test asks
 * for it. TearDown resets the global clock and company code.
 */
#include "ApoyoProveedores.h"
#include "ApoyoClientes.h"

#include "core/ModGlobales.h"
#include "core/Reloj.h"
#include "schema/Esquema.h"

namespace pruebas {

// Supplier 7's invoices, note and rectifying invoice add up to 100 + 40 + 50 − 20 + 30 + 0 + 10 =
// 210,00, and its paid payments to 25 + 40 + 40 = 105,00. A change to any row here moves the
// totals that tests expect.
void ConProveedores::SetUp()
{
    ConEmpresa::SetUp();
    EmpresaHistorialEuros(*empresa);
    dao::Database& bd = empresa->bd();
    Proveedor(bd, 7, QStringLiteral("Suministros Norte"), QStringLiteral("B12345674"));
    Proveedor(bd, 8, QStringLiteral("Cosmética Sur"));
    const QString fc = QStringLiteral("Facturas de Compra");
    Documento(bd, QStringLiteral("Pedidos a Proveedores"), 1, 7, QDate(2023, 12, 1), {{1, 80}});
    Documento(bd, fc, 1, 7, QDate(2024, 1, 10), {{1, 40}, {2, 20}, {1, 20}});
    Documento(bd, QStringLiteral("Notas de Compra"), 1, 7, QDate(2024, 2, 5), {{1, 40}});
    Documento(bd, fc, 2, 7, QDate(2024, 2, 20), {{2, 25}});
    // The negative quantity makes the total negative: −1 × 20 = −20,00.
    Documento(bd, QStringLiteral("Facturas Rectificativas de Compra"), 1, 7, QDate(2024, 2, 25), {{-1, 20}});
    Documento(bd, fc, 3, 7, QDate(2024, 2, 29), {{1, 30}});
    Documento(bd, QStringLiteral("Albaranes de Compra"), 1, 7, QDate(2024, 3, 12), {{3, 5}});
    // No lines at all: the header exists and its total is zero, dated on the very day of the
    // clock.
    Documento(bd, fc, 4, 7, QDate(2024, 3, 15), {});
    Documento(bd, fc, 5, 7, QDate(2024, 4, 2), {{1, 10}});
    // Belongs to the other supplier, so a query that forgets to filter by supplier is off by
    // 99,00.
    Documento(bd, fc, 6, 8, QDate(2024, 3, 1), {{1, 99}});
    const QString pp = QStringLiteral("Pagos a Proveedores");
    // Payment 3 falls due before 1 and 2, so ordering by number and ordering by date give
    // different lists.
    Pago(bd, pp, 3, 7, QDate(2023, 12, 15), QStringLiteral("Pagado"), 25);
    Pago(bd, pp, 1, 7, QDate(2024, 2, 10), QStringLiteral("Pagado"), 40);
    Pago(bd, pp, 2, 7, QDate(2024, 3, 20), QStringLiteral("Pendiente"), 60);
    // Pesetas, in a table of its own: 6.655,44 / 166,386 = 40,00 euros. Its number 1 repeats that
    // of a supplier payment, so a number alone does not identify a payment.
    Pago(bd, QStringLiteral("Pagos de Notas de Compra"), 1, 7, QDate(2024, 2, 5), QStringLiteral("Pagado"), 6655.44, 1);
}

void ConProveedores::TearDown()
{
    brv::FijarReloj(QDateTime());
    brv::CodigoEmpresa.clear();
    ConEmpresa::TearDown();
}

// Table names are built by joining a prefix to clase, which must therefore match the schema's
// spelling exactly. Amounts are in currency 2, with no discount and no VAT.
void ConProveedores::Documento(dao::Database& bd, const QString& clase, int numero, int proveedor, const QDate& fecha,
                               const std::vector<std::pair<double, double>>& lineas)
{
    Insertar(bd, QStringLiteral("Cabecera ") + clase,
             {{QStringLiteral("Numero"), numero},
              {QStringLiteral("Proveedor"), proveedor},
              {QStringLiteral("Fecha"), QDateTime(fecha, QTime(0, 0))},
              {QStringLiteral("Moneda"), 2}});
    // Raised before use, so the first line is number 1.
    int linea = 0;
    for (const auto& [cantidad, precio] : lineas)
        Insertar(bd, QStringLiteral("Lineas ") + clase,
                 {{QStringLiteral("Numero"), numero}, {QStringLiteral("Linea"), ++linea},
                  {QStringLiteral("Articulo"), QStringLiteral("TINTE")}, {QStringLiteral("Cantidad"), cantidad},
                  {QStringLiteral("Precio"), precio}, {QStringLiteral("Descuento"), 0}, {QStringLiteral("IVA"), 0}});
}

// Serves both payment tables, which share these columns; the caller picks one by name.
void ConProveedores::Pago(dao::Database& bd, const QString& tabla, int numero, int proveedor, const QDate& vencimiento,
                          const QString& estado, double importe, int moneda)
{
    Insertar(bd, tabla,
             {{QStringLiteral("Numero Pago"), numero}, {QStringLiteral("Proveedor"), proveedor},
              {QStringLiteral("Vencimiento"), QDateTime(vencimiento, QTime(0, 0))},
              {QStringLiteral("Estado"), estado}, {QStringLiteral("Importe"), importe}, {QStringLiteral("Moneda"), moneda}});
}

void ConProveedores::Proveedor(dao::Database& bd, int codigo, const QString& nombre, const QString& nif)
{
    Insertar(bd, QStringLiteral("Proveedores"),
             {{QStringLiteral("Codigo"), codigo}, {QStringLiteral("Razon Social"), nombre}, {QStringLiteral("NIF"), nif}});
}

// Invoice 1 and payment 1 exist in the first company too, so rows of the two files can be told
// apart by company but not by number.
void ConProveedores::segundaEmpresa()
{
    CrearBaseDatos(QStringLiteral("02.MDB"), brv::esquema::TablasEmpresa());
    dao::Database otra = dao::Database::OpenDatabase(QStringLiteral("02.MDB"));
    Insertar(otra, QStringLiteral("Datos Empresa"),
             {{QStringLiteral("Codigo"), 2}, {QStringLiteral("Nombre"), QStringLiteral("Segunda")}});
    Proveedor(otra, 7, QStringLiteral("Suministros Norte"));
    Documento(otra, QStringLiteral("Notas de Compra"), 2, 7, QDate(2023, 11, 11), {{1, 12}});
    Documento(otra, QStringLiteral("Facturas de Compra"), 1, 7, QDate(2024, 3, 1), {{1, 20}});
    Pago(otra, QStringLiteral("Pagos a Proveedores"), 1, 7, QDate(2024, 3, 1), QStringLiteral("Pagado"), 20);
    otra.Close();
}

// Counts in the open company; rows of 02.MDB are not included.
qint64 ConProveedores::filas(const QString& tabla)
{
    return FilasTabla(empresa->bd(), tabla);
}

} // namespace pruebas
