// Guards: a zone's statistics and monthly accumulations, for a zone of 2,000
// customers with 100,000 sales invoices and 50,000 receipts over two years
// (in a company where 8,000 customers of other zones have invoices and
// receipts too), take at most 1.5 times as long as the same figures by
// indexed SQL aggregates over the same join on raw sqlite3, each run once,
// in the same iteration. Both sides must give the same figures, and the
// zone's customers must be found through the customers' index by zone.

#include "CrudoSqlite.h"
#include "HistorialContraSuelo.h"
#include "Proporcion.h"
#include "core/ModGlobales.h"
#include "core/Reloj.h"
#include "masters/HistorialZonas.h"
#include "printing/AjustesPrueba.h"
#include "schema/Esquema.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kZona = 5;
constexpr int kClientes = 10000;       // one in five of zone 5: 2,000
constexpr int kFacturasZona = 100000;
constexpr int kFacturasOtras = 30000;
constexpr int kRecibosZona = 50000;
constexpr int kRecibosOtros = 10000;
const QDate kInicioZonas(2023, 1, 1);
const QDate kHoyZonasBench(2025, 1, 15);

// Customer codes: zone 5's are the multiples of five.
int ClienteDeZona(int n) { return 5 * (1 + n % (kClientes / 5)); }
int ClienteDeOtraZona(int n) { return 5 * (n % (kClientes / 5)) + 1 + n % 4; }

struct EmpresaZonasBench {
    QTemporaryDir carpeta;
    QString fichero;
    EmpresaZonasBench()
    {
        qputenv("BRINVALOTO_DATA", carpeta.path().toUtf8());
        fichero = carpeta.filePath(QStringLiteral("01.MDB"));
        dao::Database bd = dao::Database::CreateDatabase(fichero);
        brv::esquema::CrearTablas(bd, brv::esquema::TablasEmpresa());
        bd.Transaccion([&] {
            for (int z = 1; z <= 10; ++z)
                bd.Execute(QStringLiteral("INSERT INTO [Zonas] ([Codigo],[Nombre]) VALUES (?,?)"),
                           {z, QStringLiteral("Zona %1").arg(z)});
            for (int c = 1; c <= kClientes; ++c)
                bd.Execute(QStringLiteral("INSERT INTO [Clientes] ([Codigo],[Razon Social],[Zona]) VALUES (?,?,?)"),
                           {c, QStringLiteral("Cliente %1").arg(c), c % 5 == 0 ? kZona : 1 + c % 10 % 4});
            // The zone's invoices over two years, the others' among them.
            int numero = 0;
            const auto factura = [&](int cliente, const QDate& dia) {
                ++numero;
                bd.Execute(QStringLiteral("INSERT INTO [Cabecera Facturas de Venta] ([Numero],[Cliente],[Fecha],"
                                          "[Moneda]) VALUES (?,?,?,2)"),
                           {numero, cliente, QDateTime(dia, QTime(0, 0))});
                for (int l = 1; l <= 1 + numero % 2; ++l)
                    bd.Execute(QStringLiteral("INSERT INTO [Lineas Facturas de Venta] ([Numero],[Linea],[Articulo],"
                                              "[Cantidad],[Precio],[Descuento],[IVA]) VALUES (?,?,'CORTE',?,?,?,0)"),
                               {numero, l, 1 + l % 2, 5 + (numero % 40) * 0.25, (numero % 7 == 0) ? 10.0 : 0.0});
            };
            for (int n = 0; n < kFacturasZona; ++n) {
                factura(ClienteDeZona(n), kInicioZonas.addDays(qint64(n) * 730 / kFacturasZona));
                if (n % (kFacturasZona / kFacturasOtras) == 0)
                    factura(ClienteDeOtraZona(n), kInicioZonas.addDays(n % 730));
            }
            // Receipts, half of them paid; the others' among them.
            for (int n = 1; n <= kRecibosZona + kRecibosOtros; ++n)
                bd.Execute(QStringLiteral("INSERT INTO [Recibos de Clientes] ([Numero Recibo],[Cliente],[Vencimiento],"
                                          "[Estado],[Importe],[Moneda]) VALUES (?,?,?,?,?,2)"),
                           {n, n % 6 == 0 ? ClienteDeOtraZona(n) : ClienteDeZona(n),
                            QDateTime(kInicioZonas.addDays(n % 730), QTime(0, 0)),
                            n % 2 ? QStringLiteral("Pagado") : QStringLiteral("Pendiente"), 1 + (n % 50) * 0.5});
        });
        bd.Close();
        brv::FicheroEmpresa = QStringLiteral("01.MDB");
        brv::BaseDatosEmpresaAbierta = dao::Database::OpenDatabase(brv::FicheroEmpresa);
        brv::FijarReloj(QDateTime(kHoyZonasBench, QTime(10, 0)));
    }
    ~EmpresaZonasBench() { brv::BaseDatosEmpresaAbierta.Close(); }
};

