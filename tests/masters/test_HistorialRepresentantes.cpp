// A sales agent's history over two company files: the statistics with the
// commission balance and the newest invoice, the months from the first
// invoice, and the invoices, notes and payments behind them with the
// running balance; the index through which an older company reads an
// agent's documents, and the counts told before an agent is deleted. Every
// figure is worked out in ApoyoRepresentantes.h.

#include "ApoyoRepresentantes.h"

#include "apoyo/PlanConsulta.h"
#include "core/ModGlobales.h"
#include "masters/HistorialRepresentantes.h"
#include "masters/modRepresentantes.h"
#include "printing/modImportes.h"
#include "schema/Pasos.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace brv;

namespace {

class HistorialDeRepresentantes : public pruebas::ConRepresentantes {
protected:
    void SetUp() override
    {
        ConRepresentantes::SetUp();
        aj = AjustesImportesEmpresa();
    }
    static FiltroHistorial filtro(int representante, std::optional<QDate> desde = {}, std::optional<QDate> hasta = {})
    {
        FiltroHistorial f;
        f.codigo = representante;
        f.desde = desde;
        f.hasta = hasta;
        return f;
    }
    static void Igual(const std::vector<double>& r, const std::vector<double>& esperado)
    {
        ASSERT_EQ(r.size(), esperado.size());
        for (size_t i = 0; i < r.size(); ++i)
            if (std::isnan(esperado[i]))
                EXPECT_TRUE(std::isnan(r[i])) << "fila " << i << ": " << r[i];
            else
                EXPECT_NEAR(r[i], esperado[i], 1e-9) << "fila " << i;
    }
    AjustesImportes aj;
};

double Dia(int a, int m, int d)
{
    return double(QDate(a, m, d).toJulianDay());
}

TEST_F(HistorialDeRepresentantes, TheStatisticsGiveTheBalanceTheCountsTheSumsAndTheNewestInvoice)
{
    segundaEmpresa();
    const double nada = std::nan("");
    struct Caso {
        const char* nombre;
        bool otras;
        bool modoB;
        FiltroHistorial filtro;
        // Balance; invoices: count, totals, commissions; paid payments: count,
        // amount; notes: count, totals, commissions; newest invoice: day, total, commission.
        std::vector<double> esperado;
    };
    const Caso casos[] = {
        // 10 + 5 earned less the 8 paid.
        {"dos facturas y un pago", false, true, filtro(3), {7, 2, 150, 15, 1, 8, 0, 0, 0, Dia(2024, 1, 10), 50, 5}},
        // + 02.MDB's invoice of 70 (7) and payment of 2: 22 − 10. Its invoice
        // is of the same day as 01.MDB's newest: the first file's stays.
        {"las dos empresas", true, true, filtro(3), {12, 3, 220, 22, 2, 10, 0, 0, 0, Dia(2024, 1, 10), 50, 5}},
        // Invoice 3 earns 10 % of its base of 100, not of its total of 121;
        // the pending payment of 6 counts nowhere; 500 pts are 3,01 €: the
        // balance is 10 + 5 + 8 − 3,01.
        {"comision sobre la base", false, true, filtro(5),
         {19.99, 2, 171, 15, 1, 3.01, 1, 40, 8, Dia(2024, 2, 20), 50, 5}},
        // The sales notes count whatever the second-series mode says.
        {"notas con el modo B apagado", false, false, filtro(5),
         {19.99, 2, 171, 15, 1, 3.01, 1, 40, 8, Dia(2024, 2, 20), 50, 5}},
        // One day: invoice 3 (at 10:30) and the note by their date, payment 3
        // by its due date; invoice 4 and the payment due on 15-02 are out.
        {"un dia", false, true, filtro(5, QDate(2024, 2, 1), QDate(2024, 2, 1)),
         {14.99, 1, 121, 10, 1, 3.01, 1, 40, 8, Dia(2024, 2, 1), 121, 10}},
        {"sin documentos", true, true, filtro(4), {0, 0, 0, 0, 0, 0, 0, 0, 0, nada, nada, nada}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ModoBActivo = c.modoB;
        Igual(CalcularEstadisticasRepresentante(aj, EmpresasARecorrer(c.otras), c.filtro), c.esperado);
    }
}

TEST_F(HistorialDeRepresentantes, TheMonthsStartAtTheFirstInvoiceOrNoteAndCountOnlyPaidPayments)
{
    segundaEmpresa();
    // Columns: invoices (count, totals, commissions), paid payments (count,
    // amount), notes (count, totals, commissions).
    struct Caso {
        const char* nombre;
        int representante;
        bool otras;
        std::vector<MesHistorial> meses;
        std::vector<std::vector<double>> valores;
        std::vector<double> suma;
    };
    const std::vector<double> cero(8, 0.0);
    const Caso casos[] = {
        // From November of last year, through December and January, to March.
        {"desde noviembre", 3, false, {{2023, 11}, {2023, 12}, {2024, 1}, {2024, 2}, {2024, 3}},
         {{1, 100, 10, 0, 0, 0, 0, 0}, cero, {1, 50, 5, 1, 8, 0, 0, 0}, cero, cero},
         {2, 150, 15, 1, 8, 0, 0, 0}},
        {"las dos empresas", 3, true, {{2023, 11}, {2023, 12}, {2024, 1}, {2024, 2}, {2024, 3}},
         {{1, 100, 10, 0, 0, 0, 0, 0}, cero, {2, 120, 12, 2, 10, 0, 0, 0}, cero, cero},
         {3, 220, 22, 2, 10, 0, 0, 0}},
        // The pending payment due in February is in no month.
        {"febrero", 5, false, {{2024, 2}, {2024, 3}}, {{2, 171, 15, 1, 3.01, 1, 40, 8}, cero},
         {2, 171, 15, 1, 3.01, 1, 40, 8}},
        // Nothing: the current month alone.
        {"sin documentos", 4, true, {{2024, 3}}, {cero}, cero},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const AcumuladosHistorial a =
            CalcularAcumuladosRepresentante(aj, EmpresasARecorrer(c.otras), c.representante, QDate(2024, 3, 15));
        ASSERT_EQ(a.meses, c.meses);
        for (size_t m = 0; m < c.valores.size(); ++m)
            for (size_t k = 0; k < 8; ++k)
                EXPECT_NEAR(a.valores[m][k], c.valores[m][k], 1e-9) << "mes " << m << " columna " << k;
        for (size_t k = 0; k < 8; ++k) {
            EXPECT_NEAR(a.suma[k], c.suma[k], 1e-9) << k;
            EXPECT_NEAR(a.media()[k], c.suma[k] / double(c.meses.size()), 1e-9) << k;
        }
    }
    // Each kind charts its amount column.
    const DescripcionHistorial d = DescripcionHistorialRepresentante(aj);
    ASSERT_EQ(d.series.size(), 3u);
    const char* columnas[] = {"Importe Facturas", "Importe Pagos", "Importe Notas de Venta"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(d.series[i].nombre, ClasesDocumentosRepresentante()[qsizetype(i)]);
        EXPECT_EQ(d.acumulados[size_t(d.series[i].columna)].titulo, QString::fromUtf8(columnas[i]));
    }
}

TEST_F(HistorialDeRepresentantes, TheDocumentsGiveEachCommissionAndTotalAndTheBalanceOfCommissionsLessPayments)
{
    struct Fila {
        int clase;
        int numero;
        double importe, total, porcentaje;
    };
    const double nada = std::nan("");
    struct Caso {
        const char* nombre;
        FiltroHistorial filtro;
        int clase;
        std::vector<Fila> filas;
        double cifra;
    };
    const Caso casos[] = {
        // Invoices highest number first, then the payment: 10, 5 and 8, a balance of 7.
        {"todos", filtro(3), -1, {{0, 2, 5, 50, 10}, {0, 1, 10, 100, 10}, {1, 1, 8, 8, nada}}, 7},
        {"facturas", filtro(3), 0, {{0, 2, 5, 50, 10}, {0, 1, 10, 100, 10}}, 15},
        {"pagos", filtro(3), 1, {{1, 1, 8, 8, nada}}, 8},
        // Every payment is listed, the pending one too, and the notes after
        // them: 5 + 10 − 3,01 − 6 + 8.
        {"pagos pendientes y notas", filtro(5), -1,
         {{0, 4, 5, 50, 10}, {0, 3, 10, 121, 10}, {1, 3, 3.01, 3.01, nada}, {1, 2, 6, 6, nada}, {2, 1, 8, 40, 20}},
         13.99},
        // Documents by their date, payments by their due date.
        {"un dia", filtro(5, QDate(2024, 2, 1), QDate(2024, 2, 1)), -1,
         {{0, 3, 10, 121, 10}, {1, 3, 3.01, 3.01, nada}, {2, 1, 8, 40, 20}}, 14.99},
        {"sin documentos", filtro(4), -1, {}, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const ListaDocumentosHistorial l = CargarDocumentosRepresentante(aj, EmpresasARecorrer(false), c.filtro, c.clase);
        ASSERT_EQ(l.filas.size(), c.filas.size());
        for (size_t i = 0; i < c.filas.size(); ++i) {
            SCOPED_TRACE(i);
            const DocumentoHistorial& doc = l.filas[i].documento;
            EXPECT_EQ(doc.clase, c.filas[i].clase);
            EXPECT_EQ(doc.numero, c.filas[i].numero);
            EXPECT_NEAR(doc.valores[vrImporte], c.filas[i].importe, 1e-9);
            EXPECT_NEAR(doc.valores[vrTotal], c.filas[i].total, 1e-9);
            if (std::isnan(c.filas[i].porcentaje))
                EXPECT_TRUE(std::isnan(doc.valores[vrPorcentaje]));
            else
                EXPECT_NEAR(doc.valores[vrPorcentaje], c.filas[i].porcentaje, 1e-9);
        }
        EXPECT_NEAR(l.cifra, c.cifra, 1e-9);
    }

    // Invoice 1 (10) and the payment (8) selected: their difference under
    // every kind, their sum under one.
    const DescripcionHistorial d = DescripcionHistorialRepresentante(aj);
    const ListaDocumentosHistorial l = CalcularDocumentosHistorial(d, EmpresasARecorrer(false), filtro(3), -1);
    EXPECT_NEAR(CifraDeFilasHistorial(d, {&l.filas[1], &l.filas[2]}, true, true), 2, 1e-9);
    EXPECT_NEAR(CifraDeFilasHistorial(d, {&l.filas[1], &l.filas[2]}, false, true), 18, 1e-9);
    // Invoices and notes open in the sales invoice window, payments in the receipts and payments window.
    EXPECT_EQ(d.clases[0].ventana, QStringLiteral("frmFacVentas"));
    EXPECT_EQ(d.clases[1].ventana, QStringLiteral("frmRecibosPagos"));
    EXPECT_EQ(d.clases[2].ventana, QStringLiteral("frmFacVentas"));
}

TEST_F(HistorialDeRepresentantes, WithTheOtherCompaniesEachRowKeepsItsCompanyAndAnotherCompanysRowDoesNotOpenHere)
{
    segundaEmpresa();
    const DescripcionHistorial d = DescripcionHistorialRepresentante(aj);
    const ListaDocumentosHistorial l = CalcularDocumentosHistorial(d, EmpresasARecorrer(true), filtro(3), -1);
    // 01.MDB's rows first, then 02.MDB's; 10 + 5 + 7 earned less 8 + 2 paid.
    ASSERT_EQ(l.filas.size(), 5u);
    EXPECT_NEAR(l.cifra, 12, 1e-9);
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const bool abierta = i < 3;
        EXPECT_EQ(l.filas[i].empresa.abierta, abierta);
        EXPECT_TRUE(l.filas[i].empresa.descripcion.startsWith(abierta ? QStringLiteral("1 - Primera")
                                                                      : QStringLiteral("2 - Segunda")))
            << l.filas[i].empresa.descripcion.toStdString();
        EXPECT_EQ(ComoAbrirDocumento(d, &l.filas[i]), abierta ? AperturaHistorial::Abrir : AperturaHistorial::OtraEmpresa);
    }
    // 02.MDB's invoice 1 is never taken for the open company's invoice 1.
    EXPECT_TRUE(AvisoOtraEmpresa(l.filas[3]).contains(QStringLiteral("2 - Segunda")));
}

TEST_F(HistorialDeRepresentantes, AnUnreadableCompanyFileStopsTheFiguresNamingIt)
{
    segundaEmpresa();
    pruebas::RenombrarTabla(empresa->ruta(QStringLiteral("02.MDB")), QStringLiteral("Cabecera Facturas de Venta"),
                            QStringLiteral("Otra"));
    try {
        CalcularEstadisticasRepresentante(aj, EmpresasARecorrer(true), filtro(3));
        ADD_FAILURE() << "the walk went on without 02.MDB";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("02.MDB"))) << e.what();
    }
}

