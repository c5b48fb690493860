// Guards: filling the article list page with 50,000 articles (one joined scan
// of the articles with their families and tax types, each row's price 1 with
// VAT computed, the model set on a table view) takes at most 1.5 times as long
// as the same scan by a prepared statement on raw sqlite3 into plain rows
// under a bare QTableView, in the same iteration. Both sides must give the
// same figures: rows, families found, and the sums of stock and of price 1
// with VAT.

#include "CrudoSqlite.h"
#include "ModeloSuelo.h"
#include "Proporcion.h"
#include "core/ModGlobales.h"
#include "masters/ListaArticulos.h"
#include "masters/modArticulos.h"
#include "platform/dao/Interno.h"
#include "schema/Esquema.h"

#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kArticulos = 50000;

// Builds the company file once in a temporary folder that lasts as long as this object.
// BRINVALOTO_DATA is pointed at the folder before the database is created in it.
struct EmpresaLista {
    QTemporaryDir carpeta;
    QString fichero;
    EmpresaLista()
    {
        qputenv("BRINVALOTO_DATA", carpeta.path().toUtf8());
        fichero = carpeta.filePath(QStringLiteral("01.MDB"));
        dao::Database bd = dao::Database::CreateDatabase(fichero);
        brv::esquema::CrearTablas(bd, brv::esquema::TablasEmpresa());
        // One transaction for all the inserts; otherwise each of the 50,000 articles would be
        // committed on its own.
        bd.Transaccion([&] {
            for (int t = 1; t <= 3; ++t)
                bd.Execute(QStringLiteral("INSERT INTO [Tipos de Impuestos] ([Codigo],[Nombre],[IVA]) VALUES (?,?,?)"),
                           {t, QStringLiteral("Tipo %1").arg(t), t * 7});
            for (int f = 1; f <= 40; ++f)
                bd.Execute(QStringLiteral("INSERT INTO [Familias] ([Codigo],[Nombre]) VALUES (?,?)"),
                           {f, QStringLiteral("Familia %1").arg(f)});
            // The remainders leave gaps on purpose of the joins: families 0 and 41 to 44 and tax
            // type 0 have no row of their own. Of 50,000 articles, 1,111 full rounds of 45 give 40
            // matches each and the last five match too, so 44,445 have a family. As 7919 shares no
            // factor with 50,000, the descriptions are all different but out of step with the
            // references.
            for (int n = 1; n <= kArticulos; ++n)
                bd.Execute(QStringLiteral("INSERT INTO [Articulos] ([Referencia],[Descripcion],[Familia],"
                                          "[Tipo Impuesto],[Stock],[Ultimo Precio Compra],[PVP 1]) "
                                          "VALUES (?,?,?,?,?,?,?)"),
                           {QStringLiteral("%1").arg(n, 7, 10, QLatin1Char('0')),
                            QStringLiteral("Articulo %1").arg(n * 7919 % kArticulos), n % 45, n % 4, n % 13,
                            (n % 100) / 4.0, (n % 250) / 2.0});
        });
        bd.Close();
        brv::MonedaPrincipal = 2;
        brv::NumDecimalesEuros = 2;
    }
};

EmpresaLista& Datos()
{
    // Built on the first call and kept until exit, so a repeated run reuses the same articles.
    static EmpresaLista e;
    return e;
}

// The floor's rows: the scan's values as they come, and the price with VAT.
struct FilaSuelo {
    QString referencia, descripcion, nombreFamilia;
    qint32 familia;
    bool familiaExiste;
    double stock, ultimo, conIva;
};

// Adds up rows through a callable, so one routine serves both models. Whatever the callable
// returns needs the fields familiaExiste, stock and conIva.
std::vector<double> Cifras(int filas, auto&& fila)
{
    double familias = 0, stock = 0, conIva = 0;
    for (int i = 0; i < filas; ++i) {
        // The callables return by value; the const reference keeps that temporary alive for the
        // whole pass.
        const auto& f = fila(i);
        familias += f.familiaExiste ? 1 : 0;
        stock += f.stock;
        conIva += f.conIva;
    }
    return {double(filas), familias, stock, conIva};
}

