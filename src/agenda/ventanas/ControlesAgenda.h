#pragma once
// Command buttons of the agenda's windows: at least 48 pixels high, so that
// a finger hits them on a touch screen.

#include <QPushButton>
#include <QToolBar>

namespace brv {

inline QPushButton* BotonAgenda(const QString& texto, const QString& nombre, QWidget* padre)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    b->setMinimumHeight(48);
    return b;
}

// The buttons of a toolbar made as large as a command button.
inline void AgrandarBotonesBarra(QToolBar* barra)
{
    barra->setStyleSheet(QStringLiteral("QToolButton { min-height: 48px; min-width: 72px; }"));
}

} // namespace brv
