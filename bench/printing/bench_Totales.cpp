// Guards the totals of stored documents against the same aggregate over the
// same rows through prepared statements on the raw sqlite3 C API, both in
// every iteration ("proporcion" counters), checked to agree on the gross,
// net and VAT sums of 10,000 stored 20-line invoices (each rate's VAT in
// cents of its base in cents, as the engine totals invoices):
// - one document at a time with CalcularTotalesDocumento (what every
//   document window does): at most 2 times its floor, one aggregate
//   statement by rate run once per document;
// - all of them at once with CalcularTotalesDocumentos (statistics and
//   lists): at most 2 times its floor, one aggregate statement grouped by
//   document and rate.

#include "BaseBench.h"
#include "core/modFormatos.h"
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

// Per document and VAT rate, in the order the rates first appear: the
// gross, the net of line discounts and the prompt-payment discount.
#define BRV_SUMAS                                                                                                    \
    "L.Numero, L.IVA, Sum(L.Cantidad*L.Precio), Sum(L.Cantidad*L.Precio*(100.0-L.Descuento)/100.0), "               \
    "C.\"Descuento PP\" "                                                                                            \
    "FROM \"Lineas Facturas de Venta\" AS L JOIN \"Cabecera Facturas de Venta\" AS C ON C.Numero=L.Numero "
#define BRV_POR_TIPO " GROUP BY L.Numero, L.IVA ORDER BY L.Numero, Min(L.Linea)"

std::vector<double> Sumar(const std::vector<brv::TotalesDocumento>& totales)
{
    double bruto = 0, neto = 0, iva = 0;
    for (const brv::TotalesDocumento& t : totales) {
        bruto += t.imp_bruto;
        neto += t.imp_bruto - t.imp_dtoslin;
        iva += t.imp_iva;
    }
    return {bruto, neto, iva};
}

// The floor's sums (gross, net, VAT) from a statement that gives one row per
// document and rate: each rate's base in cents after the prompt-payment
// discount, the cents left against the net on the largest, its VAT in cents.
void SumarFilas(sqlite3_stmt* st, std::vector<double>& sumas)
{
    struct Tipo {
        double tipo, neto;
    };
    std::vector<Tipo> tipos;
    double pp = 0;
    const auto cerrar = [&] {
        double neto = 0;
        for (const Tipo& t : tipos)
            neto += t.neto;
        const double netoDocumento = brv::Redondear(neto - brv::Redondear(neto * pp / 100, 2), 2);
        std::vector<double> bases;
        double repartido = 0, mayor = -1;
        size_t masGrande = 0;
        for (size_t k = 0; k < tipos.size(); ++k) {
            bases.push_back(brv::Redondear(tipos[k].neto - tipos[k].neto * pp / 100, 2));
            repartido += bases.back();
            if (std::fabs(tipos[k].neto) > mayor) {
                mayor = std::fabs(tipos[k].neto);
                masGrande = k;
            }
        }
        if (!bases.empty())
            bases[masGrande] = brv::Redondear(bases[masGrande] + brv::Redondear(netoDocumento - repartido, 2), 2);
        for (size_t k = 0; k < tipos.size(); ++k)
            sumas[2] += brv::Redondear(bases[k] * tipos[k].tipo / 100, 2);
        tipos.clear();
    };
    int documento = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const int numero = sqlite3_column_int(st, 0);
        if (numero != documento && !tipos.empty())
            cerrar();
        documento = numero;
        sumas[0] += sqlite3_column_double(st, 2);
        sumas[1] += sqlite3_column_double(st, 3);
        tipos.push_back({sqlite3_column_double(st, 1), sqlite3_column_double(st, 3)});
        pp = sqlite3_column_double(st, 4);
    }
    if (!tipos.empty())
        cerrar();
}

// Our side against its floor, on the same company.
template <typename Nuestro, typename Suelo>
void Comparar(benchmark::State& estado, Nuestro nuestro, Suelo suelo)
{
    Empresa& e = Datos();
    const bench::Crudo crudo(e);
    const brv::AjustesImportes a = bench::AjustesEuros();
    bench::Proporcion(estado, bench::Meta{2.0}, [&] { return nuestro(e, a); }, [&] { return suelo(crudo); }, 1e-9);
}

void BM_CalcularTotalesDocumento(benchmark::State& estado)
{
    Comparar(
        estado,
        [](Empresa& e, const brv::AjustesImportes& a) {
            std::vector<brv::TotalesDocumento> r;
            r.reserve(kDocumentos);
            for (int d = 1; d <= kDocumentos; ++d)
                r.push_back(brv::CalcularTotalesDocumento(e.bd, d, kClase, a));
            return Sumar(r);
        },
        [](const bench::Crudo& crudo) {
            const bench::Preparada st(crudo, "SELECT " BRV_SUMAS "WHERE L.Numero=?1" BRV_POR_TIPO);
            std::vector<double> r(3, 0.0);
            for (int d = 1; d <= kDocumentos; ++d) {
                sqlite3_bind_int(st.get(), 1, d);
                SumarFilas(st.get(), r);
                sqlite3_reset(st.get());
            }
            return r;
        });
}

void BM_CalcularTotalesDocumentos(benchmark::State& estado)
{
    Comparar(
        estado,
        [](Empresa& e, const brv::AjustesImportes& a) {
            std::vector<brv::TotalesDocumento> r;
            for (const auto& [numero, t] : brv::CalcularTotalesDocumentos(e.bd, kClase, a, 1, kDocumentos))
                r.push_back(t);
            return Sumar(r);
        },
        [](const bench::Crudo& crudo) {
            const bench::Preparada st(crudo, "SELECT " BRV_SUMAS "WHERE L.Numero BETWEEN ?1 AND ?2" BRV_POR_TIPO);
            sqlite3_bind_int(st.get(), 1, 1);
            sqlite3_bind_int(st.get(), 2, kDocumentos);
            std::vector<double> r(3, 0.0);
            SumarFilas(st.get(), r);
            return r;
        });
}

BENCHMARK(BM_CalcularTotalesDocumento)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_CalcularTotalesDocumentos)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
