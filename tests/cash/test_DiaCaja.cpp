// One working day of till 1 (15-03-2024) stored through the program's own
// routines (the ticket save, the customer credit entry), closed by the Z run
// and read back by the closing list, the breakdowns, the closing history and
// the histories of the masters. Euros with two decimals, pesetas at 166,386
// with none; prices carry 21 % VAT; customer 7; employees 4 Marta and 5 Luis;
// articles CORTE (family 1 Peluqueria), TINTE and CHAMPU (family 2 Color).
//
//  10000001  CORTE 1 × 25,00 [Marta]; paid 15,00 cash and 15,00 card: 5,00
//            change out of the cash, so cash 10,00 and card 15,00; base
//            25 / 1,21 = 20,66, cash 20,66 × 10 / 25 = 8,26, card 12,40
//  10000002  TINTE 1 × 40,00 [Luis], ticket discount 10 % (4,00): 36,00,
//            tip 10 % 3,60, paid 50,00 cash: counts 39,60; base 40 / 1,21 =
//            33,0579 less its 10 % (3,31) = 29,75
//  10000003  CORTE 2 × 15,00 [Luis] on account, nothing paid: counts 0,00
//            with its whole base 30 / 1,21 = 24,79; 30,00 left owing
//  10000004  CHAMPU 1 × 12,10 [Marta], parked with "Efectivo" and 12,10 given
//            on screen: not paid, so in no figure of this day's closing
//  10000005  in pesetas, CORTE 1 × 2.000 [Marta], cash 2.000: 12,02 €,
//            base 1.652,89 pts = 9,93 €
//  10000006  customer credit entry of 50,00 in cash: counts 50,00, sells
//            nothing (50,00 paid on account)
//  a collection of a sales note 8,00 and a payment of a purchase note 5,00,
//  both paid in till 1; shift 2 started with 100,00.
//
// Cash 10 + 39,60 + 0 + 12,02 + 50 = 111,62 (5 rows); card 15,00 (1 row).
// Base at 21 %: cash 8,26 + 29,75 + 24,79 + 9,93 = 72,73, card 12,40. The
// drawer: 111,62 + 8,00 − 5,00 + 100,00 = 214,62; 5 persons.
// The lines: CORTE 25 + 30 + 12,02 = 67,02 (4 units), TINTE 40,00: 107,02;
// less the discount 4,00, plus the tip 3,60, plus what was paid beyond the
// tickets 50 − 30 = 20,00: 126,62, the cash and card tickets.
// The history works each rate's VAT out of its sales: at 21 % 25,00 + 36,00
// + 30,00 + 12,02 = 103,02, VAT 103,02 − 103,02 / 1,21 = 17,8795 → 17,88,
// base 103,02 − 17,88 = 85,14 (the tickets' own bases, 72,73 + 12,40 =
// 85,13, with 21 % of them, 17,88, would show 103,01).

#include "cash/CerrarCaja.h"
#include "cash/CierreCaja.h"
#include "cash/CifrasCaja.h"
#include "cash/HistoricoCierres.h"
#include "cash/InformesCierre.h"
#include "cash/ModeloCierreCaja.h"
#include "cash/VentasCierre.h"
#include "compliance/v10.h"
#include "core/ModGlobales.h"
#include "core/RecorridoEmpresas.h"
#include "core/Reloj.h"
#include "masters/HistorialArticulos.h"
#include "masters/HistorialClientes.h"
#include "masters/HistorialEmpleados.h"
#include "masters/HistorialFamilias.h"
#include "masters/HistorialPuestos.h"
#include "pos/AbonosClientes.h"
#include "pos/GuardarTicket.h"
#include "compliance/ServicioTicketBai.h"
#include "pos/modFacturarTicket.h"
#include "schema/Pasos.h"

#include "apoyo/EmpresaPrueba.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace brv;

namespace {

class TicketBaiMudo : public ServicioTicketBai {
public:
    void FacturaEmitida(dao::Database&, qint32, const QString&) override {}
};

void ExpectCentimos(double real, double esperado, const std::string& que)
{
    EXPECT_EQ(std::llround(real * 100), std::llround(esperado * 100)) << que << ": " << real;
}

class DiaCaja : public pruebas::ConEmpresa {
protected:
    AjustesImportes aj;
    ReglasGuardarTicket reglas;
    TicketBaiMudo tbai;

