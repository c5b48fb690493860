// Guards: "Saldo Actual" of each of 100 customers, among 100,000 documents
// (invoices, sales notes and tickets, two lines each, with their receipts and
// collections) of 5,000 customers, takes at most 3 times as long as one SQL
// query per customer that sums the same rows, in the same run.

#include "BaseBench.h"
#include "printing/modCamposCalculados.h"
#include "schema/ClasesDocumento.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kClientes = 5000;
constexpr int kDocumentos = 100000;
constexpr int kConsultados = 100;

struct Empresa : bench::BaseBench {
    Empresa() : BaseBench(brv::esquema::TablasEmpresa())
    {
        // Two in five documents are invoices, one a sales note, two tickets.
        const QString clases[] = {QStringLiteral("Facturas de Venta"), QStringLiteral("Tickets de Venta"),
                                  QStringLiteral("Notas de Venta"), QStringLiteral("Facturas de Venta"),
                                  QStringLiteral("Tickets de Venta")};
        const double tipos[] = {21, 10, 4};
        bd.Transaccion([&] {
            int recibo = 0;
            for (int d = 1; d <= kDocumentos; ++d) {
                const QString& clase = clases[d % 5];
                const int cliente = 1 + d % kClientes;
                if (clase == brv::kTicketsVenta)
                    bd.Execute(QStringLiteral("INSERT INTO [Cabecera Tickets de Venta] ([Numero],[Cliente],[Moneda],"
                                              "[Entrega],[Cuenta]) VALUES (?,?,2,?,0)"),
                               {d, cliente, d % 3 == 0 ? 0.0 : 10.0 * (d % 7)});
                else
                    bd.Execute(QStringLiteral("INSERT INTO [%1] ([Numero],[Cliente],[Moneda],[Descuento PP]) "
                                              "VALUES (?,?,2,?)")
                                   .arg(brv::CabeceraDocumento(clase)),
                               {d, cliente, d % 2});
                for (int l = 1; l <= 2; ++l)
                    bd.Execute(QStringLiteral("INSERT INTO [%1] ([Numero],[Linea],[Articulo],[Cantidad],[Precio],"
                                              "[Descuento],[IVA]) VALUES (?,?,?,?,?,?,?)")
                                   .arg(brv::LineaDocumento(clase)),
                               {d, l, QStringLiteral("A%1").arg(l), l, 2.5 * l + d % 10, (l % 2) * 5.0,
                                tipos[(d + l) % 3]});
                if (clase != brv::kTicketsVenta) {
                    const bool factura = clase == QLatin1String("Facturas de Venta");
                    bd.Execute(QStringLiteral("INSERT INTO [%1] ([%2],[Factura],[Cliente],[Importe],[Moneda],"
                                              "[Estado]) VALUES (?,?,?,?,2,?)")
                                   .arg(factura ? QStringLiteral("Recibos de Clientes")
                                                : QStringLiteral("Cobros de Notas de Venta"),
                                        factura ? QStringLiteral("Numero Recibo") : QStringLiteral("Numero Cobro")),
                               {++recibo, d, cliente, 5.0 + d % 11,
                                d % 4 == 0 ? QStringLiteral("Pendiente") : QStringLiteral("Pagado")});
                }
            }
        });
    }
};

Empresa& Datos()
{
    static Empresa e;
    return e;
}

int Cliente(int i) { return 1 + i * (kClientes / kConsultados); }

void BM_SaldoActualClientes(benchmark::State& state)
{
    Empresa& e = Datos();
    const brv::AjustesImportes a = bench::AjustesEuros();
    double suma = 0;
    for (auto _ : state) {
        suma = 0;
        for (int i = 0; i < kConsultados; ++i)
            suma += brv::CalcularCampoCalculado(e.bd, a, QStringLiteral("Clientes"), Cliente(i),
                                                QStringLiteral("Saldo Actual"))
                        .remove(QLatin1Char('.'))
                        .replace(QLatin1Char(','), QLatin1Char('.'))
                        .toDouble();
        benchmark::DoNotOptimize(suma);
    }
    state.counters["saldos"] = suma;
}

// One query per customer over the same rows: the lines of its invoices,
// notes and tickets (with VAT), less its paid receipts and collections and
// what its tickets were handed.
void BM_ConsultaPorCliente(benchmark::State& state)
{
    Empresa& e = Datos();
    const QString lineas = QStringLiteral(
        "(SELECT Sum(L.[Cantidad]*L.[Precio]*(1-L.[Descuento]/100.0)%3) FROM [Cabecera %1] AS C "
        "INNER JOIN [Lineas %1] AS L ON L.[Numero]=C.[Numero] WHERE C.[Cliente]=?) AS %2");
    const QString efectos = QStringLiteral(
        "(SELECT Sum(M.[Importe]) FROM [%1] AS M WHERE M.[Cliente]=? AND M.[Estado]='Pagado') AS %2");
    const QString sql =
        QStringLiteral("SELECT ") + lineas.arg(QStringLiteral("Facturas de Venta"), QStringLiteral("F"),
                                               QStringLiteral("*(1+L.[IVA]/100.0)")) +
        QStringLiteral(", ") +
        lineas.arg(QStringLiteral("Notas de Venta"), QStringLiteral("N"), QStringLiteral("*(1+L.[IVA]/100.0)")) +
        QStringLiteral(", ") + lineas.arg(QStringLiteral("Tickets de Venta"), QStringLiteral("T"), QString()) +
        QStringLiteral(", ") + efectos.arg(QStringLiteral("Recibos de Clientes"), QStringLiteral("R")) +
        QStringLiteral(", ") + efectos.arg(QStringLiteral("Cobros de Notas de Venta"), QStringLiteral("K")) +
        QStringLiteral(", (SELECT Sum(C.[Entrega]) FROM [Cabecera Tickets de Venta] AS C WHERE C.[Cliente]=?) AS E");
    double suma = 0;
    for (auto _ : state) {
        suma = 0;
        for (int i = 0; i < kConsultados; ++i) {
            const int c = Cliente(i);
            dao::Recordset rs = e.bd.OpenRecordset(sql, {c, c, c, c, c, c}, dao::dbOpenSnapshot);
            suma += rs.value(0).toDouble() + rs.value(1).toDouble() + rs.value(2).toDouble() -
                    rs.value(3).toDouble() - rs.value(4).toDouble() - rs.value(5).toDouble();
        }
        benchmark::DoNotOptimize(suma);
    }
    state.counters["saldos"] = suma;
}

BENCHMARK(BM_SaldoActualClientes)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ConsultaPorCliente)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
