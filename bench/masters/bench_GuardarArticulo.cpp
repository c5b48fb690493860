// Guards: saving an article with 50 bar codes (the row of `Articulos` with
// every column the window writes, the old codes deleted and the 50 written
// again, in one transaction) takes at most 1.5 times as long as the same
// writes by prepared statements on raw sqlite3 in one transaction, in the same
// iteration. Both sides must leave the same figures: the article's stock and
// first price, its number of codes and the sum of their line numbers.

#include "Proporcion.h"
#include "core/ModGlobales.h"
#include "masters/modArticulos.h"
#include "platform/dao/Interno.h"
#include "schema/Esquema.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

namespace {

// The floor writes line numbers 1 to 50, so both sides should report a count of 50 and a line sum
// of 50*51/2 = 1275.
constexpr int kCodigos = 50;
// Must be one of the references the constructor inserts: n = 123 padded to seven digits. Cifras
// repeats it as a literal in its SQL, so the two change together.
const QString kRef = QStringLiteral("0000123");

struct EmpresaArticulos {
    QTemporaryDir carpeta;
    QString fichero;
    // The file is created by its full path but opened again by its bare name, so the data folder
    // has to point at the temporary directory before anything else happens.
    EmpresaArticulos()
    {
        qputenv("BRINVALOTO_DATA", carpeta.path().toUtf8());
        fichero = carpeta.filePath(QStringLiteral("01.MDB"));
        dao::Database bd = dao::Database::CreateDatabase(fichero);
        brv::esquema::CrearTablas(bd, brv::esquema::TablasEmpresa());
        bd.Execute(QStringLiteral("Create TABLE [Articulos por Codigos de Barras] (Articulo varchar(25), [Linea] long, "
                                  "[Codigo Barras] varchar(25), [Descripcion] varchar(60), [Notas] varchar(40), "
                                  "CONSTRAINT ART_CBA PRIMARY KEY (Articulo,Linea))"));
        // One transaction around the 2,000 inserts avoids a commit for each row.
        bd.Transaccion([&] {
            for (int n = 1; n <= 2000; ++n)
                bd.Execute(QStringLiteral("INSERT INTO [Articulos] ([Referencia],[Descripcion]) VALUES (?,?)"),
                           {QStringLiteral("%1").arg(n, 7, 10, QLatin1Char('0')), QStringLiteral("Articulo %1").arg(n)});
        });
        // The creating handle is closed and the company reopened in the global handle, the one the
        // benchmark takes its database from.
        bd.Close();
        brv::FicheroEmpresa = QStringLiteral("01.MDB");
        brv::BaseDatosEmpresaAbierta = dao::Database::OpenDatabase(brv::FicheroEmpresa);
    }
};

// Built on the first call and kept until exit: the benchmark library may enter the benchmark
// function several times, and each entry saves the same article in the same file.
EmpresaArticulos& Datos()
{
    static EmpresaArticulos e;
    return e;
}

// A second connection to the file the dao layer has open. Without the create flag a missing file
// is not made anew. The caller closes the handle.
sqlite3* AbrirCrudo(const QString& fichero)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(fichero.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // Both connections write to one file, so a held lock is waited for up to 5 s instead of giving
    // a busy error at once.
    sqlite3_busy_timeout(db, 5000);
    // Each commit of the floor waits for the disk, so its time includes that cost.
    sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    // SQLite cannot compare or index by a collation the connection lacks, so this comes before any
    // statement is prepared. It calls the dao layer's own comparison, which keeps index order the
    // same for both connections. The texts come with byte lengths and need not end in a null.
    sqlite3_create_collation(db, "ESPANOL", SQLITE_UTF8, nullptr,
                             [](void*, int na, const void* a, int nb, const void* b) {
                                 return dao::interno::compararTexto(static_cast<const char*>(a), na,
                                                                    static_cast<const char*>(b), nb);
                             });
    return db;
}

// Returns a statement the caller must finalize. SQL that does not compile ends the program with
// SQLite's message.
sqlite3_stmt* Preparar(sqlite3* db, const QString& sql)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        std::abort();
    }
    return st;
}

