// Guards: opening the touch ticket screen (its load and first activation:
// the till's browse set, the print format, the employee and station lists,
// all customers in the customer list, and a new ticket with the till's next
// number) in a company of 50,000 customers, 5,000 articles and 100,000
// tickets over two tills takes at most twice as long as filling the same
// models directly: the customer rows, the employee and station entries and
// the till's highest ticket number read on raw sqlite3 into bare
// containers, in the same iteration. Both sides must give the same customer
// count, station count and next ticket number.

#include "core/Dialogos.h"
#include "core/ModGlobales.h"
#include "platform/dao/Interno.h"
#include "pos/ventanas/frmTicket1024.h"
#include "schema/Esquema.h"

#include "Proporcion.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <sqlite3.h>
#include "Principal.h"

namespace {

// Doubles as the divisor that spreads the tickets, so each customer ends up with exactly two of
// the 100,000.
constexpr int kClientes = 50000;
constexpr int kArticulos = 5000;
constexpr int kTickets = 100000;

// Every message box answers at once (none is expected).
class SinDialogos : public brv::ProveedorDialogos {
public:
    // Read by main after the run: anything other than zero turns the exit code into 1.
    int vistos = 0;
    brv::RespuestaDialogo mostrar(const brv::PeticionDialogo&) override
    {
        ++vistos;
        return {};
    }
};

// Builds the company file, the users file and the program globals the screen starts from. The
// screen takes no database as an argument, so the order here matters: both files are filled and
// closed before the company is opened through its global.
struct Empresa {
    QTemporaryDir carpeta;
    // Full path of the company file, kept so that the floor can open the same file through raw
    // sqlite3.
    QString fichero;
    Empresa()
    {
        // The company is opened below by its bare file name, without this folder, so the variable
        // is set before any database work.
        qputenv("BRINVALOTO_DATA", carpeta.path().toUtf8());
        fichero = carpeta.filePath(QStringLiteral("01.MDB"));
        dao::Database bd = dao::Database::CreateDatabase(fichero);
        brv::esquema::CrearTablas(bd, brv::esquema::TablasEmpresa());
        // One transaction holds all 155,016 inserts; committing each insert by itself would make
        // the setup far slower.
        bd.Transaccion([&] {
            for (int i = 1; i <= kClientes; ++i)
                bd.Execute(QStringLiteral("INSERT INTO [Clientes] ([Codigo],[Razon Social],[Poblacion]) VALUES (?,?,?)"),
                           {i, QStringLiteral("CLIENTE NÚMERO %1").arg(i), QStringLiteral("Bilbao")});
            for (int i = 1; i <= kArticulos; ++i)
                bd.Execute(QStringLiteral("INSERT INTO [Articulos] ([Referencia],[Descripcion]) VALUES (?,?)"),
                           {QStringLiteral("ART%1").arg(i), QStringLiteral("Artículo %1").arg(i)});
            // Eight of each. The zero in the last employee column lets all eight through the
            // filter in the floor's query.
            for (int i = 1; i <= 8; ++i) {
                bd.Execute(QStringLiteral("INSERT INTO [Empleados] ([Codigo],[Nombre],[No Mostrar en Tickets]) VALUES (?,?,0)"),
                           {i, QStringLiteral("Empleado %1").arg(i)});
                bd.Execute(QStringLiteral("INSERT INTO [Puestos] ([Codigo],[Nombre],[Salon]) VALUES (?,?,1)"),
                           {i, QStringLiteral("Puesto %1").arg(i)});
            }
            for (int n = 1; n <= kTickets; ++n) {
                // Odd n goes to till 2 and even n to till 1, and the till number leads the ticket
                // number. For n = 99999 the till is 2 and the number 20099999, the highest of that
                // till, so its next ticket is 20100000.
                const int caja = 1 + n % 2;
                bd.Execute(QStringLiteral("INSERT INTO [Cabecera Tickets de Venta] ([Numero],[Caja],[Cliente],[Moneda]) "
                                          "VALUES (?,?,?,2)"),
                           {qint64(caja) * 10000000 + n, caja, 1 + n % kClientes});
            }
        });
        bd.Close();
        // The users file is created with the key held in this global, so the global is set first.
        brv::ClaveBaseUsuarios = QStringLiteral("clave-banco");
        dao::Database usuarios =
            dao::Database::CreateDatabase(carpeta.filePath(QStringLiteral("USUARIOS.MDB")), brv::ClaveBaseUsuarios);
        brv::esquema::CrearTablas(usuarios, brv::esquema::TablasUsuarios());
        // The two lists grow in step: the value at each position belongs to the column at the same
        // position, so an entry added to one needs its partner in the other.
        QStringList columnas{QStringLiteral("[Usuario]"), QStringLiteral("[Nombre]")};
        QStringList valores{QStringLiteral("'banco'"), QStringLiteral("'banco'")};
        for (const QString& codigo : brv::esquema::CodigosPermiso()) {
            columnas << QLatin1Char('[') + codigo + QLatin1Char(']');
            // C62 alone is stored as -1; every other code gets 0.
            valores << (codigo == QLatin1String("C62") ? QStringLiteral("-1") : QStringLiteral("0"));
        }
        usuarios.Execute(QStringLiteral("INSERT INTO [Usuarios] (") + columnas.join(QLatin1Char(',')) + QStringLiteral(") VALUES (")
                         + valores.join(QLatin1Char(',')) + QLatin1Char(')'));
        usuarios.Close();
        // Must name the user inserted above, whose row carries the permission values.
        brv::UsuarioActual = QStringLiteral("banco");
        brv::CodigoClienteTickets = 1;
        brv::FicheroEmpresa = QStringLiteral("01.MDB");
        brv::BaseDatosEmpresaAbierta = dao::Database::OpenDatabase(brv::FicheroEmpresa);
    }
};

// The company is built on the first call, which comes from the benchmark and therefore after main
// has created the application and installed the dialog provider. Later calls reuse it, so repeated
// benchmark runs do not pay for the inserts again.
Empresa& Datos()
{
    static Empresa e;
    return e;
}

// The floor: the same rows read on raw sqlite3 into bare containers.
std::vector<double> Suelo(sqlite3* db)
{
    std::vector<qint32> codigos;
    QStringList clientes, empleados, puestos;
    // Runs one query from prepare to finalize and hands each row to the callback while the
    // statement still stands on it.
    auto leer = [&](const char* sql, auto&& fila) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            fila(st);
        sqlite3_finalize(st);
    };
    // Copies the text at once, because the pointer sqlite3 returns holds only until the statement
    // moves on.
    auto texto = [](sqlite3_stmt* st, int c) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
    };
    // Builds the same kind of entry for every row, such as "7 - CLIENTE NÚMERO 7", so the floor
    // pays for the text as well as for the read.
    leer("SELECT Codigo, [Razon Social] FROM Clientes ORDER BY Codigo", [&](sqlite3_stmt* st) {
        codigos.push_back(sqlite3_column_int(st, 0));
        clientes.append(QString::number(codigos.back()) + QStringLiteral(" - ") + texto(st, 1));
    });
    leer("SELECT Codigo, Nombre FROM Empleados WHERE [No Mostrar en Tickets]=0 ORDER BY Codigo", [&](sqlite3_stmt* st) {
        empleados.append(QString::number(sqlite3_column_int(st, 0)) + QStringLiteral(" - ") + texto(st, 1));
    });
    leer("SELECT Codigo, Nombre FROM Puestos ORDER BY Codigo", [&](sqlite3_stmt* st) {
        puestos.append(QString::number(sqlite3_column_int(st, 0)) + QStringLiteral(" - ") + texto(st, 1));
    });
    qint64 ultimo = 0;
    // The range covers the numbers of till 2, the till the screen is opened with. Max over no rows
    // still returns one row holding NULL, which reads as 0 and would make the next number 1.
    leer("SELECT Max(Numero) FROM [Cabecera Tickets de Venta] WHERE Numero BETWEEN 20000000 AND 29999999",
         [&](sqlite3_stmt* st) { ultimo = sqlite3_column_int64(st, 0); });
    // Same order as the screen's figures: customers, stations, next ticket number. A change on one
    // side has to be made on the other.
    return {double(clientes.size()), double(puestos.size()), double(ultimo + 1)};
}

