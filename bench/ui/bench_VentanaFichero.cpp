// Guards the opening of a record window's list: a record window over a
// 50,000-row table, shown on its list, against a bare QTableView over a
// plain model filled by the same scan on the raw sqlite3 C API, in the same
// run ("proporcion" counter): at most 1.5. Both sides must show the same
// number of rows and the same first and last rows. The two sides take turns
// at going first, each timed on the wall clock (the window is shown and its
// events processed), and the ratio goes to the guard (bench::ExigirMeta).

#include "core/ModGlobales.h"
#include "platform/dao/Dao.h"
#include "platform/dao/Interno.h" // the collation, so that the raw connection can read the same table
#include "ui/VentanaFichero.h"
#include "Proporcion.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kFilas = 50000;
const QString kTabla = QStringLiteral("Fichas");

struct Banco {
    QTemporaryDir dir;
    sqlite3* crudo = nullptr;

    Banco()
    {
        qputenv("BRINVALOTO_DATA", dir.path().toUtf8());
        const QString ruta = dir.filePath(QStringLiteral("01.MDB"));
        dao::Database bd = dao::Database::CreateDatabase(ruta);
        bd.Execute(QStringLiteral("CREATE TABLE [Fichas] ([Codigo] long, [Nombre] text(40), [Telefono] text(17), "
                                  "CONSTRAINT [PrimaryKey] PRIMARY KEY ([Codigo]))"));
        bd.Transaccion([&] {
            dao::Recordset rs = bd.OpenRecordset(kTabla, dao::dbOpenTable);
            for (int i = 1; i <= kFilas; ++i) {
                rs.AddNew();
                rs.setValue(QStringLiteral("Codigo"), i);
                rs.setValue(QStringLiteral("Nombre"), QStringLiteral("Cliente número %1").arg(i));
                rs.setValue(QStringLiteral("Telefono"), QStringLiteral("944%1").arg(i, 6, 10, QLatin1Char('0')));
                rs.Update();
            }
            rs.Close();
        });
        brv::FicheroEmpresa = QStringLiteral("01.MDB");
        brv::BaseDatosEmpresaAbierta = bd;

        const QByteArray u = ruta.toUtf8();
        sqlite3_open_v2(u.constData(), &crudo, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_create_collation(crudo, "ESPANOL", SQLITE_UTF8, nullptr, [](void*, int na, const void* a, int nb, const void* b) {
            return dao::interno::compararTexto(static_cast<const char*>(a), na, static_cast<const char*>(b), nb);
        });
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

// The record window of the benchmark: code and name, both in the list.
class Fichas : public brv::VentanaFichero {
public:
    Fichas() : VentanaFichero(descripcion()) { cargar(); }
    static brv::DescripcionFichero descripcion()
    {
        brv::DescripcionFichero d;
        d.tabla = kTabla;
        d.titulo = QStringLiteral("Fichas");
        d.areaPermiso = QStringLiteral("C4");
        d.palabras = brv::PalabrasRegistro::Para(QStringLiteral("cliente"), brv::Genero::Masculino);
        d.campos = {{0, QStringLiteral("Codigo"), QStringLiteral("Código:"), 6, true, true},
                    {1, QStringLiteral("Nombre"), QStringLiteral("Nombre:"), 40, true},
                    {2, QStringLiteral("Telefono"), QStringLiteral("Teléfono:"), 17}};
        d.columnas = {{QStringLiteral("Cod."), QStringLiteral("Codigo"), 800},
                      {QStringLiteral("Nombre"), QStringLiteral("Nombre"), 2100}};
        return d;
    }
};

// The floor: the rows of the same scan as texts, in a plain model.
class ModeloPlano : public QAbstractTableModel {
public:
    std::vector<std::pair<QString, QString>> filas;
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(filas.size()); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& i, int rol) const override
    {
        if (rol != Qt::DisplayRole)
            return {};
        const auto& f = filas[size_t(i.row())];
        return i.column() == 0 ? f.first : f.second;
    }
};

struct Vista {
    int filas = 0;
    QString primera, ultima;
    bool operator==(const Vista&) const = default;
};

Vista abrirVentana()
{
    Fichas v;
    v.show();
    QApplication::processEvents();
    const brv::ModeloListaFichero& m = v.modeloLista();
    return {m.rowCount(), m.texto(0, 1), m.texto(m.rowCount() - 1, 1)};
}

Vista abrirCrudo()
{
    ModeloPlano modelo;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(banco().crudo, "SELECT Codigo, Nombre FROM Fichas ORDER BY Codigo", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        modelo.filas.emplace_back(QString::number(sqlite3_column_int(st, 0)),
                                  QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
                                                    sqlite3_column_bytes(st, 1)));
    sqlite3_finalize(st);
    QTableView vista;
    vista.setModel(&modelo);
    vista.show();
    QApplication::processEvents();
    return {modelo.rowCount(), modelo.filas.front().second, modelo.filas.back().second};
}

using Reloj = std::chrono::steady_clock;

void BM_AbrirListaFichero50000(benchmark::State& estado)
{
    banco();
    // Fonts, styles and the file's pages are loaded once, outside the figures.
    abrirVentana();
    abrirCrudo();
    double tNuestro = 0, tCrudo = 0;
    bool ventanaPrimero = true;
    for (auto _ : estado) {
        // The two sides take turns at going first, so neither gains from the other's warm caches.
        Vista nuestra, cruda;
        double dNuestro = 0, dCrudo = 0;
        for (int lado = 0; lado < 2; ++lado) {
            const bool ventana = (lado == 0) == ventanaPrimero;
            const auto t0 = Reloj::now();
            (ventana ? nuestra : cruda) = ventana ? abrirVentana() : abrirCrudo();
            (ventana ? dNuestro : dCrudo) = std::chrono::duration<double>(Reloj::now() - t0).count();
        }
        ventanaPrimero = !ventanaPrimero;
        if (!(nuestra == cruda) || nuestra.filas != kFilas) {
            estado.SkipWithError("the window and the floor show different rows");
            return;
        }
        tNuestro += dNuestro;
        tCrudo += dCrudo;
    }
    estado.counters["ventana_ms"] = 1000.0 * tNuestro / double(estado.iterations());
    estado.counters["qtableview_ms"] = 1000.0 * tCrudo / double(estado.iterations());
    bench::ExigirMeta(estado, tNuestro / tCrudo, 1.5);
}
BENCHMARK(BM_AbrirListaFichero50000)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
