#pragma once
// What the ticket screen's touch grids show: the articles of one family
// (its own articles and those listed under it as a further family) and the
// families that are not hidden from tickets, each as the look of its button.

#include "platform/dao/Dao.h"
#include "ui/modBotonesTactiles.h"

#include <vector>

namespace brv {

struct OpcionesBotonesArticulos {
    bool soloConStock = false;     // only articles whose stock is above 0
    bool ordenDescripcion = false; // by description, else by reference
};
// From OpcionesTPV\ArticulosStockTickets and OrdenAlfabeticoTickets: only
// exactly "Si" switches either on.
OpcionesBotonesArticulos LeerOpcionesBotonesArticulos();

// The family's articles without duplicates, the order applied to the whole
// list. The family code is a bound parameter; a code that is not a number
// matches no family.
std::vector<AspectoBotonTactil> LeerBotonesArticulos(dao::Database& bd, const QString& familia,
                                                     const OpcionesBotonesArticulos& opciones);
// The families shown on tickets, by code; each button's Tag is the code.
std::vector<AspectoBotonTactil> LeerBotonesFamilias(dao::Database& bd);

} // namespace brv
