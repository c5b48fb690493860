/*
 * Waits, resolves a path with wildcards to a file name, and hands targets to the desktop. A web
 * address must first pass a check on its scheme and host, and then takes the same route through
 * EjecutarShell as any other target. When nothing opens the target, TextoSinAbrir builds the text
 * for the user. A function kept in a static local can stand in for the desktop, and it is looked
 * up on each call.
 */
#include "core/UtilidadesSistema.h"

#include "core/Dialogos.h"
#include "core/modErrores.h"
#include "core/Rutas.h"
#include "platform/shell/Sistema.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <QUrl>

namespace brv {

void Esperar(long milisegundos)
{
    // Without this test a negative wait would become a huge unsigned number in the cast and block
    // the thread.
    if (milisegundos > 0)
        QThread::msleep(static_cast<unsigned long>(milisegundos));
}

QString BuscarFichero(const QString& ruta)
{
    // The last part of the path is the pattern and the rest is the folder searched. A path ending
    // in "/" has no last part and gives "". Folders are left out, and sorting by name makes the
    // choice repeatable when several files match.
    const QFileInfo info(ruta);
    const QString patron = info.fileName();
    if (patron.isEmpty())
        return {};
    const QStringList nombres = info.dir().entryList(QStringList{patron}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    return nombres.isEmpty() ? QString() : nombres.first();
}

namespace {
std::function<bool(const QString&, const QString&)>& ejecutorFijado()
{
    static std::function<bool(const QString&, const QString&)> f;
    return f;
}
} // namespace

void FijarEjecutarShell(std::function<bool(const QString& destino, const QString& verbo)> abrir)
{
    ejecutorFijado() = std::move(abrir);
}

QString TextoSinAbrir(const QString& destino)
{
    const QString t = destino.trimmed();
    if (t.isEmpty())
        return QStringLiteral("No hay ningún fichero ni dirección que abrir.");
    if (t.startsWith(QLatin1String("www."), Qt::CaseInsensitive) ||
        t.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive) || t.contains(QLatin1String("://")))
        return QStringLiteral("No se ha podido abrir «%1»: ningún programa del sistema lo abre.").arg(t);
    QFileInfo fichero(t);
    // A relative name is resolved in the same folder that EjecutarShell passes to AbrirConSistema,
    // so the message shows the full path.
    if (fichero.isRelative())
        fichero.setFile(QDir(CarpetaDatos()).filePath(t));
    const QString ruta = QDir::toNativeSeparators(fichero.absoluteFilePath());
    if (!fichero.exists())
        return QStringLiteral("No existe el fichero:\n") + ruta;
    return QStringLiteral("Ningún programa del sistema ha abierto el fichero. Está guardado en:\n") + ruta;
}

void EjecutarShell(const QString& destino, const QString& verbo)
{
    bool abierto = false;
    try {
        // The verb reaches the installed function but plays no part in the desktop call.
        abierto = ejecutorFijado() ? ejecutorFijado()(destino, verbo) : AbrirConSistema(destino, CarpetaDatos());
    } catch (const std::exception& e) {
        MostrarError(e);
        // Returning here keeps the user from getting a second message after the error box.
        return;
    }
    if (!abierto)
        Mensaje(TextoSinAbrir(destino), Botones::Aceptar, Icono::Exclamacion);
}

bool AbrirDireccionWeb(const QString& direccion)
{
    const QUrl url(direccion.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))
        || url.host().isEmpty())
        return false;
    EjecutarShell(url.toString(), QStringLiteral("open"));
    // True means that the address was accepted. EjecutarShell returns nothing, and has already
    // told the user if the opening failed.
    return true;
}

} // namespace brv
