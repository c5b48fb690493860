// The snapshot viewer's contents: a snapshot written by the writer and read
// back as the viewer shows it, totals recomputed from its lines.

#include "ApoyoRegistros.h"

#include "compliance/VisorHistoricoLey.h"
#include "compliance/historicoLey.h"
#include "core/ModClaves.h"
#include "printing/modImportes.h"

using namespace brv;
using pruebas::linea;

namespace {

// Saves a document, takes a snapshot of it with guardarHistoricoLey and reads it with
// LeerVisorHistorico, which returns all the viewer shows as ready texts. No window is involved.
// The expected amounts are worked out from the lines, so the tests fix how discounts, VAT and
// surcharge are combined and rounded, and that the total stored in the header is not used.
class VisorHistoricoLeyTest : public pruebas::ConRegistros {
protected:
    // The number 2400012 is fixed, so a test can call this for one document only; the snapshot id
    // links the writing to the reading.
    VisorHistorico escribirYLeer(const QString& clase, const QVariantMap& cabecera,
                                 const std::vector<QVariantMap>& lineas)
    {
        documento(clase, 2400012, cabecera, lineas);
        const qint32 id = guardarHistoricoLey(2400012, clase, AccionHistorico::Creada);
        return LeerVisorHistorico(empresa->bd(), id, AjustesImportesEmpresa());
    }
    // value gives an empty row for an index out of range, so a missing row fails a comparison and
    // does not crash.
    static QStringList fila(const ListaImprimible& l, int i) { return l.filas.value(i).textos; }
};

TEST_F(VisorHistoricoLeyTest, SeveralRatesWithZeroKeepEveryAmountInTheBases)
{
    empresa->insertar("Clientes", {{"Codigo", 7}, {"Razon Social", "Lucía Pérez"}});
    QVariantMap quinta = linea(1, 8, 0, 0, 0, "CEPILLO");
    quinta["Linea"] = 5;
    const VisorHistorico v = escribirYLeer(
        "Albaranes de Venta",
        {{"Cliente", 7}, {"Codigo Postal", 1005}, {"Gastos", 2}, {"Portes", 3}, {"Tipo Portes", "P"}, {"Moneda", 2}},
        {linea(2, 10, 0, 21, 0, "TINTE"), linea(1, 50, 10, 10, 0, "MECHAS"), linea(3, 5, 0, 21, 0, "LACA"), quinta});
    ASSERT_TRUE(v.encontrado);

    EXPECT_EQ(v.lblDocmento, "Albaran");
    EXPECT_EQ(v.bdCampo.value(0), "00012");
    EXPECT_EQ(v.bdCampo.value(4), "7");
    EXPECT_EQ(v.etiNombre.value(4), "Lucía Pérez");
    // The name of a code with no match is replaced by the same text the lists use.
    EXPECT_EQ(v.etiNombre.value(6), kNoExiste);
    // The postal code is stored as the number 1005 and regains its leading zero, five digits in
    // all.
    EXPECT_EQ(v.bdCampo.value(13), "01005");
    EXPECT_EQ(v.bdCampo.value(21), "2,00");
    EXPECT_EQ(v.bdCampo.value(22), "3,00");
    EXPECT_EQ(v.comPortes, 1);

    // Lines in the rows of their numbers; line 4 is missing, its row empty.
    ASSERT_EQ(v.gridArticulos.filas.size(), 5);
    EXPECT_EQ(fila(v.gridArticulos, 0).value(0), "TINTE");
    EXPECT_EQ(fila(v.gridArticulos, 0).value(8), "20,00");
    // 50 less its line discount of 10 %.
    EXPECT_EQ(fila(v.gridArticulos, 1).value(8), "45,00");
    EXPECT_EQ(fila(v.gridArticulos, 1).value(7), "10,00");
    EXPECT_EQ(fila(v.gridArticulos, 2).value(8), "15,00");
    EXPECT_TRUE(fila(v.gridArticulos, 3).isEmpty());
    EXPECT_EQ(fila(v.gridArticulos, 4).value(0), "CEPILLO");
    EXPECT_EQ(fila(v.gridArticulos, 4).value(8), "8,00");
    EXPECT_EQ(v.gridArticulos.titulos().value(9), "IVA");
    EXPECT_EQ(v.gridArticulos.titulos().value(10), "RE");

    // 21 % first (first used), then 10 %, and 0 % in a row of its own.
    ASSERT_EQ(v.gridBases.filas.size(), 3);
    // Lines with the same rate are added first: 20 and 15 make 35, and 21 % of that is 7,35.
    EXPECT_EQ(fila(v.gridBases, 0), QStringList({"35,00", "21", "7,35", "", ""}));
    EXPECT_EQ(fila(v.gridBases, 1), QStringList({"45,00", "10", "4,50", "", ""}));
    // The zero rate keeps its row, so the bases still add up to the net amount: 35 + 45 + 8 = 88.
    EXPECT_EQ(fila(v.gridBases, 2), QStringList({"8,00", "0", "0,00", "", ""}));

    // Gross 93, line discounts 5, net 88; VAT 7,35 + 4,50; total 88 + 11,85 + 2 + 3.
    EXPECT_EQ(v.etiImportes.value(1), "93,00");
    EXPECT_EQ(v.etiImportes.value(2), "5,00");
    EXPECT_EQ(v.etiImportes.value(3), "0,00");
    EXPECT_EQ(v.etiImportes.value(4), "88,00");
    EXPECT_EQ(v.etiImportes.value(5), "88,00");
    EXPECT_EQ(v.etiImportes.value(6), "11,85");
    EXPECT_EQ(v.etiImportes.value(7), "0,00");
    // The expenses and carriage are added after VAT and are taxed at no rate.
    EXPECT_EQ(v.etiImportes.value(8), "104,85");
}

TEST_F(VisorHistoricoLeyTest, PromptPaymentDiscountAndSurchargeBesideItsVatRow)
{
    const VisorHistorico v = escribirYLeer("Facturas de Venta", {{"Descuento PP", 5}, {"Moneda", 2}},
                                           {linea(4, 25, 0, 21, 5.2), linea(1, 40, 0, 10)});
    EXPECT_EQ(v.lblDocmento, "Factura");
    // Bases 100 and 40 less 5 %: 95 and 38; VAT 19,95 and 3,80; surcharge 5,2 % of 95.
    ASSERT_EQ(v.gridBases.filas.size(), 2);
    // The surcharge applies to the same 95 as the 21 % rate, so both share a row.
    EXPECT_EQ(fila(v.gridBases, 0), QStringList({"95,00", "21", "19,95", "5,2", "4,94"}));
    EXPECT_EQ(fila(v.gridBases, 1), QStringList({"38,00", "10", "3,80", "", ""}));
    // 5 % of the 140 gross, taken off before VAT is worked out.
    EXPECT_EQ(v.etiImportes.value(3), "7,00");
    EXPECT_EQ(v.etiImportes.value(4), "133,00");
    EXPECT_EQ(v.etiImportes.value(5), "133,00");
    EXPECT_EQ(v.etiImportes.value(6), "23,75");
    EXPECT_EQ(v.etiImportes.value(7), "4,94");
    // 133 + 23,75 + 4,94.
    EXPECT_EQ(v.etiImportes.value(8), "161,69");
}

TEST_F(VisorHistoricoLeyTest, ASurchargeOfAnotherBaseGetsItsOwnRowAndIsNotCountedTwice)
{
    const VisorHistorico v = escribirYLeer("Facturas ProForma", {{"Moneda", 2}},
                                           {linea(5, 10, 0, 10, 1.4), linea(3, 10, 0, 10)});
    EXPECT_EQ(v.lblDocmento, "Facturas ProForma");
    ASSERT_EQ(v.gridBases.filas.size(), 2);
    // Both lines pay 10 % VAT, on 50 + 30 = 80, but only the first has a surcharge, on 50.
    EXPECT_EQ(fila(v.gridBases, 0), QStringList({"80,00", "10", "8,00", "", ""}));
    // With a base different from the VAT one, the surcharge takes a row with empty VAT cells. That
    // 50 is already in the 80 above.
    EXPECT_EQ(fila(v.gridBases, 1), QStringList({"50,00", "", "", "1,4", "0,70"}));
    EXPECT_EQ(v.etiImportes.value(5), "80,00");
    // 80 + 8 + 0,70; counting the 50 again would raise it.
    EXPECT_EQ(v.etiImportes.value(8), "88,70");
}

TEST_F(VisorHistoricoLeyTest, TheStoredTotalIsNeverShown)
{
    documento("Presupuestos de Venta", 2400012, {{"Moneda", 2}}, {linea(1, 10, 0, 21)});
    const qint32 id = guardarHistoricoLey(2400012, "Presupuestos de Venta", AccionHistorico::Creada);
    // Spoils the stored total after the snapshot is taken; the viewer must still give 10 plus 21
    // %, 12,10.
    empresa->bd().Execute("UPDATE Historico_Cabecera SET TotalDocumento = 999");
    const VisorHistorico v = LeerVisorHistorico(empresa->bd(), id, AjustesImportesEmpresa());
    EXPECT_EQ(v.lblDocmento, "Presupuesto");
    EXPECT_EQ(v.etiImportes.value(8), "12,10");
}

TEST_F(VisorHistoricoLeyTest, AnUnknownSnapshotShowsAnEmptyWindowWithItsTitles)
{
    // No snapshot has been written, so any id is unknown.
    const VisorHistorico v = LeerVisorHistorico(empresa->bd(), 4711, AjustesImportesEmpresa());
    EXPECT_FALSE(v.encontrado);
    EXPECT_TRUE(v.bdCampo.isEmpty());
    EXPECT_TRUE(v.gridArticulos.filas.isEmpty());
    // The columns are set up even without rows, so the empty window keeps its headings.
    EXPECT_EQ(v.gridArticulos.columnas.size(), 11);
    EXPECT_EQ(v.gridBases.titulos(), QStringList({"B. Imponible", "IVA%", "Importe", "RE%", "Importe"}));
}

} // namespace