void BM_AbrirPantallaTicket(benchmark::State& estado)
{
    // Comes first because the raw connection opens a file that this call creates.
    Empresa& e = Datos();
    sqlite3* db = nullptr;
    sqlite3_open_v2(e.fichero.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    // Collations belong to a connection, so this one needs its own registration before it prepares
    // a statement that sorts or compares by ESPANOL. It calls the database layer's own comparison,
    // which keeps both sides in the same text order.
    sqlite3_create_collation(db, "ESPANOL", SQLITE_UTF8, nullptr,
                             [](void*, int na, const void* a, int nb, const void* b) {
                                 return dao::interno::compararTexto(static_cast<const char*>(a), na,
                                                                    static_cast<const char*>(b), nb);
                             });
    bench::Proporcion(
        estado, bench::Meta{2},
        [] {
            brv::frmTicket1024 v;
            // The document name and the till are set before the load, and the load runs before the
            // activation. Till 2 has to agree with the number range in the floor's query.
            v.NombreDocumento = QStringLiteral("Tickets de Venta");
            v.CajaActual = 2;
            v.Form_Load();
            v.Form_Activate();
            return std::vector<double>{double(v.comCliente->count()), double(v.comPuesto->count()),
                                       v.bdCampo[0]->text().toDouble()};
        },
        [db] { return Suelo(db); }, [] {});
    // Closed only after the comparison has ended, since the floor uses this connection in every
    // iteration.
    sqlite3_close_v2(db);
}

BENCHMARK(BM_AbrirPantallaTicket)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while the application object is constructed, so the variable
    // has to be set before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The provider takes ownership through the unique_ptr; this plain pointer stays only to read
    // the counter after the run.
    auto* dialogos = new SinDialogos;
    brv::InstalarProveedorDialogos(std::unique_ptr<brv::ProveedorDialogos>(dialogos));
    benchmark::Initialize(&argc, argv);
    const int estado = bench::EjecutarBenchmarks();
    if (dialogos->vistos != 0)
        std::fprintf(stderr, "the screen showed %d message boxes while opening\n", dialogos->vistos);
    // A run in which a message box appeared fails even when the benchmarks themselves report
    // success.
    return dialogos->vistos == 0 ? estado : 1;
}
