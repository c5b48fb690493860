// Guards: the ticket history of a customer with 20,000 ticket lines (10,000
// tickets of two lines) in a company file of 100,000 tickets (the window's
// Form_Load: the customer's lines joined to their headers, articles and
// families, each line's amount worked out by the totals engine, the rows set
// on the window's list with the summary) takes at most 1.5 times as long as
// the same joined read by a prepared statement on raw sqlite3, each line's
// amount worked out as it comes, into plain rows under a bare QListView, in
// the same iteration. Both sides must give the same figures: the rows, the
// sum of the lines' amounts and the ticket numbers of the first and last
// rows.
//
// One line in four is a free-text line (no article) and one article has no
// family left, so the left joins are exercised as in a real salon.

#include "CrudoSqlite.h"
#include "EmpresaBench.h"
#include "ModeloSuelo.h"
#include "Proporcion.h"

#include "core/ModGlobales.h"
#include "reports/HistoricoClientes.h"
#include "reports/ventanas/Frm_historicoClientes.h"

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
    double precio = 0, importe = 0;
};

void BM_HistoricoCliente(benchmark::State& estado)
{
    bench::EmpresaBench& empresa = Empresa();
    brv::MonedaPrincipal = 2;
    brv::MonedaDual = false;
    brv::NumDecimalesEuros = 2;
    brv::NumDecimalesTotalDocumento = 2;
    brv::NumDecimalesDescuento = 2;
    brv::TiposIVA = {0, 4, 10, 21, 0};

    sqlite3* crudo = bench::AbrirCrudoLectura(empresa.fichero);
    const char* sql =
        "SELECT C.[Numero], C.[Fecha], F.[Nombre], L.[Descripcion], L.[Precio], L.[Cantidad], L.[Descuento] "
        "FROM (([Cabecera Tickets de Venta] AS C INNER JOIN [Lineas Tickets de Venta] AS L ON C.[Numero]=L.[Numero]) "
        "LEFT JOIN [Articulos] AS A ON L.[Articulo]=A.[Referencia]) LEFT JOIN [Familias] AS F ON A.[Familia]=F.[Codigo] "
        "WHERE C.[Cliente]=?1 ORDER BY C.[Fecha] DESC, C.[Numero] DESC, L.[Linea]";
    if (!bench::UsaIndiceCrudo(crudo, "SELECT * FROM [Cabecera Tickets de Venta] AS C WHERE C.[Cliente]=12", "CTV_CLI")) {
        estado.SkipWithError("the customer's tickets are not searched through the customer index");
        sqlite3_close(crudo);
        return;
    }
    sqlite3_stmt* st = bench::PrepararCrudo(crudo, sql);
    bench::ModeloSuelo<FilaSuelo, 1> suelo;
    QListView vistaSuelo;
    vistaSuelo.setModel(&suelo);

    brv::Frm_historicoClientes ventana;
    ventana.cliente = QString::number(kCliente);

    bench::Proporcion(
        estado, bench::Meta{1.5},
        [&] {
            ventana.Form_Load();
            const brv::HistoricoCliente& h = ventana.Historico().Historico();
            const int filas = ventana.lstHistorico->model()->rowCount();
            if (h.lineas.empty())
                return std::vector<double>{double(filas)};
            return std::vector<double>{double(filas - 1), h.suma, double(h.lineas.front().numero),
                                       double(h.lineas.back().numero)};
        },
        [&] {
            std::vector<FilaSuelo> filas;
            double suma = 0;
            sqlite3_reset(st);
            sqlite3_bind_int(st, 1, kCliente);
            while (sqlite3_step(st) == SQLITE_ROW) {
                FilaSuelo f;
                f.numero = sqlite3_column_int(st, 0);
                f.fecha = bench::FechaCruda(sqlite3_column_text(st, 1), sqlite3_column_bytes(st, 1));
                f.familia = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)),
                                              sqlite3_column_bytes(st, 2));
                f.descripcion = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)),
                                                  sqlite3_column_bytes(st, 3));
                f.precio = sqlite3_column_double(st, 4);
                const double bruto = sqlite3_column_double(st, 5) * f.precio;
                f.importe = bruto - bruto * sqlite3_column_double(st, 6) / 100;
                suma += f.importe;
                filas.push_back(std::move(f));
            }
            suelo.poner(std::move(filas));
            const std::vector<FilaSuelo>& r = suelo.filas;
            if (r.empty())
                return std::vector<double>{0};
            return std::vector<double>{double(r.size()), suma, double(r.front().numero), double(r.back().numero)};
        },
        [] {}, 1e-9);
    sqlite3_finalize(st);
    sqlite3_close(crudo);
}
BENCHMARK(BM_HistoricoCliente)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
