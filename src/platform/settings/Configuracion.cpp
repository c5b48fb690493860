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

// Another title's settings, only ever read: an absent file reads as empty.
std::unique_ptr<QSettings> abrir(const QString& fichero)
{
    return std::make_unique<QSettings>(fichero, QSettings::IniFormat);
}

QString carpetaConfiguracion()
{
    return QFileInfo(FicheroConfiguracion()).absolutePath();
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

namespace {

QList<QPair<QString, QString>> leerSeccion(QSettings& s, const QString& seccion)
{
    QList<QPair<QString, QString>> r;
    if (!entrar(s, seccion, false))
        return r;
    const QStringList claves = s.childKeys();
    for (const QString& k : claves)
        r.append({k, s.value(k).toString()});
    return r;
}

void recorrer(QSettings& s, const QString& seccion, QList<ValorConfiguracion>& valores)
{
    const QStringList claves = s.childKeys();
    for (const QString& k : claves)
        valores.append({seccion, k, s.value(k).toString()});
    const QStringList grupos = s.childGroups();
    for (const QString& g : grupos) {
        s.beginGroup(g);
        recorrer(s, seccion.isEmpty() ? g : seccion + QLatin1Char('\\') + g, valores);
        s.endGroup();
    }
}

QStringList subsecciones(QSettings& s, const QString& seccion)
{
    if (!entrar(s, seccion, false))
        return {};
    return s.childGroups();
}

// The file of a title, or nothing when the title could leave the folder.
QString ficheroTitulo(const QString& titulo)
{
    if (titulo.isEmpty() || titulo == QLatin1String(".") || titulo == QLatin1String("..")
        || titulo.contains(QLatin1Char('/')) || titulo.contains(QLatin1Char('\\')))
        return QString();
    // Titles match whatever their case, as sections and keys do.
    const QString buscado = titulo + QStringLiteral(".ini");
    const QDir carpeta(carpetaConfiguracion());
    const QStringList ficheros = carpeta.entryList({QStringLiteral("*.ini")}, QDir::Files);
    for (const QString& f : ficheros)
        if (f.compare(buscado, Qt::CaseInsensitive) == 0)
            return carpeta.filePath(f);
    return carpeta.filePath(buscado);
}

} // namespace

QList<QPair<QString, QString>> LeerSeccionConfiguracion(const QString& seccion)
{
    return leerSeccion(*abrir(), seccion);
}

QStringList SubseccionesConfiguracion(const QString& seccion)
{
    return subsecciones(*abrir(), seccion);
}

QList<ValorConfiguracion> LeerTodaConfiguracion()
{
    QList<ValorConfiguracion> valores;
    auto s = abrir();
    recorrer(*s, QString(), valores);
    return valores;
}

void GuardarValoresConfiguracion(const QList<ValorConfiguracion>& valores)
{
    auto s = abrir();
    for (const ValorConfiguracion& v : valores) {
        entrar(*s, v.seccion, true);
        QString k = claveReal(*s, v.clave);
        if (k.isEmpty())
            k = v.clave;
        s->setValue(k, v.valor);
        while (!s->group().isEmpty())
            s->endGroup();
    }
    escribir(*s);
}

QString FicheroConfiguracionTitulo(const QString& titulo)
{
    return ficheroTitulo(titulo);
}

bool ExisteSeccionConfiguracionTitulo(const QString& titulo, const QString& seccion)
{
    const QString fichero = ficheroTitulo(titulo);
    if (fichero.isEmpty() || !QFileInfo(fichero).isFile())
        return false;
    auto s = abrir(fichero);
    return entrar(*s, seccion, false);
}

QList<QPair<QString, QString>> LeerSeccionConfiguracionTitulo(const QString& titulo, const QString& seccion)
{
    if (!ExisteSeccionConfiguracionTitulo(titulo, seccion))
        return {};
    return leerSeccion(*abrir(ficheroTitulo(titulo)), seccion);
}

QStringList SubseccionesConfiguracionTitulo(const QString& titulo, const QString& seccion)
{
    if (!ExisteSeccionConfiguracionTitulo(titulo, seccion))
        return {};
    return subsecciones(*abrir(ficheroTitulo(titulo)), seccion);
}

} // namespace brv