    void SetUp() override
    {
        ConEmpresa::SetUp();
        ASSERT_TRUE(comprueba_campos4());
        ASSERT_TRUE(CamposNumeroTBAI());
        crearHistoricoLey();
        compruLogUser();
        FijarReloj(QDateTime(QDate(2024, 3, 15), QTime(20, 0)));
        UsuarioActual = QStringLiteral("ana");
        MonedaPrincipal = 2;
        CambioMonedaSecundaria = 166.386;
        NumDecimalesEuros = 2;
        NumDecimalesPesetas = 0;
        NumDecimalesCantidades = 2;
        NumDecimalesTotalDocumento = 2;
        aj.MonedaPrincipal = 2;
        aj.CambioMonedaSecundaria = 166.386;
        aj.NumDecimalesEuros = 2;
        aj.NumDecimalesPesetas = 0;
        aj.TiposIVA = {0, 21, 10, 4, 5};
        reglas.LimiteFactura = false;
        reglas.Importes = aj;

        empresa->datosEmpresa({{"Poblacion", "Soria"}});
        empresa->bd().Execute(QStringLiteral("DELETE FROM [SeriesFacturacion]"));
        empresa->insertar(kTablaSeries, {{"SerieE", "T24"}, {"Descripcion", "Tickets 2024"},
                                         {"Documento", kTicketsDeVenta}, {"Predeterminada", true}});
        empresa->insertar(kTablaSeries, {{"SerieE", "F24"}, {"Descripcion", "Facturas 2024"},
                                         {"Documento", kFacturasVenta}, {"Predeterminada", true}});
        empresa->insertar("Cajas", {{"Codigo", 1}, {"Nombre", "Mostrador"}});
        empresa->insertar("Puestos", {{"Codigo", 2}, {"Nombre", "Sillón 2"}});
        empresa->insertar("Clientes", {{"Codigo", 7}, {"Razon Social", "Lucía Pérez"}});
        empresa->insertar("Proveedores", {{"Codigo", 3}, {"Razon Social", "Cosméticos Sur"}});
        empresa->insertar("Empleados", {{"Codigo", 4}, {"Nombre", "Marta"}});
        empresa->insertar("Empleados", {{"Codigo", 5}, {"Nombre", "Luis"}});
        empresa->insertar("Familias", {{"Codigo", 1}, {"Nombre", "Peluqueria"}, {"Combinados", 0}});
        empresa->insertar("Familias", {{"Codigo", 2}, {"Nombre", "Color"}, {"Combinados", 0}});
        for (const auto& [ref, nombre, familia] : {std::tuple{"CORTE", "Corte", 1}, std::tuple{"TINTE", "Tinte", 2},
                                                  std::tuple{"CHAMPU", "Champu", 2}})
            empresa->insertar("Articulos", {{"Referencia", ref}, {"Descripcion", nombre}, {"Descripcion Corta", nombre},
                                            {"Familia", familia}, {"No Actualizar Stock", true}});
        empresa->insertar("Turnos", {{"Codigo", 2}, {"Nombre", "Mañana"}, {"Estado", "Abierto"},
                                     {"Empleado", "0 - [Ninguno]"}, {"Saldo inicial", 100}});

        guardar(ticket(10000001, {linea(1, "CORTE", 1, 25, 4)}, 25, QStringLiteral("Mixta"), 30,
                       {{"Efectivo", 15}, {"Tarjeta", 15}}));
        TicketAGuardar t2 = ticket(10000002, {linea(1, "TINTE", 1, 40, 5)}, 39.60, QStringLiteral("Efectivo"), 50);
        t2.DescuentoPP = 10;
        t2.PorcentajePropina = 10;
        t2.ImportePropina = 3.60;
        guardar(t2);
        TicketAGuardar t3 = ticket(10000003, {linea(1, "CORTE", 2, 15, 5)}, 30, QStringLiteral("Efectivo"), 0);
        t3.Cuenta = true;
        guardar(t3);
        TicketAGuardar t4 = ticket(10000004, {linea(1, "CHAMPU", 1, 12.10, 4)}, 12.10, QStringLiteral("Efectivo"), 12.10);
        t4.Aplazado = true;
        guardar(t4);
        TicketAGuardar t5 = ticket(10000005, {linea(1, "CORTE", 1, 2000, 4)}, 2000, QStringLiteral("Efectivo"), 2000);
        t5.Moneda = 1;
        guardar(t5);
        AbonoCliente abono;
        abono.Cliente = 7;
        abono.Caja = 1;
        abono.FormaPago = QStringLiteral("Efectivo");
        abono.Importe = 50;
        abono.Momento = QDateTime(QDate(2024, 3, 15), QTime(12, 0));
        ASSERT_EQ(GuardarAbonoCliente(empresa->bd(), abono), 10000006);

        empresa->insertar("Cobros de Notas de Venta",
                          {{"Numero Cobro", 1}, {"Vencimiento", QDateTime(QDate(2024, 3, 15), QTime())}, {"Importe", 8},
                           {"Moneda", 2}, {"Cliente", 7}, {"Caja", 1}, {"Estado", "Pagado"}, {"Historico", -1}});
        empresa->insertar("Pagos de Notas de Compra",
                          {{"Numero Pago", 1}, {"Vencimiento", QDateTime(QDate(2024, 3, 15), QTime())}, {"Importe", 5},
                           {"Moneda", 2}, {"Proveedor", 3}, {"Caja", 1}, {"Estado", "Pagado"}, {"Historico", -1}});
    }

    void TearDown() override
    {
        UsuarioActual.clear();
        FijarReloj(QDateTime());
        ConEmpresa::TearDown();
    }

    static LineaTicketAGuardar linea(int fila, const QString& ref, double cantidad, double precio, qint32 empleado)
    {
        LineaTicketAGuardar l;
        l.Fila = fila;
        l.Articulo = ref;
        l.Descripcion = ref;
        l.Cantidad = cantidad;
        l.Precio = precio;
        l.IVA = 21;
        l.Empleado = empleado;
        return l;
    }
    static TicketAGuardar ticket(qint64 numero, std::vector<LineaTicketAGuardar> lineas, double total,
                                 const QString& forma, double entrega,
                                 const std::vector<std::pair<QString, double>>& partes = {})
    {
        TicketAGuardar t;
        t.Numero = numero;
        t.Nuevo = true;
        t.Momento = QDateTime(QDate(2024, 3, 15), QTime(10, 0));
        t.Cliente = 7;
        t.Caja = 1;
        t.Puesto = 2;
        t.FormaPago = forma;
        t.Entrega = entrega;
        for (size_t i = 0; i < partes.size(); ++i) {
            t.FormasPago[i] = partes[i].first;
            t.Entregas[i] = partes[i].second;
        }
        t.Total = total;
        t.Lineas = std::move(lineas);
        return t;
    }
    // A parked CHAMPU 1 × 12,10 [Marta] recalled on the 16th at 9:30 and paid in cash.
    static TicketAGuardar recuperado(qint64 numero, double entrega,
                                     const std::vector<std::pair<QString, double>>& partes = {})
    {
        TicketAGuardar t =
            ticket(numero, {linea(1, "CHAMPU", 1, 12.10, 4)}, 12.10, QStringLiteral("Efectivo"), entrega, partes);
        t.Nuevo = false;
        t.Modificado = true;
        t.Lineas[0].LineaGuardada = 1;
        t.Momento = QDateTime(QDate(2024, 3, 16), QTime(9, 30));
        return t;
    }
    void guardar(const TicketAGuardar& t)
    {
        const ResultadoGuardarTicket r = GuardarTicket(empresa->bd(), t, reglas, tbai);
        ASSERT_TRUE(r.guardado());
        ASSERT_EQ(r.Numero, t.Numero);
    }

