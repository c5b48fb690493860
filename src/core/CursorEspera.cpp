/*
 * Pushes the wait cursor when built and pops it when destroyed; without a QGuiApplication it does
 * neither, so console runs can use it.
 */
#include "core/CursorEspera.h"

#include <QCursor>
#include <QGuiApplication>

namespace brv {

CursorEspera::CursorEspera()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        puesto_ = true;
    }
}

CursorEspera::~CursorEspera()
{
    if (puesto_ && QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

} // namespace brv
