// Guards: a family's statistics (units and amounts sold, bought and in
// notes, the balance, its last sale and purchase) over a company of 300,000
// document lines of every kind take at most 1.5 times as long as the same
// figures by grouped SQL aggregates on raw sqlite3, in the same iteration.
// Both sides must give the same figures, and the family's lines must be
// found through the articles' family index and each lines table's article
// index, their document through its number.

#include "CrudoSqlite.h"
#include "Proporcion.h"
#include "core/ModGlobales.h"
#include "core/RecorridoEmpresas.h"
#include "masters/HistorialFamilias.h"
#include "schema/ClasesDocumento.h"
#include "schema/Esquema.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Three lines per document give 300,000 lines in all, and the eleven kinds get about 9,090
// documents each.
constexpr int kDocumentosFam = 100000; // three lines each
constexpr int kArticulosFam = 500;
const QDate kInicioFam(2023, 1, 1);
// The constructor picks the kind with n % 11, so this list must keep eleven entries while that
// divisor stands. Quotes, pro formas and both kinds of orders are stored but not summed by
// SueloFamilia, so a figure that wrongly counted them would differ.
const char* const kClasesBenchFam[] = {"Tickets de Venta",     "Presupuestos de Venta", "Facturas ProForma",
                                       "Pedidos de Clientes",  "Albaranes de Venta",    "Facturas de Venta",
                                       "Pedidos a Proveedores", "Albaranes de Compra",  "Facturas de Compra",
                                       "Notas de Venta",       "Notas de Compra"};

// The rate and the two quantity decimals must match the constants written into SumaFamiliaCruda,
// or the two sides would give different figures.
brv::AjustesImportes AjustesBenchFam()
{
    brv::AjustesImportes a;
    a.MonedaPrincipal = 2;
    a.CambioMonedaSecundaria = 166.386;
    a.NumDecimalesCantidades = 2;
    return a;
}

// Family 5 holds TINTE and every tenth article; the rest spread over ten families.
int FamiliaDe(int articulo)
{
    // ART5, ART15 and so on up to ART495 fall in family 5: fifty articles besides TINTE.
    return articulo % 10;
}

// The destructor closes the global database before the members are destroyed, so the file is no
// longer open when QTemporaryDir removes the folder.
struct EmpresaFamiliasBench {
    QTemporaryDir carpeta;
    QString fichero;
    EmpresaFamiliasBench()
    {
        qputenv("BRINVALOTO_DATA", carpeta.path().toUtf8());
        fichero = carpeta.filePath(QStringLiteral("01.MDB"));
        dao::Database bd = dao::Database::CreateDatabase(fichero);
        brv::esquema::CrearTablas(bd, brv::esquema::TablasEmpresa());
        // One transaction covers some 400,000 inserts; committing them one by one would make
        // building the data far slower.
        bd.Transaccion([&] {
            for (int f = 0; f < 10; ++f)
                bd.Execute(QStringLiteral("INSERT INTO [Familias] ([Codigo],[Nombre]) VALUES (?,?)"),
                           {f, QStringLiteral("Familia %1").arg(f)});
            bd.Execute(QStringLiteral("INSERT INTO [Articulos] ([Referencia],[Descripcion],[Familia]) VALUES (?,?,?)"),
                       {QStringLiteral("TINTE"), QStringLiteral("TINTE"), 5});
            for (int a = 0; a < kArticulosFam; ++a)
                bd.Execute(QStringLiteral("INSERT INTO [Articulos] ([Referencia],[Descripcion],[Familia]) VALUES (?,?,?)"),
                           {QStringLiteral("ART%1").arg(a), QStringLiteral("ART%1").arg(a), FamiliaDe(a)});
            // Documents of every kind in turn over two years, a ninth of them
            // in pesetas; the first line carries TINTE, the others any article.
            for (int n = 1; n <= kDocumentosFam; ++n) {
                const QString clase = QString::fromLatin1(kClasesBenchFam[n % 11]);
                // Numbers are unique within a kind, since a kind comes back once every eleven
                // documents. Documents 1 to 10 take number 1 in ten different kinds; document 11
                // is a ticket with number 2, so tickets start at 2.
                const int numero = n / 11 + 1;
                // Dates never go back as n grows: document 1 falls on 1 January 2023 and document
                // 100,000, 730 days later, on 31 December 2024.
                const QDateTime f(kInicioFam.addDays(qint64(n) * 730 / kDocumentosFam), QTime(0, 0));
                // 9 and 11 share no factor, so the peseta documents are spread over all the kinds
                // and both currency groups appear in every sum.
                bd.Execute(QStringLiteral("INSERT INTO [%1] ([Numero],[Fecha],[Moneda]) VALUES (?,?,?)")
                               .arg(brv::CabeceraDocumento(clase)),
                           {numero, f, n % 9 == 0 ? 1 : 2});
                for (int l = 1; l <= 3; ++l) {
                    const QString art = l == 1 ? QStringLiteral("TINTE") : QStringLiteral("ART%1").arg((n * l) % kArticulosFam);
                    // Document 7, for example, has quantity 2, price 6.75 and a 10% discount, so
                    // each of its lines comes to 12.15.
                    bd.Execute(QStringLiteral("INSERT INTO [%1] ([Numero],[Linea],[Articulo],[Cantidad],[Precio],"
                                              "[Descuento],[IVA]) VALUES (?,?,?,?,?,?,21)")
                                   .arg(brv::LineaDocumento(clase)),
                               {numero, l, art, 0.5 * (1 + n % 4), 5 + (n % 40) * 0.25, (n % 7 == 0) ? 10.0 : 0.0});
                }
            }
        });
        bd.Close();
        brv::FicheroEmpresa = QStringLiteral("01.MDB");
        brv::BaseDatosEmpresaAbierta = dao::Database::OpenDatabase(brv::FicheroEmpresa);
    }
    ~EmpresaFamiliasBench() { brv::BaseDatosEmpresaAbierta.Close(); }
};