    EntradaCierreCaja pendientes() const
    {
        EntradaCierreCaja e;
        e.CajaActual = 1;
        e.dia = QDate(2024, 3, 15);
        e.turno = QStringLiteral("2");
        return e;
    }
    // The Z run of the list the model shows, with the counted cash given, by Marta on shift 2.
    ResultadoCierre cerrarZ(const ModeloCierreCaja& modelo, const QString& contado)
    {
        OpcionesCierre o;
        o.txtImporteCaja = contado;
        o.txtEmpleado = QStringLiteral("Marta");
        o.turno = QStringLiteral("2");
        dialogos().responder(Respuesta::Aceptar); // "Proceso finalizado"
        return CerrarCaja(empresa->bd(), modelo, o);
    }
    QVariant valor(const QString& sql, const QVariantList& parametros = {})
    {
        dao::Recordset rs = empresa->bd().OpenRecordset(sql, parametros, dao::dbOpenSnapshot);
        return rs.Eof() ? QVariant() : rs.value(0);
    }

    // Every figure of the histories that reads tickets: articles, customer
    // 7, employees 4 and 5, families 1 and 2, station 2 and till 1. With
    // `clienteEntero` false the customer gives only its balance and its
    // sales (tickets and invoices together), which an invoice made of a
    // ticket leaves as they were.
    std::vector<double> cifrasHistoriales(bool clienteEntero = true)
    {
        const std::vector<EmpresaRecorrida> empresas = EmpresasARecorrer(false);
        std::vector<double> r;
        const auto anadir = [&r](const std::vector<double>& v) { r.insert(r.end(), v.begin(), v.end()); };
        for (const char* ref : {"CORTE", "TINTE", "CHAMPU"}) {
            std::vector<double> v = CalcularEstadisticasArticulo(aj, empresas, {QString::fromLatin1(ref)});
            for (double& x : v)
                if (std::isnan(x))
                    x = -1; // a date never set: equal to itself
            anadir(v);
        }
        std::vector<double> cliente = CalcularEstadisticasCliente(aj, empresas, {7});
        for (double& x : cliente)
            if (std::isnan(x))
                x = -1;
        if (clienteEntero)
            anadir(cliente);
        else
            anadir({cliente[ecSaldo], cliente[ecImporteTickets] + cliente[ecImporteFacturas]});
        for (int e : {4, 5})
            anadir(CalcularEstadisticasEmpleado(aj, empresas, {e}));
        for (int f : {1, 2}) {
            std::vector<double> v = CalcularEstadisticasFamilia(aj, empresas, {f});
            for (double& x : v)
                if (std::isnan(x))
                    x = -1;
            anadir(v);
        }
        double puesto = 0;
        for (const DocumentoHistorial& d : LeerTicketsPuesto(empresa->bd(), aj, {2}, false))
            puesto += d.valores.at(0);
        r.push_back(puesto);
        FiltroCaja caja;
        caja.caja = 1;
        const EstadisticasCaja c = CalcularEstadisticas(empresas, caja, true, aj);
        r.push_back(c.saldo());
        return r;
    }
    static void ExpectMismasCifras(const std::vector<double>& a, const std::vector<double>& b)
    {
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i)
            EXPECT_NEAR(a[i], b[i], 1e-6) << "cifra " << i;
    }
};

