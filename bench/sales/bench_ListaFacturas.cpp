// Guards: filling the list page of the sales invoice window with 50,000
// invoices (one scan of the headers joined with their customers, each row's
// legal series and number joined into one text and its customer's code with
// its name, the model set on a table view) takes at most 1.5 times as long
// as the same join by a prepared statement on raw sqlite3 into plain rows of
// the same texts and dates under a bare QTableView, in the same iteration. Both sides
// must give the same figures: rows, issued invoices, customers found and the
// sum of the numbers.

#include "CrudoSqlite.h"
#include "EmpresaBench.h"
#include "ModeloSuelo.h"
#include "Proporcion.h"

#include "core/ModClaves.h"
#include "core/ModGlobales.h"
#include "sales/modFacVentas.h"
#include "ui/ModeloListaFichero.h"

#include <QTableView>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kFacturas = 50000;
constexpr int kClientes = 2000;
const QString kCabecera = QStringLiteral("Cabecera Facturas de Venta");

bench::EmpresaBench& Empresa()
{
    static bench::EmpresaBench e([](dao::Database& bd) {
        for (int c = 1; c <= kClientes; ++c)
            bd.Execute(QStringLiteral("INSERT INTO [Clientes] ([Codigo],[Razon Social]) VALUES (?,?)"),
                       {c, QStringLiteral("Cliente número %1 S.L.").arg(c)});
        for (int n = 1; n <= kFacturas; ++n) {
            // One in five not issued yet; one in fifty of a customer that is gone.
            const bool emitida = n % 5 != 0;
            const int cliente = n % 50 == 0 ? kClientes + n : 1 + n % kClientes;
            bd.Execute(QStringLiteral("INSERT INTO [Cabecera Facturas de Venta] ([Numero],[Fecha],[Cliente],[Domicilio],"
                                      "[SerieE],[NumeroE]) VALUES (?,?,?,?,?,?)"),
                       {2400000 + n, QDateTime(QDate(2024, 1, 1).addDays(n % 365), QTime(0, 0)), cliente,
                        QStringLiteral("Calle %1, %2").arg(n % 300).arg(n % 40),
                        emitida ? QVariant(QStringLiteral("F24")) : QVariant(), emitida ? QVariant(n) : QVariant()});
        }
    });
    return e;
}

// The floor's rows: the values as the list keeps them, the joined texts made once.
struct FilaSuelo {
    qint32 numero;
    QString emitida, cliente, domicilio;
    QDate fecha;
};


void BM_ListaFacturas(benchmark::State& estado)
{
    bench::EmpresaBench& empresa = Empresa();
    brv::MonedaPrincipal = 2;
    dao::Database& bd = brv::BaseDatosEmpresaAbierta;
    sqlite3* crudo = bench::AbrirCrudoLectura(empresa.fichero);
    sqlite3_stmt* cuenta = bench::PrepararCrudo(crudo, "SELECT Count(*) FROM [Cabecera Facturas de Venta]");
    sqlite3_stmt* st = bench::PrepararCrudo(
        crudo, "SELECT M.[Numero], M.[SerieE], M.[NumeroE], M.[Fecha], M.[Cliente], N.[Codigo], N.[Razon Social], "
               "M.[Domicilio] FROM [Cabecera Facturas de Venta] AS M LEFT JOIN [Clientes] AS N ON N.[Codigo]=M.[Cliente] "
               "ORDER BY M.[Numero]");

    brv::ModeloListaFichero nuestro;
    nuestro.fijarColumnas(brv::DescripcionFacVentas(QStringLiteral("Facturas de Venta")).columnasLista);
    QTableView vistaNuestra;
    vistaNuestra.setModel(&nuestro);
    bench::ModeloSuelo<FilaSuelo, 5> suelo;
    QTableView vistaSuelo;
    vistaSuelo.setModel(&suelo);

    const auto texto = [&](int c) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
    };
    bench::Proporcion(
        estado, bench::Meta{1.5},
        [&] {
            nuestro.cargar(bd, kCabecera, QStringLiteral("Numero"));
            double emitidas = 0, hallados = 0, suma = 0;
            for (int f = 0; f < nuestro.rowCount(); ++f) {
                emitidas += nuestro.texto(f, 1).isEmpty() ? 0 : 1;
                hallados += nuestro.texto(f, 3).endsWith(brv::kNoExiste) ? 0 : 1;
                suma += nuestro.clave(f).toDouble();
            }
            return std::vector<double>{double(nuestro.rowCount()), emitidas, hallados, suma};
        },
        [&] {
            std::vector<FilaSuelo> filas;
            filas.reserve(bench::CuentaCruda(cuenta));
            sqlite3_reset(st);
            while (sqlite3_step(st) == SQLITE_ROW) {
                FilaSuelo f;
                f.numero = sqlite3_column_int(st, 0);
                const QString serie = texto(1);
                if (!serie.isEmpty())
                    f.emitida = serie + QStringLiteral(" - ") + QString::number(sqlite3_column_int(st, 2));
                f.fecha = bench::FechaCruda(sqlite3_column_text(st, 3), sqlite3_column_bytes(st, 3));
                const bool existe = sqlite3_column_type(st, 5) != SQLITE_NULL;
                f.cliente = QString::number(sqlite3_column_int(st, 4)) + QStringLiteral(". ")
                            + (existe ? texto(6) : brv::kNoExiste);
                f.domicilio = texto(7);
                filas.push_back(std::move(f));
            }
            suelo.poner(std::move(filas));
            double emitidas = 0, hallados = 0, suma = 0;
            for (const FilaSuelo& f : suelo.filas) {
                emitidas += f.emitida.isEmpty() ? 0 : 1;
                hallados += f.cliente.endsWith(brv::kNoExiste) ? 0 : 1;
                suma += f.numero;
            }
            return std::vector<double>{double(suelo.rowCount()), emitidas, hallados, suma};
        });
    sqlite3_finalize(cuenta);
    sqlite3_finalize(st);
    sqlite3_close(crudo);
}
BENCHMARK(BM_ListaFacturas)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