// The record both sides write: every column at a value of its type.
brv::RegistroArticulo Registro()
{
    brv::RegistroArticulo r;
    // The column's position makes the values differ: a text column in third place gets "t3", a
    // boolean in fourth place gets true.
    int n = 0;
    for (const brv::ColumnaArticulo& c : brv::ColumnasArticulo()) {
        ++n;
        switch (c.tipo) {
        case dao::dbText: case dao::dbMemo: r.fijar(c.nombre, QStringLiteral("t%1").arg(n)); break;
        case dao::dbBoolean: r.fijar(c.nombre, n % 2 == 0); break;
        case dao::dbDate: r.fijar(c.nombre, QDateTime(QDate(2024, 5, 1), QTime(0, 0))); break;
        // Multiples of 0.25 this small are exact in single precision, so storing them loses
        // nothing.
        case dao::dbSingle: r.fijar(c.nombre, 0.25 * n); break;
        // Nine digits need more than the 24 bits of a single, so a double column squeezed through
        // one would change.
        case dao::dbDouble: r.fijar(c.nombre, 123456789.0 + n); break;
        default: r.fijar(c.nombre, n % 10);
        }
    }
    return r;
}

std::vector<brv::LineaBarras> Lineas()
{
    std::vector<brv::LineaBarras> l;
    for (int i = 1; i <= kCodigos; ++i)
        l.push_back({QStringLiteral("84100%1").arg(i, 8, 10, QLatin1Char('0')), QStringLiteral("Caja %1").arg(i),
                     QString()});
    return l;
}

// Reads through the raw connection whichever side wrote, so it sees the dao layer's rows only
// after their commit. Both sides end with this call and so both bear its cost.
std::vector<double> Cifras(sqlite3* db)
{
    std::vector<double> r;
    sqlite3_stmt* st = Preparar(db, QStringLiteral("SELECT [Stock], [PVP 1] FROM [Articulos] WHERE [Referencia]='0000123'"));
    sqlite3_step(st);
    r.push_back(sqlite3_column_double(st, 0));
    r.push_back(sqlite3_column_double(st, 1));
    sqlite3_finalize(st);
    // An aggregate without grouping returns one row even when no code exists; the null sum then
    // reads as 0.
    st = Preparar(db, QStringLiteral("SELECT Count(*), Sum([Linea]) FROM [Articulos por Codigos de Barras] WHERE [Articulo]='0000123'"));
    sqlite3_step(st);
    r.push_back(sqlite3_column_double(st, 0));
    r.push_back(sqlite3_column_double(st, 1));
    sqlite3_finalize(st);
    return r;
}

