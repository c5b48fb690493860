#pragma once
// The company's number-format settings that every shown value depends on:
// decimal counts by kind of value, the main currency and the exchange rate
// to the other currency, and the separators of numbers.
//
// The values start as the program's defaults; loading a company overwrites
// the decimal counts and the main currency, and the application's start
// reads the separators with CargarSeparadoresRegionales().

#include <QChar>

namespace brv {

struct AjustesFormatoEmpresa {
    int NumDecimalesPesetas = 0;         // currency 1 (kind 1)
    int NumDecimalesEuros = 2;           // currency 2 (kind 2)
    int NumDecimalesCantidades = 2;      // kind 3
    int NumDecimalesDescuento = 2;       // kind 4
    int NumDecimalesTotalDocumento = 2;  // kind 5
    int NumDecimalesCantidadTicket = 0;  // kind 6
    int MonedaPrincipal = 0;             // 1 or 2: which currency is the company's own
    double CambioMonedaSecundaria = 166.386;

    // Inside the program "," marks decimals and "." groups thousands; with
    // Opciones\NoConfiguracionRegional "Si" the user's own locale decides.
    QChar separadorDecimal = QLatin1Char(',');
    QChar separadorMiles = QLatin1Char('.');
};

// The one process-wide set of format settings.
AjustesFormatoEmpresa& AjustesFormato();

// Reads Opciones\NoConfiguracionRegional and sets the separators: the
// program's "," and "." unless it is "Si", then those of the user's locale.
// The system's own settings are never changed.
void CargarSeparadoresRegionales();

// The decimal count that a formatter kind from 1 to 6 asks for; -1 for any
// other kind.
int DecimalesDeTipo(int tipo);

} // namespace brv
