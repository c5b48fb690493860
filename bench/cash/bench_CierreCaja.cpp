// Guards: the closing of a till over 100,000 pending tickets (300,000 lines
// at 21 % and 10 %, cash and card) takes at most 1.5 times as long as the
// indexed SQL aggregate of the same figures on raw sqlite3 (cash and card
// sums and counts, the bases of both rates, the persons), in the same
// iteration. Both sides must give the same figures, and the selection of
// the till's pending tickets must go through the index of a till's pending
// tickets (CTV_PEN), so it reads only them. Each side is timed in CPU time
// of the thread (bench::Proporcion).

#include "cash/CierreCaja.h"
#include "core/ModGlobales.h"
#include "platform/dao/Interno.h"
#include "printing/AjustesPrueba.h"
#include "schema/Esquema.h"
#include "schema/Pasos.h"
#include "Proporcion.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kTicketsCierre = 100000;

struct EmpresaCierre {
    QTemporaryDir carpeta;
    QString fichero;
    EmpresaCierre()
    {
        qputenv("BRINVALOTO_DATA", carpeta.path().toUtf8());
        fichero = carpeta.filePath(QStringLiteral("01.MDB"));
        dao::Database bd = dao::Database::CreateDatabase(fichero);
        brv::esquema::CrearTablas(bd, brv::esquema::TablasEmpresa());
        bd.Transaccion([&] {
            for (int n = 1; n <= kTicketsCierre; ++n) {
                bd.Execute(QStringLiteral("INSERT INTO [Cabecera Tickets de Venta] ([Numero],[Caja],[Fecha],[Moneda],"
                                          "[Forma de Pago],[Entrega],[Cuenta],[Facturado],[Aplazado],[Personas],"
                                          "[Cliente]) VALUES (?,1,?,2,?,0,0,0,0,?,0)"),
                           {n, QDateTime(QDate(2024, 3, 15), QTime(0, 0)),
                            n % 3 == 0 ? QStringLiteral("Tarjeta") : QStringLiteral("Efectivo"), 1 + n % 2});
                for (int l = 1; l <= 3; ++l)
                    bd.Execute(QStringLiteral("INSERT INTO [Lineas Tickets de Venta] ([Numero],[Linea],[Articulo],"
                                              "[Cantidad],[Precio],[Descuento],[IVA]) VALUES (?,?,'CORTE',1,?,0,?)"),
                               {n, l, 5 + ((n + l) % 40) * 0.25, l == 2 ? 10 : 21});
            }
        });
        bd.Close();
        brv::FicheroEmpresa = QStringLiteral("01.MDB");
        brv::BaseDatosEmpresaAbierta = dao::Database::OpenDatabase(brv::FicheroEmpresa);
        // The money records' closing column.
        brv::comprueba_campos4();
        std::atexit([] { brv::BaseDatosEmpresaAbierta.Close(); });
    }
};

EmpresaCierre& DatosCierre()
{
    static EmpresaCierre e;
    return e;
}

// Cash sum, count, base 21, base 10; card the same; persons.
std::vector<double> SueloCierre(sqlite3* db)
{
    const char* sql =
        "SELECT C.[Forma de Pago]='Efectivo', Count(*), Sum(T.total), Sum(T.b21), Sum(T.b10), Sum(C.Personas) "
        "FROM [Cabecera Tickets de Venta] C JOIN (SELECT L.Numero AS Numero, round(Sum(L.Cantidad*L.Precio),2) AS total, "
        "round(Sum(CASE WHEN L.IVA=21 THEN round(L.Cantidad*L.Precio,2)/1.21 ELSE 0 END),2) AS b21, "
        "round(Sum(CASE WHEN L.IVA=10 THEN round(L.Cantidad*L.Precio,2)/1.1 ELSE 0 END),2) AS b10 "
        "FROM [Lineas Tickets de Venta] L GROUP BY L.Numero) T ON T.Numero=C.Numero "
        "WHERE C.Caja=?1 AND C.Facturado=0 GROUP BY 1";
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        std::abort();
    }
    sqlite3_bind_int(st, 1, 1);
    std::vector<double> r(9);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const size_t o = sqlite3_column_int(st, 0) ? 0 : 4;
        r[o] = sqlite3_column_double(st, 2);
        r[o + 1] = sqlite3_column_int(st, 1);
        r[o + 2] = sqlite3_column_double(st, 3);
        r[o + 3] = sqlite3_column_double(st, 4);
        r[8] += sqlite3_column_double(st, 5);
    }
    sqlite3_finalize(st);
    return r;
}

// Whether the pending selection searches the tickets through the index of a
// till's pending tickets, on the till and the mark both.
bool UsaIndicePendientes(sqlite3* db)
{
    const char* sql = "EXPLAIN QUERY PLAN SELECT * FROM [Cabecera Tickets de Venta] AS M "
                      "WHERE M.[Caja]=1 AND M.[Facturado]=0 ORDER BY M.[Numero]";
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    bool usa = false;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const std::string detalle = reinterpret_cast<const char*>(sqlite3_column_text(st, 3));
        usa = usa || (detalle.find("CTV_PEN (Caja=? AND Facturado=?)") != std::string::npos);
    }
    sqlite3_finalize(st);
    return usa;
}

void BM_CierreCaja(benchmark::State& state)
{
    EmpresaCierre& e = DatosCierre();
    sqlite3* db = nullptr;
    sqlite3_open_v2(e.fichero.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_create_collation(db, "ESPANOL", SQLITE_UTF8, nullptr,
                             [](void*, int na, const void* a, int nb, const void* b) {
                                 return dao::interno::compararTexto(static_cast<const char*>(a), na,
                                                                    static_cast<const char*>(b), nb);
                             });
    if (!UsaIndicePendientes(db)) {
        state.SkipWithError("the pending selection does not use the index of a till's pending tickets");
        return;
    }
    brv::AjustesImportes aj = pruebas::AjustesEuros();
    aj.TiposIVA = {0, 21, 10, 4, 5};
    brv::EntradaCierreCaja entrada;
    entrada.CajaActual = 1;
    entrada.dia = QDate(2024, 3, 15);
    const auto nuestro = [&] {
        const brv::ResultadoCierreCaja r = brv::calcula_cierre_caja(brv::BaseDatosEmpresaAbierta, entrada, aj);
        const brv::CifrasCierreCaja& c = r.cifras;
        return std::vector<double>{c.SumaTicketsEfectivo, double(c.NumTicketsEfectivo), c.BasesEfectivo[1],
                                   c.BasesEfectivo[2],    c.SumaTicketsTarjeta,         double(c.NumTicketsTarjeta),
                                   c.BasesTarjeta[1],     c.BasesTarjeta[2],            double(c.TotalPersonas)};
    };
    // Both sides read the file once untimed, so neither pays for a cold cache.
    nuestro();
    SueloCierre(db);
    bench::Proporcion(state, bench::Meta{1.5}, nuestro, [&] { return SueloCierre(db); }, 1e-9);
    sqlite3_close(db);
}

BENCHMARK(BM_CierreCaja)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
