/*
 * Spells an amount in Spanish capitals and moves a due date onto fixed payment days. An amount
 * starts in ImporteEnLetra, which settles rounding, sign and size, goes on to palabrasEntero,
 * which cuts the whole part into groups of three digits, and then to palabrasGrupo, which words
 * one group from the tables. ImporteEnLetra calls itself once more for the cents. The date routine
 * shares nothing with this path, and neither keeps state between calls.
 */
#include "core/modImporteVencimientos.h"

#include "core/modFormatos.h"

#include <cmath>

namespace brv {
namespace {

const char* const kCentenasFemeninas[10] = {"", "CIENTO ", "DOSCIENTAS ", "TRESCIENTAS ", "CUATROCIENTAS ",
                                            "QUINIENTAS ", "SEISCIENTAS ", "SETECIENTAS ", "OCHOCIENTAS ",
                                            "NOVECIENTAS "};
const char* const kCentenasMasculinas[10] = {"", "CIENTO ", "DOSCIENTOS ", "TRESCIENTOS ", "CUATROCIENTOS ",
                                             "QUINIENTOS ", "SEISCIENTOS ", "SETECIENTOS ", "OCHOCIENTOS ",
                                             "NOVECIENTOS "};
const char* const kDecenasSolas[10] = {"", "DIEZ", "VEINTE", "TREINTA", "CUARENTA",
                                       "CINCUENTA", "SESENTA", "SETENTA", "OCHENTA", "NOVENTA"};
// From 20 on, an entry ends the way the unit must join it: 42 is "CUARENTA Y " plus "DOS", 25 is
// "VEINTI" plus "CINCO".
const char* const kDecenasConUnidad[10] = {"", "", "VEINTI", "TREINTA Y ", "CUARENTA Y ",
                                           "CINCUENTA Y ", "SESENTA Y ", "SETENTA Y ", "OCHENTA Y ", "NOVENTA Y "};
const char* const kOnceAQuince[6] = {"", "ONCE", "DOCE", "TRECE", "CATORCE", "QUINCE"};
const char* const kUnidades[10] = {"", "", "DOS", "TRES", "CUATRO", "CINCO", "SEIS", "SIETE", "OCHO", "NUEVE"};

// The words of one group of three digits; k is the group's place from the
// right (1 units, 2 thousands, 3 millions, 4 thousands of millions).
QString palabrasGrupo(const QString& grupo, int k, int moneda)
{
    const int c = grupo.at(0).digitValue();
    const int d = grupo.at(1).digitValue();
    const int u = grupo.at(2).digitValue();
    QString r;
    if (c == 1)
        r += grupo == QLatin1String("100") ? QStringLiteral("CIEN") : QStringLiteral("CIENTO ");
    else if (c > 1)
        r += QLatin1String(moneda == 1 ? kCentenasFemeninas[c] : kCentenasMasculinas[c]);
    // 10 to 15 are whole words. 16 to 19 give only "DIECI" here and get their unit at the end, as
    // 17 does with "SIETE".
    if (d == 1 && u == 0)
        r += QLatin1String(kDecenasSolas[1]);
    else if (d == 1 && u <= 5)
        r += QLatin1String(kOnceAQuince[u]);
    else if (d == 1)
        r += QStringLiteral("DIECI");
    else if (d > 1)
        r += QLatin1String(u == 0 ? kDecenasSolas[d] : kDecenasConUnidad[d]);
    // A final 1 takes its gender only in the units group. Before MIL a lone 1 stays unwritten, so
    // 1000 gives MIL, while 101000 has a hundred in its group and does write UN.
    if (u == 1 && d != 1) {
        if (k == 1)
            r += moneda == 1 ? QStringLiteral(" UNA") : QStringLiteral(" UN");
        else if (k == 3 || !grupo.startsWith(QLatin1String("00")))
            r += QStringLiteral("UN");
    } else if (u > 1 && !(d == 1 && u <= 5)) {
        r += QLatin1String(kUnidades[u]);
    }
    return r;
}

// Works from the right: 2500 is padded to "002500", "500" gives "QUINIENTOS ", then " MIL " and
// "DOS" go in front. n must lie between 0 and 999999999999, since a thirteenth digit would fall
// outside the four groups and be lost.
QString palabrasEntero(qint64 n, int moneda)
{
    QString cifras = QString::number(n);
    const int grupos = cifras.size() <= 3 ? 1 : cifras.size() <= 6 ? 2 : cifras.size() <= 9 ? 3 : 4;
    cifras = cifras.rightJustified(grupos * 3, QLatin1Char('0'));
    QString r;
    for (int k = 1; k <= grupos; ++k) {
        const QString grupo = cifras.mid(cifras.size() - 3 * k, 3);
        // The scale word is prepended before the words of its group, so it ends up behind them.
        // MILLONES is written even for a group of 000, because the fourth group needs it:
        // 2000000000 is DOS MIL MILLONES.
        if ((k == 2 || k == 4) && grupo != QLatin1String("000"))
            r.prepend(QStringLiteral(" MIL "));
        else if (k == 3)
            r.prepend(grupo == QLatin1String("001") ? QStringLiteral(" MILLON ") : QStringLiteral(" MILLONES "));
        r.prepend(palabrasGrupo(grupo, k, moneda));
    }
    return r.isEmpty() ? QStringLiteral("CERO") : r;
}

QString palabraMoneda(int moneda)
{
    return moneda == 1 ? QStringLiteral(" PESETAS") : QStringLiteral(" EUROS");
}

} // namespace

QString ImporteEnLetra(double importe, int moneda, bool llamadaCentimos)
{
    // Infinity and NaN have no words, and converting them to an integer would be undefined.
    if (!std::isfinite(importe))
        return QString();
    if (llamadaCentimos)
        return palabrasEntero(static_cast<qint64>(std::fabs(importe)), moneda);
    // The words say what the printed figure shows: the amount is rounded to
    // the cent by the program's one rounding before anything is decided, so
    // 5.999 reads as six and a negative amount that rounds to nothing is no
    // negative amount at all.
    bool conCentimos = importe != std::trunc(importe);
    const double redondeado = conCentimos ? Redondear(importe, 2) : importe;
    // -0.004 rounds to zero and gives plain "CERO EUROS"; the sign test below is false for
    // negative zero too.
    if (redondeado == 0 && importe < 0)
        conCentimos = false;
    const QString signo = redondeado < 0 ? QStringLiteral("MENOS ") : QString();
    const double magnitud = std::fabs(redondeado);
    // The rounded size is tested, not the raw one: 999999999999.999 becomes 10^12, one digit more
    // than palabrasEntero can word.
    if (magnitud >= 1e12)
        return signo + FormatearDecimales(magnitud, conCentimos ? 2 : 0) + palabraMoneda(moneda);
    const double entero = std::trunc(magnitud);
    QString r = signo + palabrasEntero(static_cast<qint64>(entero), moneda) + palabraMoneda(moneda);
    if (conCentimos) {
        // The subtraction leaves a binary residue: 1234.56 less 1234 is slightly under 0.56, and
        // plain truncation would give 55 cents.
        const int centimos = static_cast<int>(std::lround((magnitud - entero) * 100));
        r += QLatin1Char(' ') + ImporteEnLetra(centimos, moneda, true) + QStringLiteral(" CENTIMOS");
    }
    return r;
}

// The days are tried in the order given. With 10 and 25, a due date on the 5th moves to the 10th,
// one on the 12th to the 25th, and one on the 28th to the 10th of the next month. An invalid date
// comes back invalid.
QDate AjustarVencimientoDiasPago(const QDate& vencimiento, int diaPago1, int diaPago2)
{
    if (diaPago1 == 0 && diaPago2 == 0)
        return vencimiento;
    const int d = vencimiento.day();
    // Counting from day 1 keeps the month step exact whatever the month lengths, and December
    // leads to January of the next year.
    const QDate esteMes(vencimiento.year(), vencimiento.month(), 1);
    const QDate mesSiguiente = esteMes.addMonths(1);
    QDate mes;
    int dia = 0;
    if (diaPago1 != 0) {
        if (d <= diaPago1) {
            mes = esteMes;
            dia = diaPago1;
        } else if (diaPago2 != 0 && d <= diaPago2) {
            mes = esteMes;
            dia = diaPago2;
        } else {
            mes = mesSiguiente;
            dia = diaPago1;
        }
    } else {
        mes = d <= diaPago2 ? esteMes : mesSiguiente;
        dia = diaPago2;
    }
    // Payment day 31 for a due date in April makes an invalid date here, so the result is 28
    // April.
    const QDate objetivo(mes.year(), mes.month(), dia);
    return objetivo.isValid() ? objetivo : QDate(mes.year(), mes.month(), 28);
}

} // namespace brv
