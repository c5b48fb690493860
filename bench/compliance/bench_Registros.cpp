// Guards the cost of the ticket-operation log and of its list against the
// raw sqlite3 C API on the same company file in the same run ("proporcion"):
// - 200 log rows written one by one, each committed on its own, as the
//   ticket screen writes them (one handle taken per write on the connection
//   the program holds): at most 2, so a write costs about its insert. Timed
//   on the wall clock, since each side waits for the disk once per row and
//   that wait is part of what a write costs (it makes the ratio noisy);
// - the list of 20,000 log rows of a month read and laid out as the window
//   shows them (dates, names, amounts formatted): at most 25 times a bare
//   read of the same rows, each side timed in CPU time of the thread
//   (bench::Proporcion).
// Both sides of each pair must reach the same figures (rows written, rows
// and sum read).

#include "compliance/HistoricosListas.h"
#include "compliance/ModControlLog.h"
#include "core/ModGlobales.h"
#include "core/Reloj.h"
#include "platform/dao/Dao.h"
#include "platform/dao/Interno.h"
#include "schema/Esquema.h"
#include "schema/Pasos.h"
#include "Proporcion.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kEscrituras = 200;
constexpr int kFilasLista = 20000;

struct Banco {
    QTemporaryDir dir;
    sqlite3* crudo = nullptr;

