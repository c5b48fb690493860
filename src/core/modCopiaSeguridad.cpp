#include "core/modCopiaSeguridad.h"

#include "core/Dialogos.h"
#include "core/DialogosComunes.h"
#include "core/ModGlobales.h"
#include "core/Reloj.h"
#include "core/Rutas.h"
#include "core/modErrores.h"
#include "platform/dao/Dao.h"
#include "platform/settings/Configuracion.h"
#include "platform/zip/Zip.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

namespace brv {
namespace {

QString baseDe(const QString& fichero)
{
    const QString nombre = QFileInfo(fichero).fileName();
    return nombre.left(std::max<qsizetype>(0, nombre.size() - 4));
}

QByteArray leerFichero(const QString& ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        throw ErrorNumerado(75, QStringLiteral("No se puede leer ") + ruta);
    return f.readAll();
}

// Deletes the oldest archive of the database, not counting `nueva`, when
// there are at least `conservar` of them. Ties keep the one listed first; a
// file whose time cannot be read is counted but only chosen when listed first.
void podar(const QString& carpeta, const QString& base, const QString& nueva, int conservar)
{
    const QFileInfoList archivos = QDir(carpeta).entryInfoList({base + QStringLiteral("*.ZIP")},
                                                               QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    int cuenta = 0;
    QFileInfo masAntiguo;
    for (const QFileInfo& a : archivos) {
        if (a.fileName() == nueva)
            continue;
        ++cuenta;
        const QDateTime t = a.lastModified();
        if (cuenta == 1)
            masAntiguo = a;
        else if (t.isValid() && masAntiguo.lastModified().isValid()
                 && t.toSecsSinceEpoch() < masAntiguo.lastModified().toSecsSinceEpoch())
            masAntiguo = a;
    }
    if (cuenta > 0 && cuenta >= conservar)
        QFile::remove(masAntiguo.absoluteFilePath());
}

// Moves the complete archive to its name in the backup folder and returns
// that name: the minute's name, or, when an archive of the same minute is
// already there, the same name with "_2", "_3", ... before ".ZIP", so two
// backups in one minute keep both archives and the log lines of each. The
// rename never replaces a file and nothing is deleted first: when it fails,
// every archive already there stays as it was.
QString colocar(const QString& provisional, const QString& carpeta, const QString& nombre)
{
    const QString raiz = nombre.left(nombre.size() - 4);
    for (int n = 1; n <= 99; ++n) {
        const QString candidato = n == 1 ? nombre : raiz + QStringLiteral("_%1.ZIP").arg(n);
        const QString destino = QDir(carpeta).filePath(candidato);
        if (QFileInfo::exists(destino))
            continue;
        if (QFile::rename(provisional, destino))
            return candidato;
        if (!QFileInfo::exists(destino)) // not taken meanwhile by another backup: the rename itself failed
            throw ErrorNumerado(75, QStringLiteral("No se puede escribir ") + destino);
    }
    throw ErrorNumerado(58, QStringLiteral("Ya existen demasiadas copias de seguridad de este minuto: ") + nombre);
}

// The action log is set aside under a name of this kind before it is
// archived; the number in it orders the pieces as they were set aside.
const QString kLogApartado = QStringLiteral("LOG.apartado.");

std::function<void()>& pasoTrasArchivar()
{
    static std::function<void()> paso;
    return paso;
}

// Sets the log aside under a name of this backup's own, so that a line
// another till writes from now on starts a fresh "LOG" that this backup
// neither archives nor deletes. Answers the name set aside ("" when there
// was no log).
QString apartarLog(const QString& log)
{
    if (!QFileInfo(log).isFile())
        return QString();
    static int vez = 0;
    const QString apartado = log.left(log.size() - 3) + kLogApartado
                             + QStringLiteral("%1.%2.%3")
                                   .arg(QDateTime::currentMSecsSinceEpoch(), 15, 10, QLatin1Char('0'))
                                   .arg(QCoreApplication::applicationPid())
                                   .arg(++vez, 6, 10, QLatin1Char('0'));
    if (!QFile::rename(log, apartado))
        throw ErrorNumerado(75, QStringLiteral("No se puede apartar el registro de acciones ") + log);
    return apartado;
}

// Every piece of the log set aside and not archived yet, oldest first: this
// backup's own and any that an earlier backup could not archive.
QStringList logsApartados(const QString& log)
{
    const QDir carpeta = QFileInfo(log).absoluteDir();
    QStringList r;
    for (const QString& nombre : carpeta.entryList({kLogApartado + QLatin1Char('*')}, QDir::Files, QDir::Name))
        r << carpeta.filePath(nombre);
    return r;
}

// After a failed backup: this backup's piece becomes the log again when no
// line was written meanwhile; otherwise it stays set aside, in front of the
// new lines, for the next backup to archive. Nothing is rewritten.
void devolverLog(const QString& apartado, const QString& log)
{
    if (!apartado.isEmpty() && QFileInfo(apartado).isFile() && !QFileInfo::exists(log))
        QFile::rename(apartado, log);
}

} // namespace

void FijarPasoTrasArchivarCopia(std::function<void()> paso) { pasoTrasArchivar() = std::move(paso); }

int CopiasAConservarValidas(int valor)
{
    return valor >= 1 ? std::min(valor, 32767) : kCopiasAConservarPorDefecto;
}

QString NombreCopiaSeguridad(const QString& fichero, const QDateTime& momento)
{
    return baseDe(fichero) + QLatin1Char('_') + momento.toString(QStringLiteral("ddMMyyyy")) + QLatin1Char('_')
           + momento.toString(QStringLiteral("HHmm")) + QStringLiteral(".ZIP");
}

bool HacerCopiaSeguridad(const QString& fichero)
{
    QString destinoProvisional;
    QString logApartado;
    const QString log = RutaEnDatos(QStringLiteral("LOG"));
    try {
        const QString carpeta = RutaEnDatos(CarpetaCopias.isEmpty() ? QStringLiteral("COPIAS") : CarpetaCopias);
        if (!QDir().mkpath(carpeta))
            throw ErrorNumerado(76, QStringLiteral("No se encuentra la ruta de acceso ") + carpeta);
        const QString nombre = NombreCopiaSeguridad(fichero, Ahora());
        const QString destino = QDir(carpeta).filePath(nombre);

        // A consistent copy of the database, taken through the database layer.
        QTemporaryDir temporal;
        if (!temporal.isValid())
            throw ErrorNumerado(75, QStringLiteral("No se puede crear una carpeta temporal"));
        const QString entradaBase = QFileInfo(fichero).fileName();
        const QString copia = temporal.filePath(entradaBase);
        // The company is usually still open (the backup runs at exit and after the
        // closing), so the copy is taken through the backup API, which reads the
        // committed data while the file stays in use.
        dao::Database::OpenDatabase(RutaEnDatos(fichero)).CopiaConsistente(copia);

        std::vector<zip::Entrada> entradas = {{entradaBase, copia}};
        // The log is archived from what was set aside, never from the file
        // other tills go on writing, and only that is deleted afterwards.
        logApartado = apartarLog(log);
        const QStringList apartados = logsApartados(log);
        QByteArray contenidoLog;
        for (const QString& a : apartados)
            contenidoLog += leerFichero(a);
        const bool hayLog = !apartados.isEmpty();
        if (hayLog) {
            const QString copiaLog = temporal.filePath(QStringLiteral("LOG"));
            QFile f(copiaLog);
            if (!f.open(QIODevice::WriteOnly) || f.write(contenidoLog) != contenidoLog.size() || !f.flush())
                throw ErrorNumerado(75, QStringLiteral("No se puede escribir ") + copiaLog);
            f.close();
            entradas.push_back({QStringLiteral("LOG"), copiaLog});
        }

        // A name of this process's own: two backups at once never write one file.
        destinoProvisional = destino + QStringLiteral(".%1.part").arg(QCoreApplication::applicationPid());
        zip::CrearZip(destinoProvisional, entradas);
        // The archive must give back exactly what went in before anything is deleted.
        if (zip::LeerEntradaZip(destinoProvisional, entradaBase) != leerFichero(copia)
            || (hayLog && zip::LeerEntradaZip(destinoProvisional, QStringLiteral("LOG")) != contenidoLog))
            throw ErrorNumerado(75, QStringLiteral("La copia de seguridad no coincide con los datos"));
        const QString colocado = colocar(destinoProvisional, carpeta, nombre);
        destinoProvisional.clear();
        if (pasoTrasArchivar())
            pasoTrasArchivar()();

        podar(carpeta, baseDe(fichero), colocado, CopiasAConservarValidas(CopiasAConservar));
        for (const QString& a : apartados)
            QFile::remove(a);
        QCoreApplication::processEvents();
        return true;
    } catch (const std::exception& e) {
        if (!destinoProvisional.isEmpty())
            QFile::remove(destinoProvisional);
        devolverLog(logApartado, log);
        try {
            RegistrarFallo(QStringLiteral("Copia de seguridad automática fallida:"), fichero, e);
        } catch (const std::exception&) {
        }
        return false;
    }
}

bool CopiaSeguridadAutomatica()
{
    if (LeerConfiguracion(QStringLiteral("OpcionesTPV"), QStringLiteral("CopiasSeguridadAutomaticas")) ==
            QLatin1String("No") ||
        FicheroEmpresa.isEmpty())
        return false;
    try {
        if (BaseDatosEmpresaAbierta.isOpen())
            BaseDatosEmpresaAbierta.Close();
    } catch (const std::exception&) {
        // The backup copies the file consistently even while it is in use.
    }
    MostrarMensajeEspera(QStringLiteral("Haciendo copia de seguridad automática."));
    const bool hecha = HacerCopiaSeguridad(FicheroEmpresa);
    OcultarMensajeEspera();
    QCoreApplication::processEvents();
    if (!hecha)
        Mensaje(QStringLiteral("No se ha podido hacer la copia de seguridad automática de la empresa. "
                               "Los datos siguen en su sitio; haga una copia desde Copias de Seguridad."),
                Botones::Aceptar, Icono::Exclamacion);
    return hecha;
}

} // namespace brv
