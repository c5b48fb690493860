// Guards the opening of the receipts window at a salon's size and at ten
// times it (1,000 and 10,000 customer receipts): the window built, shown
// and painted on its last receipt, with its list of every receipt (counted
// at once, the rows in sight read with their customers' names) takes at
// most 1.5 times as long as the least that shows the same: a bare window of
// the same controls (toolbar buttons, captions, fields, combos, buttons and
// a table view, at the window's size) filled by prepared statements on raw
// sqlite3 with the count, the last receipt with its customer's and till's
// names and the last rows of the list with their customers' names, in the
// same iteration. Both sides must give the same figures: the receipts
// counted, the number of the receipt shown, whether its customer was found,
// and, over the last 20 rows of the list, the customers found and the sum
// of the receipt numbers.

#include "CrudoSqlite.h"
#include "EmpresaBench.h"
#include "Proporcion.h"
#include "VentanaSuelo.h"

#include "core/ModClaves.h"
#include "core/ModGlobales.h"
#include "treasury/ventanas/frmRecibosPagos.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kClientes = 2000;
constexpr int kFilasFigura = 20;  // the last rows of the list both sides add up
constexpr int kFilasPantalla = 40; // rows the floor reads for its view: more than it shows

// The company with `recibos` customer receipts, made on first use.
bench::EmpresasPorTamano Empresa([](dao::Database& bd, int recibos) {
    // The column every company gets from its upgrade steps.
    for (const char* t : {"Recibos de Clientes", "Cobros de Notas de Venta", "Pagos a Proveedores",
                          "Pagos de Notas de Compra", "Pagos a Representantes", "Pagos a Empleados"})
        bd.AppendField(QString::fromUtf8(t), brv::esquema::Texto(QStringLiteral("IBAN"), 4));
    for (int c = 1; c <= kClientes; ++c)
        bd.Execute(QStringLiteral("INSERT INTO [Clientes] ([Codigo],[Razon Social]) VALUES (?,?)"),
                   {c, QStringLiteral("Cliente número %1 S.L.").arg(c)});
    bd.Execute(QStringLiteral("INSERT INTO [Cajas] ([Codigo],[Nombre]) VALUES (1,'Caja Principal')"));
    for (int n = 1; n <= recibos; ++n) {
        // One in fifty of a customer that is gone; one in ten in pesetas.
        const int cliente = n % 50 == 0 ? kClientes + n : 1 + n % kClientes;
        bd.Execute(QStringLiteral("INSERT INTO [Recibos de Clientes] ([Numero Recibo],[Importe],[Moneda],[Cliente],"
                                  "[Caja],[Estado],[Vencimiento],[Fecha Libramiento],[Descripcion],[Banco],"
                                  "[Codigo Postal Banco],[Entidad],[Sucursal],[DC],[Cuenta]) "
                                  "VALUES (?,?,?,?,1,'Pendiente',?,?,?,'Banco del Salón','48001','2095','0001',"
                                  "'12','1234567890')"),
                   {n, 10.0 + n % 500, n % 10 == 0 ? 1 : 2, cliente,
                    QDateTime(QDate(2024, 1, 1).addDays(n % 365), QTime(0, 0)),
                    QDateTime(QDate(2024, 1, 1).addDays(n % 300), QTime(0, 0)),
                    QStringLiteral("Cobro Factura nº %1").arg(n)});
    }
});

QString Texto(sqlite3_stmt* st, int c)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
}

QString Fecha(sqlite3_stmt* st, int c)
{
    return bench::FechaCruda(sqlite3_column_text(st, c), sqlite3_column_bytes(st, c)).toString(QStringLiteral("dd-MM-yyyy"));
}

QString Importe(double v, int decimales) { return QString::number(v, 'f', decimales).replace(QLatin1Char('.'), QLatin1Char(',')); }

