#pragma once
// The widget implementation of the dialog module: Qt message, input and file dialogs.

#include "core/Dialogos.h"

#include <memory>

class QFileDialog;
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

// The program speaks Spanish whatever the system's language: the process's
// default locale, which every window's calendar and date box takes (month
// and day names, the week from Monday), is Spanish of Spain, and Qt's own
// texts are its Spanish ones (CargarTraduccionQt). The system's regional
// settings are never changed, and the separators of the figures the
// program shows stay those that CargarSeparadoresRegionales chose.
void FijarIdiomaPrograma();

// The file dialog of an open, open-many or save request: Qt's own dialog on
// every system, in Spanish throughout, the kinds of its entries ("Carpeta",
// "Archivo pdf") and their dates (day first) included, which Qt's
// translation leaves in English.
std::unique_ptr<QFileDialog> CrearDialogoFicheros(QWidget* padre, const PeticionDialogo& peticion);

} // namespace brv
