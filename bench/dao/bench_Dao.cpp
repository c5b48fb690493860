// Guards the cost of the database layer against the raw sqlite3 C API on the
// same file in the same run ("proporcion" counters), both sides in every
// iteration and checked to compute the same figures:
// - walking a 50,000-row dynaset (MoveLast, MoveFirst, then every row) reading
//   5 fields per row with the typed reads a list uses, one of them a date,
//   into the same Qt values (text as QString, the date made without a
//   time-zone look-up), with TZ unset as on a desktop: at most 1.5;
// The raw connection is set up as the layer sets up its own (WAL, the same
// page cache), so that each ratio is the cost of the layer alone.
// - 10,000 equality seeks through a table-type recordset: at most 1.5;
// - adding 10,000 rows with AddNew/Update in one transaction: at most 2.

#include "platform/dao/Dao.h"
#include "platform/dao/Interno.h" // the collation, so that the raw connection can read the same table
#include "Proporcion.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <ctime>
#include <random>
#include <vector>
#include "Principal.h"

namespace {

constexpr int kFilas = 50000;
constexpr int kBusquedas = 10000;
constexpr int kAltas = 10000;

struct Banco {
    QTemporaryDir dir;
    QString ruta;
    dao::Database bd;
    sqlite3* crudo = nullptr;
    std::vector<int> claves;

    Banco()
    {
        ruta = dir.filePath(QStringLiteral("bench.mdb"));
        bd = dao::Database::CreateDatabase(ruta);
        for (const char* t : {"Articulos", "Nuevos"}) {
            bd.Execute(QStringLiteral("CREATE TABLE [%1] ([Codigo] long, [Nombre] text(50), [Precio] double, [Alta] datetime, "
                                      "[Activo] yesno, [Stock] double, [Familia] text(10), "
                                      "CONSTRAINT [PrimaryKey] PRIMARY KEY ([Codigo]))")
                           .arg(QLatin1String(t)));
            bd.Execute(QStringLiteral("CREATE INDEX [Nombre] ON [%1] ([Nombre])").arg(QLatin1String(t)));
        }
        bd.BeginTrans();
        dao::Recordset rs = bd.OpenRecordset(QStringLiteral("Articulos"), dao::dbOpenTable);
        const QDateTime base(QDate(2020, 1, 1), QTime(9, 0));
        for (int i = 1; i <= kFilas; ++i) {
            rs.AddNew();
            rs.setValue(QStringLiteral("Codigo"), i);
            rs.setValue(QStringLiteral("Nombre"), QStringLiteral("Artículo número %1").arg(i));
            rs.setValue(QStringLiteral("Precio"), i * 0.37);
            rs.setValue(QStringLiteral("Alta"), base.addSecs(i * 600));
            rs.setValue(QStringLiteral("Activo"), i % 3 != 0);
            rs.setValue(QStringLiteral("Stock"), i % 17);
            rs.setValue(QStringLiteral("Familia"), QStringLiteral("F%1").arg(i % 40));
            rs.Update();
        }
        rs.Close();
        bd.CommitTrans();

        const QByteArray u = ruta.toUtf8();
        sqlite3_open_v2(u.constData(), &crudo, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_create_collation(crudo, "ESPANOL", SQLITE_UTF8, nullptr, [](void*, int na, const void* a, int nb, const void* b) {
            return dao::interno::compararTexto(static_cast<const char*>(a), na, static_cast<const char*>(b), nb);
        });
        // Set up as the layer sets up its own connection, page cache included,
        // so that the ratio is the cost of the layer and not of a smaller cache.
        sqlite3_exec(crudo, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA cache_size=-16384;", nullptr,
                     nullptr, nullptr);

        std::mt19937 azar(20240305);
        std::uniform_int_distribution<int> d(1, kFilas);
        for (int i = 0; i < kBusquedas; ++i)
            claves.push_back(d(azar));
    }
    ~Banco()
    {
        sqlite3_close_v2(crudo);
        bd.Close();
    }
};

Banco& banco()
{
    static Banco b;
    return b;
}

QString textoCrudo(sqlite3_stmt* st, int i)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
}

// The date column as a program would read it from the raw API: digits to a
// QDateTime with no zone to look up.
QDateTime fechaCruda(sqlite3_stmt* st, int i)
{
    const char* s = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    auto n = [s](int desde, int cifras) {
        int v = 0;
        for (int k = desde; k < desde + cifras; ++k)
            v = v * 10 + (s[k] - '0');
        return v;
    };
    return QDateTime(QDate(n(0, 4), n(5, 2), n(8, 2)), QTime(n(11, 2), n(14, 2), n(17, 2)), Qt::UTC);
}

// ---- walk
double recorrerDao()
{
    double suma = 0;
    dao::Recordset rs = banco().bd.OpenRecordset(QStringLiteral("SELECT * FROM [Articulos]"));
    rs.MoveLast();
    rs.MoveFirst();
    for (; !rs.Eof(); rs.MoveNext()) {
        suma += rs.entero(QStringLiteral("Codigo"));
        suma += rs.texto(QStringLiteral("Nombre")).size();
        suma += rs.doble(QStringLiteral("Precio"));
        const QDateTime alta = rs.fecha(QStringLiteral("Alta"));
        suma += alta.date().day() + alta.time().minute();
        suma += rs.siNo(QStringLiteral("Activo")) ? 1 : 0;
    }
    return suma;
}

double recorrerCrudo()
{
    double suma = 0;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(banco().crudo, "SELECT * FROM Articulos", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        suma += sqlite3_column_int(st, 0);
        suma += textoCrudo(st, 1).size();
        suma += sqlite3_column_double(st, 2);
        const QDateTime alta = fechaCruda(st, 3);
        suma += alta.date().day() + alta.time().minute();
        suma += sqlite3_column_int(st, 4) != 0 ? 1 : 0;
    }
    sqlite3_finalize(st);
    return suma;
}

// ---- seek
double buscarDao()
{
    double suma = 0;
    dao::Recordset rs = banco().bd.OpenRecordset(QStringLiteral("Articulos"), dao::dbOpenTable);
    rs.setIndex(0);
    for (int k : banco().claves) {
        rs.Seek(QStringLiteral("="), QVariant(k));
        if (!rs.NoMatch())
            suma += rs(QStringLiteral("Nombre")).toString().size();
    }
    return suma;
}

double buscarCrudo()
{
    double suma = 0;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(banco().crudo, "SELECT * FROM Articulos WHERE Codigo=?1", -1, &st, nullptr);
    for (int k : banco().claves) {
        sqlite3_bind_int(st, 1, k);
        if (sqlite3_step(st) == SQLITE_ROW)
            suma += textoCrudo(st, 1).size();
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    return suma;
}

// ---- adds
void vaciarNuevos()
{
    banco().bd.Execute(QStringLiteral("DELETE FROM [Nuevos]"));
}

// What the rows added hold, read past the layer: their count and sums of every column.
double sumaNuevos()
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(banco().crudo,
                       "SELECT count(*) + total(Codigo) + total(length(Nombre)) + total(Precio) + "
                       "total(length(Alta)) + total(Activo) FROM Nuevos",
                       -1, &st, nullptr);
    double r = -1;
    if (sqlite3_step(st) == SQLITE_ROW)
        r = sqlite3_column_double(st, 0);
    sqlite3_finalize(st);
    return r;
}

double anadirDao()
{
    dao::Database& bd = banco().bd;
    const QDateTime base(QDate(2024, 1, 1), QTime(9, 0));
    bd.BeginTrans();
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("Nuevos"), dao::dbOpenTable);
    for (int i = 1; i <= kAltas; ++i) {
        rs.AddNew();
        rs.setValue(QStringLiteral("Codigo"), i);
        rs.setValue(QStringLiteral("Nombre"), QStringLiteral("Nuevo %1").arg(i));
        rs.setValue(QStringLiteral("Precio"), i * 1.5);
        rs.setValue(QStringLiteral("Alta"), base);
        rs.setValue(QStringLiteral("Activo"), true);
        rs.Update();
    }
    rs.Close();
    bd.CommitTrans();
    return sumaNuevos();
}