void BM_ListaArticulos(benchmark::State& estado)
{
    EmpresaLista& datos = Datos();
    dao::Database bd = dao::Database::OpenDatabase(datos.fichero);
    sqlite3* crudo = nullptr;
    sqlite3_open_v2(datos.fichero.toUtf8().constData(), &crudo, SQLITE_OPEN_READONLY, nullptr);
    // Registered before the query is prepared, because sqlite refuses to prepare a statement
    // needing a collation the connection lacks. The texts come with byte lengths and no guaranteed
    // terminator, so both lengths are passed on.
    sqlite3_create_collation(crudo, "ESPANOL", SQLITE_UTF8, nullptr,
                             [](void*, int na, const void* a, int nb, const void* b) {
                                 return dao::interno::compararTexto(static_cast<const char*>(a), na,
                                                                    static_cast<const char*>(b), nb);
                             });
    sqlite3_stmt* st = nullptr;
    // The floor runs the list's own SQL, with the same false argument that the load below
    // receives.
    if (sqlite3_prepare_v2(crudo, brv::ConsultaListaArticulos(false).toUtf8().constData(), -1, &st, nullptr)
        != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(crudo));
        std::abort();
    }

    sqlite3_stmt* cuenta = nullptr;
    sqlite3_prepare_v2(crudo, "SELECT Count(*) FROM [Articulos]", -1, &cuenta, nullptr);

    brv::ModeloListaArticulos nuestro;
    QTableView vistaNuestra;
    // Each model is attached to its view before the timing, so filling it includes what the view
    // does in response.
    vistaNuestra.setModel(&nuestro);
    bench::ModeloSuelo<FilaSuelo, 6> suelo;
    QTableView vistaSuelo;
    vistaSuelo.setModel(&suelo);

    // Copies the column's text, since sqlite's buffer lasts only until the next step or reset; a
    // NULL column gives an empty string.
    auto texto = [&](int c) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
    };
    // Both sides only read the database, so the preparation passed last is empty.
    bench::Proporcion(
        estado, bench::Meta{1.5},
        [&] {
            nuestro.CargarListaArticulos(bd, false);
            return Cifras(nuestro.rowCount(), [&](int i) {
                struct {
                    bool familiaExiste;
                    double stock, conIva;
                } f{nuestro.fila(i).familiaExiste, nuestro.fila(i).stock, nuestro.fila(i).pvp1ConIva};
                return f;
            });
        },
        [&] {
            std::vector<FilaSuelo> filas;
            filas.reserve(bench::CuentaCruda(cuenta));
            // Rewinds the statement that the previous iteration ran to its end.
            sqlite3_reset(st);
            while (sqlite3_step(st) == SQLITE_ROW) {
                FilaSuelo f;
                f.referencia = texto(0);
                f.descripcion = texto(1);
                f.familia = sqlite3_column_int(st, 2);
                // The type is asked before column 3 is read as text, as a conversion could change
                // it. NULL means no family was found.
                f.familiaExiste = sqlite3_column_type(st, 3) != SQLITE_NULL;
                f.nombreFamilia = texto(3);
                f.stock = sqlite3_column_double(st, 4);
                f.ultimo = sqlite3_column_double(st, 5);
                f.conIva = brv::PrecioConIva(sqlite3_column_double(st, 6), sqlite3_column_double(st, 7));
                filas.push_back(std::move(f));
            }
            // The rows are moved into the model, so the figures are then read from suelo.filas.
            suelo.poner(std::move(filas));
            return Cifras(suelo.rowCount(), [&](int i) {
                struct {
                    bool familiaExiste;
                    double stock, conIva;
                } f{suelo.filas[std::size_t(i)].familiaExiste, suelo.filas[std::size_t(i)].stock,
                    suelo.filas[std::size_t(i)].conIva};
                return f;
            });
        },
        [] {});
    // Statements go first: sqlite3_close refuses to close a connection that still has any.
    sqlite3_finalize(cuenta);
    sqlite3_finalize(st);
    sqlite3_close(crudo);
}
BENCHMARK(BM_ListaArticulos)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
