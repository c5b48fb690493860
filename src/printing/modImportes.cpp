/*
 * Turns stored document figures into amounts and labels for display. Conversions rest on one rule:
 * the rate counts units of currency 1 per unit of currency 2, so going to currency 1 multiplies
 * and leaving it divides. A named total is found by ValorPorNombre, converted and rounded by
 * EnMonedaPrincipal and written by FormatearImporte, with ImporteMostrado carrying the decimals
 * between the steps. The figures come from the shared company state through AjustesCifrasEmpresa,
 * while currency and tax names are read from the settings store.
 */
#include "printing/modImportes.h"

#include <cmath>

#include "core/AjustesFormato.h"
#include "core/ModGlobales.h"
#include "core/modFormatos.h"
#include "platform/settings/Configuracion.h"

namespace brv {

AjustesImportes AjustesImportesEmpresa()
{
    // The labels are added as stored, even when empty: FormatearImporteMonedas has its own words
    // for an empty label, whereas TextoMonedaPrincipal and TextoMonedaSecundaria supply a default
    // name themselves.
    AjustesImportes a = AjustesCifrasEmpresa();
    a.TextoMonedaPrincipal = LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("TextoMonedaPrincipal"));
    a.TextoMonedaSecundaria = LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("TextoMonedaSecundaria"));
    return a;
}

AjustesImportes AjustesCifrasEmpresa()
{
    AjustesImportes a;
    // The names on the right are the shared company globals, so the result shows their state at
    // the moment of the call.
    a.MonedaPrincipal = MonedaPrincipal;
    a.MonedaDual = MonedaDual;
    a.CambioMonedaSecundaria = CambioMonedaSecundaria;
    a.NumDecimalesPesetas = NumDecimalesPesetas;
    a.NumDecimalesEuros = NumDecimalesEuros;
    a.NumDecimalesCantidades = NumDecimalesCantidades;
    a.NumDecimalesDescuento = NumDecimalesDescuento;
    a.NumDecimalesTotalDocumento = NumDecimalesTotalDocumento;
    a.TiposIVA = TiposIVA;
    a.TiposRecargo = TiposRecargo;
    return a;
}

double ImporteAMonedaPrincipal(const AjustesImportes& aj, double importe, int moneda)
{
    // With a rate of 166.386, 10 held in currency 2 becomes 1663.86 when the main currency is 1,
    // and 1663.86 held in currency 1 becomes 10 when it is 2. A document currency other than 1 is
    // taken as currency 2.
    if (aj.MonedaPrincipal == 1)
        return moneda == 1 ? importe : importe * aj.CambioMonedaSecundaria;
    return moneda == 1 ? importe / aj.CambioMonedaSecundaria : importe;
}

QString FormatearImporte(double valor, int decimales) { return FormatearDecimales(valor, decimales); }

QString FormatearImporte(const ImporteMostrado& importe)
{
    return importe.vacio ? QString() : FormatearImporte(importe.valor, importe.decimales);
}

QString TextoMonedaPrincipal()
{
    const QString t = LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("TextoMonedaPrincipal"));
    return t.isEmpty() ? QStringLiteral("Euros") : t;
}

QString TextoMonedaSecundaria()
{
    const QString t = LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("TextoMonedaSecundaria"));
    return t.isEmpty() ? QStringLiteral("Pesetas") : t;
}

QString TextoDeMoneda(int moneda) { return moneda == 1 ? TextoMonedaSecundaria() : TextoMonedaPrincipal(); }

QString ImporteEnOtraMoneda(double importe, int moneda, const AjustesImportes& aj)
{
    const double cambio = aj.CambioMonedaSecundaria;
    // Without a usable rate the text stays empty; the division below would otherwise give infinity
    // or NaN.
    if (cambio == 0 || !std::isfinite(cambio))
        return QString();
    if (moneda == 1)
        return FormatearImporte(importe / cambio, aj.decimalesMoneda(2));
    return FormatearImporte(importe * cambio, aj.decimalesMoneda(1));
}

QString ImporteEnOtraMoneda(double importe, int moneda)
{
    // The rate and the decimals alone: no currency label is read.
    return ImporteEnOtraMoneda(importe, moneda, AjustesCifrasEmpresa());
}

QString TextoImpuesto(int numero)
{
    const QString t = LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("TextoImpuesto%1").arg(numero));
    if (!t.isEmpty())
        return t;
    return numero == 1 ? QStringLiteral("IVA") : QStringLiteral("RE");
}

// ValorPorNombre builds the names it compares from this text, so changing the format here also
// changes which total names are recognised.
QString TextoTipo(double tipo)
{
    // The shortest form of the rate, with the decimal separator of the program.
    QString t = QString::number(tipo, 'g', 7);
    t.replace(QLatin1Char('.'), AjustesFormato().separadorDecimal);
    return t;
}