TEST_F(DiaCaja, TheListTheDrawerTheZRecordTheHistoryAndTheBreakdownsAgreeWithTheFiguresWorkedOutByHand)
{
    // ---- The closing list.
    const ResultadoCierreCaja r = calcula_cierre_caja(empresa->bd(), pendientes(), aj);
    QStringList filas;
    for (const FilaCierreCaja& f : r.filas)
        filas << QStringLiteral("%1 %2 %3 %4")
                     .arg(f.documento())
                     .arg(f.numero)
                     .arg(f.formaPago)
                     .arg(f.importe, 0, 'f', 2)
                     .trimmed();
    EXPECT_EQ(filas, QStringList({"Ticket de Venta 10000001 Efectivo 10.00", "Ticket de Venta 10000001 Tarjeta 15.00",
                                  "Ticket de Venta 10000002 Efectivo 39.60", "Ticket de Venta 10000003 Efectivo 0.00",
                                  "Ticket de Venta 10000004 Efectivo 0.00", "Ticket de Venta 10000005 Efectivo 12.02",
                                  "Ticket de Venta 10000006 Efectivo 50.00", "Cobro de Nota de Venta 1  8.00",
                                  "Pago de Nota de Compra 1  5.00"}));
    const CifrasCierreCaja& c = r.cifras;
    ExpectCentimos(c.SumaTicketsEfectivo, 111.62, "efectivo");
    ExpectCentimos(c.SumaTicketsTarjeta, 15.00, "tarjeta");
    EXPECT_EQ(c.NumTicketsEfectivo, 5);
    EXPECT_EQ(c.NumTicketsTarjeta, 1);
    ExpectCentimos(c.BasesEfectivo[1], 72.73, "base efectivo");
    ExpectCentimos(c.BasesTarjeta[1], 12.40, "base tarjeta");
    ExpectCentimos(c.registros[RegistroDeClase(ClaseFilaCierre::CobroNotaVenta)].suma, 8.00, "cobros de notas");
    ExpectCentimos(c.registros[RegistroDeClase(ClaseFilaCierre::PagoNotaCompra)].suma, 5.00, "pagos de notas");
    ExpectCentimos(c.SaldoInicial, 100.00, "saldo inicial");
    ExpectCentimos(c.Total, 214.62, "cajón");
    ExpectCentimos(c.DineroContabilizado, 229.62, "contabilizado");
    ExpectCentimos(c.DescuentosTickets, 4.00, "descuentos");
    ExpectCentimos(c.Propinas, 3.60, "propinas");
    ExpectCentimos(c.PendienteCuenta, -20.00, "pendiente");
    EXPECT_EQ(c.TotalPersonas, 5);
    EXPECT_TRUE(c.HayTicketsAplazados);
    EXPECT_TRUE(r.cerrable);

    // ---- The breakdowns: their rows, and the lines that lead to the closing.
    ModeloCierreCaja modelo;
    modelo.mostrar(r, aj, false);
    const SeleccionVentasCierre seleccion = SeleccionDeCierre(modelo);
    struct CasoDesglose {
        const char* nombre;
        VentasCierre (*calcular)(dao::Database&, const SeleccionVentasCierre&);
        QStringList filas;
    };
    const CasoDesglose desgloses[] = {
        {"articulos", &VentasArticulosCierre, {"Corte 4 67.02", "Tinte 1 40.00"}},
        {"familias", &VentasFamiliasCierre, {"Peluqueria 4 67.02", "Color 1 40.00"}},
        {"empleados", &VentasEmpleadosCierre, {"4 - Marta 2 37.02", "5 - Luis 3 70.00"}},
    };
    for (const CasoDesglose& d : desgloses) {
        SCOPED_TRACE(d.nombre);
        const VentasCierre v = d.calcular(empresa->bd(), seleccion);
        QStringList l;
        for (const FilaVentasCierre& f : v.filas)
            l << QStringLiteral("%1 %2 %3").arg(f.texto).arg(f.cantidad).arg(f.importe, 0, 'f', 2);
        EXPECT_EQ(l, d.filas);
        ExpectCentimos(v.total, 107.02, "total");
        QStringList conciliacion;
        for (const LineaConciliacionVentas& x : ConciliacionVentas(v))
            conciliacion << QStringLiteral("%1 %2").arg(x.rotulo).arg(x.importe, 0, 'f', 2);
        EXPECT_EQ(conciliacion, QStringList({"Dtos. tickets: -4.00", "Propinas: 3.60", "Pendiente/a cuenta: 20.00",
                                             "Total cierre: 126.62"}));
    }

    // ---- The Z run.
    const std::vector<double> antes = cifrasHistoriales();
    OpcionesCierre o;
    o.txtImporteCaja = QStringLiteral("214,62");
    o.txtEmpleado = QStringLiteral("Marta");
    o.turno = QStringLiteral("2");
    dialogos().responder(Respuesta::Aceptar); // "Proceso finalizado"
    const ResultadoCierre z = CerrarCaja(empresa->bd(), modelo, o);
    ASSERT_TRUE(z.ok) << z.mensaje.toStdString();

    dao::Recordset h = empresa->bd().OpenRecordset(QStringLiteral("SELECT * FROM [Histórico Cierres Caja] WHERE [Numero]=?"),
                                                   {z.NumeroCierre}, dao::dbOpenSnapshot);
    ASSERT_FALSE(h.Eof());
    const std::pair<const char*, double> sumas[] = {
        {"Suma Tickets Efectivo", 111.62}, {"Suma Tickets Tarjeta", 15.00}, {"Suma Recibos Clientes", 0},
        {"Suma Ingresos", 0},              {"Suma Gastos", 0},               {"Cobros N Venta", 8.00},
        {"Pagos N Compra", 5.00},          {"Saldo Inicial Caja", 100.00},   {"Total", 214.62},
        {"Importe caja", 214.62}};
    for (const auto& [campo, esperado] : sumas)
        ExpectCentimos(h(QString::fromUtf8(campo)).toDouble(), esperado, campo);
    const std::pair<const char*, const char*> textos[] = {
        {"Ticket Inicial Efectivo", "10000001"}, {"Ticket Final Efectivo", "10000006"},
        {"Ticket Inicial Tarjeta", "10000001"},  {"Ticket Final Tarjeta", "10000001"},
        {"N Tickets Incluidos Efectivo", "5"},   {"N Tickets Incluidos Tarjeta", "1"}};
    for (const auto& [campo, esperado] : textos)
        EXPECT_EQ(h(QString::fromUtf8(campo)).toString(), QString::fromUtf8(esperado)) << campo;
    h.Close();
    // Every paid ticket of the list, stamped with the closing, and both
    // notes' records are taken; the parked ticket stays pending.
    EXPECT_EQ(valor(QStringLiteral("SELECT Count(*) FROM [Cabecera Tickets de Venta] WHERE [Historico]=?"),
                    {z.NumeroCierre})
                  .toInt(),
              5);
    EXPECT_EQ(valor(QStringLiteral("SELECT [Numero] FROM [Cabecera Tickets de Venta] WHERE [Facturado]=0")).toInt(),
              10000004);
    EXPECT_EQ(valor(QStringLiteral("SELECT [Historico] FROM [Cabecera Tickets de Venta] WHERE [Numero]=10000004")).toInt(),
              -1);
    EXPECT_EQ(valor(QStringLiteral("SELECT [Historico] FROM [Cobros de Notas de Venta]")).toInt(), z.NumeroCierre);
    EXPECT_EQ(valor(QStringLiteral("SELECT [Historico] FROM [Pagos de Notas de Compra]")).toInt(), z.NumeroCierre);

    // ---- The closing shown again from the history, and the history's row.
    EntradaCierreCaja pasado = pendientes();
    pasado.ResultadoSeleccion = z.NumeroCierre;
    const ResultadoCierreCaja visto = calcula_cierre_caja(empresa->bd(), pasado, aj);
    ExpectCentimos(visto.cifras.SumaTicketsEfectivo, 111.62, "efectivo visto");
    ExpectCentimos(visto.cifras.SumaTicketsTarjeta, 15.00, "tarjeta vista");
    ExpectCentimos(visto.cifras.Total, 214.62, "total visto");
    for (size_t i = 0; i < visto.cifras.registros.size(); ++i)
        ExpectCentimos(visto.cifras.registros[i].suma, c.registros[i].suma, "registros vistos");
    EXPECT_EQ(visto.filas.size(), r.filas.size() - 1) << "the parked ticket was not taken";
    const ListadoHistoricos listado = CalcularHistoricos(empresa->bd(), {QDate(2024, 3, 15), QDate(2024, 3, 15), 1}, aj);
    ASSERT_EQ(listado.filas.size(), 1u);
    ExpectCentimos(listado.filas[0].efectivo, 111.62, "historico efectivo");
    ExpectCentimos(listado.filas[0].tarjeta, 15.00, "historico tarjeta");
    ExpectCentimos(listado.filas[0].base[1], 85.14, "historico base");
    ExpectCentimos(listado.filas[0].iva[1], 17.88, "historico IVA");

    // ---- The histories count the same sales before and after the closing.
    ExpectMismasCifras(cifrasHistoriales(), antes);

    // ---- A second run over the same list is refused and changes nothing.
    const auto foto = [this] {
        QStringList s;
        for (const char* sql : {"SELECT Count(*) FROM [Histórico Cierres Caja]",
                                "SELECT Count(*) FROM [Tickets en Facturas de Venta]",
                                "SELECT Sum([Historico]) FROM [Cobros de Notas de Venta]",
                                "SELECT [Estado] FROM [Turnos] WHERE [Codigo]=2"})
            s << valor(QString::fromUtf8(sql)).toString();
        return s;
    };
    const QStringList cerrado = foto();
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(CerrarCaja(empresa->bd(), modelo, o).ok);
    EXPECT_EQ(foto(), cerrado);
    // Nothing but the parked ticket is pending, and it carries nothing yet.
    const ResultadoCierreCaja resto = calcula_cierre_caja(empresa->bd(), pendientes(), aj);
    ASSERT_EQ(resto.filas.size(), 1u);
    EXPECT_EQ(resto.filas[0].numero, 10000004);
    EXPECT_TRUE(resto.filas[0].aplazado);
    ExpectCentimos(resto.cifras.SumaTicketsEfectivo, 0, "aplazado pendiente");
}

