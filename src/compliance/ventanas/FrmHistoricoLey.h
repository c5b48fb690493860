#pragma once
// The document-snapshot list: the snapshots of Historico_Cabecera in a range
// of days, by document kind and number, newest first; a double click opens
// the snapshot in the viewer.

#include "compliance/ventanas/VentanaHistorico.h"

namespace brv {

class FrmHistoricoLey : public VentanaHistorico {
public:
    explicit FrmHistoricoLey(QWidget* padre = nullptr);
    // Opens the viewer on the ID of the current row (nothing without rows).
    void on_gridListados_doubleClicked() override;
    // Shows the viewer on a snapshot: the viewer window by default.
    std::function<void(qint32)> abrirVisor;
};

} // namespace brv
