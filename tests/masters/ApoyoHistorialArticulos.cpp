/*
 * Fills company database files with a small fixed set of articles and documents, so that tests can
 * check histories and stocks against figures worked out by hand. The fixture first pins the clock
 * and the global currency settings, then writes its rows through Articulo and Documento, which
 * take the database as an argument and so serve both company files. A second company is built when
 * a test calls for it, after the base SetUp. Three free functions work without the fixture: one
 * plants a write failure in a file, one reads stocks back and one inserts an article with a known
 * stock.
 */
#include "ApoyoHistorialArticulos.h"

#include "core/ModGlobales.h"
#include "core/Reloj.h"
#include "schema/ClasesDocumento.h"
#include "schema/Esquema.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace pruebas {

// The failure is a trigger stored in the file's own schema, so it also fires for connections other
// than the one that creates it. It watches UPDATE: inserting or deleting the article still works,
// and so do updates of other articles.
void FallarEscrituraArticulo(const QString& fichero, const QString& referencia)
{
    sqlite3* db = nullptr;
    // Opening without the create flag makes a wrong path fail here, where SQLite would otherwise
    // start a new empty database and the trigger would have no table to sit on.
    ASSERT_EQ(sqlite3_open_v2(fichero.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // RAISE(ABORT) undoes the statement that fired it and leaves the earlier work of an open
    // transaction in place, so a caller still has to roll back by itself.
    const QByteArray sql = QStringLiteral("CREATE TRIGGER falla_escritura BEFORE UPDATE ON Articulos WHEN "
                                          "NEW.Referencia='%1' BEGIN SELECT RAISE(ABORT, 'disco lleno'); END")
                               .arg(referencia)
                               .toUtf8();
    char* error = nullptr;
    // EXPECT lets the function go on after a failure, so the message is freed and the connection
    // closed either way.
    EXPECT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // SQLite allocated the message, so SQLite has to free it; on success the pointer is still
    // null, which sqlite3_free accepts.
    sqlite3_free(error);
    sqlite3_close(db);
}

// Reads the whole table into a sorted map, so that a test can compare the stocks before and after
// an operation in one go.
std::map<QString, double> StocksArticulos(dao::Database& bd)
{
    std::map<QString, double> r;
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT [Referencia], [Stock] FROM [Articulos]"), {},
                                         dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        r[rs.value(0).toString()] = rs.value(1).toDouble();
    return r;
}

// Writes the Stock column too, which the fixture's own Articulo leaves out.
void ArticuloConStock(dao::Database& bd, const QString& ref, bool compuesto, double stock)
{
    Insertar(bd, QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), ref},
                                               {QStringLiteral("Descripcion"), QStringLiteral("Artículo ") + ref},
                                               {QStringLiteral("Compuesto"), compuesto},
                                               {QStringLiteral("Stock"), stock}});
}

