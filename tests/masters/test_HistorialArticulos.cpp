// An article's history over two company files: statistics, monthly
// accumulations and document lines, each figure worked out by hand (see
// ApoyoHistorialArticulos.h). Invoiced delivery notes and tickets count
// once, through their invoice; notes always count; fractional quantities
// add exactly; another company's line is never opened as the open one's.

#include "ApoyoHistorialArticulos.h"
#include "core/ModGlobales.h"
#include "masters/HistorialArticulos.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace brv;

namespace {

class HistorialArticulos : public pruebas::ConHistorialArticulos {
protected:
    // Settings written out by hand, so the figures do not depend on what the test company has
    // stored.
    static AjustesImportes aj()
    {
        AjustesImportes a;
        a.MonedaPrincipal = 2;
        a.CambioMonedaSecundaria = 166.386;
        return a;
    }
    // A bound left out puts no limit on that side.
    static FiltroHistorial filtro(std::optional<QDate> desde = {}, std::optional<QDate> hasta = {})
    {
        return {QStringLiteral("TINTE"), desde, hasta};
    }
};

// Dates share one vector of doubles with amounts and units, as Julian day numbers.
double Juliano(int a, int m, int d) { return double(QDate(a, m, d).toJulianDay()); }

struct CasoEstadisticas {
    const char* nombre;
    bool otras;
    FiltroHistorial filtro;
    std::vector<double> esperado; // in list order; NaN for no value
};

} // namespace

TEST_F(HistorialArticulos, EstadisticasSumanCadaEmpresaYCuentanUnaVezLoFacturado)
{
    // Added before the cases run, so the first one also shows that the second company stays out
    // when otras is false.
    segundaEmpresa();
    const double nada = std::nan("");
    // Profit comes first: sales plus sales notes, less purchases and purchase notes, plus the
    // composites' amount. For both companies 106,50 + 8 - 69 - 2 + 12 = 55,50; for February 15 + 8
    // - 0 - 2 + 12 = 33. The last purchase is the latest of the companies read, so 14-03-2024 at 5
    // (20 / 4) replaces 04-01-2024 at 4. February has no purchase, hence no date or price for it.
    const std::vector<CasoEstadisticas> casos = {
        {"la empresa abierta", false, filtro(),
         // profit 88,50 + 8 - 49 - 2 + 12
         {57.50, 9, 88.50, 4, 12, 12.25, 49, 1, 8, 0.5, 2, Juliano(2024, 3, 1), 10, Juliano(2024, 1, 4), 4}},
        {"las dos empresas", true, filtro(),
         // sales + 2 / 18,00 and purchases + 4 / 20,00 from 02; composites from the open one
         {55.50, 11, 106.50, 4, 12, 16.25, 69, 1, 8, 0.5, 2, Juliano(2024, 3, 1), 10, Juliano(2024, 3, 14), 5}},
        {"febrero: el ticket facturado no cuenta, la factura del mismo dia manda", false,
         filtro(QDate(2024, 2, 1), QDate(2024, 2, 29)),
         {33, 1.5, 15, 4, 12, 0, 0, 1, 8, 0.5, 2, Juliano(2024, 2, 29), 10, nada, nada}},
    };
    for (const CasoEstadisticas& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::vector<double> r = CalcularEstadisticasArticulo(aj(), EmpresasARecorrer(c.otras), c.filtro);
        ASSERT_EQ(r.size(), c.esperado.size());
        for (size_t i = 0; i < r.size(); ++i) {
            // NaN is not near anything, itself included, so a missing value needs its own check.
            if (std::isnan(c.esperado[i]))
                EXPECT_TRUE(std::isnan(r[i])) << "fila " << i;
            else
                EXPECT_NEAR(r[i], c.esperado[i], 1e-9) << "fila " << i;
        }
    }
}

TEST_F(HistorialArticulos, UnArticuloSinDocumentosDaCerosYFechasVacias)
{
    const std::vector<double> r =
        CalcularEstadisticasArticulo(aj(), EmpresasARecorrer(false), {QStringLiteral("KIT")});
    // KIT sold 2 units by ticket at 20,00 without VAT.
    EXPECT_NEAR(r[kEstStockVendido], 2, 1e-9);
    EXPECT_NEAR(r[kEstImporteVentas], 40, 1e-9);
    EXPECT_EQ(r[kEstStockCompuestos], 0);
    // A missing date is NaN because zero would be a valid Julian day.
    EXPECT_TRUE(std::isnan(r[kEstFechaUltimaCompra]));
}

