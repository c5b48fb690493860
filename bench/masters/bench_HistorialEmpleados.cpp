// Guards: an employee's commission statistics (quantity, amount and
// commission of the lines the employee served, paid payments and their
// amount), in a company of 300,000 ticket lines served by eight employees,
// take at most 1.5 times as long as the same figures by indexed SQL
// aggregates on raw sqlite3, in the same iteration: over the whole history
// and over one quarter. Both sides must give the same figures, and a
// period's lines must be found through the tickets' date index and the
// lines' employee index.

#include "CrudoSqlite.h"
#include "Proporcion.h"
#include "core/ModGlobales.h"
#include "masters/HistorialEmpleados.h"
#include "schema/Esquema.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr int kTicketsEmpleados = 100000; // three lines each
constexpr int kEmpleado = 3;
const QDate kInicioEmpleados(2022, 1, 1);

struct EmpresaEmpleadosBench {
    QTemporaryDir carpeta;
    QString fichero;
    EmpresaEmpleadosBench()
    {
        qputenv("BRINVALOTO_DATA", carpeta.path().toUtf8());
        fichero = carpeta.filePath(QStringLiteral("01.MDB"));
        dao::Database bd = dao::Database::CreateDatabase(fichero);
        brv::esquema::CrearTablas(bd, brv::esquema::TablasEmpresa());
        bd.Transaccion([&] {
            // Tickets in date order over three years; each line served by one
            // of eight employees, with its own commission, some discounted
            // and some of fractional quantity.
            for (int n = 1; n <= kTicketsEmpleados; ++n) {
                const QDateTime f(kInicioEmpleados.addDays(qint64(n) * 1095 / kTicketsEmpleados), QTime(0, 0));
                bd.Execute(QStringLiteral("INSERT INTO [Cabecera Tickets de Venta] ([Numero],[Fecha],[Cliente]) "
                                          "VALUES (?,?,?)"),
                           {n, f, n % 50});
                for (int l = 1; l <= 3; ++l)
                    bd.Execute(QStringLiteral("INSERT INTO [Lineas Tickets de Venta] ([Numero],[Linea],[Articulo],"
                                              "[Empleado],[Cantidad],[Precio],[Descuento],[Comision]) "
                                              "VALUES (?,?,?,?,?,?,?,?)"),
                               {n, l, QStringLiteral("ART%1").arg(n % 300), 1 + (n + l) % 8, 0.5 * (1 + n % 4),
                                5 + (n % 40) * 0.25, (n % 7 == 0) ? 10.0 : 0.0, 5.0 * (n % 3)});
            }
            // Payments to the employee: monthly, alternately paid and
            // pending, every third in pesetas.
            for (int p = 1; p <= 36; ++p)
                bd.Execute(QStringLiteral("INSERT INTO [Pagos a Empleados] ([Numero Pago],[Empleado],[Vencimiento],"
                                          "[Estado],[Importe],[Moneda]) VALUES (?,?,?,?,?,?)"),
                           {p, kEmpleado, QDateTime(kInicioEmpleados.addMonths(p - 1).addDays(27), QTime(0, 0)),
                            p % 2 ? QStringLiteral("Pagado") : QStringLiteral("Pendiente"),
                            p % 3 ? 150.25 : 25000.0, p % 3 ? 2 : 1});
        });
        bd.Close();
        brv::FicheroEmpresa = QStringLiteral("01.MDB");
        brv::BaseDatosEmpresaAbierta = dao::Database::OpenDatabase(brv::FicheroEmpresa);
    }
    ~EmpresaEmpleadosBench() { brv::BaseDatosEmpresaAbierta.Close(); }
};

EmpresaEmpleadosBench& DatosEmpleados()
{
    static EmpresaEmpleadosBench e;
    return e;
}

brv::AjustesImportes AjustesEmpleadosBench()
{
    brv::AjustesImportes a;
    a.MonedaPrincipal = 2;
    a.CambioMonedaSecundaria = 166.386;
    return a;
}

struct PeriodoBench {
    const char* desde = nullptr; // "yyyy-MM-dd 00:00:00", both or none
    const char* hasta = nullptr; // the day after the last
};

