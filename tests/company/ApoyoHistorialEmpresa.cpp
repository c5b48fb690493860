/*
 * Fills two companies with a small history of documents and payments around a fixed day, so that
 * totals by period, state and currency can be worked out by hand. SetUp stops the clock and writes
 * the first company's rows; a test that needs a second company calls segundaEmpresa(). Both go
 * through Documento, which writes a header with one line, and Efecto, which adapts a payment to
 * the columns of its table. Changing an amount or a date here changes what the tests built on it
 * expect.
 */
#include "company/ApoyoHistorialEmpresa.h"

#include "core/ModGlobales.h"
#include "core/Reloj.h"
#include "schema/Esquema.h"

namespace pruebas {

namespace {

QDateTime Dia(int a, int m, int d) { return QDateTime(QDate(a, m, d), QTime(0, 0)); }

} // namespace

void ConHistorialEmpresa::SetUp()
{
    ConEmpresaActual::SetUp();
    // The day splits the rows: the receipts of 20 March and 10 April and the invoice of 2 April
    // lie after it.
    brv::FijarReloj(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    FijarEurosYPesetas();
    dao::Database& bd = empresa->bd();
    const QString fv = QStringLiteral("Facturas de Venta"), nv = QStringLiteral("Notas de Venta");
    // 100 plus 21% tax makes 121; the documents below that give no rate leave the tax to the
    // default.
    Documento(bd, fv, 1, Dia(2023, 12, 10), 1, 100, 21);
    // A leap day with a time in the evening: a period ending on 29 February must reach past
    // midnight to include it.
    Documento(bd, fv, 2, QDateTime(QDate(2024, 2, 29), QTime(18, 30)), 2, 25);
    Documento(bd, fv, 3, Dia(2024, 4, 2), 1, 70);
    Documento(bd, nv, 1, Dia(2024, 1, 5), 1, 40);
    // The last argument is the currency, here pesetas: 1664 / 166,386 is about 10 euros. In the
    // same way the 3328 below is about 20 and the 832 about 5.
    Documento(bd, nv, 2, Dia(2024, 3, 3), 1, 1664, 0, 1);
    Documento(bd, QStringLiteral("Presupuestos de Venta"), 1, Dia(2024, 3, 1), 1, 25);
    Documento(bd, QStringLiteral("Facturas de Compra"), 1, Dia(2024, 1, 20), 1, 30);
    Documento(bd, QStringLiteral("Facturas de Compra"), 2, Dia(2023, 10, 1), 1, 11);
    Documento(bd, QStringLiteral("Notas de Compra"), 1, Dia(2024, 2, 1), 1, 15);
    const QString pagado = QStringLiteral("Pagado"), pendiente = QStringLiteral("Pendiente");
    const QString rec = QStringLiteral("Recibos de Clientes");
    Efecto(bd, rec, 1, QDate(2024, 1, 31), pagado, 100);
    Efecto(bd, rec, 2, QDate(2024, 3, 20), pendiente, 50);
    Efecto(bd, rec, 3, QDate(2024, 4, 10), pagado, 3328, 1);
    // Income and expenses have no state, so an empty one is passed.
    Efecto(bd, QStringLiteral("Ingresos"), 1, QDate(2024, 2, 1), QString(), 12);
    Efecto(bd, QStringLiteral("Gastos"), 1, QDate(2024, 2, 15), QString(), 8);
    Efecto(bd, QStringLiteral("Gastos"), 2, QDate(2024, 3, 1), QString(), 832, 1);
    Efecto(bd, QStringLiteral("Pagos a Proveedores"), 1, QDate(2024, 2, 10), pagado, 30);
    Efecto(bd, QStringLiteral("Pagos a Representantes"), 1, QDate(2024, 3, 5), pagado, 6);
    Efecto(bd, QStringLiteral("Pagos a Empleados"), 1, QDate(2024, 3, 10), pagado, 9);
    Efecto(bd, QStringLiteral("Pagos a Empleados"), 2, QDate(2024, 3, 12), pendiente, 4);
    Efecto(bd, QStringLiteral("Cobros de Notas de Venta"), 1, QDate(2024, 1, 5), pagado, 40);
    Efecto(bd, QStringLiteral("Pagos de Notas de Compra"), 1, QDate(2024, 2, 1), pagado, 15);
}

void ConHistorialEmpresa::TearDown()
{
    // Takes away the fixed day, which would otherwise carry over into the tests that follow.
    brv::FijarReloj(QDateTime());
    ConEmpresaActual::TearDown();
}

void ConHistorialEmpresa::Documento(dao::Database& bd, const QString& clase, int numero, const QDateTime& fecha,
                                    double cantidad, double precio, double iva, int moneda)
{
    // The end of the name decides whose code the header carries: "Facturas de Compra" has a
    // supplier, "Facturas de Venta" a customer.
    const bool compra = clase.endsWith(QLatin1String("de Compra"));
    Insertar(bd, QStringLiteral("Cabecera ") + clase,
             {{QStringLiteral("Numero"), numero},
              {compra ? QStringLiteral("Proveedor") : QStringLiteral("Cliente"), 1},
              {QStringLiteral("Fecha"), fecha},
              {QStringLiteral("Moneda"), moneda}});
    // Tied to its header by the same number, so a number may be used once for each kind of
    // document in a company.
    Insertar(bd, QStringLiteral("Lineas ") + clase,
             {{QStringLiteral("Numero"), numero}, {QStringLiteral("Linea"), 1},
              {QStringLiteral("Articulo"), QStringLiteral("CORTE")}, {QStringLiteral("Cantidad"), cantidad},
              {QStringLiteral("Precio"), precio}, {QStringLiteral("Descuento"), 0}, {QStringLiteral("IVA"), iva}});
}

void ConHistorialEmpresa::Efecto(dao::Database& bd, const QString& tabla, int numero, const QDate& fecha,
                                 const QString& estado, double importe, int moneda)
{
    const dao::TableDef t = bd.TableDefinition(tabla);
    // The number's column has a different name in each table, so the name of the first field is
    // used: the tables must keep their number first.
    QVariantMap fila{{t.Fields.front().Name, numero},
                     {QStringLiteral("Importe"), importe},
                     {QStringLiteral("Moneda"), moneda}};
    // A table with a due date takes the date there, along with the state; one without it takes a
    // plain date, and the state given is dropped.
    if (t.campo(QStringLiteral("Vencimiento"))) {
        fila.insert(QStringLiteral("Vencimiento"), QDateTime(fecha, QTime(0, 0)));
        fila.insert(QStringLiteral("Estado"), estado);
    } else {
        fila.insert(QStringLiteral("Fecha"), QDateTime(fecha, QTime(0, 0)));
    }
    Insertar(bd, tabla, fila);
}

void ConHistorialEmpresa::segundaEmpresa()
{
    CrearBaseDatos(QStringLiteral("02.MDB"), brv::esquema::TablasEmpresa());
    dao::Database otra = dao::Database::OpenDatabase(QStringLiteral("02.MDB"));
    Insertar(otra, QStringLiteral("Datos Empresa"),
             {{QStringLiteral("Codigo"), 2}, {QStringLiteral("Nombre"), QStringLiteral("Segunda")}});
    // One invoice from the year before and one from after the fixed day, so a period ending on
    // that day takes in just the first.
    Documento(otra, QStringLiteral("Facturas de Venta"), 7, Dia(2023, 11, 20), 1, 20);
    Documento(otra, QStringLiteral("Facturas de Venta"), 8, Dia(2024, 4, 5), 1, 60);
    Documento(otra, QStringLiteral("Notas de Venta"), 4, Dia(2024, 3, 1), 1, 30);
    Efecto(otra, QStringLiteral("Recibos de Clientes"), 1, QDate(2024, 3, 1), QStringLiteral("Pagado"), 25);
    Efecto(otra, QStringLiteral("Gastos"), 1, QDate(2024, 3, 2), QString(), 3);
    otra.Close();
}

} // namespace pruebas