EmpresaZonasBench& DatosZonas()
{
    static EmpresaZonasBench e;
    return e;
}

// The zone's customers, as both sides join them.
const char* const kClientesZona =
    "SELECT K.Codigo FROM Clientes K INNER JOIN Zonas Z ON K.Zona=Z.Codigo WHERE Z.Codigo=?1";

// The same figures on raw sqlite3, laid out as our side lays them. The
// zone's invoices totalled by the database (one round per invoice, as the
// totals engine rounds the total), then counted and summed by month; the
// paid receipts likewise. Each kind's aggregate runs once: its months added
// give the statistics, and those up to the current month the accumulations.
std::vector<bench::MesCrudo> FacturasSuelo(sqlite3* db)
{
    return bench::MesesCrudos(
        db,
        std::string("SELECT mes, Count(*), Total(tot) FROM (SELECT substr(C.Fecha,1,7) AS mes, "
                    "round(Sum(L.Cantidad*L.Precio*(1-L.Descuento/100.0)),2) AS tot FROM "
                    "[Cabecera Facturas de Venta] C LEFT JOIN [Lineas Facturas de Venta] L ON L.Numero=C.Numero "
                    "WHERE C.Cliente IN (") +
            kClientesZona + ") GROUP BY C.Numero) GROUP BY mes ORDER BY mes",
        kZona);
}

std::vector<bench::MesCrudo> RecibosSuelo(sqlite3* db)
{
    return bench::MesesCrudos(db,
                              std::string("SELECT substr(Vencimiento,1,7), Count(*), Total(round(Importe,2)) FROM "
                                          "[Recibos de Clientes] WHERE Cliente IN (") +
                                  kClientesZona + ") AND Estado='Pagado' GROUP BY 1 ORDER BY 1",
                              kZona);
}

std::vector<double> SueloZonas(sqlite3* db)
{
    const std::string mesActual = kHoyZonasBench.toString(QStringLiteral("yyyy-MM")).toStdString();
    const std::vector<bench::MesCrudo> facturas = FacturasSuelo(db);
    // The statistics (the zone has no notes nor collections), then the
    // months, added up as "Suma"; the invoices of the last month with
    // documents (December 2024).
    bench::CifrasCrudas fac, rec, mFac, mRec;
    bench::SumarMesesCrudos(facturas, mesActual, fac, mFac);
    bench::SumarMesesCrudos(RecibosSuelo(db), mesActual, rec, mRec);
    return {fac.importe - rec.importe, fac.n, fac.importe, rec.n, rec.importe, 0, 0, 0, 0,
            mFac.n, mFac.importe, mRec.n, mRec.importe, 0, 0, 0, 0, bench::UltimoMesCrudo(facturas, mesActual)};
}

void BM_HistorialZona(benchmark::State& state)
{
    EmpresaZonasBench& e = DatosZonas();
    const std::string facturas =
        std::string("SELECT * FROM [Cabecera Facturas de Venta] M WHERE M.Cliente IN (") + kClientesZona + ")";
    bench::HistorialContraSuelo(
        state, bench::Meta{1.5}, e.fichero, kZona, {{facturas.c_str(), "CLI_ZON"}, {facturas.c_str(), "CFAV_CLI"}},
        "the zone's customers are not found through the customers' index by zone",
        [](const brv::AjustesImportes& aj, const auto& empresas, const brv::FiltroHistorial& filtro) {
            // A window opened on the zone: its statistics, then its monthly
            // accumulations, on one description (which keeps what it read).
            const brv::DescripcionHistorial d = brv::DescripcionHistorialZona(aj);
            const std::vector<double> est = brv::CalcularEstadisticasHistorial(d, empresas, filtro);
            const brv::AcumuladosHistorial a = brv::CalcularAcumuladosHistorial(d, empresas, kZona, brv::Hoy());
            std::vector<double> r(est.begin(), est.begin() + brv::ezFechaUltimaFactura);
            r.insert(r.end(), a.suma.begin(), a.suma.end());
            r.push_back(a.valores.size() >= 2 ? a.valores[a.valores.size() - 2][1] : 0);
            return r;
        },
        SueloZonas);
    std::printf("zone statistics and months / direct SQL: %.2f\n", state.counters["proporcion"].value);
}

BENCHMARK(BM_HistorialZona)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
