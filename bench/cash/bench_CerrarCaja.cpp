// Guards: the Z closing run over a till of 2,000, 10,000 and 100,000
// pending tickets and 500 money records (250 income, 250 expenses) takes at
// most 1.5 times as long as the same writes made as raw SQL on sqlite3 in
// one transaction with one commit (the history record, each ticket closed
// and linked, each record stamped with its remark, the shift), in the same
// iteration, at every size: the run stays linear in the tickets. Before
// each side the day is opened again, untimed; both sides must leave the
// same counts of closed tickets, links and stamped records. Each side is
// timed in CPU time of the thread (bench::Proporcion).

#include "cash/CerrarCaja.h"
#include "cash/CierreCaja.h"
#include "cash/ModeloCierreCaja.h"
#include "core/Dialogos.h"
#include "core/ModGlobales.h"
#include "core/Reloj.h"
#include "printing/AjustesPrueba.h"
#include "schema/Esquema.h"
#include "schema/Pasos.h"
#include "CrudoSqlite.h"
#include "Proporcion.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// Split evenly between the income and expense tables, so each gets numbers 1 to 250. Seeding and
// CierreCrudo both loop to half this value and have to agree on it; an odd value would lose one
// record to the integer division.
constexpr int kRegistrosDia = 500;

// Every box answered at once: the run's "Proceso finalizado".
class DialogosBancoCierre : public brv::ProveedorDialogos {
public:
    brv::RespuestaDialogo mostrar(const brv::PeticionDialogo&) override { return {}; }
};

// A company file in its own temporary folder, seeded with one pending day and left open as the
// shared company connection. Nothing here closes that connection on destruction, so whoever drops
// the object has to close it first.
struct DiaCierre {
    QTemporaryDir carpeta;
    QString fichero;
    int tickets = 0;
    explicit DiaCierre(int cuantos) : tickets(cuantos)
    {
        // Set before anything is opened, since the company is opened below by its bare name,
        // 01.MDB, and not by the full path in this folder.
        qputenv("BRINVALOTO_DATA", carpeta.path().toUtf8());
        fichero = carpeta.filePath(QStringLiteral("01.MDB"));
        dao::Database bd = dao::Database::CreateDatabase(fichero);
        brv::esquema::CrearTablas(bd, brv::esquema::TablasEmpresa());
        bd.Close();
        brv::FicheroEmpresa = QStringLiteral("01.MDB");
        brv::BaseDatosEmpresaAbierta = dao::Database::OpenDatabase(brv::FicheroEmpresa);
        brv::comprueba_campos4();
        dao::Database& b = brv::BaseDatosEmpresaAbierta;
        const QDateTime dia(QDate(2024, 3, 15), QTime(0, 0));
        // A single transaction for the whole seed; otherwise each insert would commit on its own,
        // 200,000 times for tickets and lines at the largest size.
        b.Transaccion([&] {
            b.Execute(QStringLiteral("INSERT INTO [Cajas] ([Codigo],[Nombre]) VALUES (1,'Mostrador')"));
            b.Execute(QStringLiteral("INSERT INTO [Turnos] ([Codigo],[Nombre],[Estado],[Empleado],[Saldo inicial],"
                                     "[Caja]) VALUES (2,'Tarde','Abierto','0',100,'1')"));
            for (int n = 1; n <= cuantos; ++n) {
                // Every third ticket is paid by card and the rest in cash, so 2,000 tickets give
                // 666 and 1,334. Facturado 0 marks a ticket as pending.
                b.Execute(QStringLiteral("INSERT INTO [Cabecera Tickets de Venta] ([Numero],[Caja],[Fecha],[Moneda],"
                                         "[Forma de Pago],[Entrega],[Cuenta],[Facturado],[Aplazado],[Personas],"
                                         "[Cliente]) VALUES (?,1,?,2,?,0,0,0,0,1,0)"),
                          {n, dia, n % 3 == 0 ? QStringLiteral("Tarjeta") : QStringLiteral("Efectivo")});
                // One line per ticket, priced from 10.00 to 19.75 in steps of 0.25 that repeat
                // every 40 tickets; ticket 41 costs 10.25.
                b.Execute(QStringLiteral("INSERT INTO [Lineas Tickets de Venta] ([Numero],[Linea],[Articulo],[Cantidad],"
                                         "[Precio],[Descuento],[IVA]) VALUES (?,1,'CORTE',1,?,0,21)"),
                          {n, 10 + (n % 40) * 0.25});
            }
            // Historico -1 means not yet taken by a closing, the value that the raw updates match
            // on. Amounts run from 1 to 7.
            for (int n = 1; n <= kRegistrosDia / 2; ++n)
                for (const char* t : {"Ingresos", "Gastos"})
                    b.Execute(QStringLiteral("INSERT INTO [%1] ([%2],[Fecha],[Moneda],[Importe],[Caja],[Causante],"
                                             "[Historico]) VALUES (?,?,2,?,1,'Banco',-1)")
                                  .arg(QString::fromUtf8(t),
                                       QString::fromUtf8(t[0] == 'I' ? "Numero Ingreso" : "Numero Gasto")),
                              {n, dia, 1 + n % 7});
        });
    }
};