// The parked ticket 10000004 is left pending by the Z of the 15th (214,62,
// as above) and paid on the 16th: recalled and paid 20,00 in cash, 7,90
// back. The 16th's closing takes it alone: cash 12,10 (1 row), base 10,00,
// 1 person, drawer 12,10 + 100,00 = 112,10. The history of both days counts
// it in the second closing only, though it lies inside the first closing's
// ticket range: at 21 % the first shows 85,14 + 17,88 = 103,02 and the
// second 12,10 − 12,10 / 1,21 = 2,10 of VAT and 10,00 of base; the totals
// are the rows' sums, 95,14 and 19,98, and cash 111,62 + 12,10 = 123,72.
TEST_F(DiaCaja, AParkedTicketPaidAfterTheZCountsInTheClosingInWhichItIsPaid)
{
    ModeloCierreCaja primero;
    primero.mostrar(calcula_cierre_caja(empresa->bd(), pendientes(), aj), aj, false);
    const ResultadoCierre z1 = cerrarZ(primero, QStringLiteral("214,62"));
    ASSERT_TRUE(z1.ok) << z1.mensaje.toStdString();

    FijarReloj(QDateTime(QDate(2024, 3, 16), QTime(20, 0)));
    ReglasGuardarTicket modificar = reglas;
    modificar.PermisoModificar = true;
    ASSERT_TRUE(GuardarTicket(empresa->bd(), recuperado(10000004, 20, {{"Efectivo", 20}}), modificar, tbai).guardado());

    EntradaCierreCaja dia16 = pendientes();
    dia16.dia = QDate(2024, 3, 16);
    const ResultadoCierreCaja r = calcula_cierre_caja(empresa->bd(), dia16, aj);
    ASSERT_EQ(r.filas.size(), 1u);
    EXPECT_EQ(r.filas[0].numero, 10000004);
    EXPECT_FALSE(r.filas[0].aplazado);
    ExpectCentimos(r.filas[0].importe, 12.10, "el ticket cobrado");
    EXPECT_EQ(r.cifras.NumTicketsEfectivo, 1);
    ExpectCentimos(r.cifras.BasesEfectivo[1], 10.00, "base");
    EXPECT_EQ(r.cifras.TotalPersonas, 1);
    EXPECT_FALSE(r.cifras.HayTicketsAplazados);
    ExpectCentimos(r.cifras.Total, 112.10, "cajón");
    ModeloCierreCaja segundo;
    segundo.mostrar(r, aj, false);
    const ResultadoCierre z2 = cerrarZ(segundo, QStringLiteral("112,10"));
    ASSERT_TRUE(z2.ok) << z2.mensaje.toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT [Historico] FROM [Cabecera Tickets de Venta] WHERE [Numero]=10000004")).toInt(),
              z2.NumeroCierre);

    // Each closing shown again holds its own tickets.
    const auto tickets = [this](qint32 cierre) {
        EntradaCierreCaja e = pendientes();
        e.ResultadoSeleccion = cierre;
        QList<qint32> n;
        for (const FilaCierreCaja& f : calcula_cierre_caja(empresa->bd(), e, aj).filas)
            if (f.clase == ClaseFilaCierre::Ticket && !n.contains(f.numero))
                n << f.numero;
        return n;
    };
    EXPECT_EQ(tickets(z1.NumeroCierre), QList<qint32>({10000001, 10000002, 10000003, 10000005, 10000006}));
    EXPECT_EQ(tickets(z2.NumeroCierre), QList<qint32>({10000004}));

    const ListadoHistoricos l = CalcularHistoricos(empresa->bd(), {QDate(2024, 3, 15), QDate(2024, 3, 16), 1}, aj);
    ASSERT_EQ(l.filas.size(), 2u);
    const struct {
        double efectivo, tarjeta, base, iva;
    } esperado[] = {{111.62, 15.00, 85.14, 17.88}, {12.10, 0, 10.00, 2.10}};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ExpectCentimos(l.filas[i].efectivo, esperado[i].efectivo, "efectivo");
        ExpectCentimos(l.filas[i].tarjeta, esperado[i].tarjeta, "tarjeta");
        ExpectCentimos(l.filas[i].base[1], esperado[i].base, "base 21");
        ExpectCentimos(l.filas[i].iva[1], esperado[i].iva, "IVA 21");
    }
    ExpectCentimos(l.efectivo, 123.72, "total efectivo");
    ExpectCentimos(l.base[1], 95.14, "total base 21");
    ExpectCentimos(l.iva[1], 19.98, "total IVA 21");
}

