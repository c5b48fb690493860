// Guards: the company window's statistics and then its monthly
// accumulations (one window, which keeps what the first read) over three
// years of a company with 100,000 sales and purchase invoices and notes
// (one or two lines each) and 20,000 receipts and payments (half of them
// paid), beside 2,000 cash records, take at most 1.5 times as long as the
// same figures by indexed SQL aggregates on raw sqlite3 in the same
// iteration: each statistics figure, the latest invoice, and every month's
// amount of the twelve columns with their sums. Both sides must give the
// same figures, and the documents' lines must be found through their key.
// The amounts of the documents come from the totals engine in bulk, never
// one document at a time.

#include "CrudoSqlite.h"
#include "Proporcion.h"
#include "company/HistorialEmpresa.h"
#include "core/ModGlobales.h"
#include "printing/AjustesPrueba.h"
#include "schema/Esquema.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <map>
#include <string>

namespace {

const QDate kInicio(2022, 1, 1);
const QDate kHoy(2024, 12, 15);
constexpr int kDias = 1096; // three years

// Documents and receipts of each kind, in the order of the company's kinds.
constexpr std::array<int, brv::kClasesEmpresa> kCuantos{60000, 10000, 8000, 1500, 4000, 2000, 2000,
                                                        1000,  20000, 10000, 2000, 2000, 0};

struct EmpresaHistorialBench {
    QTemporaryDir carpeta;
    QString fichero;
    EmpresaHistorialBench()
    {
        qputenv("BRINVALOTO_DATA", carpeta.path().toUtf8());
        fichero = carpeta.filePath(QStringLiteral("01.MDB"));
        dao::Database bd = dao::Database::CreateDatabase(fichero);
        brv::esquema::CrearTablas(bd, brv::esquema::TablasEmpresa());
        bd.Transaccion([&] {
            bd.Execute(QStringLiteral("INSERT INTO [Datos Empresa] ([Codigo],[Nombre]) VALUES (1,'Salon Centro')"));
            for (int k = 0; k < brv::kClasesEmpresa; ++k) {
                const brv::LecturaClaseEmpresa& l = brv::LecturaEmpresa(k);
                const int n = kCuantos[size_t(k)];
                if (l.documento) {
                    const bool compra = l.nombre.endsWith(QLatin1String("de Compra"));
                    dao::InstruccionPreparada cab = bd.Preparar(
                        QStringLiteral("INSERT INTO [Cabecera %1] ([Numero],[%2],[Fecha],[Moneda]) VALUES (?,1,?,2)")
                            .arg(l.nombre, compra ? QStringLiteral("Proveedor") : QStringLiteral("Cliente")));
                    dao::InstruccionPreparada lin = bd.Preparar(
                        QStringLiteral("INSERT INTO [Lineas %1] ([Numero],[Linea],[Articulo],[Cantidad],[Precio],"
                                       "[Descuento],[IVA]) VALUES (?,?,'CORTE',?,?,?,0)")
                            .arg(l.nombre));
                    for (int d = 1; d <= n; ++d) {
                        cab.Execute({d, QDateTime(kInicio.addDays(qint64(d) * kDias / n), QTime(9, 0))});
                        // Cents that every rounding agrees on: quarters, and 20 % off some.
                        for (int linea = 1; linea <= 1 + d % 2; ++linea)
                            lin.Execute({d, linea, 1 + linea % 3, 5 + (d % 40) * 0.25, d % 7 == 0 ? 20.0 : 0.0});
                    }
                    continue;
                }
                QString columnas = QStringLiteral("[%1],[%2],[Importe],[Moneda]").arg(l.numero, l.fecha);
                QString marcas = QStringLiteral("?,?,?,2");
                if (l.soloPagados) {
                    columnas += QStringLiteral(",[Estado]");
                    marcas += QStringLiteral(",?");
                }
                dao::InstruccionPreparada ins = bd.Preparar(
                    QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)").arg(l.nombre, columnas, marcas));
                for (int r = 1; r <= n; ++r) {
                    QVariantList v{r, QDateTime(kInicio.addDays(qint64(r) * kDias / n), QTime(0, 0)),
                                   1 + (r % 50) * 0.5};
                    if (l.soloPagados)
                        v << (r % 2 ? QStringLiteral("Pagado") : QStringLiteral("Pendiente"));
                    ins.Execute(v);
                }
            }
        });
        bd.Close();
        brv::FicheroEmpresa = QStringLiteral("01.MDB");
        brv::BaseDatosEmpresaAbierta = dao::Database::OpenDatabase(brv::FicheroEmpresa);
    }
    ~EmpresaHistorialBench() { brv::BaseDatosEmpresaAbierta.Close(); }
};

EmpresaHistorialBench& DatosEmpresa()
{
    static EmpresaHistorialBench e;
    return e;
}

// Our side's figures in one list: the thirty statistics, then each month's
// twelve amounts, then the twelve sums.
std::vector<double> Juntar(const std::vector<double>& estadisticas, const brv::AcumuladosHistorial& a)
{
    std::vector<double> r = estadisticas;
    for (const auto& mes : a.valores)
        r.insert(r.end(), mes.begin(), mes.end());
    r.insert(r.end(), a.suma.begin(), a.suma.end());
    return r;
}

// ------------------------------------------------------------------ floor

// Each document's total from its lines (every line at 0 % VAT, no header
// charges), dated, for the kind's tables.
std::string TotalesCrudos(const QString& clase)
{
    return QStringLiteral("SELECT C.Numero AS n, C.Fecha AS f, round(Total(L.Cantidad*L.Precio*(1-L.Descuento/100.0)),2) "
                          "AS tot FROM [Cabecera %1] C LEFT JOIN [Lineas %1] L ON L.Numero=C.Numero GROUP BY C.Numero")
        .arg(clase)
        .toStdString();
}

std::string OrigenCrudo(const brv::LecturaClaseEmpresa& l)
{
    if (l.documento)
        return "(" + TotalesCrudos(l.nombre) + ")";
    const std::string t = "(SELECT [" + l.fecha.toStdString() + "] AS f, round(Importe,2) AS tot FROM [" +
                          l.nombre.toStdString() + "]" + (l.soloPagados ? " WHERE Estado='Pagado'" : "") + ")";
    return t;
}

std::vector<double> SueloEmpresa(sqlite3* db)
{
    // The first month: the earliest sales invoice or note up to the current month.
    const std::string fin = kHoy.addMonths(1).toString(QStringLiteral("yyyy-MM-01")).toStdString();
    QDate primero = kHoy;
    for (const char* clase : {"Facturas de Venta", "Notas de Venta"}) {
        sqlite3_stmt* st = bench::PrepararCrudo(
            db, (std::string("SELECT Min(Fecha) FROM [Cabecera ") + clase + "] WHERE Fecha<'" + fin + "'").c_str());
        if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) != SQLITE_NULL) {
            const QDate d = QDate::fromString(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))).left(10), Qt::ISODate);
            primero = std::min(primero, d);
        }
        sqlite3_finalize(st);
    }
    std::map<std::string, std::array<double, 12>> meses;
    for (QDate m(primero.year(), primero.month(), 1); m <= kHoy; m = m.addMonths(1))
        meses[m.toString(QStringLiteral("yyyy-MM")).toStdString()] = {};
    const std::string desde = meses.begin()->first + "-01";

    // Each kind read once: its count and sum, its amounts by month, and for
    // the sales invoices the latest one.
    using namespace brv;
    std::array<double, kClasesEmpresa> cuenta{}, suma{};
    std::array<double, 12> sumas{};
    std::vector<double> r(eeFilasEmpresa, 0.0);
    for (int k = 0; k < kClasesEmpresa; ++k) {
        std::string sql = "WITH t AS MATERIALIZED " + OrigenCrudo(LecturaEmpresa(k)) +
                          " SELECT 'T', Count(*), Total(tot) FROM t";
        if (k < 12)
            sql += " UNION ALL SELECT substr(f,1,7), 0, Total(tot) FROM t WHERE f>='" + desde + "' AND f<'" + fin +
                   "' GROUP BY 1";
        if (k == kFacturasVentaEmpresa)
            sql += " UNION ALL SELECT * FROM (SELECT 'U', julianday(substr(f,1,10))+0.5, tot FROM t "
                   "ORDER BY f DESC, n DESC LIMIT 1)";
        sqlite3_stmt* st = bench::PrepararCrudo(db, sql.c_str());
        while (sqlite3_step(st) == SQLITE_ROW) {
            const std::string que = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            if (que == "T") {
                cuenta[size_t(k)] = sqlite3_column_double(st, 1);
                suma[size_t(k)] = sqlite3_column_double(st, 2);
            } else if (que == "U") {
                r[eeFechaUltimaFactura] = sqlite3_column_double(st, 1);
                r[eeImporteUltimaFactura] = sqlite3_column_double(st, 2);
            } else {
                meses[que][size_t(k)] = sqlite3_column_double(st, 2);
                sumas[size_t(k)] += sqlite3_column_double(st, 2);
            }
        }
        sqlite3_finalize(st);
    }
    r[eeSaldoActual] = suma[kFacturasVentaEmpresa] + suma[kNotasVentaEmpresa] - suma[kFacturasCompraEmpresa] -
                       suma[kNotasCompraEmpresa];
    r[eeSaldoTesoreria] = suma[kRecibosEmpresa] + suma[kIngresosEmpresa] + suma[kCobrosNotasEmpresa] -
                          suma[kPagosProveedoresEmpresa] - suma[kPagosRepresentantesEmpresa] -
                          suma[kPagosEmpleadosEmpresa] - suma[kGastosEmpresa] - suma[kPagosNotasEmpresa];
    const int pares[] = {kPresupuestosEmpresa,   kFacturasVentaEmpresa,       kFacturasCompraEmpresa, kRecibosEmpresa,
                         kIngresosEmpresa,       kPagosProveedoresEmpresa,    kPagosRepresentantesEmpresa,
                         kPagosEmpleadosEmpresa, kGastosEmpresa,              kNotasVentaEmpresa,
                         kNotasCompraEmpresa,    kCobrosNotasEmpresa,         kPagosNotasEmpresa};
    for (size_t i = 0; i < std::size(pares); ++i) {
        r[eeNumPresupuestos + 2 * i] = cuenta[size_t(pares[i])];
        r[eeNumPresupuestos + 2 * i + 1] = suma[size_t(pares[i])];
    }
    for (const auto& [mes, v] : meses)
        r.insert(r.end(), v.begin(), v.end());
    r.insert(r.end(), sumas.begin(), sumas.end());
    return r;
}