// The day of that many tickets; the one of another size is dropped first
// (the company connection is shared).
DiaCierre& DatosDiaCierre(int tickets)
{
    static std::unique_ptr<DiaCierre> d;
    if (!d || d->tickets != tickets) {
        if (d) {
            // The connection goes first because resetting the object deletes the folder that holds
            // its file. The old day is also gone before the new one is built, as the constructor
            // reassigns the same global connection.
            brv::BaseDatosEmpresaAbierta.Close();
            d.reset();
        }
        d = std::make_unique<DiaCierre>(tickets);
    }
    return *d;
}

// Opens the day again: every ticket pending, every record unstamped, no closing stored.
void ReabrirDia(sqlite3* db)
{
    // Restores what the updates of a closing look for: Facturado 0 on tickets, Historico -1 on
    // records. Of the shift only Estado is put back; its date, hour and employee are left as the
    // last closing wrote them.
    sqlite3_exec(db,
                 "BEGIN IMMEDIATE;"
                 "UPDATE [Cabecera Tickets de Venta] SET Facturado=0, Documento=NULL;"
                 "DELETE FROM [Tickets en Facturas de Venta];"
                 "UPDATE Ingresos SET Historico=-1, Observaciones=NULL;"
                 "UPDATE Gastos SET Historico=-1, Observaciones=NULL;"
                 "DELETE FROM [Histórico Cierres Caja];"
                 "UPDATE Turnos SET Estado='Abierto';"
                 "COMMIT;",
                 nullptr, nullptr, nullptr);
}

// Closed tickets, links, stamped records, closings stored.
std::vector<double> CuentasCierre(sqlite3* db)
{
    // After a full closing of 2,000 tickets this gives 2000, 2000, 500 and 1. A record counts only
    // with both a positive closing number and a remark, so a half-made stamp shows up as a
    // difference.
    sqlite3_stmt* st = bench::PrepararCrudo(
        db, "SELECT (SELECT count(*) FROM [Cabecera Tickets de Venta] WHERE Facturado<>0),"
            "(SELECT count(*) FROM [Tickets en Facturas de Venta]),"
            "(SELECT count(*) FROM Ingresos WHERE Historico>0 AND Observaciones IS NOT NULL)"
            "+(SELECT count(*) FROM Gastos WHERE Historico>0 AND Observaciones IS NOT NULL),"
            "(SELECT count(*) FROM [Histórico Cierres Caja])");
    std::vector<double> r;
    if (sqlite3_step(st) == SQLITE_ROW)
        for (int i = 0; i < 4; ++i)
            r.push_back(sqlite3_column_double(st, i));
    sqlite3_finalize(st);
    return r;
}

