/*
 * Exports the program's settings as registry text under a chosen name and reads such text back
 * into the settings store. Saving vets the name, writes the file, then parses it again and
 * compares it with what was exported. Loading parses the whole file first, drops the
 * installation's own section and hands the storing to the agenda's hour change as a callback.
 * Loading and deleting take a path, such as saving returns, while the listing gives bare file
 * names.
 */
#include "company/ConfiguracionesGuardadas.h"

#include "company/PaginasOpciones.h"
#include "core/Rutas.h"
#include "platform/Errores.h"
#include "platform/settings/Configuracion.h"
#include "platform/settings/FicheroRegistro.h"
#include "ui/cQueryReg.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace brv {
namespace {

const QString kSeccionInstalacion = QStringLiteral("Instalación");
const QString kSeccionOpciones = QStringLiteral("Opciones");

// Compares just the part before the first backslash, so a subsection such as «Instalación\X»
// counts as the installation's too, in any letter case.
bool esDeLaInstalacion(const QString& seccion)
{
    return seccion.section(QLatin1Char('\\'), 0, 0).compare(kSeccionInstalacion, Qt::CaseInsensitive) == 0;
}

[[noreturn]] void falloFichero(const QString& que, const QString& fichero)
{
    throw ErrorNumerado(75, QStringLiteral("%1 «%2»").arg(que, QDir::toNativeSeparators(fichero)));
}

} // namespace

QString CarpetaConfiguraciones() { return RutaEnDatos(QStringLiteral("cnfg")); }

QString RaizConfiguracion()
{
    return QStringLiteral("HKEY_CURRENT_USER\\") + cQueryReg::RamaConfiguracion() + QStringLiteral("\\Brinvaloto");
}

QStringList ConfiguracionesGuardadas()
{
    const QDir carpeta(CarpetaConfiguraciones());
    if (!carpeta.exists())
        return {};
    return carpeta.entryList({QStringLiteral("*.reg")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

QString MotivoNombreConfiguracion(const QString& nombre)
{
    static const QString prohibidos = QStringLiteral("\\/:*?\"<>|");
    for (const QChar c : nombre)
        if (prohibidos.contains(c) || c.unicode() < 0x20)
            return QStringLiteral("El nombre «%1» no puede tener ninguno de estos caracteres: \\ / : * ? \" < > |")
                .arg(nombre);
    // Works on a copy, since remove changes the string: «. .» is left with a blank and refused, as
    // is an empty name, while «a.b» passes.
    if (QString(nombre).remove(QLatin1Char('.')).trimmed().isEmpty())
        return QStringLiteral("«%1» no es un nombre de fichero.").arg(nombre);
    return QString();
}

// Adds the extension itself: «caja» gives caja.reg, so an entry from ConfiguracionesGuardadas,
// which already ends in .reg, must lose it first.
QString FicheroConfiguracionGuardada(const QString& nombre)
{
    return QDir(CarpetaConfiguraciones()).filePath(nombre + QStringLiteral(".reg"));
}

QString GuardarConfiguracionComo(const QString& nombre)
{
    if (const QString motivo = MotivoNombreConfiguracion(nombre); !motivo.isEmpty())
        throw ErrorNumerado(52, motivo);
    if (!QDir().mkpath(CarpetaConfiguraciones()))
        falloFichero(QStringLiteral("No se puede crear la carpeta de configuraciones"), CarpetaConfiguraciones());
    const QString fichero = FicheroConfiguracionGuardada(nombre);
    const QList<ClaveRegistro> claves = ClavesDeConfiguracion(RaizConfiguracion());
    const QByteArray texto = TextoFicheroRegistro(claves);
    // QSaveFile writes to a temporary file and replaces the target at commit, so a failed open or
    // a short write leaves an earlier file of that name as it was.
    QSaveFile salida(fichero);
    if (!salida.open(QIODevice::WriteOnly) || salida.write(texto) != texto.size() || !salida.commit())
        falloFichero(QStringLiteral("No se puede escribir la configuración en"), fichero);
    // Read back: the file on disk holds every value that was exported.
    QFile leido(fichero);
    bool igual = false;
    if (leido.open(QIODevice::ReadOnly)) {
        try {
            igual = LeerTextoFicheroRegistro(leido.readAll()) == claves;
        } catch (const ErrorNumerado&) {
            // Text that does not parse counts as a mismatch, so the file is still removed below
            // instead of the exception leaving it behind.
            igual = false;
        }
        // Closed before the removal, because Windows refuses to delete a file still held open.
        leido.close();
    }
    if (!igual) {
        QFile::remove(fichero);
        falloFichero(QStringLiteral("La configuración escrita no se ha podido comprobar en"), fichero);
    }
    return fichero;
}

void CargarConfiguracionGuardada(const QString& fichero)
{
    QFile entrada(fichero);
    if (!QFileInfo(fichero).isFile() || !entrada.open(QIODevice::ReadOnly))
        falloFichero(QStringLiteral("No se puede leer la configuración"), fichero);
    const QByteArray texto = entrada.readAll();
    entrada.close();
    QList<ValorConfiguracion> valores = ValoresDeClaves(LeerTextoFicheroRegistro(texto), RaizConfiguracion());
    valores.removeIf([](const ValorConfiguracion& v) { return esDeLaInstalacion(v.seccion); });
    // The agenda's hours the file brings change them as the options window
    // does: every appointment keeps its time of day, or nothing is loaded.
    const auto ajuste = [&valores](const QString& clave) {
        // The file's value wins and the current setting fills the gap: a file that brings just
        // AgendaIntervalo is judged with the hours now in force.
        for (const ValorConfiguracion& v : valores)
            if (v.seccion.compare(kSeccionOpciones, Qt::CaseInsensitive) == 0
                && v.clave.compare(clave, Qt::CaseInsensitive) == 0)
                return v.valor;
        return LeerConfiguracion(kSeccionOpciones, clave);
    };
    GuardarHorasAgenda(ajuste(QStringLiteral("AgendaHoraInicio")), ajuste(QStringLiteral("AgendaHorafin")),
                       ajuste(QStringLiteral("AgendaIntervalo")), [&valores] { GuardarValoresConfiguracion(valores); });
}

void EliminarConfiguracionGuardada(const QString& fichero)
{
    // A folder or a missing file fails the first test, so no removal is tried.
    if (!QFileInfo(fichero).isFile() || !QFile::remove(fichero))
        falloFichero(QStringLiteral("No se puede eliminar la configuración"), fichero);
}

} // namespace brv
