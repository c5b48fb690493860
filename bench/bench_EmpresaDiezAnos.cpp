// Guards: on the salon of ten years (EmpresaDiezAnos.h: 1,000,300 tickets,
// 2.5 million lines, 10,950 closings, 50,000 customers, 100,000 invoices
// with their receipts) every report and statistic answers within a second
// and every action a person takes within 100 ms, each timed in CPU time of
// the thread (a durable save in wall-clock time) and averaged over its
// iterations (bench::ExigirMeta with "segundos"); a master's statistics and
// its months are each run once in each of three repetitions, and every
// repetition must answer within the second (bench::JuzgarLaMasLenta), not
// only their median. A report's cost must not
// grow with the years before the period it shows: the closing history of
// the last month and of the last year are held to a second and to 1.5 ×
// raw SQL over the same rows (bench::Proporcion); the history of all ten
// years, which totals every one of the million tickets (its raw SQL alone
// takes about 4 s), to the ratio only.
//
// Reports: the closing history of till 1 (last month, last year, ten
// years); the statistics and the monthly accumulations of a family, of a
// station, of the walk-in customer and of an employee, each tab on its own.
// Actions: the X closing of till 1 (300 tickets pending today and the five
// parked over the years); the ticket screen's customer picker loaded; a
// ticket of three lines saved, durably; and the customer search dialog
// opened over the 50,000 customers, the first time in the program and
// every later time.

#include "CrudoSqlite.h"
#include "EmpresaDiezAnos.h"
#include "Principal.h"
#include "Proporcion.h"
#include "cash/CierreCaja.h"
#include "cash/HistoricoCierres.h"
#include "core/RecorridoEmpresas.h"
#include "masters/HistorialClientes.h"
#include "masters/HistorialEmpleados.h"
#include "masters/HistorialFamilias.h"
#include "masters/HistorialPuestos.h"
#include "pos/ClientesTicket.h"
#include "pos/GuardarTicket.h"
#include "compliance/ServicioTicketBai.h"
#include "ui/frmBuscar.h"
#include "printing/AjustesPrueba.h"
#include "reports/ventanas/Frm_historicoClientes.h"
#include "reports/HistoricoClientes.h"
#include <QListView>
#include "ui/HistorialFichero.h"
#include "ui/ModeloListaFichero.h"
#include "sales/modFacVentas.h"
#include "treasury/ventanas/frmRecibosPagos.h"

#include <QApplication>
#include <QMainWindow>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <functional>

