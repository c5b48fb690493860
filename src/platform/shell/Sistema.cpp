/*
 * Sorts a trimmed target by its text first, as a web or mail address, and only then as a path on
 * disk; the address tests must come before the file lookup.
 */
#include "platform/shell/Sistema.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace brv {

bool AbrirConSistema(const QString& destino, const QString& carpetaBase)
{
    const QString t = destino.trimmed();
    if (t.isEmpty())
        return false;
    if (t.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        return QDesktopServices::openUrl(QUrl(QStringLiteral("http://") + t));
    if (t.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive) || t.contains(QLatin1String("://")))
        return QDesktopServices::openUrl(QUrl(t));

    QFileInfo fichero(t);
    if (fichero.isRelative() && !carpetaBase.isEmpty())
        fichero.setFile(QDir(carpetaBase).filePath(t));
    if (!fichero.exists())
        return false;
    // The program starts detached, in its own folder, so true means it was launched, not that it
    // ended well.
    if (fichero.isFile() && fichero.isExecutable())
        return QProcess::startDetached(fichero.absoluteFilePath(), {}, fichero.absolutePath());
    return QDesktopServices::openUrl(QUrl::fromLocalFile(fichero.absoluteFilePath()));
}

} // namespace brv