// The same figures on raw sqlite3: the lines' sums by one aggregate, the
// period's tickets through the date index; each paid payment rounded to its
// currency, converted and rounded to cents.
std::vector<double> SueloEmpleado(sqlite3* db, const PeriodoBench& p)
{
    std::string sql = "SELECT Sum(M.Cantidad), Sum(M.Cantidad*M.Precio*(1-M.Descuento/100.0)), "
                      "Sum(M.Cantidad*M.Precio*(1-M.Descuento/100.0)*M.Comision/100.0) "
                      "FROM [Lineas Tickets de Venta] AS M WHERE M.Empleado=?1";
    if (p.desde)
        sql += " AND M.Numero IN (SELECT T.Numero FROM [Cabecera Tickets de Venta] AS T WHERE T.Fecha>=?2 AND "
               "T.Fecha<?3)";
    sqlite3_stmt* st = bench::PrepararCrudo(db, sql.c_str());
    sqlite3_bind_int(st, 1, kEmpleado);
    if (p.desde) {
        sqlite3_bind_text(st, 2, p.desde, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 3, p.hasta, -1, SQLITE_STATIC);
    }
    std::vector<double> r(brv::eeFilas, 0.0);
    if (sqlite3_step(st) == SQLITE_ROW)
        for (int i = 0; i < 3; ++i)
            r[size_t(i)] = sqlite3_column_double(st, i);
    sqlite3_finalize(st);

    std::string pagos = "SELECT Importe, Moneda FROM [Pagos a Empleados] WHERE Empleado=?1 AND Estado='Pagado'";
    if (p.desde)
        pagos += " AND Vencimiento>=?2 AND Vencimiento<?3";
    st = bench::PrepararCrudo(db, pagos.c_str());
    sqlite3_bind_int(st, 1, kEmpleado);
    if (p.desde) {
        sqlite3_bind_text(st, 2, p.desde, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 3, p.hasta, -1, SQLITE_STATIC);
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
        const bool pesetas = sqlite3_column_int(st, 1) == 1;
        const double importe = sqlite3_column_double(st, 0);
        const double euros = pesetas ? std::round(importe) / 166.386 : std::round(importe * 100) / 100;
        r[brv::eeNumPagos] += 1;
        r[brv::eeImportePagos] += std::round(euros * 100) / 100;
    }
    sqlite3_finalize(st);
    return r;
}

// Whether a period's lines are found through the date and employee indexes.
bool UsaIndicesEmpleado(sqlite3* db)
{
    sqlite3_stmt* st = bench::PrepararCrudo(
        db, "EXPLAIN QUERY PLAN SELECT Sum(M.Cantidad) FROM [Lineas Tickets de Venta] AS M WHERE M.Empleado=3 AND "
            "M.Numero IN (SELECT T.Numero FROM [Cabecera Tickets de Venta] AS T WHERE "
            "T.Fecha>='2023-04-01 00:00:00' AND T.Fecha<'2023-07-01 00:00:00')");
    bool empleado = false, fecha = false;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const std::string d = reinterpret_cast<const char*>(sqlite3_column_text(st, 3));
        empleado = empleado || d.find("LTV_EMP (Empleado=? AND Numero=?)") != std::string::npos;
        fecha = fecha || d.find("CTV_FEC (Fecha>? AND Fecha<?)") != std::string::npos;
    }
    sqlite3_finalize(st);
    return empleado && fecha;
}

void BM_EstadisticasEmpleado(benchmark::State& state)
{
    EmpresaEmpleadosBench& e = DatosEmpleados();
    sqlite3* db = bench::AbrirCrudoLectura(e.fichero);
    if (!UsaIndicesEmpleado(db)) {
        state.SkipWithError("a period's lines are not found through the date and employee indexes");
        sqlite3_close(db);
        return;
    }
    // Arg 0: the whole history; 1: the second quarter of 2023.
    const bool trimestre = state.range(0) == 1;
    const PeriodoBench periodo = trimestre ? PeriodoBench{"2023-04-01 00:00:00", "2023-07-01 00:00:00"} : PeriodoBench{};
    brv::FiltroHistorial filtro;
    filtro.codigo = kEmpleado;
    if (trimestre) {
        filtro.desde = QDate(2023, 4, 1);
        filtro.hasta = QDate(2023, 6, 30);
    }
    const brv::AjustesImportes aj = AjustesEmpleadosBench();
    const auto empresas = brv::EmpresasARecorrer(false);
    bench::Proporcion(
        state, bench::Meta{1.5}, [&] { return brv::CalcularEstadisticasEmpleado(aj, empresas, filtro); },
        [&] { return SueloEmpleado(db, periodo); }, 1e-9);
    std::printf("employee statistics (%s) / indexed SQL: %.2f\n", trimestre ? "quarter" : "whole history",
                state.counters["proporcion"].value);
    sqlite3_close(db);
}

BENCHMARK(BM_EstadisticasEmpleado)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
