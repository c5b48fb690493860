// Guards: the output VAT sheet IVR over 20,000 sales invoices of the date
// range (two lines each, 21 % with surcharge and 10 %), built and written as
// an .xlsx workbook, takes at most 1.5 times as long as reading the same
// headers and lines by raw SQL, totalling each invoice with the totals
// engine and writing the same 61 cells a row with bare libxlsxwriter, in the
// same iteration. (The .xls conversion by LibreOffice is outside both.)
// Both sides give the number of rows and the sum of the invoice totals.

#include "CrudoSqlite.h"
#include "EmpresaBench.h"
#include "Proporcion.h"
#include "accounting/sheets/HojasEnlace.h"
#include "printing/modImportes.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <unordered_map>

namespace {

// Sets how many invoices are stored and is also the count printed in the summary; the row counts
// compared come from what each side reads back, not from this constant.
constexpr int kFacturas = 20000;

// Stores data made by formula from the invoice number, so each filling gives the same figures. The
// customers must cover the codes the invoices use: 1 + n % 200 stays within 1 to 200, which is the
// range inserted first.
void Llenar(dao::Database& bd)
{
    for (int c = 1; c <= 200; ++c)
        bd.Execute(QStringLiteral("INSERT INTO [Clientes] ([Codigo],[Razon Social],[NIF]) VALUES (%1,'Cliente %1','B%1')").arg(c));
    dao::InstruccionPreparada cabecera = bd.Preparar(QStringLiteral(
        "INSERT INTO [Cabecera Facturas de Venta] ([Numero],[Fecha],[Cliente],[Razon Social],[Moneda]) VALUES (?,?,?,?,2)"));
    dao::InstruccionPreparada linea = bd.Preparar(QStringLiteral(
        "INSERT INTO [Lineas Facturas de Venta] ([Numero],[Linea],[Articulo],[Cantidad],[Precio],[IVA],[RE]) VALUES (?,?,'A',?,?,?,?)"));
    // The day offset runs from 0 to 299, so dates go from 1 January to 26 October 2024, and each
    // invoice falls inside the range both sides ask for.
    for (int n = 1; n <= kFacturas; ++n) {
        cabecera.Execute({n, QDateTime(QDate(2024, 1, 1).addDays(n % 300), QTime()), 1 + n % 200,
                          QStringLiteral("Cliente %1").arg(1 + n % 200)});
        // Invoice 1 gets 2 units at 11.5 (23.00 at 21 % with surcharge 5.2) and 1 unit at 4.25 (at
        // 10 % without surcharge), which makes two VAT brackets per invoice.
        linea.Execute({n, 1, 1 + n % 3, 10.5 + n % 17, 21, 5.2});
        linea.Execute({n, 2, 1, 3.25 + n % 5, 10, 0});
    }
}

// Row 0 holds the titles, so adding starts at row 1 and the count is one less than the table's
// size. Column 23 is the invoice total, the same column in which the floor writes its own.
std::vector<double> CifrasTabla(const brv::TablaHoja& t)
{
    double suma = 0;
    for (qsizetype r = 1; r < t.size(); ++r)
        suma += t[r][23].value<brv::CeldaConFormato>().numero;
    return {double(t.size() - 1), brv::Redondear(suma, 2)};
}

// What is prepared before the call to Proporcion stays out of both timings. The company and the
// output folder are static, so they are built once even if the library calls this function again.
void BM_HojaIvaRepercutido(benchmark::State& state)
{
    static bench::EmpresaBench e(Llenar);
    static QTemporaryDir salida;
    brv::hojas::DatosHojas d;
    d.paquete = brv::hojas::Paquete::A3;
    d.campo = {salida.path(), "430", "400", "477", "472", "475", "8", "70000001", "60000001", "57000001", "47510001"};
    // These two dates must match the ones written in the floor's header query; changing only one
    // place makes the two sides add up different invoices.
    d.desde = QDate(2024, 1, 1);
    d.hasta = QDate(2024, 12, 31);
    d.ajustes = brv::AjustesImportes{};
    dao::Database& bd = brv::BaseDatosEmpresaAbierta;
    sqlite3* db = bench::AbrirCrudoLectura(e.fichero);
    // Ordering by number here and in the lines query is what lets the floor pair both in a single
    // forward pass.
    sqlite3_stmt* cabeceras = bench::PrepararCrudo(
        db, "SELECT [Numero],[Fecha],[Cliente],[Razon Social],[Moneda],[Descuento PP],[Gastos],[Portes] FROM "
            "[Cabecera Facturas de Venta] WHERE [Fecha] BETWEEN '2024-01-01 00:00:00' AND '2024-12-31 23:59:59' ORDER BY [Numero]");
    sqlite3_stmt* lineas = bench::PrepararCrudo(
        db, "SELECT [Numero],[Cantidad],[Precio],[Descuento],[IVA],[RE] FROM [Lineas Facturas de Venta] ORDER BY [Numero],[Linea]");
    sqlite3_stmt* clientes = bench::PrepararCrudo(db, "SELECT [Codigo],[NIF] FROM [Clientes]");
    bench::Proporcion(
        state, bench::Meta{1.5},
        [&] {
            std::optional<brv::TablaHoja> t = brv::hojas::ConstruirHoja(bd, brv::hojas::Hoja::IvaRepercutido, d);
            // Writing the workbook is part of our timed side. The exception is caught inside
            // Proporcion, which turns it into the run's error.
            if (!t || !brv::EscribirHojaXlsx(QDir(salida.path()).filePath("IVR.xlsx"), *t))
                throw std::runtime_error("the sheet was not written");
            return CifrasTabla(*t);
        },
        [&] {
            // Rebuilt in every iteration, so the cost of reading the customers counts in the
            // floor's time.
            std::unordered_map<int, QString> nif;
            while (sqlite3_step(clientes) == SQLITE_ROW)
                nif[sqlite3_column_int(clientes, 0)] = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(clientes, 1)));
            sqlite3_reset(clientes);
            lxw_workbook* libro = workbook_new(QDir(salida.path()).filePath("suelo.xlsx").toUtf8().constData());
            lxw_worksheet* hoja = workbook_add_worksheet(libro, nullptr);
            lxw_format* fecha = workbook_add_format(libro);
            format_set_num_format(fecha, "dd/mm/yyyy");
            lxw_format* importe = workbook_add_format(libro);
            format_set_num_format(importe, "#,##0.00");
            for (int c = 0; c < 61; ++c)
                worksheet_write_string(hoja, 0, lxw_col_t(c), "TITULO", nullptr);
            const brv::AjustesImportes ajustes;
            double suma = 0;
            int fila = 0;
            // One line is read ahead. The flag says whether the statement still stands on an
            // unused row; without it, stepping again after the end would restart the query from
            // its first line.
            bool hayLinea = sqlite3_step(lineas) == SQLITE_ROW;
            while (sqlite3_step(cabeceras) == SQLITE_ROW) {
                // A fresh document per invoice keeps lines from carrying over. Discount, expenses
                // and carriage are not filled in by Llenar; a NULL column reads as 0.
                brv::DocumentoTotales doc;
                doc.Numero = sqlite3_column_int(cabeceras, 0);
                doc.cabecera.Moneda = sqlite3_column_int(cabeceras, 4);
                doc.cabecera.DescuentoPP = sqlite3_column_double(cabeceras, 5);
                doc.cabecera.Gastos = sqlite3_column_double(cabeceras, 6);
                doc.cabecera.Portes = sqlite3_column_double(cabeceras, 7);
                // The lines query has no date filter, so lines of an invoice left out by the
                // header query are passed over here.
                while (hayLinea && sqlite3_column_int(lineas, 0) < doc.Numero)
                    hayLinea = sqlite3_step(lineas) == SQLITE_ROW;
                while (hayLinea && sqlite3_column_int(lineas, 0) == doc.Numero) {
                    doc.lineas.push_back({QStringLiteral("A"), sqlite3_column_double(lineas, 1), sqlite3_column_double(lineas, 2),
                                          sqlite3_column_double(lineas, 3), sqlite3_column_double(lineas, 4),
                                          sqlite3_column_double(lineas, 5)});
                    hayLinea = sqlite3_step(lineas) == SQLITE_ROW;
                }
                const brv::TotalesDocumento t = brv::CalcularTotales(doc, QStringLiteral("Facturas de Venta"), ajustes);
                ++fila;
                const auto r = lxw_row_t(fila);
                const QDate f = bench::FechaCruda(sqlite3_column_text(cabeceras, 1), sqlite3_column_bytes(cabeceras, 1));
                lxw_datetime fd{f.year(), f.month(), f.day(), 0, 0, 0};
                worksheet_write_number(hoja, r, 0, fila, nullptr);
                worksheet_write_number(hoja, r, 1, 1, nullptr);
                worksheet_write_datetime(hoja, r, 2, &fd, fecha);
                // The customer code is padded to five digits: customer 7 gives 43000007.
                worksheet_write_string(hoja, r, 3, QStringLiteral("430%1").arg(sqlite3_column_int(cabeceras, 2), 5, 10, QLatin1Char('0')).toUtf8().constData(), nullptr);
                worksheet_write_number(hoja, r, 4, doc.Numero, nullptr);
                worksheet_write_string(hoja, r, 5, reinterpret_cast<const char*>(sqlite3_column_text(cabeceras, 3)), nullptr);
                worksheet_write_string(hoja, r, 6, nif[sqlite3_column_int(cabeceras, 2)].toUtf8().constData(), nullptr);
                worksheet_write_number(hoja, r, 7, 0, nullptr);
                // Each bracket fills one column in each group of three: bases from 8, rates from
                // 11, surcharge rates from 14, VAT amounts from 17 and surcharge amounts from 20.
                // A fourth bracket would run into the next group, hence the limit.
                for (size_t g = 0; g < 3 && g < t.desglose.iva.size(); ++g) {
                    const brv::TramoIVA& s = t.desglose.iva[g];
                    worksheet_write_number(hoja, r, lxw_col_t(8 + g), s.base, importe);
                    worksheet_write_number(hoja, r, lxw_col_t(11 + g), s.tipo, nullptr);
                    worksheet_write_number(hoja, r, lxw_col_t(17 + g), s.cuota, importe);
                    // Pairs the 21 % bracket with the 5.2 surcharge that Llenar stores. For other
                    // rates it asks for -1, a surcharge no stored line has, rather than 0, which
                    // the 10 % lines do have.
                    if (const brv::TramoRecargo* re = t.desglose.TramoDeRecargo(s.tipo == 21 ? 5.2 : -1)) {
                        worksheet_write_number(hoja, r, lxw_col_t(14 + g), re->tipo, nullptr);
                        worksheet_write_number(hoja, r, lxw_col_t(20 + g), re->cuota, importe);
                    }
                }
                worksheet_write_number(hoja, r, 23, t.imp_total, importe);
                worksheet_write_number(hoja, r, 42, 1, nullptr);
                worksheet_write_datetime(hoja, r, 47, &fd, fecha);
                worksheet_write_number(hoja, r, 49, 0, nullptr);
                worksheet_write_number(hoja, r, 50, 1, nullptr);
                suma += t.imp_total;
            }
            // Rewinds both statements for the next iteration, once the text of the last row has
            // been used.
            sqlite3_reset(cabeceras);
            sqlite3_reset(lineas);
            // Closing is when libxlsxwriter assembles and saves the file, so it has to happen
            // inside the timed side. It also frees the workbook, and its sheet and formats with
            // it.
            if (workbook_close(libro) != LXW_NO_ERROR)
                throw std::runtime_error("the floor's workbook was not written");
            // Same order and rounding as CifrasTabla, since the figures are compared position by
            // position.
            return std::vector<double>{double(fila), brv::Redondear(suma, 2)};
        },
        1e-9);
    // After a failed run these counters were not set, so the line prints zeros.
    std::printf("IVR over %d invoices / raw SQL, engine and libxlsxwriter: %.2f (%.0f ms / %.0f ms)\n", kFacturas,
                state.counters["proporcion"].value, state.counters["nuestro_ms"].value, state.counters["suelo_ms"].value);
    // The statements go first: sqlite3_close refuses to close a connection that still has
    // unfinalized ones.
    sqlite3_finalize(cabeceras);
    sqlite3_finalize(lineas);
    sqlite3_finalize(clientes);
    sqlite3_close(db);
}

// A fixed count avoids the library's trial runs; the ratio is the total of five timings of each
// side.
BENCHMARK(BM_HojaIvaRepercutido)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
