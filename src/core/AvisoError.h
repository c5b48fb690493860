#pragma once
// The standard error box of the printing and export routines: "Se ha
// producido el error nº N." and the description, as an information box
// titled with the application title, with the default mouse pointer back.

#include <QString>

#include <exception>

namespace brv {

void AvisarError(int numero, const QString& descripcion);
// The number and description of the exception being handled (ErrorNumerado
// or any std::exception); call it inside a catch block.
void AvisarErrorActual();

// Shows the hourglass mouse pointer while it lives (when a pointer exists).
class CursorEspera {
public:
    CursorEspera();
    ~CursorEspera();
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;

private:
    bool puesto_ = false;
};

} // namespace brv
