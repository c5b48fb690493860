// Guards: a supplier's statistics and monthly accumulations, for a supplier
// with 100,000 purchase documents (invoices, notes, rectifying invoices,
// orders and delivery notes) and 20,000 payments (in a company where another
// supplier has documents and payments too), take at most 1.5 times as long as
// the same figures by indexed SQL aggregates on raw sqlite3, each run once,
// in the same iteration. Both sides must give the same figures, and the
// supplier's documents and payments must be found through their supplier
// indexes.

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
// by month; the paid payments likewise. Each kind's aggregate runs once: its
// months added give the statistics, and those up to the current month the
// accumulations (the rectifying invoices, in the balance alone, whole).
std::string TotalesSuelo(const char* clase, const char* mes)
{
    return std::string("SELECT ") + mes + " AS mes, round(Sum(L.Cantidad*L.Precio*(1-L.Descuento/100.0)),2) AS tot "
           "FROM [Cabecera " + clase + "] C LEFT JOIN [Lineas " + clase +
           "] L ON L.Numero=C.Numero WHERE C.Proveedor=?1 GROUP BY C.Numero";
}

std::vector<bench::MesCrudo> DocumentosSuelo(sqlite3* db, const char* clase)
{
    return bench::MesesCrudos(
        db, "SELECT mes, Count(*), Total(tot) FROM (" + TotalesSuelo(clase, "substr(C.Fecha,1,7)") + ") GROUP BY mes "
            "ORDER BY mes",
        1);
}

std::vector<bench::MesCrudo> PagosSuelo(sqlite3* db, const char* tabla)
{
    return bench::MesesCrudos(db,
                              std::string("SELECT substr(Vencimiento,1,7), Count(*), Total(round(Importe,2)) FROM [") +
                                  tabla + "] WHERE Proveedor=?1 AND Estado='Pagado' GROUP BY 1 ORDER BY 1",
                              1);
}

std::vector<double> SueloProveedores(sqlite3* db)
{
    const std::string mesActual = kHoyProveedor.toString(QStringLiteral("yyyy-MM")).toStdString();
    const std::vector<bench::MesCrudo> facturas = DocumentosSuelo(db, "Facturas de Compra");
    bench::CifrasCrudas fac, notas, pagos, pagosNotas, mFac, mNotas, mPagos, mPagosNotas;
    bench::SumarMesesCrudos(facturas, mesActual, fac, mFac);
    bench::SumarMesesCrudos(DocumentosSuelo(db, "Notas de Compra"), mesActual, notas, mNotas);
    bench::SumarMesesCrudos(PagosSuelo(db, "Pagos a Proveedores"), mesActual, pagos, mPagos);
    bench::SumarMesesCrudos(PagosSuelo(db, "Pagos de Notas de Compra"), mesActual, pagosNotas, mPagosNotas);
    const std::vector<bench::MesCrudo> rect = bench::MesesCrudos(
        db, "SELECT '', Count(*), Total(tot) FROM (" + TotalesSuelo("Facturas Rectificativas de Compra", "''") + ")",
        1);
    // The last figure: the invoices of the last month with documents (December 2024).
    return {fac.importe + notas.importe + rect.at(0).importe - pagos.importe - pagosNotas.importe,
            fac.n, fac.importe, pagos.n, pagos.importe, notas.n, notas.importe, pagosNotas.n, pagosNotas.importe,
            mFac.n, mFac.importe, mPagos.n, mPagos.importe, mNotas.n, mNotas.importe, mPagosNotas.n,
            mPagosNotas.importe, bench::UltimoMesCrudo(facturas, mesActual)};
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
