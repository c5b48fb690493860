// Guards: saving a 10-line ticket from the touch screen (a parked ticket
// stored again: its header rewritten, the stock of its stored lines given
// back, the lines deleted and written again taking their stock, its
// snapshot taken, in one immediate transaction with one commit) takes at
// most 1.5 times as long as the same reads and writes by prepared
// statements on raw sqlite3 (WAL, synchronous=FULL, one commit), in the
// same iteration. Both sides make the save's checks alike: the till, the
// customer and each line's employee read by their keys. Both sides must
// leave the same figures: the stock of the ten articles, the ticket's number
// of lines and quantities, and the total of its latest snapshot. A side that
// fails (our save refusing the ticket, say) stops the run with its reason.

#include "CrudoSqlite.h"
#include "EmpresaBench.h"
#include "Proporcion.h"
#include "core/ModGlobales.h"
#include "pos/GuardarTicket.h"
#include "compliance/ServicioTicketBai.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>

namespace {

constexpr int kLineas = 10;
constexpr qint64 kTicket = 10000001;

void Llenar(dao::Database& bd)
{
    for (int n = 1; n <= 2000; ++n)
        bd.Execute(QStringLiteral("INSERT INTO [Articulos] ([Referencia],[Descripcion],[Stock],"
                                  "[No Actualizar Stock],[Compuesto]) VALUES (?,?,1000,0,0)"),
                   {QStringLiteral("A%1").arg(n, 4, 10, QLatin1Char('0')), QStringLiteral("Articulo %1").arg(n)});
    bd.Execute(QStringLiteral("INSERT INTO [Empleados] ([Codigo],[Nombre],[Comision]) VALUES (1,'Ana',10)"));
    // The till the ticket is sold at and its customer: the save refuses a
    // ticket naming either when it does not exist.
    bd.Execute(QStringLiteral("INSERT INTO [Cajas] ([Codigo],[Nombre]) VALUES (1,'Caja 1')"));
    bd.Execute(QStringLiteral("INSERT INTO [Clientes] ([Codigo],[Razon Social]) VALUES (1,'CLIENTE CONTADO')"));
}

bench::EmpresaBench& Datos()
{
    static bench::EmpresaBench e(Llenar);
    return e;
}

using bench::PrepararCrudo;

brv::TicketAGuardar Ticket()
{
    brv::TicketAGuardar t;
    t.Numero = kTicket;
    t.Modificado = true;
    t.Aplazado = true;
    t.Momento = QDateTime(QDate(2024, 3, 15), QTime(10, 30, 12));
    t.Cliente = 1;
    t.Caja = 1;
    t.Puesto = 2;
    t.FormaPago = QStringLiteral("Efectivo");
    t.Total = 100;
    for (int i = 1; i <= kLineas; ++i) {
        brv::LineaTicketAGuardar l;
        l.Fila = i;
        l.LineaGuardada = i;
        l.Articulo = QStringLiteral("A%1").arg(i * 7, 4, 10, QLatin1Char('0'));
        l.Descripcion = QStringLiteral("Articulo %1").arg(i * 7);
        l.Empleado = 1;
        l.Cantidad = i;
        l.Precio = 12.1;
        l.IVA = 21;
        t.Lineas.push_back(l);
    }
    return t;
}

using bench::UnoCrudo;

// Read by the keys, so the figures cost both sides alike and little.
std::vector<double> Cifras(sqlite3* db)
{
    return {UnoCrudo(db, "SELECT Sum([Stock]) FROM [Articulos] WHERE [Referencia] IN ('A0007','A0014','A0021','A0028',"
                    "'A0035','A0042','A0049','A0056','A0063','A0070')"),
            UnoCrudo(db, "SELECT Count(*) FROM [Lineas Tickets de Venta] WHERE [Numero]=10000001"),
            UnoCrudo(db, "SELECT Sum([Cantidad]) FROM [Lineas Tickets de Venta] WHERE [Numero]=10000001"),
            UnoCrudo(db, "SELECT [Numero] FROM [Historico_Cabecera] ORDER BY [ID] DESC LIMIT 1")};
}

// Whether a repetition has failed: Google Benchmark 1.7 crashes aggregating
// repetitions of which only some failed, so once one has failed every later
// one stops too.
bool& Fallida()
{
    static bool f = false;
    return f;
}

// Our save, a refusal thrown with its reason.
void Guardar(dao::Database& bd, const brv::TicketAGuardar& ticket, const brv::ReglasGuardarTicket& reglas)
{
    const brv::ResultadoGuardarTicket r = brv::GuardarTicket(bd, ticket, reglas, brv::ServicioTicketBaiActual());
    if (!r.guardado())
        throw std::runtime_error("the save refused the ticket: "
                                 + (r.Motivo.isEmpty() ? "refusal " + std::to_string(int(r.rechazo)) : r.Motivo.toStdString()));
}

void BM_GuardarTicket(benchmark::State& state)
{
    if (Fallida()) {
        state.SkipWithError("an earlier repetition failed (its reason is above)");
        return;
    }
    bench::EmpresaBench& e = Datos();
    dao::Database bd = brv::BaseDatosEmpresaAbierta;
    brv::ReglasGuardarTicket reglas;
    reglas.PermisoModificar = true;
    const brv::TicketAGuardar ticket = Ticket();
    // The parked ticket both sides save again, stored once (the company
    // stays for every repetition).
    static bool almacenado = false;
    if (!almacenado) {
        brv::TicketAGuardar primero = ticket;
        primero.Nuevo = true;
        primero.Modificado = false;
        try {
            Guardar(bd, primero, reglas);
        } catch (const std::exception& x) {
            Fallida() = true;
            state.SkipWithError((std::string("the first save failed: ") + x.what()).c_str());
            return;
        }
        almacenado = true;
    }
    sqlite3* db = bench::AbrirCrudoEscritura(e.fichero);

    sqlite3_stmt* cabecera = PrepararCrudo(db, "SELECT [SerieE], [Facturado] FROM [Cabecera Tickets de Venta] WHERE [Numero]=?");
    sqlite3_stmt* escribirCab = PrepararCrudo(
        db, "UPDATE [Cabecera Tickets de Venta] SET [Personas]=1, [Fecha]=?, [Hora]=?, [Moneda]=2, [Cliente]=?, [Caja]=?, "
            "[Puesto]=?, [Cuenta]=0, [Forma de Pago]=?, [Entrega]=0, [FormaPago1]='', [FormaPago2]='', [FormaPago3]='', "
            "[Entrega1]=0, [Entrega2]=0, [Entrega3]=0, [Observaciones]='', [Notas]='', [Descuento PP]=0, "
            "[Porcentaje Propina]=0, [Importe Propina]=0, [Aplazado]=-1 WHERE [Numero]=?");
    sqlite3_stmt* guardadas = PrepararCrudo(db, "SELECT [Linea], [Articulo], [Talla], [Color], [Cantidad] FROM "
                                           "[Lineas Tickets de Venta] WHERE [Numero]=? ORDER BY [Linea]");
    sqlite3_stmt* stock = PrepararCrudo(db, "UPDATE [Articulos] SET [Stock]=IFNULL([Stock],0)+? WHERE [Referencia]=?");
    sqlite3_stmt* articulo = PrepararCrudo(
        db, "SELECT a.[Compuesto], t.[Linea] FROM [Articulos] AS a LEFT JOIN [Articulos por Tallas] AS t "
            "ON t.[Articulo]=a.[Referencia] AND IFNULL(t.[Talla],'')=? AND IFNULL(t.[Color],'')=? "
            "WHERE a.[Referencia]=? AND IFNULL(a.[No Actualizar Stock],0)=0 ORDER BY t.[Linea]");
    sqlite3_stmt* stockTalla = PrepararCrudo(db, "UPDATE [Articulos por Tallas] SET [Cantidad]=IFNULL([Cantidad],0)+? "
                                                "WHERE [Articulo]=? AND [Linea]=?");
    sqlite3_stmt* borrar = PrepararCrudo(db, "DELETE FROM [Lineas Tickets de Venta] WHERE [Numero]=?");
    sqlite3_stmt* comision = PrepararCrudo(db, "SELECT [Comision] FROM [Empleados] WHERE [Codigo]=?");
    sqlite3_stmt* caja = PrepararCrudo(db, "SELECT [Codigo] FROM [Cajas] WHERE [Codigo]=?");
    sqlite3_stmt* cliente = PrepararCrudo(db, "SELECT [Codigo] FROM [Clientes] WHERE [Codigo]=?");
    sqlite3_stmt* empleado = PrepararCrudo(db, "SELECT [Codigo] FROM [Empleados] WHERE [Codigo]=?");
    sqlite3_stmt* insertar = PrepararCrudo(
        db, "INSERT INTO [Lineas Tickets de Venta] ([Numero],[Linea],[Articulo],[Descripcion],[Coste],[Empleado],"
            "[Comision],[Cantidad],[Precio],[Descuento],[IVA],[RE]) VALUES (?,?,?,?,0,?,?,?,?,0,?,0)");
    sqlite3_stmt* totales = PrepararCrudo(db, "SELECT Sum([Cantidad]*[Precio]) FROM [Lineas Tickets de Venta] WHERE [Numero]=?");
    sqlite3_stmt* historico = PrepararCrudo(
        db, "INSERT INTO [Historico_Cabecera] ([TipoDocumento],[Usuario],[accion],[FechaMod],[TotalDocumento],[Numero],"
            "[fecha],[ClienteProveedor],[Observaciones],[Facturado],[Documento],[Notas],[DescuentoPP],[Moneda]) "
            "SELECT 'Tickets de Venta','','Modificacion',?,?,[Numero],[Fecha],[Cliente],[Observaciones],[Facturado],"
            "[Documento],[Notas],[Descuento PP],[Moneda] FROM [Cabecera Tickets de Venta] WHERE [Numero]=?");
    sqlite3_stmt* historicoLineas = PrepararCrudo(
        db, "INSERT INTO [Historico_Lineas] ([ID],[Numero],[Linea],[Descripcion],[Articulo],[Coste],[Talla],[Color],"
            "[Cantidad],[Precio],[Descuento],[IVA],[RE]) SELECT ?,[Numero],[Linea],[Descripcion],[Articulo],[Coste],"
            "[Talla],[Color],[Cantidad],[Precio],[Descuento],[IVA],[RE] FROM [Lineas Tickets de Venta] WHERE [Numero]=?");
    const auto texto = bench::TextoCrudo;
    const auto paso = bench::PasoCrudo;
    // One read tells whether the article moves and gives its size row; then
    // its stock (and that row's, when there is one) moves.
    auto moverStock = [&](const QString& codigo, double cantidad) {
        texto(articulo, 1, QString());
        texto(articulo, 2, QString());
        texto(articulo, 3, codigo);
        if (sqlite3_step(articulo) != SQLITE_ROW) {
            sqlite3_reset(articulo);
            return;
        }
        const bool conTalla = sqlite3_column_type(articulo, 1) != SQLITE_NULL;
        const qint64 linea = sqlite3_column_int64(articulo, 1);
        sqlite3_reset(articulo);
        sqlite3_bind_double(stock, 1, cantidad);
        texto(stock, 2, codigo);
        paso(stock);
        if (conTalla) {
            sqlite3_bind_double(stockTalla, 1, cantidad);
            texto(stockTalla, 2, codigo);
            sqlite3_bind_int64(stockTalla, 3, linea);
            paso(stockTalla);
        }
    };

    // Whether the row of that code exists, read by its key as the save's checks read it.
    auto existe = [](sqlite3_stmt* st, qint64 codigo) {
        sqlite3_bind_int64(st, 1, codigo);
        const bool hay = sqlite3_step(st) == SQLITE_ROW;
        sqlite3_reset(st);
        return hay;
    };

    bench::Proporcion(
        state, bench::Meta{1.5},
        [&] {
            Guardar(bd, ticket, reglas);
            return Cifras(db);
        },
        [&] {
            sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            sqlite3_bind_int64(cabecera, 1, kTicket);
            paso(cabecera);
            // The save's checks: the till, the customer and each line's employee exist.
            bool existen = existe(caja, ticket.Caja) && (ticket.Cliente == 0 || existe(cliente, ticket.Cliente));
            for (const brv::LineaTicketAGuardar& l : ticket.Lineas)
                existen = existen && (l.Empleado == 0 || existe(empleado, l.Empleado));
            if (!existen) {
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
                throw std::runtime_error("the ticket names a till, customer or employee that does not exist");
            }
            texto(escribirCab, 1, QStringLiteral("2024-03-15 00:00:00"));
            texto(escribirCab, 2, QStringLiteral("1899-12-30 10:30:12"));
            sqlite3_bind_int(escribirCab, 3, ticket.Cliente);
            sqlite3_bind_int(escribirCab, 4, ticket.Caja);
            sqlite3_bind_int(escribirCab, 5, ticket.Puesto);
            texto(escribirCab, 6, ticket.FormaPago);
            sqlite3_bind_int64(escribirCab, 7, kTicket);
            paso(escribirCab);
            struct Vieja {
                int linea;
                QString articulo;
                double cantidad;
            };
            std::vector<Vieja> viejas;
            sqlite3_bind_int64(guardadas, 1, kTicket);
            while (sqlite3_step(guardadas) == SQLITE_ROW)
                viejas.push_back({sqlite3_column_int(guardadas, 0),
                                  QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(guardadas, 1))),
                                  sqlite3_column_double(guardadas, 4)});
            sqlite3_reset(guardadas);
            for (const Vieja& v : viejas)
                moverStock(v.articulo, v.cantidad);
            sqlite3_bind_int64(borrar, 1, kTicket);
            paso(borrar);
            // Each employee's commission read once.
            std::map<int, double> comisiones;
            for (const brv::LineaTicketAGuardar& l : ticket.Lineas) {
                auto it = comisiones.find(l.Empleado);
                if (it == comisiones.end()) {
                    sqlite3_bind_int(comision, 1, l.Empleado);
                    double c = 0;
                    if (sqlite3_step(comision) == SQLITE_ROW)
                        c = sqlite3_column_double(comision, 0);
                    sqlite3_reset(comision);
                    it = comisiones.emplace(l.Empleado, c).first;
                }
                const double c = it->second;
                sqlite3_bind_int64(insertar, 1, kTicket);
                sqlite3_bind_int(insertar, 2, l.Fila);
                texto(insertar, 3, l.Articulo);
                texto(insertar, 4, l.Descripcion);
                sqlite3_bind_int(insertar, 5, l.Empleado);
                sqlite3_bind_double(insertar, 6, c);
                sqlite3_bind_double(insertar, 7, l.Cantidad);
                sqlite3_bind_double(insertar, 8, l.Precio);
                sqlite3_bind_double(insertar, 9, l.IVA);
                paso(insertar);
                moverStock(l.Articulo, -l.Cantidad);
            }
            bench::InstantaneaCruda(db, totales, historico, historicoLineas, kTicket, QStringLiteral("2024-03-15 10:30:12"));
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            return Cifras(db);
        },
        [] {}, 1e-6);
    if (state.error_occurred())
        Fallida() = true;
    else
        std::printf("ticket save of %d lines / direct SQL: %.2f\n", kLineas, state.counters["proporcion"].value);
    for (sqlite3_stmt* st : {cabecera, escribirCab, guardadas, stock, articulo, stockTalla, borrar, comision, caja, cliente,
                             empleado, insertar, totales, historico, historicoLineas})
        sqlite3_finalize(st);
    sqlite3_close(db);
}

BENCHMARK(BM_GuardarTicket)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
