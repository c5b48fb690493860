#pragma once
// The command buttons of the history and documents windows: picture
// buttons raised at rest, at least 48 pixels high, a finger's size.

#include "ui/TobrelButton.h"

namespace brv {

inline TobrelButton* BotonInforme(QWidget* padre, const QString& nombre, const QString& texto, int ancho)
{
    auto* b = new TobrelButton(padre, nombre);
    b->setCaption(texto);
    b->setRAISED(true);
    b->setMinimumSize(ancho, 48);
    b->Refresh();
    return b;
}

} // namespace brv
