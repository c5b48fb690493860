// Guards the cost of filling the search dialog's result list against a bare
// floor in the same run ("proporcion" counter, at most 1.5): listing 50,000
// customers (code, name, address, phone, town) through the search's own
// query, its model and a QTableView, against one SQL scan on the raw sqlite3
// C API of the same file into a bare table model under the same QTableView.
// Both sides then show their first screen of rows, and must list every
// customer, the first and the last in code order. Each side is timed in CPU
// time of the thread (bench::Proporcion).

#include "core/AjustesFormato.h"
#include "core/modFormatos.h"
#include "platform/dao/Dao.h"
#include "platform/dao/Interno.h"
#include "ui/modBuscar.h"
#include "Proporcion.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <optional>
#include <vector>

namespace {

constexpr int kClientes = 50000;

struct Banco {
    QTemporaryDir dir;
    QString ruta;
    dao::Database bd;
    sqlite3* crudo = nullptr;

    Banco()
    {
        ruta = dir.filePath(QStringLiteral("01.MDB"));
        bd = dao::Database::CreateDatabase(ruta);
        bd.Execute(QStringLiteral("CREATE TABLE [Clientes] ([Codigo] long, [Razon Social] text(40), [Domicilio] text(40), "
                                  "[Telefono 1] text(17), [Poblacion] text(40), "
                                  "CONSTRAINT [PrimaryKey] PRIMARY KEY ([Codigo]))"));
        bd.Transaccion([this] {
            for (int i = 1; i <= kClientes; ++i)
                bd.Execute(QStringLiteral("INSERT INTO [Clientes] VALUES (?, ?, ?, ?, ?)"),
                           {i, QStringLiteral("Cliente número %1").arg(i), QStringLiteral("Calle Mayor %1").arg(i % 200),
                            QStringLiteral("944%1").arg(i, 6, 10, QLatin1Char('0')),
                            QStringLiteral("Población %1").arg(i % 50)});
        });
        const QByteArray u = ruta.toUtf8();
        sqlite3_open_v2(u.constData(), &crudo, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_create_collation(crudo, "ESPANOL", SQLITE_UTF8, nullptr, [](void*, int na, const void* a, int nb, const void* b) {
            return dao::interno::compararTexto(static_cast<const char*>(a), na, static_cast<const char*>(b), nb);
        });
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

// The floor's model: rows of texts, nothing more.
class ModeloDesnudo : public QAbstractTableModel {
public:
    std::vector<std::array<QString, 5>> filas;
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(filas.size()); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 5; }
    QVariant data(const QModelIndex& i, int rol) const override
    {
        if (rol != Qt::DisplayRole)
            return {};
        return filas[size_t(i.row())][size_t(i.column())];
    }
};

struct Figuras {
    int filas = 0;
    QString primera, ultima;
};

// Shows the first screen of rows, as the dialog does once filled.
void Mostrar(QTableView& vista, QAbstractItemModel* modelo)
{
    vista.setModel(modelo);
    vista.resize(900, 400);
    vista.grab();
}

Figuras LlenarBusqueda(QTableView& vista, brv::ModeloBusqueda& modelo)
{
    brv::CriteriosBusqueda k;
    k.tabla = QStringLiteral("Clientes");
    k.Campo1 = QStringLiteral("Codigo");
    k.Campo2 = QStringLiteral("Razon Social");
    k.modo = brv::ModoBusqueda::Todos;
    const brv::EntradaCatalogo e = brv::EntradaBusqueda(k.tabla, 0, k.Campo1, k.Campo2);
    dao::Database& bd = banco().bd;
    modelo.Preparar(e.columnas, false);
    modelo.Cargar(bd, e, brv::PrepararConsultaBusqueda(bd.TableDefinition(k.tabla), e, k));
    Mostrar(vista, &modelo);
    const int n = modelo.rowCount();
    return {n, modelo.texto(0, 1), modelo.texto(n - 1, 1)};
}

Figuras LlenarDesnudo(QTableView& vista, ModeloDesnudo& modelo)
{
    modelo.filas.clear();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(banco().crudo,
                       "SELECT Codigo, \"Razon Social\", Domicilio, \"Telefono 1\", Poblacion FROM Clientes ORDER BY Codigo",
                       -1, &st, nullptr);
    auto texto = [st](int i) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
    };
    while (sqlite3_step(st) == SQLITE_ROW)
        modelo.filas.push_back({QString::number(sqlite3_column_int(st, 0)), texto(1), texto(2), texto(3), texto(4)});
    sqlite3_finalize(st);
    Mostrar(vista, &modelo);
    const int n = int(modelo.filas.size());
    return {n, modelo.filas.front()[1], modelo.filas.back()[1]};
}

// Both sides must list every customer, the first and the last in code order.
std::vector<double> Cifras(const Figuras& f)
{
    return {double(f.filas), double(f.primera == QStringLiteral("Cliente número 1")),
            double(f.ultima == QStringLiteral("Cliente número %1").arg(kClientes))};
}

void BM_LlenarBusqueda50000Clientes(benchmark::State& estado)
{
    banco();
    // Each side fills a new view and model; the ones filled before go untimed.
    std::optional<QTableView> vistaA, vistaB;
    std::optional<brv::ModeloBusqueda> modeloA;
    std::optional<ModeloDesnudo> modeloB;
    const auto nuevas = [&] {
        vistaA.reset();
        vistaB.reset();
        modeloA.reset();
        modeloB.reset();
        vistaA.emplace();
        vistaB.emplace();
        modeloA.emplace();
        modeloB.emplace();
    };
    bench::Proporcion(
        estado, bench::Meta{1.5}, [&] { return Cifras(LlenarBusqueda(*vistaA, *modeloA)); },
        [&] { return Cifras(LlenarDesnudo(*vistaB, *modeloB)); }, nuevas);
}

} // namespace

BENCHMARK(BM_LlenarBusqueda50000Clientes)->Unit(benchmark::kMillisecond)->MinTime(3.0);