namespace {

namespace diez = bench::diez;

constexpr double kReporte = 1.0;  // seconds
constexpr double kAccion = 0.1;
constexpr double kProporcion = 1.5; // a report that reads much of the file, against raw SQL over the same rows

diez::EmpresaDiezAnos& Empresa()
{
    static diez::EmpresaDiezAnos e;
    return e;
}

brv::AjustesImportes Ajustes()
{
    brv::AjustesImportes a = pruebas::AjustesEuros();
    a.TiposIVA = {0, 4, 10, 21, 0};
    return a;
}

// Times `medida` (its figure is kept from being optimised away) and holds
// its mean against `limite`, in CPU time of the thread or, with `pared`, in
// wall-clock time (a durable save: the disk's wait is part of the answer);
// `calentar` runs it once untimed first.
void Medir(benchmark::State& estado, double limite, const std::function<double()>& medida, bool calentar = true,
           bool pared = false)
{
    Empresa();
    double cifra = 0;
    try {
        if (calentar)
            cifra = medida();
        double cpu = 0, pared_s = 0;
        for (auto _ : estado) {
            const auto p0 = std::chrono::steady_clock::now();
            const double t0 = bench::SegundosCpu();
            cifra = medida();
            cpu += bench::SegundosCpu() - t0;
            pared_s += std::chrono::duration<double>(std::chrono::steady_clock::now() - p0).count();
            benchmark::DoNotOptimize(cifra);
        }
        const double n = double(estado.iterations());
        estado.counters["cpu_ms"] = 1000.0 * cpu / n;
        estado.counters["pared_ms"] = 1000.0 * pared_s / n;
        estado.counters["cifra"] = cifra;
        bench::ExigirMeta(estado, (pared ? pared_s : cpu) / n, limite, "segundos");
    } catch (const std::exception& e) {
        estado.SkipWithError(e.what());
    }
}

// The closing history of till 1 from `desde` to the last closed day: its
// closings, their cash and their card takings, the first and last tickets
// of their days added up, and their sales at 10 % and at 21 %.
std::vector<double> Historico(const QDate& desde)
{
    const brv::ListadoHistoricos l =
        brv::CalcularHistoricos(brv::BaseDatosEmpresaAbierta, {desde, diez::kHoy.addDays(-1), 1}, Ajustes());
    double primeros = 0, ultimos = 0;
    for (const brv::FilaHistorico& f : l.filas) {
        primeros += f.ticketInicial.toDouble();
        ultimos += f.ticketFinal.toDouble();
    }
    // The sales at 10 % and at 21 % (slots 2 and 3): each row's base and VAT.
    return {double(l.filas.size()), l.efectivo, l.tarjeta, primeros, ultimos, l.base[2] + l.iva[2],
            l.base[3] + l.iva[3]};
}

// The same figures on raw sqlite3: the closings of the period, the totals of
// the cash and of the card tickets they stamped (a ticket's total is its
// lines' amounts less their discounts, rounded to cents; nothing was given
// on these tickets, so each brought in its total), the receipts they
// took by card, the first and last ticket of each closing's day, and the
// sales at each rate (a ticket's sales at a rate: its lines' amounts at that
// rate, rounded to cents).
std::vector<double> SueloHistorico(sqlite3* db, const QDate& desde)
{
    const std::string cierres = "(SELECT H.Numero FROM [Histórico Cierres Caja] H WHERE H.Fecha>=?1 AND H.Fecha<?2 "
                                "AND H.Caja=1)";
    const std::string tickets =
        "SELECT Sum(CASE WHEN C.[Forma de Pago]='Efectivo' THEN T.t ELSE 0 END), "
        "Sum(CASE WHEN C.[Forma de Pago]='Efectivo' THEN 0 ELSE T.t END) FROM [Cabecera Tickets de Venta] C JOIN "
        "(SELECT L.Numero AS n, round(Sum(L.Cantidad*L.Precio*(1-L.Descuento/100.0)),2) AS t FROM "
        "[Lineas Tickets de Venta] L WHERE L.Numero IN (SELECT M.Numero FROM [Cabecera Tickets de Venta] M WHERE "
        "M.Historico IN " + cierres + ") GROUP BY L.Numero) T ON T.n=C.Numero";
    const std::string recibos = "SELECT Sum(Importe) FROM [Recibos de Clientes] WHERE Historico IN " + cierres +
                                " AND Caja=1 AND Estado='Pagado' AND [Forma de Cobro]<>'Efectivo'";
    const QByteArray d = desde.startOfDay().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
    const QByteArray h = diez::kHoy.startOfDay().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
    const auto leer = [&](const std::string& sql, std::vector<double>& r, int columnas) {
        sqlite3_stmt* st = bench::PrepararCrudo(db, sql.c_str());
        sqlite3_bind_text(st, 1, d.constData(), int(d.size()), SQLITE_STATIC);
        sqlite3_bind_text(st, 2, h.constData(), int(h.size()), SQLITE_STATIC);
        sqlite3_step(st);
        for (int c = 0; c < columnas; ++c)
            r.push_back(sqlite3_column_double(st, c));
        sqlite3_finalize(st);
    };
    std::vector<double> r;
    leer("SELECT Count(*) FROM [Histórico Cierres Caja] H WHERE H.Fecha>=?1 AND H.Fecha<?2 AND H.Caja=1", r, 1);
    leer(tickets, r, 2);
    std::vector<double> tarjeta;
    leer(recibos, tarjeta, 1);
    r[2] = std::round((r[2] + tarjeta[0]) * 100) / 100;
    r[1] = std::round(r[1] * 100) / 100;
    // The first and last ticket of each closing's day, of every till (the
    // tickets carry no TicketBAI number).
    leer("SELECT Sum(p), Sum(u) FROM (SELECT Min(Numero) AS p, Max(Numero) AS u, Min(NumFacturaTBAI), "
         "Max(NumFacturaTBAI) FROM [Cabecera Tickets de Venta] WHERE Fecha>=?1 AND Fecha<?2 GROUP BY Fecha)",
         r, 2);
    // Each ticket's sales at each rate, rounded to cents.
    leer("SELECT Sum(CASE WHEN T.iva=10 THEN T.v ELSE 0 END), Sum(CASE WHEN T.iva=21 THEN T.v ELSE 0 END) FROM "
         "(SELECT L.IVA AS iva, round(Sum(L.Cantidad*L.Precio*(1-L.Descuento/100.0)),2) AS v FROM "
         "[Lineas Tickets de Venta] L WHERE L.Numero IN (SELECT M.Numero FROM [Cabecera Tickets de Venta] M WHERE "
         "M.Historico IN " + cierres + ") GROUP BY L.Numero, L.IVA) T",
         r, 2);
    return r;
}

// A history against its floor (the ratio at most kProporcion), and within
// `limite` seconds when one is given.
void MedirHistorico(benchmark::State& estado, const QDate& desde, std::optional<double> limite)
{
    sqlite3* db = bench::AbrirCrudoLectura(Empresa().fichero());
    sqlite3_exec(db, "PRAGMA mmap_size=2147418112", nullptr, nullptr, nullptr);
    Historico(desde);
    SueloHistorico(db, desde);
    bench::Proporcion(estado, bench::Meta{kProporcion}, [&] { return Historico(desde); },
                      [&] { return SueloHistorico(db, desde); }, 1e-6);
    if (limite && !estado.error_occurred())
        bench::ExigirMeta(estado, estado.counters["nuestro_ms"].value / 1000.0, *limite, "segundos");
    sqlite3_close(db);
}

void BM_HistoricoCierresMes(benchmark::State& estado)
{
    MedirHistorico(estado, diez::kHoy.addMonths(-1), kReporte);
}
void BM_HistoricoCierresAno(benchmark::State& estado)
{
    MedirHistorico(estado, diez::kHoy.addYears(-1), kReporte);
}
void BM_HistoricoCierresDiezAnos(benchmark::State& estado)
{
    MedirHistorico(estado, diez::kPrimerDia, std::nullopt);
}

void BM_CierreX(benchmark::State& estado)
{
    Medir(estado, kAccion, [] {
        brv::EntradaCierreCaja e;
        e.CajaActual = 1;
        e.dia = diez::kHoy;
        const brv::ResultadoCierreCaja r = brv::calcula_cierre_caja(brv::BaseDatosEmpresaAbierta, e, Ajustes());
        return double(r.filas.size()) + r.cifras.Total;
    });
}

// A master's statistics tab and its months tab, each timed on its own as
// the first tab a window opens (a new description: no documents read by
// the other tab serve it). The figures of every row and every month added.
double Estadisticas(const brv::DescripcionHistorial& d, const QVariant& codigo)
{
    const std::vector<double> est =
        brv::CalcularEstadisticasHistorial(d, brv::EmpresasARecorrer(false), brv::FiltroHistorial{codigo, {}, {}});
    double r = 0;
    for (double v : est)
        r += std::isnan(v) ? 0 : v;
    return r;
}
double Acumulados(const brv::DescripcionHistorial& d, const QVariant& codigo)
{
    const brv::AcumuladosHistorial a =
        brv::CalcularAcumuladosHistorial(d, brv::EmpresasARecorrer(false), codigo, diez::kHoy);
    double r = 0;
    for (double v : a.suma)
        r += v;
    return r;
}

void BM_EstadisticasFamilia(benchmark::State& estado)
{
    Medir(estado, kReporte, [] { return Estadisticas(brv::DescripcionHistorialFamilia(Ajustes()), 5); });
}
void BM_AcumuladosFamilia(benchmark::State& estado)
{
    Medir(estado, kReporte, [] { return Acumulados(brv::DescripcionHistorialFamilia(Ajustes()), 5); });
}
void BM_EstadisticasPuesto(benchmark::State& estado)
{
    Medir(estado, kReporte, [] { return Estadisticas(brv::DescripcionHistorialPuesto(Ajustes()), 2); });
}
void BM_AcumuladosPuesto(benchmark::State& estado)
{
    Medir(estado, kReporte, [] { return Acumulados(brv::DescripcionHistorialPuesto(Ajustes()), 2); });
}
void BM_EstadisticasClienteVarios(benchmark::State& estado)
{
    Medir(estado, kReporte,
          [] { return Estadisticas(brv::DescripcionHistorialCliente(Ajustes()), diez::kClienteVarios); });
}
void BM_AcumuladosClienteVarios(benchmark::State& estado)
{
    Medir(estado, kReporte,
          [] { return Acumulados(brv::DescripcionHistorialCliente(Ajustes()), diez::kClienteVarios); });
}
void BM_EstadisticasEmpleado(benchmark::State& estado)
{
    Medir(estado, kReporte, [] { return Estadisticas(brv::DescripcionHistorialEmpleado(Ajustes()), 3); });
}
void BM_AcumuladosEmpleado(benchmark::State& estado)
{
    Medir(estado, kReporte, [] { return Acumulados(brv::DescripcionHistorialEmpleado(Ajustes()), 3); });
}

void BM_ClientesTicket(benchmark::State& estado)
{
    Medir(estado, kAccion, [] {
        brv::ModeloClientesTicket modelo;
        modelo.Cargar(brv::BaseDatosEmpresaAbierta);
        return double(modelo.Total());
    });
}

// A new ticket of three lines at till 1, cash, saved as the ticket screen
// saves it (each save a new number after the pending ones).
void BM_GuardarTicket(benchmark::State& estado)
{
    brv::ReglasGuardarTicket reglas;
    int numero = diez::kPrimerPendienteHoy + diez::kTicketsPendientesHoy;
    Medir(
        estado, kAccion,
        [&] {
            brv::TicketAGuardar t;
            t.Numero = numero++;
            t.Nuevo = true;
            t.Momento = diez::kHoy.startOfDay().addSecs(11 * 3600);
            t.Cliente = diez::kClienteVarios;
            t.Caja = 1;
            t.Puesto = 1;
            t.FormaPago = QStringLiteral("Efectivo");
            for (int i = 1; i <= 3; ++i) {
                brv::LineaTicketAGuardar l;
                l.Fila = i;
                l.Articulo = QStringLiteral("A%1").arg(i * 11, 3, 10, QLatin1Char('0'));
                l.Descripcion = QStringLiteral("Servicio %1").arg(i * 11);
                l.Empleado = 3;
                l.Cantidad = 1;
                l.Precio = 8 + (i * 11 % 40) * 0.75;
                l.IVA = 21;
                t.Total += l.Precio;
                t.Lineas.push_back(l);
            }
            const brv::ResultadoGuardarTicket r = brv::GuardarTicket(brv::BaseDatosEmpresaAbierta, t, reglas,
                                                                   brv::ServicioTicketBaiActual());
            if (!r.guardado())
                throw std::runtime_error("the save refused the ticket: " + r.Motivo.toStdString());
            return t.Total;
        },
        false, true);
}

// The main window the dialog opens over, made on first use; closed before
// the application is (a window left to the end of the process outlives it
// and crashes the exit).
std::unique_ptr<QMainWindow>& Principal()
{
    static std::unique_ptr<QMainWindow> principal;
    return principal;
}

// The customer search dialog over the main window, opened and painted: its
// list of every customer (rows shown as the figure).
double AbrirBuscarClientes()
{
    if (!Principal()) {
        Principal() = std::make_unique<QMainWindow>();
        Principal()->resize(1024, 768);
        Principal()->show();
        QCoreApplication::processEvents();
        Principal()->grab();
    }
    brv::frmBuscar d(Principal().get());
    d.tabla = QStringLiteral("Clientes");
    d.Campo1 = QStringLiteral("Codigo");
    d.Campo2 = QStringLiteral("Razon Social");
    d.Actualiza = true;
    d.show();
    QCoreApplication::processEvents();
    d.grab();
    const double filas = d.Registros().rowCount();
    d.close();
    return filas;
}
// The first opening in the program (registered first of the dialog's
// benchmarks; run alone it is the first too), then every later one.
void BM_BuscarClientesPrimeraVez(benchmark::State& estado)
{
    Medir(estado, kAccion, AbrirBuscarClientes, false);
}
void BM_BuscarClientes(benchmark::State& estado)
{
    Medir(estado, kAccion, AbrirBuscarClientes);
}

BENCHMARK(BM_BuscarClientesPrimeraVez)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BuscarClientes)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ClientesTicket)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_GuardarTicket)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_CierreX)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_HistoricoCierresMes)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_HistoricoCierresAno)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EstadisticasFamilia)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->Apply(bench::JuzgarLaMasLenta);
BENCHMARK(BM_AcumuladosFamilia)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->Apply(bench::JuzgarLaMasLenta);
BENCHMARK(BM_EstadisticasPuesto)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->Apply(bench::JuzgarLaMasLenta);
BENCHMARK(BM_AcumuladosPuesto)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->Apply(bench::JuzgarLaMasLenta);
BENCHMARK(BM_EstadisticasClienteVarios)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->Apply(bench::JuzgarLaMasLenta);
BENCHMARK(BM_AcumuladosClienteVarios)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->Apply(bench::JuzgarLaMasLenta);
BENCHMARK(BM_EstadisticasEmpleado)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->Apply(bench::JuzgarLaMasLenta);
BENCHMARK(BM_AcumuladosEmpleado)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->Apply(bench::JuzgarLaMasLenta);
BENCHMARK(BM_HistoricoCierresDiezAnos)->Unit(benchmark::kMillisecond)->Iterations(1);

