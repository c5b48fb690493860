// Guards: a supplier's statistics and monthly accumulations, for a supplier
// with 100,000 purchase documents (invoices, notes, rectifying invoices,
// orders and delivery notes) and 20,000 payments (in a company where another
// supplier has documents and payments too), take at most 1.5 times as long as
// the same figures by indexed SQL aggregates on raw sqlite3, in the same
// iteration. Both sides must give the same figures, and the supplier's
// documents and payments must be found through their supplier indexes.

#include "CrudoSqlite.h"
#include "HistorialContraSuelo.h"
#include "Proporcion.h"
#include "core/ModGlobales.h"
#include "core/Reloj.h"
#include "masters/HistorialProveedores.h"
#include "printing/AjustesPrueba.h"
#include "schema/Esquema.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kDocumentosProveedor = 100000;
constexpr int kFacturasOtro = 20000;
constexpr int kPagos = 20000;
const QDate kInicioProveedor(2023, 1, 1);
const QDate kHoyProveedor(2025, 1, 15);

// The supplier's documents by kind: of every twenty, twelve invoices, five
// notes, one rectifying invoice, one order and one delivery note.
QString ClaseDeDocumento(int n)
{
    const int r = n % 20;
    if (r < 12)
        return QStringLiteral("Facturas de Compra");
    if (r < 17)
        return QStringLiteral("Notas de Compra");
    if (r == 17)
        return QStringLiteral("Facturas Rectificativas de Compra");
    return r == 18 ? QStringLiteral("Pedidos a Proveedores") : QStringLiteral("Albaranes de Compra");
}

void InsertarDocumento(dao::Database& bd, const QString& clase, int numero, int proveedor, const QDateTime& fecha)
{
    bd.Execute(QStringLiteral("INSERT INTO [Cabecera %1] ([Numero],[Proveedor],[Fecha],[Moneda]) VALUES (?,?,?,2)")
                   .arg(clase),
               {numero, proveedor, fecha});
    // One or two lines; a rectifying invoice gives back what it lists.
    const double signo = clase == QLatin1String("Facturas Rectificativas de Compra") ? -1 : 1;
    for (int l = 1; l <= 1 + numero % 2; ++l)
        bd.Execute(QStringLiteral("INSERT INTO [Lineas %1] ([Numero],[Linea],[Articulo],[Cantidad],[Precio],"
                                  "[Descuento],[IVA]) VALUES (?,?,'TINTE',?,?,?,0)")
                       .arg(clase),
                   {numero, l, signo * (1 + l % 2), 5 + (numero % 40) * 0.25, (numero % 7 == 0) ? 10.0 : 0.0});
}

struct EmpresaProveedoresBench {
    QTemporaryDir carpeta;
    QString fichero;
    EmpresaProveedoresBench()
    {
        qputenv("BRINVALOTO_DATA", carpeta.path().toUtf8());
        fichero = carpeta.filePath(QStringLiteral("01.MDB"));
        dao::Database bd = dao::Database::CreateDatabase(fichero);
        brv::esquema::CrearTablas(bd, brv::esquema::TablasEmpresa());
        bd.Transaccion([&] {
            // Supplier 1's documents over two years, each kind numbered from 1.
            QHash<QString, int> numeros;
            for (int n = 1; n <= kDocumentosProveedor; ++n) {
                const QDateTime f(kInicioProveedor.addDays(qint64(n) * 730 / kDocumentosProveedor), QTime(0, 0));
                const QString clase = ClaseDeDocumento(n);
                InsertarDocumento(bd, clase, ++numeros[clase], 1, f);
            }
            // Another supplier's invoices after them.
            for (int n = 1; n <= kFacturasOtro; ++n)
                InsertarDocumento(bd, QStringLiteral("Facturas de Compra"), ++numeros[QStringLiteral("Facturas de Compra")],
                                  2, QDateTime(kInicioProveedor.addDays(n % 700), QTime(0, 0)));
            // Payments of both series, half of them paid; one in five of another supplier.
            for (int n = 1; n <= kPagos + kPagos / 5; ++n) {
                const QString tabla = n % 3 == 0 ? QStringLiteral("Pagos de Notas de Compra")
                                                 : QStringLiteral("Pagos a Proveedores");
                bd.Execute(QStringLiteral("INSERT INTO [%1] ([Numero Pago],[Proveedor],[Vencimiento],[Estado],[Importe],"
                                          "[Moneda]) VALUES (?,?,?,?,?,2)")
                               .arg(tabla),
                           {n, n % 6 == 0 ? 2 : 1, QDateTime(kInicioProveedor.addDays(n % 700), QTime(0, 0)),
                            n % 2 ? QStringLiteral("Pagado") : QStringLiteral("Pendiente"), 1 + (n % 50) * 0.5});
            }
        });
        bd.Close();
        brv::FicheroEmpresa = QStringLiteral("01.MDB");
        brv::BaseDatosEmpresaAbierta = dao::Database::OpenDatabase(brv::FicheroEmpresa);
        brv::FijarReloj(QDateTime(kHoyProveedor, QTime(10, 0)));
    }
    ~EmpresaProveedoresBench() { brv::BaseDatosEmpresaAbierta.Close(); }
};

EmpresaProveedoresBench& DatosProveedores()
{
    static EmpresaProveedoresBench e;
    return e;
}

