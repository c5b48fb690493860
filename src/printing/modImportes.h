#pragma once
// Named totals and amounts in the company's main currency, as text for
// windows, print formats and exports.

#include "printing/modTotales.h"

namespace brv {

// An amount ready to show: in the main currency, rounded to `decimales`.
// `vacio` when the main currency is neither 1 nor 2 (nothing to show).
struct ImporteMostrado {
    double valor = 0;
    int decimales = 0;
    bool vacio = false;
};

// The total called `nombre` ("Suma Neto", "Total", "Base 21%", "IVA 10%",
// "RE 5,2%"...) of computed totals, converted to the main currency.
ImporteMostrado TotalNombrado(const TotalesDocumento& totales, const QString& nombre,
                              const AjustesImportes& ajustes);

// An amount of the main currency, followed by its value in the other
// currency in brackets when the company shows both.
QString FormatearImporteMonedas(const AjustesImportes& ajustes, double valor);

// The figures of the open company from the shared state: decimals, main
// currency, dual display, rate and tax rates; the currency labels from the
// settings store.
AjustesImportes AjustesImportesEmpresa();
// The same figures without the currency labels, for callers that show no
// label: nothing is read from the settings store.
AjustesImportes AjustesCifrasEmpresa();

// An amount held in `moneda`, converted to the main currency and rounded to
// its decimals (the empty amount when the main currency is neither 1 nor 2).
ImporteMostrado EnMonedaPrincipal(const AjustesImportes& ajustes, double importe, int moneda);
// An amount held in `moneda`, in the main currency (unrounded).
double ImporteAMonedaPrincipal(const AjustesImportes& ajustes, double importe, int moneda);

// Amount text grouped in thousands, through the shared formatter.
QString FormatearImporte(double valor, int decimales);
QString FormatearImporte(const ImporteMostrado& importe);
// The currency names: Opciones\TextoMonedaPrincipal ("Euros" when empty)
// and Opciones\TextoMonedaSecundaria ("Pesetas" when empty); currency 1 is
// the secondary name, any other code the main one.
QString TextoMonedaPrincipal();
QString TextoMonedaSecundaria();
QString TextoDeMoneda(int moneda);
// An amount held in currency `moneda` shown in the other one: currency 1
// divided by the exchange rate with the decimals of currency 2, any other
// multiplied by it with the decimals of currency 1; "" without a rate.
QString ImporteEnOtraMoneda(double importe, int moneda, const AjustesImportes& ajustes);
// The same with the open company's figures.
QString ImporteEnOtraMoneda(double importe, int moneda);

// The two tax names: Opciones\TextoImpuesto1 and 2, "IVA" and "RE" when empty.
QString TextoImpuesto(int numero);

// A rate in its shortest text: 21 → "21", 5.2 → "5,2".
QString TextoTipo(double tipo);

} // namespace brv
