// Guards: filling the customers tab of the payment methods window for a
// method that 50,000 of 55,000 customers use (the customers read in code
// order by the method, each value formatted, the rows set on the tab's
// list) takes at most 1.5 times as long as the same SQL, through the code
// index, by a prepared statement on raw sqlite3 into plain rows under a bare
// QTableView, in the same iteration. Both sides must give the same figures:
// rows, and the first and last rows' codes and postal codes as shown.

#include "CrudoSqlite.h"
#include "EmpresaBench.h"
#include "ModeloSuelo.h"
#include "Proporcion.h"
#include "core/ModGlobales.h"
#include "masters/PersonasDeCodigo.h"
#include "masters/ventanas/frmFormasPago.h"
#include "ui/ModeloHistorial.h"

#include <QTableView>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kClientesForma = 55000;
constexpr int kFormaBench = 3;

bench::EmpresaBench& DatosForma()
{
    static bench::EmpresaBench e([](dao::Database& bd) {
        for (int f : {1, kFormaBench, 5})
            bd.Execute(QStringLiteral("INSERT INTO [Formas de Pago] ([Codigo],[Nombre],[Numero Pagos],"
                                      "[Porcentaje Pago 1]) VALUES (?,?,1,100)"),
                       {f, QStringLiteral("Forma %1").arg(f)});
        // One customer in eleven pays with another method.
        for (int n = 1; n <= kClientesForma; ++n)
            bd.Execute(QStringLiteral("INSERT INTO [Clientes] ([Codigo],[Razon Social],[Domicilio],[Telefono 1],"
                                      "[Codigo Postal],[Poblacion],[Forma de Pago]) VALUES (?,?,?,?,?,?,?)"),
                       {n, QStringLiteral("Cliente %1").arg(n * 7919 % kClientesForma),
                        QStringLiteral("Calle Mayor %1").arg(n % 200), QStringLiteral("944%1").arg(n, 6, 10, QChar('0')),
                        48000 + n % 100, QStringLiteral("Bilbao"), n % 11 == 0 ? 1 : kFormaBench});
    });
    return e;
}

struct FilaSueloForma {
    QString codigo, razonSocial, domicilio, telefono, codigoPostal, poblacion;
};

void BM_ClientesFormaPago(benchmark::State& estado)
{
    bench::EmpresaBench& datos = DatosForma();
    brv::frmFormasPago ventana;
    if (!ventana.buscarYMostrar(QString::number(kFormaBench))) {
        estado.SkipWithError("the payment method is not shown");
        return;
    }
    sqlite3* crudo = bench::AbrirCrudoLectura(datos.fichero);
    QStringList columnas;
    for (const brv::ColumnaPersona& c : brv::kColumnasPersonas)
        columnas << QStringLiteral("[%1]").arg(QString::fromUtf8(c.campo));
    const QByteArray sql = QStringLiteral("SELECT %1 FROM [Clientes] WHERE [Forma de Pago]=? ORDER BY [Codigo]")
                               .arg(columnas.join(QLatin1Char(',')))
                               .toUtf8();
    sqlite3_stmt* st = bench::PrepararCrudo(crudo, sql.constData());
    bench::ModeloSuelo<FilaSueloForma, 6> suelo;
    QTableView vistaSuelo;
    vistaSuelo.setModel(&suelo);
    const auto texto = [st](int c) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
    };

    bench::Proporcion(
        estado, bench::Meta{1.5},
        [&] {
            ventana.CargarClientesFormaPago();
            const auto* modelo = static_cast<const brv::ModeloHistorial*>(ventana.lvClientes->model());
            const int n = modelo->rowCount();
            const auto cifra = [modelo](int fila, int columna) {
                return modelo->fila(fila).textos.value(columna).toDouble();
            };
            return n == 0 ? std::vector<double>{0}
                          : std::vector<double>{double(n), cifra(0, 0), cifra(0, 4), cifra(n - 1, 0), cifra(n - 1, 4)};
        },
        [&] {
            std::vector<FilaSueloForma> filas;
            sqlite3_reset(st);
            sqlite3_bind_int(st, 1, kFormaBench);
            while (sqlite3_step(st) == SQLITE_ROW) {
                FilaSueloForma f;
                f.codigo = QString::number(sqlite3_column_int64(st, 0));
                f.razonSocial = texto(1);
                f.domicilio = texto(2);
                f.telefono = texto(3);
                f.codigoPostal = QString::number(sqlite3_column_int64(st, 4));
                f.poblacion = texto(5);
                filas.push_back(std::move(f));
            }
            suelo.poner(std::move(filas));
            const std::vector<FilaSueloForma>& r = suelo.filas;
            return r.empty() ? std::vector<double>{0}
                             : std::vector<double>{double(r.size()), r.front().codigo.toDouble(),
                                                   r.front().codigoPostal.toDouble(), r.back().codigo.toDouble(),
                                                   r.back().codigoPostal.toDouble()};
        });
    sqlite3_finalize(st);
    sqlite3_close(crudo);
}
BENCHMARK(BM_ClientesFormaPago)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