TEST_F(HistorialDeRepresentantes, AnOlderCompanyGetsTheAgentIndexesAndTheAgentsDocumentsAreReadThroughThem)
{
    dao::Database& bd = empresa->bd();
    bd.Execute(QStringLiteral("DROP INDEX [CFAV_REP] ON [Cabecera Facturas de Venta]"));
    bd.Execute(QStringLiteral("DROP INDEX [CNV_REP] ON [Cabecera Notas de Venta]"));
    ASSERT_TRUE(indicesRepresentantes());
    auto indice = [&bd](const QString& tabla, const QString& nombre) {
        for (const dao::Index& x : bd.TableDefinition(tabla).Indexes)
            if (x.Name == nombre)
                return x.Fields;
        return QStringList();
    };
    const QStringList campos{QStringLiteral("Representante"), QStringLiteral("Numero")};
    EXPECT_EQ(indice(QStringLiteral("Cabecera Facturas de Venta"), QStringLiteral("CFAV_REP")), campos);
    EXPECT_EQ(indice(QStringLiteral("Cabecera Notas de Venta"), QStringLiteral("CNV_REP")), campos);
    EXPECT_TRUE(indicesRepresentantes()); // recorded: the second time nothing runs

    // The agent's headers in number order come from the index, unsorted.
    const QString plan = pruebas::PlanDeConsulta(
        empresa->ruta(QStringLiteral("01.MDB")),
        QStringLiteral("SELECT M.Numero FROM [Cabecera Facturas de Venta] AS M WHERE M.Representante=5 ORDER BY M.Numero"));
    EXPECT_TRUE(plan.contains(QStringLiteral("CFAV_REP (Representante=?)"))) << plan.toStdString();
    EXPECT_FALSE(plan.contains(QStringLiteral("TEMP B-TREE"))) << plan.toStdString();
    Igual(CalcularEstadisticasRepresentante(aj, EmpresasARecorrer(false), filtro(5)),
          {19.99, 2, 171, 15, 1, 3.01, 1, 40, 8, Dia(2024, 2, 20), 50, 5});
}