void BM_AbrirRecibos(benchmark::State& estado)
{
    bench::EmpresaBench& empresa = Empresa(int(estado.range(0)));
    brv::MonedaPrincipal = 2;
    brv::NumDecimalesEuros = 2;
    brv::NumDecimalesPesetas = 0;
    sqlite3* crudo = bench::AbrirCrudoLectura(empresa.fichero);
    sqlite3_stmt* cuenta = bench::PrepararCrudo(crudo, "SELECT Count(*) FROM [Recibos de Clientes]");
    sqlite3_stmt* ultimas = bench::PrepararCrudo(
        crudo, "SELECT M.[Numero Recibo], M.[Importe], M.[Moneda], M.[Cliente], N.[Codigo], N.[Razon Social], "
               "M.[Vencimiento] FROM [Recibos de Clientes] AS M LEFT JOIN [Clientes] AS N ON N.[Codigo]=M.[Cliente] "
               "ORDER BY M.[Numero Recibo] DESC LIMIT ?");
    sqlite3_stmt* registro = bench::PrepararCrudo(
        crudo, "SELECT M.[Numero Recibo], M.[Importe], M.[Moneda], M.[Cliente], N.[Razon Social], M.[Caja], "
               "C.[Nombre], M.[Fecha Libramiento], M.[Vencimiento], M.[Estado], M.[Lugar Libramiento], M.[Factura], "
               "M.[Orden], M.[Descripcion], M.[Clausulas], M.[Banco], M.[Domicilio Banco], M.[Codigo Postal Banco], "
               "M.[Poblacion Banco], M.[Provincia Banco], M.[Pais Banco], M.[Entidad], M.[Sucursal], M.[DC], "
               "M.[Cuenta], M.[Observaciones], M.[IBAN], N.[Codigo] FROM ([Recibos de Clientes] AS M "
               "LEFT JOIN [Clientes] AS N ON N.[Codigo]=M.[Cliente]) LEFT JOIN [Cajas] AS C ON C.[Codigo]=M.[Caja] "
               "ORDER BY M.[Numero Recibo] DESC LIMIT 1");
    // The floor takes the controls and the size the receipts window shows.
    const bench::ModeloVentana modelo = bench::CalentarVentana<brv::frmRecibosPagos>(QStringLiteral("Recibos de Clientes"));
    bench::Proporcion(
        estado, bench::Meta{1.5},
        [&] {
            brv::frmRecibosPagos v(QStringLiteral("Recibos de Clientes"));
            v.show();
            QApplication::processEvents();
            const brv::ModeloListaFichero& m = v.modeloLista();
            double hallados = 0, suma = 0;
            for (int f = m.rowCount() - kFilasFigura; f < m.rowCount(); ++f) {
                hallados += m.texto(f, 2).endsWith(brv::kNoExiste) ? 0 : 1;
                suma += m.clave(f).toDouble();
            }
            return std::vector<double>{double(m.rowCount()), v.bdCampo[0]->text().toDouble(),
                                       v.etiNombre.at(3)->text() == brv::kNoExiste ? 0.0 : 1.0, hallados, suma};
        },
        [&] {
            bench::VentanaSuelo v(modelo);
            const int cuantas = int(bench::CuentaCruda(cuenta));
            sqlite3_reset(ultimas);
            sqlite3_bind_int(ultimas, 1, kFilasPantalla);
            std::vector<QStringList> filas;
            double hallados = 0, suma = 0;
            while (sqlite3_step(ultimas) == SQLITE_ROW) {
                const bool existe = sqlite3_column_type(ultimas, 4) != SQLITE_NULL;
                const int numero = sqlite3_column_int(ultimas, 0);
                filas.push_back({QString::number(numero).rightJustified(6, QLatin1Char('0')),
                                 Importe(sqlite3_column_double(ultimas, 1), sqlite3_column_int(ultimas, 2) == 1 ? 0 : 2),
                                 QString::number(sqlite3_column_int(ultimas, 3)) + QStringLiteral(". ")
                                     + (existe ? Texto(ultimas, 5) : brv::kNoExiste),
                                 Fecha(ultimas, 6)});
                if (filas.size() <= size_t(kFilasFigura)) {
                    hallados += existe ? 1 : 0;
                    suma += numero;
                }
            }
            v.modelo.poner(cuantas, std::vector<QStringList>(filas.rbegin(), filas.rend()));
            // The last receipt in the fields, its customer's and till's names beside them.
            sqlite3_reset(registro);
            double mostrado = 0, titular = 0;
            if (sqlite3_step(registro) == SQLITE_ROW) {
                mostrado = sqlite3_column_int(registro, 0);
                titular = sqlite3_column_type(registro, 27) == SQLITE_NULL ? 0 : 1;
                size_t campo = 0;
                for (int c : {0, 1, 3, 5, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 26}) {
                    QString t = c == 1   ? Importe(sqlite3_column_double(registro, 1),
                                                   sqlite3_column_int(registro, 2) == 1 ? 0 : 2)
                                : c == 7 || c == 8 ? Fecha(registro, c)
                                : c == 17 ? Texto(registro, c).rightJustified(5, QLatin1Char('0'))
                                          : Texto(registro, c);
                    v.campos[campo++]->setText(t);
                }
                v.etiquetas[0]->setText(sqlite3_column_int(registro, 2) == 1 ? QStringLiteral("Pesetas")
                                                                              : QStringLiteral("Euros"));
                v.etiquetas[1]->setText(titular != 0 ? Texto(registro, 4) : brv::kNoExiste);
                v.etiquetas[2]->setText(sqlite3_column_type(registro, 6) == SQLITE_NULL ? brv::kNoExiste
                                                                                         : Texto(registro, 6));
                v.combos[0]->setCurrentText(Texto(registro, 9));
                v.notas->setPlainText(Texto(registro, 25));
            }
            v.mostrar();
            QApplication::processEvents();
            return std::vector<double>{double(cuantas), mostrado, titular, hallados, suma};
        });
    sqlite3_finalize(cuenta);
    sqlite3_finalize(ultimas);
    sqlite3_finalize(registro);
    sqlite3_close(crudo);
}
BENCHMARK(BM_AbrirRecibos)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
