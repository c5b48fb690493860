// Guards: creating a company from the open company (answer Yes to the
// carry-over question) out of a file of 100,000 tickets (two lines each),
// 20,000 sales delivery notes (two lines each, half invoiced) and 20,000
// receipts (half paid): the consistent copy, the new record, the deletions
// of the documents, of the invoiced notes with their lines and of the paid
// receipts, the renumbering of the receipts kept, the starting data, the
// schema check, the file's check and its rename; takes at most 1.5 times as
// long as the same copy (SQLite's backup), record, deletions and
// renumbering by raw sqlite3 in one transaction (WAL, synchronous=FULL), in
// the same iteration. Both sides must leave the same figures in their new
// file: notes, note lines, receipts, the sum of the receipts' numbers,
// tickets, and the record's code.

#include "CrudoSqlite.h"
#include "Proporcion.h"
#include "company/modCrearEmpresa.h"
#include "core/ModGlobales.h"
#include "core/Rutas.h"
#include "schema/Esquema.h"
#include "schema/modActualizaciones.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

namespace {

// With two lines per document these counts give 200,000 ticket lines and 40,000 note lines. They
// also fix the figures that Cifras reads back from each new file.
constexpr int kTickets = 100000;
constexpr int kAlbaranes = 20000;
constexpr int kRecibos = 20000;
constexpr int kLineas = 2;

// The open company: brought up to date as any opened company is, then filled.
struct Empresa {
    // Holds the source file and both files created from it. The directory is deleted with this
    // object, so it has to outlive every use of those databases.
    QTemporaryDir carpeta;
    Empresa()
    {
        // Set before the first database call, because the files are opened below by bare name
        // while ruta() looks for them inside carpeta.
        qputenv("BRINVALOTO_DATA", carpeta.path().toUtf8());
        {
            dao::Database bd = dao::Database::CreateDatabase(QStringLiteral("01.MDB"));
            brv::esquema::CrearTablas(bd, brv::esquema::TablasEmpresa());
            bd.Close();
        }
        // ActualizarEstructuraBaseDatos takes no argument, so the global file name must be in
        // place first. The handle that created the tables is already closed by then.
        brv::FicheroEmpresa = QStringLiteral("01.MDB");
        brv::ActualizarEstructuraBaseDatos();
        dao::Database bd = dao::Database::OpenDatabase(QStringLiteral("01.MDB"));
        // One transaction covers about 380,000 inserted rows, so the fill pays for a single
        // commit. The prepared statements live inside the lambda and are gone before bd.Close()
        // runs.
        bd.Transaccion([&] {
            bd.Execute(QStringLiteral("INSERT INTO [Datos Empresa] ([Codigo],[Nombre],[Decimales Euros],[Moneda Principal],"
                                      "[Estado],[Carpeta Imagenes]) VALUES (1,'Salon Centro',2,2,'Pagado','IMAGENES')"));
            bd.Execute(QStringLiteral("INSERT INTO [Cajas] ([Codigo],[Nombre]) VALUES (1,'Caja Principal')"));
            bd.Execute(QStringLiteral("INSERT INTO [Clientes] ([Codigo],[Razon Social]) VALUES (1,'Clientes varios')"));
            dao::InstruccionPreparada ticket = bd.Preparar(QStringLiteral(
                "INSERT INTO [Cabecera Tickets de Venta] ([Numero],[Fecha],[Cliente],[Caja],[Forma de Pago]) "
                "VALUES (?,'2024-03-01 00:00:00',1,1,'Efectivo')"));
            dao::InstruccionPreparada lineaTicket = bd.Preparar(QStringLiteral(
                "INSERT INTO [Lineas Tickets de Venta] ([Numero],[Linea],[Articulo],[Descripcion],[Cantidad],[Precio],"
                "[IVA]) VALUES (?,?,'CORTE','Corte de pelo',1,18,21)"));
            for (int t = 1; t <= kTickets; ++t) {
                // Ticket numbers run from 10000001 to 10100000.
                ticket.Execute({10000000 + t});
                for (int l = 1; l <= kLineas; ++l)
                    lineaTicket.Execute({10000000 + t, l});
            }
            dao::InstruccionPreparada albaran = bd.Preparar(QStringLiteral(
                "INSERT INTO [Cabecera Albaranes de Venta] ([Numero],[Fecha],[Cliente],[Facturado]) "
                "VALUES (?,'2024-03-01 00:00:00',1,?)"));
            dao::InstruccionPreparada lineaAlbaran = bd.Preparar(QStringLiteral(
                "INSERT INTO [Lineas Albaranes de Venta] ([Numero],[Linea],[Articulo],[Cantidad],[Precio],[IVA]) "
                "VALUES (?,?,'TINTE',1,30,21)"));
            for (int a = 1; a <= kAlbaranes; ++a) {
                // Even notes are invoiced: 10,000 headers with their 20,000 lines are to be
                // deleted and as many kept. The raw side selects them with [Facturado]=-1, so the
                // true bound here must be stored as -1.
                albaran.Execute({a, a % 2 == 0});
                for (int l = 1; l <= kLineas; ++l)
                    lineaAlbaran.Execute({a, l});
            }
            dao::InstruccionPreparada recibo = bd.Preparar(QStringLiteral(
                "INSERT INTO [Recibos de Clientes] ([Numero Recibo],[Factura],[Cliente],[Estado],[Importe]) "
                "VALUES (?,?,1,?,25)"));
            // Even receipts are paid and odd ones pending. Deleting the paid ones leaves 1, 3, 5
            // up to 19999, a gap after every number, so the renumbering has 9,999 of the 10,000
            // kept receipts to change.
            for (int r = 1; r <= kRecibos; ++r)
                recibo.Execute({r, r, r % 2 == 0 ? QStringLiteral("Pagado") : QStringLiteral("Pendiente")});
        });
        bd.Close();
        // The creation is called with a file name and the data only, so the open company is handed
        // over through this global, which stays open for the whole benchmark.
        brv::BaseDatosEmpresaAbierta = dao::Database::OpenDatabase(brv::FicheroEmpresa);
    }
    QString ruta(const QString& nombre) const { return carpeta.filePath(nombre); }
};

// The side files go with the database: a -wal or -journal left behind could be taken for part of
// the next file of the same name. A missing file is no problem, as the result of remove is
// ignored.
void BorrarBase(const QString& ruta)
{
    for (const char* resto : {"", "-wal", "-shm", "-journal"})
        QFile::remove(ruta + QString::fromLatin1(resto));
}

// Returns seven figures in a fixed order, since both sides are compared position by position. For
// the raw side they are 10,000 notes, 20,000 note lines, 10,000 receipts, a number sum of
// 50,005,000 (1 to 10,000), no tickets, no ticket lines and code 2.
std::vector<double> Cifras(const QString& fichero)
{
    sqlite3* db = bench::AbrirCrudoLectura(fichero);
    std::vector<double> r;
    for (const char* sql : {"SELECT Count(*) FROM [Cabecera Albaranes de Venta]", "SELECT Count(*) FROM [Lineas Albaranes de Venta]",
                            "SELECT Count(*) FROM [Recibos de Clientes]", "SELECT Sum([Numero Recibo]) FROM [Recibos de Clientes]",
                            "SELECT Count(*) FROM [Cabecera Tickets de Venta]", "SELECT Count(*) FROM [Lineas Tickets de Venta]",
                            "SELECT [Codigo] FROM [Datos Empresa]"})
        r.push_back(bench::UnoCrudo(db, sql));
    sqlite3_close(db);
    return r;
}

// The tables the creation empties whatever the answer, and the payment tables with their number columns.
const char* const kVaciadas[] = {
    "Cabecera Facturas de Compra", "Cabecera Facturas de Venta", "Cabecera Facturas ProForma",
    "Cabecera Notas de Compra", "Cabecera Notas de Venta", "Cabecera Pedidos a Proveedores",
    "Cabecera Pedidos de Clientes", "Cabecera Presupuestos de Venta", "Cabecera Tickets de Venta",
    "Lineas Facturas de Compra", "Lineas Facturas de Venta", "Lineas Facturas ProForma", "Lineas Notas de Compra",
    "Lineas Notas de Venta", "Lineas Pedidos a Proveedores", "Lineas Pedidos de Clientes",
    "Lineas Presupuestos de Venta", "Lineas Tickets de Venta", "Gastos", "Ingresos", "Tickets en Facturas de Venta"};
// The number column is kept beside each table because its name varies. CrearCrudo goes through
// this list twice, first to delete the paid rows and then to renumber the rest.
const std::pair<const char*, const char*> kEfectos[] = {
    {"Recibos de Clientes", "Numero Recibo"},     {"Pagos a Empleados", "Numero Pago"},
    {"Pagos a Proveedores", "Numero Pago"},       {"Pagos a Representantes", "Numero Pago"},
    {"Pagos de Notas de Compra", "Numero Pago"},  {"Cobros de Notas de Venta", "Numero Cobro"}};

// Stops the whole process on an SQL error, after printing the statement. A floor that skipped a
// failed statement would do less work and distort the ratio.
void Ejecutar(sqlite3* db, const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n%s\n", sql.c_str(), error ? error : "");
        std::abort();
    }
}

