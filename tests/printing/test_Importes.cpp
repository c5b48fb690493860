// Named totals, conversion to the main currency and amounts in two currencies.

#include "core/AjustesFormato.h"
#include "platform/settings/Configuracion.h"
#include "printing/modImportes.h"

#include <gtest/gtest.h>

using namespace brv;

namespace {

// The base settings of this file's tests, with only the main currency left to the caller: 1 is the
// peseta and 2 the euro. Each call returns a new value, so a test can change decimals or texts
// without touching another's.
AjustesImportes Empresa(int monedaPrincipal)
{
    AjustesImportes a;
    a.MonedaPrincipal = monedaPrincipal;
    a.TiposIVA = {0, 4, 10, 21, 21};
    a.TiposRecargo = {0, 0.5, 1.4, 5.2, 0};
    return a;
}

// Totals of a euro invoice with lines at 10 % and 4 % (+0,5 %), worked by hand.
TotalesDocumento FacturaEuros()
{
    TotalesDocumento t;
    t.existe = true;
    t.moneda_documento = 2;
    // The figures must agree with each other, as the tests ask for them one by one: 110 gross less
    // 10 of line discounts leaves the net 100.
    t.imp_bruto = 110;
    t.imp_dtoslin = 10;
    t.imp_neto = 100;
    t.imp_baseim = 100;
    t.imp_iva = 6.4;
    t.imp_re = 0.1;
    t.imp_total = 106.5;
    t.desglose.iva = {{10, 80, 8}, {4, 20, 0.8}};
    // Surcharge on the 4 % line alone: 0,5 % of its base 20 gives 0,1.
    t.desglose.recargo = {{0.5, 20, 0.1, 0}};
    return t;
}

} // namespace

