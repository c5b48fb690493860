/*
 * Reads a file's times into texts held by the object, and sets chosen times from a date and a time
 * text. Both directions use useLocalTime_ as it stands at the call, so changing it later leaves
 * texts already read as they are. Setting reads the file first, so afterwards the texts hold the
 * times from before the change.
 */
#include "ui/cFileTime.h"

#include "core/modFormatos.h"
#include "platform/Errores.h"
#include "ui/TiemposFichero.h"

#include <QFile>
#include <QFileInfo>

namespace brv {
namespace {

[[noreturn]] void noCoincidenLosTipos()
{
    throw ErrorNumerado(13, QStringLiteral("No coinciden los tipos"));
}

} // namespace

QString cFileTime::TextoHora(const QDateTime& momento, bool horaLocal)
{
    const QDateTime t = horaLocal ? momento.toLocalTime() : momento.toUTC();
    return QStringLiteral("%1/%2/%3 %4:%5:%6")
        .arg(t.date().day())
        .arg(t.date().month())
        .arg(t.date().year())
        .arg(t.time().hour())
        .arg(t.time().minute())
        .arg(t.time().second());
}

bool cFileTime::LeerFechaHora(const QString& Filename)
{
    const QString nombre = Filename.trimmed();
    if (!QFileInfo(nombre).isFile())
        return false;
    QFile fichero(nombre);
    // Opening only tests that the file can be read; the times come from QFileInfo.
    if (!fichero.open(QIODevice::ReadOnly))
        return false;
    const QFileInfo info(nombre);
    const QDateTime escritura = info.lastModified();
    const QDateTime acceso = info.lastRead();
    if (!escritura.isValid() || !acceso.isValid())
        return false;
    const std::optional<QDateTime> creacion = FechaCreacionFichero(nombre);

    // The fields change only once the checks above have passed, so a False answer leaves the old
    // texts whole. A missing creation time is no failure.
    creacionDisponible_ = creacion.has_value();
    creation_ = creacion ? TextoHora(*creacion, useLocalTime_) : QString();
    lastWrite_ = TextoHora(escritura, useLocalTime_);
    lastAccess_ = TextoHora(acceso, useLocalTime_);
    return true;
}

bool cFileTime::AsignarFechaHora(const QString& Filename, const QString& NuevaFecha, const QString& NuevaHora,
                                 bool AsignarCreation, bool AsignarLastAccess, bool AsignarLastWrite)
{
    const QString nombre = Filename.trimmed();
    if (!QFileInfo(nombre).isFile())
        return false;
    LeerFechaHora(nombre);

    // Opened for writing without truncating, so that a file that may not be
    // written is refused as the system would refuse its times.
    QFile fichero(nombre);
    if (!fichero.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;

    const std::optional<QDateTime> fecha = LeerFechaRegional(NuevaFecha);
    if (!fecha)
        noCoincidenLosTipos();
    const std::optional<QTime> hora = LeerHoraRegional(NuevaHora);
    if (!hora)
        noCoincidenLosTipos();
    // With a clock one hour ahead of universal time, "9:07:05" means 08:07:05 universal when
    // useLocalTime_ is set, and 09:07:05 universal when it is not.
    const QDateTime momento(fecha->date(), *hora, useLocalTime_ ? Qt::LocalTime : Qt::UTC);

    // One refused time does not stop the others, so False can leave some times changed. With no
    // time chosen the answer is True.
    bool correcto = true;
    if (AsignarCreation && !fichero.setFileTime(momento, QFileDevice::FileBirthTime))
        correcto = false;
    if (AsignarLastAccess && !fichero.setFileTime(momento, QFileDevice::FileAccessTime))
        correcto = false;
    if (AsignarLastWrite && !fichero.setFileTime(momento, QFileDevice::FileModificationTime))
        correcto = false;
    return correcto;
}

} // namespace brv