// ------------------------------------------------------------ lists that open at once
// Actions too: the receipts window and the sales invoice list over the
// 100,000 receipts and invoices: the list shows its last rows at once and
// reads any other when it is reached. Opened, shown and painted; a seek of
// a receipt halfway, its row selected in sight; the invoice list sorted by
// date over every invoice and painted at its top.

const QString kRecibosClientes = QStringLiteral("Recibos de Clientes");
const QString kCabeceraFacturas = QStringLiteral("Cabecera Facturas de Venta");

// The receipts window, shown and painted (the receipts counted as the figure).
double AbrirRecibos()
{
    brv::frmRecibosPagos v(kRecibosClientes);
    v.show();
    QCoreApplication::processEvents();
    return v.modeloLista().rowCount();
}
void BM_AbrirRecibosDiezAnos(benchmark::State& estado)
{
    Medir(estado, kAccion, AbrirRecibos);
}

// A receipt halfway sought in the open window: its record shown, its row
// selected and painted in sight.
void BM_BuscarReciboDiezAnos(benchmark::State& estado)
{
    Empresa();
    brv::frmRecibosPagos v(kRecibosClientes);
    v.show();
    QCoreApplication::processEvents();
    int buscado = diez::kFacturas / 2;
    Medir(estado, kAccion, [&] {
        if (!v.buscarYMostrar(QString::number(++buscado)))
            throw std::runtime_error("receipt " + std::to_string(buscado) + " not found");
        QCoreApplication::processEvents();
        const QModelIndex actual = v.lvLista->currentIndex();
        if (v.modeloLista().clave(actual.row()).toInt() != buscado)
            throw std::runtime_error("the list did not select the receipt sought");
        return double(actual.row());
    });
}

