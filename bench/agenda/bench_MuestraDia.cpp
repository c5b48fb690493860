// Guards the cost of showing a day of the appointment book ("proporcion"
// counter), goal 1.5: the day grid of 20 employees by 57 slots filled from
// an agenda holding a year of appointments (153,300 rows: 21 of the 57 slots
// of every employee, every day) with the day's tasks, as the agenda window's
// muestra_dia fills its model, against a floor in the same iteration: the
// same day read by the store's index on the raw sqlite3 C API into a bare
// model of plain rows. Each iteration shows another day. Both sides must
// find the same appointments and tasks with the same texts.

#include "CrudoSqlite.h"
#include "Principal.h"
#include "Proporcion.h"
#include "agenda/ModeloDiaAgenda.h"
#include "agenda/modAgenda.h"
#include "ModeloSuelo.h"
#include "schema/Esquema.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kEmpleados = 20;
constexpr int kHuecos = 57;
constexpr int kCitasPorDia = 21;
constexpr int kDias = 365;
const QDate kPrimerDia(2024, 1, 1);

struct BancoAgenda {
    QTemporaryDir dir;
    dao::Database agenda;
    sqlite3* crudo = nullptr;
    sqlite3_stmt* citas = nullptr;
    sqlite3_stmt* tareas = nullptr;
    std::vector<brv::EmpleadoAgenda> empleados;
    QStringList huecos;

    BancoAgenda()
    {
        const QString ruta = dir.filePath(QStringLiteral("AGENDA.MDB"));
        dao::Database::CrearCompleta(ruta, QString(), [](dao::Database& bd) {
            brv::esquema::CrearTablas(bd, brv::esquema::TablasAgenda());
        });
        // Filled on the raw connection: 21 slots of every employee, every day,
        // spread over the day (13 and 57 share no divisor), and three tasks a day.
        sqlite3* db = bench::AbrirCrudoEscritura(ruta);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* cita = bench::PrepararCrudo(
            db, "INSERT INTO \"Agenda\" (\"Fecha\", \"Empleado\", \"Linea\", \"Texto\") VALUES (?, ?, ?, ?)");
        sqlite3_stmt* tarea =
            bench::PrepararCrudo(db, "INSERT INTO \"Tareas\" (\"Fecha\", \"Linea\", \"Texto\") VALUES (?, ?, ?)");
        for (int d = 0; d < kDias; ++d) {
            const QString fecha = diaIso(d);
            for (int e = 1; e <= kEmpleados; ++e)
                for (int l = 1; l <= kHuecos; ++l) {
                    if ((d * 31 + e * 17 + l * 13) % kHuecos >= kCitasPorDia)
                        continue;
                    bench::TextoCrudo(cita, 1, fecha);
                    sqlite3_bind_int(cita, 2, e);
                    sqlite3_bind_int(cita, 3, l);
                    bench::TextoCrudo(cita, 4,
                                      QStringLiteral("Servicio %1\nCliente %2\nNotas del día %3").arg(l).arg(e * 1000 + d).arg(d));
                    bench::PasoCrudo(cita);
                }
            for (int t = 0; t < 3; ++t) {
                bench::TextoCrudo(tarea, 1, fecha);
                sqlite3_bind_int(tarea, 2, t);
                bench::TextoCrudo(tarea, 3, QStringLiteral("Tarea %1 del día %2").arg(t).arg(d));
                bench::PasoCrudo(tarea);
            }
        }
        sqlite3_finalize(cita);
        sqlite3_finalize(tarea);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);

