#pragma once
// The instalment plan of a payment method: up to twelve instalments, each
// due some days after the document's date and taking a percentage of its
// total. The receipts and payments of every document are planned from it,
// so a stored plan has no more instalments than the table holds and its
// percentages add up to exactly 100 (to the cent), none of them negative.
//
// The rule that squares the last percentage runs in the window, which shows
// the squared value before it stores it; the check of the whole plan runs
// in the writer of the record, which every save and every duplicate passes.

#include <QString>

#include <vector>

namespace dao {
class Recordset;
}

namespace brv {

// The window's field of instalment k's days and of its percentage (k from 1).
constexpr int CampoDiasPago(int k) { return 2 * k + 1; }
constexpr int CampoPorcentajePago(int k) { return 2 * k + 2; }

// Shown when the percentages of a plan about to be saved do not add up.
inline const QString kAvisoPorcentajesPagos =
    QStringLiteral("Los porcentajes de los pagos han de sumar el 100%. Se asignará al último valor la cantidad tal "
                   "que sumen 100%.");

// The percentages of instalments 1 to n (n at least 1) squared on the last:
// whether they added up to 100 already, and the last percentage that makes
// them add up (the one typed when they did). Sums are taken in cents, so
// 8,33 eleven times and 8,37 make exactly 100.
struct CuadrePorcentajes {
    bool cuadraba = true;
    double ultimo = 0;
};
CuadrePorcentajes ComprobarPorcentajes(const std::vector<double>& porcentajes);

// Why a plan of `numeroPagos` instalments with these percentages (those of
// instalments 1 to numeroPagos) cannot be stored; "" when it can.
QString MotivoPlanPagosNoValido(int numeroPagos, const std::vector<double>& porcentajes);

// The check of the writer: the plan in the row being added or edited
// ("Numero Pagos" and "Porcentaje Pago 1" onwards) is refused with
// DatoNoValido and its reason unless it can be stored.
void ExigirPlanPagosValido(const dao::Recordset& rs);

} // namespace brv
