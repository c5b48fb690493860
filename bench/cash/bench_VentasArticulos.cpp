// Guards: the sales by article of a closing over 100,000 ticket lines (50,000
// open tickets of till 1 with two lines each, 200 articles; 10,000 tickets
// of till 2 that do not count) take at most 1.5 times as long as one grouped
// SQL aggregate of the same figures on raw sqlite3, in the same iteration.
// Both sides give each article's quantity and amount (rounded to the cent)
// and the total. Each side is timed in CPU time of the thread
// (bench::Proporcion).

#include "cash/VentasCierre.h"
#include "core/modFormatos.h"
#include "printing/AjustesPrueba.h"
#include "schema/Esquema.h"
#include "CrudoSqlite.h"
#include "Proporcion.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>

namespace {

constexpr int kTicketsCaja = 50000;
constexpr int kTicketsOtraCaja = 10000;
constexpr int kArticulos = 200;

struct EmpresaVentas {
    QTemporaryDir carpeta;
    QString fichero;
    dao::Database bd;
    EmpresaVentas()
    {
        qputenv("BRINVALOTO_DATA", carpeta.path().toUtf8());
        fichero = carpeta.filePath(QStringLiteral("01.MDB"));
        bd = dao::Database::CreateDatabase(fichero);
        brv::esquema::CrearTablas(bd, brv::esquema::TablasEmpresa());
        bd.Transaccion([&] {
            for (int a = 0; a < kArticulos; ++a)
                bd.Execute(QStringLiteral("INSERT INTO [Articulos] ([Referencia],[Descripcion Corta],[Familia]) "
                                          "VALUES (?,?,?)"),
                           {QStringLiteral("A%1").arg(a, 3, 10, QLatin1Char('0')),
                            QStringLiteral("Articulo %1").arg(a), 1 + a % 10});
            for (int n = 1; n <= kTicketsCaja + kTicketsOtraCaja; ++n) {
                bd.Execute(QStringLiteral("INSERT INTO [Cabecera Tickets de Venta] ([Numero],[Caja],[Fecha],[Moneda],"
                                          "[Facturado]) VALUES (?,?,?,2,0)"),
                           {n, n <= kTicketsCaja ? 1 : 2, QDateTime(QDate(2026, 12, 17), QTime(9, 0))});
                for (int l = 1; l <= (n <= kTicketsCaja ? 2 : 1); ++l)
                    bd.Execute(QStringLiteral("INSERT INTO [Lineas Tickets de Venta] ([Numero],[Linea],[Articulo],"
                                              "[Descripcion],[Cantidad],[Precio],[Descuento],[IVA]) "
                                              "VALUES (?,?,?,?,?,?,?,21)"),
                               {n, l, QStringLiteral("A%1").arg((n * 7 + l * 13) % kArticulos, 3, 10, QLatin1Char('0')),
                                QStringLiteral("Linea"), 1 + (n + l) % 3, 5 + (n % 40) * 0.25, (n % 5 == 0) ? 10 : 0});
            }
        });
    }
};

EmpresaVentas& DatosVentas()
{
    static EmpresaVentas e;
    return e;
}

// The floor: one grouped aggregate of the till's open tickets.
std::vector<double> SueloVentas(sqlite3* db)
{
    static sqlite3_stmt* st = bench::PrepararCrudo(
        db, "SELECT M.Articulo, SUM(M.Cantidad), SUM(M.Cantidad*M.Precio*(1-M.Descuento/100.0)) "
            "FROM [Lineas Tickets de Venta] M JOIN [Cabecera Tickets de Venta] C ON M.Numero=C.Numero "
            "WHERE C.Caja=1 AND C.Facturado=0 GROUP BY M.Articulo ORDER BY M.Articulo");
    std::vector<double> r;
    double total = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const double importe = brv::Redondear(sqlite3_column_double(st, 2), 2);
        r.push_back(sqlite3_column_double(st, 1));
        r.push_back(importe);
        total += importe;
    }
    sqlite3_reset(st);
    r.push_back(total);
    return r;
}

void BM_VentasArticulosCierre(benchmark::State& state)
{
    EmpresaVentas& e = DatosVentas();
    sqlite3* db = bench::AbrirCrudoLectura(e.fichero);
    brv::SeleccionVentasCierre s;
    s.ajustes = pruebas::AjustesEuros();
    for (int n = 1; n <= kTicketsCaja; ++n)
        s.tickets.push_back(n);
    bench::Proporcion(
        state, bench::Meta{1.5},
        [&] {
            const brv::VentasCierre v = brv::VentasArticulosCierre(e.bd, s);
            std::vector<double> r;
            for (const brv::FilaVentasCierre& f : v.filas) {
                r.push_back(f.cantidad);
                r.push_back(f.importe);
            }
            r.push_back(v.total);
            return r;
        },
        [&] { return SueloVentas(db); }, [] {}, 1e-9);
    sqlite3_close(db);
}

BENCHMARK(BM_VentasArticulosCierre)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
