// Guards: an article's statistics (units and amounts sold, bought and in
// notes, its sales inside a composite, its last sale and purchase) over a
// company of 300,000 document lines of every kind take at most 1.5 times as
// long as the same figures by grouped SQL aggregates on raw sqlite3, in the
// same iteration. Both sides must give the same figures, and the article's
// lines must be found through each lines table's article index, their
// document through its number.

#include "CrudoSqlite.h"
#include "Proporcion.h"
#include "core/ModGlobales.h"
#include "masters/HistorialArticulos.h"
#include "platform/dao/Interno.h"
#include "schema/ClasesDocumento.h"
#include "schema/Esquema.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Gives 300,000 lines over eleven kinds, some 9,090 documents of each.
constexpr int kDocumentos = 100000; // three lines each
const QDate kInicio(2023, 1, 1);
// The position matters: document n is of kind n % 11, so the tickets, at position 0, are the
// multiples of 11. Each name also completes the table names "Lineas ..." and "Cabecera ..." in the
// raw SQL.
const char* const kClasesBench[] = {"Tickets de Venta",     "Presupuestos de Venta", "Facturas ProForma",
                                    "Pedidos de Clientes",  "Albaranes de Venta",    "Facturas de Venta",
                                    "Pedidos a Proveedores", "Albaranes de Compra",  "Facturas de Compra",
                                    "Notas de Venta",       "Notas de Compra"};

// Currency 2 is the main one. The raw SQL side writes the rate 166.386 out again, so a change here
// must be made there too.
brv::AjustesImportes AjustesBench()
{
    brv::AjustesImportes a;
    a.MonedaPrincipal = 2;
    a.CambioMonedaSecundaria = 166.386;
    return a;
}