TEST(TotalNombrado, NombresDeUnaFacturaEnEuros)
{
    const AjustesImportes euros = Empresa(2);
    struct Caso {
        const char* nombre;
        const char* texto;
    };
    // A name that matches nothing gives the document's total: "Suma Trabajos" does, and so does
    // "Base 10 %", whose space before the sign keeps it from matching "Base 10%". A rate of the
    // company without lines gives 0,00 instead.
    const Caso casos[] = {
        {"Suma Bruto", "110,00"}, {"Dtos. Lineales", "10,00"}, {"Suma Neto", "100,00"},
        {"Base Imponible", "100,00"}, {"Importe IVA", "6,40"}, {"Importe RE", "0,10"},
        {"Base 10%", "80,00"}, {"IVA 4%", "0,80"}, {"RE 0,5%", "0,10"},
        {"Base 21%", "0,00"},        // no line at that rate
        {"RE 5,2%", "0,00"},
        {"Total", "106,50"}, {"Total IVA", "106,50"}, {"Suma Trabajos", "106,50"},
        {"Importe Retencion", "106,50"}, {"Base 10 %", "106,50"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(FormatearImporte(TotalNombrado(FacturaEuros(), c.nombre, euros)), c.texto) << c.nombre;
}

TEST(TotalNombrado, DecimalesDelTotalYMonedas)
{
    AjustesImportes euros = Empresa(2);
    // The three decimals reach "Total" only; "Total Destacado" keeps the currency's two.
    euros.NumDecimalesTotalDocumento = 3;
    EXPECT_EQ(FormatearImporte(TotalNombrado(FacturaEuros(), "Total", euros)), "106,500");
    EXPECT_EQ(FormatearImporte(TotalNombrado(FacturaEuros(), "Total Destacado", euros)), "106,50");

    // A peseta company asking a euro document: 10,00 € → 1.663,86 → 1.664 pts.
    TotalesDocumento diez;
    diez.moneda_documento = 2;
    diez.imp_neto = 10;
    EXPECT_EQ(FormatearImporte(TotalNombrado(diez, "Suma Neto", Empresa(1))), "1.664");

    // A euro company asking a peseta document gets it converted and rounded.
    TotalesDocumento pesetas;
    pesetas.moneda_documento = 1;
    // 1664 / 166,386 = 10,0008, shown as 10,00.
    pesetas.imp_total = 1664;
    pesetas.imp_neto = 1664;
    EXPECT_EQ(FormatearImporte(TotalNombrado(pesetas, "Total", Empresa(2))), "10,00");

    // The worked invoice: 37,0166 is shown rounded.
    TotalesDocumento factura;
    factura.moneda_documento = 2;
    factura.imp_total = 37.02;
    factura.imp_iva = 5.5566;
    EXPECT_EQ(FormatearImporte(TotalNombrado(factura, "Importe IVA", Empresa(2))), "5,56");
    EXPECT_EQ(FormatearImporte(TotalNombrado(factura, "Total", Empresa(2))), "37,02");

    // A main currency that is neither gives the empty text.
    EXPECT_EQ(FormatearImporte(TotalNombrado(factura, "Total", Empresa(3))), "");
}

TEST(FormatearImporteMonedas, UnaODosMonedas)
{
    // With MonedaDual off the amount stands alone; turned on, the other currency follows in
    // brackets, converted at 166,386: 1.234,50 € gives 205.403,5, rounded to 205.404.
    AjustesImportes a = Empresa(2);
    EXPECT_EQ(FormatearImporteMonedas(a, 10), "10,00");
    a.MonedaDual = true;
    EXPECT_EQ(FormatearImporteMonedas(a, 10), "10,00 (1.664 pts.)");
    a.TextoMonedaSecundaria = "ptas";
    EXPECT_EQ(FormatearImporteMonedas(a, 1234.5), "1.234,50 (205.404 ptas)");
    // With the peseta as main currency the bracket holds euros, and its label comes from
    // TextoMonedaPrincipal, not from the "ptas" still set above. So the secondary text names the
    // peseta and the principal one the euro, whichever currency comes first; empty texts give
    // "pts." and "euros".
    a.MonedaPrincipal = 1;
    EXPECT_EQ(FormatearImporteMonedas(a, 1664), "1.664 (10,00 euros)");
    a.TextoMonedaPrincipal = "EUR";
    EXPECT_EQ(FormatearImporteMonedas(a, -16638.6), "-16.639 (-100,00 EUR)");
}

TEST(TextoTipo, FormaMasCorta)
{
    // Decimals appear only when the rate has them, after a comma, with no trailing zeros.
    EXPECT_EQ(TextoTipo(21), "21");
    EXPECT_EQ(TextoTipo(5.2), "5,2");
    EXPECT_EQ(TextoTipo(0), "0");
    EXPECT_EQ(TextoTipo(0.5), "0,5");
}

TEST(AjustesImportesEmpresa, TomaLosAjustesCompartidos)
{
    // A reference to the shared settings, so the changes below outlive the test unless the copy in
    // antes is put back. The checks are EXPECT, which go on after a failure, so the last two lines
    // still restore everything.
    AjustesFormatoEmpresa& f = AjustesFormato();
    const AjustesFormatoEmpresa antes = f;
    f.MonedaPrincipal = 1;
    f.NumDecimalesPesetas = 1;
    f.NumDecimalesTotalDocumento = 3;
    GuardarConfiguracion("Opciones", "TextoMonedaSecundaria", "ptas");
    const AjustesImportes a = AjustesImportesEmpresa();
    EXPECT_EQ(a.MonedaPrincipal, 1);
    EXPECT_EQ(a.decimalesMoneda(1), 1);
    EXPECT_EQ(a.NumDecimalesTotalDocumento, 3);
    EXPECT_EQ(a.TextoMonedaSecundaria, "ptas");
    // A text that was not saved is read as empty.
    EXPECT_EQ(a.TextoMonedaPrincipal, "");
    BorrarConfiguracion("Opciones", "TextoMonedaSecundaria");
    f = antes;
}