// The same writes as raw SQL: one transaction, one commit.
void CierreCrudo(sqlite3* db, const brv::ResultadoCierreCaja& r)
{
    const char* fecha = "2024-03-15 00:00:00";
    const char* nota = "  Incluido en cierre caja con fecha 15-03-2024";
    const brv::CifrasCierreCaja& c = r.cifras;
    // A range end without a value, as when no ticket of that kind exists, becomes empty text.
    const auto texto = [](const std::optional<qint32>& n) { return n ? std::to_string(*n) : std::string(); };
    const std::string rangos[] = {texto(c.PrimerTicketEfectivo), texto(c.UltimoTicketEfectivo),
                                  texto(c.PrimerTicketTarjeta),  texto(c.UltimoTicketTarjeta),
                                  std::to_string(c.NumTicketsEfectivo), std::to_string(c.NumTicketsTarjeta)};
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* h = bench::PrepararCrudo(
        db, "INSERT INTO [Histórico Cierres Caja] (Caja,Fecha,[Suma Tickets Efectivo],[Suma Tickets Tarjeta],"
            "[Suma Ingresos],[Suma Gastos],[Saldo Inicial Caja],Total,[Importe caja],Empleado,"
            "[Ticket Inicial Efectivo],[Ticket Final Efectivo],[Ticket Inicial Tarjeta],[Ticket Final Tarjeta],"
            "[N Tickets Incluidos Efectivo],[N Tickets Incluidos Tarjeta]) VALUES (1,?1,?2,?3,?4,?5,?6,?7,0,'Marta',"
            "?8,?9,?10,?11,?12,?13)");
    sqlite3_bind_text(h, 1, fecha, -1, SQLITE_STATIC);
    // The order follows the columns of the insert: these six go to ?2 to ?7, and the six texts of
    // rangos to ?8 to ?13.
    const double valores[] = {c.SumaTicketsEfectivo, c.SumaTicketsTarjeta, c.registros[1].suma,
                              c.registros[5].suma,   c.SaldoInicial,       c.Total};
    for (int i = 0; i < 6; ++i)
        sqlite3_bind_double(h, i + 2, valores[i]);
    for (int i = 0; i < 6; ++i)
        sqlite3_bind_text(h, i + 8, rangos[i].c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(h);
    sqlite3_finalize(h);
    // Read before the links are inserted, since each later insert on this connection changes the
    // last row id. It is the number stamped on the income and expense records.
    const sqlite3_int64 numero = sqlite3_last_insert_rowid(db);

    sqlite3_stmt* cerrar = bench::PrepararCrudo(db, "UPDATE [Cabecera Tickets de Venta] SET Facturado=-1, Documento=?1 "
                                                    "WHERE Numero=?2 AND Caja=1 AND Facturado=0");
    sqlite3_stmt* enlazar = bench::PrepararCrudo(db, "INSERT INTO [Tickets en Facturas de Venta] ([Numero Ticket]) "
                                                     "VALUES (?1)");
    // Bound once for all tickets: sqlite3_reset keeps the bindings, so the loop only changes the
    // ticket number.
    sqlite3_bind_text(cerrar, 1, "Cierre caja 15-03-2024", -1, SQLITE_STATIC);
    for (const brv::FilaCierreCaja& f : r.filas) {
        // The closing's rows hold other kinds besides tickets, and only tickets are closed and
        // linked here.
        if (f.clase != brv::ClaseFilaCierre::Ticket)
            continue;
        sqlite3_bind_int(cerrar, 2, f.numero);
        sqlite3_step(cerrar);
        sqlite3_reset(cerrar);
        sqlite3_bind_int(enlazar, 1, f.numero);
        sqlite3_step(enlazar);
        sqlite3_reset(enlazar);
    }
    sqlite3_finalize(cerrar);
    sqlite3_finalize(enlazar);
    // The coalesce is needed because NULL joined to text gives NULL in SQL: a record without
    // remarks would stay without one and drop out of the count.
    for (const char* sql : {"UPDATE Ingresos SET Historico=?1, Observaciones=coalesce(Observaciones,'')||?2 "
                            "WHERE [Numero Ingreso]=?3 AND Caja=1 AND Historico=-1",
                            "UPDATE Gastos SET Historico=?1, Observaciones=coalesce(Observaciones,'')||?2 "
                            "WHERE [Numero Gasto]=?3 AND Caja=1 AND Historico=-1"}) {
        sqlite3_stmt* s = bench::PrepararCrudo(db, sql);
        sqlite3_bind_int64(s, 1, numero);
        sqlite3_bind_text(s, 2, nota, -1, SQLITE_STATIC);
        for (int n = 1; n <= kRegistrosDia / 2; ++n) {
            sqlite3_bind_int(s, 3, n);
            sqlite3_step(s);
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
    }
    sqlite3_exec(db, "UPDATE Turnos SET Estado='Cerrado', Fecha='2024-03-15 00:00:00', Hora='2024-03-15 20:00:00', "
                     "Empleado='4' WHERE Codigo=2",
                 nullptr, nullptr, nullptr);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

void BM_CerrarCaja(benchmark::State& state)
{
    DiaCierre& d = DatosDiaCierre(int(state.range(0)));
    brv::InstalarProveedorDialogos(std::make_unique<DialogosBancoCierre>());
    // The same day and hour as the literals in CierreCrudo, so both sides date the closing alike.
    brv::FijarReloj(QDateTime(QDate(2024, 3, 15), QTime(20, 0)));
    sqlite3* db = bench::AbrirCrudoEscritura(d.fichero);
    // The library may call this function several times for one size, reusing a day that the
    // previous call left closed. The model below has to be computed over pending tickets.
    ReabrirDia(db);

    brv::AjustesImportes aj = pruebas::AjustesEuros();
    aj.TiposIVA = {0, 21, 10, 4, 5};
    brv::EntradaCierreCaja entrada;
    entrada.CajaActual = 1;
    entrada.dia = QDate(2024, 3, 15);
    entrada.turno = QStringLiteral("2");
    brv::ModeloCierreCaja modelo;
    // Computed once, before the timing; both sides then write from this same model, so the
    // calculation is not part of the ratio.
    modelo.mostrar(brv::calcula_cierre_caja(brv::BaseDatosEmpresaAbierta, entrada, aj), aj, false);
    brv::OpcionesCierre o;
    o.txtEmpleado = QStringLiteral("Marta");
    o.turno = QStringLiteral("2");
    o.empleadoTurno = QStringLiteral("4");

    // Both sides end with the same count query, so its cost falls on each alike.
    const auto nuestro = [&] {
        const brv::ResultadoCierre r = brv::CerrarCaja(brv::BaseDatosEmpresaAbierta, modelo, o);
        if (!r.ok)
            state.SkipWithError(r.mensaje.toStdString().c_str());
        return CuentasCierre(db);
    };
    const auto suelo = [&] {
        CierreCrudo(db, modelo.resultado());
        return CuentasCierre(db);
    };
    bench::Proporcion(state, bench::Meta{1.5}, nuestro, suelo, [&] { ReabrirDia(db); });
    sqlite3_close(db);
    // Takes the fixed hour away, so that it does not carry over to whatever runs next in this
    // process.
    brv::FijarReloj(QDateTime());
}

// Each size has its runs together, so the day is built once per size; alternating sizes would
// rebuild it each time.
BENCHMARK(BM_CerrarCaja)->Arg(2000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