// A tipped ticket that becomes an invoice keeps its tip in the closing, in
// the drawer as it was paid: ticket 10000007, TINTE 1 × 40,00 [Luis] with
// a tip of 4,00, paid 50,00 in cash (44,00 counted, 6,00 change). As a
// ticket it adds 44,00 to the cash tickets (155,62), 4,00 to the tips
// (7,60) and the drawer is 258,62. Invoiced, the invoice is 40 / 1,21 =
// 33,06 net plus 21 % = 40,00, paid by a receipt of 40,00 in the till; the
// tip is a cash ticket of 4,00 without lines: the cash tickets are 111,62 +
// 4,00 = 115,62, the receipts 40,00, the tips still 7,60, the drawer still
// 115,62 + 40,00 + 8,00 − 5,00 + 100,00 = 258,62, and the breakdowns still
// reconcile: 107,02 − 4,00 + 7,60 + 20,00 = 130,62, cash and card tickets.
class DiaCajaPropinaFacturada : public DiaCaja {
protected:
    struct Cifras {
        double efectivo, recibos, propinas, cajon;
    };
    void comprobar(const Cifras& esperado, const char* cuando)
    {
        SCOPED_TRACE(cuando);
        const ResultadoCierreCaja r = calcula_cierre_caja(empresa->bd(), pendientes(), aj);
        const CifrasCierreCaja& c = r.cifras;
        ExpectCentimos(c.SumaTicketsEfectivo, esperado.efectivo, "efectivo");
        ExpectCentimos(c.SumaTicketsTarjeta, 15.00, "tarjeta");
        ExpectCentimos(c.registros[RegistroDeClase(ClaseFilaCierre::ReciboCliente)].suma, esperado.recibos, "recibos");
        ExpectCentimos(c.Propinas, esperado.propinas, "propinas");
        ExpectCentimos(c.Total, esperado.cajon, "cajón");
        ExpectCentimos(c.DineroContabilizado, esperado.cajon + 15.00, "contabilizado");
        ModeloCierreCaja modelo;
        modelo.mostrar(r, aj, false);
        const VentasCierre v = VentasArticulosCierre(empresa->bd(), SeleccionDeCierre(modelo));
        ExpectCentimos(v.total, esperado.recibos == 0 ? 147.02 : 107.02, "líneas");
        const std::vector<LineaConciliacionVentas> lineas = ConciliacionVentas(v);
        ASSERT_FALSE(lineas.empty());
        ExpectCentimos(lineas.back().importe, esperado.efectivo + 15.00, "total cierre");
    }
    TicketAGuardar propina() const
    {
        TicketAGuardar t = ticket(10000007, {linea(1, "TINTE", 1, 40, 5)}, 44, QStringLiteral("Efectivo"), 50);
        t.PorcentajePropina = 10;
        t.ImportePropina = 4;
        return t;
    }
    void cerrarYComprobar()
    {
        ModeloCierreCaja modelo;
        modelo.mostrar(calcula_cierre_caja(empresa->bd(), pendientes(), aj), aj, false);
        const ResultadoCierre z = cerrarZ(modelo, QStringLiteral("258,62"));
        ASSERT_TRUE(z.ok) << z.mensaje.toStdString();
        dao::Recordset h = empresa->bd().OpenRecordset(
            QStringLiteral("SELECT * FROM [Histórico Cierres Caja] WHERE [Numero]=?"), {z.NumeroCierre}, dao::dbOpenSnapshot);
        ASSERT_FALSE(h.Eof());
        ExpectCentimos(h(QStringLiteral("Suma Tickets Efectivo")).toDouble(), 115.62, "Z efectivo");
        ExpectCentimos(h(QStringLiteral("Suma Recibos Clientes")).toDouble(), 40.00, "Z recibos");
        ExpectCentimos(h(QStringLiteral("Total")).toDouble(), 258.62, "Z total");
    }
};

TEST_F(DiaCajaPropinaFacturada, ATicketInvoicedAfterwardsKeepsItsTipInTheDrawer)
{
    guardar(propina());
    comprobar({155.62, 0, 7.60, 258.62}, "before invoicing");
    const ResultadoFacturarTicket f =
        FacturarTicket(empresa->bd(), aj, {10000007, 7, QStringLiteral("ana"), Ahora()}, tbai);
    ASSERT_TRUE(f.facturado()) << f.mensaje.toStdString();
    ExpectCentimos(f.factura.Importe, 40.00, "factura");
    ExpectCentimos(f.factura.Pagado, 40.00, "pagado");
    EXPECT_EQ(f.factura.TicketPropina, 10000009); // after the cancelling ticket 10000008
    comprobar({115.62, 40.00, 7.60, 258.62}, "after invoicing");
    cerrarYComprobar();
}

TEST_F(DiaCajaPropinaFacturada, ASaleStoredAsAnInvoiceAtTheLimitKeepsItsTipInTheDrawer)
{
    ReglasGuardarTicket limite = reglas;
    limite.LimiteFactura = true;
    limite.ImporteMinimoFactura = 40;
    const ResultadoGuardarTicket r = GuardarTicket(empresa->bd(), propina(), limite, tbai);
    ASSERT_TRUE(r.guardado());
    ASSERT_EQ(r.camino, CaminoTicket::Factura);
    EXPECT_EQ(r.TicketPropina, 10000007);
    comprobar({115.62, 40.00, 7.60, 258.62}, "stored as an invoice");
    cerrarYComprobar();
}

// A sale paid in cash and card with change that becomes an invoice keeps
// each euro in the method it was taken in, in one closing: ticket 10000007,
// CORTE 1 × 30,00 [Marta], paid 15,00 cash and 20,00 card, 5,00 change out
// of the cash, so cash 10,00 and card 20,00. Invoiced (30 / 1,21 = 24,79
// net plus 21 % 5,21 = 30,00), its receipts are paid 10,00 "Efectivo",
// counted in the drawer, and 20,00 "Tarjeta", counted with the card. A
// cash sale of CHAMPU 12,10 follows, so the closing's range runs past the
// invoiced ticket and its cancelling ticket.
//   cash tickets 111,62 + 12,10 = 123,72; card 15,00 + 20,00 = 35,00 (two
//   card rows); receipts 10,00; drawer 123,72 + 10,00 + 8,00 − 5,00 +
//   100,00 = 236,72, as if the sale had stayed a ticket (cash tickets
//   133,72, drawer 133,72 + 8,00 − 5,00 + 100,00); expected 271,72.
//   Breakdowns: lines 107,02 + 12,10 = 119,12, less 4,00, plus 3,60, plus
//   20,00 paid on account, plus the card receipt 20,00: 158,72, cash and card.
//   History: sales at 21 % 103,02 + 12,10 = 115,12 (the invoiced sale is
//   the invoice's), VAT 115,12 − 115,12 / 1,21 = 19,9795 → 19,98, base 95,14.
struct CasoFacturaMixta {
    const char* nombre;
    bool alLimite;        // stored as an invoice at the limit, never a ticket
    qint64 ventaSiguiente; // the number of the cash sale that follows
};
class DiaCajaFacturaMixta : public DiaCaja, public ::testing::WithParamInterface<CasoFacturaMixta> {};

