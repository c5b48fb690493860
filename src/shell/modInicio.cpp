/*
 * Gathers what the splash and about windows need from three sources: version numbers fixed at
 * build time, configuration settings and Qt's system queries. Settings are read through
 * ajusteInicio, so they arrive trimmed. PrepararInicio must set the global IgnorarErrores before
 * anything consults it, because PasarPorAltoEnInicio chooses by that flag between logging a
 * failure and raising it again. IniciarActualizador reports its problems by throwing, and
 * PrepararInicio turns those into log entries.
 */
#include "shell/modInicio.h"

#include "core/Dialogos.h"
#include "core/ModGlobales.h"
#include "core/Rutas.h"
#include "core/modErrores.h"
#include "platform/Errores.h"
#include "platform/net/Descarga.h"
#include "platform/settings/Configuracion.h"
#include "shell/guardainet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

#ifndef BRV_VERSION_MAYOR
// A build that sets no major number gets 0.0.0. Only the major is tested, so a build that defines
// it must define the other two as well.
#define BRV_VERSION_MAYOR 0
#define BRV_VERSION_MENOR 0
#define BRV_VERSION_REVISION 0
#endif

namespace brv {

namespace {
// Trimming makes a setting of blanks count as empty in the isEmpty tests of the callers.
QString ajusteInicio(const char* seccion, const char* clave)
{
    return LeerConfiguracion(QString::fromUtf8(seccion), QString::fromUtf8(clave)).trimmed();
}
} // namespace

VersionPrograma VersionActual() { return {BRV_VERSION_MAYOR, BRV_VERSION_MENOR, BRV_VERSION_REVISION}; }

QString TextoVersion(const VersionPrograma& v)
{
    return QStringLiteral("%1.%2.%3").arg(v.mayor).arg(v.menor).arg(v.revision);
}

QString TextoVersionInicio(const VersionPrograma& v) { return QStringLiteral("Versión ") + TextoVersion(v); }

QString TextoVersionAcerca(const VersionPrograma& v)
{
    return QStringLiteral("Velnor V ") + TextoVersion(v) + QLatin1Char('.');
}

void PasarPorAltoEnInicio(const std::exception& error, const QString& paso)
{
    // The bare throw raises the exception being handled again with its own type; with no exception
    // in flight it would end the program.
    if (!IgnorarErrores)
        throw;
    RegistrarFallo(QStringLiteral("Inicio"), paso, error);
}

bool IniciarActualizador()
{
    const QString nombre = ajusteInicio("Instalación", "Actualizador");
    if (nombre.isEmpty())
        return false;
    const QString programa = RutaEnDatos(nombre);
    if (!QFileInfo(programa).isFile())
        throw ErrorNumerado(53, QStringLiteral("No se encuentra el programa de actualización «%1»").arg(programa));
    // The digest is compared before the launch, so a file with other contents throws here and is
    // not started.
    if (!net::HuellaCoincide(programa, ajusteInicio("Instalación", "HuellaActualizador")))
        throw ErrorNumerado(5, QStringLiteral("El programa de actualización «%1» no se ha iniciado: su huella digital "
                                              "(SHA-256) no coincide con la indicada en la instalación")
                                   .arg(programa));
    // Only the file name is passed, without its folder.
    const QString ejecutable = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    if (!LanzarPrograma(programa, {ejecutable}))
        throw ErrorNumerado(5, QStringLiteral("No se pudo iniciar el programa de actualización «%1»").arg(programa));
    return true;
}

void PrepararInicio()
{
    // Just "1" turns the flag on; "01" or "Si" leaves it off.
    IgnorarErrores = ajusteInicio("Opciones", "OERN") == QLatin1String("1");
    // Relative paths resolve against the data folder from here on.
    QDir::setCurrent(CarpetaDatos());
    if (!IgnorarErrores)
        return;
    try {
        IniciarActualizador();
    } catch (const std::exception& e) {
        PasarPorAltoEnInicio(e, QStringLiteral("Actualizador"));
    }
}

QString GraficoInicio()
{
    const QString nombre = ajusteInicio("Instalación", "GraficoInicio");
    return nombre.isEmpty() ? QString() : RutaEnDatos(nombre);
}

QString CaptionAcerca() { return QStringLiteral("Acerca de ") + TituloAplicacion(); }

QString DescripcionPrograma()
{
    return QStringLiteral("Gestión de salones de peluquería y estética: punto de venta táctil, agenda, clientes, "
                          "artículos, facturación y caja.");
}

QString DireccionProveedor() { return ajusteInicio("Instalación", "DireccionProveedor"); }
QString ContactoProveedor() { return ajusteInicio("Instalación", "ContactoProveedor"); }
QString WebProveedor() { return ajusteInicio("Instalación", "WebProveedor"); }

QString InformacionSistema()
{
    QStringList lineas;
    lineas << QStringLiteral("Sistema: ") + QSysInfo::prettyProductName();
    lineas << QStringLiteral("Núcleo: ") + QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion();
    lineas << QStringLiteral("Procesador: ") + QSysInfo::currentCpuArchitecture();
    lineas << QStringLiteral("Equipo: ") + QSysInfo::machineHostName();
    lineas << QStringLiteral("Qt: ") + QString::fromLatin1(qVersion());
    return lineas.join(QLatin1Char('\n'));
}

} // namespace brv
