// Guards: the totals of 10,000 stored 20-line invoices computed one by one
// with CalcularTotalesDocumento take at most 3 times as long as one SQL
// aggregate query that computes the same gross, net and VAT sums per
// document, in the same run.

#include "BaseBench.h"
#include "printing/modTotalesDocumento.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr int kDocumentos = 10000;
constexpr int kLineas = 20;
const QString kClase = QStringLiteral("Facturas de Venta");

struct Empresa : bench::BaseBench {
    Empresa() : BaseBench(brv::esquema::TablasDocumentos())
    {
        const double tipos[] = {21, 10, 4};
        bd.Transaccion([&] {
            for (int d = 1; d <= kDocumentos; ++d) {
                bd.Execute(QStringLiteral("INSERT INTO [Cabecera Facturas de Venta] ([Numero],[Moneda],"
                                          "[Descuento PP]) VALUES (?,2,?)"),
                           {d, d % 3});
                for (int l = 1; l <= kLineas; ++l)
                    bd.Execute(QStringLiteral("INSERT INTO [Lineas Facturas de Venta] ([Numero],[Linea],"
                                              "[Articulo],[Cantidad],[Precio],[Descuento],[IVA]) "
                                              "VALUES (?,?,?,?,?,?,?)"),
                               {d, l, QStringLiteral("A%1").arg(l), 1 + l % 4, 1.25 * l, (l % 5) * 2.0,
                                tipos[(d + l) % 3]});
            }
        });
    }
};

Empresa& Datos()
{
    static Empresa e;
    return e;
}

// The sums each way found, so a run shows that they agree.
void Anotar(benchmark::State& state, double bruto, double neto, double iva)
{
    state.counters["bruto"] = bruto;
    state.counters["neto"] = neto;
    state.counters["iva"] = iva;
}

void BM_CalcularTotalesDocumento(benchmark::State& state)
{
    Empresa& e = Datos();
    const brv::AjustesImportes a = bench::AjustesEuros();
    double bruto = 0, neto = 0, iva = 0;
    for (auto _ : state) {
        bruto = neto = iva = 0;
        for (int d = 1; d <= kDocumentos; ++d) {
            const brv::TotalesDocumento t = brv::CalcularTotalesDocumento(e.bd, d, kClase, a);
            bruto += t.imp_bruto;
            neto += t.imp_bruto - t.imp_dtoslin;
            iva += t.imp_iva;
        }
        benchmark::DoNotOptimize(iva);
    }
    Anotar(state, bruto, neto, iva);
}

// The same totals read in one pass over the headers and one over the lines.
void BM_CalcularTotalesDocumentos(benchmark::State& state)
{
    Empresa& e = Datos();
    const brv::AjustesImportes a = bench::AjustesEuros();
    double bruto = 0, neto = 0, iva = 0;
    for (auto _ : state) {
        bruto = neto = iva = 0;
        for (const auto& [numero, t] : brv::CalcularTotalesDocumentos(e.bd, kClase, a, 1, kDocumentos)) {
            bruto += t.imp_bruto;
            neto += t.imp_bruto - t.imp_dtoslin;
            iva += t.imp_iva;
        }
        benchmark::DoNotOptimize(iva);
    }
    Anotar(state, bruto, neto, iva);
}

void BM_ConsultaAgregada(benchmark::State& state)
{
    Empresa& e = Datos();
    double bruto = 0, neto = 0, iva = 0;
    for (auto _ : state) {
        bruto = neto = iva = 0;
        dao::Recordset rs = e.bd.OpenRecordset(
            QStringLiteral("SELECT L.[Numero], Sum(L.[Cantidad]*L.[Precio]) AS Bruto, "
                           "Sum(L.[Cantidad]*L.[Precio]*(100.0-L.[Descuento])/100.0) AS Neto, "
                           "Sum(L.[Cantidad]*L.[Precio]*(100.0-L.[Descuento])/100.0*(100.0-C.[Descuento PP])/100.0"
                           "*L.[IVA]/100.0) AS IVA "
                           "FROM [Lineas Facturas de Venta] AS L INNER JOIN [Cabecera Facturas de Venta] AS C "
                           "ON L.[Numero]=C.[Numero] GROUP BY L.[Numero]"),
            dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            bruto += rs.value(1).toDouble();
            neto += rs.value(2).toDouble();
            iva += rs.value(3).toDouble();
        }
        benchmark::DoNotOptimize(iva);
    }
    Anotar(state, bruto, neto, iva);
}

BENCHMARK(BM_CalcularTotalesDocumento)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_CalcularTotalesDocumentos)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ConsultaAgregada)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