TEST_F(HistorialArticulos, AcumuladosPorMesDesdeLaPrimeraVenta)
{
    // Columns: sales units, amount, purchases units, amount, sales notes, purchase notes.
    const AcumuladosHistorial a = CalcularAcumuladosArticulo(aj(), EmpresasARecorrer(false), QStringLiteral("TINTE"),
                                                             QDate(2024, 3, 15));
    // The months run from the first one with figures to the month of the date given, here
    // 15-03-2024. The loops below index by them, so a difference ends the test.
    ASSERT_EQ(a.meses, (std::vector<MesHistorial>{{2024, 1}, {2024, 2}, {2024, 3}}));
    const std::vector<std::vector<double>> esperado = {{6.5, 63.50, 12.25, 49, 0, 0, 0, 0},
                                                       {1.5, 15, 0, 0, 1, 8, 0.5, 2},
                                                       {1, 10, 0, 0, 0, 0, 0, 0}};
    for (size_t m = 0; m < esperado.size(); ++m)
        for (size_t k = 0; k < 8; ++k)
            EXPECT_NEAR(a.valores[m][k], esperado[m][k], 1e-9) << "mes " << m << " columna " << k;
    // The same totals as the open company's statistics, reached month by month: 6,5 + 1,5 + 1 = 9
    // units and 63,50 + 15 + 10 = 88,50.
    const std::vector<double> suma{9, 88.50, 12.25, 49, 1, 8, 0.5, 2};
    for (size_t k = 0; k < 8; ++k) {
        EXPECT_NEAR(a.suma[k], suma[k], 1e-9);
        // The average divides by every month listed, even those without movement: purchases fall
        // in January alone, yet 49 / 3 is expected.
        EXPECT_NEAR(a.media()[k], suma[k] / 3, 1e-9);
    }
}

TEST_F(HistorialArticulos, AcumuladosConOtraEmpresaEmpiezanEnNoviembreYCruzanElAno)
{
    segundaEmpresa();
    const AcumuladosHistorial a = CalcularAcumuladosArticulo(aj(), EmpresasARecorrer(true), QStringLiteral("TINTE"),
                                                             QDate(2024, 3, 15));
    // The second company's sale in November sets the start. December has no movement but keeps its
    // row of zeros and counts in the average, 106,50 / 5.
    ASSERT_EQ(a.meses, (std::vector<MesHistorial>{{2023, 11}, {2023, 12}, {2024, 1}, {2024, 2}, {2024, 3}}));
    EXPECT_NEAR(a.valores[0][1], 18, 1e-9);
    EXPECT_EQ(a.valores[1], std::vector<double>(8, 0.0));
    EXPECT_NEAR(a.valores[4][3], 20, 1e-9);
    EXPECT_NEAR(a.suma[0], 11, 1e-9);
    EXPECT_NEAR(a.media()[1], 106.50 / 5, 1e-9);
}

