#pragma once
// What a ticket must hold before the save writes any of it: figures that
// are numbers within the program's bounds (LimitesValores.h), a date within
// its range, texts without a control character (TextoValido), a positive
// number, a till, a customer and employees that
// exist, and, unless it is parked, at least one line (a ticket finished
// without a line would be issued with a legal number for nothing). Every
// refusal names the field and the line in Spanish.

#include "pos/GuardarTicket.h"

#include <QString>

#include <optional>

namespace dao {
class Database;
}

namespace brv {

// Why the ticket may not be stored; nothing when it may. Only reads.
std::optional<QString> MotivoTicketNoValido(dao::Database& bd, const TicketAGuardar& ticket);

} // namespace brv