        agenda = dao::Database::OpenDatabase(ruta);
        crudo = bench::AbrirCrudoLectura(ruta);
        citas = bench::PrepararCrudo(crudo, "SELECT \"Empleado\", \"Linea\", \"Texto\" FROM \"Agenda\" "
                                            "WHERE \"Fecha\" >= ? AND \"Fecha\" < ?");
        tareas = bench::PrepararCrudo(crudo, "SELECT \"Texto\" FROM \"Tareas\" WHERE \"Fecha\" >= ? AND \"Fecha\" < ? "
                                             "ORDER BY \"Linea\"");
        for (int e = 1; e <= kEmpleados; ++e)
            empleados.push_back({e, QStringLiteral("%1 - EMPLEADO %1").arg(e)});
        huecos = brv::EtiquetasHuecos(brv::HorasAgenda{});
    }
    ~BancoAgenda()
    {
        sqlite3_finalize(citas);
        sqlite3_finalize(tareas);
        sqlite3_close(crudo);
        agenda.Close();
    }
    static QString diaIso(int d) { return kPrimerDia.addDays(d).toString(QStringLiteral("yyyy-MM-dd 00:00:00")); }
};

BancoAgenda& banco()
{
    static BancoAgenda b;
    return b;
}

int diaActual = 0;

// The figures both sides give: appointments, characters of their texts, tasks.
std::vector<double> MuestraDia(brv::ModeloDiaAgenda& modelo)
{
    // Another day each iteration; the floor then reads the same one.
    diaActual = (diaActual + 1) % kDias;
    const QDate dia = kPrimerDia.addDays(diaActual);
    const std::vector<brv::CitaGuardada> fuera = modelo.mostrarDia(banco().agenda, dia);
    const QStringList tareas = brv::LeerTareasDia(banco().agenda, dia);
    double citas = 0, letras = 0;
    for (int c = 0; c < modelo.columnas(); ++c)
        for (int f = 0; f < modelo.filas(); ++f) {
            const QString& t = modelo.texto(f, c);
            if (!t.isEmpty()) {
                ++citas;
                letras += double(t.size());
            }
        }
    return {citas, letras, double(tareas.size()), double(fuera.size())};
}

struct FilaSuelo {
    int empleado;
    int linea;
    QString texto;
};

std::vector<double> Suelo(bench::ModeloSuelo<FilaSuelo, kEmpleados>& modelo, QStringList& tareas)
{
    BancoAgenda& b = banco();
    const QString desde = BancoAgenda::diaIso(diaActual), hasta = BancoAgenda::diaIso(diaActual + 1);
    std::vector<FilaSuelo> filas;
    double letras = 0;
    sqlite3_reset(b.citas);
    bench::TextoCrudo(b.citas, 1, desde);
    bench::TextoCrudo(b.citas, 2, hasta);
    while (sqlite3_step(b.citas) == SQLITE_ROW) {
        FilaSuelo f{sqlite3_column_int(b.citas, 0), sqlite3_column_int(b.citas, 1),
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(b.citas, 2)),
                                      sqlite3_column_bytes(b.citas, 2))};
        letras += double(f.texto.size());
        filas.push_back(std::move(f));
    }
    const double citas = double(filas.size());
    modelo.poner(std::move(filas));
    tareas.clear();
    sqlite3_reset(b.tareas);
    bench::TextoCrudo(b.tareas, 1, desde);
    bench::TextoCrudo(b.tareas, 2, hasta);
    while (sqlite3_step(b.tareas) == SQLITE_ROW)
        tareas << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(b.tareas, 0)),
                                    sqlite3_column_bytes(b.tareas, 0));
    return {citas, letras, double(tareas.size()), 0};
}

void BM_MuestraDia20x57(benchmark::State& estado)
{
    BancoAgenda& b = banco();
    brv::ModeloDiaAgenda modelo;
    modelo.fijarEmpleados(b.empleados);
    modelo.fijarHuecos(b.huecos);
    bench::ModeloSuelo<FilaSuelo, kEmpleados> suelo;
    QStringList tareasSuelo;
    // Both sides once before timing: statements prepared, pages in memory.
    MuestraDia(modelo);
    Suelo(suelo, tareasSuelo);
    bench::Proporcion(
        estado, bench::Meta{1.5}, [&] { return MuestraDia(modelo); }, [&] { return Suelo(suelo, tareasSuelo); },
        [] {}, 0);
    estado.counters["citas_dia"] = double(kEmpleados * kCitasPorDia);
}

} // namespace

BENCHMARK(BM_MuestraDia20x57)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    return bench::EjecutarBenchmarks();
}
