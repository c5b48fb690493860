// Guards: the ticket history of a customer with 20,000 ticket lines (10,000
// tickets of two lines) in a company file of 100,000 tickets, opened as the
// window opens it and taken to the figures a salon sees first: the window's
// Form_Load (the newest tickets' lines; the customer's tickets with their
// line counts, counted a stretch at a time as the window waits), the texts of
// the first screenful of rows, the ticket of the last line and the summary
// row's sum (each line's amount worked out by the totals engine), takes at
// most 1.5 times as long as the least raw SQL that gives the same: on
// prepared statements of raw sqlite3, the count of the customer's lines,
// the first block of rows with their texts (the newest tickets first), the
// oldest ticket with lines, and the lines' figures summed through the same
// line arithmetic, in the same iteration. Both sides must give the same
// figures: the rows, the sum, the tickets of the first rows and of the last.
//
// One line in four is a free-text line (no article) and one article has no
// family left, so the left joins are exercised as in a real salon.

#include "CrudoSqlite.h"
#include "EmpresaBench.h"
#include "ModeloSuelo.h"
#include "Proporcion.h"

#include "core/ModGlobales.h"
#include "printing/ImportesLinea.h"
#include "printing/modImportes.h"
#include "reports/HistoricoClientes.h"
#include "reports/ventanas/Frm_historicoClientes.h"

#include <QCoreApplication>
#include <QListView>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kTickets = 100000;
constexpr int kCadaCuantos = 10; // one ticket in ten is the customer's
constexpr int kCliente = 12;

bench::EmpresaBench& Empresa()
{
    static bench::EmpresaBench e([](dao::Database& bd) {
        for (int f = 1; f <= 5; ++f)
            bd.Execute(QStringLiteral("INSERT INTO [Familias] ([Codigo],[Nombre]) VALUES (?,?)"),
                       {f, QStringLiteral("Familia de servicios %1").arg(f)});
        // Article 6's family (9) is not there.
        for (int a = 1; a <= 6; ++a)
            bd.Execute(QStringLiteral("INSERT INTO [Articulos] ([Referencia],[Descripcion],[Familia]) VALUES (?,?,?)"),
                       {QStringLiteral("ART%1").arg(a), QStringLiteral("Articulo %1").arg(a), a == 6 ? 9 : a});
        for (int n = 1; n <= kTickets; ++n) {
            const int cliente = n % kCadaCuantos == 0 ? kCliente : 100 + n % 500;
            bd.Execute(QStringLiteral("INSERT INTO [Cabecera Tickets de Venta] ([Numero],[Cliente],[Fecha],[Moneda],"
                                      "[FormaPago1],[Entrega1]) VALUES (?,?,?,2,'Efectivo',50)"),
                       {n, cliente, QDateTime(QDate(2023, 1, 1).addDays(qint64(n) * 730 / kTickets), QTime(0, 0))});
            for (int l = 1; l <= 2; ++l) {
                const int k = n * 2 + l;
                bd.Execute(QStringLiteral("INSERT INTO [Lineas Tickets de Venta] ([Numero],[Linea],[Articulo],"
                                          "[Descripcion],[Cantidad],[Precio],[Descuento],[IVA]) "
                                          "VALUES (?,?,?,?,?,?,?,21)"),
                           {n, l, k % 4 == 0 ? QStringLiteral("LIBRE") : QStringLiteral("ART%1").arg(1 + k % 6),
                            QStringLiteral("Servicio de peluqueria numero %1 del ticket").arg(k % 97), 1 + k % 3,
                            5 + (k % 40) * 0.25, k % 7 == 0 ? 10.0 : 0.0});
            }
        }
    });
    return e;
}

struct FilaSuelo {
    qint32 numero = 0;
    QDate fecha;
    QString familia, descripcion;
    double precio = 0;
};

constexpr int kPantalla = 20; // the rows in sight when the window opens

// The floor's reads.
const char* const kSqlCuenta =
    "SELECT Count(*) FROM [Cabecera Tickets de Venta] AS C INNER JOIN [Lineas Tickets de Venta] AS L "
    "ON C.[Numero]=L.[Numero] WHERE C.[Cliente]=?1";
const char* const kSqlPrimeras =
    "SELECT T.[Numero], T.[Fecha], F.[Nombre], L.[Descripcion], L.[Precio] "
    "FROM (((SELECT C.[Numero], C.[Fecha] FROM [Cabecera Tickets de Venta] AS C WHERE C.[Cliente]=?1 "
    "ORDER BY C.[Fecha] DESC, C.[Numero] DESC LIMIT 50) AS T INNER JOIN [Lineas Tickets de Venta] AS L "
    "ON T.[Numero]=L.[Numero]) LEFT JOIN [Articulos] AS A ON L.[Articulo]=A.[Referencia]) "
    "LEFT JOIN [Familias] AS F ON A.[Familia]=F.[Codigo] ORDER BY T.[Fecha] DESC, T.[Numero] DESC, L.[Linea] LIMIT 50";
const char* const kSqlUltimo =
    "SELECT C.[Numero] FROM [Cabecera Tickets de Venta] AS C WHERE C.[Cliente]=?1 AND EXISTS "
    "(SELECT 1 FROM [Lineas Tickets de Venta] AS L WHERE L.[Numero]=C.[Numero]) "
    "ORDER BY C.[Fecha], C.[Numero] LIMIT 1";
