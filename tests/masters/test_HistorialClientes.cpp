// A customer's history: the statistics with the balance and the first and
// last invoice, the months, and the documents with their running balance,
// on two company files with notes, receipts and the other currency. The
// expected figures are those worked out in ApoyoClientes.h.

#include "ApoyoClientes.h"

#include "masters/HistorialClientes.h"
#include "masters/modClientes.h"
#include "printing/modImportes.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace brv;

namespace {

class HistorialDeClientes : public pruebas::ConClientes {
protected:
    void SetUp() override
    {
        ConClientes::SetUp();
        aj = AjustesImportesEmpresa(); // the company's figures, once they are set
    }
    FiltroHistorial filtro(std::optional<QDate> desde = {}, std::optional<QDate> hasta = {}) const
    {
        FiltroHistorial f;
        f.codigo = 7;
        f.desde = desde;
        f.hasta = hasta;
        return f;
    }
    AjustesImportes aj;
};

double FechaJuliana(int a, int m, int d) { return double(QDate(a, m, d).toJulianDay()); }

TEST_F(HistorialDeClientes, StatisticsAddEveryCompanyAndTheBalanceSubtractsWhatWasPaid)
{
    segundaEmpresa();
    struct Caso {
        const char* nombre;
        bool otras;
        std::vector<double> esperado;
    };
    // One company: invoices 150, paid receipt 100, note 40, paid note
    // payment 40, tickets 100 of which 50 paid (30 of the 50 handed, 10, none,
    // 10 € handed in pesetas): 40 + 150 + 100 − 100 − 40 − 50 = 100.
    // Both: invoices 170, tickets 112, paid 62: balance 120; the latest
    // invoice is the other company's of 01-03-2024.
    const Caso casos[] = {
        {"SoloLaAbierta", false, {100, 2, 150, 1, 100, 1, 40, 1, 40, 4, 100, 50, FechaJuliana(2024, 2, 20), 50,
                                  FechaJuliana(2024, 1, 10), 100}},
        {"TodasLasEmpresas", true, {120, 3, 170, 1, 100, 1, 40, 1, 40, 5, 112, 62, FechaJuliana(2024, 3, 1), 20,
                                    FechaJuliana(2024, 1, 10), 100}},
    };
    for (const Caso& c : casos) {
        const std::vector<double> r = CalcularEstadisticasCliente(aj, EmpresasARecorrer(c.otras), filtro());
        ASSERT_EQ(r.size(), c.esperado.size()) << c.nombre;
        for (size_t i = 0; i < r.size(); ++i)
            EXPECT_NEAR(r[i], c.esperado[i], 1e-9) << c.nombre << " row " << i;
    }
}

// A ticket an invoice took, or one that cancels another, leaves the
// ticket figures and the balance; a ticket a closing took (linked to no
// invoice) stays, even with a cancelling text. The open company's tickets
// 1-4: 100 in all, 50 paid, owing 50 (balance 100, as above).
TEST_F(HistorialDeClientes, TicketsAnInvoiceTookOrThatCancelAnotherLeaveTheTicketFigures)
{
    dao::Database& bd = empresa->bd();
    struct Caso {
        const char* nombre;
        int ticket;
        int factura; // its link (-1: none)
        const char* documento;
        double saldo, tickets, importe, cobrado;
    };
    const Caso casos[] = {
        // Ticket 1 (30, paid) as a closing takes it.
        {"TomadoPorUnCierre", 1, 0, "", 100, 4, 100, 50},
        // Ticket 2 (30, 10 paid, owes 20) invoiced by invoice 2.
        {"TomadoPorUnaFactura", 2, 2, "", 80, 3, 70, 40},
        // Ticket 3 (30, owes 30) cancels ticket 1.
        {"AnulaOtroTicket", 3, -1, "Anula el ticket nº 1", 70, 3, 70, 50},
        {"ConTextoDeAnulacionPeroTomadoPorUnCierre", 3, 0, "Anula el ticket nº 1", 100, 4, 100, 50},
    };
    for (const Caso& c : casos) {
        bd.Execute(QStringLiteral("UPDATE [Cabecera Tickets de Venta] SET [Facturado]=True, [Documento]=? WHERE [Numero]=?"),
                   {QString::fromUtf8(c.documento), c.ticket});
        if (c.factura >= 0)
            bd.Execute(QStringLiteral("INSERT INTO [Tickets en Facturas de Venta] ([Numero Factura], [Numero Ticket]) "
                                      "VALUES (?, ?)"),
                       {c.factura, c.ticket});
        const std::vector<double> r = CalcularEstadisticasCliente(aj, EmpresasARecorrer(false), filtro());
        ASSERT_EQ(r.size(), 16u) << c.nombre;
        EXPECT_NEAR(r[0], c.saldo, 1e-9) << c.nombre;
        EXPECT_NEAR(r[9], c.tickets, 1e-9) << c.nombre;
        EXPECT_NEAR(r[10], c.importe, 1e-9) << c.nombre;
        EXPECT_NEAR(r[11], c.cobrado, 1e-9) << c.nombre;
        bd.Execute(QStringLiteral("UPDATE [Cabecera Tickets de Venta] SET [Facturado]=False, [Documento]=Null"));
        bd.Execute(QStringLiteral("DELETE FROM [Tickets en Facturas de Venta]"));
    }
}

TEST_F(HistorialDeClientes, ThePeriodTakesDocumentsByDateAndInstalmentsByDueDate)
{
    // February: invoice 2 (50), note 1 (40), receipt 1 due 10-02 (100 paid),
    // note payment due 05-02 (40 paid), no ticket: 40 + 50 − 100 − 40 = −50.
    const std::vector<double> r =
        CalcularEstadisticasCliente(aj, EmpresasARecorrer(false), filtro(QDate(2024, 2, 1), QDate(2024, 2, 29)));
    EXPECT_NEAR(r[ecSaldo], -50, 1e-9);
    EXPECT_EQ(r[ecNumFacturas], 1);
    EXPECT_EQ(r[ecNumTickets], 0);
    EXPECT_EQ(r[ecFechaUltimaFactura], FechaJuliana(2024, 2, 20));
    EXPECT_EQ(r[ecFechaPrimeraFactura], FechaJuliana(2024, 2, 20));
}

TEST_F(HistorialDeClientes, InvoicesOfTheSameDayGiveTheHighestNumberAsFirstAndLast)
{
    // Customer 8 gets invoices on one day; whatever order they were numbered
    // in, the highest number's amount is both the first and the last.
    struct Caso {
        const char* nombre;
        std::vector<std::pair<int, double>> facturas; // number, amount
        double esperado;
    };
    const Caso casos[] = {
        {"LaMayorEsLaMasCara", {{10, 15}, {11, 35}}, 35},
        {"LaMayorEsLaMasBarata", {{12, 35}, {13, 15}}, 15},
        {"TresElMismoDia", {{20, 5}, {22, 8}, {21, 13}}, 8},
    };
    for (const Caso& c : casos) {
        dao::Database& bd = empresa->bd();
        bd.Execute(QStringLiteral("DELETE FROM [Lineas Facturas de Venta] WHERE [Numero]>=10"));
        bd.Execute(QStringLiteral("DELETE FROM [Cabecera Facturas de Venta] WHERE [Numero]>=10"));
        for (const auto& [numero, importe] : c.facturas)
            Documento(bd, QStringLiteral("Facturas de Venta"), numero, 8, QDate(2024, 2, 1), 1, importe);
        FiltroHistorial f = filtro();
        f.codigo = 8;
        // Read as they come, and through a window's description: read and
        // kept (highest number first), then taken from what it kept.
        const DescripcionHistorial d = DescripcionHistorialCliente(aj);
        const std::pair<const char*, std::vector<double>> vias[] = {
            {"read", CalcularEstadisticasCliente(aj, EmpresasARecorrer(false), f)},
            {"window, read", CalcularEstadisticasHistorial(d, EmpresasARecorrer(false), f)},
            {"window, kept", CalcularEstadisticasHistorial(d, EmpresasARecorrer(false), f)},
        };
        // Invoices, receipts, notes, note payments, tickets and rectifying
        // invoices, each read once.
        EXPECT_EQ(d.leidos->lecturas(), 6);
        for (const auto& [via, r] : vias) {
            EXPECT_EQ(r[ecFechaUltimaFactura], FechaJuliana(2024, 2, 1)) << c.nombre << ", " << via;
            EXPECT_EQ(r[ecFechaPrimeraFactura], FechaJuliana(2024, 2, 1)) << c.nombre << ", " << via;
            EXPECT_NEAR(r[ecImporteUltimaFactura], c.esperado, 1e-9) << c.nombre << ", " << via;
            EXPECT_NEAR(r[ecImportePrimeraFactura], c.esperado, 1e-9) << c.nombre << ", " << via;
        }
    }
}

TEST_F(HistorialDeClientes, ACustomerWithoutDocumentsHasZerosAndNoInvoiceDates)
{
    FiltroHistorial f = filtro();
    f.codigo = 8; // only a ticket of 99,00 fully paid
    const std::vector<double> r = CalcularEstadisticasCliente(aj, EmpresasARecorrer(false), f);
    EXPECT_EQ(r[ecSaldo], 0);
    EXPECT_EQ(r[ecNumTickets], 1);
    EXPECT_TRUE(std::isnan(r[ecFechaUltimaFactura]));
    EXPECT_TRUE(std::isnan(r[ecImportePrimeraFactura]));
}

TEST_F(HistorialDeClientes, MonthsCountPaidInstalmentsByDueDateFromTheFirstDocument)
{
    const DescripcionHistorial d = DescripcionHistorialCliente(aj);
    const AcumuladosHistorial a = CalcularAcumuladosHistorial(d, EmpresasARecorrer(false), 7, QDate(2024, 3, 15));
    // December (ticket 1) to March.
    ASSERT_EQ(a.meses.size(), 4u);
    EXPECT_EQ(a.meses.front(), (MesHistorial{2023, 12}));
    // Columns: invoices n/€, receipts n/€, notes n/€, note payments n/€, tickets n/€, paid on tickets.
    const std::vector<std::vector<double>> esperado{
        {0, 0, 0, 0, 0, 0, 0, 0, 1, 30, 30},
        {1, 100, 0, 0, 0, 0, 0, 0, 1, 30, 10},
        {1, 50, 1, 100, 1, 40, 1, 40, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0, 0, 2, 40, 10}, // the pending receipt due in March is not counted
    };
    for (size_t m = 0; m < esperado.size(); ++m)
        for (size_t c = 0; c < esperado[m].size(); ++c)
            EXPECT_NEAR(a.valores[m][c], esperado[m][c], 1e-9) << "month " << m << " column " << c;
    const std::vector<double> suma{2, 150, 1, 100, 1, 40, 1, 40, 4, 100, 50};
    for (size_t c = 0; c < suma.size(); ++c)
        EXPECT_NEAR(a.suma[c], suma[c], 1e-9) << c;
}

TEST_F(HistorialDeClientes, TheDocumentsBalanceCountsWhatIsOwedOnTicketsAndEveryInstalment)
{
    const DescripcionHistorial d = DescripcionHistorialCliente(aj);
    const auto clase = [](const char* n) { return int(ClasesDocumentosCliente().indexOf(QString::fromUtf8(n))); };
    // Every kind: owed on tickets 0 + 20 + 30 + 0, invoices 150, note 40,
    // receipts 100 + 50 (paid or not), note payment 40; the quote is listed only.
    const ListaDocumentosHistorial todos = CalcularDocumentosHistorial(d, EmpresasARecorrer(false), filtro(), -1);
    EXPECT_EQ(todos.filas.size(), 11u);
    EXPECT_NEAR(todos.cifra, 50, 1e-9);
    // Tickets alone: the sum is what is still owed on them.
    const ListaDocumentosHistorial tickets =
        CalcularDocumentosHistorial(d, EmpresasARecorrer(false), filtro(), clase("Tickets de Venta"));
    ASSERT_EQ(tickets.filas.size(), 4u);
    EXPECT_NEAR(tickets.cifra, 50, 1e-9);
    // Highest number first; the "Entrega" cell of each ticket.
    const double entregas[] = {10, 0, 10, 30}; // tickets 4, 3, 2, 1
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(tickets.filas[i].documento.valores[vtEntrega], entregas[i], 1e-9) << i;
    // The selected tickets add their whole amounts.
    EXPECT_NEAR(CifraDeFilasHistorial(d, {&tickets.filas[1], &tickets.filas[2]}, false, true), 60, 1e-9);
    // An invoice of 100 and a receipt of 100 selected among every kind: 0.
    const FilaDocumentoHistorial* factura = nullptr;
    const FilaDocumentoHistorial* recibo = nullptr;
    for (const FilaDocumentoHistorial& f : todos.filas) {
        if (f.documento.clase == clase("Facturas de Venta") && f.documento.numero == 1)
            factura = &f;
        if (f.documento.clase == clase("Recibos de Clientes") && f.documento.numero == 1)
            recibo = &f;
    }
    ASSERT_TRUE(factura && recibo);
    EXPECT_NEAR(CifraDeFilasHistorial(d, {factura, recibo}, true, true), 0, 1e-9);
}

TEST_F(HistorialDeClientes, NotesAndTheirPaymentsAreKindsWhateverTheSeriesMode)
{
    const QStringList& c = ClasesDocumentosCliente();
    EXPECT_TRUE(c.contains(QStringLiteral("Notas de Venta")));
    EXPECT_TRUE(c.contains(QStringLiteral("Cobros de Notas de Venta")));
    EXPECT_EQ(c.front(), QStringLiteral("Tickets de Venta"));
}

struct CasoEntrega {
    const char* nombre;
    double total, entrega;
    double celda, cobrado, pendiente;
};

class ReglaDeEntrega : public ::testing::TestWithParam<CasoEntrega> {};

TEST_P(ReglaDeEntrega, ATicketOwesWhatWasNotPaidWhenItWasMade)
{
    const CasoEntrega& c = GetParam();
    const EntregaTicket e = ReglaEntrega(c.total, c.entrega, 2);
    EXPECT_NEAR(e.celda, c.celda, 1e-9);
    EXPECT_NEAR(e.cobrado, c.cobrado, 1e-9);
    EXPECT_NEAR(e.pendiente, c.pendiente, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ReglaDeEntrega,
    ::testing::Values(CasoEntrega{"PagadoConCambio", 30, 50, 30, 30, 0},
                      CasoEntrega{"PagadoEnParte", 30, 10, 10, 10, 20},
                      CasoEntrega{"SinPagar", 30, 0, 0, 0, 30},
                      CasoEntrega{"TicketACeroConEntrega", 0, 5, 5, 5, -5},
                      CasoEntrega{"EntregaConMasDecimales", 30, 10.125, 10.125, 10.13, 19.87}),
    [](const ::testing::TestParamInfo<CasoEntrega>& i) { return std::string(i.param.nombre); });

TEST_F(HistorialDeClientes, AnAmountInTheOtherCurrencyIsRoundedInItsOwnAndConverted)
{
    // 1.000,4 pts round to 1.000 pts (no decimals): 6,01 €; 10,004 € to 10,00 €.
    EXPECT_NEAR(ImporteClienteEnMonedaPrincipal(aj, 1000.4, 1), 6.01, 1e-9);
    EXPECT_NEAR(ImporteClienteEnMonedaPrincipal(aj, 10.004, 2), 10.0, 1e-9);
    EXPECT_EQ(ImporteClienteEnMonedaPrincipal(aj, QVariant(), 2), 0.0);
}

TEST_F(HistorialDeClientes, DeletingWarnsWithTheCountOfTheCustomersDocuments)
{
    const auto docs = DocumentosDelCliente(empresa->bd(), 7);
    qint64 total = 0;
    for (const auto& [clase, n] : docs)
        total += n;
    EXPECT_EQ(total, 11);
    EXPECT_TRUE(AvisoDocumentosCliente(docs).contains(QStringLiteral("11 documento(s)")));
    EXPECT_TRUE(AvisoDocumentosCliente(DocumentosDelCliente(empresa->bd(), 99)).isEmpty());
}

} // namespace
