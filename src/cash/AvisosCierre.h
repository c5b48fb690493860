#pragma once
// What the closing window tells before a till is closed, apart from the
// window: the parked tickets the list holds (unpaid: in no figure, and left
// pending for the closing in which they are paid) and the difference between the cash
// counted in the drawer and the drawer total the figures expect.

#include "cash/CierreCaja.h"

#include <QString>

#include <optional>

namespace brv {

struct TicketsAplazadosCierre {
    int cuantos = 0;     // tickets, not rows: a ticket split in payments counts once
    double importe = 0;  // what they ask for and have not been paid, main currency
};
// The parked tickets among the list's rows.
TicketsAplazadosCierre TicketsAplazadosDe(const ResultadoCierreCaja& cierre);
// "Hay 2 tickets aplazados por 30,00: ..." — "" when there are none.
QString AvisoTicketsAplazados(const TicketsAplazadosCierre& aplazados);

// Counted minus expected: the counted text read as a number against the
// drawer total of a current closing. Nothing while the count is not typed
// (empty, the prompt or not a number) or the figures hold no drawer total.
std::optional<double> DiferenciaCaja(const ResultadoCierreCaja& cierre, const QString& contado,
                                     const QString& textoSinContar);
// "Diferencia: 0,00 (cuadra)", "+5,00 (sobra)", "-5,00 (falta)"; "" for nothing.
QString TextoDiferenciaCaja(std::optional<double> diferencia);

} // namespace brv
