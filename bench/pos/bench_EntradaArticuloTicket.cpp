// Guards the cost of entering an article by code on the ticket screen
// ("proporcion" counter): for each code, the article read by reference, its
// tax type, its offer and its discount-grid field, the line priced, and the
// totals of the 20-line ticket it joins, on a company of 5,000 articles and
// 500 offers. The floor, in the same iteration, makes the same keyed reads
// through prepared statements on the raw sqlite3 connection and prices the
// line and adds up the ticket with plain arithmetic. Both sides must reach the
// same sum of unit prices, of VAT rates and of ticket totals.

#include "core/modFormatos.h"
#include "platform/dao/Dao.h"
#include "platform/dao/Interno.h"
#include "pos/EntradaArticuloTicket.h"
#include "pos/LineasTicket.h"
#include "schema/Esquema.h"
#include "Proporcion.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

// Offers hang from this count: the article numbered i takes offer i / 10 when i divides by ten, so
// 5,000 articles reach exactly offers 1 to 500 and kOfertas has to change along with it.
constexpr int kArticulos = 5000;
constexpr int kOfertas = 500;
constexpr int kEntradas = 200;     // codes entered per iteration
constexpr int kLineasFijas = 19;   // the ticket's lines before the new one
// LineasFijas writes this same price as the text "12,10", and the two must agree: the floor takes
// its fixed lines from here, 19 × 12.10 = 229.90.
constexpr double kPrecioFijo = 12.10;
constexpr int kFilaCliente = 1;    // the customer's row of the discount grid

// Pads to five digits, so 36 becomes A00036. The insert and both sides' lookups go through here,
// which keeps the stored keys and the searched ones identical.
QString Referencia(int i) { return QStringLiteral("A%1").arg(i, 5, 10, QLatin1Char('0')); }

// Codes spread over the whole file, every tenth one with an offer.
std::vector<int> Entradas()
{
    std::vector<int> r;
    for (int k = 0; k < kEntradas; ++k)
        r.push_back(1 + (k * 25 + (k % 3) * 10) % kArticulos);
    return r;
}

// The company database with two connections on one file: bd for the code being measured, crudo
// with its prepared statements for the floor. The directory is declared first so that it is
// destroyed last, once the destructor has closed both connections.
struct BancoEntrada {
    QTemporaryDir dir;
    dao::Database bd;
    sqlite3* crudo = nullptr;
    sqlite3_stmt* articulo = nullptr;
    sqlite3_stmt* tipo = nullptr;
    sqlite3_stmt* oferta = nullptr;
    std::array<sqlite3_stmt*, 10> descuento{};

