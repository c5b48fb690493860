/*
 * Checks that a plan's percentages add up to exactly 100, counted as 10000 whole cents of a
 * percent. ComprobarPorcentajes proposes a last percentage that closes the sum, while
 * ExigirPlanPagosValido reads the row, passes it to MotivoPlanPagosNoValido and throws the reason
 * it gets back.
 */
#include "masters/modFormasPago.h"

#include "core/LimitesValores.h"
#include "core/modFormatos.h"
#include "platform/dao/Dao.h"
#include "printing/modRecibosFormaPago.h"

#include <cmath>

namespace brv {

namespace {

// A percentage in whole cents of a percent, so that sums are exact.
qint64 Centesimas(double porcentaje) { return qint64(std::llround(Redondear(porcentaje, 2) * 100)); }

} // namespace

CuadrePorcentajes ComprobarPorcentajes(const std::vector<double>& porcentajes)
{
    CuadrePorcentajes c;
    if (porcentajes.empty())
        return c;
    qint64 anteriores = 0;
    // Three times 33.33 gives 6666 before the last and 9999 in all, so the last becomes 33.34. If
    // the earlier ones pass 100 the result is negative, which MotivoPlanPagosNoValido refuses.
    for (size_t i = 0; i + 1 < porcentajes.size(); ++i)
        anteriores += Centesimas(porcentajes[i]);
    const qint64 ultimo = Centesimas(porcentajes.back());
    c.cuadraba = anteriores + ultimo == 10000;
    c.ultimo = c.cuadraba ? porcentajes.back() : double(10000 - anteriores) / 100;
    return c;
}

QString MotivoPlanPagosNoValido(int numeroPagos, const std::vector<double>& porcentajes)
{
    if (numeroPagos < 0 || numeroPagos > kMaximoPagosFormaPago)
        return QStringLiteral("El número de pagos ha de estar entre 0 y %1.").arg(kMaximoPagosFormaPago);
    if (numeroPagos == 0)
        return QString();
    qint64 suma = 0;
    for (int k = 1; k <= numeroPagos; ++k) {
        // A percentage missing from the vector counts as 0 instead of being read past the end.
        const double p = size_t(k) <= porcentajes.size() ? porcentajes[size_t(k - 1)] : 0;
        // This must come before Centesimas, because rounding a NaN or an infinity to an integer
        // has no defined value.
        if (!std::isfinite(p) || p < 0 || p > kPorcentajeMaximo)
            return QStringLiteral("El porcentaje del pago %1 ha de estar entre 0 y 100.").arg(k);
        suma += Centesimas(p);
    }
    if (suma != 10000)
        return QStringLiteral("Los porcentajes de los pagos han de sumar el 100%.");
    return QString();
}

void ExigirPlanPagosValido(const dao::Recordset& rs)
{
    const int numeroPagos = rs(QStringLiteral("Numero Pagos")).toInt();
    std::vector<double> porcentajes;
    // The cap avoids asking for columns beyond the last instalment; the uncapped count still goes
    // to the check, which refuses it.
    for (int k = 1; k <= std::min(numeroPagos, kMaximoPagosFormaPago); ++k)
        porcentajes.push_back(rs(QStringLiteral("Porcentaje Pago %1").arg(k)).toDouble());
    const QString motivo = MotivoPlanPagosNoValido(numeroPagos, porcentajes);
    if (!motivo.isEmpty())
        throw DatoNoValido(motivo);
}

} // namespace brv
