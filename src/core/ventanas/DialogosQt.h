#pragma once
// The widget implementation of the dialog module: Qt message, input and file dialogs.

#include "core/Dialogos.h"

class QWidget;

namespace brv {

class DialogosQt : public ProveedorDialogos {
public:
    RespuestaDialogo mostrar(const PeticionDialogo& peticion) override;
    void restablecerPuntero() override;
};

} // namespace brv