// The base class goes first because the rows below are written through its empresa. Globals are
// set before any row so that a test starts with clock, currencies and data agreeing.
void ConHistorialArticulos::SetUp()
{
    ConEmpresa::SetUp();
    brv::FijarReloj(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    // Currency 2 is the euro here and the default of Documento; currency 1, the peseta, appears in
    // sales invoice 4.
    brv::MonedaPrincipal = 2;
    brv::MonedaDual = false;
    brv::CambioMonedaSecundaria = 166.386;
    brv::NumDecimalesEuros = 2;
    brv::NumDecimalesPesetas = 0;
    brv::NumDecimalesCantidades = 2;
    brv::NumDecimalesTotalDocumento = 2;
    empresa->datosEmpresa({{QStringLiteral("Codigo"), 1}, {QStringLiteral("Nombre"), QStringLiteral("Primera")}});
    dao::Database& bd = empresa->bd();
    Articulo(bd, QStringLiteral("TINTE"));
    Articulo(bd, QStringLiteral("KIT"), true);
    // Quantity 2 is per kit, so the two kits of ticket 3 hold 2 × 2 = 4 TINTE although its line
    // names KIT alone.
    Insertar(bd, QStringLiteral("Articulos Compuestos"),
             {{QStringLiteral("Articulo"), QStringLiteral("KIT")}, {QStringLiteral("Linea"), 1},
              {QStringLiteral("Referencia"), QStringLiteral("TINTE")}, {QStringLiteral("Cantidad"), 2},
              {QStringLiteral("Precio"), 3}});
    Insertar(bd, QStringLiteral("Clientes"), {{QStringLiteral("Codigo"), 5}, {QStringLiteral("Razon Social"), QStringLiteral("Lucía")}});
    const QString t = QStringLiteral("TINTE");
    // Ticket 1 was taken by a cash closing (its link names no invoice): it
    // counts. Ticket 2 was invoiced in invoice 3: it counts through it.
    Documento(bd, QStringLiteral("Tickets de Venta"), 1, QDate(2024, 2, 20), {{t, 0.5, 12.10, 0, 21}}, 0, true);
    // Ticket prices carry their VAT: 12,10 / 1,21 = 10,00, the same amount as invoice 3. Counting
    // both documents would double the sale.
    Documento(bd, QStringLiteral("Tickets de Venta"), 2, QDate(2024, 2, 29), {{t, 1, 12.10, 0, 21}}, 0, true);
    Insertar(bd, QStringLiteral("Tickets en Facturas de Venta"),
             {{QStringLiteral("Numero Factura"), 0}, {QStringLiteral("Numero Ticket"), 1}});
    Insertar(bd, QStringLiteral("Tickets en Facturas de Venta"),
             {{QStringLiteral("Numero Factura"), 3}, {QStringLiteral("Numero Ticket"), 2}});
    Documento(bd, QStringLiteral("Tickets de Venta"), 3, QDate(2024, 3, 10), {{QStringLiteral("KIT"), 2, 20, 0, 0}});
    Documento(bd, QStringLiteral("Albaranes de Venta"), 1, QDate(2024, 1, 5), {{t, 2, 10, 0, 21}});
    // Repeats the 3 × 10,00 of invoice 2 with Facturado set. Unlike the invoiced ticket, it gets
    // no link row.
    Documento(bd, QStringLiteral("Albaranes de Venta"), 2, QDate(2024, 1, 6), {{t, 3, 10, 0, 21}}, 0, true);
    Documento(bd, QStringLiteral("Facturas de Venta"), 1, QDate(2024, 1, 10), {{t, 1.5, 10, 10, 21}}, 5);
    Documento(bd, QStringLiteral("Facturas de Venta"), 2, QDate(2024, 1, 15), {{t, 3, 10, 0, 21}});
    Documento(bd, QStringLiteral("Facturas de Venta"), 3, QDate(2024, 2, 29), {{t, 1, 10, 0, 21}});
    // The last argument makes this price pesetas: 1.663,86 / 166,386 = 10,00 euros.
    Documento(bd, QStringLiteral("Facturas de Venta"), 4, QDate(2024, 3, 1), {{t, 1, 1663.86, 0, 21}}, 0, false, 1);
    Documento(bd, QStringLiteral("Presupuestos de Venta"), 1, QDate(2024, 1, 8), {{t, 4, 10, 0, 21}});
    Documento(bd, QStringLiteral("Facturas de Compra"), 1, QDate(2024, 1, 2), {{t, 10, 4, 0, 21}}, 9);
    Documento(bd, QStringLiteral("Albaranes de Compra"), 1, QDate(2024, 1, 3), {{t, 2.25, 4, 0, 21}});
    Documento(bd, QStringLiteral("Albaranes de Compra"), 2, QDate(2024, 1, 4), {{t, 1, 4, 0, 21}}, 0, true);
    Documento(bd, QStringLiteral("Notas de Venta"), 1, QDate(2024, 2, 12), {{t, 1, 8, 0, 21}});
    Documento(bd, QStringLiteral("Notas de Compra"), 1, QDate(2024, 2, 13), {{t, 0.5, 4, 0, 21}});
}

// Replaces the pinned date with a null one, as the clock is global and would otherwise carry
// 15-03-2024 into later tests.
void ConHistorialArticulos::TearDown()
{
    brv::FijarReloj(QDateTime());
    ConEmpresa::TearDown();
}

void ConHistorialArticulos::Articulo(dao::Database& bd, const QString& ref, bool compuesto)
{
    Insertar(bd, QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), ref},
                                               {QStringLiteral("Descripcion"), QStringLiteral("Artículo ") + ref},
                                               {QStringLiteral("Compuesto"), compuesto}});
}

// The kind's name decides both tables and the party column. It must be one the schema knows, since
// the lookup result is used unchecked. No total is stored: readers have to work it out from the
// lines.
void ConHistorialArticulos::Documento(dao::Database& bd, const QString& clase, int numero, const QDate& fecha,
                                      const std::vector<LineaDoc>& lineas, int parte, bool facturado, int moneda)
{
    // "Facturas de Compra" puts parte under Proveedor, "Tickets de Venta" under Cliente; parte 0
    // stands for no party.
    const bool compra = brv::BuscarClaseDocumento(clase)->lado == brv::LadoDocumento::Compras;
    Insertar(bd, brv::CabeceraDocumento(clase),
             {{QStringLiteral("Numero"), numero},
              {QStringLiteral("Fecha"), QDateTime(fecha, QTime(0, 0))},
              {compra ? QStringLiteral("Proveedor") : QStringLiteral("Cliente"), parte},
              {QStringLiteral("Facturado"), facturado},
              {QStringLiteral("Moneda"), moneda}});
    // Lines are numbered from 1 in the order given; an empty list leaves a header alone.
    int n = 1;
    for (const LineaDoc& l : lineas)
        Insertar(bd, brv::LineaDocumento(clase),
                 {{QStringLiteral("Numero"), numero}, {QStringLiteral("Linea"), n++},
                  {QStringLiteral("Articulo"), l.articulo}, {QStringLiteral("Cantidad"), l.cantidad},
                  {QStringLiteral("Precio"), l.precio}, {QStringLiteral("Descuento"), l.descuento},
                  {QStringLiteral("IVA"), l.iva}});
}

// Reuses the reference TINTE, so one article has history in two companies. The sale falls in 2023
// and the purchase on the day before the pinned clock.
void ConHistorialArticulos::segundaEmpresa()
{
    CrearBaseDatos(QStringLiteral("02.MDB"), brv::esquema::TablasEmpresa());
    dao::Database otra = dao::Database::OpenDatabase(QStringLiteral("02.MDB"));
    Insertar(otra, QStringLiteral("Datos Empresa"),
             {{QStringLiteral("Codigo"), 2}, {QStringLiteral("Nombre"), QStringLiteral("Segunda")}});
    Articulo(otra, QStringLiteral("TINTE"));
    Documento(otra, QStringLiteral("Facturas de Venta"), 7, QDate(2023, 11, 20), {{QStringLiteral("TINTE"), 2, 9, 0, 21}});
    Documento(otra, QStringLiteral("Facturas de Compra"), 7, QDate(2024, 3, 14), {{QStringLiteral("TINTE"), 4, 5, 0, 21}});
    otra.Close();
}

} // namespace pruebas