    BancoEntrada()
    {
        const QString ruta = dir.filePath(QStringLiteral("01.MDB"));
        bd = dao::Database::CreateDatabase(ruta);
        brv::esquema::CrearTablas(bd, brv::esquema::TablasEmpresa());
        // One transaction holds all the inserts, which spares a commit for each of the 5,000
        // articles.
        bd.Transaccion([this] {
            const double ivas[] = {21, 10, 4};
            for (int t = 1; t <= 3; ++t)
                bd.Execute(QStringLiteral("INSERT INTO [Tipos de Impuestos] ([Codigo], [IVA]) VALUES (?, ?)"),
                           {t, ivas[t - 1]});
            // Three kinds of offer, all in force every day.
            for (int o = 1; o <= kOfertas; ++o)
                bd.Execute(QStringLiteral("INSERT INTO [Ofertas] ([Codigo], [Nombre], [Importe], [Descuento], "
                                          "[Cantidad 1], [Cantidad 2], [Validez], [Dia Semana]) "
                                          "VALUES (?, ?, ?, ?, ?, ?, 0, 0)"),
                           {o, QStringLiteral("Oferta %1").arg(o), o % 3 == 0 ? 20 : 0, o % 3 == 1 ? 10 : 0,
                            o % 3 == 2 ? 3 : 0, o % 3 == 2 ? 2 : 0});
            // Builds a single grid row with a hundred columns, C00 to C99, all zero, so the
            // discount is read on both sides but leaves every total unchanged.
            QStringList campos, marcas;
            QVariantList ceros;
            for (int c = 0; c < 100; ++c) {
                campos << QStringLiteral("[C%1]").arg(c, 2, 10, QLatin1Char('0'));
                marcas << QStringLiteral("?");
                ceros << 0;
            }
            bd.Execute(QStringLiteral("INSERT INTO [Tabla Descuentos] (%1) VALUES (%2)")
                           .arg(campos.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
                       ceros);
            // The remainders keep each article within the rows stored above: tax type 1 to 3,
            // discount column 0 to 9. Article 1 gets tax type 2 (10 %), and its first price is 10
            // × (1 + 1) = 20.
            for (int i = 1; i <= kArticulos; ++i)
                bd.Execute(QStringLiteral("INSERT INTO [Articulos] ([Referencia], [Descripcion], [Descripcion Corta], "
                                          "[Tipo Impuesto], [Oferta], [Tabla Descuento], [Stock], [PVP 1], [PVP 2]) "
                                          "VALUES (?, ?, ?, ?, ?, ?, 100, ?, ?)"),
                           {Referencia(i), QStringLiteral("Artículo %1").arg(i), QStringLiteral("Art %1").arg(i),
                            1 + i % 3, i % 10 == 0 ? i / 10 : 0, i % 10, 10 * (1 + i % 7), 10 * (2 + i % 5)});
        });
        const QByteArray u = ruta.toUtf8();
        sqlite3_open_v2(u.constData(), &crudo, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        // SQLite looks up collations while preparing a statement, so this comes before the
        // preparar calls; a statement needing ESPANOL would otherwise fail to prepare.
        sqlite3_create_collation(crudo, "ESPANOL", SQLITE_UTF8, nullptr,
                                 [](void*, int na, const void* a, int nb, const void* b) {
                                     return dao::interno::compararTexto(static_cast<const char*>(a), na,
                                                                        static_cast<const char*>(b), nb);
                                 });
        // Suelo reads these columns by position: 7 is the tax type, 8 the offer, 9 the discount
        // column and 10 the first price. Adding or moving a column here means changing those
        // indexes.
        preparar(&articulo, "SELECT \"Descripcion Corta\", \"Precio Medio Compra\", \"Minimo Vender\", Stock, "
                            "\"Stock Minimo\", \"No Avisar Stock\", \"Preguntar Precio\", \"Tipo Impuesto\", Oferta, "
                            "\"Tabla Descuento\", \"PVP 1\", \"PVP 2\", \"PVP 3\", \"PVP 4\", \"PVP 5\", \"PVP 6\", "
                            "\"PVP 7\", \"PVP 8\", \"PVP 9\", Descripcion FROM Articulos WHERE Referencia = ?");
        preparar(&tipo, "SELECT IVA FROM \"Tipos de Impuestos\" WHERE Codigo = ?");
        preparar(&oferta, "SELECT Validez, Desde, Hasta, \"Dia Semana\", Importe, \"Cantidad 1\", \"Cantidad 2\", "
                          "Descuento FROM Ofertas WHERE Codigo = ?");
        // One statement for each article column, because a column name cannot be a bound
        // parameter. The customer's row is the first digit and the article's column the second:
        // row 1 and column 6 read C16.
        for (int c = 0; c < 10; ++c)
            preparar(&descuento[size_t(c)],
                     QStringLiteral("SELECT C%1%2 FROM \"Tabla Descuentos\" LIMIT 1").arg(kFilaCliente).arg(c).toUtf8());
    }
    // Throws on failure, since a null statement would return no rows and the floor would take that
    // for missing data.
    void preparar(sqlite3_stmt** st, const QByteArray& sql)
    {
        if (sqlite3_prepare_v2(crudo, sql.constData(), -1, st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(crudo));
    }
    ~BancoEntrada()
    {
        for (sqlite3_stmt* st : {articulo, tipo, oferta})
            sqlite3_finalize(st);
        for (sqlite3_stmt* st : descuento)
            sqlite3_finalize(st);
        sqlite3_close_v2(crudo);
        bd.Close();
    }
};

// Built on the first call and kept for later repetitions, so the 5,000 articles are inserted once
// per run.
BancoEntrada& banco()
{
    static BancoEntrada b;
    return b;
}

// The ticket's 19 lines of 1 × 12.10 at 21 %, and the row the new line takes.
void LineasFijas(brv::ModeloRejillaTicket& m)
{
    // Rows 1 to 19 take the fixed lines, row 0 is left unfilled, and row 20 waits for the article
    // being entered: 21 rows in all.
    m.setRows(kLineasFijas + 2);
    for (int r = 1; r <= kLineasFijas; ++r) {
        m.setCelda(r, brv::ColArticulo, QStringLiteral("F%1").arg(r));
        m.setCelda(r, brv::ColDescripcion, QStringLiteral("Fija"));
        m.setCelda(r, brv::ColCantidad, QStringLiteral("1"));
        m.setCelda(r, brv::ColPrecio, QStringLiteral("12,10"));
        m.setCelda(r, brv::ColDescuento, QStringLiteral("0,00"));
        m.setCelda(r, brv::ColIva, QStringLiteral("21"));
    }
}

// Enters every code into the same row 20, overwriting the previous article, so the ticket stays at
// 20 lines. Prices, rates and totals come back as text and are turned into numbers for the sums.
std::vector<double> Entrada()
{
    BancoEntrada& b = banco();
    brv::ModeloRejillaTicket m(brv::TitulosLineasTicket());
    LineasFijas(m);
    brv::ContextoEntradaTicket ctx;
    // Level 1 pairs with the floor's reading of PVP 1, and the fixed date with the weekday the
    // floor works out; a change to either has to be made on both sides.
    ctx.nivelPrecio = 1;
    ctx.filaDescuentoCliente = kFilaCliente;
    ctx.ahora = QDateTime(QDate(2024, 3, 15), QTime(10, 30));
    const brv::AjustesImportes ajustes;
    const int fila = kLineasFijas + 1;
    double precios = 0, ivas = 0, totales = 0;
    for (int i : Entradas()) {
        const auto r = brv::ResolverCodigoTicket(b.bd, Referencia(i), {});
        if (!r)
            throw std::runtime_error("article not found");
        const brv::LineaArticuloPreparada l = brv::PrepararLineaArticulo(b.bd, *r, {}, {}, ctx);
        m.setCelda(fila, brv::ColArticulo, l.referencia);
        m.setCelda(fila, brv::ColDescripcion, l.descripcion);
        m.setCelda(fila, brv::ColCantidad, l.cantidad);
        m.setCelda(fila, brv::ColPrecio, l.precio);
        m.setCelda(fila, brv::ColDescuento, l.descuento);
        m.setCelda(fila, brv::ColIva, l.iva);
        const brv::TotalesTicketPantalla t = brv::CalcularTotalesPantallaTicket(m, 0, 0, ajustes);
        precios += brv::ConvertirTextoASingle(l.precio);
        ivas += brv::ConvertirTextoASingle(l.iva);
        totales += brv::ConvertirTextoASingle(t.total);
    }
    return {precios, ivas, totales};
}

double Redondeo2(double x) { return std::round(x * 100) / 100; }

// Prices each code in the order offer, VAT, rounding, line discount. Article 1 costs 20, has 10 %
// VAT and no discount: 22.00 for the line and 229.90 + 22.00 = 251.90 for the ticket.
std::vector<double> Suelo()
{
    BancoEntrada& b = banco();
    const int diaSemana = QDate(2024, 3, 15).dayOfWeek();
    double precios = 0, ivas = 0, totales = 0;
    for (int i : Entradas()) {
        const QByteArray ref = Referencia(i).toUtf8();
        // Each statement is left on its row after use and reset just before the next one, because
        // SQLite refuses to bind to a statement that is still being stepped.
        sqlite3_reset(b.articulo);
        // SQLITE_STATIC makes SQLite use the bytes without copying them, so ref has to stay alive
        // until the step is done.
        sqlite3_bind_text(b.articulo, 1, ref.constData(), int(ref.size()), SQLITE_STATIC);
        if (sqlite3_step(b.articulo) != SQLITE_ROW)
            throw std::runtime_error("article not found");
        const int tipo = sqlite3_column_int(b.articulo, 7);
        const int codigoOferta = sqlite3_column_int(b.articulo, 8);
        const int columna = sqlite3_column_int(b.articulo, 9);
        double p = sqlite3_column_double(b.articulo, 10);

        sqlite3_reset(b.tipo);
        sqlite3_bind_int(b.tipo, 1, tipo);
        const double iva = sqlite3_step(b.tipo) == SQLITE_ROW ? sqlite3_column_double(b.tipo, 0) : 0;

        if (codigoOferta != 0) {
            sqlite3_reset(b.oferta);
            sqlite3_bind_int(b.oferta, 1, codigoOferta);
            if (sqlite3_step(b.oferta) == SQLITE_ROW) {
                const bool validez = sqlite3_column_int(b.oferta, 0) != 0;
                const int dia = sqlite3_column_int(b.oferta, 3);
                // The stored offers have Validez and weekday at zero, and a zero weekday matches
                // any day, so the result does not depend on the date.
                if (!validez && (dia == 0 || dia == diaSemana)) {
                    const double importe = sqlite3_column_double(b.oferta, 4);
                    const double c1 = sqlite3_column_double(b.oferta, 5), c2 = sqlite3_column_double(b.oferta, 6);
                    const double dto = sqlite3_column_double(b.oferta, 7);
                    if (importe != 0)
                        p = importe;
                    // The quantity sold is 1, so a 3 for 2 offer (c1 = 3, c2 = 2) leaves the price
                    // as it is: 1 >= 3 is false.
                    if (c1 != 0 && c2 != 0 && 1 >= c1)
                        p = c2 * p / c1;
                    // The percentage comes off whatever the earlier steps left, before VAT: 10 %
                    // off 20 gives 18.
                    if (dto != 0)
                        p -= dto * p / 100;
                }
            }
        }
        p += iva * p / 100;
        sqlite3_stmt* d = b.descuento[size_t(columna)];
        sqlite3_reset(d);
        const double dtoLinea = sqlite3_step(d) == SQLITE_ROW ? sqlite3_column_double(d, 0) : 0;
        // The unit price is rounded with VAT included and before the line discount, which affects
        // the ticket total but not the sum of prices.
        const double precio = Redondeo2(p);
        precios += precio;
        ivas += iva;
        totales += Redondeo2(kLineasFijas * kPrecioFijo + Redondeo2(precio * (1 - dtoLinea / 100)));
    }
    return {precios, ivas, totales};
}

void BM_EntradaArticuloTicket(benchmark::State& estado)
{
    // Builds the database before the measurement starts; otherwise the first call to Entrada or
    // Suelo would carry its cost.
    banco();
    bench::Proporcion(estado, Entrada, Suelo, [] {}, 1e-6);
}

} // namespace

BENCHMARK(BM_EntradaArticuloTicket)->Unit(benchmark::kMillisecond)->MinTime(2.0);
