// Guards: "Saldo Actual" of each of 100 customers, among 100,000 documents
// (invoices, sales notes and tickets, two lines each, with their receipts and
// collections) of 5,000 customers, takes at most 3 times as long as its floor
// in the same iteration ("proporcion"): the same rows read per customer through
// prepared statements on the raw sqlite3 C API, each document totalled by the
// same totals routine, and the balance made by the same rules (every term
// rounded to cents; a ticket collected what was handed over less the change,
// unless it went on account). Both sides must give the same balances.

#include "BaseBench.h"
#include "core/modFormatos.h"
#include "printing/modCamposCalculados.h"
#include "printing/modImportes.h"
#include "schema/ClasesDocumento.h"

#include <benchmark/benchmark.h>

namespace {

// With 100,000 documents dealt out in turn, every customer gets 20.
constexpr int kClientes = 5000;
constexpr int kDocumentos = 100000;
constexpr int kConsultados = 100;

// Fills the inherited database with documents whose figures all derive from the document number d,
// so every run works on the same data.
struct Empresa : bench::BaseBench {
    Empresa() : BaseBench(brv::esquema::TablasEmpresa())
    {
        // Two in five documents are invoices, one a sales note, two tickets.
        const QString clases[] = {QStringLiteral("Facturas de Venta"), QStringLiteral("Tickets de Venta"),
                                  QStringLiteral("Notas de Venta"), QStringLiteral("Facturas de Venta"),
                                  QStringLiteral("Tickets de Venta")};
        const double tipos[] = {21, 10, 4};
        bd.Transaccion([&] {
            // Receipts and collections share this counter, so a number used in one table does not
            // occur in the other.
            int recibo = 0;
            for (int d = 1; d <= kDocumentos; ++d) {
                const QString& clase = clases[d % 5];
                // Document 1 goes to customer 2 and document 5000 to customer 1; the result stays
                // within 1 to 5000.
                const int cliente = 1 + d % kClientes;
                // A ticket carries the amount handed over in its own header: nothing when d
                // divides by 3, otherwise ten times d % 7, so ticket 4 has 40. None of them is on
                // account.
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
                // Tickets get no row here because their payment is already in the header. For the
                // others the amount is 5 + d % 11, and every document number divisible by 4 stays
                // pending: document 3 has 8 paid, document 8 has 13 pending.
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

// Built once, on the first call, and before either side is measured.
Empresa& Datos()
{
    static Empresa e;
    return e;
}

// Spreads the queried customers evenly, 50 apart: i = 0 gives customer 1, i = 1 gives 51 and i =
// 99 gives 4951.
int Cliente(int i) { return 1 + i * (kClientes / kConsultados); }

// The floor's reading of one customer's documents of a kind: header and
// lines in number and line order, totalled by the totals routine.
struct Documentos {
    // Sum over the customer's documents; the caller rounds it once more as one term of the
    // balance.
    double total = 0;
    double cobrado = 0; // tickets: what was handed over, less the change unless on account
};

// Reads columns by position as SqlDocumentos lays them out: 0 to 6 belong to the header and 7 to
// 12 to the line. It also relies on that query's order, because a document ends where the number
// changes.
Documentos SumarDocumentos(const bench::Preparada& st, const QString& clase, const brv::AjustesImportes& a, int cliente)
{
    const bool ticket = clase == brv::kTicketsVenta;
    sqlite3_stmt* s = st.get();
    sqlite3_bind_int(s, 1, cliente);
    Documentos r;
    // One row is always read ahead. The header is taken from the row the statement already stands
    // on, and the inner loop stops on the first row of the next document.
    bool fila = sqlite3_step(s) == SQLITE_ROW;
    while (fila) {
        brv::DocumentoTotales doc;
        doc.Numero = sqlite3_column_int(s, 0);
        doc.cabecera.Moneda = sqlite3_column_int(s, 1);
        doc.cabecera.DescuentoPP = sqlite3_column_double(s, 2);
        doc.cabecera.Gastos = sqlite3_column_double(s, 3);
        doc.cabecera.Portes = sqlite3_column_double(s, 4);
        // Taken now, with the rest of the header, because the inner loop moves the statement on to
        // other rows. For invoices and sales notes the query supplies a plain 0 here.
        const double entrega = sqlite3_column_double(s, 5);
        const bool aCuenta = sqlite3_column_int(s, 6) != 0;
        // The row flag is tested first, since columns may be read only while there is a row. With
        // two lines per document, the third step brings another number, or no row, and ends the
        // loop.
        for (; fila && sqlite3_column_int(s, 0) == doc.Numero; fila = sqlite3_step(s) == SQLITE_ROW) {
            // The left join returns a document without lines as one row with an empty line part.
            // No line is added for it, the step in the loop header still runs, and the document is
            // totalled all the same.
            if (sqlite3_column_type(s, 7) == SQLITE_NULL)
                continue;
            brv::LineaTotales l;
            l.Articulo = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 7)),
                                           sqlite3_column_bytes(s, 7));
            l.Cantidad = sqlite3_column_double(s, 8);
            l.Precio = sqlite3_column_double(s, 9);
            l.Descuento = sqlite3_column_double(s, 10);
            l.IVA = sqlite3_column_double(s, 11);
            l.RE = sqlite3_column_double(s, 12);
            doc.lineas.push_back(l);
        }
        const double total =
            brv::TotalNombrado(brv::CalcularTotales(doc, clase, a), QStringLiteral("Total"), a).valor;
        r.total += total;
        if (ticket) {
            const int m = doc.cabecera.Moneda;
            // Rounded to the decimals of the ticket's own currency first, and only then converted
            // to the main one.
            const double entregado = brv::EnMonedaPrincipal(a, brv::Redondear(entrega, a.decimalesMoneda(m)), m).valor;
            // With a total of 27.30, 40 handed over counts as 27.30 because the rest went back as
            // change, while 10 counts as 10. On account, the whole amount counts even above the
            // total.
            r.cobrado += (!aCuenta && entregado > total) ? total : entregado;
        }
    }
    // A stepped statement has to be reset before it accepts the next customer's binding.
    sqlite3_reset(s);
    return r;
}

// The customer's paid receipts or collections, each in the main currency.
double SumarEfectos(const bench::Preparada& st, const brv::AjustesImportes& a, int cliente)
{
    sqlite3_stmt* s = st.get();
    sqlite3_bind_int(s, 1, cliente);
    double r = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        const int m = sqlite3_column_int(s, 1);
        // Each amount is rounded and converted by itself before it is added, because the rows may
        // differ in currency.
        r += brv::EnMonedaPrincipal(a, brv::Redondear(sqlite3_column_double(s, 0), a.decimalesMoneda(m)), m).valor;
    }
    sqlite3_reset(s);
    return r;
}

// Gives every kind of document the same 13 columns, so one reader serves all three. Columns 3 to 6
// differ: a ticket puts zeros in the first two and its payment data in the last two, the other
// kinds the reverse. Table names cannot be bound as parameters and are therefore placed in the
// text; the customer is bound.
QByteArray SqlDocumentos(const QString& clase)
{
    const bool ticket = clase == brv::kTicketsVenta;
    return QStringLiteral("SELECT C.Numero, C.Moneda, C.\"Descuento PP\", %1, L.Articulo, L.Cantidad, L.Precio, "
                          "L.Descuento, L.IVA, L.RE FROM \"%2\" AS C LEFT JOIN \"%3\" AS L ON L.Numero=C.Numero "
                          "WHERE C.Cliente=?1 ORDER BY C.Numero, L.Linea")
        .arg(ticket ? QStringLiteral("0, 0, C.Entrega, C.Cuenta") : QStringLiteral("C.Gastos, C.Portes, 0, 0"),
             brv::CabeceraDocumento(clase), brv::LineaDocumento(clase))
        .toUtf8();
}

void BM_SaldoActualClientes(benchmark::State& estado)
{
    Empresa& e = Datos();
    const bench::Crudo crudo(e);
    const brv::AjustesImportes a = bench::AjustesEuros();
    const QString facturas = QStringLiteral("Facturas de Venta"), notas = QStringLiteral("Notas de Venta");
    // Built outside the measured part, so the floor pays for preparing and reading but not for
    // composing the SQL.
    const QByteArray sqlFacturas = SqlDocumentos(facturas), sqlNotas = SqlDocumentos(notas),
                     sqlTickets = SqlDocumentos(brv::kTicketsVenta);
    bench::Proporcion(
        estado, bench::Meta{3},
        [&] {
            std::vector<double> saldos;
            // The calculated field comes back as text and is turned into a number to be comparable
            // with the floor's balance.
            for (int i = 0; i < kConsultados; ++i)
                saldos.push_back(brv::ConvertirTextoADouble(brv::CalcularCampoCalculado(
                    e.bd, a, QStringLiteral("Clientes"), Cliente(i), QStringLiteral("Saldo Actual"))));
            return saldos;
        },
        [&] {
            // Prepared once per iteration and reused for all 100 customers; they are finalized
            // when the floor returns, while the raw connection is still open.
            const bench::Preparada f(crudo, sqlFacturas.constData()), n(crudo, sqlNotas.constData()),
                t(crudo, sqlTickets.constData()),
                r(crudo, "SELECT Importe, Moneda FROM \"Recibos de Clientes\" WHERE Cliente=?1 AND Estado='Pagado'"),
                k(crudo, "SELECT Importe, Moneda FROM \"Cobros de Notas de Venta\" WHERE Cliente=?1 AND "
                         "Estado='Pagado'");
            const int dec = a.decimalesMoneda(a.MonedaPrincipal);
            std::vector<double> saldos;
            for (int i = 0; i < kConsultados; ++i) {
                const int c = Cliente(i);
                // Read once and kept, because the balance needs both the total and the collected
                // amount.
                const Documentos tickets = SumarDocumentos(t, brv::kTicketsVenta, a, c);
                double saldo = 0;
                // Documents add to the balance and payments reduce it. Each of the six terms is
                // rounded before it enters, so rounding only the final sum could differ by a cent.
                saldo += brv::Redondear(SumarDocumentos(f, facturas, a, c).total, dec);
                saldo -= brv::Redondear(SumarEfectos(r, a, c), dec);
                saldo += brv::Redondear(SumarDocumentos(n, notas, a, c).total, dec);
                saldo -= brv::Redondear(SumarEfectos(k, a, c), dec);
                saldo += brv::Redondear(tickets.total, dec);
                saldo -= brv::Redondear(tickets.cobrado, dec);
                // Clears the binary residue that adding and subtracting decimals can leave.
                saldos.push_back(brv::Redondear(saldo, dec));
            }
            return saldos;
        });
}

BENCHMARK(BM_SaldoActualClientes)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
