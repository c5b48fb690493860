#include "core/UtilidadesSistema.h"

#include "core/modErrores.h"
#include "core/Rutas.h"
#include "platform/shell/Sistema.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

namespace brv {

void Esperar(long milisegundos)
{
    if (milisegundos > 0)
        QThread::msleep(static_cast<unsigned long>(milisegundos));
}

QString BuscarFichero(const QString& ruta)
{
    const QFileInfo info(ruta);
    const QString patron = info.fileName();
    if (patron.isEmpty())
        return {};
    const QStringList nombres = info.dir().entryList(QStringList{patron}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    return nombres.isEmpty() ? QString() : nombres.first();
}

namespace {
std::function<void(const QString&, const QString&)>& ejecutorFijado()
{
    static std::function<void(const QString&, const QString&)> f;
    return f;
}
} // namespace

void FijarEjecutarShell(std::function<void(const QString& destino, const QString& verbo)> abrir)
{
    ejecutorFijado() = std::move(abrir);
}

void EjecutarShell(const QString& destino, const QString& verbo)
{
    if (ejecutorFijado()) {
        ejecutorFijado()(destino, verbo);
        return;
    }
    try {
        AbrirConSistema(destino, CarpetaDatos());
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

} // namespace brv
