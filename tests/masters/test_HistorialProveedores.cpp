// A supplier's history: the statistics with the balance and the first and
// last invoice, the months, and the documents with their running balance,
// on two company files with notes, a rectifying invoice, paid and pending
// payments and the other currency. The expected figures are those worked
// out in ApoyoProveedores.h.

#include "ApoyoProveedores.h"

#include "core/Contrasenas.h"
#include "core/ModGlobales.h"
#include "masters/HistorialProveedores.h"
#include "printing/modImportes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

using namespace brv;

namespace {

class HistorialDeProveedores : public pruebas::ConProveedores {
protected:
    void SetUp() override
    {
        ConProveedores::SetUp();
        aj = AjustesImportesEmpresa();
    }
    void TearDown() override
    {
        ModoBActivo = false;
        ConProveedores::TearDown();
    }
    static FiltroHistorial filtro(int codigo = 7, std::optional<QDate> desde = {}, std::optional<QDate> hasta = {})
    {
        FiltroHistorial f;
        f.codigo = codigo;
        f.desde = desde;
        f.hasta = hasta;
        return f;
    }
    static int clase(const char* nombre)
    {
        return int(ClasesDocumentosProveedor().indexOf(QString::fromUtf8(nombre)));
    }
    static void comprobarFilas(const std::vector<double>& r, const std::vector<double>& esperado, const char* caso)
    {
        ASSERT_EQ(r.size(), esperado.size()) << caso;
        for (size_t i = 0; i < r.size(); ++i)
            EXPECT_NEAR(r[i], esperado[i], 1e-9) << caso << " row " << i;
    }
    AjustesImportes aj;
};

double FechaJuliana(int a, int m, int d) { return double(QDate(a, m, d).toJulianDay()); }

// Rows: balance, invoices n/€, paid payments n/€, notes n/€, paid note
// payments n/€, last invoice date/€, first invoice date/€.
TEST_F(HistorialDeProveedores, StatisticsAddEveryCompanyWhateverTheSeriesMode)
{
    segundaEmpresa();
    struct Caso {
        const char* nombre;
        bool otras;
        std::vector<double> esperado;
    };
    // One company: invoices 100 + 50 + 30 + 0 + 10 = 190, note 40,
    // rectifying −20, paid payments 25 + 40 (the pending 60 not), paid note
    // payment 6.655 pts = 40: 190 + 40 − 20 − 65 − 40 = 105. The latest
    // invoice is the one after the current month.
    // Both: invoices 210, notes 52, paid payments 85: 210 + 52 − 20 − 85 − 40 = 117.
    const Caso casos[] = {
        {"SoloLaAbierta", false, {105, 5, 190, 2, 65, 1, 40, 1, 40, FechaJuliana(2024, 4, 2), 10,
                                  FechaJuliana(2024, 1, 10), 100}},
        {"TodasLasEmpresas", true, {117, 6, 210, 3, 85, 2, 52, 1, 40, FechaJuliana(2024, 4, 2), 10,
                                    FechaJuliana(2024, 1, 10), 100}},
    };
    for (bool segundaSerie : {false, true}) {
        ModoBActivo = segundaSerie;
        for (const Caso& c : casos)
            comprobarFilas(CalcularEstadisticasProveedor(aj, EmpresasARecorrer(c.otras), filtro()), c.esperado,
                           c.nombre);
    }
}

TEST_F(HistorialDeProveedores, ThePeriodTakesDocumentsByDateAndPaymentsByDueDateBothEndsIncluded)
{
    struct Caso {
        const char* nombre;
        QDate desde, hasta;
        std::vector<double> esperado;
    };
    const Caso casos[] = {
        // Invoices 1 and 2 stand on the two ends: 150; payment 1 due 10-02
        // (40), note 1 and its payment (40 each); the rectifying invoice of
        // 25-02 is out: 150 + 40 − 40 − 40 = 110.
        {"FacturasEnLosExtremos", QDate(2024, 1, 10), QDate(2024, 2, 20),
         {110, 2, 150, 1, 40, 1, 40, 1, 40, FechaJuliana(2024, 2, 20), 50, FechaJuliana(2024, 1, 10), 100}},
        // February of a leap year: invoices 2 and 3 (the 29th), the
        // rectifying invoice: 80 + 40 − 20 − 40 − 40 = 20.
        {"FebreroBisiesto", QDate(2024, 2, 1), QDate(2024, 2, 29),
         {20, 2, 80, 1, 40, 1, 40, 1, 40, FechaJuliana(2024, 2, 29), 30, FechaJuliana(2024, 2, 20), 50}},
    };
    for (const Caso& c : casos)
        comprobarFilas(CalcularEstadisticasProveedor(aj, EmpresasARecorrer(false), filtro(7, c.desde, c.hasta)),
                       c.esperado, c.nombre);
}

TEST_F(HistorialDeProveedores, AnInvoiceOfAHundredLessWhatWasPaidOnIt)
{
    struct Caso {
        const char* estado;
        double saldo, pagos;
    };
    // Paid, 40 comes off the 100; still pending, nothing does and it is not counted.
    const Caso casos[] = {{"Pagado", 60, 1}, {"Pendiente", 100, 0}};
    dao::Database& bd = empresa->bd();
    Proveedor(bd, 9, QStringLiteral("Tintes Este"));
    Documento(bd, QStringLiteral("Facturas de Compra"), 20, 9, QDate(2024, 3, 1), {{1, 100}});
    for (const Caso& c : casos) {
        bd.Execute(QStringLiteral("DELETE FROM [Pagos a Proveedores] WHERE [Proveedor]=9"));
        Pago(bd, QStringLiteral("Pagos a Proveedores"), 20, 9, QDate(2024, 3, 5), QString::fromUtf8(c.estado), 40);
        const std::vector<double> r = CalcularEstadisticasProveedor(aj, EmpresasARecorrer(false), filtro(9));
        EXPECT_NEAR(r[epSaldo], c.saldo, 1e-9) << c.estado;
        EXPECT_EQ(r[epNumPagos], c.pagos) << c.estado;
        EXPECT_EQ(r[epNumFacturas], 1) << c.estado;
    }
}

TEST_F(HistorialDeProveedores, ASupplierWithoutDocumentsHasZerosNoInvoiceDatesAndOneMonth)
{
    const std::vector<double> r = CalcularEstadisticasProveedor(aj, EmpresasARecorrer(false), filtro(99));
    for (int i : {epSaldo, epNumFacturas, epImporteFacturas, epNumPagos, epNumNotas, epImportePagosNotas})
        EXPECT_EQ(r[size_t(i)], 0) << i;
    for (int i : {epFechaUltimaFactura, epImporteUltimaFactura, epFechaPrimeraFactura, epImportePrimeraFactura})
        EXPECT_TRUE(std::isnan(r[size_t(i)])) << i;
    const AcumuladosHistorial a =
        CalcularAcumuladosHistorial(DescripcionHistorialProveedor(aj), EmpresasARecorrer(false), 99, QDate(2024, 3, 15));
    ASSERT_EQ(a.meses.size(), 1u);
    EXPECT_EQ(a.meses.front(), (MesHistorial{2024, 3}));
    EXPECT_EQ(a.media(), a.suma);
}

TEST_F(HistorialDeProveedores, MonthsRunFromTheFirstInvoiceOrNoteToTheCurrentMonth)
{
    segundaEmpresa();
    struct Caso {
        const char* nombre;
        bool otras;
        MesHistorial primero;
        // Per month: invoices n/€, paid payments n/€, notes n/€, paid note payments n/€.
        std::vector<std::vector<double>> meses;
        std::vector<double> suma;
    };
    const Caso casos[] = {
        // The order of December and the payment due in December open no
        // month; the pending payment of March and the April invoice are in none.
        {"SoloLaAbierta", false, {2024, 1},
         {{1, 100, 0, 0, 0, 0, 0, 0}, {2, 80, 1, 40, 1, 40, 1, 40}, {1, 0, 0, 0, 0, 0, 0, 0}},
         {4, 180, 1, 40, 1, 40, 1, 40}},
        // The other company's note of November opens the months; the
        // payment of December then has its month.
        {"TodasLasEmpresas", true, {2023, 11},
         {{0, 0, 0, 0, 1, 12, 0, 0},
          {0, 0, 1, 25, 0, 0, 0, 0},
          {1, 100, 0, 0, 0, 0, 0, 0},
          {2, 80, 1, 40, 1, 40, 1, 40},
          {2, 20, 1, 20, 0, 0, 0, 0}},
         {5, 200, 3, 85, 2, 52, 1, 40}},
    };
    for (const Caso& c : casos) {
        const AcumuladosHistorial a = CalcularAcumuladosHistorial(DescripcionHistorialProveedor(aj),
                                                                  EmpresasARecorrer(c.otras), 7, QDate(2024, 3, 15));
        ASSERT_EQ(a.meses.size(), c.meses.size()) << c.nombre;
        EXPECT_EQ(a.meses.front(), c.primero) << c.nombre;
        EXPECT_EQ(a.meses.back(), (MesHistorial{2024, 3})) << c.nombre;
        for (size_t m = 0; m < c.meses.size(); ++m)
            for (size_t k = 0; k < c.meses[m].size(); ++k)
                EXPECT_NEAR(a.valores[m][k], c.meses[m][k], 1e-9) << c.nombre << " month " << m << " column " << k;
        const std::vector<double> media = a.media();
        for (size_t k = 0; k < c.suma.size(); ++k) {
            EXPECT_NEAR(a.suma[k], c.suma[k], 1e-9) << c.nombre << " column " << k;
            EXPECT_NEAR(media[k], c.suma[k] / double(c.meses.size()), 1e-9) << c.nombre << " column " << k;
        }
    }
}

TEST_F(HistorialDeProveedores, TheDocumentsBalanceSubtractsEveryPaymentAndOwesNothingOnOrders)
{
    segundaEmpresa();
    const DescripcionHistorial d = DescripcionHistorialProveedor(aj);
    struct Caso {
        const char* nombre;
        const char* clase; // nullptr: every kind
        bool otras;
        size_t filas;
        double cifra;
    };
    const Caso casos[] = {
        // Invoices 190, note 40, rectifying −20, every payment paid or not
        // 25 + 40 + 60, note payment 40; the order and the delivery note
        // are listed only: 45.
        {"TodasLasClases", nullptr, false, 13, 45},
        // The other company adds invoice 20 and note 12 less payment 20.
        {"TodasLasClasesYEmpresas", nullptr, true, 16, 57},
        // One kind: every listed row adds, orders and payments too.
        {"SoloPedidos", "Pedidos a Proveedores", false, 1, 80},
        {"SoloPagos", "Pagos a Proveedores", false, 3, 125},
    };
    for (const Caso& c : casos) {
        const ListaDocumentosHistorial l = CalcularDocumentosHistorial(
            d, EmpresasARecorrer(c.otras), filtro(), c.clase ? clase(c.clase) : -1);
        EXPECT_EQ(l.filas.size(), c.filas) << c.nombre;
        EXPECT_NEAR(l.cifra, c.cifra, 1e-9) << c.nombre;
    }
    // Kind by kind in the chooser's order, each highest number first.
    const ListaDocumentosHistorial todos = CalcularDocumentosHistorial(d, EmpresasARecorrer(false), filtro(), -1);
    const std::vector<std::pair<const char*, int>> orden{
        {"Pedidos a Proveedores", 1}, {"Albaranes de Compra", 1}, {"Facturas de Compra", 5},
        {"Facturas de Compra", 4},    {"Facturas de Compra", 3},  {"Facturas de Compra", 2},
        {"Facturas de Compra", 1},    {"Pagos a Proveedores", 3}, {"Pagos a Proveedores", 2},
        {"Pagos a Proveedores", 1},   {"Notas de Compra", 1},     {"Pagos de Notas de Compra", 1},
        {"Facturas Rectificativas de Compra", 1}};
    ASSERT_EQ(todos.filas.size(), orden.size());
    for (size_t i = 0; i < orden.size(); ++i) {
        EXPECT_EQ(todos.filas[i].documento.clase, clase(orden[i].first)) << i;
        EXPECT_EQ(todos.filas[i].documento.numero, orden[i].second) << i;
    }
    // Invoice 1 (three lines, counted once with 100) and payment 1 (40)
    // selected among every kind: 60.
    const FilaDocumentoHistorial* factura = &todos.filas[6];
    const FilaDocumentoHistorial* pago = &todos.filas[9];
    EXPECT_NEAR(factura->documento.valores[0], 100, 1e-9);
    EXPECT_NEAR(CifraDeFilasHistorial(d, {factura, pago}, true, true), 60, 1e-9);
    // Each opens in its window through the registry.
    EXPECT_EQ(d.clases[size_t(clase("Facturas de Compra"))].ventana, QStringLiteral("frmFacCompras"));
    EXPECT_EQ(d.clases[size_t(clase("Albaranes de Compra"))].ventana, QStringLiteral("frmDocCompras"));
    EXPECT_EQ(d.clases[size_t(clase("Pagos de Notas de Compra"))].ventana, QStringLiteral("frmRecibosPagos"));
    EXPECT_EQ(d.clases[size_t(clase("Facturas Rectificativas de Compra"))].ventana,
              QStringLiteral("frmFacRectificativasCompras"));
}

TEST_F(HistorialDeProveedores, TheThreeTabsOfOneWindowReadEachKindOnce)
{
    const DescripcionHistorial d = DescripcionHistorialProveedor(aj);
    const auto empresas = EmpresasARecorrer(false);
    const std::vector<double> e = CalcularEstadisticasHistorial(d, empresas, filtro());
    EXPECT_NEAR(e[epSaldo], 105, 1e-9);
    // Invoices, payments, notes, their payments and the rectifying invoices.
    EXPECT_EQ(d.leidos->lecturas(), 5);
    // The months take them from what was kept.
    CalcularAcumuladosHistorial(d, empresas, 7, QDate(2024, 3, 15));
    EXPECT_EQ(d.leidos->lecturas(), 5);
    // Every kind: the orders and the delivery notes are read now.
    CalcularDocumentosHistorial(d, empresas, filtro(), -1);
    EXPECT_EQ(d.leidos->lecturas(), 7);
    // A payment stored meanwhile is read, not taken from what was kept.
    Pago(empresa->bd(), QStringLiteral("Pagos a Proveedores"), 4, 7, QDate(2024, 3, 1), QStringLiteral("Pagado"), 5);
    EXPECT_NEAR(CalcularEstadisticasHistorial(d, empresas, filtro())[epSaldo], 100, 1e-9);
}


// Another company's figures are the user's to read only with that company's
// password: asked once in the session, as opening the company asks.
TEST_F(HistorialDeProveedores, AnotherCompanyWithAPasswordIsReadOnlyOnceItsPasswordIsGiven)
{
    segundaEmpresa();
    {
        dao::Database otra = dao::Database::OpenDatabase(QStringLiteral("02.MDB"));
        otra.Execute(QStringLiteral("UPDATE [Datos Empresa] SET [Contraseña]=?"), {CifrarContrasena(QStringLiteral("tinte"))});
        otra.Close();
    }
    struct Caso {
        const char* nombre;
        std::optional<QString> respuesta; // nothing: the question is cancelled
        bool leida;
    };
    // The last case asks nothing: the password was given in the case before.
    const Caso casos[] = {{"Cancelada", std::nullopt, false},
                          {"Equivocada", QStringLiteral("TINTE"), false},
                          {"Correcta", QStringLiteral("tinte"), true},
                          {"YaDadaEnLaSesion", std::nullopt, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        dialogos().reiniciar();
        const bool pregunta = std::string_view(c.nombre) != "YaDadaEnLaSesion";
        if (pregunta) {
            if (c.respuesta)
                dialogos().responderTexto(*c.respuesta);
            else
                dialogos().responder(Respuesta::Cancelar);
        }
        if (c.leida) {
            // The balance of both companies (117), as without a password.
            EXPECT_NEAR(CalcularEstadisticasProveedor(aj, EmpresasARecorrer(true), filtro())[epSaldo], 117, 1e-9);
        } else {
            try {
                CalcularEstadisticasProveedor(aj, EmpresasARecorrer(true), filtro());
                ADD_FAILURE() << "the company was read without its password";
            } catch (const std::exception& e) {
                const QString texto = QString::fromUtf8(e.what());
                EXPECT_TRUE(texto.contains(QStringLiteral("02.MDB")) && texto.contains(QStringLiteral("2 - Segunda")))
                    << e.what();
            }
        }
        ASSERT_EQ(dialogos().preguntas().size(), pregunta ? 1u : 0u);
        if (pregunta)
            EXPECT_TRUE(dialogos().preguntas().front().texto.endsWith(QStringLiteral("\n2 - Segunda")));
    }
}

} // namespace
