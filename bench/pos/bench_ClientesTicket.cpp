// Guards the cost of the point of sale's customer picker over a large
// customer file ("proporcion" counter, at most 1.5, like the other lists):
// loading 50,000 customers into its list and narrowing it twice as the
// cashier types (two words of a name, then part of a code), against a bare
// floor in the same iteration: one scan on the raw sqlite3 C API into a
// vector of "code - name" texts, narrowed with plain case-insensitive Qt
// searches. Both sides must count the same customers and the same rows after
// each search.

#include "platform/dao/Dao.h"
#include "platform/dao/Interno.h"
#include "pos/ClientesTicket.h"
#include "Proporcion.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int kClientes = 50000;
const QString kBusquedas[] = {QStringLiteral("BEGOÑA ruiz"), QStringLiteral("4999")};

struct BancoClientes {
    QTemporaryDir dir;
    dao::Database bd;
    sqlite3* crudo = nullptr;

    BancoClientes()
    {
        const QString ruta = dir.filePath(QStringLiteral("01.MDB"));
        bd = dao::Database::CreateDatabase(ruta);
        bd.Execute(QStringLiteral("CREATE TABLE [Clientes] ([Codigo] long, [Razon Social] text(40), "
                                  "CONSTRAINT [PrimaryKey] PRIMARY KEY ([Codigo]))"));
        bd.Transaccion([this] {
            for (int i = 1; i <= kClientes; ++i)
                bd.Execute(QStringLiteral("INSERT INTO [Clientes] VALUES (?, ?)"),
                           {i, i == 43210 ? QStringLiteral("Begoña Ibáñez Ruiz") : QStringLiteral("Cliente número %1").arg(i)});
        });
        const QByteArray u = ruta.toUtf8();
        sqlite3_open_v2(u.constData(), &crudo, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_create_collation(crudo, "ESPANOL", SQLITE_UTF8, nullptr, [](void*, int na, const void* a, int nb, const void* b) {
            return dao::interno::compararTexto(static_cast<const char*>(a), na, static_cast<const char*>(b), nb);
        });
    }
    ~BancoClientes()
    {
        sqlite3_close_v2(crudo);
        bd.Close();
    }
};

BancoClientes& banco()
{
    static BancoClientes b;
    return b;
}

std::vector<double> Picker()
{
    brv::ModeloClientesTicket modelo;
    modelo.Cargar(banco().bd);
    std::vector<double> cifras{double(modelo.Total())};
    for (const QString& texto : kBusquedas) {
        modelo.Filtrar(texto);
        cifras.push_back(modelo.rowCount());
    }
    return cifras;
}

std::vector<double> Suelo()
{
    std::vector<QString> entradas;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(banco().crudo, "SELECT Codigo, \"Razon Social\" FROM Clientes ORDER BY Codigo", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        entradas.push_back(QString::number(sqlite3_column_int(st, 0)) + QStringLiteral(" - ") +
                           QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
                                             sqlite3_column_bytes(st, 1)));
    sqlite3_finalize(st);
    std::vector<double> cifras{double(entradas.size())};
    for (const QString& texto : kBusquedas) {
        const QStringList palabras = texto.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        cifras.push_back(double(std::count_if(entradas.begin(), entradas.end(), [&](const QString& e) {
            return std::all_of(palabras.begin(), palabras.end(),
                               [&](const QString& p) { return e.contains(p, Qt::CaseInsensitive); });
        })));
    }
    return cifras;
}

void BM_ClientesTicket50000(benchmark::State& estado)
{
    banco();
    bench::Proporcion(estado, bench::Meta{1.5}, Picker, Suelo, [] {});
}

} // namespace

BENCHMARK(BM_ClientesTicket50000)->Unit(benchmark::kMillisecond)->MinTime(3.0);