const char* const kSqlImportes =
    "SELECT C.[Moneda], L.[Cantidad], L.[Precio], L.[Descuento] FROM [Cabecera Tickets de Venta] AS C "
    "INNER JOIN [Lineas Tickets de Venta] AS L ON C.[Numero]=L.[Numero] WHERE C.[Cliente]=?1";

void BM_HistoricoCliente(benchmark::State& estado)
{
    bench::EmpresaBench& empresa = Empresa();
    brv::MonedaPrincipal = 2;
    brv::MonedaDual = false;
    brv::NumDecimalesEuros = 2;
    brv::NumDecimalesTotalDocumento = 2;
    brv::NumDecimalesDescuento = 2;
    brv::TiposIVA = {0, 4, 10, 21, 0};
    const brv::AjustesImportes ajustes = brv::AjustesCifrasEmpresa();

    sqlite3* crudo = bench::AbrirCrudoLectura(empresa.fichero);
    if (!bench::UsaIndiceCrudo(crudo, "SELECT * FROM [Cabecera Tickets de Venta] AS C WHERE C.[Cliente]=12", "CTV_CLI")) {
        estado.SkipWithError("the customer's tickets are not searched through the customer index");
        sqlite3_close(crudo);
        return;
    }
    sqlite3_stmt* cuenta = bench::PrepararCrudo(crudo, kSqlCuenta);
    sqlite3_stmt* primeras = bench::PrepararCrudo(crudo, kSqlPrimeras);
    sqlite3_stmt* ultimo = bench::PrepararCrudo(crudo, kSqlUltimo);
    sqlite3_stmt* importes = bench::PrepararCrudo(crudo, kSqlImportes);
    bench::ModeloSuelo<FilaSuelo, 1> suelo;
    QListView vistaSuelo;
    vistaSuelo.setModel(&suelo);

    brv::Frm_historicoClientes ventana;
    ventana.cliente = QString::number(kCliente);

    bench::Proporcion(
        estado, bench::Meta{1.5},
        [&] {
            ventana.Form_Load();
            const brv::ModeloHistoricoClientes& m = ventana.Historico();
            // A customer of this many tickets has them counted as the window waits.
            while (!m.Completo() && m.rowCount() > 0)
                QCoreApplication::processEvents();
            const int lineas = m.Lineas();
            if (lineas == 0)
                return std::vector<double>{0};
            double primeros = 0;
            for (int f = 0; f < std::min(kPantalla, lineas); ++f)
                if (m.Texto(f).size() == 80)
                    primeros += *m.NumeroTicket(f);
            return std::vector<double>{double(lineas), m.Suma().value_or(-1), primeros,
                                       double(*m.NumeroTicket(lineas - 1))};
        },
        [&] {
            sqlite3_reset(cuenta);
            sqlite3_bind_int(cuenta, 1, kCliente);
            const double lineas = double(bench::CuentaCruda(cuenta));
            if (lineas == 0)
                return std::vector<double>{0};
            std::vector<FilaSuelo> filas;
            sqlite3_reset(primeras);
            sqlite3_bind_int(primeras, 1, kCliente);
            while (sqlite3_step(primeras) == SQLITE_ROW) {
                FilaSuelo f;
                f.numero = sqlite3_column_int(primeras, 0);
                f.fecha = bench::FechaCruda(sqlite3_column_text(primeras, 1), sqlite3_column_bytes(primeras, 1));
                f.familia = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(primeras, 2)),
                                              sqlite3_column_bytes(primeras, 2));
                f.descripcion = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(primeras, 3)),
                                                  sqlite3_column_bytes(primeras, 3));
                f.precio = sqlite3_column_double(primeras, 4);
                filas.push_back(std::move(f));
            }
            suelo.poner(std::move(filas));
            sqlite3_reset(ultimo);
            sqlite3_bind_int(ultimo, 1, kCliente);
            const double numeroUltimo = sqlite3_step(ultimo) == SQLITE_ROW ? sqlite3_column_int(ultimo, 0) : 0;
            double suma = 0;
            sqlite3_reset(importes);
            sqlite3_bind_int(importes, 1, kCliente);
            while (sqlite3_step(importes) == SQLITE_ROW) {
                const int moneda = sqlite3_column_int(importes, 0);
                brv::LineaTotales l;
                l.Cantidad = sqlite3_column_double(importes, 1);
                l.Precio = sqlite3_column_double(importes, 2);
                l.Descuento = sqlite3_column_double(importes, 3);
                suma += brv::ImporteAMonedaPrincipal(
                    ajustes, brv::CalcularImportesLinea(l, ajustes.decimalesMoneda(moneda), ajustes).neto, moneda);
            }
            double primeros = 0;
            for (size_t f = 0; f < std::min<size_t>(kPantalla, suelo.filas.size()); ++f)
                primeros += suelo.filas[f].numero;
            return std::vector<double>{lineas, suma, primeros, numeroUltimo};
        },
        [] {}, 1e-9);
    for (sqlite3_stmt* st : {cuenta, primeras, ultimo, importes})
        sqlite3_finalize(st);
    sqlite3_close(crudo);
}
BENCHMARK(BM_HistoricoCliente)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
