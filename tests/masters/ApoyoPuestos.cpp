/*
 * Sets up salons, stations and tickets in one company, and in a second on request, for tests of
 * sales by station and by salon. A ticket row names its station and the station row names its
 * salon, so a salon's sales are reached through its stations. SetUp pins the clock and fixes
 * currency and tax rates before inserting; TearDown resets the clock. A reading helper turns table
 * rows into text for comparison.
 */
#include "ApoyoPuestos.h"

#include "core/ModGlobales.h"
#include "core/Reloj.h"
#include "schema/Esquema.h"

#include <array>

namespace pruebas {

// Station 1 adds up to 12,10 + 32,90 + 21,78 + 12,10 = 78,88. With station 2's 11,00, salon 1
// reaches 89,88, against 11,00 for salon 2.
void ConPuestos::SetUp()
{
    ConEmpresa::SetUp();
    brv::FijarReloj(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    brv::MonedaPrincipal = 2;
    brv::MonedaDual = false;
    brv::NumDecimalesEuros = 2;
    brv::NumDecimalesTotalDocumento = 2;
    // Rates and surcharges are paired by position: 21 goes with 5,2 and 10 with 1,4. The ticket
    // lines below use the rates 4, 10 and 21.
    brv::TiposIVA = {0, 4, 10, 21, 0};
    brv::TiposRecargo = {0, 0.5, 1.4, 5.2, 0};
    empresa->datosEmpresa({{QStringLiteral("Codigo"), 1}, {QStringLiteral("Nombre"), QStringLiteral("Primera")}});
    dao::Database& bd = empresa->bd();
    Salon(bd, 1, QStringLiteral("Principal"));
    Salon(bd, 2, QStringLiteral("Estética"));
    Puesto(bd, 1, QStringLiteral("Sillón 1"), 1);
    Puesto(bd, 2, QStringLiteral("Sillón 2"), 1);
    Puesto(bd, 3, QStringLiteral("Cabina"), 2);
    Ticket(bd, 1, 1, QDate(2023, 11, 20), {{1, 12.10, 0, 21}});
    Ticket(bd, 2, 2, QDate(2023, 12, 31), {{1, 11.00, 0, 10}});
    Ticket(bd, 3, 1, QDate(2024, 1, 15), {{2, 10.40, 0, 4}, {1, 12.10, 0, 21}});
    // Station 9 has no row, so this ticket leads to no salon: a join with the stations drops it, a
    // plain sum of tickets keeps it.
    Ticket(bd, 4, 9, QDate(2024, 2, 1), {{1, 12.10, 0, 21}});
    // Discount applies to the price with VAT: 24,20 × 0,90 = 21,78, on the leap day.
    Ticket(bd, 5, 1, QDate(2024, 2, 29), {{1, 24.20, 10, 21}});
    Ticket(bd, 6, 3, QDate(2024, 3, 1), {{1, 11.00, 0, 10}});
    Ticket(bd, 7, 1, QDate(2024, 4, 2), {{1, 12.10, 0, 21}});
}

void ConPuestos::TearDown()
{
    brv::FijarReloj(QDateTime());
    ConEmpresa::TearDown();
}

// The four numbers of a line are read by position, so swapping two of them compiles and silently
// changes the figures.
void ConPuestos::Ticket(dao::Database& bd, int numero, int puesto, const QDate& fecha,
                       const std::vector<std::array<double, 4>>& lineas)
{
    Insertar(bd, QStringLiteral("Cabecera Tickets de Venta"),
             {{QStringLiteral("Numero"), numero}, {QStringLiteral("Puesto"), puesto},
              {QStringLiteral("Fecha"), QDateTime(fecha, QTime(0, 0))}, {QStringLiteral("Moneda"), 2}});
    int linea = 1;
    for (const auto& l : lineas)
        Insertar(bd, QStringLiteral("Lineas Tickets de Venta"),
                 {{QStringLiteral("Numero"), numero}, {QStringLiteral("Linea"), linea++},
                  {QStringLiteral("Articulo"), QStringLiteral("CORTE")}, {QStringLiteral("Cantidad"), l[0]},
                  {QStringLiteral("Precio"), l[1]}, {QStringLiteral("Descuento"), l[2]}, {QStringLiteral("IVA"), l[3]}});
}

void ConPuestos::Puesto(dao::Database& bd, int codigo, const QString& nombre, int salon)
{
    Insertar(bd, QStringLiteral("Puestos"),
             {{QStringLiteral("Codigo"), codigo}, {QStringLiteral("Nombre"), nombre}, {QStringLiteral("Salon"), salon}});
}

void ConPuestos::Salon(dao::Database& bd, int codigo, const QString& nombre)
{
    Insertar(bd, QStringLiteral("Salones"), {{QStringLiteral("Codigo"), codigo}, {QStringLiteral("Nombre"), nombre}});
}

// Ticket 7 also exists in the first company, with another date and amount, so merging both files
// by number alone would mix them up.
void ConPuestos::segundaEmpresa()
{
    CrearBaseDatos(QStringLiteral("02.MDB"), brv::esquema::TablasEmpresa());
    dao::Database otra = dao::Database::OpenDatabase(QStringLiteral("02.MDB"));
    Insertar(otra, QStringLiteral("Datos Empresa"), {{QStringLiteral("Codigo"), 2}, {QStringLiteral("Nombre"), QStringLiteral("Segunda")}});
    Salon(otra, 1, QStringLiteral("Principal"));
    Puesto(otra, 1, QStringLiteral("Sillón"), 1);
    Ticket(otra, 7, 1, QDate(2024, 3, 10), {{1, 11.00, 0, 10}});
    Ticket(otra, 8, 1, QDate(2024, 1, 5), {{1, 10.40, 0, 4}});
    otra.Close();
}

// Sorting is by the first column listed, so the key has to come first, and at least one column is
// needed. After SetUp, Puestos with Codigo and Salon gives "1|1", "2|1", "3|2".
QStringList ConPuestos::filas(const QString& tabla, const QStringList& columnas)
{
    QStringList r;
    QStringList cols;
    // Brackets allow column names with spaces, such as "Numero Pago".
    for (const QString& c : columnas)
        cols << QLatin1Char('[') + c + QLatin1Char(']');
    dao::Recordset rs = empresa->bd().OpenRecordset(QStringLiteral("SELECT %1 FROM [%2] ORDER BY 1").arg(cols.join(','), tabla),
                                                    dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList v;
        for (int i = 0; i < columnas.size(); ++i)
            v << rs.value(i).toString();
        r << v.join('|');
    }
    return r;
}

} // namespace pruebas