namespace {

// Fixed names are tried first, then names built from the company's configured rates. A name that
// matches nothing, including one with a rate that is not configured, ends at the document total.
double ValorPorNombre(const TotalesDocumento& t, const QString& nombre, const AjustesImportes& aj)
{
    const std::pair<const char*, double> fijos[] = {
        {"Suma Bruto", t.imp_bruto},   {"Dtos. Lineales", t.imp_dtoslin}, {"Importe Dto. PP", t.imp_dtopp},
        {"Suma Neto", t.imp_neto},     {"Base Imponible", t.imp_baseim},  {"Importe IVA", t.imp_iva},
        {"Importe RE", t.imp_re},      {"Gastos", t.imp_gastos},          {"Portes", t.imp_portes},
    };
    for (const auto& [n, v] : fijos)
        if (nombre == QLatin1String(n))
            return v;
    for (double tipo : aj.TiposIVA)
        if (nombre == QStringLiteral("Base ") + TextoTipo(tipo) + QLatin1Char('%')) {
            // A configured rate that the document does not use has no bracket in the breakdown,
            // and its base is 0 rather than the fallback total.
            const TramoIVA* s = t.desglose.TramoDeIVA(tipo);
            return s ? s->base : 0;
        }
    for (double tipo : aj.TiposIVA)
        if (nombre == QStringLiteral("IVA ") + TextoTipo(tipo) + QLatin1Char('%')) {
            const TramoIVA* s = t.desglose.TramoDeIVA(tipo);
            return s ? s->cuota : 0;
        }
    for (double tipo : aj.TiposRecargo)
        if (nombre == QStringLiteral("RE ") + TextoTipo(tipo) + QLatin1Char('%')) {
            const TramoRecargo* s = t.desglose.TramoDeRecargo(tipo);
            return s ? s->cuota : 0;
        }
    return t.imp_total;
}

} // namespace

ImporteMostrado EnMonedaPrincipal(const AjustesImportes& aj, double importe, int moneda)
{
    if (aj.MonedaPrincipal != 1 && aj.MonedaPrincipal != 2)
        return {0, 0, true};
    const int dec = aj.decimalesMoneda(aj.MonedaPrincipal);
    return {Redondear(ImporteAMonedaPrincipal(aj, importe, moneda), dec), dec, false};
}

namespace {

} // namespace

ImporteMostrado TotalNombrado(const TotalesDocumento& totales, const QString& nombre, const AjustesImportes& aj)
{
    // "Total" needs no look-up among the rate names.
    const bool total = nombre == QLatin1String("Total");
    ImporteMostrado m = EnMonedaPrincipal(aj, total ? totales.imp_total : ValorPorNombre(totales, nombre, aj),
                                          totales.moneda_documento);
    if (m.vacio)
        return m;
    // "Total" shows with the document-total decimals; the rest with those of
    // the main currency.
    if (total) {
        // The total is converted again from the source amount instead of rounding m.valor a second
        // time: with 2 currency decimals and 3 total decimals, 12.346 would otherwise show as
        // 12.350.
        m.decimales = aj.NumDecimalesTotalDocumento;
        m.valor = Redondear(
            ImporteAMonedaPrincipal(aj, totales.imp_total, totales.moneda_documento), m.decimales);
    }
    return m;
}

QString FormatearImporteMonedas(const AjustesImportes& aj, double valor)
{
    // Each label carries its leading space and the closing bracket, so the returns below open the
    // bracket and leave the closing to the label.
    const QString etiqueta2 = aj.TextoMonedaPrincipal.isEmpty() ? QStringLiteral(" euros)")
                                                                : QLatin1Char(' ') + aj.TextoMonedaPrincipal + QLatin1Char(')');
    const QString etiqueta1 = aj.TextoMonedaSecundaria.isEmpty() ? QStringLiteral(" pts.)")
                                                                 : QLatin1Char(' ') + aj.TextoMonedaSecundaria + QLatin1Char(')');
    if (!aj.MonedaDual)
        return FormatearImporte(valor, aj.decimalesMoneda(aj.MonedaPrincipal));
    // The value is already in the main currency, so the main currency alone decides the direction.
    // With main currency 2, a rate of 166.386 and no decimals for currency 1, a value of 10 is
    // followed by 1664 in brackets.
    if (aj.MonedaPrincipal == 1)
        return FormatearImporte(valor, aj.NumDecimalesPesetas) + QStringLiteral(" (") +
               FormatearImporte(valor / aj.CambioMonedaSecundaria, aj.NumDecimalesEuros) + etiqueta2;
    return FormatearImporte(valor, aj.NumDecimalesEuros) + QStringLiteral(" (") +
           FormatearImporte(valor * aj.CambioMonedaSecundaria, aj.NumDecimalesPesetas) + etiqueta1;
}

} // namespace brv
