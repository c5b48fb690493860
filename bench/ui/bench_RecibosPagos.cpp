// Guards the opening of the receipts window on 50,000 customer receipts:
// the window built and shown on its list, each receipt's customer named by
// the list's own scan (a join, no look-up per row), takes at most 1.5 times
// as long as the same join by a prepared statement on raw sqlite3 into plain
// rows of the same texts under a bare QTableView, in the same iteration.
// Both sides must give the same figures: rows, customers found, the sum of
// the receipt numbers.

#include "CrudoSqlite.h"
#include "EmpresaBench.h"
#include "ModeloSuelo.h"
#include "Proporcion.h"

#include "core/ModClaves.h"
#include "core/ModGlobales.h"
#include "treasury/ventanas/frmRecibosPagos.h"

#include <QApplication>
#include <QTableView>


#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kClientes = 2000;

// The company with `recibos` customer receipts, made on first use.
bench::EmpresasPorTamano Empresa([](dao::Database& bd, int recibos) {
    // The column every company gets from its upgrade steps.
    for (const char* t : {"Recibos de Clientes", "Cobros de Notas de Venta", "Pagos a Proveedores",
                          "Pagos de Notas de Compra", "Pagos a Representantes", "Pagos a Empleados"})
        bd.AppendField(QString::fromUtf8(t), brv::esquema::Texto(QStringLiteral("IBAN"), 4));
    for (int c = 1; c <= kClientes; ++c)
        bd.Execute(QStringLiteral("INSERT INTO [Clientes] ([Codigo],[Razon Social]) VALUES (?,?)"),
                   {c, QStringLiteral("Cliente número %1 S.L.").arg(c)});
    for (int n = 1; n <= recibos; ++n) {
        // One in fifty of a customer that is gone; one in ten in pesetas.
        const int cliente = n % 50 == 0 ? kClientes + n : 1 + n % kClientes;
        bd.Execute(QStringLiteral("INSERT INTO [Recibos de Clientes] ([Numero Recibo],[Importe],[Moneda],[Cliente],"
                                  "[Caja],[Estado],[Vencimiento]) VALUES (?,?,?,?,1,'Pendiente',?)"),
                   {n, 10.0 + n % 500, n % 10 == 0 ? 1 : 2, cliente,
                    QDateTime(QDate(2024, 1, 1).addDays(n % 365), QTime(0, 0))});
    }
});

// The floor's rows: the values as the list keeps them, the joined text made once.
struct FilaSuelo {
    qint32 numero;
    double importe;
    int moneda;
    QString cliente;
    QDate vencimiento;
};


void BM_ListaRecibos(benchmark::State& estado)
{
    bench::EmpresaBench& empresa = Empresa(int(estado.range(0)));
    brv::MonedaPrincipal = 2;
    sqlite3* crudo = bench::AbrirCrudoLectura(empresa.fichero);
    sqlite3_stmt* cuenta = bench::PrepararCrudo(crudo, "SELECT Count(*) FROM [Recibos de Clientes]");
    sqlite3_stmt* st = bench::PrepararCrudo(
        crudo, "SELECT M.[Numero Recibo], M.[Importe], M.[Moneda], M.[Cliente], N.[Codigo], N.[Razon Social], "
               "M.[Vencimiento] FROM [Recibos de Clientes] AS M LEFT JOIN [Clientes] AS N ON N.[Codigo]=M.[Cliente] "
               "ORDER BY M.[Numero Recibo]");
    const auto texto = [&](int c) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
    };
    // Fonts, styles and the file's pages are loaded once, outside the figures.
    {
        brv::frmRecibosPagos calentar(QStringLiteral("Recibos de Clientes"));
    }
    bench::Proporcion(
        estado, bench::Meta{1.5},
        [&] {
            brv::frmRecibosPagos v(QStringLiteral("Recibos de Clientes"));
            v.show();
            QApplication::processEvents();
            const brv::ModeloListaFichero& m = v.modeloLista();
            double hallados = 0, suma = 0;
            for (int f = 0; f < m.rowCount(); ++f) {
                hallados += m.texto(f, 2).endsWith(brv::kNoExiste) ? 0 : 1;
                suma += m.clave(f).toDouble();
            }
            return std::vector<double>{double(m.rowCount()), hallados, suma};
        },
        [&] {
            bench::ModeloSuelo<FilaSuelo, 4> suelo;
            std::vector<FilaSuelo> filas;
            filas.reserve(bench::CuentaCruda(cuenta));
            sqlite3_reset(st);
            while (sqlite3_step(st) == SQLITE_ROW) {
                FilaSuelo f;
                f.numero = sqlite3_column_int(st, 0);
                f.importe = sqlite3_column_double(st, 1);
                f.moneda = sqlite3_column_int(st, 2);
                const bool existe = sqlite3_column_type(st, 4) != SQLITE_NULL;
                f.cliente = QString::number(sqlite3_column_int(st, 3)) + QStringLiteral(". ")
                            + (existe ? texto(5) : brv::kNoExiste);
                f.vencimiento = bench::FechaCruda(sqlite3_column_text(st, 6), sqlite3_column_bytes(st, 6));
                filas.push_back(std::move(f));
            }
            suelo.poner(std::move(filas));
            QTableView vista;
            vista.setModel(&suelo);
            vista.show();
            QApplication::processEvents();
            double hallados = 0, suma = 0;
            for (const FilaSuelo& f : suelo.filas) {
                hallados += f.cliente.endsWith(brv::kNoExiste) ? 0 : 1;
                suma += f.numero;
            }
            return std::vector<double>{double(suelo.rowCount()), hallados, suma};
        });
    sqlite3_finalize(cuenta);
    sqlite3_finalize(st);
    sqlite3_close(crudo);
}
BENCHMARK(BM_ListaRecibos)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
