/*
 * Fetches and starts the support program, fetches the workstation installer and the background
 * picture, and shows the contact message. Downloads with progress, program starts and the online
 * check each go through a replaceable function, held in a local static and exchanged by its Fijar
 * function. The menu actions check their conditions in order, tell the user about the first one
 * that fails and return false. The background picture instead is transferred directly on the
 * calling thread and reports through its result.
 */
#include "shell/guardainet.h"

#include "core/Dialogos.h"
#include "core/Rutas.h"
#include "core/modAyuda.h"
#include "platform/settings/Configuracion.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <memory>

namespace brv {

namespace {

const QString kInstalacion = QStringLiteral("Instalación");

// Reads the setting at each call, so a change takes effect without a restart. Trimming makes a
// value of blanks count as not set.
QString ajusteInstalacion(const char* clave)
{
    return LeerConfiguracion(kInstalacion, QString::fromUtf8(clave)).trimmed();
}

// The static is built on the first call, so it is ready whoever asks first. Returning a reference
// lets FijarEjecutorDescarga() swap its content; the two functions below work the same way.
// Nothing locks them, so replace them while no other thread is using them.
EjecutorDescarga& ejecutorDescarga()
{
    // The default ignores the text, since it shows no progress.
    static EjecutorDescarga e = [](const net::PeticionDescarga& p, const QString&) { return DescargarEnHilo(p); };
    return e;
}

LanzadorPrograma& lanzadorPrograma()
{
    static LanzadorPrograma l = [](const QString& programa, const QStringList& argumentos) {
        // The program starts with its own folder as working directory and keeps running after this
        // one ends. True means that it was started, not that it did its work.
        return QProcess::startDetached(programa, argumentos, QFileInfo(programa).absolutePath());
    };
    return l;
}

ComprobadorConexion& comprobadorConexion()
{
    static ComprobadorConexion c = [] { return HayConexionInternet(); };
    return c;
}

// The file that an address names, in the data folder; "" without a name.
QString ficheroEnDatos(const QString& url)
{
    const QString nombre = net::NombreFicheroDeUrl(url);
    return nombre.isEmpty() ? QString() : RutaEnDatos(nombre);
}

net::PeticionDescarga peticionA(const QString& url, const QString& destino)
{
    net::PeticionDescarga p;
    p.url = QUrl(url);
    p.destino = destino;
    return p;
}

void avisoAyuda(const QString& texto, Icono icono = Icono::Informacion) { Mensaje(texto, Botones::Aceptar, icono); }

// Programs built for Windows, which this system cannot run.
bool esProgramaWindows(const QString& fichero)
{
#ifdef Q_OS_WIN
    Q_UNUSED(fichero);
    return false;
#else
    // The suffix is what follows the last dot, in lower case: "Soporte.EXE" gives "exe". A file
    // without a suffix counts as one this system can run.
    const QString ext = QFileInfo(fichero).suffix().toLower();
    return ext == QLatin1String("exe") || ext == QLatin1String("msi") || ext == QLatin1String("bat")
           || ext == QLatin1String("com");
#endif
}

// The remote-desktop services that would take the screen from the support
// program. Windows alone has them; elsewhere there is nothing to stop.
void detenerServiciosEscritorioRemoto()
{
#ifdef Q_OS_WIN
    // Eleven commands, numbered 1 to 11, are launched without waiting for them, and their results
    // are ignored because a service may well not exist. They go through LanzarPrograma(), so an
    // installed launcher receives them too.
    for (int n = 1; n <= 11; ++n)
        LanzarPrograma(QStringLiteral("net"), {QStringLiteral("stop"), QStringLiteral("TeamViewer%1").arg(n)});
#endif
}

} // namespace

EjecutorDescarga FijarEjecutorDescarga(EjecutorDescarga ejecutor)
{
    // After the swap the parameter holds the previous function, which the caller can keep and put
    // back later.
    std::swap(ejecutorDescarga(), ejecutor);
    return ejecutor;
}

net::ResultadoDescarga DescargarConAvance(const net::PeticionDescarga& peticion, const QString& texto)
{
    // Unlike the launcher and the online check, this call does not test for an empty function, and
    // calling an empty std::function throws. The installed executor must therefore be a real one.
    return ejecutorDescarga()(peticion, texto);
}

net::ResultadoDescarga DescargarEnHilo(const net::PeticionDescarga& peticion, const net::AvanceDescarga& avance)
{
    // Without an application object there are no events to keep running, so the transfer is done
    // on the calling thread.
    if (!QCoreApplication::instance())
        return net::DescargarFichero(peticion, avance);
    net::ResultadoDescarga resultado;
    // The thread writes into the local result by reference, which holds because wait() below ends
    // the thread before this function returns. The request and the progress function are copied.
    std::unique_ptr<QThread> hilo(
        QThread::create([&resultado, peticion, avance] { resultado = net::DescargarFichero(peticion, avance); }));
    QEventLoop espera;
    // Connected before the start so that a very short transfer cannot finish unnoticed. The loop
    // belongs to the calling thread, so quit() is queued there; if the thread ends just before
    // exec(), the queued call still ends the loop.
    QObject::connect(hilo.get(), &QThread::finished, &espera, &QEventLoop::quit);
    hilo->start();
    // While this loop runs, the user's events are handled as well, so the code that asked for the
    // download can be entered again before it returns.
    if (!hilo->isFinished())
        espera.exec();
    // The finished signal comes slightly before the thread has really ended, and a QThread must
    // not be destroyed while it runs. Waiting also makes the result complete for reading.
    hilo->wait();
    return resultado;
}

LanzadorPrograma FijarLanzadorPrograma(LanzadorPrograma lanzador)
{
    std::swap(lanzadorPrograma(), lanzador);
    return lanzador;
}

bool LanzarPrograma(const QString& programa, const QStringList& argumentos)
{
    // An empty launcher counts as a failed start and gives false; HayConexion() treats an empty
    // check as offline in the same way.
    return lanzadorPrograma() && lanzadorPrograma()(programa, argumentos);
}

ComprobadorConexion FijarComprobadorConexion(ComprobadorConexion comprobador)
{
    std::swap(comprobadorConexion(), comprobador);
    return comprobador;
}

bool HayConexion() { return comprobadorConexion() && comprobadorConexion()(); }

// ---- Contact message -------------------------------------------------------

QString TextoContacto()
{
    return QStringLiteral("Si desea ser atentido remotamente, contacte con el Tlf: ") + ajusteInstalacion("TelefonoSoporte")
           + QStringLiteral("\r\n") + QStringLiteral("Si desea hacer una consulta, acceda a la Web ")
           + ajusteInstalacion("PaginaSoporte") + QStringLiteral(", en el apartado Contacto");
}

void mnuAyuContactar() { Mensaje(TextoContacto(), Botones::Aceptar, Icono::Ninguno); }

// ---- Remote assistance ----------------------------------------------------

QString FicheroAsistenciaRemota() { return ficheroEnDatos(ajusteInstalacion("UrlAsistenciaRemota")); }

bool mnuAyuConexion()
{
    const QString url = ajusteInstalacion("UrlAsistenciaRemota");
    const QString fichero = FicheroAsistenciaRemota();
    if (fichero.isEmpty()) {
        avisoAyuda(QStringLiteral("La asistencia remota no está configurada en esta instalación."));
        return false;
    }
    // Asked even when the program is already in the data folder, because remote assistance itself
    // needs the connection.
    if (!HayConexion()) {
        avisoAyuda(QStringLiteral("No hay conexión a Internet: la asistencia remota no está disponible."),
                   Icono::Exclamacion);
        return false;
    }
    if (QFileInfo(fichero).isFile()) {
        detenerServiciosEscritorioRemoto();
    } else {
        const net::ResultadoDescarga r =
            DescargarConAvance(peticionA(url, fichero), QStringLiteral("Descargando el programa de asistencia remota..."));
        if (!r.descargado) {
            avisoAyuda(QStringLiteral("No se pudo descargar el programa de asistencia remota.\n") + r.descripcion,
                       Icono::Exclamacion);
            return false;
        }
    }
    // The digest is checked on every run, for a file already present as much as for a fresh
    // download, and before any step that makes the file executable or starts it. Without a
    // configured digest nothing is started.
    const QString huella = ajusteInstalacion("HuellaAsistenciaRemota");
    if (huella.isEmpty()) {
        avisoAyuda(QStringLiteral("El programa de asistencia remota no se ha iniciado: la instalación no indica su "
                                  "huella digital (SHA-256)."),
                   Icono::Exclamacion);
        return false;
    }
    if (!net::HuellaCoincide(fichero, huella)) {
        avisoAyuda(QStringLiteral("El programa de asistencia remota no se ha iniciado: su huella digital (SHA-256) no "
                                  "coincide con la indicada en la instalación."),
                   Icono::Critico);
        return false;
    }
    if (esProgramaWindows(fichero)) {
        avisoAyuda(QStringLiteral("El programa de asistencia remota «%1» es un programa para Windows y no puede "
                                  "ejecutarse en este sistema.")
                       .arg(QFileInfo(fichero).fileName()),
                   Icono::Exclamacion);
        return false;
    }
    // A downloaded file normally has no execute permission on Unix systems, and the start would be
    // refused. The rights are added to those the file already has.
    QFile(fichero).setPermissions(QFile(fichero).permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    if (!LanzarPrograma(fichero, {})) {
        avisoAyuda(QStringLiteral("No se pudo iniciar el programa de asistencia remota «%1».").arg(fichero),
                   Icono::Critico);
        return false;
    }
    return true;
}

// ---- Workstation installer -------------------------------------------------

QString FicheroMultipuesto() { return ficheroEnDatos(ajusteInstalacion("UrlMultipuesto")); }

bool DescargarMultipuesto()
{
    const QString url = ajusteInstalacion("UrlMultipuesto");
    const QString fichero = FicheroMultipuesto();
    if (fichero.isEmpty()) {
        avisoAyuda(QStringLiteral("La descarga del programa de instalación de puestos no está configurada en esta "
                                  "instalación."));
        return false;
    }
    // A file already in the folder needs neither connection nor download and goes straight to the
    // closing message.
    if (!QFileInfo(fichero).isFile()) {
        if (!HayConexion()) {
            avisoAyuda(QStringLiteral("No hay conexión a Internet: no se puede descargar el fichero."),
                       Icono::Exclamacion);
            return false;
        }
        Mensaje(QStringLiteral("El fichero Comenzará a descargarse cuando pulse aceptar,") + QStringLiteral("\r\n")
                    + QStringLiteral(" espere a que finalice "),
                Botones::Aceptar, Icono::Ninguno);
        const net::ResultadoDescarga r =
            DescargarConAvance(peticionA(url, fichero), QStringLiteral("Descargando el programa de instalación..."));
        if (!r.descargado) {
            avisoAyuda(QStringLiteral("No se pudo descargar el fichero.\n") + r.descripcion, Icono::Exclamacion);
            return false;
        }
    }
    Mensaje(QStringLiteral("Fichero Descargado"), Botones::Aceptar, Icono::Ninguno);
    return true;
}

// ---- Background picture ---------------------------------------------------

bool FondoPorDescargar(const QDate& hoy)
{
    if (ajusteInstalacion("UrlFondo").isEmpty() || FicheroFondo.isEmpty())
        return false;
    // On 1 March the picture is fetched even if it is there; on 2 March only if it is missing. An
    // empty address or file name rules out both.
    return !QFileInfo(RutaEnDatos(FicheroFondo)).isFile() || hoy.day() == 1;
}

net::ResultadoDescarga DescargarFondoPantalla(const std::atomic<bool>* cancelar)
{
    net::ResultadoDescarga r;
    if (!HayConexion()) {
        r.descripcion = QStringLiteral("Sin conexión a Internet.");
        return r;
    }
    net::AvanceDescarga seguir;
    // The transfer asks this function whether to go on, and false stops it. The flag is read
    // through the pointer each time, so it must outlive the call; without a flag the function
    // stays empty.
    if (cancelar)
        seguir = [cancelar](qint64, qint64) { return !cancelar->load(); };
    // The address is a plain joining of both texts, which is why the setting must end in "/":
    // "fondos/" and "fondobrin10.jpg" give "fondos/fondobrin10.jpg".
    return net::DescargarFichero(peticionA(ajusteInstalacion("UrlFondo") + FicheroFondo, RutaEnDatos(FicheroFondo)),
                                 seguir);
}

} // namespace brv
