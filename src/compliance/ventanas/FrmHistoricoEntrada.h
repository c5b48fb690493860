#pragma once
// The user-access list: the log-ins and log-outs of LogControlModificaciones
// in a range of days, by event and user, newest first.

#include "compliance/ventanas/VentanaHistorico.h"

namespace brv {

class FrmHistoricoEntrada : public VentanaHistorico {
public:
    explicit FrmHistoricoEntrada(QWidget* padre = nullptr);
};

} // namespace brv
