#pragma once
// A command button of the agenda's windows: named, and at least 48 pixels
// high so that a finger hits it on a touch screen.

#include <QPushButton>

namespace brv {

inline QPushButton* BotonAgenda(const QString& texto, const QString& nombre, QWidget* padre)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    b->setMinimumHeight(48);
    return b;
}

} // namespace brv
