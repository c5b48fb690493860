#include "platform/settings/Configuracion.h"

#include "platform/Errores.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <memory>

namespace brv {
namespace {

QString& carpetaForzada()
{
    static QString carpeta;
    return carpeta;
}

[[noreturn]] void errorConfiguracion(const QString& fichero)
{
    throw ErrorNumerado(75, QStringLiteral("No se puede leer o guardar la configuración en '%1'").arg(fichero));
}

// The settings hold the installation's sealed secrets: the file is made
// readable by its owner alone before anything is written into it (the
// settings writer keeps the permissions of a file that exists). A file that
// exists but cannot be read is an error: read as empty, it would be written
// back with only the new key.
std::unique_ptr<QSettings> abrir()
{
    const QString fichero = FicheroConfiguracion();
    const QFileInfo info(fichero);
    if (!info.exists()) {
        QFile nuevo(fichero);
        if (nuevo.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            nuevo.close();
    } else if (!info.isReadable()) {
        errorConfiguracion(fichero);
    }
    auto s = std::make_unique<QSettings>(fichero, QSettings::IniFormat);
    if (s->status() != QSettings::NoError)
        errorConfiguracion(fichero);
    return s;
}

// Writes what was changed; a write that did not reach the file is raised.
void escribir(QSettings& s)
{
    s.sync();
    if (s.status() != QSettings::NoError)
        errorConfiguracion(s.fileName());
}

QStringList partes(const QString& seccion)
{
    QString s = seccion;
    s.replace(QLatin1Char('/'), QLatin1Char('\\'));
    QStringList r;
    for (const QString& p : s.split(QLatin1Char('\\'), Qt::SkipEmptyParts))
        r << p;
    return r;
}

// Enters the groups of a section, each part matched case-insensitively.
// Returns false when a part does not exist and crear is false; with crear,
// missing parts are entered with the spelling given.
bool entrar(QSettings& s, const QString& seccion, bool crear)
{
    for (const QString& parte : partes(seccion)) {
        QString real;
        const QStringList grupos = s.childGroups();
        for (const QString& g : grupos) {
            if (g.compare(parte, Qt::CaseInsensitive) == 0) {
                real = g;
                break;
            }
        }
        if (real.isEmpty()) {
            if (!crear)
                return false;
            real = parte;
        }
        s.beginGroup(real);
    }
    return true;
}

QString claveReal(QSettings& s, const QString& clave)
{
    const QStringList claves = s.childKeys();
    for (const QString& k : claves)
        if (k.compare(clave, Qt::CaseInsensitive) == 0)
            return k;
    return QString();
}

} // namespace

void UsarCarpetaConfiguracion(const QString& carpeta)
{
    carpetaForzada() = carpeta;
}

QString CarpetaConfiguracion()
{
    QString carpeta = carpetaForzada();
    if (carpeta.isEmpty())
        carpeta = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                  + QStringLiteral("/Brinvaloto");
    QDir().mkpath(carpeta);
    return carpeta;
}

QString FicheroConfiguracion()
{
    return CarpetaConfiguracion() + QStringLiteral("/Brinvaloto.ini");
}

QString LeerConfiguracion(const QString& seccion, const QString& clave, const QString& porDefecto)
{
    auto s = abrir();
    if (!entrar(*s, seccion, false))
        return porDefecto;
    const QString k = claveReal(*s, clave);
    if (k.isEmpty())
        return porDefecto;
    return s->value(k).toString();
}

void GuardarConfiguracion(const QString& seccion, const QString& clave, const QString& valor)
{
    auto s = abrir();
    entrar(*s, seccion, true);
    QString k = claveReal(*s, clave);
    if (k.isEmpty())
        k = clave;
    s->setValue(k, valor);
    escribir(*s);
}

void BorrarConfiguracion(const QString& seccion, const QString& clave)
{
    auto s = abrir();
    if (!entrar(*s, seccion, false))
        return;
    if (clave.isEmpty()) {
        s->remove(QString()); // everything in the current group
    } else {
        const QString k = claveReal(*s, clave);
        if (!k.isEmpty())
            s->remove(k);
    }
    escribir(*s);
}

QList<QPair<QString, QString>> LeerSeccionConfiguracion(const QString& seccion)
{
    QList<QPair<QString, QString>> r;
    auto s = abrir();
    if (!entrar(*s, seccion, false))
        return r;
    const QStringList claves = s->childKeys();
    for (const QString& k : claves)
        r.append({k, s->value(k).toString()});
    return r;
}

QStringList SubseccionesConfiguracion(const QString& seccion)
{
    auto s = abrir();
    if (!entrar(*s, seccion, false))
        return {};
    return s->childGroups();
}

} // namespace brv