// The static is built on the first call and shared afterwards, so repeated runs of the benchmark
// function do not insert the data again.
EmpresaFamiliasBench& DatosFamilias()
{
    static EmpresaFamiliasBench e;
    return e;
}

std::string TablaFam(const char* prefijo, const char* clase)
{
    return std::string("[") + prefijo + clase + "]";
}

// NaN in ultima means that no dated document was found.
struct SumaCrudaFam {
    double cantidad = 0, importe = 0, ultima = std::nan(""); // ultima: a Julian day
};

// One kind's figures for family 5, grouped by the documents' currency.
SumaCrudaFam SumaFamiliaCruda(sqlite3* db, const char* clase)
{
    std::string importe = "M.Cantidad*M.Precio*(1-M.Descuento/100.0)";
    // Ticket prices include tax, so it is taken out line by line: at 21%, 12.10 becomes 10. The
    // other kinds' prices are used as they are.
    if (std::string(clase) == "Tickets de Venta")
        importe = "(" + importe + ")/(1+M.IVA/100.0)";
    // The left join keeps lines whose header is missing, in a group with null currency and date.
    // The inner join drops lines whose article is not on file, and the EXISTS makes the result
    // empty if family 5 itself does not exist.
    const std::string sql = "SELECT C.Moneda, Sum(M.Cantidad), Sum(" + importe + "), Max(C.Fecha) FROM " +
                            TablaFam("Lineas ", clase) + " M JOIN Articulos A ON M.Articulo=A.Referencia LEFT JOIN " +
                            TablaFam("Cabecera ", clase) +
                            " C ON M.Numero=C.Numero WHERE A.Familia=5 AND EXISTS (SELECT 1 FROM Familias F WHERE "
                            "F.Codigo=5) GROUP BY C.Moneda";
    sqlite3_stmt* st = bench::PrepararCrudo(db, sql.c_str());
    SumaCrudaFam s;
    while (sqlite3_step(st) == SQLITE_ROW) {
        s.cantidad += sqlite3_column_double(st, 1);
        const double a = sqlite3_column_double(st, 2);
        // The group's whole sum is converted at once, without rounding: 1,663.86 pesetas add 10
        // euros. A null currency counts as euros.
        s.importe += sqlite3_column_type(st, 0) != SQLITE_NULL && sqlite3_column_int(st, 0) == 1 ? a / 166.386 : a;
        if (sqlite3_column_type(st, 3) != SQLITE_NULL) {
            // The first ten characters are the yyyy-MM-dd part; the Julian day lets the date
            // travel in a vector of doubles.
            const QDate d = QDate::fromString(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3))).left(10), Qt::ISODate);
            const double jd = double(d.toJulianDay());
            // Comparisons with NaN are false, so the first date has to be let in by the isnan
            // test.
            if (std::isnan(s.ultima) || jd > s.ultima)
                s.ultima = jd;
        }
    }
    sqlite3_finalize(st);
    // Quantities are rounded once, after the currency groups are added; amounts stay unrounded.
    s.cantidad = std::round(s.cantidad * 100) / 100;
    return s;
}