// The same figures on raw sqlite3, laid out as our side lays them. Each
// kind's documents of supplier 1 totalled by the database (one round per
// document, as the totals engine rounds the total), then counted and summed
// whole or by month; the paid payments likewise. The statistics and the
// months are two commands, each with its own aggregates, as on our side.
struct CifrasClase {
    double n = 0, importe = 0;
};

CifrasClase DocumentosSuelo(sqlite3* db, const char* clase, bool porMes, std::vector<CifrasClase>* meses)
{
    const std::string totales = std::string("SELECT substr(C.Fecha,1,7) AS mes, round(Sum(L.Cantidad*L.Precio*(1-"
                                            "L.Descuento/100.0)),2) AS tot FROM [Cabecera ") +
                                clase + "] C LEFT JOIN [Lineas " + clase +
                                "] L ON L.Numero=C.Numero WHERE C.Proveedor=?1 GROUP BY C.Numero";
    const std::string sql = porMes ? "SELECT mes, Count(*), Total(tot) FROM (" + totales + ") GROUP BY mes ORDER BY mes"
                                   : "SELECT '', Count(*), Total(tot) FROM (" + totales + ")";
    sqlite3_stmt* st = bench::PrepararCrudo(db, sql.c_str());
    sqlite3_bind_int(st, 1, 1);
    CifrasClase total;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const CifrasClase c{sqlite3_column_double(st, 1), sqlite3_column_double(st, 2)};
        total.n += c.n;
        total.importe += c.importe;
        if (meses)
            meses->push_back(c);
    }
    sqlite3_finalize(st);
    return total;
}

CifrasClase PagosSuelo(sqlite3* db, const char* tabla, bool porMes)
{
    const std::string sql = std::string("SELECT ") + (porMes ? "substr(Vencimiento,1,7)" : "''") +
                            ", Count(*), Total(round(Importe,2)) FROM [" + tabla +
                            "] WHERE Proveedor=?1 AND Estado='Pagado'" + (porMes ? " GROUP BY 1" : "");
    sqlite3_stmt* st = bench::PrepararCrudo(db, sql.c_str());
    sqlite3_bind_int(st, 1, 1);
    CifrasClase total;
    while (sqlite3_step(st) == SQLITE_ROW) {
        total.n += sqlite3_column_double(st, 1);
        total.importe += sqlite3_column_double(st, 2);
    }
    sqlite3_finalize(st);
    return total;
}

std::vector<double> SueloProveedores(sqlite3* db)
{
    // The statistics.
    const CifrasClase fac = DocumentosSuelo(db, "Facturas de Compra", false, nullptr);
    const CifrasClase notas = DocumentosSuelo(db, "Notas de Compra", false, nullptr);
    const CifrasClase rect = DocumentosSuelo(db, "Facturas Rectificativas de Compra", false, nullptr);
    const CifrasClase pagos = PagosSuelo(db, "Pagos a Proveedores", false);
    const CifrasClase pagosNotas = PagosSuelo(db, "Pagos de Notas de Compra", false);
    // The months: the same four kinds by month, added up as "Suma".
    std::vector<CifrasClase> meses;
    const CifrasClase mFac = DocumentosSuelo(db, "Facturas de Compra", true, &meses);
    const CifrasClase mPagos = PagosSuelo(db, "Pagos a Proveedores", true);
    const CifrasClase mNotas = DocumentosSuelo(db, "Notas de Compra", true, nullptr);
    const CifrasClase mPagosNotas = PagosSuelo(db, "Pagos de Notas de Compra", true);
    return {fac.importe + notas.importe + rect.importe - pagos.importe - pagosNotas.importe,
            fac.n, fac.importe, pagos.n, pagos.importe, notas.n, notas.importe, pagosNotas.n, pagosNotas.importe,
            mFac.n, mFac.importe, mPagos.n, mPagos.importe, mNotas.n, mNotas.importe, mPagosNotas.n,
            mPagosNotas.importe, meses.empty() ? 0 : meses.back().importe};
}

void BM_HistorialProveedor(benchmark::State& state)
{
    EmpresaProveedoresBench& e = DatosProveedores();
    bench::HistorialContraSuelo(
        state, bench::Meta{1.5}, e.fichero, 1,
        {{"SELECT * FROM [Cabecera Facturas de Compra] M WHERE M.Proveedor=1", "CFAC_PRO"},
         {"SELECT * FROM [Pagos a Proveedores] WHERE Proveedor=1", "PPR_TER"}},
        "the supplier's documents or payments are not searched through the supplier index",
        [](const brv::AjustesImportes& aj, const auto& empresas, const brv::FiltroHistorial& filtro) {
            // A window opened on the supplier: its statistics, then its
            // monthly accumulations, on one description (which keeps what it read).
            const brv::DescripcionHistorial d = brv::DescripcionHistorialProveedor(aj);
            const std::vector<double> est = brv::CalcularEstadisticasHistorial(d, empresas, filtro);
            const brv::AcumuladosHistorial a = brv::CalcularAcumuladosHistorial(d, empresas, 1, brv::Hoy());
            std::vector<double> r(est.begin(), est.begin() + brv::epFechaUltimaFactura);
            r.insert(r.end(), a.suma.begin(), a.suma.end());
            // The invoices of the last month with documents (December 2024).
            r.push_back(a.valores.size() >= 2 ? a.valores[a.valores.size() - 2][1] : 0);
            return r;
        },
        SueloProveedores);
    std::printf("supplier statistics and months / direct SQL: %.2f\n", state.counters["proporcion"].value);
}

BENCHMARK(BM_HistorialProveedor)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
