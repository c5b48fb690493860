#pragma once
// The ticket-operation list: the rows of Logusuarios in a range of days, by
// operation and employee, with the sum of their totals. It reloads only on
// its "Actualizar" button.

#include "compliance/ventanas/VentanaHistorico.h"

namespace brv {

class frmHistoricoLog : public VentanaHistorico {
public:
    explicit frmHistoricoLog(QWidget* padre = nullptr);
};

} // namespace brv
