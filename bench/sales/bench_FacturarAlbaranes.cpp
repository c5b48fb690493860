// Guards: the run that invoices every unbilled delivery note customer by
// customer (2,000 notes of 200 customers, ten notes of three lines each):
// per customer the notes found and totalled in one pass, then in one
// immediate transaction the invoice's number, its header, one reference
// line per note, the marks on the notes (each checked again: its header and
// the lines of the three kinds that may name it), its two receipts on the
// stored total (payment method, customer's bank and company town read) and
// its snapshot; takes at most 1.5
// times as long as the same reads and writes by prepared statements on raw
// sqlite3 (WAL, synchronous=FULL, one transaction per invoice), in the same
// iteration. Both sides must leave the same figures: invoices, reference
// lines, notes marked and the sum of the receipts.

#include "CrudoSqlite.h"
#include "EmpresaBench.h"
#include "Proporcion.h"
#include "printing/modImportes.h"
#include "sales/modFacturarAlbaranes.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>

namespace {

// One invoice is expected per customer, so this is also the count that the run's result is checked
// against.
constexpr int kClientes = 200;
constexpr int kAlbaranesPorCliente = 10;
// With these constants there are 2,000 notes and 6,000 lines. A line is 10 euros plus 21 % VAT, so
// an invoice of ten notes comes to 30 * 12.10 = 363.00.
constexpr int kLineasPorAlbaran = 3;

// Fills the company with what both sides read. The floor has the payment method's two payments of
// 50 % at 30 and 60 days written into its code as fixed figures, so a change to that row must be
// carried there too.
void Llenar(dao::Database& bd)
{
    bd.Execute(QStringLiteral("INSERT INTO [Formas de Pago] ([Codigo],[Nombre],[Numero Pagos],[Dias Pago 1],"
                              "[Porcentaje Pago 1],[Dias Pago 2],[Porcentaje Pago 2]) VALUES (1,'30 y 60',2,30,50,60,50)"));
    bd.Execute(QStringLiteral("INSERT INTO [Datos Empresa] ([Codigo],[Poblacion]) VALUES (1,'Bilbao')"));
    // Counted outside the customer loop so that note numbers don't repeat between customers: the
    // first customer gets 1001 to 1010, the second 1011 to 1020, and the last note is 3000.
    qint32 numero = 1000;
    for (int c = 1; c <= kClientes; ++c) {
        bd.Execute(QStringLiteral("INSERT INTO [Clientes] ([Codigo],[Razon Social],[Domicilio],[Forma de Pago]) "
                                  "VALUES (?,?,'Calle Mayor 1',1)"),
                   {c, QStringLiteral("Cliente %1").arg(c)});
        for (int a = 0; a < kAlbaranesPorCliente; ++a) {
            ++numero;
            // [Facturado] starts at 0 and [Documento] is left out; these are the two columns that
            // invoicing writes on a note and that deshacer puts back.
            bd.Execute(QStringLiteral("INSERT INTO [Cabecera Albaranes de Venta] ([Numero],[Fecha],[Cliente],[Moneda],"
                                      "[Facturado]) VALUES (?,'2024-03-01 00:00:00',?,2,0)"),
                       {numero, c});
            for (int l = 1; l <= kLineasPorAlbaran; ++l)
                bd.Execute(QStringLiteral("INSERT INTO [Lineas Albaranes de Venta] ([Numero],[Linea],[Articulo],"
                                          "[Cantidad],[Precio],[Descuento],[IVA],[RE]) VALUES (?,?,'A1',1,10,0,21,0)"),
                           {numero, l});
        }
    }
}

// The company is built on the first call and kept for later ones, so whatever a run writes stays
// in it until deshacer clears it.
bench::EmpresaBench& Datos()
{
    static bench::EmpresaBench e(Llenar);
    return e;
}

using bench::PasoCrudo;
using bench::PrepararCrudo;
using bench::TextoCrudo;
using bench::UnoCrudo;

// Counts what is stored in the file, so the two sides are compared by their effects and not by
// what they report. A full run gives 200 invoices, 2,000 reference lines, 2,000 notes marked, 400
// receipts and 400 * 181.50 = 72,600. Marked notes are counted with <>0 because the mark is -1.
std::vector<double> Cifras(sqlite3* db)
{
    return {UnoCrudo(db, "SELECT Count(*) FROM [Cabecera Facturas de Venta]"),
            UnoCrudo(db, "SELECT Count(*) FROM [Lineas Facturas de Venta]"),
            UnoCrudo(db, "SELECT Count(*) FROM [Cabecera Albaranes de Venta] WHERE [Facturado]<>0"),
            UnoCrudo(db, "SELECT Count(*) FROM [Recibos de Clientes]"),
            UnoCrudo(db, "SELECT Sum([Importe]) FROM [Recibos de Clientes]")};
}

double Redondear2(double v) { return std::round(v * 100) / 100; }

// Two connections work on the same file: bd for the program's own run, db for the floor, the
// figures and the clean-up. Neither may keep a transaction open when the other's turn to write
// comes.
void BM_FacturarTodosLosAlbaranes(benchmark::State& state)
{
    bench::EmpresaBench& e = Datos();
    dao::Database bd = brv::BaseDatosEmpresaAbierta;
    // Currency 2 is the one stored on the notes, and two decimals match the rounding of
    // Redondear2, so both sides round totals to the cent.
    brv::AjustesImportes aj;
    aj.MonedaPrincipal = 2;
    aj.NumDecimalesEuros = 2;
    aj.NumDecimalesTotalDocumento = 2;
    sqlite3* db = bench::AbrirCrudoEscritura(e.fichero);

    // Walks the customers in rising code order without a list held in memory: each search asks for
    // the lowest code above the last one done. Min() without GROUP BY gives one row even when
    // nothing matches, so the end shows as a NULL value and not as a missing row.
    sqlite3_stmt* cliente = PrepararCrudo(
        db, "SELECT Min(M.[Cliente]) FROM [Cabecera Albaranes de Venta] AS M WHERE M.[Facturado]=0 AND M.[Cliente]>?");
    sqlite3_stmt* datosCliente = PrepararCrudo(
        db, "SELECT [Razon Social], [Domicilio], [Forma de Pago] FROM [Clientes] WHERE [Codigo]=?");
    // The order by number decides the order of the invoice's reference lines.
    sqlite3_stmt* notas = PrepararCrudo(
        db, "SELECT [Numero] FROM [Cabecera Albaranes de Venta] WHERE [Cliente]=? AND [Facturado]=0 ORDER BY [Numero]");
    // Each note checked again: its header, and no line of an invoice, a sales
    // note or a rectifying invoice naming it.
    sqlite3_stmt* nota = PrepararCrudo(
        db, "SELECT [Cliente], [Facturado], [Documento], [Moneda], [Descuento PP], [Gastos], [Portes] FROM "
            "[Cabecera Albaranes de Venta] WHERE [Numero]=?");
    std::vector<sqlite3_stmt*> nombrada;
    for (const char* t : {"Lineas Facturas de Venta", "Lineas Notas de Venta", "Lineas Facturas Rectificativas de Venta"})
        nombrada.push_back(PrepararCrudo(db, (std::string("SELECT [Numero] FROM [") + t + "] WHERE [Articulo]=?").c_str()));
    sqlite3_stmt* forma = PrepararCrudo(
        db, "SELECT [Numero Pagos], [Dias Pago 1], [Porcentaje Pago 1], [Dias Pago 2], [Porcentaje Pago 2] FROM "
            "[Formas de Pago] WHERE [Codigo]=?");
    sqlite3_stmt* banco = PrepararCrudo(
        db, "SELECT [Dia Pago 1], [Dia Pago 2], [Banco], [Domicilio Banco], [Codigo Postal Banco], [Poblacion Banco], "
            "[Provincia Banco], [Entidad], [Sucursal], [DC], [Cuenta], [IBAN] FROM [Clientes] WHERE [Codigo]=?");
    sqlite3_stmt* empresa = PrepararCrudo(db, "SELECT [Poblacion] FROM [Datos Empresa]");
    // On an empty table Max() is NULL and IFNULL turns it into 0, so the first invoice is number
    // 1.
    sqlite3_stmt* siguiente = PrepararCrudo(db, "SELECT IFNULL(Max([Numero]),0)+1 FROM [Cabecera Facturas de Venta]");
    sqlite3_stmt* cabecera = PrepararCrudo(
        db, "INSERT INTO [Cabecera Facturas de Venta] ([Numero],[Fecha],[Moneda],[Cliente],[Razon Social],[Domicilio],"
            "[Forma de Pago],[Tipo Portes]) VALUES (?,'2024-03-15 00:00:00',2,?,?,?,?,'D')");
    sqlite3_stmt* linea = PrepararCrudo(
        db, "INSERT INTO [Lineas Facturas de Venta] ([Numero],[Linea],[Articulo]) VALUES (?,?,?)");
    // The condition on [Facturado] leaves a note that is already marked untouched, so its
    // [Documento] is not overwritten.
    sqlite3_stmt* marca = PrepararCrudo(
        db, "UPDATE [Cabecera Albaranes de Venta] SET [Facturado]=-1, [Documento]=? WHERE [Numero]=? AND [Facturado]=0");
    // The invoice's own lines hold just references, so the sum goes back to the notes' lines.
    // "ALBARAN" has seven letters, hence substr from 8: "ALBARAN1001" gives note 1001. The
    // reference lines must be stored before this is run, or the sum is NULL.
    sqlite3_stmt* total = PrepararCrudo(
        db, "SELECT Sum([Cantidad]*[Precio]*(1-[Descuento]/100.0)*(1+[IVA]/100.0+[RE]/100.0)) FROM "
            "[Lineas Albaranes de Venta] WHERE [Numero] IN (SELECT CAST(substr([Articulo],8) AS INTEGER) FROM "
            "[Lineas Facturas de Venta] WHERE [Numero]=?)");
    // Receipts are numbered in one series across all invoices, so two per invoice take the numbers
    // 1 to 400.
    sqlite3_stmt* reciboSiguiente = PrepararCrudo(db, "SELECT IFNULL(Max([Numero Recibo]),0)+1 FROM [Recibos de Clientes]");
    // Parameters 1 to 8 are the receipt's own data and 9 to 17 the nine bank fields, [Banco] to
    // [Cuenta]; the binding loop relies on that order.
    sqlite3_stmt* recibo = PrepararCrudo(
        db, "INSERT INTO [Recibos de Clientes] ([Numero Recibo],[Factura],[Orden],[Cliente],[Caja],[Lugar Libramiento],"
            "[Fecha Libramiento],[Descripcion],[Clausulas],[Vencimiento],[Importe],[Estado],[Moneda],[Clase Documento],"
            "[Maquina],[Banco],[Domicilio Banco],[Codigo Postal Banco],[Poblacion Banco],[Provincia Banco],[Entidad],"
            "[Sucursal],[DC],[Cuenta]) "
            "VALUES (?,?,?,?,0,?,'2024-03-15 00:00:00',?,' ',?,?,'',2,'Facturas de Venta','',?,?,?,?,?,?,?,?,?)");
    // Copies the header from the stored invoice, so the invoice must be written first. Its
    // parameters are, in order, the time of the change, the total and the invoice number.
    sqlite3_stmt* historico = PrepararCrudo(
        db, "INSERT INTO [Historico_Cabecera] ([TipoDocumento],[Usuario],[accion],[FechaMod],[TotalDocumento],[Numero],"
            "[fecha],[ClienteProveedor],[Observaciones],[Representante],[comision],[AplicarComision],[FormaDePago],"
            "[FechaCaducidad],[RealizadoPor],[Facturado],[Documento],[RazonSocial],[Domicilio],[CodigoPostal],"
            "[Poblacion],[Provincia],[Pais],[Telefono],[Notas],[Transportista],[TipoPortes],[DescuentoPP],[Gastos],"
            "[Portes],[Moneda]) SELECT 'Facturas de Venta','','Creada',?,?,[Numero],[Fecha],[Cliente],"
            "[Observaciones],[Representante],[Comision],[Aplicar Comision],[Forma de Pago],[Fecha Caducidad],"
            "[Realizado por],[Facturado],[Documento],[Razon Social],[Domicilio],[Codigo Postal],[Poblacion],"
            "[Provincia],[Pais],[Telefono],[Notas],[Transportista],[Tipo Portes],[Descuento PP],[Gastos],[Portes],"
            "[Moneda] FROM [Cabecera Facturas de Venta] WHERE [Numero]=?");
    // The first parameter is the [ID] given to the copied lines, the second the invoice whose
    // lines are copied.
    sqlite3_stmt* historicoLineas = PrepararCrudo(
        db, "INSERT INTO [Historico_Lineas] ([ID],[Numero],[Linea],[Descripcion],[Articulo],[Coste],[Talla],[Color],"
            "[Cantidad],[Precio],[Descuento],[IVA],[RE]) SELECT ?,[Numero],[Linea],[Descripcion],[Articulo],[Coste],"
            "[Talla],[Color],[Cantidad],[Precio],[Descuento],[IVA],[RE] FROM [Lineas Facturas de Venta] WHERE [Numero]=?");
    // A NULL column comes back as a null pointer and becomes a null QString. The text is copied,
    // which matters because SQLite's pointer is no longer valid once the statement is reset.
    const auto texto = [](sqlite3_stmt* st, int i) {
        const unsigned char* t = sqlite3_column_text(st, i);
        return t ? QString::fromUtf8(reinterpret_cast<const char*>(t)) : QString();
    };

    // The floor's run: one transaction per customer, from the search for the customer to the
    // snapshot, and a last one that finds nobody and ends the loop.
    const auto crudo = [&] {
        qint64 anterior = 0;
        for (;;) {
            // IMMEDIATE takes the write lock before the first read, so no other connection can
            // bill these notes or take the next invoice number between the reads and the writes.
            sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            sqlite3_bind_int64(cliente, 1, anterior);
            sqlite3_step(cliente);
            // The type is asked before the value and both before the reset, after which the row is
            // gone.
            const bool hay = sqlite3_column_type(cliente, 0) != SQLITE_NULL;
            const qint64 codigo = sqlite3_column_int64(cliente, 0);
            sqlite3_reset(cliente);
            if (!hay) {
                // The transaction is open even when no customer is left; it has to be closed here
                // or the write lock would stay held against the other side.
                sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
                break;
            }
            sqlite3_bind_int64(datosCliente, 1, codigo);
            sqlite3_step(datosCliente);
            const QString razon = texto(datosCliente, 0), domicilio = texto(datosCliente, 1);
            const qint64 forma_ = sqlite3_column_int64(datosCliente, 2);
            sqlite3_reset(datosCliente);
            std::vector<qint64> numeros;
            sqlite3_bind_int64(notas, 1, codigo);
            while (sqlite3_step(notas) == SQLITE_ROW)
                numeros.push_back(sqlite3_column_int64(notas, 0));
            // The SELECTs are reset as soon as they are read; one left halfway would keep its read
            // open beyond the COMMIT.
            sqlite3_reset(notas);
            // These checks come before the reference lines are inserted; afterwards each note
            // would be found named by its own new invoice.
            for (qint64 n : numeros) {
                sqlite3_bind_int64(nota, 1, n);
                sqlite3_step(nota);
                // Keeps the column read from being optimised away, as its value is not used.
                benchmark::DoNotOptimize(sqlite3_column_int64(nota, 1));
                sqlite3_reset(nota);
                TextoCrudo(nombrada[0], 1, QStringLiteral("ALBARAN%1").arg(n));
                // The first statement already has the name bound above, so the loop binds it for
                // the other two.
                for (sqlite3_stmt* st : nombrada) {
                    if (st != nombrada[0])
                        TextoCrudo(st, 1, QStringLiteral("ALBARAN%1").arg(n));
                    PasoCrudo(st);
                }
            }
            sqlite3_bind_int64(forma, 1, forma_);
            sqlite3_step(forma);
            const int pagos = sqlite3_column_int(forma, 0);
            sqlite3_reset(forma);
            sqlite3_bind_int64(banco, 1, codigo);
            sqlite3_step(banco);
            // Columns 2 to 11 of the query, past the two payment days; the receipt takes the first
            // nine.
            QString datosBanco[10];
            for (int i = 0; i < 10; ++i)
                datosBanco[i] = texto(banco, 2 + i);
            sqlite3_reset(banco);
            sqlite3_step(empresa);
            const QString lugar = texto(empresa, 0);
            sqlite3_reset(empresa);
            sqlite3_step(siguiente);
            const qint64 factura = sqlite3_column_int64(siguiente, 0);
            sqlite3_reset(siguiente);
            sqlite3_bind_int64(cabecera, 1, factura);
            sqlite3_bind_int64(cabecera, 2, codigo);
            TextoCrudo(cabecera, 3, razon);
            TextoCrudo(cabecera, 4, domicilio);
            sqlite3_bind_int64(cabecera, 5, forma_);
            PasoCrudo(cabecera);
            const QString documento = QStringLiteral("En Factura nº %1").arg(factura);
            int n = 0;
            // Inside this loop nota is the note's number and hides the statement of the same name.
            // The line number is raised before it is bound, so lines run from 1 to 10.
            for (qint64 nota : numeros) {
                sqlite3_bind_int64(linea, 1, factura);
                sqlite3_bind_int(linea, 2, ++n);
                TextoCrudo(linea, 3, QStringLiteral("ALBARAN%1").arg(nota));
                PasoCrudo(linea);
                TextoCrudo(marca, 1, documento);
                sqlite3_bind_int64(marca, 2, nota);
                PasoCrudo(marca);
            }
            // Runs after the loop above, since the total is found through the reference lines it
            // wrote.
            sqlite3_bind_int64(total, 1, factura);
            sqlite3_step(total);
            const double importe = Redondear2(sqlite3_column_double(total, 0));
            sqlite3_reset(total);
            // The second payment is the remainder and not another rounded half, so the two add up
            // to the total even with an odd number of cents. Here 363.00 gives 181.50 and 181.50.
            const double primero = Redondear2(importe * 50 / 100);
            const double plazos[] = {primero, Redondear2(importe - primero)};
            // plazos holds two amounts, so the payment method must not have more than two
            // payments.
            for (int o = 0; o < pagos; ++o) {
                // Read again for each receipt, so the second one sees the number the first has
                // just taken.
                sqlite3_step(reciboSiguiente);
                const qint64 r = sqlite3_column_int64(reciboSiguiente, 0);
                sqlite3_reset(reciboSiguiente);
                sqlite3_bind_int64(recibo, 1, r);
                sqlite3_bind_int64(recibo, 2, factura);
                sqlite3_bind_int(recibo, 3, o + 1);
                sqlite3_bind_int64(recibo, 4, codigo);
                TextoCrudo(recibo, 5, lugar);
                TextoCrudo(recibo, 6, QStringLiteral("Cobro Factura nº %1 del 15-03-2024").arg(factura));
                // The due dates are 30 and 60 days after the invoice date of 15 March 2024: 14
                // April and 14 May.
                TextoCrudo(recibo, 7, o == 0 ? QStringLiteral("2024-04-14 00:00:00") : QStringLiteral("2024-05-14 00:00:00"));
                sqlite3_bind_double(recibo, 8, plazos[o]);
                for (int i = 0; i < 9; ++i)
                    TextoCrudo(recibo, 9 + i, datosBanco[i]);
                PasoCrudo(recibo);
            }
            // Belongs to the same transaction and comes after the header and lines, which the
            // snapshot statements copy from the tables.
            bench::InstantaneaCruda(db, total, historico, historicoLineas, factura, QStringLiteral("2024-03-15 10:30:12"));
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            // Moves the search past this customer, so the loop advances even if one of its notes
            // were still unbilled.
            anterior = codigo;
        }
        return Cifras(db);
    };

    // Both sides start from every note unbilled and nothing invoiced.
    const auto deshacer = [&] {
        // Emptying the tables also restarts the invoice and receipt numbers at 1, because they are
        // taken from the highest stored number. Customers, notes and their lines stay.
        for (const char* sql : {"DELETE FROM [Cabecera Facturas de Venta]", "DELETE FROM [Lineas Facturas de Venta]",
                                "DELETE FROM [Recibos de Clientes]", "DELETE FROM [Historico_Cabecera]",
                                "DELETE FROM [Historico_Lineas]",
                                "UPDATE [Cabecera Albaranes de Venta] SET [Facturado]=0, [Documento]=NULL"})
            sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    };

    bench::Proporcion(
        state, bench::Meta{1.5},
        [&] {
            // The date must be the one written into the floor's SQL texts, receipt descriptions
            // and due dates.
            const brv::ResultadoFacturarTodo r = brv::FacturarTodosLosAlbaranes(bd, aj, QDate(2024, 3, 15));
            // A run that stops early is not ended here: the customer and the reason go to stderr,
            // and the figures returned show the shortfall.
            if (r.escritas.size() != size_t(kClientes))
                std::fprintf(stderr, "run stopped at customer %d: %s\n", r.clienteFallido, qPrintable(r.fallo));
            return Cifras(db);
        },
        crudo, deshacer, 1e-6);
    std::printf("invoicing %d delivery notes of %d customers / direct SQL: %.2f\n", kClientes * kAlbaranesPorCliente,
                kClientes, state.counters["proporcion"].value);
    // Statements are finalized before the connection is closed; sqlite3_close refuses with
    // SQLITE_BUSY while any remain.
    for (sqlite3_stmt* st : nombrada)
        sqlite3_finalize(st);
    for (sqlite3_stmt* st : {nota, forma, banco, empresa, cliente, datosCliente, notas, siguiente, cabecera, linea, marca, total, reciboSiguiente,
                             recibo, historico, historicoLineas})
        sqlite3_finalize(st);
    sqlite3_close(db);
}

// The iteration count is fixed, so the library does not raise it to fill its minimum time; one
// pass of one side alone commits 200 invoices.
BENCHMARK(BM_FacturarTodosLosAlbaranes)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