double anadirCrudo()
{
    sqlite3* db = banco().crudo;
    const QDateTime base(QDate(2024, 1, 1), QTime(9, 0));
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO Nuevos(Codigo,Nombre,Precio,Alta,Activo) VALUES(?1,?2,?3,?4,?5)", -1, &st, nullptr);
    for (int i = 1; i <= kAltas; ++i) {
        const QByteArray nombre = QStringLiteral("Nuevo %1").arg(i).toUtf8();
        const QByteArray alta = base.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        sqlite3_bind_int(st, 1, i);
        sqlite3_bind_text(st, 2, nombre.constData(), int(nombre.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 3, i * 1.5);
        sqlite3_bind_text(st, 4, alta.constData(), int(alta.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 5, -1);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    return sumaNuevos();
}

std::vector<double> cifra(double v) { return {v}; }

void BM_RecorrerDynaset50000(benchmark::State& estado)
{
    banco();
    bench::Proporcion(estado, bench::Meta{1.5}, [] { return cifra(recorrerDao()); }, [] { return cifra(recorrerCrudo()); });
}

void BM_Seek10000(benchmark::State& estado)
{
    banco();
    bench::Proporcion(estado, bench::Meta{1.5}, [] { return cifra(buscarDao()); }, [] { return cifra(buscarCrudo()); });
}

void BM_AddNew10000EnUnaTransaccion(benchmark::State& estado)
{
    banco();
    bench::Proporcion(estado, bench::Meta{2}, [] { return cifra(anadirDao()); }, [] { return cifra(anadirCrudo()); }, vaciarNuevos);
}

} // namespace

BENCHMARK(BM_RecorrerDynaset50000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Seek10000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_AddNew10000EnUnaTransaccion)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv)
{
    // A desktop session leaves TZ unset: the C library then checks the
    // system's zone file whenever a local time is worked out.
    unsetenv("TZ");
    tzset();
    benchmark::Initialize(&argc, argv);
    const int estado = bench::EjecutarBenchmarks();
    return estado;
}