struct EmpresaArticulosBench {
    QTemporaryDir carpeta;
    QString fichero;
    // Fills the company once, in a single transaction, and leaves it open in the global handle.
    // SueloArticulo relies on constants of this data, such as the make-up of the composite.
    EmpresaArticulosBench()
    {
        qputenv("BRINVALOTO_DATA", carpeta.path().toUtf8());
        fichero = carpeta.filePath(QStringLiteral("01.MDB"));
        dao::Database bd = dao::Database::CreateDatabase(fichero);
        brv::esquema::CrearTablas(bd, brv::esquema::TablasEmpresa());
        bd.Transaccion([&] {
            for (const char* ref : {"TINTE", "KIT"})
                bd.Execute(QStringLiteral("INSERT INTO [Articulos] ([Referencia],[Descripcion],[Compuesto]) VALUES (?,?,?)"),
                           {QString::fromLatin1(ref), QString::fromLatin1(ref), QString::fromLatin1(ref) == "KIT"});
            // One KIT holds 2 TINTE at a price of 3; SueloArticulo repeats both numbers as plain
            // factors.
            bd.Execute(QStringLiteral("INSERT INTO [Articulos Compuestos] ([Articulo],[Linea],[Referencia],[Cantidad],"
                                      "[Precio]) VALUES ('KIT',1,'TINTE',2,3)"));
            // Documents of every kind in turn over two years; a ninth of
            // them in pesetas, a quarter marked invoiced. The first line carries
            // the article, the second now and then the composite.
            for (int n = 1; n <= kDocumentos; ++n) {
                const QString clase = QString::fromLatin1(kClasesBench[n % 11]);
                // Numbers run on within each kind: n = 24 is of kind 2 with number 3, and n = 35,
                // the next of that kind, has number 4.
                const int numero = n / 11 + 1;
                // Some 137 documents share each day, and the last one falls 730 days after the
                // start, on 2024-12-31. Many ties on date result, which the search for the last
                // sale has to settle.
                const QDateTime f(kInicio.addDays(qint64(n) * 730 / kDocumentos), QTime(0, 0));
                // A marked ticket was taken by a closing (linked without an
                // invoice), by an invoice (linked to it) or cancels one so taken.
                QVariant documento;
                // Tickets reach this at multiples of 44, and n % 12 picks the case. n = 44 (ticket
                // 5) names ticket 4 as cancelled, n = 88 (ticket 9) is linked with invoice number
                // 0, and n = 132 (ticket 13) is linked to invoice 13.
                if (clase == brv::kTicketsVenta && n % 4 == 0) {
                    if (n % 12 == 8)
                        documento = brv::kDocumentoAnulaTicket + QString::number(numero - 1);
                    else
                        bd.Execute(QStringLiteral("INSERT INTO [Tickets en Facturas de Venta] ([Numero Factura],"
                                                  "[Numero Ticket]) VALUES (?,?)"),
                                   {n % 12 == 0 ? numero : 0, numero});
                }
                bd.Execute(QStringLiteral("INSERT INTO [%1] ([Numero],[Fecha],[Moneda],[Facturado],[Documento]) "
                                          "VALUES (?,?,?,?,?)")
                               .arg(brv::CabeceraDocumento(clase)),
                           {numero, f, n % 9 == 0 ? 1 : 2, n % 4 == 0, documento});
                for (int l = 1; l <= 3; ++l) {
                    const QString art = l == 1 ? QStringLiteral("TINTE")
                                               : (l == 2 && n % 50 == 0 ? QStringLiteral("KIT")
                                                                          : QStringLiteral("ART%1").arg(n % 500));
                    // For n = 50 the lines have quantity 0.5 * 3 = 1.5, price 5 + 10 * 0.25 = 7.5
                    // and no discount.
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
    // The body runs before the members are destroyed, so the database is closed before the
    // temporary folder is removed.
    ~EmpresaArticulosBench() { brv::BaseDatosEmpresaAbierta.Close(); }
};

// Built on the first call and shared by later entries into the benchmark, so the 300,000 lines are
// inserted once.
EmpresaArticulosBench& DatosArticulos()
{
    static EmpresaArticulosBench e;
    return e;
}



// The brackets are needed because the names contain spaces. The prefix brings its own trailing
// space: "Lineas " and "Facturas de Venta" give [Lineas Facturas de Venta].
std::string Tabla(const char* prefijo, const char* clase)
{
    return std::string("[") + prefijo + clase + "]";
}

// For these kinds SumaCruda leaves out documents marked invoiced. Invoices are added to the same
// totals, so goods passed on to an invoice would otherwise count twice.
bool PorFactura(const std::string& c)
{
    return c == "Albaranes de Venta" || c == "Albaranes de Compra";
}

// Units and amount (in euros) of one kind for the article, grouped by the documents' currency.
std::pair<double, double> SumaCruda(sqlite3* db, const char* clase, const char* ref)
{
    const std::string c = clase;
    // Dividing by 100.0 keeps the arithmetic real even when the discount is stored as an integer.
    std::string importe = "M.Cantidad*M.Precio*(1-M.Descuento/100.0)";
    if (c == "Tickets de Venta")
        importe = "(" + importe + ")/(1+M.IVA/100.0)";
    // The left join keeps lines that have no header; their currency is null and their amount is
    // taken as it stands. A reference not in Articulos yields no rows, hence {0, 0}. ?1 appears
    // twice but is bound once.
    std::string sql = "SELECT C.Moneda, Sum(M.Cantidad), Sum(" + importe + ") FROM " + Tabla("Lineas ", clase) +
                      " M LEFT JOIN " + Tabla("Cabecera ", clase) +
                      " C ON M.Numero=C.Numero WHERE M.Articulo=?1 AND EXISTS (SELECT 1 FROM Articulos A WHERE "
                      "A.Referencia=?1)";
    // A null mark, also what a missing header gives, counts as not invoiced.
    if (PorFactura(c))
        sql += " AND (C.Facturado IS NULL OR C.Facturado=0)";
    // A ticket counts unless an invoice took it, or it cancels one so taken.
    if (c == "Tickets de Venta")
        sql += " AND NOT EXISTS (SELECT 1 FROM [Tickets en Facturas de Venta] T WHERE T.[Numero Ticket]=C.Numero AND "
               "T.[Numero Factura]<>0) AND NOT (coalesce(C.Facturado,0)<>0 AND NOT EXISTS (SELECT 1 FROM "
               "[Tickets en Facturas de Venta] T WHERE T.[Numero Ticket]=C.Numero) AND coalesce(C.Documento,'') "
               "LIKE 'Anula el ticket nº %')";
    // Grouping by currency lets each sum be converted once, after adding, instead of line by line.
    sql += " GROUP BY C.Moneda";
    sqlite3_stmt* st = bench::PrepararCrudo(db, sql.c_str());
    sqlite3_bind_text(st, 1, ref, -1, SQLITE_STATIC);
    double u = 0, a = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        u += sqlite3_column_double(st, 1);
        const double s = sqlite3_column_double(st, 2);
        // Currency 1 is converted: a sum of 332.772 becomes 2. The units in u need no conversion.
        a += sqlite3_column_type(st, 0) != SQLITE_NULL && sqlite3_column_int(st, 0) == 1 ? s / 166.386 : s;
    }
    sqlite3_finalize(st);
    return {u, a};
}

// The latest line of the kinds (a later kind replaces only with a strictly later date).
std::pair<double, double> UltimaCruda(sqlite3* db, std::initializer_list<const char*> clases)
{
    // Stays empty until some kind has a dated line. On equal dates the kind listed first wins, so
    // the order of the caller's list is part of the result.
    std::optional<std::pair<double, double>> r;
    for (const char* clase : clases) {
        // Unlike in SumaCruda, a line without a header or date cannot take part. Within a kind,
        // the higher document number settles equal dates.
        const std::string sql = "SELECT C.Fecha, M.Precio, M.IVA, C.Moneda FROM " + Tabla("Lineas ", clase) +
                                " M JOIN " + Tabla("Cabecera ", clase) +
                                " C ON M.Numero=C.Numero WHERE M.Articulo='TINTE' AND C.Fecha IS NOT NULL "
                                "ORDER BY C.Fecha DESC, M.Numero DESC LIMIT 1";
        sqlite3_stmt* st = bench::PrepararCrudo(db, sql.c_str());
        if (sqlite3_step(st) == SQLITE_ROW) {
            // The column holds date and time as text; its first ten characters are the ISO date.
            const QDate fecha = QDate::fromString(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))).left(10), Qt::ISODate);
            double precio = sqlite3_column_double(st, 1);
            // The price is brought to the same terms as the amounts, first without tax for tickets
            // and then in euros. The discount is not applied to it.
            if (std::string(clase) == "Tickets de Venta")
                precio /= 1 + sqlite3_column_double(st, 2) / 100.0;
            if (sqlite3_column_int(st, 3) == 1)
                precio /= 166.386;
            // The day number lets the date travel in the same vector of doubles as the other
            // figures.
            const double jd = double(fecha.toJulianDay());
            if (!r || jd > r->first)
                r = std::make_pair(jd, precio);
        }
        sqlite3_finalize(st);
    }
    // With no dated line in any kind both values are NaN, which cannot be mistaken for a real date
    // or price.
    return r.value_or(std::make_pair(std::nan(""), std::nan("")));
}

// Builds the whole vector of figures from many small queries, in the row positions of the
// brv::kEst constants. A row not set here stays at 0.
std::vector<double> SueloArticulo(sqlite3* db)
{
    std::vector<double> r(brv::kFilasEstadisticaArticulo, 0.0);
    // Adds each kind's units to row fu and its amount to row fa; adding, not assigning, lets
    // several kinds share a row.
    auto sumar = [&](std::initializer_list<const char*> clases, int fu, int fa) {
        for (const char* c : clases) {
            const auto [u, a] = SumaCruda(db, c, "TINTE");
            r[size_t(fu)] += u;
            r[size_t(fa)] += a;
        }
    };
    // Quotations, pro forma invoices and both kinds of orders enter no total; their lines only add
    // bulk to the company.
    sumar({"Facturas de Venta", "Albaranes de Venta", "Tickets de Venta"}, brv::kEstStockVendido, brv::kEstImporteVentas);
    sumar({"Facturas de Compra", "Albaranes de Compra"}, brv::kEstStockComprado, brv::kEstImporteCompras);
    sumar({"Notas de Venta"}, brv::kEstStockNotasVenta, brv::kEstImporteNotasVenta);
    sumar({"Notas de Compra"}, brv::kEstStockNotasCompra, brv::kEstImporteNotasCompra);
    // Invoices come first, so on a shared last day the invoice's price is the one reported.
    const auto venta = UltimaCruda(db, {"Facturas de Venta", "Albaranes de Venta", "Tickets de Venta"});
    const auto compra = UltimaCruda(db, {"Facturas de Compra", "Albaranes de Compra"});
    // Only the units of KIT are used. 10 kits sold would mean 20 units of TINTE and an amount of
    // 60, whatever the kits themselves were sold for.
    double kit = 0;
    for (const char* c : {"Facturas de Venta", "Albaranes de Venta", "Tickets de Venta"})
        kit += SumaCruda(db, c, "KIT").first;
    r[brv::kEstStockCompuestos] = 2 * kit;
    r[brv::kEstImporteCompuestos] = 2 * 3 * kit;
    // Sums rows filled above, so it has to stay after them.
    r[brv::kEstBeneficio] = r[brv::kEstImporteVentas] + r[brv::kEstImporteNotasVenta] - r[brv::kEstImporteCompras] -
                            r[brv::kEstImporteNotasCompra] + r[brv::kEstImporteCompuestos];
    r[brv::kEstFechaUltimaVenta] = venta.first;
    r[brv::kEstPrecioUltimaVenta] = venta.second;
    r[brv::kEstFechaUltimaCompra] = compra.first;
    r[brv::kEstPrecioUltimaCompra] = compra.second;
    return r;
}

// Whether the article's lines are searched through the lines table's
// article index and their document through its number.
bool UsaIndicesArticulo(sqlite3* db)
{
    sqlite3_stmt* st = bench::PrepararCrudo(
        db, "EXPLAIN QUERY PLAN SELECT Sum(M.Cantidad) FROM [Lineas Facturas de Venta] M LEFT JOIN "
            "[Cabecera Facturas de Venta] C ON M.Numero=C.Numero WHERE M.Articulo='TINTE' AND "
            "C.Fecha>='2023-07-01 00:00:00' AND C.Fecha<'2024-01-01 00:00:00'");
    bool articulo = false, numero = false;
    while (sqlite3_step(st) == SQLITE_ROW) {
        // Column 3 of a plan row is its description. The two searches appear on separate rows, so
        // each flag keeps what an earlier row found.
        const std::string d = reinterpret_cast<const char*>(sqlite3_column_text(st, 3));
        articulo = articulo || (d.find("LFAV_ART") != std::string::npos && d.find("Articulo") != std::string::npos);
        numero = numero || (d.find("CFAV_NUM") != std::string::npos || d.find("PRIMARY KEY") != std::string::npos);
    }
    sqlite3_finalize(st);
    return articulo && numero;
}

void BM_EstadisticasArticulo(benchmark::State& state)
{
    EmpresaArticulosBench& e = DatosArticulos();
    sqlite3* db = bench::AbrirCrudoLectura(e.fichero);
    // Checked before anything is timed, because a plan without the index would slow the raw side
    // too and the ratio could still look good.
    if (!UsaIndicesArticulo(db)) {
        state.SkipWithError("the article's lines are not searched through the article index");
        sqlite3_close(db);
        return;
    }
    const brv::AjustesImportes aj = AjustesBench();
    const auto empresas = brv::EmpresasARecorrer(false);
    bench::Proporcion(
        state, bench::Meta{1.5},
        [&] {
            // The reference must be the one SueloArticulo uses, TINTE; the other two fields of the
            // filter are left empty.
            std::vector<double> r =
                brv::CalcularEstadisticasArticulo(aj, empresas, brv::FiltroHistorial{QStringLiteral("TINTE"), {}, {}});
            return r;
        },
        [&] { return SueloArticulo(db); }, 1e-9);
    // The counter is read after bench::Proporcion has run.
    std::printf("article statistics / grouped SQL: %.2f\n", state.counters["proporcion"].value);
    sqlite3_close(db);
}

BENCHMARK(BM_EstadisticasArticulo)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