TEST_F(HistorialArticulos, DocumentosListanTodoYCuentanComprasEnNegativo)
{
    const ListaDocumentosHistorial l = CargarDocumentosArticulo(aj(), EmpresasARecorrer(false), filtro(), -1);
    QStringList filas;
    const QStringList& clases = ClasesDocumentosArticulo();
    for (const FilaDocumentoHistorial& f : l.filas)
        filas << QStringLiteral("%1 %2 %3 %4")
                     .arg(clases[f.documento.clase])
                     .arg(f.documento.numero)
                     .arg(f.documento.valores[kLineaCantidad], 0, 'f', 2)
                     .arg(f.documento.valores[kLineaPrecio], 0, 'f', 2);
    // Kinds follow the order of ClasesDocumentosArticulo, and within each the highest number comes
    // first. Nothing is left out for being invoiced, and the quote is listed too, so the sales
    // here add up to 18 where the statistics count 9, plus 1 of notes.
    EXPECT_EQ(filas, (QStringList{"Tickets de Venta 2 1.00 10.00", "Tickets de Venta 1 0.50 10.00",
                                  "Presupuestos de Venta 1 4.00 10.00", "Albaranes de Venta 2 3.00 10.00",
                                  "Albaranes de Venta 1 2.00 10.00", "Facturas de Venta 4 1.00 10.00", "Facturas de Venta 3 1.00 10.00",
                                  "Facturas de Venta 2 3.00 10.00", "Facturas de Venta 1 1.50 10.00",
                                  "Albaranes de Compra 2 1.00 4.00", "Albaranes de Compra 1 2.25 4.00",
                                  "Facturas de Compra 1 10.00 4.00", "Notas de Venta 1 1.00 8.00", "Notas de Compra 1 0.50 4.00"}));
    // Sales 18 less purchases 13,75.
    EXPECT_NEAR(l.cifra, 4.25, 1e-9);
    EXPECT_EQ(l.filas[8].documento.textos.value(0), QStringLiteral("5 - Lucía"));
    // Supplier 9 has no record, so a set text takes the place of the name and the line is still
    // listed.
    EXPECT_EQ(l.filas[11].documento.textos.value(0), QStringLiteral("9 -  ¡¡ NO EXISTE !! "));
    EXPECT_EQ(l.filas[8].documento.fecha, QDate(2024, 1, 10));

    // A kind is chosen by its position in the list. A name not found gives -1, which would mean
    // every kind, and the size check below would then fail.
    const int compras = int(ClasesDocumentosArticulo().indexOf(QStringLiteral("Facturas de Compra")));
    const ListaDocumentosHistorial una = CargarDocumentosArticulo(aj(), EmpresasARecorrer(false), filtro(), compras);
    ASSERT_EQ(una.filas.size(), 1u);
    // With one kind alone purchases count as positive; the minus sign applies when every kind is
    // listed together.
    EXPECT_NEAR(una.cifra, 10, 1e-9);
    // The selected rows by the same rule: the purchase line alone.
    EXPECT_NEAR(SumarSeleccionDocumentosArticulo({&l.filas[11]}, true), -10, 1e-9);
    EXPECT_NEAR(SumarSeleccionDocumentosArticulo({&l.filas[0], &l.filas[11]}, true), -9, 1e-9);
}

TEST_F(HistorialArticulos, ElPeriodoIncluyeSuUltimoDiaYDejaFueraLasLineasSinCabecera)
{
    // A line whose invoice, 99, has no header and so no date.
    empresa->insertar(QStringLiteral("Lineas Facturas de Venta"),
                      {{QStringLiteral("Numero"), 99}, {QStringLiteral("Linea"), 1},
                       {QStringLiteral("Articulo"), QStringLiteral("TINTE")}, {QStringLiteral("Cantidad"), 1}});
    const int facturas = int(ClasesDocumentosArticulo().indexOf(QStringLiteral("Facturas de Venta")));
    // Without a period the line is listed, 4 + 1 = 5; a period needs the header's date and drops
    // it.
    EXPECT_EQ(CargarDocumentosArticulo(aj(), EmpresasARecorrer(false), filtro(), facturas).filas.size(), 5u);
    const auto l = CargarDocumentosArticulo(aj(), EmpresasARecorrer(false), filtro(QDate(2024, 1, 11), QDate(2024, 2, 29)),
                                            facturas);
    // Invoice 1, of 10-01-2024, falls one day before the start, and invoice 4 is outside too.
    ASSERT_EQ(l.filas.size(), 2u);
    EXPECT_EQ(l.filas[0].documento.numero, 3);
    EXPECT_EQ(l.filas[1].documento.numero, 2);
}

TEST_F(HistorialArticulos, UnaLineaDeOtraEmpresaNoSeAbreComoDeLaAbierta)
{
    segundaEmpresa();
    const DescripcionHistorial d = DescripcionHistorialArticulo(aj());
    const ListaDocumentosHistorial l = CargarDocumentosArticulo(aj(), EmpresasARecorrer(true), filtro(), -1);
    // Counted so that the test cannot pass without having met a row of the other company.
    int ajenas = 0;
    for (const FilaDocumentoHistorial& f : l.filas) {
        if (f.empresa.abierta) {
            EXPECT_EQ(ComoAbrirDocumento(d, &f), AperturaHistorial::Abrir);
            continue;
        }
        ++ajenas;
        EXPECT_EQ(ComoAbrirDocumento(d, &f), AperturaHistorial::OtraEmpresa);
        EXPECT_TRUE(f.empresa.descripcion.startsWith(QStringLiteral("2 - Segunda"))) << f.empresa.descripcion.toStdString();
    }
    EXPECT_EQ(ajenas, 2);
    // 4,25 of the open company, + 2 sold and - 4 bought in the other.
    EXPECT_NEAR(l.cifra, 2.25, 1e-9);
}
