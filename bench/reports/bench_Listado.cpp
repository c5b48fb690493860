// Guards: the list window building a list of 100,000 sales invoices (two
// lines each) with four header fields, the document totals "Base Imponible"
// and "Total" and the sums (the invoices read and totalled by the totals
// engine in one pass under the list's conditions, each cell formatted and
// measured, the rows set on the window's table view, the sums strip) takes
// at most 1.5 times as long as the same headers joined with their lines read
// by raw SQL in one pass, each invoice's lines added up as they come, into
// plain rows of the same texts and dates under a bare QTableView, in the same
// iteration. Both sides must give the same figures: rows, the sum of the
// numbers, the sums of the bases and of the totals, and the total of the
// sums strip.
//
// Every line is a whole number of euros at 21 % or 10 %, so each VAT amount
// is an exact number of cents: any rounding of lines or of bases gives the
// same figures.

#include "CrudoSqlite.h"
#include "EmpresaBench.h"
#include "ModeloSuelo.h"
#include "Proporcion.h"

#include "core/ModGlobales.h"
#include "core/modFormatos.h"
#include "reports/lists/ventanas/frmListados.h"

#include <QCheckBox>
#include <QListWidget>
#include <QTableView>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>

namespace {

const QString kCabecera = QStringLiteral("Cabecera Facturas de Venta");
const QString kClase = QStringLiteral("Facturas de Venta");

// The company with `facturas` invoices, made on first use.
bench::EmpresasPorTamano Empresa([](dao::Database& bd, int facturas) {
    for (int n = 1; n <= facturas; ++n) {
        // The header as the invoice window writes it: euros, no agent's commission.
        bd.Execute(QStringLiteral("INSERT INTO [Cabecera Facturas de Venta] ([Numero],[Fecha],[Cliente],"
                                  "[Forma de Pago],[Moneda],[Aplicar Comision]) VALUES (?,?,?,?,2,'Total')"),
                   {n, QDateTime(QDate(2024, 1, 1).addDays(n % 366), QTime(0, 0)), 1 + n % 500, n % 4});
        bd.Execute(QStringLiteral("INSERT INTO [Lineas Facturas de Venta] ([Numero],[Linea],[Articulo],[Cantidad],"
                                  "[Precio],[Descuento],[IVA],[RE]) VALUES (?,1,'CORTE',?,10,0,21,0)"),
                   {n, 1 + n % 3});
        bd.Execute(QStringLiteral("INSERT INTO [Lineas Facturas de Venta] ([Numero],[Linea],[Articulo],[Cantidad],"
                                  "[Precio],[Descuento],[IVA],[RE]) VALUES (?,2,'CHAMPU',1,?,0,10,0)"),
                   {n, 5 + n % 7});
    }
});

struct FilaSuelo {
    QString numero, cliente, forma, base, total;
    QDate fecha;
};

QString Importe(double v) { return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); }

// The floor: the invoices joined with their lines in one pass, each one's base
// and VAT added up over its lines as they come, its row of texts and date made
// once its last line is read, the rows set under the bare view's model.
std::vector<double> Suelo(sqlite3_stmt* st, bench::ModeloSuelo<FilaSuelo, 6>& suelo, int facturas)
{
    std::vector<FilaSuelo> filas;
    filas.reserve(size_t(facturas));
    double numeros = 0, bases = 0, totales = 0;
    int numero = 0;
    double base = 0, iva = 0;
    FilaSuelo f;
    const auto cerrar = [&] {
        const double b = std::round(base * 100) / 100, t = std::round((base + iva) * 100) / 100;
        f.base = Importe(b);
        f.total = Importe(t);
        filas.push_back(std::move(f));
        numeros += numero;
        bases += b;
        totales += t;
    };
    sqlite3_reset(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        if (sqlite3_column_int(st, 0) != numero) {
            if (numero != 0)
                cerrar();
            numero = sqlite3_column_int(st, 0);
            f = FilaSuelo{};
            f.numero = QString::number(numero);
            f.fecha = bench::FechaCruda(sqlite3_column_text(st, 1), sqlite3_column_bytes(st, 1));
            f.cliente = QString::number(sqlite3_column_int(st, 2));
            f.forma = QString::number(sqlite3_column_int(st, 3));
            base = iva = 0;
        }
        const double neto = sqlite3_column_double(st, 4) * sqlite3_column_double(st, 5);
        base += neto;
        iva += neto * sqlite3_column_double(st, 6) / 100;
    }
    if (numero != 0)
        cerrar();
    suelo.poner(std::move(filas));
    return {double(suelo.rowCount()), numeros, bases, totales, totales};
}

void BM_ListadoFacturas(benchmark::State& estado)
{
    bench::EmpresaBench& empresa = Empresa(int(estado.range(0)));
    brv::MonedaPrincipal = 2;
    brv::MonedaDual = false;
    brv::NumDecimalesEuros = 2;
    brv::NumDecimalesTotalDocumento = 2;
    brv::TiposIVA = {0, 4, 10, 21, 0};
    brv::TiposRecargo = {0, 0.5, 1.4, 5.2, 0};

    brv::frmListados ventana;
    ventana.tabla = kCabecera;
    ventana.tabla2 = kClase;
    ventana.prepara_listado();
    const QStringList elegidos{"Numero", "Fecha", "Cliente", "Forma de Pago", "Base Imponible", "Total"};
    for (int i = 0; i < ventana.listaCampos->count(); ++i)
        ventana.listaCampos->item(i)->setSelected(elegidos.contains(ventana.listaCampos->item(i)->text()));
    ventana.chkSumas->setChecked(true);

    sqlite3* crudo = bench::AbrirCrudoLectura(empresa.fichero);
    sqlite3_stmt* st = bench::PrepararCrudo(
        crudo, "SELECT C.[Numero], C.[Fecha], C.[Cliente], C.[Forma de Pago], L.[Cantidad], L.[Precio], L.[IVA] "
               "FROM [Cabecera Facturas de Venta] AS C LEFT JOIN [Lineas Facturas de Venta] AS L "
               "ON L.[Numero]=C.[Numero] ORDER BY C.[Numero], L.[Linea]");
    bench::ModeloSuelo<FilaSuelo, 6> suelo;
    QTableView vistaSuelo;
    vistaSuelo.setModel(&suelo);

    // Both sides once before the timed runs: fonts, statements and caches warm.
    ventana.listado_en_pantalla();
    Suelo(st, suelo, int(estado.range(0)));
    bench::Proporcion(
        estado, bench::Meta{1.5},
        [&] {
            ventana.listado_en_pantalla();
            const brv::ModeloListado& m = ventana.modeloListado();
            double numeros = 0, bases = 0, totales = 0;
            for (int f = 0; f < m.rowCount(); ++f) {
                numeros += m.valor(f, 0).toDouble();
                bases += m.valor(f, 4).toDouble();
                totales += m.valor(f, 5).toDouble();
            }
            // The sums strip shows what the rows add up to.
            const double sumaTotal = brv::ConvertirTextoADouble(ventana.modeloSumas().texto(1, 5));
            return std::vector<double>{double(m.rowCount()), numeros, bases, totales, sumaTotal};
        },
        [&] { return Suelo(st, suelo, int(estado.range(0))); }, 1e-9);
    sqlite3_finalize(st);
    sqlite3_close(crudo);
}
BENCHMARK(BM_ListadoFacturas)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