// The floor: SQLite's backup into the new file, then the record, the
// deletions and the renumbering in one transaction.
std::vector<double> CrearCrudo(const QString& origen, const QString& destino)
{
    {
        sqlite3* fuente = bench::AbrirCrudoLectura(origen);
        sqlite3* copia = nullptr;
        sqlite3_open_v2(destino.toUtf8().constData(), &copia, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_backup* b = sqlite3_backup_init(copia, "main", fuente, "main");
        // A page count of -1 copies the whole database in one step. Both connections are closed at
        // the end of this block, before the copy is opened again for writing.
        sqlite3_backup_step(b, -1);
        sqlite3_backup_finish(b);
        sqlite3_close(copia);
        sqlite3_close(fuente);
    }
    sqlite3* db = bench::AbrirCrudoEscritura(destino);
    // Takes the write lock at once, and everything up to COMMIT is made durable together.
    Ejecutar(db, "BEGIN IMMEDIATE");
    // Needs no WHERE, as the company table holds one row. The values must match those given in
    // BM_CrearEmpresaDesdeLaAbierta, so that both sides write the same record.
    Ejecutar(db, "UPDATE [Datos Empresa] SET [Codigo]=2, [Nombre]='Salon Norte', [Razon Social]='Norte S.L.', "
                 "[Año]=2026, [Codigo Postal]=28001");
    // Lines go before headers because the subquery finds them through the invoiced headers. In the
    // opposite order it would match nothing and all 40,000 note lines would stay.
    for (const char* clase : {"Compra", "Venta"})
        Ejecutar(db, std::string("DELETE FROM [Lineas Albaranes de ") + clase + "] WHERE [Numero] IN (SELECT [Numero] "
                     "FROM [Cabecera Albaranes de " + clase + "] WHERE [Facturado]=-1)");
    for (const char* clase : {"Compra", "Venta"})
        Ejecutar(db, std::string("DELETE FROM [Cabecera Albaranes de ") + clase + "] WHERE [Facturado]=-1");
    for (const auto& [tabla, columna] : kEfectos)
        Ejecutar(db, std::string("DELETE FROM [") + tabla + "] WHERE [Estado]='Pagado'");
    // Renumbers each table from 1 without gaps. The numbers are read into a vector and the query
    // finalized first, so no cursor is walking the column while the updates change it.
    for (const auto& [tabla, columna] : kEfectos) {
        sqlite3_stmt* numeros = bench::PrepararCrudo(
            db, (std::string("SELECT [") + columna + "] FROM [" + tabla + "] ORDER BY [" + columna + "]").c_str());
        std::vector<qint64> n;
        while (sqlite3_step(numeros) == SQLITE_ROW)
            n.push_back(sqlite3_column_int64(numeros, 0));
        sqlite3_finalize(numeros);
        sqlite3_stmt* numerar = bench::PrepararCrudo(
            db, (std::string("UPDATE [") + tabla + "] SET [" + columna + "]=? WHERE [" + columna + "]=?").c_str());
        // Ascending order keeps every target free: with 1, 3, 5 the first is skipped, 3 becomes 2,
        // and 5 becomes 3, which has just been vacated. This relies on the numbers being distinct
        // and positive.
        for (size_t i = 0; i < n.size(); ++i)
            if (n[i] != qint64(i + 1)) {
                sqlite3_bind_int64(numerar, 1, qint64(i + 1));
                sqlite3_bind_int64(numerar, 2, n[i]);
                bench::PasoCrudo(numerar);
            }
        sqlite3_finalize(numerar);
    }
    for (const char* t : kVaciadas)
        Ejecutar(db, std::string("DELETE FROM [") + t + "]");
    Ejecutar(db, "COMMIT");
    sqlite3_close(db);
    // The count is part of the timed work here, just as it is in the callable for the other side.
    return Cifras(destino);
}

void BM_CrearEmpresaDesdeLaAbierta(benchmark::State& state)
{
    // Static, so the costly fill happens once and both sides read the same 01.MDB in every
    // iteration.
    static Empresa e;
    brv::DatosNuevaEmpresa datos;
    datos.Codigo = QStringLiteral("2");
    // Only this choice matches the raw side, which removes just the invoiced notes and paid
    // receipts and renumbers what is left.
    datos.conservarPendientes = true;
    datos.campos = {{QStringLiteral("Nombre"), QStringLiteral("Salon Norte")},
                    {QStringLiteral("Razon Social"), QStringLiteral("Norte S.L.")},
                    {QStringLiteral("Año"), QStringLiteral("2026")},
                    {QStringLiteral("Codigo Postal"), QStringLiteral("28001")}};
    const QString nuevo = e.ruta(QStringLiteral("02.MDB"));
    const QString suelo = e.ruta(QStringLiteral("suelo.MDB"));
    bench::Proporcion(
        state, bench::Meta{1.5},
        [&] {
            brv::CrearNuevaEmpresa(QStringLiteral("01.MDB"), datos);
            return Cifras(nuevo);
        },
        [&] { return CrearCrudo(e.ruta(QStringLiteral("01.MDB")), suelo); },
        [&] {
            BorrarBase(nuevo);
            BorrarBase(suelo);
        });
    // The counter is read after Proporcion has returned, since the ratio comes from its
    // measurements.
    std::printf("creating a company from %d tickets, %d notes and %d receipts / direct SQL: %.2f\n", kTickets,
                kAlbaranes, kRecibos, state.counters["proporcion"].value);
}

// The count is fixed at three, because each iteration creates two complete company files.
BENCHMARK(BM_CrearEmpresaDesdeLaAbierta)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