    Banco()
    {
        qputenv("BRINVALOTO_DATA", dir.path().toUtf8());
        {
            dao::Database bd = dao::Database::CreateDatabase(QStringLiteral("01.MDB"));
            brv::esquema::CrearTablas(bd, brv::esquema::TablasEmpresa());
            bd.Close();
        }
        brv::FicheroEmpresa = QStringLiteral("01.MDB");
        brv::BaseDatosEmpresaAbierta = dao::Database::OpenDatabase(brv::FicheroEmpresa);
        brv::crearBaseHistoricoLog();
        brv::MonedaPrincipal = 2;
        brv::FijarReloj(QDateTime(QDate(2024, 3, 15), QTime(10, 30)));
        // The rows of the list, in February; the writes go to March.
        dao::Database& bd = brv::BaseDatosEmpresaAbierta;
        bd.Transaccion([&] {
            for (int i = 0; i < kFilasLista; ++i)
                bd.Execute(QStringLiteral("INSERT INTO Logusuarios (fecha, Hora, Operacion, Camarero, Ticket, Referencia, "
                                          "Descripcion, Cantidad, pvp, Modificado, Total) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           {QDateTime(QDate(2024, 2, 1 + i % 29), QTime(0, 0)),
                            QDateTime(QDate(1899, 12, 30), QTime(9 + i % 10, i % 60)), 1 + i % 5, 1 + i % 7,
                            2400000 + i, QStringLiteral("REF%1").arg(i % 300), QStringLiteral("Servicio %1").arg(i),
                            1.0, 12.5, 9.0, 3.5});
            for (int e = 1; e <= 7; ++e)
                bd.Execute(QStringLiteral("INSERT INTO Empleados (Codigo, Nombre) VALUES (?, ?)"),
                           {e, QStringLiteral("Empleado %1").arg(e)});
        });

        const QByteArray ruta = bd.Name().toUtf8();
        sqlite3_open_v2(ruta.constData(), &crudo, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_create_collation(crudo, "ESPANOL", SQLITE_UTF8, nullptr,
                                 [](void*, int na, const void* a, int nb, const void* b) {
                                     return dao::interno::compararTexto(static_cast<const char*>(a), na,
                                                                        static_cast<const char*>(b), nb);
                                 });
        sqlite3_exec(crudo, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA busy_timeout=5000;", nullptr,
                     nullptr, nullptr);
    }
    ~Banco()
    {
        sqlite3_close_v2(crudo);
        brv::BaseDatosEmpresaAbierta.Close();
    }
};

Banco& banco()
{
    static Banco b;
    return b;
}

long contarLog()
{
    return brv::BaseDatosEmpresaAbierta.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM Logusuarios")).value(0).toInt();
}

// ---- writes
void escribirNuestro()
{
    for (int i = 0; i < kEscrituras; ++i)
        brv::registrarLogTicket(*brv::LogPrecioCambiado(3, 2400000 + i, QStringLiteral("TINTE"),
                                                        QStringLiteral("Tinte rubio"), 2, 12, 9));
}

void escribirCrudo()
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(banco().crudo,
                       "INSERT INTO Logusuarios (fecha, Hora, Operacion, Camarero, Ticket, Referencia, Descripcion, "
                       "Cantidad, pvp, Modificado, Total) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)",
                       -1, &st, nullptr);
    for (int i = 0; i < kEscrituras; ++i) {
        sqlite3_bind_text(st, 1, "2024-03-15 00:00:00", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, "1899-12-30 10:30:00", -1, SQLITE_STATIC);
        sqlite3_bind_int(st, 3, 4);
        sqlite3_bind_int(st, 4, 3);
        sqlite3_bind_int(st, 5, 2400000 + i);
        sqlite3_bind_text(st, 6, "TINTE", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 7, "Tinte rubio", -1, SQLITE_STATIC);
        sqlite3_bind_double(st, 8, 2);
        sqlite3_bind_double(st, 9, 12);
        sqlite3_bind_double(st, 10, 9);
        sqlite3_bind_double(st, 11, 6);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}

// ---- the list
struct Lectura {
    long filas = 0;
    double suma = 0;
};

Lectura listaNuestra()
{
    brv::FiltroHistorico f;
    f.desde = QDate(2024, 2, 1);
    f.hasta = QDate(2024, 2, 29);
    const brv::ResultadoHistorico r =
        brv::CargarHistorico(brv::BaseDatosEmpresaAbierta, brv::ClaseHistorico::LogTickets, f);
    return {long(r.lista.filas.size()) - 2, r.suma.value_or(0)};
}

Lectura listaCruda()
{
    Lectura l;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(banco().crudo,
                       "SELECT * FROM Logusuarios WHERE fecha >= '2024-02-01 00:00:00' AND fecha < '2024-03-01 00:00:00' "
                       "ORDER BY Ticket, fecha, Hora",
                       -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++l.filas;
        l.suma += sqlite3_column_double(st, 11);
    }
    sqlite3_finalize(st);
    return l;
}

using Reloj = std::chrono::steady_clock;

void BM_Registrar200FilasDeLog(benchmark::State& estado)
{
    banco();
    double tNuestro = 0, tCrudo = 0;
    for (auto _ : estado) {
        const long antes = contarLog();
        const auto t0 = Reloj::now();
        escribirNuestro();
        const auto t1 = Reloj::now();
        const long medio = contarLog();
        const auto t2 = Reloj::now();
        escribirCrudo();
        const auto t3 = Reloj::now();
        if (medio - antes != kEscrituras || contarLog() - medio != kEscrituras)
            estado.SkipWithError("the two sides did not write the same rows");
        tNuestro += std::chrono::duration<double>(t1 - t0).count();
        tCrudo += std::chrono::duration<double>(t3 - t2).count();
    }
    estado.counters["nuestro_ms"] = 1000.0 * tNuestro / double(estado.iterations());
    estado.counters["sqlite_ms"] = 1000.0 * tCrudo / double(estado.iterations());
    bench::ExigirMeta(estado, tNuestro / tCrudo, 2);
}

void BM_ListaDeLog20000Filas(benchmark::State& estado)
{
    banco();
    const auto cifras = [](const Lectura& l) { return std::vector<double>{double(l.filas), l.suma}; };
    bench::Proporcion(
        estado, bench::Meta{25},
        [&] {
            const Lectura l = listaNuestra();
            if (l.filas != kFilasLista)
                throw std::runtime_error("the list did not read the month's rows");
            return cifras(l);
        },
        [&] { return cifras(listaCruda()); }, 1e-9);
}

BENCHMARK(BM_Registrar200FilasDeLog)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ListaDeLog20000Filas)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
