// Guards: opening the list page of the sales invoice window on 50,000
// invoices (the list counts them and reads the rows in sight at its end:
// each row's legal series and number joined into one text, its customer's
// code with the name, the model set on a table view that is shown and
// painted on its last rows) takes at most 1.5 times as long as the count
// and the same last rows joined by prepared statements on raw sqlite3, as
// texts under a bare QTableView of the same size, in the same iteration.
// Both sides must give the same figures: rows, and over the last 20 rows
// the issued invoices, the customers found and the sum of the numbers.

#include "CrudoSqlite.h"
#include "EmpresaBench.h"
#include "../ui/VentanaSuelo.h"
#include "Proporcion.h"

#include "core/ModClaves.h"
#include "core/ModGlobales.h"
#include "sales/modFacVentas.h"
#include "ui/ModeloListaFichero.h"

#include <QApplication>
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

constexpr int kFilasFigura = 20;
constexpr int kFilasPantalla = 40; // rows the floor reads for its view: more than it shows
const QSize kTamano(700, 500);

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
               "ORDER BY M.[Numero] DESC LIMIT ?");
    const auto texto = [&](int c) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
    };
    const std::vector<brv::ColumnaFichero> columnas =
        brv::DescripcionFacVentas(QStringLiteral("Facturas de Venta")).columnasLista;
    bench::Proporcion(
        estado, bench::Meta{1.5},
        [&] {
            brv::ModeloListaFichero nuestro;
            nuestro.fijarColumnas(columnas);
            QTableView vista;
            vista.setModel(&nuestro);
            vista.resize(kTamano);
            nuestro.cargar(bd, kCabecera, QStringLiteral("Numero"));
            vista.show();
            vista.scrollToBottom();
            QApplication::processEvents();
            double emitidas = 0, hallados = 0, suma = 0;
            for (int f = nuestro.rowCount() - kFilasFigura; f < nuestro.rowCount(); ++f) {
                emitidas += nuestro.texto(f, 1).isEmpty() ? 0 : 1;
                hallados += nuestro.texto(f, 3).endsWith(brv::kNoExiste) ? 0 : 1;
                suma += nuestro.clave(f).toDouble();
            }
            return std::vector<double>{double(nuestro.rowCount()), emitidas, hallados, suma};
        },
        [&] {
            bench::ModeloUltimasFilas suelo(int(columnas.size()));
            QTableView vista;
            vista.setModel(&suelo);
            vista.resize(kTamano);
            const int filas = int(bench::CuentaCruda(cuenta));
            sqlite3_reset(st);
            sqlite3_bind_int(st, 1, kFilasPantalla);
            std::vector<QStringList> leidas;
            double emitidas = 0, hallados = 0, suma = 0;
            while (sqlite3_step(st) == SQLITE_ROW) {
                const int numero = sqlite3_column_int(st, 0);
                const QString serie = texto(1);
                const QString emitida =
                    serie.isEmpty() ? QString() : serie + QStringLiteral(" - ") + QString::number(sqlite3_column_int(st, 2));
                const bool existe = sqlite3_column_type(st, 5) != SQLITE_NULL;
                leidas.push_back({QString::number(numero).rightJustified(7, QLatin1Char('0')), emitida,
                                  bench::FechaCruda(sqlite3_column_text(st, 3), sqlite3_column_bytes(st, 3))
                                      .toString(QStringLiteral("dd-MM-yyyy")),
                                  QString::number(sqlite3_column_int(st, 4)) + QStringLiteral(". ")
                                      + (existe ? texto(6) : brv::kNoExiste),
                                  texto(7)});
                if (leidas.size() <= size_t(kFilasFigura)) {
                    emitidas += emitida.isEmpty() ? 0 : 1;
                    hallados += existe ? 1 : 0;
                    suma += numero;
                }
            }
            suelo.poner(filas, std::vector<QStringList>(leidas.rbegin(), leidas.rend()));
            vista.show();
            vista.scrollToBottom();
            QApplication::processEvents();
            return std::vector<double>{double(filas), emitidas, hallados, suma};
        });
    sqlite3_finalize(cuenta);
    sqlite3_finalize(st);
    sqlite3_close(crudo);
}
BENCHMARK(BM_ListaFacturas)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