// The sales invoice list as its window shows it, on a table view of the
// list's size, shown and painted on its last rows.
struct ListaFacturas {
    brv::ModeloListaFichero modelo;
    QTableView vista;
    ListaFacturas()
    {
        modelo.fijarColumnas(brv::DescripcionFacVentas(QStringLiteral("Facturas de Venta")).columnasLista);
        vista.setModel(&modelo);
        vista.resize(700, 500);
        modelo.cargar(brv::BaseDatosEmpresaAbierta, kCabeceraFacturas, QStringLiteral("Numero"));
        vista.show();
        vista.scrollToBottom();
        QCoreApplication::processEvents();
    }
};
void BM_AbrirListaFacturasDiezAnos(benchmark::State& estado)
{
    Medir(estado, kAccion, [] {
        ListaFacturas l;
        return double(l.modelo.rowCount());
    });
}
// Sorted by date over every invoice, one way and the other in turn, and
// painted at its top (the first invoice's number as the figure).
void BM_OrdenarListaFacturasDiezAnos(benchmark::State& estado)
{
    Empresa();
    ListaFacturas l;
    int columnaFecha = -1;
    for (int c = 0; c < l.modelo.columnCount(); ++c)
        if (l.modelo.descripcionColumnas()[size_t(c)].campo == QLatin1String("Fecha"))
            columnaFecha = c;
    if (columnaFecha < 0) {
        estado.SkipWithError("the invoice list has no date column");
        return;
    }
    bool descendente = false;
    Medir(estado, kAccion, [&] {
        descendente = !descendente;
        l.modelo.sort(columnaFecha, descendente ? Qt::DescendingOrder : Qt::AscendingOrder);
        l.vista.scrollToTop();
        QCoreApplication::processEvents();
        return l.modelo.clave(0).toDouble();
    });
}

