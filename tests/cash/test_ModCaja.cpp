// The rules of the cash desk without a window: the documents that carry a
// till, the closing mark of a movement, the number a new movement is stored
// under, the currency labels and the amount in the other currency.

#include "apoyo/EmpresaPrueba.h"
#include "cash/ModCajas.h"
#include "cash/ModIngresosGastos.h"
#include "core/ModGlobales.h"
#include "platform/settings/Configuracion.h"

#include <gtest/gtest.h>

using namespace brv;

namespace {

// Runs the cash desk functions against rows that each test puts straight into the tables of the
// test company, with no window involved. The currency rate and the two decimal counts are globals
// shared with other code, so the fixture saves them, sets known values and puts the old ones back
// afterwards. The database tests follow one path: insert rows, call the function with
// empresa->bd(), compare its result.
class ReglasCaja : public pruebas::ConEmpresa {
protected:
    void SetUp() override
    {
        // The base runs first here and last in TearDown, so the globals are saved, changed and
        // restored while the base fixture is set up.
        ConEmpresa::SetUp();
        cambio_ = CambioMonedaSecundaria;
        pesetas_ = NumDecimalesPesetas;
        euros_ = NumDecimalesEuros;
        CambioMonedaSecundaria = 166.386;
        NumDecimalesPesetas = 0;
        NumDecimalesEuros = 2;
    }
    void TearDown() override
    {
        CambioMonedaSecundaria = cambio_;
        NumDecimalesPesetas = pesetas_;
        NumDecimalesEuros = euros_;
        ConEmpresa::TearDown();
    }
    // Inserts one income or expense row; clave is the name of the number column, which differs
    // between the two tables. The default Historico of -1 marks a movement that no closing has
    // counted, and a null QVariant leaves the column null.
    void movimiento(const QString& tabla, const QString& clave, int numero, int caja, QVariant historico = -1)
    {
        empresa->insertar(tabla, {{clave, numero}, {QStringLiteral("Caja"), caja}, {QStringLiteral("Importe"), 10.0},
                                  {QStringLiteral("Historico"), historico}});
    }
    double cambio_ = 0;
    int pesetas_ = 0, euros_ = 0;
};

TEST_F(ReglasCaja, DocumentsOfEveryKindCountForTheirTillOnly)
{
    // Till 2 gets two tickets, one receipt, one income and one expense: 2 + 1 + 1 + 1 = 5. Till 1
    // has ticket 3 alone, and till 9 appears in no row, which must give 0 and not an error.
    empresa->insertar(QStringLiteral("Cabecera Tickets de Venta"), {{"Numero", 1}, {"Caja", 2}});
    empresa->insertar(QStringLiteral("Cabecera Tickets de Venta"), {{"Numero", 2}, {"Caja", 2}});
    empresa->insertar(QStringLiteral("Cabecera Tickets de Venta"), {{"Numero", 3}, {"Caja", 1}});
    empresa->insertar(QStringLiteral("Recibos de Clientes"), {{"Numero Recibo", 1}, {"Caja", 2}});
    movimiento(QStringLiteral("Ingresos"), QStringLiteral("Numero Ingreso"), 1, 2);
    movimiento(QStringLiteral("Gastos"), QStringLiteral("Numero Gasto"), 1, 2);
    movimiento(QStringLiteral("Gastos"), QStringLiteral("Numero Gasto"), 2, 3);
    EXPECT_EQ(DocumentosDeCaja(empresa->bd(), 2), 5);
    EXPECT_EQ(DocumentosDeCaja(empresa->bd(), 1), 1);
    EXPECT_EQ(DocumentosDeCaja(empresa->bd(), 9), 0);
}

TEST_F(ReglasCaja, ACompanyWithoutAKindOfDocumentStillCountsTheOthers)
{
    // With the table gone, a query on it cannot succeed, so the count has to pass over that kind
    // and still find the expense of till 4.
    empresa->bd().Execute(QStringLiteral("DROP TABLE [Pagos de Notas de Compra]"));
    movimiento(QStringLiteral("Gastos"), QStringLiteral("Numero Gasto"), 1, 4);
    EXPECT_EQ(DocumentosDeCaja(empresa->bd(), 4), 1);
}

TEST_F(ReglasCaja, TheDeleteWarningNamesHowManyDocuments)
{
    // No documents means no warning text at all. With one document both noun and verb are
    // singular, with twelve both are plural.
    EXPECT_EQ(AvisoCajaConDocumentos(0), QString());
    EXPECT_TRUE(AvisoCajaConDocumentos(1).contains(QStringLiteral("1 documento de caja lleva esta caja")));
    EXPECT_TRUE(AvisoCajaConDocumentos(12).contains(QStringLiteral("12 documentos de caja llevan esta caja")));
}

TEST_F(ReglasCaja, TheKindComesFromTheDocumentName)
{
    EXPECT_EQ(ClaseMovimientoCaja::DeNombre(QStringLiteral("Ingresos"))->clave, QStringLiteral("Numero Ingreso"));
    EXPECT_EQ(ClaseMovimientoCaja::DeNombre(QStringLiteral("Gastos"))->clave, QStringLiteral("Numero Gasto"));
    EXPECT_EQ(ClaseMovimientoCaja::DeNombre(QStringLiteral("Gastos"))->sustantivo, QStringLiteral("gasto"));
    // Customer receipts count as documents of a till, yet they are not a movement kind, so the
    // lookup gives an empty result that callers must test before they dereference it.
    EXPECT_FALSE(ClaseMovimientoCaja::DeNombre(QStringLiteral("Recibos de Clientes")));
}

TEST_F(ReglasCaja, AMovementIsClosedOnceAClosingCountedIt)
{
    const ClaseMovimientoCaja& g = ClaseGastos();
    movimiento(g.tabla, g.clave, 1, 1, -1);
    movimiento(g.tabla, g.clave, 2, 1, 14);
    movimiento(g.tabla, g.clave, 3, 1, QVariant()); // written before the closing mark existed
    // A mark of -1, a null mark and a number that is not in the table all give nullopt, so this
    // result alone does not tell an open movement from a missing one.
    EXPECT_EQ(CierreDeMovimiento(empresa->bd(), g, 1), std::nullopt);
    EXPECT_EQ(CierreDeMovimiento(empresa->bd(), g, 2), 14);
    EXPECT_EQ(CierreDeMovimiento(empresa->bd(), g, 3), std::nullopt);
    EXPECT_EQ(CierreDeMovimiento(empresa->bd(), g, 99), std::nullopt);
    // The text is built from the kind's noun, the movement number and the closing number, here
    // gasto, 2 and 14. An open movement gives an empty text, which means there is no objection.
    EXPECT_EQ(MotivoMovimientoCerrado(empresa->bd(), g, 2, true),
              QStringLiteral("El gasto 2 ya está incluido en el cierre de caja número 14 y no se puede eliminar: el "
                             "histórico de cierres debe seguir cuadrando.\nPara corregirlo, registre otro gasto o un "
                             "movimiento contrario."));
    EXPECT_TRUE(MotivoMovimientoCerrado(empresa->bd(), g, 1, false).isEmpty());
}

TEST_F(ReglasCaja, TheProposedNumberIsTakenAfreshATypedOneIsKept)
{
    const ClaseMovimientoCaja& i = ClaseIngresos();
    // The gap from 3 to 6 shows that the next number is the highest plus one, 7 + 1 = 8, and not
    // the first free one.
    for (int n : {1, 2, 7})
        movimiento(i.tabla, i.clave, n, 1);
    struct Caso {
        const char* nombre;
        QString tecleado, propuesto, esperado;
    };
    // When the typed text equals the proposal, the number is worked out again at the time of
    // storing: 5 and 5 give 8, even though 5 is free in this table. When they differ, as 4 and 8
    // do, the user's 4 stays.
    const Caso casos[] = {
        {"proposal still current", "8", "8", "8"},
        {"proposal used meanwhile", "5", "5", "8"},
        {"typed by the user", "4", "8", "4"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(NumeroMovimientoNuevo(empresa->bd(), i, c.tecleado, c.propuesto), c.esperado);
    }
    // Expenses are numbered apart from income.
    EXPECT_EQ(NumeroMovimientoNuevo(empresa->bd(), ClaseGastos(), "1", "1"), QStringLiteral("1"));
}

TEST_F(ReglasCaja, PrintFormatsOfTheTableInCodeOrder)
{
    EXPECT_TRUE(FormatosImpresion(empresa->bd(), QStringLiteral("Gastos")).isEmpty());
    // Code 3 goes in before code 1 so that insertion order cannot pass for code order, and code 2
    // belongs to Ingresos so that the filter by Fichero shows.
    empresa->insertar(QStringLiteral("Formatos Impresion Documentos"), {{"Codigo", 3}, {"Descripcion", "Vale"}, {"Fichero", "Gastos"}});
    empresa->insertar(QStringLiteral("Formatos Impresion Documentos"), {{"Codigo", 1}, {"Descripcion", "Recibo"}, {"Fichero", "Gastos"}});
    empresa->insertar(QStringLiteral("Formatos Impresion Documentos"), {{"Codigo", 2}, {"Descripcion", "Otro"}, {"Fichero", "Ingresos"}});
    EXPECT_EQ(FormatosImpresion(empresa->bd(), QStringLiteral("Gastos")), QStringList({"1 - Recibo", "3 - Vale"}));
    // A company file from before the print formats has none.
    empresa->bd().Execute(QStringLiteral("DROP TABLE [Formatos Impresion Documentos]"));
    EXPECT_TRUE(FormatosImpresion(empresa->bd(), QStringLiteral("Gastos")).isEmpty());
}

TEST_F(ReglasCaja, CurrencyLabelsFallBackToEurosAndPesetas)
{
    EXPECT_EQ(TextoDeMoneda(1), QStringLiteral("Pesetas"));
    EXPECT_EQ(TextoDeMoneda(2), QStringLiteral("Euros"));
    // Code 0 is neither of the two currencies and takes the euro label.
    EXPECT_EQ(TextoDeMoneda(0), QStringLiteral("Euros"));
    GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("TextoMonedaPrincipal"), QStringLiteral("EUR"));
    EXPECT_EQ(TextoDeMoneda(2), QStringLiteral("EUR"));
    // TearDown in this class restores only the three globals, so the test clears the label itself.
    // The checks above are EXPECT and not ASSERT, so this line is reached even when one of them
    // fails.
    GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("TextoMonedaPrincipal"), QString());
}

// 1000 pesetas are 6,01 euros; 10 euros are 1.664 pesetas (166,386 a euro).
TEST_F(ReglasCaja, AnAmountInTheOtherCurrency)
{
    // The second argument is the currency the amount is in, and the result takes the decimals of
    // the other one. A negative amount keeps its sign: -12,5 × 166,386 = -2079,825, which without
    // decimals is -2.080.
    EXPECT_EQ(ImporteEnOtraMoneda(1000, 1), QStringLiteral("6,01"));
    EXPECT_EQ(ImporteEnOtraMoneda(10, 2), QStringLiteral("1.664"));
    EXPECT_EQ(ImporteEnOtraMoneda(-12.5, 2), QStringLiteral("-2.080"));
}

} // namespace