TEST_P(DiaCajaFacturaMixta, EachEuroIsCountedOnceInTheMethodItWasTakenIn)
{
    const CasoFacturaMixta& caso = GetParam();
    TicketAGuardar mixto = ticket(10000007, {linea(1, "CORTE", 1, 30, 4)}, 30, QStringLiteral("Mixta"), 35,
                                  {{"Efectivo", 15}, {"Tarjeta", 20}});
    if (caso.alLimite) {
        ReglasGuardarTicket limite = reglas;
        limite.LimiteFactura = true;
        limite.ImporteMinimoFactura = 30;
        const ResultadoGuardarTicket r = GuardarTicket(empresa->bd(), mixto, limite, tbai);
        ASSERT_TRUE(r.guardado());
        ASSERT_EQ(r.camino, CaminoTicket::Factura);
    } else {
        guardar(mixto);
        const ResultadoCierreCaja antes = calcula_cierre_caja(empresa->bd(), pendientes(), aj);
        ExpectCentimos(antes.cifras.SumaTicketsEfectivo, 121.62, "efectivo antes de facturar");
        ExpectCentimos(antes.cifras.SumaTicketsTarjeta, 35.00, "tarjeta antes de facturar");
        ExpectCentimos(antes.cifras.Total, 224.62, "cajón antes de facturar");
        const ResultadoFacturarTicket f =
            FacturarTicket(empresa->bd(), aj, {10000007, 7, QStringLiteral("ana"), Ahora()}, tbai);
        ASSERT_TRUE(f.facturado()) << f.mensaje.toStdString();
        EXPECT_EQ(f.factura.TicketAnulacion, 10000008);

        // The views that list invoiced tickets: in the day's, the sale and
        // its cancelling ticket net to nothing in each method (10,00 cash
        // and 20,00 card given back in the same splits); the invoice's view
        // finds the sale by its mark.
        const auto filasDe = [&](const EntradaCierreCaja& e, std::initializer_list<qint64> numeros) {
            QStringList filas;
            for (const FilaCierreCaja& x : calcula_cierre_caja(empresa->bd(), e, aj).filas)
                if (x.clase == ClaseFilaCierre::Ticket && std::find(numeros.begin(), numeros.end(), x.numero) != numeros.end())
                    filas << QStringLiteral("%1 %2 %3").arg(x.numero).arg(x.formaPago).arg(x.importe, 0, 'f', 2);
            return filas;
        };
        EntradaCierreCaja dia = pendientes();
        dia.chkFacturado = true;
        EXPECT_EQ(filasDe(dia, {10000007, 10000008}),
                  QStringList({"10000007 Efectivo 10.00", "10000007 Tarjeta 20.00", "10000008 Efectivo -10.00",
                               "10000008 Tarjeta -20.00"}));
        EntradaCierreCaja deFactura = dia;
        deFactura.chkFac = true;
        deFactura.txtNumFac = QString::number(f.factura.Factura);
        EXPECT_EQ(filasDe(deFactura, {10000007, 10000008}),
                  QStringList({"10000007 Efectivo 10.00", "10000007 Tarjeta 20.00"}));
    }
    guardar(ticket(caso.ventaSiguiente, {linea(1, "CHAMPU", 1, 12.10, 4)}, 12.10, QStringLiteral("Efectivo"), 12.10));

    // ---- The closing list before the Z run.
    const ResultadoCierreCaja r = calcula_cierre_caja(empresa->bd(), pendientes(), aj);
    QStringList recibos;
    for (const FilaCierreCaja& f : r.filas)
        if (f.clase == ClaseFilaCierre::ReciboCliente)
            recibos << QStringLiteral("%1 %2").arg(f.formaPago).arg(f.importe, 0, 'f', 2);
    EXPECT_EQ(recibos, QStringList({"Efectivo 10.00", "Tarjeta 20.00"}));
    const CifrasCierreCaja& c = r.cifras;
    ExpectCentimos(c.SumaTicketsEfectivo, 123.72, "efectivo");
    ExpectCentimos(c.SumaTicketsTarjeta, 35.00, "tarjeta");
    EXPECT_EQ(c.NumTicketsTarjeta, 2);
    ExpectCentimos(c.registros[RegistroDeClase(ClaseFilaCierre::ReciboCliente)].suma, 10.00, "recibos");
    EXPECT_EQ(c.registros[RegistroDeClase(ClaseFilaCierre::ReciboCliente)].cuenta, 1);
    ExpectCentimos(c.Total, 236.72, "cajón");
    ExpectCentimos(c.DineroContabilizado, 271.72, "contabilizado");
    ModeloCierreCaja modelo;
    modelo.mostrar(r, aj, false);
    const VentasCierre v = VentasArticulosCierre(empresa->bd(), SeleccionDeCierre(modelo));
    ExpectCentimos(v.total, 119.12, "líneas");
    QStringList conciliacion;
    for (const LineaConciliacionVentas& x : ConciliacionVentas(v))
        conciliacion << QStringLiteral("%1 %2").arg(x.rotulo).arg(x.importe, 0, 'f', 2);
    EXPECT_EQ(conciliacion, QStringList({"Dtos. tickets: -4.00", "Propinas: 3.60", "Pendiente/a cuenta: 20.00",
                                         "Recibos tarjeta: 20.00", "Total cierre: 158.72"}));

    // ---- The Z run.
    const ResultadoCierre z = cerrarZ(modelo, QStringLiteral("236,72"));
    ASSERT_TRUE(z.ok) << z.mensaje.toStdString();
    dao::Recordset h = empresa->bd().OpenRecordset(QStringLiteral("SELECT * FROM [Histórico Cierres Caja] WHERE [Numero]=?"),
                                                   {z.NumeroCierre}, dao::dbOpenSnapshot);
    ASSERT_FALSE(h.Eof());
    const std::pair<const char*, double> sumas[] = {{"Suma Tickets Efectivo", 123.72}, {"Suma Tickets Tarjeta", 35.00},
                                                    {"Suma Recibos Clientes", 10.00}, {"Total", 236.72}};
    for (const auto& [campo, esperado] : sumas)
        ExpectCentimos(h(QString::fromUtf8(campo)).toDouble(), esperado, campo);
    EXPECT_EQ(h(QStringLiteral("N Tickets Incluidos Tarjeta")).toString(), QStringLiteral("2"));
    EXPECT_EQ(h(QStringLiteral("Ticket Final Efectivo")).toLongLong(), caso.ventaSiguiente);
    EXPECT_EQ(h(QStringLiteral("Ticket Final Tarjeta")).toString(), QStringLiteral("10000001"));
    h.Close();
    EXPECT_EQ(valor(QStringLiteral("SELECT Count(*) FROM [Recibos de Clientes] WHERE [Historico]=?"), {z.NumeroCierre})
                  .toInt(),
              2);

    // ---- After the Z run: the closing shown again and the history's row.
    EntradaCierreCaja pasado = pendientes();
    pasado.ResultadoSeleccion = z.NumeroCierre;
    const ResultadoCierreCaja visto = calcula_cierre_caja(empresa->bd(), pasado, aj);
    ExpectCentimos(visto.cifras.SumaTicketsEfectivo, 123.72, "efectivo visto");
    ExpectCentimos(visto.cifras.SumaTicketsTarjeta, 35.00, "tarjeta vista");
    ExpectCentimos(visto.cifras.registros[RegistroDeClase(ClaseFilaCierre::ReciboCliente)].suma, 10.00, "recibos vistos");
    ExpectCentimos(visto.cifras.DineroContabilizado, 271.72, "contabilizado visto");
    EXPECT_EQ(visto.filas.size(), r.filas.size() - 1) << "the parked ticket was not taken";
    const ListadoHistoricos listado = CalcularHistoricos(empresa->bd(), {QDate(2024, 3, 15), QDate(2024, 3, 15), 1}, aj);
    ASSERT_EQ(listado.filas.size(), 1u);
    ExpectCentimos(listado.filas[0].efectivo, 123.72, "historico efectivo");
    ExpectCentimos(listado.filas[0].tarjeta, 35.00, "historico tarjeta");
    ExpectCentimos(listado.filas[0].base[1], 95.14, "historico base");
    ExpectCentimos(listado.filas[0].iva[1], 19.98, "historico IVA");

    // ---- A ticket the closing took is not invoiced afterwards: its money
    //      stays in this closing alone. The parked ticket alone is pending.
    const ResultadoFacturarTicket tarde =
        FacturarTicket(empresa->bd(), aj, {10000001, 7, QStringLiteral("ana"), Ahora()}, tbai);
    EXPECT_EQ(tarde.estado, ResultadoFacturarTicket::Estado::EnCierre);
    EXPECT_EQ(valor(QStringLiteral("SELECT Count(*) FROM [Recibos de Clientes]")).toInt(), 2);
    const ResultadoCierreCaja resto = calcula_cierre_caja(empresa->bd(), pendientes(), aj);
    ASSERT_EQ(resto.filas.size(), 1u);
    EXPECT_TRUE(resto.filas[0].aplazado);
}