BENCHMARK(BM_AbrirRecibosDiezAnos)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_BuscarReciboDiezAnos)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_AbrirListaFacturasDiezAnos)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_OrdenarListaFacturasDiezAnos)->Unit(benchmark::kMillisecond)->Iterations(6);

// ------------------------------------------------------------ the walk-in customer's ticket history
// An action: the point-of-sale picker's "Historial" on the walk-in customer
// (a fifth of the million tickets, about 500,000 lines), the history window
// opened inside the main window, shown and painted on its newest lines (the
// rows shown as the figure). Then a report: the window left to count every
// ticket as it waits, the list taken to its end, the oldest lines and the
// summary row with the sum of every line's amount painted (the sum as the
// figure).

// The main window, made on first use as the customer search makes it.
void AbrirPrincipal()
{
    if (Principal())
        return;
    Principal() = std::make_unique<QMainWindow>();
    Principal()->resize(1024, 768);
    Principal()->show();
    QCoreApplication::processEvents();
}

void BM_AbrirHistoricoClienteVariosDiezAnos(benchmark::State& estado)
{
    Medir(estado, kAccion, [] {
        AbrirPrincipal();
        brv::Frm_historicoClientes v(Principal().get());
        v.cliente = QString::number(diez::kClienteVarios);
        v.show();
        QCoreApplication::processEvents();
        if (v.Historico().FilasLeidas() == 0)
            throw std::runtime_error("the history showed no line");
        return double(v.Historico().Lineas());
    });
}

void BM_FinalHistoricoClienteVariosDiezAnos(benchmark::State& estado)
{
    Medir(estado, kReporte, [] {
        AbrirPrincipal();
        brv::Frm_historicoClientes v(Principal().get());
        v.cliente = QString::number(diez::kClienteVarios);
        v.show();
        // The tickets counted a stretch at a time as the window waits.
        while (!v.Historico().Completo() && v.Historico().rowCount() > 0)
            QCoreApplication::processEvents();
        v.lstHistorico->scrollToBottom();
        QCoreApplication::processEvents();
        const std::optional<double> suma = v.Historico().Suma();
        if (!suma)
            throw std::runtime_error("the history's sum could not be read");
        return *suma;
    });
}

BENCHMARK(BM_AbrirHistoricoClienteVariosDiezAnos)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_FinalHistoricoClienteVariosDiezAnos)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const int estado = bench::EjecutarBenchmarks();
    Principal().reset();
    brv::BaseDatosEmpresaAbierta.Close();
    return estado;
}