TEST_F(HistorialDeRepresentantes, DeletingAnAgentTellsWhatCarriesItsCode)
{
    empresa->insertar(QStringLiteral("Clientes"), {{"Codigo", 7}, {"Razon Social", "Ana"}, {"Representante", 5}});
    empresa->insertar(QStringLiteral("Cabecera Albaranes de Venta"), {{"Numero", 9}, {"Representante", 5}});
    struct Caso {
        const char* nombre;
        int representante;
        std::vector<std::pair<QString, qint64>> usos;
    };
    const Caso casos[] = {
        {"cliente, documentos y pagos", 5,
         {{"Clientes", 1}, {"Albaranes de Venta", 1}, {"Facturas de Venta", 2}, {"Notas de Venta", 1},
          {"Pagos a Representantes", 2}}},
        {"nada", 4, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const auto usos = UsosDelRepresentante(empresa->bd(), c.representante);
        EXPECT_EQ(usos, c.usos);
        const QString aviso = AvisoUsosRepresentante(usos);
        EXPECT_EQ(aviso.isEmpty(), c.usos.empty());
        for (const auto& [nombre, n] : c.usos)
            EXPECT_TRUE(aviso.contains(QStringLiteral("%1: %2").arg(nombre).arg(n))) << aviso.toStdString();
    }
}

} // namespace