INSTANTIATE_TEST_SUITE_P(Caminos, DiaCajaFacturaMixta,
                         ::testing::Values(CasoFacturaMixta{"FacturadoConLaCajaAbierta", false, 10000009},
                                           CasoFacturaMixta{"GuardadoComoFacturaAlLimite", true, 10000007}),
                         [](const ::testing::TestParamInfo<CasoFacturaMixta>& i) {
                             return std::string(i.param.nombre);
                         });

// A ticket that turns into an invoice moves its sale from the ticket to the
// invoice: invoiced afterwards (with a cancelling ticket) or, parked, stored
// as an invoice when recalled (linked, without one). The ticket (and its
// cancelling ticket) drop out of every figure that counts the invoice, the
// receipt carries the money, and no history's figure moves.
TEST_F(DiaCaja, ATicketTurnedIntoAnInvoiceLeavesEveryHistoryFigureAsItWas)
{
    struct Caso {
        const char* nombre;
        qint64 numero;
        bool aplazado; // parked, and stored as an invoice when recalled
    };
    // The cancelling ticket of the first takes 10000008.
    const Caso casos[] = {{"invoiced afterwards", 10000007, false}, {"parked, then stored as an invoice", 10000009, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        FijarReloj(QDateTime(QDate(2024, 3, 16), QTime(10, 0)));
        TicketAGuardar t7 = ticket(c.numero, {linea(1, "CHAMPU", 1, 12.10, 4)}, 12.10, QStringLiteral("Efectivo"), 12.10);
        t7.Momento = QDateTime(QDate(2024, 3, 16), QTime(9, 0));
        t7.Aplazado = c.aplazado;
        guardar(t7);
        const std::vector<double> antes = cifrasHistoriales(false);
        if (!c.aplazado) {
            const ResultadoFacturarTicket f =
                FacturarTicket(empresa->bd(), aj, {qint32(c.numero), 7, QStringLiteral("ana"), Ahora()}, tbai);
            ASSERT_TRUE(f.facturado()) << f.mensaje.toStdString();
            ExpectCentimos(f.factura.Importe, 12.10, "factura"); // 10,00 net and 2,10 VAT
        } else {
            ReglasGuardarTicket comoFactura = reglas;
            comoFactura.LimiteFactura = true;
            comoFactura.ImporteMinimoFactura = 10;
            comoFactura.PermisoModificar = true;
            const ResultadoGuardarTicket r = GuardarTicket(empresa->bd(), recuperado(c.numero, 12.10), comoFactura, tbai);
            ASSERT_TRUE(r.guardado());
            ASSERT_EQ(r.camino, CaminoTicket::Factura);
        }
        EXPECT_EQ(valor(QStringLiteral("SELECT Count(*) FROM [Tickets en Facturas de Venta] WHERE [Numero Ticket]=? "
                                       "AND [Numero Factura]<>0"),
                        {c.numero})
                      .toInt(),
                  1);
        ExpectMismasCifras(cifrasHistoriales(false), antes);
    }
}

} // namespace
