/*
 * Reports errors in a message box and manages the wait pointer, which the box has to clear first.
 */
#include "core/AvisoError.h"

#include "core/Dialogos.h"
#include "platform/Errores.h"

#include <QCursor>
#include <QGuiApplication>

namespace brv {

void AvisarError(int numero, const QString& descripcion)
{
    // Override pointers stack and each restore removes one, so nested waits need the loop.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    Mensaje(QStringLiteral("Se ha producido el error nº %1.\n%2.").arg(numero).arg(descripcion));
}

void AvisarErrorActual()
{
    try {
        // Rethrows to find the type; with no exception being handled this would end the program.
        throw;
    } catch (const ErrorNumerado& e) {
        AvisarError(e.numero(), e.descripcion());
    } catch (const std::exception& e) {
        AvisarError(0, QString::fromUtf8(e.what()));
    }
}

CursorEspera::CursorEspera()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        puesto_ = true;
    }
}

CursorEspera::~CursorEspera()
{
    // AvisarError may already have emptied the stack.
    if (puesto_ && QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

} // namespace brv
