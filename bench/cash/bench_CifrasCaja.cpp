// Guards: the statistics of a till over half a year (counts and amounts of
// every kind of cash document and the balance), in a company of 100,000
// tickets and 20,000 customer receipts over two tills and two years, take at
// most 1.5 times as long as the same sums by direct SQL aggregates on raw
// sqlite3, in the same iteration. Every ticket but the last month's was
// taken by a closing (marked and linked without an invoice); one in fifty
// was invoiced (linked to its invoice) and the next one is its cancelling
// ticket: both sides leave those two out. Both sides must give the same figures, and
// the tickets and receipts of a period must be found through the till-and-
// date index. Each side is timed in CPU time of the thread (bench::Proporcion).

#include "cash/CifrasCaja.h"
#include "core/ModGlobales.h"
#include "platform/dao/Interno.h"
#include "printing/AjustesPrueba.h"
#include "schema/Esquema.h"
#include "Proporcion.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kTickets = 100000;
constexpr int kRecibos = 20000;
const QDate kInicio(2023, 1, 1);

struct Empresa {
    QTemporaryDir carpeta;
    QString fichero;
    Empresa()
    {
        qputenv("BRINVALOTO_DATA", carpeta.path().toUtf8());
        fichero = carpeta.filePath(QStringLiteral("01.MDB"));
        dao::Database bd = dao::Database::CreateDatabase(fichero);
        brv::esquema::CrearTablas(bd, brv::esquema::TablasEmpresa());
        bd.Transaccion([&] {
            // Numbered in date order, about 137 a day over two years, two tills.
            for (int n = 1; n <= kTickets; ++n) {
                const QDateTime f(kInicio.addDays(n * 730 / kTickets), QTime(0, 0));
                const double precio = 5 + (n % 40) * 0.25;
                // Closed by a closing, invoiced, cancelling an invoiced one, or pending.
                QVariant facturado = 0, documento;
                if (n % 50 == 0) {
                    facturado = -1;
                    documento = QStringLiteral("En Facturas de Venta nº %1").arg(n / 50);
                    bd.Execute(QStringLiteral("INSERT INTO [Tickets en Facturas de Venta] ([Numero Factura],"
                                              "[Numero Ticket]) VALUES (?,?)"),
                               {n / 50, n});
                } else if (n % 50 == 1 && n > 1) {
                    facturado = -1;
                    documento = QStringLiteral("Anula el ticket nº %1").arg(n - 1);
                } else if (f.date() < kInicio.addDays(700)) {
                    facturado = -1;
                    documento = QStringLiteral("Cierre caja ") + f.toString(QStringLiteral("dd-MM-yyyy"));
                    bd.Execute(QStringLiteral("INSERT INTO [Tickets en Facturas de Venta] ([Numero Ticket]) VALUES (?)"),
                               {n});
                }
                bd.Execute(QStringLiteral("INSERT INTO [Cabecera Tickets de Venta] ([Numero],[Caja],[Fecha],[Moneda],"
                                          "[Entrega],[Cuenta],[Facturado],[Documento]) VALUES (?,?,?,2,?,0,?,?)"),
                           {n, 1 + n % 2, f, n % 9 == 0 ? precio - 1 : precio + 5, facturado, documento});
                bd.Execute(QStringLiteral("INSERT INTO [Lineas Tickets de Venta] ([Numero],[Linea],[Articulo],"
                                          "[Cantidad],[Precio],[Descuento],[IVA]) VALUES (?,1,'CORTE',1,?,0,0)"),
                           {n, precio});
            }
            for (int n = 1; n <= kRecibos; ++n)
                bd.Execute(QStringLiteral("INSERT INTO [Recibos de Clientes] ([Numero Recibo],[Caja],[Vencimiento],"
                                          "[Importe],[Moneda],[Estado]) VALUES (?,?,?,?,2,?)"),
                           {n, 1 + n % 2, QDateTime(kInicio.addDays(n * 730 / kRecibos), QTime(0, 0)),
                            10 + (n % 13) * 0.5,
                            n % 4 == 0 ? QStringLiteral("Pendiente") : QStringLiteral("Pagado")});
        });
        bd.Close();
        brv::FicheroEmpresa = QStringLiteral("01.MDB");
        brv::BaseDatosEmpresaAbierta = dao::Database::OpenDatabase(brv::FicheroEmpresa);
        // Closed before the layer's own statics go at exit.
        std::atexit([] { brv::BaseDatosEmpresaAbierta.Close(); });
    }
};

Empresa& Datos()
{
    static Empresa e;
    return e;
}

