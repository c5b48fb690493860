#pragma once
// The rules of the ticket screen's till, drawer, cash-machine and utility
// buttons, apart from the window: whether the print button prints, the
// switch between the article buttons and the ticket's other data, the
// station move of a stored ticket, and an expense paid out of the CashGuard
// machine, which stands on the record as an expense like any other.

#include "platform/dao/Dao.h"
#include "pos/modTicketPantalla.h"

#include <QString>

#include <optional>

namespace brv {

class frmCashGuard;

// What the print button does in a state.
enum class ImpresionBoton {
    Imprimir,
    Nada,         // a parked ticket while parked tickets are not printed
    SoloCerrados, // the message "Solo se pueden imprimir tickets cerrados."
};
ImpresionBoton DecidirImpresionBoton(EstadoTicket estado, bool imprimirAplazados);

// The switch of btnMasDatos: the tag it takes, its caption and whether the
// article buttons show.
struct VistaMasDatos {
    QString Tag;
    QString Caption;
    bool ArticulosVisibles = true;
};
VistaMasDatos SiguienteVistaMasDatos(const QString& tagActual);

// Moves the stored ticket `numero` of the header table to the station. Only
// a stored ticket that has not been issued (no series number) changes; the
// answer says whether it did. Errors reach the caller.
bool CambiarPuestoTicketGuardado(dao::Database& bd, const QString& tablaCabecera, qint64 numero, qint32 puesto);

// The amount typed for an expense, in cents, when it is above 0 ("0"
// followed by the text, read as a number: the empty text counts 0) and
// within the bound of an amount and of 32-bit cents.
std::optional<qint32> CentimosGasto(const QString& importe);

// An expense paid out of the CashGuard machine: the machine is asked for
// the negative amount with the reference "Gasto" and the text; once it has
// accepted, one record of Gastos (numbered by the numbering service, on
// today's date, in the main currency, for the till) holds the amount. A
// pay-out the machine refuses writes nothing. Answers the expense's number,
// nothing when nothing was paid out.
struct GastoCashGuard {
    QString Importe; // as typed on the keypad
    QString Texto;   // typed on the keyboard; may be empty
    qint32 Caja = 0;
    QString Causante; // the screen's employee
};
std::optional<QString> PagarGastoCashGuard(dao::Database& bd, frmCashGuard& maquina, const GastoCashGuard& gasto);

} // namespace brv
