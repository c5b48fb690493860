/*
 * Turns the result of a cash closing into the notices shown before it. Each notice has two steps:
 * a function that extracts the figures and another that words them, with an empty text when there
 * is nothing to say. Nothing here changes the closing or keeps state between calls.
 */
#include "cash/AvisosCierre.h"

#include "core/ModGlobales.h"
#include "core/modFormatos.h"

#include <cmath>
#include <set>

namespace brv {
namespace {

QString importe(double valor) { return FormatearValor(QVariant(valor), MonedaPrincipal); }

// Rounded to the cent the figures are shown in, so a difference of a
// hundredth of a cent does not read as "sobra".
double aCentimos(double valor) { return std::round(valor * 100.0) / 100.0; }

} // namespace

TicketsAplazadosCierre TicketsAplazadosDe(const ResultadoCierreCaja& cierre)
{
    TicketsAplazadosCierre r;
    std::set<qint32> tickets;
    for (const FilaCierreCaja& f : cierre.filas)
        if (f.clase == ClaseFilaCierre::Ticket && f.aplazado) {
            // The set counts distinct numbers while the amount adds up every row. Ticket 12 in two
            // rows of 10 and 5 unpaid gives one ticket and 15.
            tickets.insert(f.numero);
            r.importe += f.sinCobrar;
        }
    r.cuantos = int(tickets.size());
    return r;
}

QString AvisoTicketsAplazados(const TicketsAplazadosCierre& a)
{
    if (a.cuantos == 0)
        return QString();
    // Chooses singular or plural for the noun and all the verbs of the sentence.
    const bool uno = a.cuantos == 1;
    return QStringLiteral("Hay %1 %2 por %3: %4 sin cobrar y no %5 en este cierre. %6 y %7 en el cierre "
                          "en que se %8.")
        .arg(a.cuantos)
        .arg(uno ? QStringLiteral("ticket aplazado") : QStringLiteral("tickets aplazados"))
        .arg(importe(a.importe))
        .arg(uno ? QStringLiteral("está") : QStringLiteral("están"))
        .arg(uno ? QStringLiteral("cuenta") : QStringLiteral("cuentan"))
        .arg(uno ? QStringLiteral("Queda pendiente") : QStringLiteral("Quedan pendientes"))
        .arg(uno ? QStringLiteral("contará") : QStringLiteral("contarán"))
        .arg(uno ? QStringLiteral("cobre") : QStringLiteral("cobren"));
}

std::optional<double> DiferenciaCaja(const ResultadoCierreCaja& cierre, const QString& contado,
                                     const QString& textoSinContar)
{
    // Other closing modes, or figures without final totals, have no drawer amount to compare with.
    if (cierre.modo != ModoCierreCaja::Pendientes || !cierre.totalesFinales)
        return std::nullopt;
    const QString t = contado.trimmed();
    if (t.isEmpty() || t == textoSinContar)
        return std::nullopt;
    // A count is digits, separators and a sign; anything else is no count.
    for (const QChar c : t)
        if (!c.isDigit() && c != QLatin1Char(',') && c != QLatin1Char('.') && c != QLatin1Char('-'))
            return std::nullopt;
    // Both sides are rounded first, and the result again, because subtracting doubles can leave a
    // residue: 100.10 - 100.00 becomes exactly 0.10. This lets TextoDiferenciaCaja compare with
    // zero directly.
    return aCentimos(aCentimos(ConvertirTextoADouble(t)) - aCentimos(cierre.cifras.Total));
}

QString TextoDiferenciaCaja(std::optional<double> diferencia)
{
    if (!diferencia)
        return QString();
    const double d = *diferencia;
    if (d == 0)
        return QStringLiteral("Diferencia: ") + importe(0) + QStringLiteral(" (cuadra)");
    // The plus sign is added by hand; a negative amount brings its own minus from the formatting.
    return QStringLiteral("Diferencia: ") + (d > 0 ? QStringLiteral("+") : QString()) + importe(d)
           + (d > 0 ? QStringLiteral(" (sobra)") : QStringLiteral(" (falta)"));
}

} // namespace brv