// The documents' lines are read through their key: the totals cost the lines, not the table.
bool LineasPorSuClave(sqlite3* db)
{
    sqlite3_stmt* st = bench::PrepararCrudo(
        db, ("EXPLAIN QUERY PLAN " + TotalesCrudos(QStringLiteral("Facturas de Venta"))).c_str());
    bool clave = false;
    while (sqlite3_step(st) == SQLITE_ROW)
        clave = clave || std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 3))).find("LFAV_NUM") !=
                             std::string::npos;
    sqlite3_finalize(st);
    return clave;
}

void BM_HistorialEmpresa(benchmark::State& state)
{
    EmpresaHistorialBench& e = DatosEmpresa();
    sqlite3* db = bench::AbrirCrudoLectura(e.fichero);
    if (!LineasPorSuClave(db)) {
        state.SkipWithError("the floor does not find the invoices' lines through their key");
        sqlite3_close(db);
        return;
    }
    const brv::AjustesImportes aj = pruebas::AjustesEuros();
    const auto empresas = brv::EmpresasARecorrer(false);
    bench::Proporcion(
        state, bench::Meta{1.5},
        [&] {
            // One window: its statistics, then its months, sharing what they read.
            const auto leidos = std::make_shared<brv::DocumentosLeidosHistorial>();
            const std::vector<double> est =
                brv::CalcularEstadisticasEmpresa(aj, empresas, brv::FiltroHistorial{}, leidos.get());
            return Juntar(est, brv::CalcularAcumuladosEmpresa(aj, empresas, kHoy, leidos));
        },
        [&] { return SueloEmpresa(db); }, [] {}, 1e-9);
    std::printf("company statistics and months / SQL aggregates: %.2f\n", state.counters["proporcion"].value);
    sqlite3_close(db);
}

BENCHMARK(BM_HistorialEmpresa)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
