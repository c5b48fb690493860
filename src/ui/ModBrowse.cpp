#include "ui/ModBrowse.h"

#include "core/Dialogos.h"

#include <QDir>
#include <QFileInfo>

namespace brv {

QString ExaminarCarpeta(const QString& carpetaInicial, const QString& indicacion)
{
    // A start folder that does not exist leaves the dialog on its own first place.
    const QString inicio = QFileInfo(carpetaInicial).isDir() ? carpetaInicial : QString();
    const QString elegida = ElegirCarpetaDialogo(indicacion, inicio);
    if (elegida.isEmpty())
        return QString();
    return QDir::toNativeSeparators(QDir::cleanPath(elegida.trimmed()));
}

} // namespace brv