// The same sums on raw sqlite3: count and amount per kind, paid only.
std::vector<brv::CifraClase> Suelo(sqlite3* db, const brv::FiltroCaja& f)
{
    std::vector<brv::CifraClase> r(9);
    const auto& clases = brv::ClasesDocumentoCaja();
    const std::string desde = f.desde->toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toStdString();
    const std::string hasta = f.hasta->addDays(1).toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toStdString();
    for (size_t k = 0; k < 7; ++k) {
        const auto& c = clases[k];
        std::string sql;
        if (c.esTicket())
            sql = "SELECT Count(*), Sum(min(round(C.Entrega,2), round((SELECT Sum(L.Cantidad*L.Precio*(1-L.Descuento/"
                  "100.0)) FROM [Lineas Tickets de Venta] L WHERE L.Numero=C.Numero),2))) FROM [Cabecera Tickets de "
                  "Venta] C WHERE C.Caja=?1 AND C.Fecha>=?2 AND C.Fecha<?3 AND NOT EXISTS (SELECT 1 FROM "
                  "[Tickets en Facturas de Venta] T WHERE T.[Numero Ticket]=C.Numero AND T.[Numero Factura]<>0) "
                  "AND coalesce(C.Documento,'') NOT LIKE 'Anula el ticket nº %'";
        else
            sql = "SELECT Count(*), Sum(round(M.Importe,2)) FROM [" + c.tabla.toStdString() + "] M WHERE M.Caja=?1 AND M.[" +
                  c.campoFecha.toStdString() + "]>=?2 AND M.[" + c.campoFecha.toStdString() + "]<?3" +
                  (c.condicionPagado ? " AND M.Estado='Pagado'" : "");
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
            std::abort();
        }
        sqlite3_bind_int(st, 1, f.caja);
        sqlite3_bind_text(st, 2, desde.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, hasta.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW) {
            r[k].cuenta = sqlite3_column_int(st, 0);
            r[k].importe = sqlite3_column_double(st, 1);
        }
        sqlite3_finalize(st);
    }
    return r;
}

// Whether the plan of a period's selection searches by the till-and-date index.
bool UsaIndice(sqlite3* db, const char* tabla, const char* fecha)
{
    const std::string sql = std::string("EXPLAIN QUERY PLAN SELECT * FROM [") + tabla + "] M WHERE M.Caja=1 AND M.[" +
                            fecha + "]>='2023-07-01 00:00:00' AND M.[" + fecha + "]<'2024-01-01 00:00:00'";
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    bool usa = false;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const std::string detalle = reinterpret_cast<const char*>(sqlite3_column_text(st, 3));
        usa = usa || (detalle.find("USING INDEX") != std::string::npos && detalle.find("Caja") != std::string::npos &&
                      detalle.find(fecha) != std::string::npos);
    }
    sqlite3_finalize(st);
    return usa;
}

void BM_EstadisticasCaja(benchmark::State& state)
{
    Empresa& e = Datos();
    sqlite3* db = nullptr;
    sqlite3_open_v2(e.fichero.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    // The text columns compare under the layer's Spanish collation.
    sqlite3_create_collation(db, "ESPANOL", SQLITE_UTF8, nullptr,
                             [](void*, int na, const void* a, int nb, const void* b) {
                                 return dao::interno::compararTexto(static_cast<const char*>(a), na,
                                                                    static_cast<const char*>(b), nb);
                             });
    if (!UsaIndice(db, "Cabecera Tickets de Venta", "Fecha") || !UsaIndice(db, "Recibos de Clientes", "Vencimiento")) {
        state.SkipWithError("the period's selection does not use the till-and-date index");
        return;
    }
    const brv::AjustesImportes aj = pruebas::AjustesEuros();
    brv::FiltroCaja f;
    f.caja = 1;
    f.desde = QDate(2023, 7, 1);
    f.hasta = QDate(2023, 12, 31);
    const auto empresas = brv::EmpresasARecorrer(false);
    // Count and amount of every kind but the two notes kinds, and the balance.
    const auto cifras = [](const std::vector<brv::CifraClase>& porClase) {
        std::vector<double> r;
        double saldo = 0;
        for (size_t k = 0; k < 7; ++k) {
            r.push_back(porClase[k].cuenta);
            r.push_back(porClase[k].importe);
            saldo += brv::ClasesDocumentoCaja()[k].signo * porClase[k].importe;
        }
        r.push_back(saldo);
        return r;
    };
    bench::Proporcion(
        state, bench::Meta{1.5}, [&] { return cifras(brv::CalcularEstadisticas(empresas, f, false, aj).porClase); },
        [&] { return cifras(Suelo(db, f)); }, 1e-9);
    sqlite3_close(db);
}

BENCHMARK(BM_EstadisticasCaja)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
