#pragma once
// The zone record without its window: how many customers name a zone
// (told before the zone is deleted: they keep its code in their `Zona`).

#include "platform/dao/Dao.h"

#include <QString>

namespace brv {

// The customers whose `Zona` is the zone's code.
qint64 ClientesDeZona(dao::Database& bd, qint32 zona);
// The warning added to the delete question of a zone that customers name
// ("" when none does): how many, and that they keep the zone's code.
QString AvisoEliminarZona(qint64 clientes);

} // namespace brv
