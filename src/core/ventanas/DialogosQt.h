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

// The height of every button of a message or input box: one a finger can
// hit on the salon's touch screen, wherever the box was raised.
inline constexpr int kAltoBotonDialogo = 48;

// Loads Qt's own Spanish texts (the standard buttons and the captions of
// its input, file and colour dialogs) into the application. False when the
// translation is not installed: those dialogs then keep Qt's English texts.
bool CargarTraduccionQt();

} // namespace brv