std::vector<double> SueloFamilia(sqlite3* db)
{
    std::vector<double> r(brv::kFilasEstadisticaFamilia, 0.0);
    double venta = std::nan(""), compra = std::nan("");
    // Adds several kinds into one units row and one amount row, keeping the latest date among
    // them. Notes pass a null ultima, so they do not move the last sale or purchase.
    auto sumar = [&](std::initializer_list<const char*> clases, int fu, int fa, double* ultima) {
        for (const char* c : clases) {
            const SumaCrudaFam s = SumaFamiliaCruda(db, c);
            r[size_t(fu)] += s.cantidad;
            r[size_t(fa)] += s.importe;
            if (ultima && !std::isnan(s.ultima) && (std::isnan(*ultima) || s.ultima > *ultima))
                *ultima = s.ultima;
        }
    };
    sumar({"Facturas de Venta", "Albaranes de Venta", "Tickets de Venta"}, brv::kFamStockVendido,
          brv::kFamImporteVendido, &venta);
    sumar({"Facturas de Compra", "Albaranes de Compra"}, brv::kFamStockComprado, brv::kFamImporteComprado, &compra);
    sumar({"Notas de Venta"}, brv::kFamStockNotasVenta, brv::kFamImporteNotasVenta, nullptr);
    sumar({"Notas de Compra"}, brv::kFamStockNotasCompra, brv::kFamImporteNotasCompra, nullptr);
    // Must come after the four sumar calls, as it reads the amount rows they fill.
    r[brv::kFamSaldo] = r[brv::kFamImporteNotasVenta] + r[brv::kFamImporteVendido] - r[brv::kFamImporteComprado] -
                        r[brv::kFamImporteNotasCompra];
    r[brv::kFamFechaUltimaVenta] = venta;
    r[brv::kFamFechaUltimaCompra] = compra;
    return r;
}

// Whether the family's articles are found through the family index, their
// lines through the article index and the documents through their number.
bool UsaIndicesFamilia(sqlite3* db)
{
    // EXPLAIN QUERY PLAN returns the plan without running the query. Sales invoices stand for all
    // the kinds here, and the names searched for below belong to their tables.
    sqlite3_stmt* st = bench::PrepararCrudo(
        db, "EXPLAIN QUERY PLAN SELECT Sum(M.Cantidad) FROM [Lineas Facturas de Venta] M JOIN Articulos A ON "
            "M.Articulo=A.Referencia LEFT JOIN [Cabecera Facturas de Venta] C ON M.Numero=C.Numero WHERE "
            "A.Familia=5 AND C.Fecha>='2023-07-01 00:00:00' AND C.Fecha<'2024-01-01 00:00:00'");
    bool familia = false, articulo = false, numero = false;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const std::string d = reinterpret_cast<const char*>(sqlite3_column_text(st, 3));
        familia = familia || d.find("ART_FAM") != std::string::npos;
        articulo = articulo || d.find("LFAV_ART") != std::string::npos;
        // Either the number index or the primary key will do for reaching the header.
        numero = numero || d.find("CFAV_NUM") != std::string::npos || d.find("PRIMARY KEY") != std::string::npos;
    }
    sqlite3_finalize(st);
    return familia && articulo && numero;
}

void BM_EstadisticasFamilia(benchmark::State& state)
{
    EmpresaFamiliasBench& e = DatosFamilias();
    sqlite3* db = bench::AbrirCrudoLectura(e.fichero);
    // The plan is checked before timing, so a lost index is reported as an error instead of
    // slowing both sides alike and leaving the ratio looking good.
    if (!UsaIndicesFamilia(db)) {
        state.SkipWithError("the family's lines are not searched through the family and article indexes");
        sqlite3_close(db);
        return;
    }
    const brv::AjustesImportes aj = AjustesBenchFam();
    const auto empresas = brv::EmpresasARecorrer(false);
    // The filter holds family 5 and two empty dates, matching the raw side, which sets no date
    // limits.
    bench::Proporcion(
        state, bench::Meta{1.5},
        [&] { return brv::CalcularEstadisticasFamilia(aj, empresas, brv::FiltroHistorial{5, {}, {}}); },
        [&] { return SueloFamilia(db); }, 1e-9);
    // The counter is read after Proporcion has run.
    std::printf("family statistics / grouped SQL: %.2f\n", state.counters["proporcion"].value);
    sqlite3_close(db);
}

BENCHMARK(BM_EstadisticasFamilia)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