void BM_GuardarArticulo(benchmark::State& state)
{
    // Comes before the raw connection, since this call creates the file.
    EmpresaArticulos& e = Datos();
    sqlite3* db = AbrirCrudo(e.fichero);
    const brv::RegistroArticulo registro = Registro();
    const std::vector<brv::LineaBarras> lineas = Lineas();

    // The floor's statements: the row's columns but the key, the delete and the insert.
    QStringList asignaciones;
    std::vector<const brv::ColumnaArticulo*> columnas;
    for (const brv::ColumnaArticulo& c : brv::ColumnasArticulo())
        if (c.campo != 0 && c.campo != 1) {
            asignaciones << QStringLiteral("[%1]=?").arg(c.nombre);
            // Kept in step with the assignments: parameter i of the UPDATE belongs to columnas[i -
            // 1], and the key takes the parameter after the last column.
            columnas.push_back(&c);
        }
    sqlite3_stmt* actualizar = Preparar(
        db, QStringLiteral("UPDATE [Articulos] SET %1 WHERE [Referencia]=?").arg(asignaciones.join(QLatin1Char(','))));
    sqlite3_stmt* borrar = Preparar(db, QStringLiteral("DELETE FROM [Articulos por Codigos de Barras] WHERE [Articulo]=?"));
    sqlite3_stmt* insertar = Preparar(db, QStringLiteral("INSERT INTO [Articulos por Codigos de Barras] "
                                                         "([Articulo],[Linea],[Codigo Barras],[Descripcion],[Notas]) "
                                                         "VALUES (?,?,?,?,?)"));
    auto texto = [](sqlite3_stmt* st, int i, const QString& t) {
        // The bytes die when the lambda returns, hence SQLITE_TRANSIENT, which makes SQLite copy
        // them. A null string is bound as empty text, not as NULL.
        const QByteArray b = t.toUtf8();
        sqlite3_bind_text(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    };
    // Outlives every execution of the statements, so it can be bound as SQLITE_STATIC without a
    // copy.
    const QByteArray ref = kRef.toUtf8();

    // The window keeps its table open on the article on show, as here.
    dao::Database bd = brv::BaseDatosEmpresaAbierta;
    dao::Recordset rs = bd.OpenRecordset(brv::kTablaArticulos, dao::dbOpenTable);
    // Seek searches by the current index, so the index is chosen first. The recordset then stays
    // on this article for all iterations.
    rs.setIndex(0);
    rs.Seek(QStringLiteral("="), kRef);
    bench::Proporcion(
        state, bench::Meta{1.5},
        [&] {
            bd.Transaccion([&] {
                // Edit opens the row for changes and Update stores them; the codes follow inside
                // the same transaction, so row and codes are committed together.
                rs.Edit();
                registro.Escribir(rs);
                rs.Update();
                brv::EscribirBarrasArticulo(bd, kRef, lineas);
            });
            return Cifras(db);
        },
        [&] {
            // Takes the write lock at the start, so any wait for the other connection happens here
            // and not midway through the writes.
            sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            int i = 1;
            for (const brv::ColumnaArticulo* c : columnas) {
                const QVariant v = registro.valor(c->nombre);
                switch (c->tipo) {
                case dao::dbText: case dao::dbMemo: texto(actualizar, i, v.toString()); break;
                // Jet's true is -1, not 1.
                case dao::dbBoolean: sqlite3_bind_int(actualizar, i, v.toBool() ? -1 : 0); break;
                case dao::dbDate: texto(actualizar, i, v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))); break;
                case dao::dbSingle: case dao::dbDouble: sqlite3_bind_double(actualizar, i, v.toDouble()); break;
                default: sqlite3_bind_int(actualizar, i, v.toInt());
                }
                ++i;
            }
            // The loop leaves i one past the last column, which is the parameter of the WHERE
            // clause.
            sqlite3_bind_text(actualizar, i, ref.constData(), -1, SQLITE_STATIC);
            sqlite3_step(actualizar);
            // A statement that has been stepped must be reset before it can be bound and run
            // again.
            sqlite3_reset(actualizar);
            sqlite3_bind_text(borrar, 1, ref.constData(), -1, SQLITE_STATIC);
            sqlite3_step(borrar);
            sqlite3_reset(borrar);
            for (size_t k = 0; k < lineas.size(); ++k) {
                sqlite3_bind_text(insertar, 1, ref.constData(), -1, SQLITE_STATIC);
                sqlite3_bind_int(insertar, 2, int(k + 1));
                texto(insertar, 3, lineas[k].codigo);
                texto(insertar, 4, lineas[k].descripcion);
                texto(insertar, 5, lineas[k].notas);
                sqlite3_step(insertar);
                sqlite3_reset(insertar);
            }
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            return Cifras(db);
        },
        1e-6);
    std::printf("article save with %d bar codes / direct SQL: %.2f\n", kCodigos, state.counters["proporcion"].value);
    rs.Close();
    // Statements go before their connection: sqlite3_close refuses to close while one is still
    // open.
    for (sqlite3_stmt* st : {actualizar, borrar, insertar})
        sqlite3_finalize(st);
    sqlite3_close(db);
}

BENCHMARK(BM_GuardarArticulo)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
