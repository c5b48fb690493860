#pragma once
// The command buttons of the print dialog and the e-mail window.

#include "ui/TobrelButton.h"

namespace brv {

inline constexpr int kAltoBotonImpresion = 40;

inline TobrelButton* BotonImpresion(QWidget* padre, const char* nombre, const QString& texto)
{
    auto* b = new TobrelButton(padre, QString::fromLatin1(nombre));
    b->setCaption(texto);
    // A raised edge at rest: it reads as a button before the pointer is over it.
    b->setRAISED(true);
    b->setMinimumHeight(kAltoBotonImpresion);
    b->setMinimumWidth(110);
    return b;
}

} // namespace brv
